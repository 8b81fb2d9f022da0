#include <gtest/gtest.h>

#include "engine/file_moves.h"
#include "engine/quarantine.h"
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
    quarantine = CreateQuarantineFolder(drive.Designator());
    q = quarantine.substr(drive.Root().size()) + L"\\";
  }
  TestDrive drive{test::kEngineDrives[0]};
  std::wstring quarantine;
  std::wstring q;  // the quarantine folder relative to the root, with its separator
};

TEST_F(RootMovesTest, ShortcutsAtTheRootMoveFoldersIncludedButNothingBelowIt) {
  drive.WriteFile(L"a.lnk", "a", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  drive.WriteFile(L"B.LNK", "b");
  drive.MakeFolder(L"old.lnk");
  drive.WriteFile(L"old.lnk\\inside.txt", "inside");
  drive.MakeFolder(L"sub");
  drive.WriteFile(L"sub\\x.lnk", "x");
  drive.WriteFile(L"notes.lnkx", "not a shortcut");
  drive.WriteFile(L"s.vbs", "script");

  RecordingProgress progress;
  EXPECT_EQ(MoveRootShortcuts(drive.Root(), quarantine, progress), 3);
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
  EXPECT_EQ(MoveRootScripts(drive.Root(), quarantine, scripts), 1);
  EXPECT_EQ(scripts.moved, 1);
  EXPECT_EQ(drive.ReadFile(q + L"s.vbs"), "script");
  EXPECT_EQ(MoveRootScripts(drive.Root(), quarantine, scripts), 0);
}

TEST_F(RootMovesTest, QuarantineNamedItemKeepsTheOnDiskNameAndFailsForMissingItems) {
  drive.MakeFolder(L"RECYCLER", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  drive.WriteFile(L"RECYCLER\\virus.exe", "bad");
  EXPECT_TRUE(QuarantineNamedItem(drive.Path(L"recycler"), quarantine));
  EXPECT_EQ(drive.ReadFile(q + L"RECYCLER\\virus.exe"), "bad");
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((drive.Root() + q + L"*").c_str(), &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  bool sawCapitals = false;
  do sawCapitals |= std::wstring(data.cFileName) == L"RECYCLER";
  while (FindNextFileW(find, &data));
  FindClose(find);
  EXPECT_TRUE(sawCapitals);

  EXPECT_FALSE(QuarantineNamedItem(drive.Path(L"recycler"), quarantine));
  EXPECT_FALSE(QuarantineNamedItem(drive.Path(L"nothing-here.exe"), quarantine));
  EXPECT_FALSE(QuarantineNamedItem(drive.Path(L"*.exe"), quarantine));
}

TEST_F(RootMovesTest, ATakenNameGetsTheFirstFreeVariantWithTheSuffixLast) {
  drive.WriteFile(q + L"autorun.inf", "earlier");
  drive.WriteFile(L"autorun.inf", "now");
  EXPECT_TRUE(QuarantineNamedItem(drive.Path(L"autorun.inf"), quarantine));
  EXPECT_EQ(drive.ReadFile(q + L"autorun.inf"), "earlier");
  EXPECT_EQ(drive.ReadFile(q + L"autorun.inf (2)"), "now");

  const std::pair<const wchar_t*, const char*> folders[] = {
      {L"one", "from one"}, {L"two", "from two"}, {L"three", "from three"}};
  for (const auto& [folder, content] : folders) {
    const std::wstring file = std::wstring(folder) + L"\\setup.exe";
    drive.MakeFolder(folder);
    drive.WriteFile(file, content);
    EXPECT_TRUE(
        QuarantineItemAs(L"\\\\?\\" + drive.Path(file), L"setup.exe", L".GUSANO", quarantine));
    EXPECT_FALSE(drive.Exists(file));
  }
  EXPECT_EQ(drive.ReadFile(q + L"setup.exe.GUSANO"), "from one");
  EXPECT_EQ(drive.ReadFile(q + L"setup.exe (2).GUSANO"), "from two");
  EXPECT_EQ(drive.ReadFile(q + L"setup.exe (3).GUSANO"), "from three");
}

TEST_F(RootMovesTest, ArtifactsMoveByTheirDirectPathsWhateverTheirCase) {
  drive.WriteFile(L"autorun.inf", "[autorun]", FILE_ATTRIBUTE_HIDDEN);
  drive.MakeFolder(L"RECYCLER");
  drive.WriteFile(L"syslive.exe", "live");
  drive.WriteFile(L"new folder.exe", "folder worm");
  drive.MakeFolder(L"docs");
  drive.WriteFile(L"docs\\autorun.inf", "deeper, stays");

  RecordingProgress progress;
  EXPECT_EQ(MoveRootArtifacts(drive.Root(), quarantine, progress), 4);
  EXPECT_EQ(progress.moved, 4);
  // The artifacts are moved without pumping, as the clean button runs them.
  EXPECT_EQ(progress.pumps, 0);
  EXPECT_EQ(drive.ReadFile(q + L"autorun.inf"), "[autorun]");
  EXPECT_TRUE(drive.Exists(q + L"RECYCLER"));
  EXPECT_EQ(drive.ReadFile(q + L"syslive.exe"), "live");
  EXPECT_EQ(drive.ReadFile(q + L"new folder.exe"), "folder worm");
  EXPECT_EQ(drive.ReadFile(L"docs\\autorun.inf"), "deeper, stays");
}

}  // namespace
}  // namespace vadrel::engine
