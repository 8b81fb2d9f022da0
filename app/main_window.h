#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/drive_list.h"
#include "engine/progress.h"
#include "toolkit/form.h"
#include "toolkit/list_box.h"
#include "toolkit/picture.h"
#include "toolkit/popup_menu.h"

namespace vadrel::windows {
class TForm2;
class TForm4;
}  // namespace vadrel::windows

namespace vadrel::app {

// The main window: borderless, rounded, 267 x 261, with the drive list and the image
// buttons.
class TForm1 : public toolkit::Form {
 public:
  TForm1();
  ~TForm1() override;

  toolkit::Picture* Image1 = nullptr;  // background; drags the window
  std::unique_ptr<toolkit::ListBox> ListBox1;
  toolkit::Picture* Image4 = nullptr;   // help
  toolkit::Picture* Image5 = nullptr;   // close
  toolkit::Picture* Image7 = nullptr;   // social page
  toolkit::Picture* Image8 = nullptr;   // frame behind the buttons
  toolkit::Picture* Image3 = nullptr;   // clean button
  toolkit::Picture* Image6 = nullptr;   // drop-down button
  toolkit::Picture* Image9 = nullptr;   // outer list frame
  toolkit::Picture* Image2 = nullptr;   // inner list frame
  toolkit::Picture* Image10 = nullptr;  // donation page
  toolkit::Picture* Image11 = nullptr;  // maker's page
  toolkit::Picture* Image12 = nullptr;  // dedication hint, no artwork
  std::unique_ptr<toolkit::PopupMenu> PopupMenu2;

  // How a web address is opened; tests listen here instead of starting a browser.
  std::function<void(HWND owner, const std::wstring& address)> openAddress;
  // Which fixed drives count as USB; the system's answer unless a test says otherwise.
  UsbBusTest isUsbBusDrive = IsUsbBusDrive;

  void FormCreate();
  void FormShow();
  void Image1MouseDown();
  void Image5Click();
  void Image7Click();
  void Image10Click();
  void Image11Click();
  void Image3MouseEnter();
  void Image3MouseLeave();
  void Image3MouseDown();
  void Image3MouseUp();
  void Image6MouseEnter();
  void Image6MouseLeave();
  void Image6MouseDown();
  void Image6MouseUp();
  void ShellNotifyHandler(WPARAM wParam, LPARAM lParam);
  void Image3Click();  // the full clean
  void Image6Click();  // the quick-command menu
  void Image4Click();  // the About window
  void MenuItem5Click();
  void MenuItem6Click();
  void MenuItem7Click();
  void MenuItem9Click();

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateControls();
  void CreatePopupMenu();
  // A fresh progress window for a full clean, owned by this window; Form2 from now on.
  windows::TForm2& NewProgressWindow();

  struct QuickCommand {
    const wchar_t* requestMessage;  // shown when no drive is selected
    std::function<void(const std::wstring& drive, engine::Progress&)> steps;
    std::function<std::wstring()> finalMessage;  // read once the steps are done
    bool clearsCancel = false;
  };
  // The frame the four quick commands share: the busy window in place of this one while
  // the steps run, then the closing sound and the command's message.
  void RunQuickCommand(const QuickCommand& command);

  // Every progress and busy window a command made: hidden once closed, kept until the
  // program ends.
  std::vector<std::unique_ptr<windows::TForm2>> progressWindows_;
  std::vector<std::unique_ptr<windows::TForm4>> busyWindows_;
};

}  // namespace vadrel::app
