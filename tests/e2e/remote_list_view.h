#pragma once
#include <windows.h>

#include <string>

namespace vadrel::test {

// Reads the list view of another process. The list's messages carry pointers that the
// system does not carry across processes, so the structures live in a buffer made in the
// program's own memory and are copied back from there.
class RemoteListView {
 public:
  explicit RemoteListView(HWND list);
  ~RemoteListView();
  RemoteListView(const RemoteListView&) = delete;
  RemoteListView& operator=(const RemoteListView&) = delete;

  HWND Handle() const { return list_; }
  int RowCount() const;
  bool Checked(int row) const;
  std::wstring CellText(int row, int column) const;
  // The centre of a row's check box, in the list's client coordinates.
  POINT CheckBoxCentre(int row) const;

 private:
  // Sends `message` with the remote copy of `data` as lParam and copies it back.
  LRESULT Send(UINT message, WPARAM wParam, void* data, size_t size) const;

  HWND list_;
  HANDLE process_ = nullptr;
  char* remote_ = nullptr;
};

}  // namespace vadrel::test
