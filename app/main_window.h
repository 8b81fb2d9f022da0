#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/drive_list.h"
#include "engine/commands.h"
#include "engine/progress.h"
#include "toolkit/form.h"
#include "toolkit/list_box.h"
#include "toolkit/picture.h"
#include "toolkit/popup_menu.h"
#include "windows/about_window.h"

namespace vadrel::app {

// The main window: borderless, rounded, 267 x 261, with the drive list and the picture
// buttons. It owns the command that runs, one at a time, and the About window.
class MainWindow : public toolkit::Form {
 public:
  MainWindow();
  ~MainWindow() override;

  toolkit::Picture* background = nullptr;  // drags the window
  std::unique_ptr<toolkit::ListBox> driveList;
  toolkit::Picture* helpPicture = nullptr;
  toolkit::Picture* closePicture = nullptr;
  toolkit::Picture* socialLink = nullptr;
  toolkit::Picture* buttonFrame = nullptr;  // behind the two command buttons
  toolkit::Picture* cleanButton = nullptr;
  toolkit::Picture* quickMenuButton = nullptr;
  toolkit::Picture* listFrameOuter = nullptr;
  toolkit::Picture* listFrameInner = nullptr;
  toolkit::Picture* donateLink = nullptr;
  toolkit::Picture* webLink = nullptr;
  toolkit::Picture* dedicationHint = nullptr;  // a hint over the corner, no artwork
  std::unique_ptr<toolkit::PopupMenu> quickMenu;
  // Owned by this window, so it has no taskbar button of its own.
  std::unique_ptr<windows::AboutWindow> about;

  // How a web address is opened; tests listen here instead of starting a browser.
  std::function<void(HWND owner, const std::wstring& address)> openAddress;
  // Which fixed drives count as USB; the system's answer unless a test says otherwise.
  UsbBusTest isUsbBusDrive = IsUsbBusDrive;

  void OnCreated();
  void OnBackgroundPressed();
  void OnCloseClicked();
  void OnSocialClicked();
  void OnDonateClicked();
  void OnWebClicked();
  void OnCleanButtonEnter();
  void OnCleanButtonLeave();
  void OnCleanButtonDown();
  void OnCleanButtonUp();
  void OnQuickMenuButtonEnter();
  void OnQuickMenuButtonLeave();
  void OnQuickMenuButtonDown();
  void OnQuickMenuButtonUp();
  void OnShellNotify(WPARAM wParam, LPARAM lParam);
  void OnCleanClicked();      // the full clean
  void OnQuickMenuClicked();  // the quick-command menu
  void OnHelpClicked();       // the About window
  void OnQuickClean();
  void OnShortcutsOnly();
  void OnMakeVisible();
  void OnRecyclerOnly();
  void OnRestoreFromQuarantine();  // puts chosen items of the drive's quarantine back

  // True while a command runs: no other may start until it ends.
  bool CommandRunning() const { return commandRunning_; }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateControls();
  void CreatePopupMenu();
  // Enter in the drive list cleans; the context-menu key and Shift+F10 open the quick
  // menu, F1 the About window; Escape closes the program. Alt+F4 is the system's close.
  void CreateKeyboardShortcuts();
  // The selected drive ("E:"), or empty text when nothing is selected.
  std::wstring SelectedDrive() const;
  // Runs a command's part that shows its windows. When the system refuses one of them the
  // command has not started: the user is told so, with the error icon, instead of a click
  // that seems to do nothing. False then.
  bool RunWithWindows(const std::function<void()>& part);

  struct QuickCommand {
    const wchar_t* requestMessage;  // shown when no drive is selected
    // The engine's command, run on the selected drive.
    std::function<engine::CommandResult(const std::wstring& drive, engine::Progress&)> run;
    // Its final message when it could do its work.
    std::function<std::wstring(const engine::CommandResult&)> successMessage;
  };
  // The frame the quick commands share: the busy window in place of this one while the
  // command runs, then the closing sound and the command's message (or the error when it
  // could make no quarantine folder).
  void RunQuickCommand(const QuickCommand& command);

  friend class CommandScope;
  bool commandRunning_ = false;
};

// Marks a command as running for its lifetime and hides the main window meanwhile; the
// main window comes back when the command's scope ends.
class CommandScope {
 public:
  explicit CommandScope(MainWindow& window);
  ~CommandScope();
  CommandScope(const CommandScope&) = delete;
  CommandScope& operator=(const CommandScope&) = delete;

 private:
  MainWindow& window_;
};

}  // namespace vadrel::app
