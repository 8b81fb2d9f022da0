/*
 * Drives the built program's full clean end to end on a prepared infected stick. It clicks at
 * fixed client-area points, reads back the message box text, and compares file snapshots of the
 * stick taken before and after. Each test follows the same order: build the stick, start the
 * program, optionally select the drive item, click the clean button, wait for the box and close it
 * with OK. Only after that is the stick checked. The cases are no selection, a full clean with its
 * exact count and quarantine record, a worm file held open, and a write-protected root.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e/program_driver.h"
#include "e2e/stick_fixture.h"
#include "engine/quarantine_record.h"
#include "support/test_drives.h"

namespace vadrel::test {
namespace {

// Client coordinates of the clean button in the main window; the restore tests click the same
// point.
constexpr POINT kCleanButton{90, 195};
// A full clean can take long, so the box that ends it is waited for up to 120000 ms.
constexpr DWORD kCleanTimeout = 120000;

class FullCleanEndToEnd : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so program_ (which closes the program) goes before
  // stick_.
  TestDrive stick_{kInfectedRemovable};
  ProgramDriver program_;
};

// With no drive selected, the clean only asks for one. The stick's content is unchanged, no
// quarantine folder appears, and Documentos keeps both its hidden and system bits.
TEST_F(FullCleanEndToEnd, WithoutASelectionOnlyAsksForADrive) {
  MakeInfectedStick(stick_);
  auto before = stick_.Snapshot();
  ASSERT_TRUE(program_.Start());
  program_.Click(program_.MainWindow(), kCleanButton.x, kCleanButton.y);
  HWND box = program_.WaitForMessageBox(10000);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(ProgramDriver::MessageText(box), L"Seleccione un USB...");
  EXPECT_TRUE(IsWindowVisible(program_.MainWindow()));
  program_.ClickOk(box);
  // Lets the program finish whatever follows the OK click before the stick is compared.
  program_.Settle();
  EXPECT_EQ(stick_.Snapshot(), before);
  EXPECT_FALSE(stick_.Exists(L"Cuarentena"));
  EXPECT_EQ(stick_.Attributes(L"Documentos") & kHiddenSystem, kHiddenSystem);
}

TEST_F(FullCleanEndToEnd, CleansAnInfectedStickAndSaysExactlyWhatItMoved) {
  MakeInfectedStick(stick_);
  auto before = stick_.Snapshot();
  ASSERT_TRUE(program_.Start());
  // SelectDrive returns true only when the list's current selection really moved to this item.
  ASSERT_TRUE(program_.SelectDrive(L"V:\\INFECTADO"));
  program_.Click(program_.MainWindow(), kCleanButton.x, kCleanButton.y);
  HWND box = program_.WaitForMessageBox(kCleanTimeout);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(ProgramDriver::MessageText(box),
            L"LIMPIEZA REALIZADA CON EXITO .......!!!!\rVirus Eliminados: 6");
  EXPECT_TRUE(IsWindowVisible(program_.MainWindow()));
  program_.ClickOk(box);
  program_.Settle();

  // One clean makes exactly one run folder under Cuarentena, and its name starts with "Bichos ".
  auto runs = QuarantineRuns(stick_);
  ASSERT_EQ(runs.size(), 1u);
  const std::wstring run = L"Cuarentena\\" + runs[0];
  EXPECT_EQ(runs[0].rfind(L"Bichos ", 0), 0u);
  EXPECT_EQ(FolderNames(stick_, run), InfectedStickThreats());
  // Moved byte for byte, under their own names and suffixes.
  EXPECT_EQ(stick_.ReadFile(run + L"\\setup.exe.GUSANO"), before[L"Fotos\\2014\\setup.exe"]);
  EXPECT_EQ(stick_.ReadFile(run + L"\\autorun.inf"), before[L"autorun.inf"]);
  EXPECT_EQ(stick_.ReadFile(run + L"\\RECYCLER\\desktop.ini"), before[L"RECYCLER\\desktop.ini"]);

  // The record tells, for each item, where it was, why it went and its size.
  namespace why = engine::move_reason;
  // Expected record lines. A size of -2 means "look it up in the before snapshot"; any other value
  // is taken literally, such as -1 for the RECYCLER folder and 3584 for the worm.
  const struct {
    const wchar_t* nameInRun;
    const wchar_t* original;
    const wchar_t* reason;
    std::int64_t size;
  } lines[] = {
      {L"Documentos.lnk", L"Documentos.lnk", why::kRootShortcut, -2},
      {L"Fotos.lnk", L"Fotos.lnk", why::kRootShortcut, -2},
      {L"autorun.inf", L"autorun.inf", why::kRootArtifact, -2},
      {L"RECYCLER", L"RECYCLER", why::kRootArtifact, -1},
      {L"x.vbs", L"x.vbs", why::kRootScript, -2},
      {L"setup.exe.GUSANO", L"Fotos\\2014\\setup.exe", why::kKnownWorm, 3584},
  };
  const engine::QuarantineRecord record = engine::ReadQuarantineRecord(stick_.Path(run));
  ASSERT_TRUE(record.readable);
  EXPECT_EQ(record.title.rfind(L"USB Vadrel 8.5 - cuarentena del ", 0), 0u);
  EXPECT_TRUE(record.title.ends_with(L" - unidad V: (INFECTADO)")) << record.title.size();
  ASSERT_EQ(record.events.size(), std::size(lines));
  // Lines are found by their name in the run, not by position, so the record's order is not
  // checked.
  for (size_t i = 0; i < std::size(lines); ++i) {
    const auto found = std::find_if(
        record.events.begin(), record.events.end(),
        [&](const engine::RecordEvent& e) { return e.nameInRun == lines[i].nameInRun; });
    ASSERT_NE(found, record.events.end()) << i;
    const engine::RecordEvent& event = *found;
    // The recorded path is the original one with a leading backslash: "Fotos\\2014\\setup.exe" is
    // expected as "\\Fotos\\2014\\setup.exe".
    EXPECT_EQ(event.path, L"\\" + std::wstring(lines[i].original)) << i;
    EXPECT_EQ(event.reason, lines[i].reason) << i;
    // -2: a file whose size is its content's in the snapshot taken before the clean.
    const std::int64_t size = lines[i].size == -2
                                  ? static_cast<std::int64_t>(before[lines[i].original].size())
                                  : lines[i].size;
    // For the worm the table gives 3584 directly, which is the size of the content checked in the
    // held-open test below.
    EXPECT_EQ(event.size, size) << i;
  }

  // Everything else is where it was, byte for byte, and nothing is hidden any more.
  auto after = stick_.Snapshot();
  // Seven paths are erased: the six moved items plus RECYCLER's file. The folder and its file both
  // go, so the comparison holds whether or not the snapshot lists folders.
  auto expectedOutside = before;
  for (const wchar_t* moved :
       {L"autorun.inf", L"RECYCLER", L"RECYCLER\\desktop.ini", L"Documentos.lnk", L"Fotos.lnk",
        L"x.vbs", L"Fotos\\2014\\setup.exe"}) {
    expectedOutside.erase(moved);
  }
  // Going through OutsideQuarantine keeps the run folder's new entries out of the comparison.
  EXPECT_EQ(OutsideQuarantine(after), expectedOutside);
  // Every path of the after snapshot must have hidden, system and read-only cleared, including the
  // paths inside the quarantine.
  for (const auto& [path, content] : after) {
    EXPECT_EQ(stick_.Attributes(path) &
                  (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY),
              0u)
        << std::string(path.begin(), path.end());
  }
}

// A worm held open by another program is found but cannot be moved: the message says so.
TEST_F(FullCleanEndToEnd, AWormHeldOpenIsCountedAsNotMovedInItsOwnLine) {
  MakeInfectedStick(stick_);
  HANDLE held = CreateFileW((L"\\\\?\\" + stick_.Path(L"Fotos\\2014\\setup.exe")).c_str(),
                            GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(program_.Start());
  ASSERT_TRUE(program_.SelectDrive(L"V:\\INFECTADO"));
  program_.Click(program_.MainWindow(), kCleanButton.x, kCleanButton.y);
  HWND box = program_.WaitForMessageBox(kCleanTimeout);
  // The handle is closed only after the box is up, so the lock covers the whole clean. The count
  // drops from 6 to 5, and a separate line reports the one left behind.
  CloseHandle(held);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(ProgramDriver::MessageText(box),
            L"LIMPIEZA REALIZADA CON EXITO .......!!!!\rVirus Eliminados: 5\r"
            L"No se pudieron mover: 1 (cierre los programas abiertos y vuelva a limpiar)");
  // A partial move is not treated as an error, so the box shows no error sign.
  EXPECT_FALSE(ProgramDriver::ShowsErrorIcon(box));
  program_.ClickOk(box);
  // The locked worm is still in place with its 3584 bytes unchanged.
  EXPECT_EQ(stick_.ReadFile(L"Fotos\\2014\\setup.exe"), std::string(3584, 'w'));
}

TEST_F(FullCleanEndToEnd, AWriteProtectedStickGetsTheErrorInsteadOfSuccess) {
  MakeInfectedStick(stick_);
  const auto before = stick_.Snapshot();
  {
    // The protection object lives only in this block, so the final snapshot is taken after it is
    // destroyed.
    WriteProtectedRoot protection(stick_);
    ASSERT_TRUE(protection.Holds());
    ASSERT_TRUE(program_.Start());
    ASSERT_TRUE(program_.SelectDrive(L"V:\\INFECTADO"));
    program_.Click(program_.MainWindow(), kCleanButton.x, kCleanButton.y);
    HWND box = program_.WaitForMessageBox(kCleanTimeout);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(ProgramDriver::MessageText(box),
              L"No se pudo crear la carpeta de cuarentena en la unidad.\r"
              L"Compruebe que la memoria no est\u00e9 protegida contra escritura.");
    EXPECT_TRUE(ProgramDriver::ShowsErrorIcon(box));
    program_.ClickOk(box);
    program_.Settle();
  }
  // Nothing moved, nothing lost; what the drive's folders hold was still made visible.
  EXPECT_EQ(stick_.Snapshot(), before);
  // The folders' contents were made visible even though no quarantine could be made.
  EXPECT_EQ(stick_.Attributes(L"Documentos\\tarea.txt") & kHiddenSystem, 0u);
}

}  // namespace
}  // namespace vadrel::test
