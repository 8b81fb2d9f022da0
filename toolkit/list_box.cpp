/*
 * Wraps a system list box. The constructor creates it with the given font and a brush of the
 * background colour. The item methods are single LB_ messages. The colour request reflected from
 * the parent is answered with the stored colours, and an onEnter handler takes Enter away from the
 * dialog keys.
 */
#include "toolkit/list_box.h"

namespace vadrel::toolkit {

ListBox::ListBox(HWND parent, RECT bounds, const FontSpec& font, COLORREF textColour,
                 COLORREF background)
    : font_(CreateFontFrom(font)),
      textColour_(textColour),
      background_(background),
      brush_(CreateSolidBrush(background)) {
  CreateChild(0, L"LISTBOX", nullptr,
              WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, bounds,
              parent);
  // The item height follows the font the list is given.
  SetFont(font_.Get());
}

void ListBox::Clear() { SendMessageW(Handle(), LB_RESETCONTENT, 0, 0); }

void ListBox::Append(const std::wstring& text) {
  SendMessageW(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::vector<std::wstring> ListBox::Items() const {
  std::vector<std::wstring> items;
  int count = static_cast<int>(SendMessageW(Handle(), LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) items.push_back(ItemText(i));
  return items;
}

int ListBox::ItemIndex() const {
  int index = static_cast<int>(SendMessageW(Handle(), LB_GETCURSEL, 0, 0));
  return index == LB_ERR ? -1 : index;
}

void ListBox::SetItemIndex(int index) { SendMessageW(Handle(), LB_SETCURSEL, index, 0); }

std::wstring ListBox::ItemText(int index) const {
  int length = static_cast<int>(SendMessageW(Handle(), LB_GETTEXTLEN, index, 0));
  // A negative length (LB_ERR, for an index out of range) yields an empty string.
  if (length < 0) return {};
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  SendMessageW(Handle(), LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}

bool ListBox::OnParentNotify(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  // The text and background colours apply to the item text cells, and the returned brush paints
  // the rest of the list.
  if (message != WM_CTLCOLORLISTBOX) return false;
  HDC dc = reinterpret_cast<HDC>(wParam);
  SetTextColor(dc, textColour_);
  SetBkColor(dc, background_);
  result = reinterpret_cast<LRESULT>(brush_.Get());
  return true;
}

LRESULT ListBox::HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // IsDialogMessageW asks WM_GETDLGCODE with the pending key in lParam. Adding DLGC_WANTMESSAGE
  // for Enter makes it deliver the key to the list instead of pressing the default button, so the
  // WM_KEYDOWN branch below runs onEnter. Without onEnter, the class's own answer stands.
  if (onEnter && message == WM_GETDLGCODE) {
    const auto* key = reinterpret_cast<const MSG*>(lParam);
    if (key && key->message == WM_KEYDOWN && key->wParam == VK_RETURN) {
      return CallOriginal(message, wParam, lParam) | DLGC_WANTMESSAGE;
    }
  }
  if (onEnter && message == WM_KEYDOWN && wParam == VK_RETURN) {
    onEnter();
    return 0;
  }
  return ChildControl::HandleOwnMessage(message, wParam, lParam);
}

}  // namespace vadrel::toolkit
