// The drop-down button's menu: shorter commands with the busy window.
#include <string>

#include "app/command_report.h"
#include "app/main_window.h"
#include "engine/attributes.h"
#include "engine/file_moves.h"
#include "engine/paths.h"
#include "engine/quarantine.h"
#include "resources/sound.h"
#include "toolkit/message_box.h"
#include "windows/busy_window.h"

namespace vadrel::app {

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
  POINT corner{button.right, button.top};
  ClientToScreen(Handle(), &corner);
  quickMenu->Popup(Handle(), corner);
}

void MainWindow::RunQuickCommand(const QuickCommand& command) {
  if (commandRunning_) return;
  // The run keeps its own copy: a drive-list refresh while it works changes nothing here.
  const std::wstring drive = SelectedDrive();
  if (drive.empty()) {
    toolkit::ShowMessage(Handle(), command.requestMessage);
    return;
  }
  std::wstring finalMessage;
  {
    CommandScope scope(*this);
    windows::BusyWindow busy(Handle());
    busy.Create();
    busy.Show();
    CommandReport report;
    finalMessage = command.run(drive, report);
  }
  resources::PlayNamedSound(L"acabar", resources::kSoundFlagsNoStop);
  toolkit::ShowMessage(Handle(), finalMessage);
}

void MainWindow::OnQuickClean() {
  RunQuickCommand({
      L"Debe Seleccionar un USB...",
      [](const std::wstring& drive, engine::Progress& report) {
        const std::wstring quarantine = engine::CreateQuarantineFolder(drive);
        const std::wstring root = engine::DriveRootOf(drive);
        engine::SetAttributesTree(drive, engine::kVisibleAttributes, false, report);
        int removed = engine::MoveRootShortcuts(root, quarantine, report);
        removed += engine::MoveRootArtifacts(root, quarantine, report);
        removed += engine::MoveRootScripts(root, quarantine, report);
        return L"Memoria USB LIMPIECITA.......!!!!\rVirus Eliminados: " + std::to_wstring(removed);
      },
  });
}

void MainWindow::OnShortcutsOnly() {
  RunQuickCommand({
      L"Por favor seleccione un USB...",
      [](const std::wstring& drive, engine::Progress& report) {
        const std::wstring quarantine = engine::CreateQuarantineFolder(drive);
        engine::MoveRootShortcuts(engine::DriveRootOf(drive), quarantine, report);
        return std::wstring(L"Listo ... adios Virus... !!!!");
      },
  });
}

void MainWindow::OnMakeVisible() {
  RunQuickCommand({
      L"Primero seleccione un USB...",
      [](const std::wstring& drive, engine::Progress& report) {
        engine::SetAttributesTree(drive, engine::kVisibleAttributes, true, report);
        return std::wstring(L"Felicidades tus archivos son visibles .....!!!!");
      },
  });
}

void MainWindow::OnRecyclerOnly() {
  RunQuickCommand({
      L"Debe elegir un USB mi estimado...",
      [](const std::wstring& drive, engine::Progress&) {
        const std::wstring quarantine = engine::CreateQuarantineFolder(drive);
        engine::MoveToQuarantine(engine::DriveRootOf(drive) + L"recycler", quarantine);
        return std::wstring(L"Memoria USB LIMPIA.......adios RECYCLER ...!!!!");
      },
  });
}

}  // namespace vadrel::app
