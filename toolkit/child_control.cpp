/*
 * Ties a system control window to a C++ object in both directions. CreateChild creates the window,
 * stores the object pointer as a window property, and swaps in Procedure as the window procedure,
 * keeping the previous one in original_. Messages sent to the control then reach HandleOwnMessage.
 * Notifications the control sends its parent come back through ReflectToChild, which finds the
 * object by the same property. Either side may end first: the destructor unhooks and destroys the
 * window, and a parent-driven WM_NCDESTROY unhooks it and clears hwnd_.
 */
#include "toolkit/child_control.h"

#include "toolkit/creation_error.h"
#include "toolkit/exception_log.h"

namespace vadrel::toolkit {
namespace {
constexpr wchar_t kOwnerProperty[] = L"VadrelChildControl";

// Only messages whose lParam names the sending control yield a handle. A WM_COMMAND from a menu or
// accelerator has lParam 0 and so gives null, as does every other message.
HWND SenderOf(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      return reinterpret_cast<HWND>(lParam);
    case WM_NOTIFY:
      return reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
    case WM_DRAWITEM:
      return reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
      return reinterpret_cast<HWND>(lParam);
  }
  (void)wParam;
  return nullptr;
}

}  // namespace

ChildControl::~ChildControl() {
  if (hwnd_) {
    HWND hwnd = hwnd_;
    // Back to the system's procedure first: no message may reach a half-destroyed object.
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
    RemovePropW(hwnd, kOwnerProperty);
    hwnd_ = nullptr;
    // hwnd_ is cleared and the procedure restored first, so the WM_NCDESTROY this call produces
    // goes straight to the original procedure.
    DestroyWindow(hwnd);
  }
}

void ChildControl::SetFont(HFONT font) {
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

std::wstring ChildControl::Text() const {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd_)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(hwnd_, text.data(), static_cast<int>(text.size()))));
  return text;
}

void ChildControl::CreateChild(DWORD exStyle, const wchar_t* className, const wchar_t* text,
                               DWORD style, RECT bounds, HWND parent, UINT id) {
  HWND hwnd = CheckCreated(
      CreateWindowExW(exStyle, className, text, WS_CHILD | style, bounds.left, bounds.top,
                      bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), GetModuleHandleW(nullptr),
                      nullptr),
      std::wstring(L"el control ") + className);
  // The property is set before the procedure is swapped, so the first message Procedure sees
  // already finds its object. If CheckCreated throws, hwnd_ stays null and the destructor does
  // nothing.
  hwnd_ = hwnd;
  SetPropW(hwnd, kOwnerProperty, this);
  original_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ChildControl::Procedure)));
}

bool ChildControl::OnParentNotify(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

LRESULT ChildControl::HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return CallOriginal(message, wParam, lParam);
}

LRESULT ChildControl::CallOriginal(UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(original_, hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK ChildControl::Procedure(HWND hwnd, UINT message, WPARAM wParam,
                                         LPARAM lParam) noexcept {
  auto* self = static_cast<ChildControl*>(GetPropW(hwnd, kOwnerProperty));
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  // Read up front so that both the WM_NCDESTROY branch and the catch can still reach the class
  // procedure.
  WNDPROC original = self->original_;
  if (message == WM_NCDESTROY) {
    // The parent is taking the control down before this object goes.
    RemovePropW(hwnd, kOwnerProperty);
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    self->hwnd_ = nullptr;
    return CallWindowProcW(original, hwnd, message, wParam, lParam);
  }
  try {
    return self->HandleOwnMessage(message, wParam, lParam);
  } catch (...) {
    LogCaughtException(L"a control's window procedure");
    return CallWindowProcW(original, hwnd, message, wParam, lParam);
  }
}

bool ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  HWND sender = SenderOf(message, wParam, lParam);
  if (!sender) return false;
  auto* owner = static_cast<ChildControl*>(GetPropW(sender, kOwnerProperty));
  if (!owner) return false;
  return owner->OnParentNotify(message, wParam, lParam, result);
}

}  // namespace vadrel::toolkit
