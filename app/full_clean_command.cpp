// The clean button: the whole drive, with the progress window.
#include <string>

#include "app/command_report.h"
#include "app/final_message.h"
#include "app/main_window.h"
#include "engine/commands.h"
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
  engine::CommandResult result;
  const bool ran = RunWithWindows([&] {
    CommandScope scope(*this);
    windows::ProgressWindow progress(Handle());
    progress.Create();
    CommandReport report(&progress);
    progress.onCancel = [&report] { report.RequestCancel(); };
    progress.Show();
    result = engine::RunFullClean(drive, report);
    progress.Flush();
  });
  if (!ran) return;
  resources::PlayNamedSound(L"acabar", resources::kSoundFlagsNoStop);
  ShowFinalMessage(
      Handle(), result,
      WithNotMovedLine(L"LIMPIEZA REALIZADA CON EXITO .......!!!!\rVirus Eliminados: " +
                           std::to_wstring(result.moved),
                       result));
}

}  // namespace vadrel::app
