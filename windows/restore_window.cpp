/*
 * Builds the quarantine restore dialog and reports the user's choice. SetRows refills the list and
 * focuses its first row. Choose resets the flag, runs the window modally and returns what
 * OnRestoreClicked left in restoreChosen_. HandleMessage turns dialog-key commands into the two
 * button actions and keeps lastFocus_, so the focus returns to the same control after
 * reactivation.
 */
#include "windows/restore_window.h"

#include <commctrl.h>

namespace vadrel::windows {

using toolkit::Box;

RestoreWindow::RestoreWindow(HWND owner)
    : Form(toolkit::FormStyle{L"Restaurar desde Cuarentena", 760, 380, toolkit::Border::Dialog,
                              false, false, true},
           owner) {
  onCreate = [this] { CreateControls(); };
}

void RestoreWindow::CreateControls() {
  itemList = std::make_unique<toolkit::ListView>(
      Handle(), Box(8, 8, 744, 324),
      std::vector<toolkit::ListView::Column>{
          {L"Ubicaci\u00f3n original", 250}, {L"Motivo", 190}, {L"Fecha", 120}, {L"Estado", 170}});
  restoreButton = std::make_unique<toolkit::Button>(Handle(), Box(584, 344, 80, 25), L"Restaurar");
  closeButton = std::make_unique<toolkit::Button>(Handle(), Box(672, 344, 80, 25), L"Cerrar");
  restoreButton->onClick = [this] { OnRestoreClicked(); };
  closeButton->onClick = [this] { OnCloseClicked(); };
}

void RestoreWindow::SetRows(const std::vector<RestoreRow>& rows) {
  itemList->Clear();
  for (const RestoreRow& row : rows)
    itemList->AddRow({row.originalPath, row.reason, row.runDate, row.unavailableReason},
                     row.unavailableReason.empty());
  if (!rows.empty()) {
    // The first row has the keyboard's attention, so the space bar works straight away.
    LVITEMW state{};
    state.stateMask = LVIS_FOCUSED;
    state.state = LVIS_FOCUSED;
    // Item 0 is passed as wParam, and only the focused bit is changed.
    SendMessageW(itemList->Handle(), LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
  }
}

bool RestoreWindow::Choose() {
  // Reset so that a later Choose ending through Cerrar does not return an earlier true.
  restoreChosen_ = false;
  lastFocus_ = itemList->Handle();
  ShowModal();
  return restoreChosen_;
}

void RestoreWindow::OnRestoreClicked() {
  restoreChosen_ = true;
  Close();
}

void RestoreWindow::OnCloseClicked() { Close(); }

LRESULT RestoreWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // Enter and Escape, as the dialog keys deliver them: from no control.
      if (lParam == 0 && LOWORD(wParam) == IDOK) {
        // Enter restores unless Cerrar has the focus, as it does from the list or from Restaurar.
        if (GetFocus() == closeButton->Handle())
          OnCloseClicked();
        else
          OnRestoreClicked();
        return 0;
      }
      if (lParam == 0 && LOWORD(wParam) == IDCANCEL) {
        OnCloseClicked();
        return 0;
      }
      break;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        // Only a control inside this window is remembered, so the focus never goes back to another
        // window.
        if (focus && IsChild(Handle(), focus)) lastFocus_ = focus;
      }
      break;
    case WM_SETFOCUS:
      // The window itself takes no keys: the focus goes on to the control that had it.
      SetFocus(lastFocus_ && IsWindow(lastFocus_) ? lastFocus_ : itemList->Handle());
      return 0;
  }
  return Form::HandleMessage(message, wParam, lParam);
}

}  // namespace vadrel::windows
