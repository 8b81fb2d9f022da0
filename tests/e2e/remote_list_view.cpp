/*
 * Reads and probes a list view owned by another process. It allocates one 64 KiB read-write buffer
 * inside that process, copies each request structure into it, sends the message with the buffer's
 * address, and copies the structure back. The constructor makes the buffer and the destructor
 * frees it. When the process cannot be opened or the buffer cannot be made, Send returns 0 and
 * CellText returns an empty string.
 */
#include "e2e/remote_list_view.h"

#include <commctrl.h>

namespace vadrel::test {
namespace {
constexpr size_t kBufferSize = 64 * 1024;
// The request structure sits at offset 0 and the text at 1024, so the two do not overlap.
constexpr size_t kTextOffset = 1024;  // the text buffer, after the structure
}  // namespace

RemoteListView::RemoteListView(HWND list) : list_(list) {
  DWORD pid = 0;
  GetWindowThreadProcessId(list, &pid);
  process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
  if (process_)
    remote_ = static_cast<char*>(
        VirtualAllocEx(process_, nullptr, kBufferSize, MEM_COMMIT, PAGE_READWRITE));
}

RemoteListView::~RemoteListView() {
  if (remote_) VirtualFreeEx(process_, remote_, 0, MEM_RELEASE);
  if (process_) CloseHandle(process_);
}

LRESULT RemoteListView::Send(UINT message, WPARAM wParam, void* data, size_t size) const {
  if (!remote_) return 0;
  WriteProcessMemory(process_, remote_, data, size, nullptr);
  const LRESULT result = SendMessageW(list_, message, wParam, reinterpret_cast<LPARAM>(remote_));
  ReadProcessMemory(process_, remote_, data, size, nullptr);
  return result;
}

int RemoteListView::RowCount() const {
  // The count and the state are plain return values, so no buffer is needed.
  return static_cast<int>(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0));
}

bool RemoteListView::Checked(int row) const {
  // In a check-box list view, state image 2 is the ticked box.
  return static_cast<UINT>(SendMessageW(list_, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK)) ==
         INDEXTOSTATEIMAGEMASK(2);
}

std::wstring RemoteListView::CellText(int row, int column) const {
  if (!remote_) return {};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = reinterpret_cast<wchar_t*>(remote_ + kTextOffset);
  // Room for (65536 - 1024) / 2 = 32256 characters.
  item.cchTextMax = static_cast<int>((kBufferSize - kTextOffset) / sizeof(wchar_t));
  // The message returns the number of characters copied, without the terminator, and that number
  // sizes the string read back.
  const auto length = static_cast<size_t>(Send(LVM_GETITEMTEXTW, row, &item, sizeof item));
  std::wstring text(length, L'\0');
  ReadProcessMemory(process_, remote_ + kTextOffset, text.data(), length * sizeof(wchar_t),
                    nullptr);
  return text;
}

POINT RemoteListView::CheckBoxCentre(int row) const {
  RECT bounds{};
  // LVM_GETITEMRECT takes the kind of rectangle wanted in the left field.
  bounds.left = LVIR_BOUNDS;
  Send(LVM_GETITEMRECT, row, &bounds, sizeof bounds);
  const int y = (bounds.top + bounds.bottom) / 2;
  int first = -1, last = -1;
  // Scans the first 64 pixels of the row along its middle and records the first and last x where
  // the hit test reports the state icon. Hits from 4 to 16 give x = 10.
  for (int x = bounds.left; x < bounds.left + 64; ++x) {
    LVHITTESTINFO hit{};
    hit.pt = {x, y};
    Send(LVM_SUBITEMHITTEST, 0, &hit, sizeof hit);
    if (hit.iItem == row && (hit.flags & LVHT_ONITEMSTATEICON)) {
      if (first < 0) first = x;
      last = x;
    }
  }
  // If no hit is found, the fallback point is 10 px in from the row's left edge.
  if (first < 0) return {bounds.left + 10, y};
  return {(first + last) / 2, y};
}

}  // namespace vadrel::test
