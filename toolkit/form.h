#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "toolkit/surface.h"

namespace vadrel::toolkit {

enum class Border {
  None,    // no caption bar, no frame
  Dialog,  // caption bar with a close box, fixed size
};

struct FormStyle {
  std::wstring caption;
  int clientWidth = 0;
  int clientHeight = 0;
  Border border = Border::None;
  bool minimizeBox = false;  // border icons of a borderless main window
  bool mainWindow = false;   // closing it ends the message loop
  // Shown modal, it answers the keyboard as a dialog box does: Tab and Shift+Tab move
  // between the controls, Enter and Escape reach the window as WM_COMMAND IDOK and IDCANCEL.
  bool dialogKeys = false;
};

// A top-level window of fixed client size, centred on the desktop when first shown.
// Closing a secondary window hides it; closing the main window ends the program.
class Form : public Surface {
 public:
  explicit Form(FormStyle style, HWND owner = nullptr);

  // Creates the native window, hidden, then runs onCreate.
  void Create();
  // Makes the window visible and brings it to the front.
  void Show();
  // Visibility alone, without bringing the window to the front.
  void SetVisible(bool visible);
  bool Visible() const;
  void Hide() { SetVisible(false); }
  // Closes as the close box would: onClose runs, then the window hides (or, for the main
  // window, the program ends).
  void Close();
  // Shows the window with every other window of the thread disabled, and returns the
  // modal result once it is closed (2, "cancel", when closed without one).
  int ShowModal();

  // Starts the system's move loop, as if the caption bar were dragged.
  void BeginDrag();

  const FormStyle& Style() const { return style_; }
  std::function<void()> onCreate;
  std::function<void()> onShow;
  std::function<void()> onClose;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CentreOnDesktop();

  FormStyle style_;
  HWND owner_;
  bool centred_ = false;
  bool modal_ = false;
  int modalResult_ = 0;
};

}  // namespace vadrel::toolkit
