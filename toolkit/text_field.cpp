/*
 * Wraps the system EDIT control as a frameless one-line field. The constructor builds the style
 * bits, font and brush from the given style. The parent's colour notifications are answered from
 * the stored style, and the field's own WM_GETDLGCODE is filtered. The font and brush are held for
 * the object's whole life because the control and its colour replies go on using them after
 * construction.
 */
#include "toolkit/text_field.h"

namespace vadrel::toolkit {

TextField::TextField(HWND parent, RECT bounds, const std::wstring& text,
                     const TextFieldStyle& style)
    : style_(style), font_(CreateFontFrom(style.font)), brush_(CreateSolidBrush(style.background)) {
  // No WS_BORDER and an extended style of 0 leave the field without a frame; ES_AUTOHSCROLL lets
  // typing run past the right edge instead of stopping at the box width.
  DWORD editStyle = WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
  if (style.readOnly) editStyle |= ES_READONLY;
  CreateChild(0, L"EDIT", text.c_str(), editStyle, bounds, parent);
  SetFont(font_.Get());
}

void TextField::SetText(const std::wstring& text) { SetWindowTextW(Handle(), text.c_str()); }

bool TextField::ReadOnly() const {
  // Reads the live window style rather than style_.readOnly, so the answer follows the control as
  // it is now.
  return (GetWindowLongPtrW(Handle(), GWL_STYLE) & ES_READONLY) != 0;
}

bool TextField::OnParentNotify(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  // An editable field asks with WM_CTLCOLOREDIT, a read-only one with WM_CTLCOLORSTATIC.
  if (message != WM_CTLCOLOREDIT && message != WM_CTLCOLORSTATIC) return false;
  HDC dc = reinterpret_cast<HDC>(wParam);
  SetTextColor(dc, style_.textColour);
  SetBkColor(dc, style_.background);
  // The brush fills the field outside the text; brush_ owns it, so it stays valid for every later
  // colour request while the field exists.
  result = reinterpret_cast<LRESULT>(brush_.Get());
  return true;
}

LRESULT TextField::HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETDLGCODE) {
    // Without this a dialog manager selects the whole text whenever the field is entered.
    return CallOriginal(message, wParam, lParam) & ~static_cast<LRESULT>(DLGC_HASSETSEL);
  }
  return ChildControl::HandleOwnMessage(message, wParam, lParam);
}

}  // namespace vadrel::toolkit
