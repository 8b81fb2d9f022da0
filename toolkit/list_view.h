#pragma once
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "base/unique_handle.h"
#include "toolkit/child_control.h"

namespace vadrel::toolkit {

// A report-view list of rows with a check box in front of each, in the default GUI font,
// selected by full rows. A row can be made unavailable: it is drawn in grey and its check
// box cannot be ticked, neither by mouse, nor by the space bar, nor by SetChecked.
class ListView : public ChildControl {
 public:
  struct Column {
    std::wstring title;
    int width = 100;
  };

  ListView(HWND parent, RECT bounds, const std::vector<Column>& columns);

  // Adds a row at the end, its cells in column order, unchecked; returns its index.
  int AddRow(const std::vector<std::wstring>& cells, bool available = true);
  void Clear();
  int RowCount() const;
  std::wstring CellText(int row, int column) const;
  bool Available(int row) const;
  bool Checked(int row) const;
  // False, and nothing changes, for an unavailable row.
  bool SetChecked(int row, bool checked);
  std::vector<int> CheckedRows() const;
  // The row's check-box centre, in the control's client coordinates.
  POINT CheckBoxCentre(int row) const;

  // After a row's check box was ticked or cleared, however that happened.
  std::function<void(int row, bool checked)> onCheckChanged;

 protected:
  bool OnParentNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  LRESULT CustomDraw(NMLVCUSTOMDRAW& draw) const;

  base::FontHandle font_;
  // Rows added but not yet given their unchecked box: their first state change is ours.
  bool addingRow_ = false;
};

}  // namespace vadrel::toolkit
