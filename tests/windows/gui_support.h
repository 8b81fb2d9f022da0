#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "toolkit/form.h"
#include "toolkit/graphic_control.h"

namespace vadrel::test {

// Splits a caption at its CR LF line breaks; a lone CR or LF stays inside its line.
std::vector<std::wstring> Lines(const std::wstring& text);

// A child window's rectangle in its parent's client coordinates.
RECT RectInParent(HWND child);

// Presses and releases the left button at a client point of a surface, as the system
// would deliver it.
void ClickAt(HWND surface, POINT p);
POINT Centre(const RECT& r);

// Runs `action` once from inside whatever message loop is running next (a modal one,
// for instance), then lets that loop go on.
void RunInsideNextLoop(std::function<void()> action);

// Presses a key (Shift held when asked) as the keyboard delivers it to the focused window
// of this thread, and lets our message loop handle it before returning. False when no
// window of the thread has the focus or is active, so nothing could take the key.
[[nodiscard]] bool PressKey(WORD key, bool shift = false);

// A visible window of this thread of a system class ("#32770" a message box, "#32768" a
// menu), or nullptr.
HWND ThreadWindowOfClass(const wchar_t* className);

// Waits, from inside whatever loop runs, for this thread's next message box; shows it to
// `look` (with its text) and then presses its OK button. After 10 seconds without a box
// it stops waiting, so it cannot answer a later test's box.
void AnswerNextMessageBox(std::function<void(HWND box, const std::wstring& text)> look);

// Dispatches messages until `done` holds or the patience runs out; the result is `done()`.
bool PumpUntil(const std::function<bool()>& done);

// The colours painted inside `area` when the surface paints itself into a memory DC.
bool PaintsColourIn(const toolkit::Surface& surface, const RECT& area, COLORREF colour);

// While it lives, the system refuses to create any window of one class (compared without
// regard to case), as it would when out of resources: creation answers with a null handle.
class CreationVeto {
 public:
  explicit CreationVeto(std::wstring className);
  ~CreationVeto();
  CreationVeto(const CreationVeto&) = delete;
  CreationVeto& operator=(const CreationVeto&) = delete;
  bool Installed() const { return hook_ != nullptr; }

 private:
  static LRESULT CALLBACK Refuse(int code, WPARAM wParam, LPARAM lParam);
  static inline CreationVeto* current_ = nullptr;
  std::wstring className_;
  HHOOK hook_ = nullptr;
};

// A stand-in for the main window: a secondary window shows it again when it closes.
class MainWindowStandIn {
 public:
  MainWindowStandIn();
  ~MainWindowStandIn();
  toolkit::Form& Form() { return form_; }

 private:
  toolkit::Form form_;
};

}  // namespace vadrel::test
