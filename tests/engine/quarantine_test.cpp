#include "engine/quarantine.h"

#include <gtest/gtest.h>

#include "engine/file_moves.h"
#include "engine/null_progress.h"
#include "engine/signatures.h"
#include "support/test_drive.h"
#include "support/test_drives.h"

namespace vadrel::engine {
namespace {

using test::TestDrive;

SYSTEMTIME At(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second) {
  SYSTEMTIME t{};
  t.wYear = year;
  t.wMonth = month;
  t.wDay = day;
  t.wHour = hour;
  t.wMinute = minute;
  t.wSecond = second;
  t.wMilliseconds = 900;
  return t;
}

TEST(QuarantineStampTest, IsDayMonthYearThenTheTwentyFourHourTimeAllZeroPadded) {
  struct Case {
    SYSTEMTIME time;
    const wchar_t* stamp;
  } cases[] = {
      {At(2015, 3, 5, 14, 7, 9), L"05-03-2015__14_07_09"},
      {At(2014, 12, 1, 9, 5, 0), L"01-12-2014__09_05_00"},
      {At(2009, 1, 31, 23, 59, 59), L"31-01-2009__23_59_59"},
      {At(2024, 10, 10, 0, 0, 1), L"10-10-2024__00_00_01"},
  };
  for (const Case& c : cases) EXPECT_EQ(QuarantineStamp(c.time), c.stamp);
}

TEST(QuarantineStampTest, FolderPathHasOneSeparatorWhateverTheDesignatorsForm) {
  const SYSTEMTIME t = At(2015, 3, 5, 14, 7, 9);
  EXPECT_EQ(QuarantineFolderPath(L"E:", t), L"E:\\Cuarentena\\Bichos 05-03-2015__14_07_09");
  EXPECT_EQ(QuarantineFolderPath(L"E:\\", t), L"E:\\Cuarentena\\Bichos 05-03-2015__14_07_09");
}

// The stamp of a path read back into the time it stands for, to compare with the clock.
ULONGLONG StampSeconds(const std::wstring& path) {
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
  return ((static_cast<ULONGLONG>(f.dwHighDateTime) << 32) | f.dwLowDateTime) / 10000000;
}

ULONGLONG NowSeconds() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  t.wMilliseconds = 0;
  FILETIME f;
  SystemTimeToFileTime(&t, &f);
  return ((static_cast<ULONGLONG>(f.dwHighDateTime) << 32) | f.dwLowDateTime) / 10000000;
}

TEST(CreateQuarantineFolderTest, MakesTheParentAndTheStampedFolderItReturns) {
  TestDrive drive(test::kEngineDrives[0]);
  drive.Clear();
  const ULONGLONG before = NowSeconds();
  const std::wstring path = CreateQuarantineFolder(drive.Designator());
  const ULONGLONG after = NowSeconds();

  const std::wstring prefix = drive.Root() + L"Cuarentena\\Bichos ";
  ASSERT_EQ(path.substr(0, prefix.size()), prefix);
  ASSERT_EQ(path.size(), prefix.size() + 20);
  EXPECT_GE(StampSeconds(path), before);
  EXPECT_LE(StampSeconds(path), after);
  const std::wstring relative = path.substr(drive.Root().size());
  EXPECT_TRUE(drive.Attributes(relative) & FILE_ATTRIBUTE_DIRECTORY);
  // The folder made is the folder returned: nothing else appeared.
  auto snapshot = drive.Snapshot();
  EXPECT_EQ(snapshot.size(), 2u);
  EXPECT_EQ(snapshot.count(relative), 1u);

  // A second run reuses "Cuarentena" and adds its own folder (or shares it within a second).
  const std::wstring second = CreateQuarantineFolder(drive.Designator());
  EXPECT_TRUE(drive.Attributes(second.substr(drive.Root().size())) & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(CreateQuarantineFolderTest, AFileNamedCuarentenaMakesEveryMoveFailAndLosesNothing) {
  TestDrive drive(test::kEngineDrives[0]);
  drive.Clear();
  drive.WriteFile(L"Cuarentena", "not a folder");
  drive.WriteFile(L"x.lnk", "shortcut");
  drive.WriteFile(L"autorun.inf", "[autorun]");
  const auto before = drive.Snapshot();

  const std::wstring path = CreateQuarantineFolder(drive.Designator());
  NullProgress progress;
  EXPECT_EQ(MoveRootShortcuts(drive.Root(), path, progress), 0);
  EXPECT_EQ(MoveRootArtifacts(drive.Root(), path, progress), 0);
  EXPECT_EQ(drive.Snapshot(), before);
}

TEST(RootArtifactNamesTest, AreTheSeventeenKnownNamesInOrder) {
  const std::vector<std::wstring> expected = {
      L"autorun.inf",    L"recycler",      L"sytvsm.exe",   L"winlogon.exe", L"m2nl.bat",
      L"explorer.exe",   L"autorun.exe",   L"SysLive.exe",  L"config",       L"DrivesGuideInfo",
      L"SafeDrv.exe",    L"kasper",        L"Imel.dll.vbs", L"5710112.vbs",  L"sxs.exe",
      L"sscviihost.exe", L"new folder.exe"};
  ASSERT_EQ(std::size(RootArtifactNames), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(RootArtifactNames[i], expected[i]);
}

TEST(RootArtifactNamesTest, PathsHaveExactlyOneSeparator) {
  EXPECT_EQ(RootArtifactPath(L"F:", L"autorun.inf"), L"F:\\autorun.inf");
  EXPECT_EQ(RootArtifactPath(L"F:\\", L"autorun.inf"), L"F:\\autorun.inf");
  EXPECT_EQ(RootArtifactPath(L"F:", L"new folder.exe"), L"F:\\new folder.exe");
}

}  // namespace
}  // namespace vadrel::engine
