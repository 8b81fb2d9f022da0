#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "toolkit/surface.h"

namespace vadrel::toolkit {

// The system command that starts moving a window as a drag on its caption bar would:
// SC_MOVE with the caption's hit-test code in its low bits.
inline constexpr WPARAM kMoveByCaptionCommand = SC_MOVE | HTCAPTION;

enum class Border {
  None,    // no caption bar, no frame
  Dialog,  // caption bar with a close box, fixed size
};

enum class Placement {
  CentredOnce,       // centred on the desktop when first shown, then left where it is put
  CentredEveryTime,  // centred on the desktop at every showing
};

struct FormStyle {
  std::wstring caption{};
  int clientWidth = 0;
  int clientHeight = 0;
  Border border = Border::None;
  bool minimizeBox = false;  // border icons of a borderless main window
  bool mainWindow = false;   // closing it ends the message loop
  // A taskbar button of its own although it has an owner: a window that stands in for a
  // hidden main window needs one, or the program vanishes from the taskbar meanwhile.
  bool taskbarButton = false;
  Placement placement = Placement::CentredOnce;
};

// A key that runs an action wherever the focus is in the window.
struct KeyShortcut {
  UINT key = 0;        // virtual-key code
  bool shift = false;  // with Shift held down
  std::function<void()> run{};
};

// A top-level window of fixed client size, centred on the desktop when shown. Closing a
// secondary window hides it; closing the main window ends the program. While it is the
// active window, the message loops give it its keys first: its shortcuts, then the
// dialog keys of any dialog box (Tab and Shift+Tab between the tab stops, Enter for the
// default button, Escape to close). It keeps the focus on its controls as a dialog box
// does: the first tab stop when shown, the last focused control when it is activated again.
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

  void AddShortcut(KeyShortcut shortcut) { shortcuts_.push_back(std::move(shortcut)); }
  // The window's share of a message loop: true when `msg` was one of its keys and has
  // been handled here; otherwise the loop translates and dispatches it as usual.
  bool PreTranslateMessage(MSG& msg);

  const FormStyle& Style() const { return style_; }
  std::function<void()> onCreate;
  std::function<void()> onShow;
  std::function<void()> onClose;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CentreOnDesktop();
  // Focus to the control that had it when the window was last active, else to the first
  // tab stop.
  void RestoreFocus();
  void FocusNextTabStop(bool backwards);

  FormStyle style_;
  HWND owner_;
  bool centred_ = false;
  bool modal_ = false;
  int modalResult_ = 0;
  HWND lastFocus_ = nullptr;
  std::vector<KeyShortcut> shortcuts_;
};

// The Form behind a window handle, or nullptr when the window is not one of our forms.
Form* FormFromHandle(HWND hwnd);

// The tab stops of a window in tab order: its visible, enabled children with WS_TABSTOP,
// and within each child marked WS_EX_CONTROLPARENT (tabbed pages, for instance) that
// child's own tab stops, right after it.
std::vector<HWND> TabStopsOf(HWND window);

}  // namespace vadrel::toolkit
