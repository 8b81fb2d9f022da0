// The drop-down button's menu: four shorter commands with the busy window.
#include <string>

#include "app/app_state.h"
#include "app/main_window.h"
#include "app/window_progress.h"
#include "engine/attributes.h"
#include "engine/file_moves.h"
#include "engine/quarantine.h"
#include "resources/sound.h"
#include "toolkit/message_box.h"
#include "windows/busy_window.h"
#include "windows/progress_window.h"

namespace vadrel::app {

namespace {
constexpr DWORD kVisibleAgain = FILE_ATTRIBUTE_ARCHIVE;
}  // namespace

void TForm1::CreatePopupMenu() {
  PopupMenu2 = std::make_unique<toolkit::PopupMenu>(std::vector<toolkit::PopupMenu::Item>{
      {L"Limpieza R\u00e1pida...", [this] { MenuItem5Click(); }},
      {L"S\u00f3lo Eliminar Accesos Directos...", [this] { MenuItem6Click(); }},
      {L"S\u00f3lo Volver visible todo...", [this] { MenuItem7Click(); }},
      {L"S\u00f3lo Borrar RECYCLER...", [this] { MenuItem9Click(); }},
      {L"Cancelar", nullptr},
  });
}

void TForm1::Image6Click() {
  // The menu hangs from the button's top-right corner.
  const RECT& button = Image6->Bounds();
  POINT corner{button.right, button.top};
  ClientToScreen(Handle(), &corner);
  PopupMenu2->Popup(Handle(), corner);
}

void TForm1::RunQuickCommand(const QuickCommand& command) {
  if (ListBox1->ItemIndex() == -1) {
    toolkit::ShowMessage(Handle(), command.requestMessage);
    return;
  }
  DriveRoot = DriveRootFromItem(ListBox1->ItemText(ListBox1->ItemIndex()));
  // The run keeps its own copy: a drive-list refresh while it works changes nothing here.
  const std::wstring drive = DriveRoot;
  Hide();
  busyWindows_.push_back(std::make_unique<windows::TForm4>(Handle()));
  windows::TForm4& busy = *busyWindows_.back();
  busy.Create();
  windows::Form4 = &busy;
  busy.Show();
  WindowProgress reporter;
  command.steps(drive, reporter);
  busy.Close();
  Show();
  resources::PlayNamedSound(L"acabar", resources::kSoundFlagsNoStop);
  if (command.clearsCancel) windows::CancelRequested = false;
  toolkit::ShowMessage(Handle(), command.finalMessage());
}

void TForm1::MenuItem5Click() {
  windows::RemovedCount = 0;
  RunQuickCommand({
      L"Debe Seleccionar un USB...",
      [](const std::wstring& drive, engine::Progress& reporter) {
        QuarantinePath = engine::CreateQuarantineFolder(drive);
        engine::SetAttributesTree(drive, kVisibleAgain, false, reporter);
        engine::MoveRootShortcuts(drive + L"\\", QuarantinePath, reporter);
        engine::MoveRootArtifacts(drive + L"\\", QuarantinePath, reporter);
        engine::MoveRootScripts(drive + L"\\", QuarantinePath, reporter);
      },
      [] {
        return L"Memoria USB LIMPIECITA.......!!!!\rVirus Eliminados: " +
               std::to_wstring(windows::RemovedCount);
      },
      true,
  });
}

void TForm1::MenuItem6Click() {
  RunQuickCommand({
      L"Por favor seleccione un USB...",
      [](const std::wstring& drive, engine::Progress& reporter) {
        QuarantinePath = engine::CreateQuarantineFolder(drive);
        engine::MoveRootShortcuts(drive + L"\\", QuarantinePath, reporter);
      },
      [] { return std::wstring(L"Listo ... adios Virus... !!!!"); },
  });
}

void TForm1::MenuItem7Click() {
  RunQuickCommand({
      L"Primero seleccione un USB...",
      [](const std::wstring& drive, engine::Progress& reporter) {
        engine::SetAttributesTree(drive, kVisibleAgain, true, reporter);
      },
      [] { return std::wstring(L"Felicidades tus archivos son visibles .....!!!!"); },
  });
}

void TForm1::MenuItem9Click() {
  RunQuickCommand({
      L"Debe elegir un USB mi estimado...",
      [](const std::wstring& drive, engine::Progress&) {
        // This command's folder is not the one the others read later.
        std::wstring folder = engine::CreateQuarantineFolder(drive);
        engine::MoveToQuarantine(drive + L"\\recycler", folder);
      },
      [] { return std::wstring(L"Memoria USB LIMPIA.......adios RECYCLER ...!!!!"); },
  });
}

}  // namespace vadrel::app
