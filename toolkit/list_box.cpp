#include "toolkit/list_box.h"

namespace vadrel::toolkit {

ListBox::ListBox(HWND parent, RECT bounds, const FontSpec& font, COLORREF textColour,
                 COLORREF background)
    : font_(CreateFontFrom(font)),
      textColour_(textColour),
      background_(background),
      brush_(CreateSolidBrush(background)) {
  hwnd_ = CreateWindowExW(
      0, L"LISTBOX", nullptr,
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
      bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
      nullptr, GetModuleHandleW(nullptr), nullptr);
  // The item height follows the font the list is given.
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), TRUE);
}

ListBox::~ListBox() {
  if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

void ListBox::Clear() { SendMessageW(hwnd_, LB_RESETCONTENT, 0, 0); }

void ListBox::Append(const std::wstring& text) {
  SendMessageW(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::vector<std::wstring> ListBox::Items() const {
  std::vector<std::wstring> items;
  int count = static_cast<int>(SendMessageW(hwnd_, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) items.push_back(ItemText(i));
  return items;
}

int ListBox::ItemIndex() const {
  int index = static_cast<int>(SendMessageW(hwnd_, LB_GETCURSEL, 0, 0));
  return index == LB_ERR ? -1 : index;
}

void ListBox::SetItemIndex(int index) { SendMessageW(hwnd_, LB_SETCURSEL, index, 0); }

std::wstring ListBox::ItemText(int index) const {
  int length = static_cast<int>(SendMessageW(hwnd_, LB_GETTEXTLEN, index, 0));
  if (length < 0) return {};
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  SendMessageW(hwnd_, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}

HBRUSH ListBox::Colour(HDC dc) const {
  SetTextColor(dc, textColour_);
  SetBkColor(dc, background_);
  return brush_.Get();
}

}  // namespace vadrel::toolkit
