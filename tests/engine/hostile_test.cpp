// Sticks built to hurt: links off the drive, absurd depth, foreign names, locked and
// read-only files, a blocked or redirected quarantine, name clashes, a sparse giant and a
// folder that vanishes under the scan. Each must end with nothing lost and nothing outside
// the drive touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "engine/commands.h"
#include "engine/entry_count.h"
#include "engine/null_progress.h"
#include "engine/quarantine_run.h"
#include "engine/scan.h"
#include "recording_progress.h"
#include "support/test_drive.h"
#include "support/test_drives.h"

namespace vadrel::engine {
namespace {

using test::RecordingProgress;
using test::RunUnix;
using test::TestDrive;

constexpr DWORD kHiddenSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
constexpr DWORD kConcealing = kHiddenSystem | FILE_ATTRIBUTE_READONLY;

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

class HostileStickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // From the Unix side: links are removed without being followed, and trees deeper than
    // Wine can reach go too.
    RunUnix(L"/usr/bin/find " + Wide(drive.UnixPath(L"")) + L" -mindepth 1 -delete");
    outside.Clear();
    outside.MakeFolder(kOutside);
    outside.WriteFile(std::wstring(kOutside) + L"\\secret.txt", "secret", kHiddenSystem);
    outside.WriteFile(std::wstring(kOutside) + L"\\worm.exe", std::string(63, 'o'), kHiddenSystem);
    outsideBefore = OutsideState();
  }
  void TearDown() override {
    EXPECT_EQ(OutsideState(), outsideBefore) << "something outside the drive changed";
    RunUnix(L"/usr/bin/find " + Wide(drive.UnixPath(L"")) + L" -mindepth 1 -delete");
  }
  // Contents and attributes of the folder that lies off the drive.
  std::map<std::wstring, std::string> OutsideState() const {
    auto state = outside.Snapshot();
    for (auto& [path, content] : state)
      if (path.rfind(kOutside, 0) == 0) content += "|" + std::to_string(outside.Attributes(path));
    return state;
  }
  void Link(const std::wstring& name, const std::string& target) {
    RunUnix(L"/bin/ln -s " + Wide(target) + L" " + Wide(drive.UnixPath(name)));
    ASSERT_TRUE(drive.Attributes(name) & FILE_ATTRIBUTE_REPARSE_POINT) << "no link made";
  }
  // A file of `size` bytes that takes no room: its bytes are all zero.
  void MakeSparseFile(const std::wstring& relative, LONGLONG size) {
    HANDLE file = CreateFileW(drive.Path(relative).c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    LARGE_INTEGER end;
    end.QuadPart = size;
    const bool sized = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    CloseHandle(file);
    ASSERT_TRUE(sized);
  }
  std::wstring Q(const CommandResult& result) const {
    return result.quarantineFolder.substr(drive.Root().size()) + L"\\";
  }

  static constexpr const wchar_t* kOutside = L"outside";
  TestDrive drive{test::kEngineDrives[2]};
  // Another drive letter stands for the rest of the machine.
  TestDrive outside{test::kEngineDrives[3]};
  std::map<std::wstring, std::string> outsideBefore;
};

TEST_F(HostileStickTest, LinksAreCountedButNeverEnteredReadOrWrittenThrough) {
  drive.MakeFolder(L"docs", kHiddenSystem);
  drive.WriteFile(L"docs\\a.txt", "a", FILE_ATTRIBUTE_HIDDEN);
  Link(L"escape", outside.UnixPath(kOutside));
  Link(L"docs\\loop", drive.UnixPath(L""));
  Link(L"docs\\up", "..");

  NullProgress progress;
  const CommandResult result = RunFullClean(drive.Designator(), progress);
  // docs, a.txt and the three links; the loops were not followed.
  EXPECT_EQ(result.totalEntries, 5);
  EXPECT_EQ(result.moved, 0);
  for (const wchar_t* link : {L"escape", L"docs\\loop", L"docs\\up"})
    EXPECT_TRUE(drive.Attributes(link) & FILE_ATTRIBUTE_REPARSE_POINT) << link;
  EXPECT_EQ(drive.Attributes(L"docs\\a.txt"), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
}

// A file named "Cuarentena", or a "Cuarentena" that links off the drive (nothing may be
// made or moved behind it): the run uses "Cuarentena (2)" instead and loses nothing.
TEST_F(HostileStickTest, ACuarentenaThatIsAFileOrALinkGivesWayToTheNextFreeName) {
  for (bool link : {false, true}) {
    SetUp();
    if (link) {
      Link(L"Cuarentena", outside.UnixPath(kOutside));
    } else {
      drive.WriteFile(L"Cuarentena", "a file", FILE_ATTRIBUTE_HIDDEN);
    }
    drive.WriteFile(L"x.lnk", "shortcut", FILE_ATTRIBUTE_HIDDEN);
    drive.WriteFile(L"autorun.inf", "[autorun]");
    drive.MakeFolder(L"d", FILE_ATTRIBUTE_HIDDEN);
    drive.WriteFile(L"d\\w.exe", std::string(63, 'w'), FILE_ATTRIBUTE_HIDDEN);
    NullProgress progress;
    const CommandResult result = RunFullClean(drive.Designator(), progress);
    EXPECT_TRUE(result.quarantineMade) << link;
    EXPECT_FALSE(result.quarantineFailed) << link;
    EXPECT_EQ(Q(result).rfind(L"Cuarentena (2)\\Bichos ", 0), 0u) << link;
    EXPECT_EQ(result.moved, 3) << link;
    EXPECT_EQ(result.notMoved, 0) << link;
    if (link) {
      EXPECT_TRUE(drive.Attributes(L"Cuarentena") & FILE_ATTRIBUTE_REPARSE_POINT);
    } else {
      EXPECT_EQ(drive.ReadFile(L"Cuarentena"), "a file");
    }
    EXPECT_EQ(drive.ReadFile(Q(result) + L"x.lnk"), "shortcut") << link;
    EXPECT_EQ(drive.ReadFile(Q(result) + L"autorun.inf"), "[autorun]") << link;
    EXPECT_EQ(drive.ReadFile(Q(result) + L"w.exe.GUSANO"), std::string(63, 'w')) << link;
    EXPECT_EQ(OutsideState(), outsideBefore) << link;
  }
}

TEST_F(HostileStickTest, AWriteProtectedStickMovesNothingLosesNothingAndSaysSo) {
  drive.WriteFile(L"x.lnk", "shortcut", FILE_ATTRIBUTE_HIDDEN);
  drive.WriteFile(L"autorun.inf", "[autorun]");
  drive.MakeFolder(L"d", FILE_ATTRIBUTE_HIDDEN);
  drive.WriteFile(L"d\\w.exe", std::string(63, 'w'), FILE_ATTRIBUTE_HIDDEN);
  const auto before = drive.Snapshot();
  CommandResult result;
  {
    test::WriteProtectedRoot protection(drive);
    ASSERT_TRUE(protection.Holds());
    NullProgress progress;
    result = RunFullClean(drive.Designator(), progress);
  }
  EXPECT_FALSE(result.quarantineMade);
  EXPECT_TRUE(result.quarantineFailed);
  EXPECT_FALSE(result.cancelled);
  EXPECT_EQ(result.moved, 0);
  EXPECT_EQ(result.notMoved, 3);
  EXPECT_EQ(drive.Snapshot(), before);
  // The visibility work is still done.
  EXPECT_EQ(drive.Attributes(L"d") & kConcealing, 0u);
  EXPECT_EQ(drive.Attributes(L"d\\w.exe"), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
}

// What an earlier run put in quarantine, and what this run's root moves just put there, is
// counted and made visible but never tested again: one worm, one move.
TEST_F(HostileStickTest, WhatIsInQuarantineIsNeverTestedOrMovedAgain) {
  drive.WriteFile(L"sxs.exe", std::string(63, 's'), kHiddenSystem);
  const std::wstring earlier = L"Cuarentena\\Bichos 01-02-2020__10_00_00";
  drive.MakeFolder(L"Cuarentena");
  drive.MakeFolder(earlier, FILE_ATTRIBUTE_HIDDEN);
  drive.WriteFile(earlier + L"\\explorer.exe", std::string(4096, 'e'), FILE_ATTRIBUTE_HIDDEN);
  drive.MakeFolder(L"CUARENTENA (3)");
  drive.WriteFile(L"CUARENTENA (3)\\setup.exe", std::string(129, 'o'), FILE_ATTRIBUTE_HIDDEN);
  // Only the root's quarantine folders are spared: a folder of that name elsewhere is not.
  drive.MakeFolder(L"docs");
  drive.MakeFolder(L"docs\\Cuarentena");
  drive.WriteFile(L"docs\\Cuarentena\\setup.exe", std::string(3584, 'd'));
  RecordingProgress progress;
  const CommandResult result = RunFullClean(drive.Designator(), progress);
  EXPECT_EQ(result.moved, 2);
  EXPECT_EQ(progress.moved, 2);
  EXPECT_EQ(result.notMoved, 0);
  const std::wstring run = Q(result);
  EXPECT_EQ(drive.ReadFile(run + L"sxs.exe"), std::string(63, 's'));
  EXPECT_EQ(drive.ReadFile(run + L"setup.exe.GUSANO"), std::string(3584, 'd'));
  EXPECT_FALSE(drive.Exists(run + L"sxs.exe.GUSANO"));
  EXPECT_EQ(drive.ReadFile(earlier + L"\\explorer.exe"), std::string(4096, 'e'));
  EXPECT_EQ(drive.ReadFile(L"CUARENTENA (3)\\setup.exe"), std::string(129, 'o'));
  // Counted and made visible like everything else.
  EXPECT_EQ(drive.Attributes(earlier + L"\\explorer.exe"),
            static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
}

// Wine hands the system Unix paths of at most 4096 bytes and crawls near that bound, so
// the tree stays within it: a thousand levels. What matters is that the walks use no stack
// per level: the stack pointer seen at every pump, from the top level to the deepest,
// stays where it was (a walk that recursed would sink by hundreds of bytes a level).
TEST_F(HostileStickTest, DeepTreesAreWalkedWithoutUsingTheStackPerLevel) {
  const int depth = 1000;
  // Each level is made relative to the one above (mkdir with a directory handle).
  RunUnix(
      L"python3 -c 'import os,sys,functools; functools.reduce(lambda fd, i: "
      L"(os.mkdir(sys.argv[2], dir_fd=fd), os.open(sys.argv[2], 0, dir_fd=fd))[1], "
      L"range(int(sys.argv[3])), os.open(sys.argv[1], 0))' " +
      Wide(drive.UnixPath(L"")) + L" d " + std::to_wstring(depth));
  std::uintptr_t lowest = UINTPTR_MAX, highest = 0;
  RecordingProgress progress;
  progress.onPump = [&] {
    volatile char here = 0;
    const auto at = reinterpret_cast<std::uintptr_t>(&here);
    lowest = std::min(lowest, at);
    highest = std::max(highest, at);
  };
  EXPECT_EQ(CountEntries(drive.Designator(), progress), depth);
  const std::uintptr_t countSpread = highest - lowest;
  int processed = 0;
  QuarantineRun quarantine(drive.Designator());
  ScanFolder(drive.Designator(), 32, true, processed, quarantine, progress);
  EXPECT_EQ(processed, depth + 3)
      << "the levels, the quarantine root, the run's folder and its record";
  EXPECT_GT(progress.pumps, 2 * depth);
  EXPECT_LT(countSpread, 1024u);
  EXPECT_LT(highest - lowest, 4096u) << "the stack grew with the depth";
}

TEST_F(HostileStickTest, ForeignNamesAndPathsBeyond260CharactersAreCleaned) {
  const std::wstring chinese = L"\u6587\u4ef6\u5939";  // "folder"
  drive.MakeFolder(chinese, kHiddenSystem);
  drive.WriteFile(chinese + L"\\\u75c5\u6bd2.exe", std::string(63, 'c'), kHiddenSystem);
  drive.WriteFile(chinese + L"\\\u5bb6\u5ead.txt", "family", kHiddenSystem);
  std::wstring deep;
  for (int level = 0; level < 6; ++level) {
    deep += (deep.empty() ? L"" : L"\\") + std::wstring(50, static_cast<wchar_t>(L'a' + level));
    drive.MakeFolder(deep, FILE_ATTRIBUTE_HIDDEN);
  }
  ASSERT_GT(drive.Path(deep).size(), 300u);
  drive.WriteFile(deep + L"\\deep.exe", std::string(129, 'd'), FILE_ATTRIBUTE_HIDDEN);
  drive.WriteFile(deep + L"\\keep.txt", "keep", FILE_ATTRIBUTE_HIDDEN);

  NullProgress progress;
  const CommandResult result = RunFullClean(drive.Designator(), progress);
  EXPECT_EQ(result.moved, 2);
  EXPECT_EQ(drive.ReadFile(Q(result) + L"\u75c5\u6bd2.exe.GUSANO"), std::string(63, 'c'));
  EXPECT_EQ(drive.ReadFile(Q(result) + L"deep.exe.GUSANO"), std::string(129, 'd'));
  EXPECT_EQ(drive.Attributes(chinese + L"\\\u5bb6\u5ead.txt"),
            static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
  EXPECT_EQ(drive.Attributes(deep + L"\\keep.txt"), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
}

TEST_F(HostileStickTest, AHeldProgramStaysAndReadOnlyOnesAreStillQuarantined) {
  drive.MakeFolder(L"locked");
  drive.WriteFile(L"locked\\held.exe", std::string(63, 'h'), FILE_ATTRIBUTE_HIDDEN);
  drive.MakeFolder(L"ro", kConcealing);
  drive.WriteFile(L"ro\\worm.exe", std::string(4096, 'r'), kConcealing);
  drive.WriteFile(L"ro\\letter.txt", "letter", kConcealing);
  HANDLE held = CreateFileW(drive.Path(L"locked\\held.exe").c_str(), GENERIC_READ, 0, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  NullProgress progress;
  const CommandResult result = RunFullClean(drive.Designator(), progress);
  CloseHandle(held);
  EXPECT_EQ(result.moved, 1);
  EXPECT_EQ(result.notMoved, 1);
  EXPECT_EQ(drive.ReadFile(L"locked\\held.exe"), std::string(63, 'h'));
  EXPECT_EQ(drive.ReadFile(Q(result) + L"worm.exe.GUSANO"), std::string(4096, 'r'));
  EXPECT_EQ(drive.Attributes(L"ro\\letter.txt"), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
  EXPECT_EQ(drive.Attributes(L"ro") & kConcealing, 0u);
}

TEST_F(HostileStickTest, ThreeWormsOfOneNameAllEndInQuarantine) {
  for (const wchar_t* folder : {L"a", L"b", L"c"}) {
    drive.MakeFolder(folder, FILE_ATTRIBUTE_HIDDEN);
    drive.WriteFile(std::wstring(folder) + L"\\setup.exe", std::string(63, 's'),
                    FILE_ATTRIBUTE_HIDDEN);
  }
  NullProgress progress;
  const CommandResult result = RunFullClean(drive.Designator(), progress);
  EXPECT_EQ(result.moved, 3);
  for (const wchar_t* name :
       {L"setup.exe.GUSANO", L"setup.exe (2).GUSANO", L"setup.exe (3).GUSANO"})
    EXPECT_EQ(drive.ReadFile(Q(result) + name), std::string(63, 's')) << name;
}

TEST_F(HostileStickTest, ASparseProgramOfFourGigabytesAndSixtyThreeBytesIsNotAWorm) {
  drive.MakeFolder(L"big");
  ASSERT_NO_FATAL_FAILURE(MakeSparseFile(L"big\\huge.exe", (LONGLONG{1} << 32) + 63));
  RecordingProgress progress;
  int processed = 0;
  QuarantineRun quarantine(drive.Designator());
  ScanFolder(drive.Path(L"big\\"), 32, true, processed, quarantine, progress);
  EXPECT_EQ(processed, 1);
  EXPECT_EQ(progress.moved, 0);
  EXPECT_TRUE(drive.Exists(L"big\\huge.exe"));
  // It was read in full, with the window served all along.
  EXPECT_GT(progress.pumps, 1000);
}

TEST_F(HostileStickTest, AFolderDeletedWhileTheScanIsInsideItEndsThatFolderQuietly) {
  drive.MakeFolder(L"t");
  drive.MakeFolder(L"t\\victim", FILE_ATTRIBUTE_HIDDEN);
  for (int i = 1; i <= 5; ++i)
    drive.WriteFile(L"t\\victim\\w" + std::to_wstring(i) + L".exe", std::string(63, 'v'),
                    FILE_ATTRIBUTE_HIDDEN);
  drive.MakeFolder(L"t\\victim\\sub");
  drive.WriteFile(L"t\\victim\\sub\\x.txt", "x");
  QuarantineRun quarantine(drive.Designator());
  RecordingProgress progress;
  // Entry 1 is the folder itself; entry 2 is the first thing inside it.
  progress.onEntry = [&](int count) {
    if (count == 2) RunUnix(L"/bin/rm -rf " + Wide(drive.UnixPath(L"t\\victim")));
  };
  int processed = 0;
  ScanFolder(drive.Path(L"t\\"), 32, true, processed, quarantine, progress);
  EXPECT_GE(processed, 2);
  EXPECT_LE(processed, 8);
  EXPECT_EQ(progress.moved, 0);
  EXPECT_FALSE(drive.Exists(L"t\\victim"));
  EXPECT_TRUE(drive.Snapshot().size() == 4u)
      << "t, Cuarentena, the run's folder and its record only";
}

// A cancel request stops the run in the step it comes in: while counting (no quarantine is
// made), during the root moves (the scan never starts) and during the scan.
TEST_F(HostileStickTest, ACancelRequestStopsTheRunInEveryStep) {
  enum class Step { kCounting, kRootMoves, kScan };
  for (Step step : {Step::kCounting, Step::kRootMoves, Step::kScan}) {
    SetUp();
    drive.WriteFile(L"a.lnk", "a", FILE_ATTRIBUTE_HIDDEN);
    drive.WriteFile(L"b.lnk", "b", FILE_ATTRIBUTE_HIDDEN);
    drive.MakeFolder(L"d", FILE_ATTRIBUTE_HIDDEN);
    drive.WriteFile(L"d\\w.exe", std::string(63, 'w'), FILE_ATTRIBUTE_HIDDEN);
    RecordingProgress progress;
    bool counted = false;
    progress.onCountingDone = [&] { counted = true; };
    progress.onPump = [&] {
      if (step == Step::kCounting || (step == Step::kRootMoves && counted)) progress.cancel = true;
    };
    progress.onEntry = [&](int) { progress.cancel = step == Step::kScan; };
    const CommandResult result = RunFullClean(drive.Designator(), progress);
    const int at = static_cast<int>(step);
    EXPECT_TRUE(result.cancelled) << at;
    EXPECT_EQ(result.quarantineMade, step != Step::kCounting) << at;
    EXPECT_FALSE(result.quarantineFailed) << at;
    EXPECT_EQ(result.processedEntries, step == Step::kScan ? 1 : 0) << at;
    EXPECT_EQ(result.moved, step == Step::kScan ? 2 : 0) << at;
    EXPECT_EQ(drive.Exists(L"a.lnk"), step != Step::kScan) << at;
    EXPECT_EQ(drive.Exists(L"Cuarentena"), step != Step::kCounting) << at;
    // The scan never reached the folder: still hidden.
    if (step != Step::kScan) {
      EXPECT_NE(drive.Attributes(L"d") & FILE_ATTRIBUTE_HIDDEN, 0u) << at;
    }
  }
}

// Cancel between two blocks of a 2 GiB program: the digest ends there, decides nothing, and
// the scan stops as after any cancel. A full read would pump some 8,000 times.
TEST_F(HostileStickTest, ACancelInsideTheDigestOfAHugeProgramEndsTheRunAtOnce) {
  drive.MakeFolder(L"big");
  ASSERT_NO_FATAL_FAILURE(MakeSparseFile(L"big\\huge.exe", LONGLONG{2} << 30));
  RecordingProgress progress;
  bool scanning = false;
  int scanPumps = 0;
  size_t eventsAtCancel = 0;
  progress.onEntry = [&](int) { scanning = true; };
  progress.onPump = [&] {
    if (!scanning || ++scanPumps != 50) return;
    progress.cancel = true;
    eventsAtCancel = progress.events.size();
  };
  const CommandResult result = RunFullClean(drive.Designator(), progress);
  EXPECT_TRUE(result.cancelled);
  EXPECT_EQ(scanPumps, 50) << "the digest went on reading after the request";
  ASSERT_GT(eventsAtCancel, 0u);
  for (size_t i = eventsAtCancel; i < progress.events.size(); ++i)
    EXPECT_NE(progress.events[i][0], 'E') << "an entry was processed after the request";
  EXPECT_EQ(result.moved + result.notMoved, 0);
  EXPECT_TRUE(drive.Exists(L"big\\huge.exe"));
}

TEST_F(HostileStickTest, AWormWithA250CharacterNameIsQuarantinedWithItsSuffixLast) {
  const std::wstring name = std::wstring(246, L'w') + L".exe";
  drive.MakeFolder(L"d");
  drive.WriteFile(L"d\\" + name, std::string(63, 'w'), FILE_ATTRIBUTE_HIDDEN);
  NullProgress progress;
  const CommandResult result = RunFullClean(drive.Designator(), progress);
  EXPECT_EQ(result.moved, 1);
  EXPECT_EQ(result.notMoved, 0);
  EXPECT_FALSE(drive.Exists(L"d\\" + name));
  EXPECT_EQ(drive.ReadFile(Q(result) + std::wstring(244, L'w') + L".exe.GUSANO"),
            std::string(63, 'w'));
}

}  // namespace
}  // namespace vadrel::engine
