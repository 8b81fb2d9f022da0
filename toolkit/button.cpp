#include "toolkit/button.h"

namespace vadrel::toolkit {

Button::Button(HWND parent, RECT bounds, const std::wstring& caption)
    : Button(parent, bounds, caption, BS_PUSHBUTTON) {}

Button::Button(HWND parent, RECT bounds, const std::wstring& caption, DWORD style)
    : font_(CreateFontFrom(FontSpec{})) {
  CreateChild(0, L"BUTTON", caption.c_str(), WS_VISIBLE | WS_TABSTOP | style, bounds, parent);
  SetFont(font_.Get());
}

std::wstring Button::Caption() const {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(Handle())) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(Handle(), text.data(), static_cast<int>(text.size()))));
  return text;
}

bool Button::OnParentNotify(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    if (onClick) onClick();
    result = 0;
    return true;
  }
  return false;
}

}  // namespace vadrel::toolkit
