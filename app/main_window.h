#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/drive_list.h"
#include "toolkit/form.h"
#include "toolkit/list_box.h"
#include "toolkit/picture.h"
#include "toolkit/popup_menu.h"

namespace vadrel::app {

// The main window: borderless, rounded, 267 x 261, with the drive list and the image
// buttons.
class TForm1 : public toolkit::Form {
 public:
  TForm1();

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

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateControls();
};

// Opens an address with the system's handler for it; nothing is reported on failure.
void OpenWebAddress(HWND owner, const std::wstring& address);

}  // namespace vadrel::app
