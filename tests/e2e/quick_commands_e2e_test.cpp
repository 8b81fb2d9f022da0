/*
 * Runs each command of the main window's drop-down menu on the built program and checks both its
 * message and what it did to the stick. Commands are chosen from the keyboard with
 * ChooseQuickCommand, whose index is the Item value, so the enum must follow the menu's item
 * order. Run selects the drive item unless told not to, waits for the box, closes it with OK and
 * returns the text. Tests therefore look at the stick only after the command has finished. A
 * write-protected root is checked for every command that quarantines.
 */
#include <gtest/gtest.h>

#include "e2e/program_driver.h"
#include "e2e/stick_fixture.h"
#include "support/test_drives.h"

namespace vadrel::test {
namespace {

// Menu positions counted from 0; the values are passed straight to ChooseQuickCommand.
enum Item {
  kQuickClean = 0,
  kShortcutsOnly,
  kMakeAllVisible,
  kRecyclerOnly,
  kRestoreFromQuarantine,
  kCancelItem
};
constexpr DWORD kTimeout = 60000;
// Both bits the infection sets; tests check them together.
constexpr DWORD kHiddenBits = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

class QuickCommandsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeInfectedStick(stick_);
    ASSERT_TRUE(program_.Start());
  }
  // Runs a command on the stick and returns its final message, closed with OK.
  std::wstring Run(Item item, bool select = true) {
    // Placeholder texts make a failed step show up in the EXPECT_EQ on the result.
    if (select && !program_.SelectDrive(L"V:\\INFECTADO")) return L"<no drive item>";
    program_.ChooseQuickCommand(item);
    HWND box = program_.WaitForMessageBox(kTimeout);
    if (!box) return L"<no message>";
    std::wstring text = ProgramDriver::MessageText(box);
    program_.ClickOk(box);
    program_.Settle();
    return text;
  }
  std::wstring OnlyRun() {
    auto runs = QuarantineRuns(stick_);
    // Empty when there are zero runs or several, which tests catch with ASSERT_FALSE(run.empty()).
    return runs.size() == 1 ? L"Cuarentena\\" + runs[0] : L"";
  }

  TestDrive stick_{kInfectedRemovable};
  ProgramDriver program_;
};

TEST_F(QuickCommandsEndToEnd, TheMenuHangsFromTheButtonsTopRightCorner) {
  HWND menu = program_.OpenQuickMenu();
  ASSERT_NE(menu, nullptr);
  RECT r{};
  GetWindowRect(menu, &r);
  // Client coordinates of the button's top-right corner. After conversion to screen coordinates
  // they must equal the menu's top-left.
  POINT corner{186, 174};
  ClientToScreen(program_.MainWindow(), &corner);
  EXPECT_EQ(r.left, corner.x);
  EXPECT_EQ(r.top, corner.y);
  // Escape closes the menu without choosing anything.
  ProgramDriver::PressKey(VK_ESCAPE);
}

TEST_F(QuickCommandsEndToEnd, EachCommandAsksForADriveInItsOwnWords) {
  auto before = stick_.Snapshot();
  const std::pair<Item, const wchar_t*> requests[] = {
      {kQuickClean, L"Debe Seleccionar un USB..."},
      {kShortcutsOnly, L"Por favor seleccione un USB..."},
      {kMakeAllVisible, L"Primero seleccione un USB..."},
      {kRecyclerOnly, L"Debe elegir un USB mi estimado..."},
      {kRestoreFromQuarantine, L"Seleccione el USB que desea restaurar..."},
  };
  for (const auto& [item, request] : requests) {
    // Run with select = false skips the drive, so each command answers with its own prompt. The
    // stick stays unchanged and no quarantine appears.
    EXPECT_EQ(Run(item, false), request);
  }
  EXPECT_EQ(stick_.Snapshot(), before);
  EXPECT_FALSE(stick_.Exists(L"Cuarentena"));
}

TEST_F(QuickCommandsEndToEnd, CancelarDoesNothing) {
  auto before = stick_.Snapshot();
  ASSERT_TRUE(program_.SelectDrive(L"V:\\INFECTADO"));
  program_.ChooseQuickCommand(kCancelItem);
  // No box within 2 s: Cancelar shows nothing and changes nothing.
  EXPECT_EQ(program_.WaitForMessageBox(2000), nullptr);
  EXPECT_TRUE(IsWindowVisible(program_.MainWindow()));
  EXPECT_EQ(stick_.Snapshot(), before);
  EXPECT_EQ(stick_.Attributes(L"x.vbs") & kHiddenBits, kHiddenBits);
}

TEST_F(QuickCommandsEndToEnd, QuickCleanMovesTheRootThreatsAndUnhidesTheRootOnly) {
  // The count is 5 moved items. The run folder lists six names because Registro.txt, the record,
  // is among them.
  EXPECT_EQ(Run(kQuickClean), L"Memoria USB LIMPIECITA.......!!!!\rVirus Eliminados: 5");
  std::wstring run = OnlyRun();
  ASSERT_FALSE(run.empty());
  std::vector<std::wstring> moved{L"Documentos.lnk", L"Fotos.lnk",   L"RECYCLER",
                                  L"Registro.txt",   L"autorun.inf", L"x.vbs"};
  EXPECT_EQ(FolderNames(stick_, run), moved);
  EXPECT_EQ(stick_.Attributes(L"Documentos") & kHiddenBits, 0u);
  EXPECT_EQ(stick_.Attributes(L"CV.txt") & (kHiddenBits | FILE_ATTRIBUTE_READONLY), 0u);
  // A hidden folder's contents stay hidden, and no program is tested.
  EXPECT_NE(stick_.Attributes(L"Documentos\\tarea.txt") & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_EQ(stick_.Attributes(L"Fotos\\2014\\setup.exe") & kHiddenBits, kHiddenBits);
}

TEST_F(QuickCommandsEndToEnd, QuickCleanCountsOnlyItsOwnMovesAfterAShortcutsOnlyRun) {
  EXPECT_EQ(Run(kShortcutsOnly), L"Listo ... adios Virus... !!!!");
  // The count covers only this command's moves: 3 after the shortcuts run, against 5 on a fresh
  // stick.
  EXPECT_EQ(Run(kQuickClean), L"Memoria USB LIMPIECITA.......!!!!\rVirus Eliminados: 3");
}

TEST_F(QuickCommandsEndToEnd, MakeAllVisibleReachesEveryLevelAndMakesNoQuarantine) {
  auto before = stick_.Snapshot();
  EXPECT_EQ(Run(kMakeAllVisible), L"Felicidades tus archivos son visibles .....!!!!");
  EXPECT_FALSE(stick_.Exists(L"Cuarentena"));
  EXPECT_EQ(stick_.Snapshot(), before);  // nothing moved, nothing changed in content
  // Every path of the original snapshot, at every depth, has hidden, system and read-only cleared.
  for (const auto& [path, content] : before) {
    EXPECT_EQ(stick_.Attributes(path) & (kHiddenBits | FILE_ATTRIBUTE_READONLY), 0u)
        << std::string(path.begin(), path.end());
  }
}

TEST_F(QuickCommandsEndToEnd, ShortcutsOnlyOnACleanStickMakesAQuarantineFolderWithOnlyItsRecord) {
  // An emptied stick with one ordinary file, so nothing is there to move.
  stick_.Clear();
  stick_.WriteFile(L"notas.txt", "hola\r\n");
  EXPECT_EQ(Run(kShortcutsOnly), L"Listo ... adios Virus... !!!!");
  std::wstring run = OnlyRun();
  ASSERT_FALSE(run.empty());
  // A run folder is made even when nothing moves, holding only the record.
  EXPECT_EQ(FolderNames(stick_, run), std::vector<std::wstring>{L"Registro.txt"});
  EXPECT_TRUE(stick_.Exists(L"notas.txt"));
}

TEST_F(QuickCommandsEndToEnd, RecyclerInCapitalsIsMovedWithItsContents) {
  std::string inside = stick_.ReadFile(L"RECYCLER\\desktop.ini");
  EXPECT_EQ(Run(kRecyclerOnly), L"Memoria USB LIMPIA.......adios RECYCLER ...!!!!");
  std::wstring run = OnlyRun();
  ASSERT_FALSE(run.empty());
  // The extra parentheses stop the comma in the braces from splitting the macro's arguments.
  EXPECT_EQ(FolderNames(stick_, run), (std::vector<std::wstring>{L"RECYCLER", L"Registro.txt"}));
  EXPECT_EQ(stick_.ReadFile(run + L"\\RECYCLER\\desktop.ini"), inside);
  EXPECT_FALSE(stick_.Exists(L"RECYCLER"));
  EXPECT_TRUE(stick_.Exists(L"autorun.inf"));  // nothing else
}

TEST_F(QuickCommandsEndToEnd, EveryQuarantiningCommandSaysWhenNoQuarantineCanBeMade) {
  const auto before = stick_.Snapshot();
  // The protection lasts the whole test, across all three commands.
  WriteProtectedRoot protection(stick_);
  ASSERT_TRUE(protection.Holds());
  // The commands that make a quarantine; each must show the error text with the error sign and
  // leave the stick unchanged.
  for (Item item : {kQuickClean, kShortcutsOnly, kRecyclerOnly}) {
    ASSERT_TRUE(program_.SelectDrive(L"V:\\INFECTADO"));
    program_.ChooseQuickCommand(item);
    HWND box = program_.WaitForMessageBox(kTimeout);
    ASSERT_NE(box, nullptr) << item;
    EXPECT_EQ(ProgramDriver::MessageText(box),
              L"No se pudo crear la carpeta de cuarentena en la unidad.\r"
              L"Compruebe que la memoria no est\u00e9 protegida contra escritura.")
        << item;
    EXPECT_TRUE(ProgramDriver::ShowsErrorIcon(box)) << item;
    program_.ClickOk(box);
    program_.Settle();
  }
  EXPECT_EQ(stick_.Snapshot(), before);
}

}  // namespace
}  // namespace vadrel::test
