/*
 * Tests how a quarantine run chooses and makes its folders and names. It covers the timestamp in
 * the run folder's name, the Cuarentena root and its numbered variants when that name is taken,
 * and the names items get under the length limit. It also checks the fixed list of root artifact
 * names. Some tests go through QuarantineRun and the root-move functions, checking that items land
 * in the folder the run reports. They also check that a drive where no folder can be made is left
 * unchanged.
 */
#include "engine/quarantine.h"

#include <gtest/gtest.h>

#include "engine/null_progress.h"
#include "engine/quarantine_name.h"
#include "engine/quarantine_run.h"
#include "engine/root_moves.h"
#include "engine/signatures.h"
#include "support/test_drive.h"
#include "support/test_drives.h"
#include "support/test_time.h"

namespace vadrel::engine {
namespace {

using test::At;
using test::TestDrive;

// The milliseconds, 900 in every case, are dropped rather than rounded, so 14:07:09.900 stamps as
// 14_07_09.
TEST(QuarantineStampTest, IsDayMonthYearThenTheTwentyFourHourTimeAllZeroPadded) {
  struct Case {
    SYSTEMTIME time;
    const wchar_t* stamp;
  } cases[] = {
      {At(2015, 3, 5, 14, 7, 9, 900), L"05-03-2015__14_07_09"},
      {At(2014, 12, 1, 9, 5, 0, 900), L"01-12-2014__09_05_00"},
      {At(2009, 1, 31, 23, 59, 59, 900), L"31-01-2009__23_59_59"},
      {At(2024, 10, 10, 0, 0, 1, 900), L"10-10-2024__00_00_01"},
  };
  for (const Case& c : cases) EXPECT_EQ(QuarantineStamp(c.time), c.stamp);
}

TEST(QuarantineStampTest, FolderPathHasOneSeparatorWhateverTheDesignatorsForm) {
  const SYSTEMTIME t = At(2015, 3, 5, 14, 7, 9, 900);
  // The designator is accepted with or without its trailing backslash, and the path still has one
  // separator there.
  EXPECT_EQ(QuarantineFolderPath(L"E:", t), L"E:\\Cuarentena\\Bichos 05-03-2015__14_07_09");
  EXPECT_EQ(QuarantineFolderPath(L"E:\\", t), L"E:\\Cuarentena\\Bichos 05-03-2015__14_07_09");
}

// The stamp of a path read back into the time it stands for, to compare with the clock.
ULONGLONG StampSeconds(const std::wstring& path) {
  // The stamp is the last 20 characters, DD-MM-YYYY__HH_MM_SS. Day, month and year start at 0, 3
  // and 6; hour, minute and second start at 12, 15 and 18.
  const std::wstring stamp = path.substr(path.size() - 20);
  SYSTEMTIME t = At(static_cast<WORD>(std::stoi(stamp.substr(6, 4))),
                    static_cast<WORD>(std::stoi(stamp.substr(3, 2))),
                    static_cast<WORD>(std::stoi(stamp.substr(0, 2))),
                    static_cast<WORD>(std::stoi(stamp.substr(12, 2))),
                    static_cast<WORD>(std::stoi(stamp.substr(15, 2))),
                    static_cast<WORD>(std::stoi(stamp.substr(18, 2))));
  t.wMilliseconds = 0;
  FILETIME f;
  SystemTimeToFileTime(&t, &f);
  // FILETIME counts 100-nanosecond ticks, so dividing by 10,000,000 gives whole seconds.
  return ((static_cast<ULONGLONG>(f.dwHighDateTime) << 32) | f.dwLowDateTime) / 10000000;
}

// Local time with milliseconds cleared, so it compares with a stamp to the second.
ULONGLONG NowSeconds() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  t.wMilliseconds = 0;
  FILETIME f;
  SystemTimeToFileTime(&t, &f);
  return ((static_cast<ULONGLONG>(f.dwHighDateTime) << 32) | f.dwLowDateTime) / 10000000;
}

TEST(MakeQuarantineFolderTest, MakesTheParentAndTheStampedFolderItReturns) {
  TestDrive drive(test::kEngineDrives[0]);
  drive.Clear();
  const ULONGLONG before = NowSeconds();
  const std::wstring path = MakeQuarantineFolder(drive.Designator());
  const ULONGLONG after = NowSeconds();

  const std::wstring prefix = drive.Root() + L"Cuarentena\\Bichos ";
  ASSERT_EQ(path.substr(0, prefix.size()), prefix);
  ASSERT_EQ(path.size(), prefix.size() + 20);
  // The stamp must fall between the clock readings taken before and after the call.
  EXPECT_GE(StampSeconds(path), before);
  EXPECT_LE(StampSeconds(path), after);
  const std::wstring relative = path.substr(drive.Root().size());
  EXPECT_TRUE(drive.Attributes(relative) & FILE_ATTRIBUTE_DIRECTORY);
  // The folder made is the folder returned: nothing else appeared.
  auto snapshot = drive.Snapshot();
  // On the cleared drive, the snapshot's two entries are Cuarentena and the run folder.
  EXPECT_EQ(snapshot.size(), 2u);
  EXPECT_EQ(snapshot.count(relative), 1u);

  // A second run reuses "Cuarentena" and adds its own folder (or shares it within a second).
  const std::wstring second = MakeQuarantineFolder(drive.Designator());
  EXPECT_TRUE(drive.Attributes(second.substr(drive.Root().size())) & FILE_ATTRIBUTE_DIRECTORY);
}

// A worm can plant a file or a link named "Cuarentena": the run then uses the first free
// variant, and earlier variants that are plain folders are used as they are.
TEST(MakeQuarantineFolderTest, ARootNameTakenByAFileGivesWayToTheFirstFreeVariant) {
  TestDrive drive(test::kEngineDrives[0]);
  struct Case {
    std::vector<std::pair<const wchar_t*, bool>> roots;  // name, folder (true) or file
    const wchar_t* used;
  } cases[] = {
      {{{L"Cuarentena", false}}, L"Cuarentena (2)"},
      {{{L"CUARENTENA", false}, {L"Cuarentena (2)", false}}, L"Cuarentena (3)"},
      {{{L"Cuarentena", false}, {L"Cuarentena (2)", true}}, L"Cuarentena (2)"},
  };
  // A file named "CUARENTENA" in capitals still blocks the first name, so matching ignores case. A
  // plain folder at variant 2 is reused rather than passed over.
  for (const Case& c : cases) {
    drive.Clear();
    for (const auto& [name, folder] : c.roots) {
      if (folder) {
        drive.MakeFolder(name);
      } else {
        drive.WriteFile(name, "not a folder");
      }
    }
    // A root shortcut to move, showing that moves go into the variant chosen.
    drive.WriteFile(L"x.lnk", "shortcut");
    QuarantineRun quarantine(drive.Designator());
    ASSERT_TRUE(quarantine.Made()) << c.used;
    const std::wstring relative = quarantine.Folder().substr(drive.Root().size());
    EXPECT_EQ(relative.substr(0, relative.find(L'\\')), c.used);
    NullProgress progress;
    EXPECT_EQ(MoveRootShortcuts(quarantine, progress).moved, 1) << c.used;
    EXPECT_EQ(drive.ReadFile(relative + L"\\x.lnk"), "shortcut") << c.used;
    // Files that blocked a name are left untouched.
    for (const auto& [name, folder] : c.roots) {
      if (!folder) {
        EXPECT_EQ(drive.ReadFile(name), "not a folder") << c.used;
      }
    }
  }
}

TEST(MakeQuarantineFolderTest, AWriteProtectedStickHasNoQuarantineAndNothingMoves) {
  TestDrive drive(test::kEngineDrives[0]);
  drive.Clear();
  drive.WriteFile(L"x.lnk", "shortcut");
  drive.WriteFile(L"autorun.inf", "[autorun]");
  const auto before = drive.Snapshot();
  test::WriteProtectedRoot protection(drive);
  ASSERT_TRUE(protection.Holds());
  QuarantineRun quarantine(drive.Designator());
  EXPECT_FALSE(quarantine.Made());
  EXPECT_EQ(quarantine.Folder(), L"");
  NullProgress progress;
  const MoveCounts shortcuts = MoveRootShortcuts(quarantine, progress);
  const MoveCounts artifacts = MoveRootArtifacts(quarantine, progress);
  EXPECT_EQ(shortcuts.moved + artifacts.moved, 0);
  // x.lnk and autorun.inf both count as not moved, one by each function.
  EXPECT_EQ(shortcuts.notMoved + artifacts.notMoved, 2);
  EXPECT_EQ(drive.Snapshot(), before);
}

TEST(QuarantineRootNameTest, NamesTheVariantsAndKnowsThemInAnyCase) {
  EXPECT_EQ(QuarantineRootName(1), L"Cuarentena");
  EXPECT_EQ(QuarantineRootName(2), L"Cuarentena (2)");
  EXPECT_EQ(QuarantineRootName(12), L"Cuarentena (12)");
  // Variant 1 carries no number. "(1)", a leading zero, a missing parenthesis, another word or a
  // trailing space do not make a variant.
  const std::pair<const wchar_t*, bool> names[] = {
      {L"Cuarentena", true},      {L"CUARENTENA", true},      {L"cuarentena (2)", true},
      {L"Cuarentena (37)", true}, {L"Cuarentena (1)", false}, {L"Cuarentena (02)", false},
      {L"Cuarentena (x)", false}, {L"Cuarentena ()", false},  {L"Cuarentena (2", false},
      {L"Cuarentena2", false},    {L"Cuarentenas", false},    {L"Cuarentena (2) ", false},
      {L"Cuarenten", false},      {L"Bichos", false},
  };
  for (const auto& [name, root] : names) EXPECT_EQ(IsQuarantineRootName(name), root) << name;
}

TEST(QuarantineRunTest, TellsWhereAnItemWasFromTheDrivesRoot) {
  TestDrive drive(test::kEngineDrives[0]);
  drive.Clear();
  QuarantineRun quarantine(drive.Designator());
  EXPECT_EQ(quarantine.DriveRoot(), drive.Root());
  // The long-path prefix and the drive root are cut off, leaving the path with its leading
  // backslash.
  EXPECT_EQ(quarantine.PathOnDrive(L"\\\\?\\" + drive.Path(L"Fotos\\2019\\setup.exe")),
            L"\\Fotos\\2019\\setup.exe");
  EXPECT_EQ(quarantine.PathOnDrive(L"\\\\?\\" + drive.Path(L"autorun.inf")), L"\\autorun.inf");
}

// Names a worm may carry, and what they become in quarantine (255 units at most).
TEST(QuarantineFileNameTest, KeepsTheSuffixLastAndShortensTheStemToFit) {
  // w246 + ".exe" is 250 units. Adding ".GUSANO" would need 257, so the stem loses 2 and keeps
  // 244, and " (2)" costs 4 more, leaving 240. 255 n's plus ".TROYANO" keep 247. In the "a." case
  // the e's are cut to 246, so 2 + 246 + 7 is 255.
  const std::wstring w246(246, L'w');
  struct Case {
    std::wstring name;
    const wchar_t* suffix;
    int variant;
    std::wstring expected;
  } cases[] = {
      {L"setup.exe", L".GUSANO", 1, L"setup.exe.GUSANO"},
      {L"setup.exe", L".GUSANO", 2, L"setup.exe (2).GUSANO"},
      {L"RECYCLER", L"", 3, L"RECYCLER (3)"},
      {w246 + L".exe", L"", 1, w246 + L".exe"},
      {w246 + L".exe", L".GUSANO", 1, std::wstring(244, L'w') + L".exe.GUSANO"},
      {w246 + L".exe", L".GUSANO", 2, std::wstring(240, L'w') + L".exe (2).GUSANO"},
      {std::wstring(255, L'n'), L".TROYANO", 1, std::wstring(247, L'n') + L".TROYANO"},
      {L"a." + std::wstring(253, L'e'), L".SALITY", 1,
       L"a." + std::wstring(246, L'e') + L".SALITY"},
      // Never half of a character that takes two units.
      {std::wstring(243, L'w') + L"\U0001F600.exe", L".GUSANO", 1,
       std::wstring(243, L'w') + L".exe.GUSANO"},
  };
  // The emoji takes two units: 243 + 2 + 4 + 7 is 256. The whole emoji is dropped rather than one
  // unit of it, leaving 254.
  for (const Case& c : cases) {
    const std::wstring name = QuarantineFileName(c.name, c.suffix, c.variant);
    EXPECT_EQ(name, c.expected) << c.name.size() << " " << c.variant;
    EXPECT_LE(name.size(), kMaxFileNameLength);
  }
}

TEST(RootArtifactNamesTest, AreTheSeventeenKnownNamesInOrder) {
  const std::vector<std::wstring> expected = {
      L"autorun.inf",    L"recycler",      L"sytvsm.exe",   L"winlogon.exe", L"m2nl.bat",
      L"explorer.exe",   L"autorun.exe",   L"SysLive.exe",  L"config",       L"DrivesGuideInfo",
      L"SafeDrv.exe",    L"kasper",        L"Imel.dll.vbs", L"5710112.vbs",  L"sxs.exe",
      L"sscviihost.exe", L"new folder.exe"};
  // The count must match exactly, and each position is then compared, so order matters.
  ASSERT_EQ(std::size(RootArtifactNames), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(RootArtifactNames[i], expected[i]);
}

TEST(RootArtifactNamesTest, PathsHaveExactlyOneSeparator) {
  // A designator with or without its trailing backslash gives one separator, and spaces in a name
  // are kept.
  EXPECT_EQ(RootArtifactPath(L"F:", L"autorun.inf"), L"F:\\autorun.inf");
  EXPECT_EQ(RootArtifactPath(L"F:\\", L"autorun.inf"), L"F:\\autorun.inf");
  EXPECT_EQ(RootArtifactPath(L"F:", L"new folder.exe"), L"F:\\new folder.exe");
}

}  // namespace
}  // namespace vadrel::engine
