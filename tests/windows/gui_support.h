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

// Dispatches messages until `done` holds or the patience runs out; the result is `done()`.
bool PumpUntil(const std::function<bool()>& done);

// The colours painted inside `area` when the surface paints itself into a memory DC.
bool PaintsColourIn(const toolkit::Surface& surface, const RECT& area, COLORREF colour);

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
