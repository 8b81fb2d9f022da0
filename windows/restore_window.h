#pragma once
#include <memory>
#include <string>
#include <vector>

#include "toolkit/button.h"
#include "toolkit/form.h"
#include "toolkit/list_view.h"

namespace vadrel::windows {

// One line of the restore list: what the window shows of an item in quarantine.
struct RestoreRow {
  std::wstring originalPath;
  std::wstring reason;
  std::wstring runDate;
  std::wstring unavailableReason;  // empty when the item can be put back
};

// "Restaurar desde Cuarentena": the items of a drive's quarantine with a check box each,
// all unchecked, the ones that cannot be put back greyed with the reason, and the buttons
// "Restaurar" and "Cerrar". Fixed size, centred, owned by the main window; Tab moves
// between the list and the buttons, Enter presses the focused button (Restaurar from the
// list), Escape closes.
class RestoreWindow : public toolkit::Form {
 public:
  explicit RestoreWindow(HWND owner = nullptr);

  std::unique_ptr<toolkit::ListView> itemList;
  std::unique_ptr<toolkit::Button> restoreButton;  // "Restaurar"
  std::unique_ptr<toolkit::Button> closeButton;    // "Cerrar"

  void SetRows(const std::vector<RestoreRow>& rows);
  // Shows the window modal until it closes; true when it closed through "Restaurar".
  bool Choose();
  // The rows ticked, in list order.
  std::vector<int> CheckedRows() const { return itemList->CheckedRows(); }

  void OnRestoreClicked();
  void OnCloseClicked();

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateControls();

  bool restoreChosen_ = false;
  HWND lastFocus_ = nullptr;  // the control to give the focus back to on reactivation
};

}  // namespace vadrel::windows
