// Putting quarantined items back from what the run folders' records say. The records come
// from a stick a worm controlled, so every line is checked before anything moves.
#include "engine/restore.h"

#include <gtest/gtest.h>

#include "engine/quarantine_record.h"
#include "support/test_drive.h"
#include "support/test_drives.h"
#include "support/test_time.h"

namespace vadrel::engine {
namespace {

using test::At;
using test::RunUnix;
using test::TestDrive;
using test::Wide;

// Hidden plus system, plus read-only in kConcealing; the byte-for-byte test writes items with
// these bits and checks that all three are cleared once the items are back.
constexpr DWORD kHiddenSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
constexpr DWORD kConcealing = kHiddenSystem | FILE_ATTRIBUTE_READONLY;

// The fixture pairs the drive under test with a second drive that stands for everything outside
// it. SetUp snapshots that second drive and TearDown compares it again, so any test whose restore
// writes or deletes beyond the drive fails even when its own checks pass.
class RestoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Empty(drive);
    Empty(outside);
    outside.MakeFolder(L"outside");
    // This gives links made on the drive a real target to reach, so a restore that lands on it or
    // deletes it shows up as a change in the snapshot.
    outside.WriteFile(L"outside\\secret.txt", "secret");
    outsideBefore = outside.Snapshot();
  }
  void TearDown() override {
    // TearDown runs after failed tests too, so an ASSERT that stops a test early still has the
    // outside drive checked.
    EXPECT_EQ(outside.Snapshot(), outsideBefore) << "something outside the drive changed";
    Empty(drive);
  }
  static void Empty(const TestDrive& which) {
    // The -mindepth 1 keeps the root itself and the label file is excluded, so only the test's own
    // content is removed.
    RunUnix(L"/usr/bin/find " + Wide(which.UnixPath(L"")) +
            L" -mindepth 1 ! -name .windows-label -delete");
  }
  // Makes a Unix symbolic link on the drive. The assert checks that the Windows side sees it as a
  // reparse point; without that, the link cases below would test nothing.
  void Link(const std::wstring& name, const std::string& target) {
    RunUnix(L"/bin/ln -s '" + Wide(target) + L"' '" + Wide(drive.UnixPath(name)) + L"'");
    ASSERT_TRUE(drive.Attributes(name) & FILE_ATTRIBUTE_REPARSE_POINT) << "no link made";
  }

  // A run folder with a record, as a quarantining command leaves it.
  std::wstring MakeRun(const SYSTEMTIME& t, const std::wstring& top = L"Cuarentena") {
    // The format gives 20 characters, for example 05-03-2015__14_07_09, which fits the
    // 32-character buffer with its terminator.
    wchar_t stamp[32];
    swprintf(stamp, 32, L"%02u-%02u-%04u__%02u_%02u_%02u", t.wDay, t.wMonth, t.wYear, t.wHour,
             t.wMinute, t.wSecond);
    drive.MakeFolder(top);
    const std::wstring relative = top + L"\\Bichos " + stamp;
    drive.MakeFolder(relative);
    // Constructing the writer is what leaves the record in the new run folder; the object is
    // dropped at once.
    QuarantineRecordWriter(drive.Path(relative), t, L'O', L"");
    return relative;
  }
  // Moves an item of the drive into a run the way the commands do, and records it.
  void Quarantine(const std::wstring& run, const std::wstring& relative, const std::wstring& suffix,
                  const wchar_t* reason) {
    // When the path has no backslash, rfind returns npos and npos + 1 wraps to 0. So "old.exe"
    // yields the whole string, while "Fotos\new.exe" yields "new.exe".
    const std::wstring name = relative.substr(relative.rfind(L'\\') + 1);
    ASSERT_TRUE(MoveFileExW((L"\\\\?\\" + drive.Path(relative)).c_str(),
                            (L"\\\\?\\" + drive.Path(run + L"\\" + name + suffix)).c_str(), 0));
    // The recorded name includes the suffix, and the original path is rooted with a leading
    // backslash. The size is always 1, whatever the file's real size.
    QuarantineRecordWriter::ForExistingRecord(drive.Path(run))
        .AppendMoved(name + suffix, L"\\" + relative, reason, 1, "");
  }
  // Adds a record line without moving anything, so a test can claim any name and any path,
  // including ones that do not exist.
  void RecordLine(const std::wstring& run, const std::wstring& nameInRun,
                  const std::wstring& originalPath) {
    ASSERT_TRUE(QuarantineRecordWriter::ForExistingRecord(drive.Path(run))
                    .AppendMoved(nameInRun, originalPath, move_reason::kKnownWorm, 63, ""));
  }
  // The drive without its quarantine folders and records.
  std::map<std::wstring, std::string> WithoutQuarantine() const {
    // Comparing prefixes at position 0 drops "Cuarentena", "Cuarentena (2)" and everything below
    // them, leaving only the drive's ordinary content.
    auto state = drive.Snapshot();
    std::erase_if(state,
                  [](const auto& entry) { return entry.first.rfind(L"Cuarentena", 0) == 0; });
    return state;
  }

  TestDrive drive{test::kEngineDrives[2]};
  TestDrive outside{test::kEngineDrives[3]};
  std::map<std::wstring, std::string> outsideBefore;
};

// Runs are listed newest first. Within a run, items follow the record's line order. An item whose
// restore is recorded is no longer listed.
TEST_F(RestoreTest, ListsWhatIsStillInQuarantineNewestRunFirst) {
  drive.WriteFile(L"old.exe", "old");
  drive.WriteFile(L"back.exe", "back");
  drive.MakeFolder(L"Fotos");
  drive.WriteFile(L"Fotos\\new.exe", std::string(63, 'w'));
  drive.WriteFile(L"second.lnk", "lnk");
  const std::wstring older = MakeRun(At(2014, 12, 31, 23, 0, 0));
  Quarantine(older, L"old.exe", L"", move_reason::kKnownTrojan);
  Quarantine(older, L"back.exe", L"", move_reason::kKnownTrojan);
  // The restored line takes back.exe off the list even though its moved line stays in the record.
  QuarantineRecordWriter::ForExistingRecord(drive.Path(older))
      .AppendRestored(L"back.exe", L"\\back.exe");
  // A run under a second top folder is still found, and its later stamp puts it first.
  const std::wstring newer = MakeRun(At(2015, 3, 5, 14, 7, 9), L"Cuarentena (2)");
  Quarantine(newer, L"Fotos\\new.exe", L".GUSANO", move_reason::kKnownWorm);
  Quarantine(newer, L"second.lnk", L"", move_reason::kRootShortcut);
  // A run of an earlier version, without a record, is left out.
  drive.MakeFolder(L"Cuarentena\\Bichos 01-01-2016__00_00_00");
  drive.WriteFile(L"Cuarentena\\Bichos 01-01-2016__00_00_00\\x.lnk", "x");

  const std::vector<QuarantineItem> items = ListQuarantine(drive.Designator());
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].runFolder, drive.Path(newer));
  EXPECT_EQ(items[0].nameInRun, L"new.exe.GUSANO");
  EXPECT_EQ(items[0].originalPath, L"\\Fotos\\new.exe");
  EXPECT_EQ(items[0].reason, move_reason::kKnownWorm);
  // The date matches the run folder's stamp, with the day, month and year kept and the time
  // written with colons.
  EXPECT_EQ(items[0].runDate, L"05-03-2015 14:07:09");
  EXPECT_EQ(items[1].originalPath, L"\\second.lnk");
  EXPECT_EQ(items[2].runFolder, drive.Path(older));
  EXPECT_EQ(items[2].originalPath, L"\\old.exe");
  EXPECT_EQ(items[2].runDate, L"31-12-2014 23:00:00");
  for (const QuarantineItem& item : items) {
    EXPECT_TRUE(item.restorable) << item.nameInRun;
    EXPECT_EQ(item.notRestorableReason, L"");
  }
}

TEST_F(RestoreTest, EveryItemGoesBackByteForByteVisibleAndTheRecordSaysSo) {
  drive.MakeFolder(L"Fotos");
  drive.MakeFolder(L"Fotos\\2019");
  // The file is written hidden, system and read-only, so the restore has to clear these bits to
  // bring it back visible.
  drive.WriteFile(L"Fotos\\2019\\setup.exe", std::string(4096, 's'), kConcealing);
  drive.WriteFile(L"Fotos\\2019\\foto.jpg", "jpeg");
  drive.MakeFolder(L"RECYCLER", kHiddenSystem);
  drive.WriteFile(L"RECYCLER\\inside.exe", "inside");
  drive.WriteFile(L"Documentos.lnk", "shortcut", FILE_ATTRIBUTE_HIDDEN);
  // A name outside ASCII checks that wide paths survive both the record and the move back.
  drive.WriteFile(L"\u6587\u4ef6 a\u00f1o.exe", std::string(63, 'c'));
  // The snapshot is taken before quarantining, so after restoring the drive must match it again.
  auto before = drive.Snapshot();

  const std::wstring run = MakeRun(At(2015, 3, 5, 14, 7, 9));
  Quarantine(run, L"Fotos\\2019\\setup.exe", L".GUSANO", move_reason::kKnownWorm);
  Quarantine(run, L"RECYCLER", L"", move_reason::kRecycler);
  Quarantine(run, L"Documentos.lnk", L"", move_reason::kRootShortcut);
  Quarantine(run, L"\u6587\u4ef6 a\u00f1o.exe", L".GUSANO", move_reason::kKnownWorm);
  // The folder the worm lived in is gone too: it has to be made again.
  RunUnix(L"/usr/bin/find '" + Wide(drive.UnixPath(L"Fotos")) + L"' -delete");
  before.erase(L"Fotos\\2019\\foto.jpg");

  const std::vector<QuarantineItem> items = ListQuarantine(drive.Designator());
  ASSERT_EQ(items.size(), 4u);
  for (const QuarantineItem& item : items) {
    ASSERT_TRUE(item.restorable) << item.nameInRun;
    const RestoreResult result = RestoreItem(item);
    EXPECT_TRUE(result.restored) << item.nameInRun;
    EXPECT_EQ(result.restoredPath, item.originalPath);
  }

  EXPECT_EQ(WithoutQuarantine(), before);
  for (const wchar_t* back : {L"Fotos\\2019\\setup.exe", L"RECYCLER", L"Documentos.lnk"})
    EXPECT_EQ(drive.Attributes(back) & kConcealing, 0u) << back;
  EXPECT_TRUE(ListQuarantine(drive.Designator()).empty());
  const QuarantineRecord record = ReadQuarantineRecord(drive.Path(run));
  // The record holds four moved lines followed by four restored lines, one for each restore in
  // list order. Its first restored line is therefore setup.exe, the first item listed.
  ASSERT_EQ(record.events.size(), 8u);
  EXPECT_EQ(record.events[4].action, RecordEvent::Action::kRestored);
  EXPECT_EQ(record.events[4].nameInRun, L"setup.exe.GUSANO");
  EXPECT_EQ(record.events[4].path, L"\\Fotos\\2019\\setup.exe");
}

// Each restore picks the first free numbered variant, with the number placed before the extension.
// "a.txt" and "a (2).txt" are both taken, so the item becomes "a (3).txt". "README" has no
// extension, so it becomes "README (2)". ".profile" is treated as a name without an extension, so
// it becomes ".profile (2)".
TEST_F(RestoreTest, ATakenPathGetsTheFirstFreeVariantAndTheOtherFileIsUntouched) {
  drive.MakeFolder(L"docs");
  drive.WriteFile(L"docs\\a.txt", "quarantined a");
  drive.WriteFile(L"README", "quarantined readme");
  drive.WriteFile(L".profile", "quarantined profile");
  const std::wstring run = MakeRun(At(2015, 3, 5, 14, 7, 9));
  Quarantine(run, L"docs\\a.txt", L".GUSANO", move_reason::kKnownWorm);
  Quarantine(run, L"README", L"", move_reason::kRootArtifact);
  Quarantine(run, L".profile", L"", move_reason::kRootArtifact);
  // New files took the names meanwhile.
  drive.WriteFile(L"docs\\a.txt", "new a");
  drive.WriteFile(L"docs\\a (2).txt", "new a 2");
  drive.WriteFile(L"README", "new readme");
  drive.WriteFile(L".profile", "new profile");

  struct Expected {
    const wchar_t* restoredPath;
    const char* content;
  } expected[] = {
      {L"\\docs\\a (3).txt", "quarantined a"},
      {L"\\README (2)", "quarantined readme"},
      {L"\\.profile (2)", "quarantined profile"},
  };
  const std::vector<QuarantineItem> items = ListQuarantine(drive.Designator());
  ASSERT_EQ(items.size(), std::size(expected));
  for (size_t i = 0; i < items.size(); ++i) {
    const RestoreResult result = RestoreItem(items[i]);
    ASSERT_TRUE(result.restored);
    EXPECT_EQ(result.restoredPath, expected[i].restoredPath);
    // substr(1) drops the leading backslash of the rooted result to get a path relative to the
    // drive.
    EXPECT_EQ(drive.ReadFile(result.restoredPath.substr(1)), expected[i].content);
  }
  EXPECT_EQ(drive.ReadFile(L"docs\\a.txt"), "new a");
  EXPECT_EQ(drive.ReadFile(L"docs\\a (2).txt"), "new a 2");
  EXPECT_EQ(drive.ReadFile(L"README"), "new readme");
  EXPECT_EQ(drive.ReadFile(L".profile"), "new profile");
}

TEST_F(RestoreTest, HostileLinesAreGreyedAndNothingMovesForThem) {
  const std::wstring run = MakeRun(At(2015, 3, 5, 14, 7, 9));
  // bait.exe really exists in the run, so each bait line is refused for its path alone and not
  // because its file is missing.
  drive.WriteFile(run + L"\\bait.exe", "bait");
  drive.WriteFile(run + L"\\good.exe", "good");
  drive.MakeFolder(L"docs");
  Link(L"escape", outside.UnixPath(L"outside"));
  Link(L"docs\\up", outside.UnixPath(L""));

  struct Case {
    const wchar_t* nameInRun;
    const wchar_t* originalPath;
    const wchar_t* reason;
  } cases[] = {
      {L"bait.exe", L"..\\..\\x", kInvalidPathReason},
      {L"bait.exe", L"\\..\\..\\x", kInvalidPathReason},
      {L"bait.exe", L"\\docs\\..\\..\\x", kInvalidPathReason},
      {L"bait.exe", L"C:\\Windows\\x", kInvalidPathReason},
      {L"bait.exe", L"\\C:\\Windows\\x", kInvalidPathReason},
      {L"bait.exe", L"\\\\server\\share\\x", kInvalidPathReason},
      {L"bait.exe", L"\\\\?\\C:\\x", kInvalidPathReason},
      {L"bait.exe", L"Z:x", kInvalidPathReason},
      {L"bait.exe", L"\\escape\\secret.txt", kInvalidPathReason},
      {L"bait.exe", L"\\escape", kInvalidPathReason},
      {L"bait.exe", L"\\docs\\up\\outside\\x", kInvalidPathReason},
      {L"bait.exe", L"\\CON", kInvalidPathReason},
      {L"bait.exe", L"\\docs\\aux.txt", kInvalidPathReason},
      {L"bait.exe", L"\\docs\\Com1 .log", kInvalidPathReason},
      {L"bait.exe", L"\\LPT9", kInvalidPathReason},
      {L"bait.exe", L"\\docs\\\\x", kInvalidPathReason},
      {L"bait.exe", L"\\docs\\x\\", kInvalidPathReason},
      {L"bait.exe", L"\\docs\\.\\x", kInvalidPathReason},
      {L"bait.exe", L"\\docs\\x*", kInvalidPathReason},
      {L"..\\bait.exe", L"\\x", kInvalidPathReason},
      {L"..", L"\\x", kInvalidPathReason},
      {L"a/b", L"\\x", kInvalidPathReason},
      {L"Registro.txt", L"\\x", kInvalidPathReason},
      {L"missing.exe", L"\\x", kNoLongerInQuarantineReason},
      {L"good.exe", L"\\docs\\good.exe", L""},
  };
  // All lines go into a single record in this order, so item i corresponds to case i.
  for (const Case& c : cases) RecordLine(run, c.nameInRun, c.originalPath);
  const auto stickBefore = drive.Snapshot();

  const std::vector<QuarantineItem> items = ListQuarantine(drive.Designator());
  ASSERT_EQ(items.size(), std::size(cases));
  // The last case is the good one, which is handled after the snapshot check.
  for (size_t i = 0; i + 1 < items.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "line " << i);
    EXPECT_EQ(items[i].nameInRun, cases[i].nameInRun);
    EXPECT_EQ(items[i].originalPath, cases[i].originalPath);
    EXPECT_FALSE(items[i].restorable);
    EXPECT_EQ(items[i].notRestorableReason, cases[i].reason);
    EXPECT_FALSE(RestoreItem(items[i]).restored);
  }
  EXPECT_EQ(drive.Snapshot(), stickBefore) << "a hostile line moved something";

  ASSERT_TRUE(items.back().restorable);
  ASSERT_TRUE(RestoreItem(items.back()).restored);
  EXPECT_EQ(drive.ReadFile(L"docs\\good.exe"), "good");
  // The good restore leaves bait.exe in the run untouched, even though many lines named it.
  EXPECT_EQ(drive.ReadFile(run + L"\\bait.exe"), "bait");
}

// The listing marks the item restorable. Afterwards, Fotos is swapped for a link to the outside
// drive, and RestoreItem has to check the path again when it moves the item.
TEST_F(RestoreTest, ALinkThatAppearsAfterTheListingStopsTheRestore) {
  drive.MakeFolder(L"Fotos");
  drive.WriteFile(L"Fotos\\x.exe", "x");
  const std::wstring run = MakeRun(At(2015, 3, 5, 14, 7, 9));
  Quarantine(run, L"Fotos\\x.exe", L".GUSANO", move_reason::kKnownWorm);
  const std::vector<QuarantineItem> items = ListQuarantine(drive.Designator());
  ASSERT_EQ(items.size(), 1u);
  ASSERT_TRUE(items[0].restorable);

  // rmdir succeeds only because Fotos is empty once x.exe has been quarantined.
  RunUnix(L"/bin/rmdir '" + Wide(drive.UnixPath(L"Fotos")) + L"'");
  Link(L"Fotos", outside.UnixPath(L"outside"));
  EXPECT_FALSE(RestoreItem(items[0]).restored);
  // The file stays in the run, and TearDown confirms that nothing arrived outside.
  EXPECT_EQ(drive.ReadFile(run + L"\\x.exe.GUSANO"), "x");
}

TEST_F(RestoreTest, QuarantineFoldersBehindLinksAreNotListed) {
  // A run folder with its record off the drive, reached through links at the root.
  outside.MakeFolder(L"outside\\Bichos 05-03-2015__14_07_09");
  QuarantineRecordWriter(outside.Path(L"outside\\Bichos 05-03-2015__14_07_09"),
                         At(2015, 3, 5, 14, 7, 9), L'P', L"")
      .AppendMoved(L"secret.txt", L"\\secret.txt", move_reason::kKnownWorm, 6, "");
  outside.WriteFile(L"outside\\Bichos 05-03-2015__14_07_09\\secret.txt", "secret");
  // The outside drive is snapshotted again because this test has added to it since SetUp.
  outsideBefore = outside.Snapshot();
  Link(L"Cuarentena", outside.UnixPath(L"outside"));
  drive.MakeFolder(L"Cuarentena (2)");
  // One link replaces a top folder and the other is a run folder inside a real top folder. Neither
  // is followed, so the outside record and its secret.txt are never offered.
  Link(L"Cuarentena (2)\\Bichos 06-03-2015__14_07_09",
       outside.UnixPath(L"outside\\Bichos 05-03-2015__14_07_09"));

  EXPECT_TRUE(ListQuarantine(drive.Designator()).empty());
}

TEST_F(RestoreTest, AnUnreadableRecordShowsItsRunAsUnreadableAndTheOthersStillList) {
  drive.WriteFile(L"a.exe", "a");
  const std::wstring good = MakeRun(At(2015, 3, 5, 14, 7, 9));
  Quarantine(good, L"a.exe", L"", move_reason::kKnownTrojan);
  const std::wstring junk = L"Cuarentena\\Bichos 06-03-2015__10_00_00";
  drive.MakeFolder(junk);
  std::string bytes;
  // These are 5000 bytes of a fixed pattern that do not form a readable record.
  for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>(i * 37 % 256));
  drive.WriteFile(junk + L"\\Registro.txt", bytes);
  const std::wstring huge = L"Cuarentena\\Bichos 07-03-2015__10_00_00";
  drive.MakeFolder(huge);
  drive.WriteFile(huge + L"\\Registro.txt", "");
  // truncate makes the record 100M long without writing content, which is enough to pass the size
  // bound for one record.
  RunUnix(L"/usr/bin/truncate -s 100M '" + Wide(drive.UnixPath(huge + L"\\Registro.txt")) + L"'");

  const std::vector<QuarantineItem> items = ListQuarantine(drive.Designator());
  // Each unreadable run shows up as a single item whose original path is the record's own path,
  // dated from its folder name, and placed by that date among the others.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].originalPath, L"\\" + huge + L"\\Registro.txt");
  EXPECT_EQ(items[0].notRestorableReason, kUnreadableRecordReason);
  EXPECT_EQ(items[0].runDate, L"07-03-2015 10:00:00");
  EXPECT_EQ(items[1].originalPath, L"\\" + junk + L"\\Registro.txt");
  EXPECT_EQ(items[1].notRestorableReason, kUnreadableRecordReason);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_FALSE(items[i].restorable);
    EXPECT_FALSE(RestoreItem(items[i]).restored);
  }
  EXPECT_TRUE(items[2].restorable);
  EXPECT_EQ(items[2].originalPath, L"\\a.exe");
}

TEST_F(RestoreTest, TheListStaysBoundedWhateverTheRecordsHold) {
  // Two runs whose records are each well-formed and under the bound for one record, but
  // together hold more lines than a list should: one run is listed, the other unreadable.
  std::string record =
      "\xEF\xBB\xBFtitle\r\nAcci\xC3\xB3n\tNombre en cuarentena\tUbicaci\xC3\xB3n "
      "original\tMotivo\tTama\xC3\xB1o\tMD5\r\n";
  // Each record holds 40000 lines plus its header.
  for (int i = 0; i < 40000; ++i) record += "movido\tn\tp\tr\t1\t\r\n";
  drive.MakeFolder(L"Cuarentena");
  for (const wchar_t* run :
       {L"Cuarentena\\Bichos 01-01-2015__00_00_00", L"Cuarentena\\Bichos 02-01-2015__00_00_00"}) {
    drive.MakeFolder(run);
    drive.WriteFile(std::wstring(run) + L"\\Registro.txt", record);
  }

  const std::vector<QuarantineItem> items = ListQuarantine(drive.Designator());
  // 40001 is the 40000 lines of one run plus the single unreadable item standing for the other.
  ASSERT_EQ(items.size(), 40001u);
  size_t unreadable = 0;
  for (const QuarantineItem& item : items) {
    // None of these lines points at a file that exists in its run, so no item is restorable.
    EXPECT_FALSE(item.restorable);
    if (item.notRestorableReason == kUnreadableRecordReason) ++unreadable;
  }
  EXPECT_EQ(unreadable, 1u);
}

}  // namespace
}  // namespace vadrel::engine
