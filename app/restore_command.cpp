// "Restaurar desde Cuarentena...": the user picks items of the drive's quarantine and
// they go back where they came from.
#include <string>
#include <vector>

#include "app/main_window.h"
#include "engine/restore.h"
#include "resources/sound.h"
#include "toolkit/message_box.h"
#include "toolkit/message_pump.h"
#include "windows/busy_window.h"
#include "windows/restore_window.h"

namespace vadrel::app {
namespace {

std::vector<windows::RestoreRow> RowsFor(const std::vector<engine::QuarantineItem>& items) {
  std::vector<windows::RestoreRow> rows;
  rows.reserve(items.size());
  for (const engine::QuarantineItem& item : items)
    rows.push_back({item.originalPath, item.reason, item.runDate, item.notRestorableReason});
  return rows;
}

std::wstring RestoreReport(int restored, int failed) {
  std::wstring text = L"Elementos restaurados: " + std::to_wstring(restored);
  if (failed > 0) text += L"\rNo se pudieron restaurar: " + std::to_wstring(failed);
  return text;
}

}  // namespace

void MainWindow::OnRestoreFromQuarantine() {
  if (commandRunning_) return;
  // The run keeps its own copy: a drive-list refresh while it works changes nothing here.
  const std::wstring drive = SelectedDrive();
  if (drive.empty()) {
    toolkit::ShowMessage(Handle(), L"Seleccione el USB que desea restaurar...");
    return;
  }
  const std::vector<engine::QuarantineItem> items = engine::ListQuarantine(drive);
  std::vector<int> chosen;
  bool choseSome = false;
  if (!RunWithWindows([&] {
        windows::RestoreWindow window(Handle());
        window.Create();
        window.SetRows(RowsFor(items));
        choseSome = window.Choose();
        if (choseSome) chosen = window.CheckedRows();
      }) ||
      !choseSome)
    return;

  int restored = 0, failed = 0;
  const bool ran = RunWithWindows([&] {
    CommandScope scope(*this);
    windows::BusyWindow busy(Handle());
    busy.Create();
    busy.Show();
    for (int row : chosen) {
      toolkit::ProcessMessages();
      // Each item is checked again against the drive as it is now.
      if (engine::RestoreItem(items[static_cast<size_t>(row)]).restored)
        ++restored;
      else
        ++failed;
    }
  });
  if (!ran) return;
  resources::PlayNamedSound(L"acabar", resources::kSoundFlagsNoStop);
  toolkit::ShowMessage(Handle(), RestoreReport(restored, failed));
}

}  // namespace vadrel::app
