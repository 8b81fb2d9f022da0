/*
 * Wraps the system's report-view list control, giving every row a check box and an availability
 * flag kept in the row's lParam. AddRow inserts the row and its cells, then forces its box to
 * unchecked while addingRow_ is set, so the notifications this raises are neither refused nor
 * reported. The parent's WM_NOTIFY reaches OnParentNotify. There, LVN_ITEMCHANGING refuses
 * check-box changes on unavailable rows, LVN_ITEMCHANGED reports the other changes to
 * onCheckChanged, and NM_CUSTOMDRAW draws unavailable rows in grey. Check state is read and
 * written as state image 1 for the empty box and 2 for the ticked one.
 */
#include "toolkit/list_view.h"

#include <commctrl.h>

#include "toolkit/font.h"

namespace vadrel::toolkit {
namespace {

// The row's own value: which rows cannot be ticked.
constexpr LPARAM kUnavailable = 1;
// The check-box style uses state image 1 for the empty box and 2 for the ticked one, both held in
// the LVIS_STATEIMAGEMASK bits.
constexpr UINT kUnchecked = INDEXTOSTATEIMAGEMASK(1);
constexpr UINT kChecked = INDEXTOSTATEIMAGEMASK(2);

// True only when the notification carries state and the state-image bits differ between the old
// and new state, so a change of selection or focus alone does not count.
bool CheckBoxChanges(const NMLISTVIEW& change) {
  return (change.uChanged & LVIF_STATE) &&
         ((change.uNewState ^ change.uOldState) & LVIS_STATEIMAGEMASK);
}

}  // namespace

// The list-view class is registered before the control is created; check boxes and full-row
// selection are extended styles, set after creation with the same value as both mask and value.
ListView::ListView(HWND parent, RECT bounds, const std::vector<Column>& columns)
    : font_(CreateFontFrom(FontSpec{})) {
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&classes);
  CreateChild(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
              WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL, bounds,
              parent);
  SetFont(font_.Get());
  const DWORD extended = LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT;
  SendMessageW(Handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, extended, extended);
  // Column i is inserted at index i with iSubItem i, so the cells of AddRow and the column
  // argument of CellText share one numbering.
  for (size_t i = 0; i < columns.size(); ++i) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = const_cast<wchar_t*>(columns[i].title.c_str());
    column.cx = columns[i].width;
    column.iSubItem = static_cast<int>(i);
    SendMessageW(Handle(), LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
  }
}

int ListView::AddRow(const std::vector<std::wstring>& cells, bool available) {
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  // RowCount is read before the insertion, so with 3 rows the new one goes to index 3.
  item.iItem = RowCount();
  // An empty cell list still adds a row, with empty text in the first column.
  item.pszText = const_cast<wchar_t*>(cells.empty() ? L"" : cells[0].c_str());
  item.lParam = available ? 0 : kUnavailable;
  // Set before inserting, because the insertion and the state reset below raise LVN_ITEMCHANGING
  // and LVN_ITEMCHANGED; these must not be refused for an unavailable row or reported to
  // onCheckChanged.
  addingRow_ = true;
  const int row =
      static_cast<int>(SendMessageW(Handle(), LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  // A failed insertion returns -1; then no cells or state are set and -1 is passed back.
  if (row >= 0) {
    // Cell 0 went in with the item itself; the remaining cells become subitems 1, 2 and so on.
    for (size_t i = 1; i < cells.size(); ++i) {
      LVITEMW cell{};
      cell.iSubItem = static_cast<int>(i);
      cell.pszText = const_cast<wchar_t*>(cells[i].c_str());
      SendMessageW(Handle(), LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&cell));
    }
    // Every row starts with an empty box, whatever the system's default.
    LVITEMW state{};
    state.stateMask = LVIS_STATEIMAGEMASK;
    state.state = kUnchecked;
    SendMessageW(Handle(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&state));
  }
  addingRow_ = false;
  return row;
}

void ListView::Clear() { SendMessageW(Handle(), LVM_DELETEALLITEMS, 0, 0); }

int ListView::RowCount() const {
  return static_cast<int>(SendMessageW(Handle(), LVM_GETITEMCOUNT, 0, 0));
}

std::wstring ListView::CellText(int row, int column) const {
  // LVM_GETITEMTEXT gives no length: grow until the text fits with room to spare.
  for (size_t size = 256;; size *= 4) {
    std::wstring text(size, L'\0');
    LVITEMW cell{};
    cell.iSubItem = column;
    cell.pszText = text.data();
    cell.cchTextMax = static_cast<int>(size);
    const auto length = static_cast<size_t>(
        SendMessageW(Handle(), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&cell)));
    // The buffer sizes run 256, 1024, 4096 and onward, and a truncated copy fills size-1
    // characters, so length+1 < size proves the text fit. For a 300-character text, the 256 buffer
    // gives 255 (no fit) and the 1024 buffer gives 300. Once size passes 1<<20 (at 4194304),
    // whatever fits is returned.
    if (length + 1 < size || size > (1u << 20)) {
      text.resize(length < size ? length : size - 1);
      return text;
    }
  }
}

// A row that cannot be read, such as a bad index, counts as unavailable.
bool ListView::Available(int row) const {
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (!SendMessageW(Handle(), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return false;
  return item.lParam != kUnavailable;
}

// Only the state-image bits are compared, so no image at all reads as unchecked.
bool ListView::Checked(int row) const {
  return static_cast<UINT>(SendMessageW(Handle(), LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK)) ==
         kChecked;
}

bool ListView::SetChecked(int row, bool checked) {
  // Out-of-range and unavailable rows are refused before anything is sent.
  if (row < 0 || row >= RowCount() || !Available(row)) return false;
  LVITEMW state{};
  state.stateMask = LVIS_STATEIMAGEMASK;
  state.state = checked ? kChecked : kUnchecked;
  SendMessageW(Handle(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&state));
  // The state is read back, so a change the control refused returns false.
  return Checked(row) == checked;
}

std::vector<int> ListView::CheckedRows() const {
  std::vector<int> rows;
  for (int row = 0, count = RowCount(); row < count; ++row)
    if (Checked(row)) rows.push_back(row);
  return rows;
}

POINT ListView::CheckBoxCentre(int row) const {
  RECT bounds{};
  // LVM_GETITEMRECT takes the wanted part of the item in left on input.
  bounds.left = LVIR_BOUNDS;
  SendMessageW(Handle(), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&bounds));
  const int y = (bounds.top + bounds.bottom) / 2;
  // The box's place depends on the system's metrics: find it by asking the control.
  int first = -1, last = -1;
  // Scans the first 64 pixels of the row's middle line and takes the midpoint of the pixels hit as
  // the state icon. For example, hits from x=4 to x=17 give x=10. With no hit, it falls back to 10
  // pixels from the row's left edge.
  for (int x = bounds.left; x < bounds.left + 64; ++x) {
    LVHITTESTINFO hit{};
    hit.pt = {x, y};
    SendMessageW(Handle(), LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    if (hit.iItem == row && (hit.flags & LVHT_ONITEMSTATEICON)) {
      if (first < 0) first = x;
      last = x;
    }
  }
  if (first < 0) return {bounds.left + 10, y};
  return {(first + last) / 2, y};
}

bool ListView::OnParentNotify(UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
  if (message != WM_NOTIFY) return false;
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  switch (header->code) {
    case LVN_ITEMCHANGING: {
      const auto& change = *reinterpret_cast<const NMLISTVIEW*>(lParam);
      // TRUE refuses the change: an unavailable row keeps its empty box.
      result =
          !addingRow_ && change.iItem >= 0 && CheckBoxChanges(change) && !Available(change.iItem);
      return true;
    }
    case LVN_ITEMCHANGED: {
      const auto& change = *reinterpret_cast<const NMLISTVIEW*>(lParam);
      if (!addingRow_ && change.iItem >= 0 && CheckBoxChanges(change) && onCheckChanged)
        onCheckChanged(change.iItem, (change.uNewState & LVIS_STATEIMAGEMASK) == kChecked);
      result = 0;
      return true;
    }
    case NM_CUSTOMDRAW:
      result = CustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
      return true;
  }
  return false;
}

LRESULT ListView::CustomDraw(NMLVCUSTOMDRAW& draw) const {
  // Per-item notifications are requested at prepaint. lItemlParam is the row's own value, so only
  // unavailable rows get grey text; other rows draw by default.
  if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
  if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT && draw.nmcd.lItemlParam == kUnavailable) {
    // The control reads the colour back from the structure it handed us.
    draw.clrText = GetSysColor(COLOR_GRAYTEXT);
    return CDRF_NEWFONT;
  }
  return CDRF_DODEFAULT;
}

}  // namespace vadrel::toolkit
