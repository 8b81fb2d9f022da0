// A stick infected the way today's shortcut worms do it, cleaned by the built program.
#include <gtest/gtest.h>

#include "e2e/program_driver.h"
#include "e2e/stick_fixture.h"
#include "engine/quarantine_record.h"
#include "support/test_drives.h"
#include "tools/shortcut_writer/shortcut_writer.h"

namespace vadrel::test {
namespace {

// Client coordinates in the main window where the test clicks to start the clean; if the button
// moves in the layout, these must move with it.
constexpr POINT kCleanButton{90, 195};
const wchar_t* const kUserFolders[] = {L"Documentos", L"Fotos", L"Trabajos"};

// Three shortcuts dressed as the user's folders, each starting one hidden script and then
// opening the real folder, which the worm hid.
void MakeModernInfection(const TestDrive& stick) {
  // Clearing first leaves only this infection on the stick, so the count of four in the message
  // and the single run folder checked below depend on nothing else.
  stick.Clear();
  stick.MakeFolder(L"_", kHiddenSystem);
  stick.WriteFile(L"_\\svchost.js", "var s = new ActiveXObject('WScript.Shell');", kHiddenSystem);
  for (const wchar_t* folder : kUserFolders) {
    const std::wstring name = folder;
    stick.MakeFolder(name, kHiddenSystem);
    stick.WriteFile(name + L"\\archivo.txt", "datos de " + std::string(name.begin(), name.end()),
                    kHiddenSystem);
    // Each shortcut runs cmd with a chain joined by &: the hidden script starts first, then
    // explorer opens the hidden folder of the same name, so the user still sees their files. An
    // ASSERT inside this void helper only returns from the helper, which is why the test wraps the
    // call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(tools::WriteShortcut(
        stick.Path(name + L".lnk"), L"C:\\windows\\system32\\cmd.exe",
        L"/c start \"\" \"_\\svchost.js\" & start explorer \"" + name + L"\"", stick.Root()));
  }
}

TEST(ShortcutWormEndToEnd, TheScriptTheShortcutsStartGoesToQuarantineWithTheShortcuts) {
  TestDrive stick(kInfectedRemovable);
  ASSERT_NO_FATAL_FAILURE(MakeModernInfection(stick));
  ProgramDriver program;
  ASSERT_TRUE(program.Start());
  ASSERT_TRUE(program.SelectDrive(L"V:\\INFECTADO"));
  program.Click(program.MainWindow(), kCleanButton.x, kCleanButton.y);
  HWND box = program.WaitForMessageBox(120000);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(ProgramDriver::MessageText(box),
            L"LIMPIEZA REALIZADA CON EXITO .......!!!!\rVirus Eliminados: 4");
  program.ClickOk(box);
  program.Settle();

  // Exactly one run folder must exist, since the stick was cleared before the infection was made.
  const auto runs = QuarantineRuns(stick);
  ASSERT_EQ(runs.size(), 1u);
  const std::wstring run = L"Cuarentena\\" + runs[0];
  EXPECT_EQ(FolderNames(stick, run),
            (std::vector<std::wstring>{L"Documentos.lnk", L"Fotos.lnk", L"Registro.txt",
                                       L"Trabajos.lnk", L"svchost.js.GUSANO"}));
  EXPECT_FALSE(stick.Exists(L"_\\svchost.js"));
  const engine::QuarantineRecord record = engine::ReadQuarantineRecord(stick.Path(run));
  ASSERT_TRUE(record.readable);
  bool scriptRecorded = false;
  for (const engine::RecordEvent& event : record.events)
    if (event.nameInRun == L"svchost.js.GUSANO") {
      scriptRecorded = true;
      EXPECT_EQ(event.path, L"\\_\\svchost.js");
      // rfind at position 0 tests that the reason begins with the launched-by-shortcut reason, so
      // further text may follow it.
      EXPECT_EQ(event.reason.rfind(engine::move_reason::kLaunchedByShortcut, 0), 0u);
    }
  EXPECT_TRUE(scriptRecorded);
  for (const wchar_t* folder : kUserFolders) {
    const std::wstring file = std::wstring(folder) + L"\\archivo.txt";
    EXPECT_TRUE(stick.Exists(file));
    // Both the hidden and the system bits must be gone from each user folder and its file.
    EXPECT_EQ(stick.Attributes(file) & kHiddenSystem, 0u);
    EXPECT_EQ(stick.Attributes(folder) & kHiddenSystem, 0u);
  }
}

}  // namespace
}  // namespace vadrel::test
