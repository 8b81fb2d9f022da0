/*
 * Tests the commands that move items at the root of a drive into a quarantine run: shortcuts,
 * scripts, a fixed set of artifacts, and single items found by name. Each test starts from a
 * cleared drive with a freshly made QuarantineRun, and results are read back through the drive
 * using the run folder's path relative to the root. The counts each command returns are checked
 * against the ThreatMoved and pump calls that RecordingProgress writes down. Taken names in the
 * run get numbered variants. HasRealName decides whether a listed entry really has the wanted
 * name.
 */
#include "engine/root_moves.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <memory>

#include "engine/quarantine_record.h"
#include "engine/quarantine_run.h"
#include "recording_progress.h"
#include "support/test_drive.h"
#include "support/test_drives.h"

namespace vadrel::engine {
namespace {

using test::RecordingProgress;
using test::TestDrive;

class RootMovesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    drive.Clear();
    quarantine = std::make_unique<QuarantineRun>(drive.Designator());
    // Every test below writes into the run folder, so it has to exist before they start.
    ASSERT_TRUE(quarantine->Made());
    // The root prefix is stripped and a separator added, so q can be joined directly to names
    // relative to the drive.
    q = quarantine->Folder().substr(drive.Root().size()) + L"\\";
  }
  TestDrive drive{test::kEngineDrives[0]};
  std::unique_ptr<QuarantineRun> quarantine;
  std::wstring q;  // the quarantine folder relative to the root, with its separator
};

TEST_F(RootMovesTest, ShortcutsAtTheRootMoveFoldersIncludedButNothingBelowIt) {
  drive.WriteFile(L"a.lnk", "a", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  drive.WriteFile(L"B.LNK", "b");
  // A folder whose name ends in .lnk counts as a shortcut and moves with its contents. The match
  // ignores case, as B.LNK shows, but sub\x.lnk below the root and "notes.lnkx" do not match.
  drive.MakeFolder(L"old.lnk");
  drive.WriteFile(L"old.lnk\\inside.txt", "inside");
  drive.MakeFolder(L"sub");
  drive.WriteFile(L"sub\\x.lnk", "x");
  drive.WriteFile(L"notes.lnkx", "not a shortcut");
  drive.WriteFile(L"s.vbs", "script");

  RecordingProgress progress;
  const MoveCounts shortcuts = MoveRootShortcuts(*quarantine, progress);
  EXPECT_EQ(shortcuts.moved, 3);
  EXPECT_EQ(shortcuts.notMoved, 0);
  EXPECT_EQ(progress.moved, 3);
  // Once per listed entry: at least the three moved ones.
  EXPECT_GE(progress.pumps, 3);
  EXPECT_EQ(drive.ReadFile(q + L"a.lnk"), "a");
  EXPECT_EQ(drive.ReadFile(q + L"B.LNK"), "b");
  EXPECT_EQ(drive.ReadFile(q + L"old.lnk\\inside.txt"), "inside");
  EXPECT_EQ(drive.ReadFile(L"sub\\x.lnk"), "x");
  EXPECT_EQ(drive.ReadFile(L"notes.lnkx"), "not a shortcut");
  EXPECT_FALSE(drive.Exists(L"a.lnk"));
  EXPECT_FALSE(drive.Exists(L"old.lnk"));

  RecordingProgress scripts;
  EXPECT_EQ(MoveRootScripts(*quarantine, scripts).moved, 1);
  EXPECT_EQ(scripts.moved, 1);
  EXPECT_EQ(drive.ReadFile(q + L"s.vbs"), "script");
  // A second call finds no script left and moves nothing.
  EXPECT_EQ(MoveRootScripts(*quarantine, scripts).moved, 0);
}

TEST_F(RootMovesTest, ARootItemKeepsTheOnDiskNameAndMissingItemsCountAsNothing) {
  drive.MakeFolder(L"RECYCLER", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  drive.WriteFile(L"RECYCLER\\virus.exe", "bad");
  // The lowercase look-up finds RECYCLER, and the run keeps the name as written on disk, which the
  // directory listing below confirms.
  EXPECT_EQ(MoveRootItem(*quarantine, L"recycler", move_reason::kRecycler).moved, 1);
  EXPECT_EQ(drive.ReadFile(q + L"RECYCLER\\virus.exe"), "bad");
  const std::vector<std::wstring> names = drive.Names(q.substr(0, q.size() - 1));
  EXPECT_NE(std::find(names.begin(), names.end(), L"RECYCLER"), names.end());

  // Once RECYCLER is gone, the look-up finds nothing. Wildcards are not expanded either. A missing
  // item counts as neither moved nor not moved.
  for (const wchar_t* name : {L"recycler", L"nothing-here.exe", L"*.exe", L"?ECYCLER"}) {
    const MoveCounts counts = MoveRootItem(*quarantine, name, move_reason::kRecycler);
    EXPECT_EQ(counts.moved + counts.notMoved, 0) << name;
  }
}

TEST_F(RootMovesTest, ATakenNameGetsTheFirstFreeVariantWithTheSuffixLast) {
  drive.WriteFile(q + L"autorun.inf", "earlier");
  drive.WriteFile(L"autorun.inf", "now");
  EXPECT_EQ(MoveRootItem(*quarantine, L"autorun.inf", move_reason::kRootArtifact).moved, 1);
  EXPECT_EQ(drive.ReadFile(q + L"autorun.inf"), "earlier");
  // The earlier file keeps its name, and the new one takes the first free variant.
  EXPECT_EQ(drive.ReadFile(q + L"autorun.inf (2)"), "now");

  const std::pair<const wchar_t*, const char*> folders[] = {
      {L"one", "from one"}, {L"two", "from two"}, {L"three", "from three"}};
  for (const auto& [folder, content] : folders) {
    const std::wstring file = std::wstring(folder) + L"\\setup.exe";
    drive.MakeFolder(folder);
    drive.WriteFile(file, content);
    // With a suffix, the number goes before it: the second setup.exe becomes "setup.exe
    // (2).GUSANO".
    EXPECT_TRUE(quarantine->Move(L"\\\\?\\" + drive.Path(file), L"setup.exe", L".GUSANO",
                                 {L"gusano conocido (tama\u00f1o)", 8, {}}));
    EXPECT_FALSE(drive.Exists(file));
  }
  EXPECT_EQ(drive.ReadFile(q + L"setup.exe.GUSANO"), "from one");
  EXPECT_EQ(drive.ReadFile(q + L"setup.exe (2).GUSANO"), "from two");
  EXPECT_EQ(drive.ReadFile(q + L"setup.exe (3).GUSANO"), "from three");
}

TEST_F(RootMovesTest, ArtifactsMoveByTheirRealNamesWhateverTheirCase) {
  drive.WriteFile(L"autorun.inf", "[autorun]", FILE_ATTRIBUTE_HIDDEN);
  drive.MakeFolder(L"RECYCLER");
  drive.WriteFile(L"syslive.exe", "live");
  drive.WriteFile(L"new folder.exe", "folder worm");
  drive.WriteFile(L"CONFIG", "config");
  drive.MakeFolder(L"docs");
  drive.WriteFile(L"docs\\autorun.inf", "deeper, stays");

  RecordingProgress progress;
  const MoveCounts counts = MoveRootArtifacts(*quarantine, progress);
  // The five are autorun.inf, RECYCLER, syslive.exe, "new folder.exe" and CONFIG. The autorun.inf
  // in docs is below the root and stays where it is.
  EXPECT_EQ(counts.moved, 5);
  EXPECT_EQ(counts.notMoved, 0);
  EXPECT_EQ(progress.moved, 5);
  // The artifacts are moved without pumping: seventeen look-ups take no time.
  EXPECT_EQ(progress.pumps, 0);
  EXPECT_EQ(drive.ReadFile(q + L"autorun.inf"), "[autorun]");
  EXPECT_TRUE(drive.Exists(q + L"RECYCLER"));
  EXPECT_EQ(drive.ReadFile(q + L"syslive.exe"), "live");
  EXPECT_EQ(drive.ReadFile(q + L"new folder.exe"), "folder worm");
  EXPECT_EQ(drive.ReadFile(q + L"CONFIG"), "config");
  EXPECT_EQ(drive.ReadFile(L"docs\\autorun.inf"), "deeper, stays");
}

// A look-up by name also answers for an entry whose 8.3 short name matches. Wine makes
// short names of its own (always with a "~"), so such an entry cannot be made here; the
// decision is tested on the listing the system would hand back.
TEST(HasRealNameTest, OnlyTheLongNameCountsNeverTheShortOne) {
  // Only an exact match of the long name, ignoring case, counts. "Mis configuraciones" with the
  // short name CONFIG is not config, and "config" is not "config." with its trailing dot.
  struct Case {
    const wchar_t* longName;
    const wchar_t* shortName;
    const wchar_t* wanted;
    bool real;
  } cases[] = {
      {L"config", L"", L"config", true},
      {L"CONFIG", L"", L"config", true},
      {L"Mis configuraciones", L"CONFIG", L"config", false},
      {L"sxs.exe.txt", L"SXS.EXE", L"sxs.exe", false},
      {L"Recycler", L"RECYCLER", L"recycler", true},
      {L"recycler2", L"RECYCLER", L"recycler", false},
      {L"config", L"", L"config.", false},
  };
  for (const Case& c : cases) {
    WIN32_FIND_DATAW entry{};
    wcscpy(entry.cFileName, c.longName);
    wcscpy(entry.cAlternateFileName, c.shortName);
    EXPECT_EQ(HasRealName(entry, c.wanted), c.real) << c.longName << L" / " << c.wanted;
  }
}

}  // namespace
}  // namespace vadrel::engine
