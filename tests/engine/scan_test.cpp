#include "engine/scan.h"

#include <gtest/gtest.h>

#include "engine/digest.h"
#include "engine/quarantine_run.h"
#include "recording_progress.h"
#include "support/test_drive.h"
#include "support/test_drives.h"

namespace vadrel::engine {
namespace {

using test::RecordingProgress;
using test::TestDrive;

constexpr DWORD kHiddenSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// Names of a folder's listing in the order the file system gives them, dots included.
std::vector<std::wstring> Listing(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  do names.push_back(data.cFileName);
  while (FindNextFileW(find, &data));
  FindClose(find);
  return names;
}

// The handle values the system hands out next. Free slots are reused lowest first, so a
// handle left open by the code under test shows up as a changed set.
std::vector<HANDLE> NextHandles() {
  std::vector<HANDLE> handles;
  for (int i = 0; i < 64; ++i) handles.push_back(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  for (HANDLE handle : handles) CloseHandle(handle);
  return handles;
}

TEST(ScanFolderTest, HandlesEachEntryInItsOrderAndDescendsBeforeTheNextSibling) {
  TestDrive drive(test::kEngineDrives[1]);
  drive.Clear();
  drive.MakeFolder(L"t");
  drive.MakeFolder(L"t\\a", kHiddenSystem);
  drive.MakeFolder(L"t\\a\\b");
  drive.WriteFile(L"t\\a\\b\\w.exe", std::string(63, 'w'), FILE_ATTRIBUTE_HIDDEN);
  QuarantineRun quarantine(drive.Designator());
  const std::wstring q = quarantine.Folder().substr(drive.Root().size()) + L"\\";

  // What each level will show: a pump per listed name, the dots skipped after their pump.
  std::vector<std::string> expected;
  struct Level {
    const wchar_t* folder;
    const wchar_t* entry;
    std::vector<std::string> work;
  } levels[] = {{L"t", L"a", {"E1", "C"}},
                {L"t\\a", L"b", {"E2", "C"}},
                {L"t\\a\\b", L"w.exe", {"E3", "M", "C"}}};
  for (const Level& level : levels) {
    for (const std::wstring& name : Listing(drive.Path(level.folder))) {
      expected.push_back("P");
      if (name == level.entry)
        expected.insert(expected.end(), level.work.begin(), level.work.end());
    }
  }
  expected.push_back("C");  // after b's listing ended
  expected.push_back("C");  // after a's listing ended

  RecordingProgress progress;
  // At each count the entry is already visible and, for the program, not yet tested.
  progress.onEntry = [&](int count) {
    const wchar_t* paths[] = {L"t\\a", L"t\\a\\b", L"t\\a\\b\\w.exe"};
    count -= 10;  // the run's counter came in at 10
    ASSERT_TRUE(count >= 1 && count <= 3);
    EXPECT_EQ(drive.Attributes(paths[count - 1]) & kHiddenSystem, 0u) << count;
    if (count == 3) EXPECT_EQ(drive.ReadFile(paths[2]), std::string(63, 'w'));
  };
  int processed = 10;
  ScanFolder(drive.Path(L"t\\"), 32, true, processed, quarantine, progress);
  std::vector<std::string> offset = progress.events;
  for (std::string& event : offset)
    if (event[0] == 'E') event = "E" + std::to_string(std::stoi(event.substr(1)) - 10);
  EXPECT_EQ(offset, expected);
  EXPECT_EQ(processed, 13);
  // Moved after its attribute write: it arrives visible.
  EXPECT_EQ(drive.Attributes(q + L"w.exe.GUSANO"), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
}

TEST(ScanFolderTest, ScanningTheDriveDesignatorWalksTheWholeDrive) {
  TestDrive drive(test::kEngineDrives[1]);
  drive.Clear();
  drive.MakeFolder(L"x", kHiddenSystem);
  drive.WriteFile(L"x\\y.txt", "y", kHiddenSystem);
  RecordingProgress progress;
  int processed = 0;
  QuarantineRun quarantine(drive.Designator());
  ScanFolder(drive.Designator(), 32, true, processed, quarantine, progress);
  EXPECT_EQ(processed, 5) << "x, y.txt, the quarantine root, the run's folder and its record";
  EXPECT_EQ(drive.Attributes(L"x\\y.txt"), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));

  drive.Clear();
  RecordingProgress nothing;
  processed = 0;
  test::WriteProtectedRoot protection(drive);
  ASSERT_TRUE(protection.Holds());
  QuarantineRun none(drive.Designator());
  ASSERT_FALSE(none.Made());
  ScanFolder(drive.Designator(), 32, true, processed, none, nothing);
  EXPECT_EQ(processed, 0);
  EXPECT_TRUE(nothing.entries.empty());
}

// Cancelling at each entry in turn: that entry is finished, then nothing more at any level,
// and every listing is closed again.
TEST(ScanFolderTest, CancelFinishesTheEntryUnderWayThenStopsEveryLevel) {
  TestDrive drive(test::kEngineDrives[1]);
  // The digest's crypto provider is opened once for the whole process: open it now so
  // that its handles are not taken for listings left open.
  RecordingProgress warmUp;
  FileDigest(drive.Root(), warmUp);
  const int total = 8;
  for (int cancelAt = 0; cancelAt <= total; ++cancelAt) {
    drive.Clear();
    drive.MakeFolder(L"t");
    drive.WriteFile(L"t\\f1.txt", "1", FILE_ATTRIBUTE_HIDDEN);
    drive.MakeFolder(L"t\\d1", FILE_ATTRIBUTE_HIDDEN);
    drive.WriteFile(L"t\\d1\\g1.txt", "g1", FILE_ATTRIBUTE_HIDDEN);
    drive.MakeFolder(L"t\\d1\\d2", FILE_ATTRIBUTE_HIDDEN);
    drive.WriteFile(L"t\\d1\\d2\\h1.exe", std::string(63, 'h'), FILE_ATTRIBUTE_HIDDEN);
    drive.WriteFile(L"t\\d1\\d2\\h2.txt", "h2", FILE_ATTRIBUTE_HIDDEN);
    drive.WriteFile(L"t\\d1\\g2.txt", "g2", FILE_ATTRIBUTE_HIDDEN);
    drive.WriteFile(L"t\\f2.txt", "2", FILE_ATTRIBUTE_HIDDEN);
    QuarantineRun quarantine(drive.Designator());

    RecordingProgress progress;
    // 0 stands for a click made before the scan began.
    progress.cancel = cancelAt == 0;
    progress.onEntry = [&](int count) {
      if (count == cancelAt) progress.cancel = true;
    };
    const std::vector<HANDLE> handlesBefore = NextHandles();
    int processed = 0;
    ScanFolder(drive.Path(L"t\\"), 32, true, processed, quarantine, progress);
    EXPECT_EQ(NextHandles(), handlesBefore) << cancelAt;

    const int expectedEntries = cancelAt == 0 ? 1 : cancelAt;
    EXPECT_EQ(processed, expectedEntries) << cancelAt;
    ASSERT_FALSE(progress.events.empty());
    auto last = std::find(progress.events.begin(), progress.events.end(),
                          "E" + std::to_string(expectedEntries));
    ASSERT_NE(last, progress.events.end()) << cancelAt;
    // After the last count only its own moves, then the one question that stopped it.
    for (auto it = last + 1; it + 1 != progress.events.end(); ++it) EXPECT_EQ(*it, "M") << cancelAt;
    EXPECT_EQ(progress.events.back(), "C") << cancelAt;
    EXPECT_EQ(progress.moved, drive.Exists(L"t\\d1\\d2\\h1.exe") ? 0 : 1) << cancelAt;
  }
}

TEST(ScanFolderTest, ALeftOpenListingWouldBeSeen) {
  // Guards the handle check above: it would prove nothing if a leak went unseen.
  TestDrive drive(test::kEngineDrives[1]);
  drive.Clear();
  drive.WriteFile(L"one.txt", "1");
  const std::vector<HANDLE> before = NextHandles();
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((drive.Root() + L"*").c_str(), &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  EXPECT_NE(NextHandles(), before);
  FindClose(find);
  EXPECT_EQ(NextHandles(), before);
}

}  // namespace
}  // namespace vadrel::engine
