// The clean button: the whole drive, with the progress window.
#include <string>

#include "app/command_report.h"
#include "app/main_window.h"
#include "engine/full_clean_steps.h"
#include "resources/sound.h"
#include "toolkit/message_box.h"
#include "windows/progress_window.h"

namespace vadrel::app {

void MainWindow::OnCleanClicked() {
  if (commandRunning_) return;
  // The run keeps its own copy: a drive-list refresh while it works changes nothing here.
  const std::wstring drive = SelectedDrive();
  if (drive.empty()) {
    toolkit::ShowMessage(Handle(), L"Seleccione un USB...");
    return;
  }
  int removed = 0;
  {
    CommandScope scope(*this);
    windows::ProgressWindow progress(Handle());
    progress.Create();
    CommandReport report(&progress);
    progress.onCancel = [&report] { report.RequestCancel(); };
    progress.Show();
    engine::RunFullCleanSteps(drive, report);
    progress.Flush();
    removed = report.Removed();
  }
  resources::PlayNamedSound(L"acabar", resources::kSoundFlagsNoStop);
  toolkit::ShowMessage(Handle(), L"LIMPIEZA REALIZADA CON EXITO .......!!!!\rVirus Eliminados: " +
                                     std::to_wstring(removed));
}

}  // namespace vadrel::app
