#pragma once
#include <windows.h>

#include <string>

namespace vadrel::test {

// Runs the built USBVadrel.exe as a user would meet it and drives it with real mouse
// input (SendInput at screen positions), reading back what its windows say.
class ProgramDriver {
 public:
  ProgramDriver();
  ~ProgramDriver();  // closes the program if it is still running
  ProgramDriver(const ProgramDriver&) = delete;
  ProgramDriver& operator=(const ProgramDriver&) = delete;

  // Starts the program and waits for its main window to show.
  bool Start();
  HWND MainWindow() const { return main_; }
  bool Running() const;
  // Waits for the process to end by itself.
  bool WaitForExit(DWORD milliseconds);

  // A visible top-level window of the program with this caption (nullptr: any caption)
  // and window class (nullptr: any class), waited for up to `milliseconds`.
  HWND WaitForWindow(const wchar_t* caption, const wchar_t* windowClass, DWORD milliseconds) const;
  // The program's message box, once one is shown.
  HWND WaitForMessageBox(DWORD milliseconds) const;
  static std::wstring MessageText(HWND box);
  // Whether a message box shows the error sign, read off the screen: of the system's
  // message icons only that one is drawn in red.
  static bool ShowsErrorIcon(HWND box);
  // Closes a message box with a click on its OK button.
  void ClickOk(HWND box);

  // A mouse click at a point of a window's client area, through the system's input.
  void Click(HWND window, int x, int y, bool right = false);
  void MoveMouse(HWND window, int x, int y);
  // Selects a drive-list item by its text; false when the list has no such item.
  bool SelectDrive(const std::wstring& itemText);
  HWND DriveList() const;

  // Opens the drop-down menu with a click on its button and returns the menu window.
  HWND OpenQuickMenu();
  // Opens the menu and chooses its item `index` (0 = the first) with the keyboard.
  void ChooseQuickCommand(int index);
  static void PressKey(WORD key);
  // The same with Shift held down around it.
  static void PressShiftedKey(WORD key);
  // Moves the drive list's selection with the arrow keys (the list has the focus) until
  // the item with this text is selected; false when it never is.
  bool SelectDriveWithArrows(const std::wstring& itemText);

  // Lets the program work until it is idle waiting for input, or the time is up.
  void Settle(DWORD milliseconds = 300) const;

 private:
  PROCESS_INFORMATION process_{};
  HWND main_ = nullptr;
};

// Where the built program is: VADREL_BUILD_DIR/app/USBVadrel.exe.
std::wstring ProgramPath();

}  // namespace vadrel::test
