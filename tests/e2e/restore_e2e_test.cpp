// Putting quarantined items back, on the built program, with real clicks.
#include <gtest/gtest.h>

#include "e2e/program_driver.h"
#include "e2e/remote_list_view.h"
#include "e2e/stick_fixture.h"
#include "engine/quarantine_record.h"
#include "support/test_drives.h"

namespace vadrel::test {
namespace {

namespace reason = engine::move_reason;

// ChooseQuickCommand presses Down five times to reach this item.
constexpr int kRestoreItem = 4;  // in the drop-down menu, just above "Cancelar"
constexpr DWORD kTimeout = 60000;
// The bits a restored item must not keep.
constexpr DWORD kConcealing = kHiddenSystem | FILE_ATTRIBUTE_READONLY;

// Widens byte by byte, so only ASCII text comes through unchanged.
std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }
std::string Narrow(const std::wstring& text) {
  std::string out;
  // Turns non-ASCII characters into '?' for gtest's failure messages.
  for (wchar_t c : text) out.push_back(c < 128 ? static_cast<char>(c) : '?');
  return out;
}

class RestoreEndToEnd : public ::testing::Test {
 protected:
  // The order matters: the stick, then its snapshot, then the threats moved by hand, then the
  // program. The program therefore meets a quarantine it did not make.
  void SetUp() override {
    MakeInfectedStick(stick_);
    before_ = stick_.Snapshot();
    QuarantineThreats();
    ASSERT_TRUE(program_.Start());
  }
  // Removes the link made by the hostile-lines test; -f keeps it quiet when the link is absent.
  void TearDown() override { RunUnix(L"/bin/rm -f '" + Wide(stick_.UnixPath(L"escape")) + L"'"); }

  // Moves the stick's threats into a run folder and records each move, as a clean does.
  void QuarantineThreats() {
    // The parent folder first, then the run folder.
    stick_.MakeFolder(L"Cuarentena");
    stick_.MakeFolder(kRun);
    SYSTEMTIME t{};
    // A fixed time; the restore list's date column is expected to show it.
    t.wYear = 2015, t.wMonth = 3, t.wDay = 5, t.wHour = 14, t.wMinute = 7, t.wSecond = 9;
    engine::QuarantineRecordWriter record(stick_.Path(kRun), t, L'V', L"INFECTADO");
    ASSERT_TRUE(record.Started());
    const struct {
      const wchar_t* path;
      const wchar_t* suffix;
      const wchar_t* why;
    } moves[] = {
        {L"Documentos.lnk", L"", reason::kRootShortcut},
        {L"Fotos.lnk", L"", reason::kRootShortcut},
        {L"autorun.inf", L"", reason::kRootArtifact},
        {L"RECYCLER", L"", reason::kRecycler},
        {L"x.vbs", L"", reason::kRootScript},
        {L"Fotos\\2014\\setup.exe", L".GUSANO", reason::kKnownWorm},
    };
    for (const auto& move : moves) {
      const std::wstring path = move.path;
      // Keeps what follows the last backslash: "Fotos\\2014\\setup.exe" gives "setup.exe". For a
      // root item, rfind returns npos and npos + 1 is 0, so the whole name is kept.
      const std::wstring name = path.substr(path.rfind(L'\\') + 1);
      // operator[] adds an empty entry when the path is not in the snapshot, which gives size 0.
      const auto size = static_cast<std::int64_t>(before_[path].size());
      ASSERT_TRUE(
          MoveFileExW((L"\\\\?\\" + stick_.Path(path)).c_str(),
                      (L"\\\\?\\" + stick_.Path(kRun + (L"\\" + name) + move.suffix)).c_str(), 0));
      // Each line holds the name in the run (with suffix), the original path with a leading
      // backslash, the reason and the size.
      ASSERT_TRUE(record.AppendMoved(name + move.suffix, L"\\" + path, move.why, size, ""));
    }
  }
  HWND OpenRestoreWindow() {
    if (!program_.SelectDrive(L"V:\\INFECTADO")) return nullptr;
    program_.ChooseQuickCommand(kRestoreItem);
    // The restore window is found by its exact caption.
    HWND window = program_.WaitForWindow(L"Restaurar desde Cuarentena", nullptr, kTimeout);
    program_.Settle();
    return window;
  }
  static HWND ListIn(HWND window) {
    return FindWindowExW(window, nullptr, L"SysListView32", nullptr);
  }
  // Clicks the centre of the row's state icon, found by hit-testing in the program's list.
  void ClickCheckBox(const RemoteListView& list, int row) {
    const POINT p = list.CheckBoxCentre(row);
    program_.Click(list.Handle(), p.x, p.y);
  }
  void ClickButton(HWND window, const wchar_t* caption) {
    // The button is found by its caption text.
    HWND button = FindWindowExW(window, nullptr, L"Button", caption);
    ASSERT_NE(button, nullptr) << "no button";
    RECT r{};
    GetClientRect(button, &r);
    program_.Click(button, r.right / 2, r.bottom / 2);
  }
  // The final message, closed with OK.
  std::wstring FinalMessage() {
    HWND box = program_.WaitForMessageBox(kTimeout);
    if (!box) return L"<no message>";
    const std::wstring text = ProgramDriver::MessageText(box);
    program_.ClickOk(box);
    program_.Settle();
    return text;
  }
  // Returns -1 when no row's first column holds this path.
  static int RowOf(const RemoteListView& list, const std::wstring& originalPath) {
    for (int row = 0; row < list.RowCount(); ++row)
      if (list.CellText(row, 0) == originalPath) return row;
    return -1;
  }

  static constexpr const wchar_t* kRun = L"Cuarentena\\Bichos 05-03-2015__14_07_09";
  TestDrive stick_{kInfectedRemovable};
  std::map<std::wstring, std::string> before_;
  ProgramDriver program_;
};

TEST_F(RestoreEndToEnd, EverythingTickedGoesBackByteForByteAndVisible) {
  HWND window = OpenRestoreWindow();
  ASSERT_NE(window, nullptr);
  RemoteListView list(ListIn(window));
  // One row per move recorded in SetUp.
  ASSERT_EQ(list.RowCount(), 6);
  EXPECT_EQ(list.CellText(0, 0), L"\\Documentos.lnk");
  EXPECT_EQ(list.CellText(0, 1), reason::kRootShortcut);
  EXPECT_EQ(list.CellText(0, 2), L"05-03-2015 14:07:09");
  EXPECT_EQ(list.CellText(5, 0), L"\\Fotos\\2014\\setup.exe");
  for (int row = 0; row < list.RowCount(); ++row) {
    // A new list starts with every row unticked, and one click ticks it.
    EXPECT_FALSE(list.Checked(row)) << "row " << row << " starts ticked";
    ClickCheckBox(list, row);
    EXPECT_TRUE(list.Checked(row)) << "row " << row;
  }
  ClickButton(window, L"Restaurar");
  EXPECT_EQ(FinalMessage(), L"Elementos restaurados: 6");
  EXPECT_TRUE(IsWindowVisible(program_.MainWindow()));

  // Outside the quarantine, the stick matches its state before the threats were moved.
  EXPECT_EQ(OutsideQuarantine(stick_.Snapshot()), OutsideQuarantine(before_));
  for (const wchar_t* back : {L"Documentos.lnk", L"Fotos.lnk", L"autorun.inf", L"RECYCLER",
                              L"x.vbs", L"Fotos\\2014\\setup.exe"})
    EXPECT_EQ(stick_.Attributes(back) & kConcealing, 0u);
  // Only the record stays in the run folder.
  EXPECT_EQ(FolderNames(stick_, kRun), std::vector<std::wstring>{L"Registro.txt"});
  const engine::QuarantineRecord record = engine::ReadQuarantineRecord(stick_.Path(kRun));
  // The record grows from the six move lines to twelve, as six items were restored.
  EXPECT_EQ(record.events.size(), 12u);
}

TEST_F(RestoreEndToEnd, ATakenPathGetsTheFirstFreeVariantAndTheOtherFileStays) {
  // A different file already sits where autorun.inf was.
  stick_.WriteFile(L"autorun.inf", "mine\r\n");
  HWND window = OpenRestoreWindow();
  ASSERT_NE(window, nullptr);
  RemoteListView list(ListIn(window));
  const int row = RowOf(list, L"\\autorun.inf");
  ASSERT_GE(row, 0);
  ClickCheckBox(list, row);
  ClickButton(window, L"Restaurar");
  EXPECT_EQ(FinalMessage(), L"Elementos restaurados: 1");
  EXPECT_EQ(stick_.ReadFile(L"autorun.inf"), "mine\r\n");
  // The number goes before the extension: "autorun.inf" becomes "autorun (2).inf".
  EXPECT_EQ(stick_.ReadFile(L"autorun (2).inf"), before_[L"autorun.inf"]);
}

TEST_F(RestoreEndToEnd, HostileLinesAreGreyedCannotBeTickedAndMoveNothing) {
  // A second drive, used as the link's target.
  TestDrive other(kSpareRemovable);
  other.Clear();
  other.WriteFile(L"secret.txt", "secret");
  const auto otherBefore = other.Snapshot();
  stick_.WriteFile(std::wstring(kRun) + L"\\bait.exe", "bait");
  // A symbolic link on the stick pointing at the other drive, made with the Unix ln. The next line
  // checks that the program side sees it as a reparse point.
  RunUnix(L"/bin/ln -s '" + Wide(other.UnixPath(L"")) + L"' '" + Wide(stick_.UnixPath(L"escape")) +
          L"'");
  ASSERT_TRUE(stick_.Attributes(L"escape") & FILE_ATTRIBUTE_REPARSE_POINT);
  engine::QuarantineRecordWriter record =
      engine::QuarantineRecordWriter::ForExistingRecord(stick_.Path(kRun));
  const struct {
    const wchar_t* name;
    const wchar_t* path;
    const wchar_t* why;
  } hostile[] = {
      {L"bait.exe", L"..\\..\\x", L"ruta no v\u00e1lida"},
      {L"bait.exe", L"C:\\Windows\\x", L"ruta no v\u00e1lida"},
      {L"bait.exe", L"\\\\server\\share\\x", L"ruta no v\u00e1lida"},
      {L"bait.exe", L"\\escape\\secret.txt", L"ruta no v\u00e1lida"},
      {L"missing.exe", L"\\missing.exe", L"ya no est\u00e1 en la cuarentena"},
  };
  for (const auto& line : hostile)
    ASSERT_TRUE(record.AppendMoved(line.name, line.path, reason::kKnownWorm, 4, ""));
  const auto stickBefore = stick_.Snapshot();

  HWND window = OpenRestoreWindow();
  ASSERT_NE(window, nullptr);
  RemoteListView list(ListIn(window));
  // Six lines from SetUp plus the five added here.
  ASSERT_EQ(list.RowCount(), 11);
  for (const auto& line : hostile) {
    const int row = RowOf(list, line.path);
    ASSERT_GE(row, 0);
    EXPECT_EQ(list.CellText(row, 3), line.why);
    ClickCheckBox(list, row);
    // A click on a greyed row's box must leave it unticked.
    EXPECT_FALSE(list.Checked(row)) << "a greyed line was ticked";
  }
  ClickButton(window, L"Restaurar");
  EXPECT_EQ(FinalMessage(), L"Elementos restaurados: 0");
  // Neither the stick nor the other drive changes.
  EXPECT_EQ(stick_.Snapshot(), stickBefore);
  EXPECT_EQ(other.Snapshot(), otherBefore);
}

TEST_F(RestoreEndToEnd, WhatCouldNotGoBackIsCountedAndCerrarRestoresNothing) {
  HWND window = OpenRestoreWindow();
  ASSERT_NE(window, nullptr);
  {
    RemoteListView list(ListIn(window));
    // The row is ticked, then the window is closed with Cerrar.
    ClickCheckBox(list, RowOf(list, L"\\x.vbs"));
    ClickButton(window, L"Cerrar");
  }
  // Cerrar shows no message and restores nothing.
  EXPECT_EQ(program_.WaitForMessageBox(2000), nullptr);
  EXPECT_FALSE(stick_.Exists(L"x.vbs"));

  window = OpenRestoreWindow();
  ASSERT_NE(window, nullptr);
  RemoteListView list(ListIn(window));
  EXPECT_FALSE(list.Checked(RowOf(list, L"\\x.vbs"))) << "a new showing starts unchecked";
  // Two rows are ticked; the next step removes one of them from the run folder before Restaurar.
  ClickCheckBox(list, RowOf(list, L"\\x.vbs"));
  ClickCheckBox(list, RowOf(list, L"\\Fotos.lnk"));
  // The item leaves the quarantine behind the program's back.
  RunUnix(L"/bin/rm '" + Wide(stick_.UnixPath(std::wstring(kRun) + L"\\Fotos.lnk")) + L"'");
  ClickButton(window, L"Restaurar");
  // x.vbs comes back and Fotos.lnk cannot, so both counts appear in the message.
  EXPECT_EQ(FinalMessage(), L"Elementos restaurados: 1\rNo se pudieron restaurar: 1");
  EXPECT_EQ(stick_.ReadFile(L"x.vbs"), before_[L"x.vbs"]);
}

// The whole way a user takes: the program's own full clean, then every item put back.
class RestoreAfterCleanEndToEnd : public RestoreEndToEnd {
 protected:
  // Unlike the base fixture, no threats are moved by hand; the program's own clean makes the
  // quarantine.
  void SetUp() override {
    MakeInfectedStick(stick_);
    before_ = stick_.Snapshot();
    ASSERT_TRUE(program_.Start());
  }
};

TEST_F(RestoreAfterCleanEndToEnd, EveryFileTheCleanMovedGoesBackByteForByte) {
  ASSERT_TRUE(program_.SelectDrive(L"V:\\INFECTADO"));
  // The same point as the full-clean tests' kCleanButton.
  program_.Click(program_.MainWindow(), 90, 195);  // the clean button
  EXPECT_EQ(FinalMessage(), L"LIMPIEZA REALIZADA CON EXITO .......!!!!\rVirus Eliminados: 6");
  ASSERT_EQ(QuarantineRuns(stick_).size(), 1u);

  HWND window = OpenRestoreWindow();
  ASSERT_NE(window, nullptr);
  RemoteListView list(ListIn(window));
  ASSERT_EQ(list.RowCount(), 6);
  // Ticks every row.
  for (int row = 0; row < list.RowCount(); ++row) ClickCheckBox(list, row);
  ClickButton(window, L"Restaurar");
  EXPECT_EQ(FinalMessage(), L"Elementos restaurados: 6");

  // Only the quarantine folder and its record differ from the stick before the clean.
  EXPECT_EQ(OutsideQuarantine(stick_.Snapshot()), OutsideQuarantine(before_));
  // Every path outside the quarantine has hidden, system and read-only cleared.
  for (const auto& [path, content] : OutsideQuarantine(stick_.Snapshot()))
    EXPECT_EQ(stick_.Attributes(path) & kConcealing, 0u) << Narrow(path);
  const std::wstring run = L"Cuarentena\\" + QuarantineRuns(stick_)[0];
  EXPECT_EQ(FolderNames(stick_, run), std::vector<std::wstring>{L"Registro.txt"});
}

}  // namespace
}  // namespace vadrel::test
