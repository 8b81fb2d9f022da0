// The drop-down button's menu: shorter commands with the busy window.
#include <string>

#include "app/command_report.h"
#include "app/final_message.h"
#include "app/main_window.h"
#include "engine/commands.h"
#include "resources/sound.h"
#include "toolkit/message_box.h"
#include "windows/busy_window.h"

namespace vadrel::app {

// Five items start a command; Cancelar carries no action.
void MainWindow::CreatePopupMenu() {
  quickMenu = std::make_unique<toolkit::PopupMenu>(std::vector<toolkit::PopupMenu::Item>{
      {L"Limpieza R\u00e1pida...", [this] { OnQuickClean(); }},
      {L"S\u00f3lo Eliminar Accesos Directos...", [this] { OnShortcutsOnly(); }},
      {L"S\u00f3lo Volver visible todo...", [this] { OnMakeVisible(); }},
      {L"S\u00f3lo Borrar RECYCLER...", [this] { OnRecyclerOnly(); }},
      {L"Restaurar desde Cuarentena...", [this] { OnRestoreFromQuarantine(); }},
      {L"Cancelar", nullptr},
  });
}

void MainWindow::OnQuickMenuClicked() {
  // The menu hangs from the button's top-right corner.
  const RECT& button = quickMenuButton->Bounds();
  // Bounds is in this window's client coordinates, so it is converted to screen coordinates for
  // the menu.
  POINT corner{button.right, button.top};
  ClientToScreen(Handle(), &corner);
  quickMenu->Popup(Handle(), corner);
}

void MainWindow::RunQuickCommand(const QuickCommand& command) {
  // A command chosen while another runs is ignored without any message.
  if (commandRunning_) return;
  // The run keeps its own copy: a drive-list refresh while it works changes nothing here.
  const std::wstring drive = SelectedDrive();
  if (drive.empty()) {
    toolkit::ShowMessage(Handle(), command.requestMessage);
    return;
  }
  engine::CommandResult result;
  const bool ran = RunWithWindows([&] {
    // The scope lives inside the lambda. If creating the busy window throws, unwinding still shows
    // the main window again and clears the running flag.
    CommandScope scope(*this);
    windows::BusyWindow busy(Handle());
    busy.Create();
    busy.Show();
    // With no progress window, the report only pumps messages and holds a cancel flag that nothing
    // here sets.
    CommandReport report;
    result = command.run(drive, report);
  });
  if (!ran) return;
  resources::PlayNamedSound(L"acabar", resources::kSoundFlagsNoStop);
  // The success text is always built, even when the quarantine error replaces it.
  ShowFinalMessage(Handle(), result, command.successMessage(result));
}

void MainWindow::OnQuickClean() {
  // For example, moved 3 and notMoved 1 give "Virus Eliminados: 3" followed by the line "No se
  // pudieron mover: 1".
  RunQuickCommand({
      L"Debe Seleccionar un USB...",
      engine::RunQuickClean,
      [](const engine::CommandResult& result) {
        return WithNotMovedLine(L"Memoria USB LIMPIECITA.......!!!!\rVirus Eliminados: " +
                                    std::to_wstring(result.moved),
                                result);
      },
  });
}

void MainWindow::OnShortcutsOnly() {
  // This command and the ones below have a fixed message, which still gives way to the quarantine
  // error whenever the result reports one.
  RunQuickCommand({
      L"Por favor seleccione un USB...",
      engine::RunShortcutsOnly,
      [](const engine::CommandResult&) { return std::wstring(L"Listo ... adios Virus... !!!!"); },
  });
}

void MainWindow::OnMakeVisible() {
  RunQuickCommand({
      L"Primero seleccione un USB...",
      engine::RunMakeVisible,
      [](const engine::CommandResult&) {
        return std::wstring(L"Felicidades tus archivos son visibles .....!!!!");
      },
  });
}

void MainWindow::OnRecyclerOnly() {
  RunQuickCommand({
      L"Debe elegir un USB mi estimado...",
      engine::RunRecyclerOnly,
      [](const engine::CommandResult&) {
        return std::wstring(L"Memoria USB LIMPIA.......adios RECYCLER ...!!!!");
      },
  });
}

}  // namespace vadrel::app
