/*
 * Push buttons built on ChildControl: each gets the default GUI font and, for Enter or Escape, the
 * dialog identifier and default-button style that let the dialog keys press it. Clicks arrive as
 * BN_CLICKED notifications from the parent, which run onClick.
 */
#include "toolkit/button.h"

namespace vadrel::toolkit {
namespace {

// The dialog keys find their button by its identifier, as in any dialog box.
UINT IdentifierFor(DialogKey key) {
  // Enter maps to IDOK, Escape to IDCANCEL, and None to 0.
  switch (key) {
    case DialogKey::Enter:
      return IDOK;
    case DialogKey::Escape:
      return IDCANCEL;
    case DialogKey::None:
      break;
  }
  return 0;
}

}  // namespace

// Only the Enter button gets BS_DEFPUSHBUTTON, the default-button frame.
Button::Button(HWND parent, RECT bounds, const std::wstring& caption, DialogKey key)
    : Button(parent, bounds, caption,
             key == DialogKey::Enter ? DWORD{BS_DEFPUSHBUTTON} : DWORD{BS_PUSHBUTTON}, key) {}

Button::Button(HWND parent, RECT bounds, const std::wstring& caption, DWORD style, DialogKey key)
    : font_(CreateFontFrom(FontSpec{})) {
  CreateChild(0, L"BUTTON", caption.c_str(), WS_VISIBLE | WS_TABSTOP | style, bounds, parent,
              IdentifierFor(key));
  SetFont(font_.Get());
}

// Only BN_CLICKED is handled, returning true with result 0; other messages return false.
bool Button::OnParentNotify(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    if (onClick) onClick();
    result = 0;
    return true;
  }
  return false;
}

}  // namespace vadrel::toolkit
