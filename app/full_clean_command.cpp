// The clean button: the whole drive, with the progress window.
#include <string>

#include "app/app_state.h"
#include "app/main_window.h"
#include "app/window_progress.h"
#include "engine/entry_count.h"
#include "engine/file_moves.h"
#include "engine/quarantine.h"
#include "engine/scan.h"
#include "resources/sound.h"
#include "toolkit/message_box.h"
#include "windows/progress_window.h"

namespace vadrel::app {

namespace {
constexpr DWORD kVisibleAgain = FILE_ATTRIBUTE_ARCHIVE;  // 32: not hidden, system or read-only
}  // namespace

windows::TForm2& TForm1::NewProgressWindow() {
  progressWindows_.push_back(std::make_unique<windows::TForm2>(Handle()));
  windows::TForm2& window = *progressWindows_.back();
  window.Create();
  windows::Form2 = &window;
  return window;
}

void TForm1::Image3Click() {
  int processedEntries = 0;
  windows::RemovedCount = 0;
  if (ListBox1->ItemIndex() == -1) {
    toolkit::ShowMessage(Handle(), L"Seleccione un USB...");
    return;
  }
  DriveRoot = DriveRootFromItem(ListBox1->ItemText(ListBox1->ItemIndex()));
  // The run keeps its own copy: a drive-list refresh while it works changes nothing here.
  const std::wstring drive = DriveRoot;
  const std::wstring root = drive + L"\\";
  Hide();
  windows::TForm2& progress = NewProgressWindow();
  progress.Show();
  WindowProgress reporter;

  progress.Label1->SetCaption(CountingCaption);
  TotalEntries = engine::CountEntries(drive, reporter);
  progress.Label4->SetCaption(std::to_wstring(TotalEntries));
  progress.ProgressBar1->SetMax(TotalEntries);
  windows::PercentStep = progress.ProgressBar1->Max() / 100;
  QuarantinePath = engine::CreateQuarantineFolder(drive);
  progress.Label1->SetCaption(SavedStatusCaption);

  engine::MoveRootShortcuts(root, QuarantinePath, reporter);
  engine::MoveRootArtifacts(root, QuarantinePath, reporter);
  engine::MoveRootScripts(root, QuarantinePath, reporter);
  engine::ScanFolder(drive, kVisibleAgain, true, processedEntries, QuarantinePath, reporter);
  progress.Flush();

  progress.Close();
  Show();
  resources::PlayNamedSound(L"acabar", resources::kSoundFlagsNoStop);
  windows::CancelRequested = false;
  toolkit::ShowMessage(Handle(), L"LIMPIEZA REALIZADA CON EXITO .......!!!!\rVirus Eliminados: " +
                                     std::to_wstring(windows::RemovedCount));
}

}  // namespace vadrel::app
