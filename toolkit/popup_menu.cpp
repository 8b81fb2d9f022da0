/*
 * Shows a pop-up menu and runs the chosen item's handler later, from the procedure of a
 * message-only window. Each item gets the command id index+1, because TrackPopupMenu with
 * TPM_RETURNCMD returns 0 when nothing is chosen. Popup posts the item's index to the runner
 * window, and RunChosen finds the PopupMenu through GWLP_USERDATA and calls onClick, logging any
 * exception.
 */
#include "toolkit/popup_menu.h"

#include "toolkit/creation_error.h"
#include "toolkit/exception_log.h"

namespace vadrel::toolkit {
namespace {
constexpr UINT kRunItem = WM_APP + 1;
constexpr wchar_t kRunnerClass[] = L"VadrelMenuRunner";
}  // namespace

PopupMenu::PopupMenu(std::vector<Item> items) : items_(std::move(items)), menu_(CreatePopupMenu()) {
  if (!menu_) throw CreationError(L"el men\u00fa de comandos", GetLastError());
  for (size_t i = 0; i < items_.size(); ++i) {
    AppendMenuW(menu_.Get(), MF_STRING, i + 1, items_[i].caption.c_str());
  }
  // A message-only window carries the chosen item to the message loop.
  static ATOM atom = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &PopupMenu::RunChosen;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kRunnerClass;
    return RegisterClassExW(&wc);
  }();
  if (!atom) throw CreationError(L"el men\u00fa de comandos", GetLastError());
  runner_ = CheckCreated(CreateWindowExW(0, kRunnerClass, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE,
                                         nullptr, GetModuleHandleW(nullptr), nullptr),
                         L"el men\u00fa de comandos");
  // RunChosen reads this pointer back and ignores the message while it is null.
  SetWindowLongPtrW(runner_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

PopupMenu::~PopupMenu() {
  if (runner_) DestroyWindow(runner_);
}

void PopupMenu::Popup(HWND owner, POINT screen) {
  // The owner must be the foreground window, or the menu does not close when the user
  // clicks elsewhere.
  SetForegroundWindow(owner);
  UINT chosen =
      TrackPopupMenu(menu_.Get(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_LEFTBUTTON,
                     screen.x, screen.y, 0, owner, nullptr);
  // The empty message to the owner is the usual companion of SetForegroundWindow for a pop-up
  // menu, so the owner's next input is handled normally.
  PostMessageW(owner, WM_NULL, 0, 0);
  // Ids are 1-based, so id 3 runs item 2; 0, a cancelled menu, falls outside the range.
  if (chosen >= 1 && chosen <= items_.size()) PostMessageW(runner_, kRunItem, chosen - 1, 0);
}

LRESULT CALLBACK PopupMenu::RunChosen(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kRunItem) {
    auto* self = reinterpret_cast<PopupMenu*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self && wParam < self->items_.size() && self->items_[wParam].onClick) {
      try {
        self->items_[wParam].onClick();
      } catch (...) {
        LogCaughtException(L"a menu command");
      }
    }
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace vadrel::toolkit
