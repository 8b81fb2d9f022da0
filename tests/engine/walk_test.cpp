/*
 * Exercises the engine's attribute and counting walks against a real scratch drive letter.
 * AttributeWriteChangesNothing is checked against a table of listed attribute sets.
 * SetAttributesTree runs with and without recursion on a tree of hidden, system and read-only
 * entries, and the result is read back through the drive. CountEntries is checked for its totals,
 * its progress pumps, and how a cancel flag set from inside a pump stops it. Each drive test calls
 * Clear first so nothing from an earlier test remains, and RecordingProgress counts pumps and runs
 * onPump inside each one.
 */
#include <gtest/gtest.h>

#include "engine/attributes.h"
#include "engine/entry_count.h"
#include "recording_progress.h"
#include "support/test_drive.h"
#include "support/test_drives.h"

namespace vadrel::engine {
namespace {

using test::RecordingProgress;
using test::TestDrive;

// Read-only is added to hidden and system here so that Visible treats an entry carrying any of the
// three as still concealed.
constexpr DWORD kHiddenSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
constexpr DWORD kConcealing = kHiddenSystem | FILE_ATTRIBUTE_READONLY;

// Each listed set is compared with kVisibleAttributes as the wanted set. Archive alone, or archive
// with directory, reparse point, sparse or compressed, counts as unchanged. A missing archive bit,
// any of hidden, read-only, system, not-indexed or temporary, or INVALID_FILE_ATTRIBUTES means a
// write is still needed.
TEST(AttributeWriteTest, SkipsExactlyTheWritesThatCannotChangeAnything) {
  struct Case {
    DWORD listed;
    bool unchanged;
  } cases[] = {
      {FILE_ATTRIBUTE_ARCHIVE, true},
      {FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_ARCHIVE, true},
      {FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_REPARSE_POINT, true},
      {FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_SPARSE_FILE | FILE_ATTRIBUTE_COMPRESSED, true},
      {FILE_ATTRIBUTE_DIRECTORY, false},  // Windows adds the archive bit to the folder
      {FILE_ATTRIBUTE_NORMAL, false},
      {FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN, false},
      {FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY, false},
      {FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_SYSTEM, false},
      {FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED, false},
      {FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_TEMPORARY, false},
      {INVALID_FILE_ATTRIBUTES, false},
  };
  // Printing the listed value in hex names the failing row, since gtest otherwise shows only the
  // boolean mismatch.
  for (const Case& c : cases)
    EXPECT_EQ(AttributeWriteChangesNothing(c.listed, kVisibleAttributes), c.unchanged)
        << std::hex << c.listed;
  // Even when the listed set equals the wanted one, FILE_ATTRIBUTE_NORMAL and zero are never
  // reported as no-ops.
  EXPECT_FALSE(AttributeWriteChangesNothing(FILE_ATTRIBUTE_NORMAL, FILE_ATTRIBUTE_NORMAL));
  EXPECT_FALSE(AttributeWriteChangesNothing(0, 0));
}

// A missing entry counts as not visible, so a check cannot pass on a path that has vanished.
bool Visible(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & kConcealing) == 0;
}

// The parameter is the recursion flag; the Bool() instantiation below runs every test once with
// false and once with true.
class SetAttributesTreeTest : public ::testing::TestWithParam<bool> {};

TEST_P(SetAttributesTreeTest, UnhidesTheRootLevelAndWithRecursionEverything) {
  const bool recurse = GetParam();
  TestDrive drive(test::kEngineDrives[1]);
  drive.Clear();
  drive.MakeFolder(L"docs", kHiddenSystem);
  drive.WriteFile(L"docs\\letter.doc", "letter", kConcealing);
  drive.MakeFolder(L"docs\\photos", FILE_ATTRIBUTE_HIDDEN);
  drive.WriteFile(L"docs\\photos\\cat.jpg", "cat", FILE_ATTRIBUTE_HIDDEN);
  drive.WriteFile(L"top.txt", "top", kConcealing);
  drive.WriteFile(L"plain.txt", "plain");

  RecordingProgress progress;
  // The bare designator "X:" with no separator names the whole drive as the starting folder.
  SetAttributesTree(drive.Designator(), kVisibleAttributes, recurse, progress);

  for (const wchar_t* rootEntry : {L"docs", L"top.txt", L"plain.txt"})
    EXPECT_TRUE(Visible(drive.Attributes(rootEntry))) << rootEntry;
  // top.txt began with hidden, system and read-only set and ends with exactly the archive bit, so
  // the write replaces the set rather than only clearing bits.
  EXPECT_EQ(drive.Attributes(L"top.txt"), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
  // Entries inside docs are unhidden only with recursion; without it they keep their hidden bits.
  for (const wchar_t* inner : {L"docs\\letter.doc", L"docs\\photos", L"docs\\photos\\cat.jpg"})
    EXPECT_EQ(Visible(drive.Attributes(inner)), recurse) << inner;
  // Lower bounds only: six entries exist with recursion (docs, letter.doc, photos, cat.jpg,
  // top.txt, plain.txt) and three at root level.
  EXPECT_GE(progress.pumps, recurse ? 6 : 3);
  // The same again finds nothing left to do and changes nothing.
  SetAttributesTree(drive.Designator(), kVisibleAttributes, recurse, progress);
  EXPECT_TRUE(Visible(drive.Attributes(L"docs")));
}

TEST_P(SetAttributesTreeTest, WorksOnAFolderPathEndingInASeparator) {
  const bool recurse = GetParam();
  TestDrive drive(test::kEngineDrives[1]);
  drive.Clear();
  drive.MakeFolder(L"a", FILE_ATTRIBUTE_HIDDEN);
  drive.MakeFolder(L"a\\b", FILE_ATTRIBUTE_HIDDEN);
  drive.WriteFile(L"a\\b\\c.txt", "c", FILE_ATTRIBUTE_HIDDEN);
  drive.WriteFile(L"outside.txt", "o", FILE_ATTRIBUTE_HIDDEN);
  RecordingProgress progress;
  // The trailing separator must be accepted. Folder a itself and its direct child b are unhidden,
  // c.txt only with recursion, and outside.txt shows the walk stays inside the given folder.
  SetAttributesTree(drive.Path(L"a\\"), kVisibleAttributes, recurse, progress);
  EXPECT_TRUE(Visible(drive.Attributes(L"a")));
  EXPECT_TRUE(Visible(drive.Attributes(L"a\\b")));
  EXPECT_EQ(Visible(drive.Attributes(L"a\\b\\c.txt")), recurse);
  EXPECT_FALSE(Visible(drive.Attributes(L"outside.txt")));
}

INSTANTIATE_TEST_SUITE_P(Recursion, SetAttributesTreeTest, ::testing::Bool());

// An empty drive still gives one pump. With three entries there are four pumps: one per entry plus
// that same extra one.
TEST(CountEntriesTest, CountsEveryFileAndFolderBelowAndPumpsOncePerEntry) {
  TestDrive drive(test::kEngineDrives[1]);
  drive.Clear();
  RecordingProgress empty;
  EXPECT_EQ(CountEntries(drive.Designator(), empty), 0);
  EXPECT_EQ(empty.pumps, 1);

  drive.MakeFolder(L"f", kHiddenSystem);
  drive.WriteFile(L"f\\one", "1", FILE_ATTRIBUTE_HIDDEN);
  drive.WriteFile(L"f\\two", "2");
  RecordingProgress progress;
  EXPECT_EQ(CountEntries(drive.Designator(), progress), 3);
  EXPECT_EQ(progress.pumps, 4);
  // The progress object is reused here, so its pump count keeps growing and only the totals are
  // checked. A missing folder counts as zero rather than failing.
  EXPECT_EQ(CountEntries(drive.Root(), progress), 3);
  EXPECT_EQ(CountEntries(drive.Path(L"f"), progress), 2);
  EXPECT_EQ(CountEntries(drive.Path(L"missing"), progress), 0);
}

// A cancel request ends the count at the entry it comes in; the caller sees the flag.
TEST(CountEntriesTest, StopsAtTheEntryACancelRequestComesIn) {
  TestDrive drive(test::kEngineDrives[1]);
  drive.Clear();
  for (int i = 0; i < 10; ++i) drive.WriteFile(L"f" + std::to_wstring(i), "x");
  // Ten files leave room after both cancel points; each round uses a fresh RecordingProgress so
  // the pump counts start again.
  for (int cancelAt : {1, 4}) {
    RecordingProgress progress;
    // The flag turns on once the recorded pump count passes cancelAt, and the returned count must
    // then equal cancelAt.
    progress.onPump = [&] { progress.cancel = progress.pumps > cancelAt; };
    EXPECT_EQ(CountEntries(drive.Designator(), progress), cancelAt) << cancelAt;
  }
}

}  // namespace
}  // namespace vadrel::engine
