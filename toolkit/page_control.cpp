/*
 * Builds tabbed pages on the system tab control, where each tab gets a TabSheet window that is a
 * child of the tab control and sized to its display area. AddSheet inserts the tab, creates the
 * sheet, resizes every sheet to the new area and calls ShowActive. Tab changes made by the user
 * arrive in OnParentNotify as TCN_SELCHANGE; the matching sheet is shown before onChange runs. The
 * selected index is always read from the native control and never stored here.
 */
#include "toolkit/page_control.h"

#include <commctrl.h>

#include <iterator>

namespace vadrel::toolkit {

void TabSheet::Create(HWND tabs, RECT area) {
  CreateNative(WS_EX_CONTROLPARENT, L"", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, area.left,
               area.top, area.right - area.left, area.bottom - area.top, tabs);
}

PageControl::PageControl(HWND parent, RECT bounds) : font_(CreateFontFrom(FontSpec{})) {
  // The sheets are children of the tabs: clipping them keeps the tabs from painting over.
  CreateChild(WS_EX_CONTROLPARENT, WC_TABCONTROLW, L"",
              WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, bounds, parent);
  SetFont(font_.Get());
}

PageControl::~PageControl() { sheets_.clear(); }

TabSheet& PageControl::AddSheet(const std::wstring& caption) {
  // A copy, because TCITEMW takes a non-const text pointer.
  std::wstring text = caption;
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = text.data();
  // The tab goes at the end: with 2 pages it gets index 2, the same slot its sheet takes in
  // sheets_.
  const int index = PageCount();
  SendMessageW(Handle(), TCM_INSERTITEMW, static_cast<WPARAM>(index),
               reinterpret_cast<LPARAM>(&item));
  auto sheet = std::make_unique<TabSheet>();
  // The sheet is created without WS_VISIBLE; ShowActive below shows it only when its tab is the
  // selected one.
  sheet->Create(Handle(), PageArea());
  sheets_.push_back(std::move(sheet));
  // A new tab can change the height of the tab row: every page follows the area.
  const RECT area = PageArea();
  for (const auto& page : sheets_) {
    SetWindowPos(page->Handle(), nullptr, area.left, area.top, area.right - area.left,
                 area.bottom - area.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ShowActive();
  return *sheets_.back();
}

std::wstring PageControl::TabCaption(int index) const {
  // Captions longer than 255 characters come back cut; a failed query gives an empty string.
  wchar_t buffer[256] = {};
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = buffer;
  item.cchTextMax = static_cast<int>(std::size(buffer));
  if (!SendMessageW(Handle(), TCM_GETITEMW, static_cast<WPARAM>(index),
                    reinterpret_cast<LPARAM>(&item))) {
    return {};
  }
  return item.pszText;
}

int PageControl::ActivePageIndex() const {
  return static_cast<int>(SendMessageW(Handle(), TCM_GETCURSEL, 0, 0));
}

void PageControl::SetActivePageIndex(int index) {
  SendMessageW(Handle(), TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
  ShowActive();
}

RECT PageControl::PageArea() const {
  RECT area{};
  GetClientRect(Handle(), &area);
  // FALSE turns the client rectangle into the display area, the client area without the tab row
  // and borders.
  SendMessageW(Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  return area;
}

void PageControl::ShowActive() {
  const int active = ActivePageIndex();
  // The new page appears before the old one goes, so the tabs' face never shows between.
  for (int i = 0; i < PageCount(); ++i) {
    if (i == active) ShowWindow(Page(i).Handle(), SW_SHOW);
  }
  for (int i = 0; i < PageCount(); ++i) {
    if (i != active) ShowWindow(Page(i).Handle(), SW_HIDE);
  }
}

bool PageControl::OnParentNotify(UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
  if (message != WM_NOTIFY) return false;
  // TCN_SELCHANGE is a negative code, so it is cast to compare with the unsigned field.
  if (reinterpret_cast<const NMHDR*>(lParam)->code != static_cast<UINT>(TCN_SELCHANGE)) {
    return false;
  }
  ShowActive();
  if (onChange) onChange();
  result = 0;
  return true;
}

}  // namespace vadrel::toolkit
