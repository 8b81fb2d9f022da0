/*
 * Tests the tab-separated quarantine record kept in each run folder. It covers field escaping and
 * its inverse, the title line, and the file that QuarantineRecordWriter appends to and
 * ReadQuarantineRecord parses. The tests drive a writer through moved and restored events, then
 * read back either the raw bytes or the parsed events. Some tests disturb the drive between calls:
 * they rename the run folder, cut a line short, put a folder or a link where the record goes, or
 * write junk. A record that cannot be written or read must show up as Started false, appends
 * returning false or readable false, never as a made-up record.
 */
#include "engine/quarantine_record.h"

#include <gtest/gtest.h>

#include "support/test_drive.h"
#include "support/test_drives.h"
#include "support/test_time.h"

namespace vadrel::engine {
namespace {

using test::At;
using test::RunUnix;
using test::TestDrive;
using test::Wide;

TEST(RecordEscapingTest, EveryTextRoundTripsAndNoFieldHoldsATabOrALineEnd) {
  // Each case pairs a text with its exact escaped form, so the test pins the written format and
  // not only that the text comes back.
  struct Case {
    std::wstring text;
    std::wstring written;
  } cases[] = {
      {L"\\Fotos\\2019\\setup.exe", L"\\Fotos\\2019\\setup.exe"},
      {L"\\temp\\run\\notas.txt", L"\\\\temp\\\\run\\\\notas.txt"},
      {L"\\Temp\\Run\\x", L"\\Temp\\Run\\x"},
      {L"a\tb\rc\nd", L"a\\tb\\rc\\nd"},
      {L"\\\t", L"\\\\\\t"},
      {L"\\\\server", L"\\\\\\server"},
      {L"ends in \\", L"ends in \\"},
      {L"\\x\\", L"\\x\\"},
      {L"\\\\t", L"\\\\\\\\t"},
      {L"Se\u00f1or \u6587\u4ef6.exe", L"Se\u00f1or \u6587\u4ef6.exe"},
      {L"", L""},
  };
  // Tab, CR and LF become backslash-t, -r and -n. A backslash is doubled only where it stands
  // before t, r, n, another backslash or one of those control characters. So every backslash in
  // "\temp\run\notas.txt" is doubled, while "\Temp\Run\x" keeps its backslashes single. The two
  // leading backslashes of "\\server" become three, and a trailing backslash stays single.
  for (const Case& c : cases) {
    const std::wstring written = EscapeRecordField(c.text);
    EXPECT_EQ(written, c.written);
    // No raw tab, CR or LF may survive escaping, since the record splits fields on tabs and events
    // on line ends.
    EXPECT_EQ(written.find_first_of(L"\t\r\n"), std::wstring::npos);
    EXPECT_EQ(UnescapeRecordField(written), c.text);
  }
}

// Unescaping undoes only the pairs that escaping makes; a backslash before any other character, or
// at the very end, is kept. In the last case the first two backslashes read as one and the
// following backslash-t reads as a tab.
TEST(RecordEscapingTest, ABackslashBeforeAnyOtherLetterIsReadAsItStands) {
  EXPECT_EQ(UnescapeRecordField(L"\\Fotos\\x"), L"\\Fotos\\x");
  EXPECT_EQ(UnescapeRecordField(L"a\\"), L"a\\");
  EXPECT_EQ(UnescapeRecordField(L"\\\\\\t"), L"\\\t");
}

TEST(RecordTitleTest, NamesTheRunTimeAndTheDriveWithItsLabelWhenItHasOne) {
  const SYSTEMTIME t = At(2015, 3, 5, 14, 7, 9);
  // The date is written day-month-year with zero padding, and the drive's label follows in
  // parentheses only when it is non-empty.
  EXPECT_EQ(RecordTitle(t, L'E', L"KINGSTON"),
            L"USB Vadrel 8.5 - cuarentena del 05-03-2015 14:07:09 - unidad E: (KINGSTON)");
  EXPECT_EQ(RecordTitle(t, L'G', L""),
            L"USB Vadrel 8.5 - cuarentena del 05-03-2015 14:07:09 - unidad G:");
}

// Fixture: each test starts from a drive emptied of everything but its .windows-label file, with
// Cuarentena and one run folder made, and empties it again afterwards.
class RecordFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // -mindepth 1 spares the drive root itself, so only its contents are deleted.
    RunUnix(L"/usr/bin/find " + Wide(drive.UnixPath(L"")) +
            L" -mindepth 1 ! -name .windows-label -delete");
    drive.MakeFolder(L"Cuarentena");
    drive.MakeFolder(kRun);
  }
  void TearDown() override {
    RunUnix(L"/usr/bin/find " + Wide(drive.UnixPath(L"")) +
            L" -mindepth 1 ! -name .windows-label -delete");
  }
  std::wstring RunFolder() const { return drive.Path(kRun); }
  // Raw bytes of the run's Registro.txt, for tests that check or rewrite the exact encoding.
  std::string RecordBytes() const { return drive.ReadFile(std::wstring(kRun) + L"\\Registro.txt"); }

  // The run folder carries the same stamp, 05-03-2015 14:07:09, that the writers below are given.
  static constexpr const wchar_t* kRun = L"Cuarentena\\Bichos 05-03-2015__14_07_09";
  TestDrive drive{test::kEngineDrives[0]};
};

// The record holds a UTF-8 byte-order mark, the title line, a line of column names, then one
// CRLF-ended line per event. Moved lines carry six fields, and an empty MD5 leaves a trailing tab.
// Restored lines carry only the action, the name in the run and the new path.
TEST_F(RecordFileTest, IsUtf8WithAByteOrderMarkAndCrLfLineEnds) {
  QuarantineRecordWriter writer(RunFolder(), At(2015, 3, 5, 14, 7, 9), L'M', L"PRUEBA");
  ASSERT_TRUE(writer.Started());
  ASSERT_TRUE(writer.AppendMoved(L"setup.exe.GUSANO", L"\\Fotos\\2019\\setup.exe",
                                 move_reason::kKnownWorm, 4096, ""));
  ASSERT_TRUE(writer.AppendMoved(L"a\u00f1o.lnk", L"\\a\u00f1o.lnk", move_reason::kRootShortcut,
                                 1234, "d41d8cd98f00b204e9800998ecf8427e"));
  ASSERT_TRUE(writer.AppendRestored(L"setup.exe.GUSANO", L"\\Fotos\\2019\\setup (2).exe"));

  EXPECT_EQ(RecordBytes(),
            "\xEF\xBB\xBF"
            "USB Vadrel 8.5 - cuarentena del 05-03-2015 14:07:09 - unidad M: (PRUEBA)\r\n"
            "Acci\xC3\xB3n\tNombre en cuarentena\tUbicaci\xC3\xB3n original\tMotivo\t"
            "Tama\xC3\xB1o\tMD5\r\n"
            "movido\tsetup.exe.GUSANO\t\\Fotos\\2019\\setup.exe\tgusano conocido "
            "(tama\xC3\xB1o)\t4096\t\r\n"
            "movido\ta\xC3\xB1o.lnk\t\\a\xC3\xB1o.lnk\tacceso directo en la ra\xC3\xADz\t1234\t"
            "d41d8cd98f00b204e9800998ecf8427e\r\n"
            "restaurado\tsetup.exe.GUSANO\t\\Fotos\\2019\\setup (2).exe\r\n");
}

TEST_F(RecordFileTest, ReadsBackEveryEventWithItsFieldsUnescaped) {
  QuarantineRecordWriter writer(RunFolder(), At(2015, 3, 5, 14, 7, 9), L'M', L"");
  // The name holds every character the format splits on, so both the written line and the parse
  // depend on escaping.
  const std::wstring odd = L"odd\tname\r\n.exe";
  ASSERT_TRUE(writer.AppendMoved(odd, L"\\temp\\" + odd, move_reason::kSality, 63,
                                 "0123456789abcdef0123456789abcdef"));
  ASSERT_TRUE(writer.AppendRestored(odd, L"\\temp\\odd (2).exe"));

  const QuarantineRecord record = ReadQuarantineRecord(RunFolder());
  ASSERT_TRUE(record.readable);
  EXPECT_EQ(record.title, L"USB Vadrel 8.5 - cuarentena del 05-03-2015 14:07:09 - unidad M:");
  // No skipped lines means the escaped tab and line ends inside the name did not break the event
  // apart.
  EXPECT_EQ(record.skippedLines, 0);
  ASSERT_EQ(record.events.size(), 2u);
  const RecordEvent& moved = record.events[0];
  EXPECT_EQ(moved.action, RecordEvent::Action::kMoved);
  EXPECT_EQ(moved.nameInRun, odd);
  EXPECT_EQ(moved.path, L"\\temp\\" + odd);
  EXPECT_EQ(moved.reason, move_reason::kSality);
  EXPECT_EQ(moved.size, 63);
  EXPECT_EQ(moved.md5, L"0123456789abcdef0123456789abcdef");
  const RecordEvent& restored = record.events[1];
  EXPECT_EQ(restored.action, RecordEvent::Action::kRestored);
  EXPECT_EQ(restored.nameInRun, odd);
  EXPECT_EQ(restored.path, L"\\temp\\odd (2).exe");
}

// A separate read after each append, while the writer still exists, shows each event reaches the
// file as it is appended.
TEST_F(RecordFileTest, EachLineIsOnTheDriveWhileTheWriterIsStillAlive) {
  QuarantineRecordWriter writer(RunFolder(), At(2015, 3, 5, 14, 7, 9), L'M', L"");
  for (int i = 1; i <= 3; ++i) {
    ASSERT_TRUE(writer.AppendMoved(L"x" + std::to_wstring(i) + L".lnk",
                                   L"\\x" + std::to_wstring(i) + L".lnk",
                                   move_reason::kRootShortcut, i, ""));
    // Another handle, as another program (or the next run) would see the drive.
    const QuarantineRecord record = ReadQuarantineRecord(RunFolder());
    ASSERT_TRUE(record.readable);
    ASSERT_EQ(record.events.size(), static_cast<size_t>(i));
    EXPECT_EQ(record.events.back().path, L"\\x" + std::to_wstring(i) + L".lnk");
  }
}

TEST_F(RecordFileTest, APulledDriveLosesOnlyTheLinesWrittenWhileItWasGone) {
  QuarantineRecordWriter writer(RunFolder(), At(2015, 3, 5, 14, 7, 9), L'M', L"");
  ASSERT_TRUE(writer.AppendMoved(L"a.lnk", L"\\a.lnk", move_reason::kRootShortcut, 1, ""));
  ASSERT_TRUE(writer.AppendMoved(L"b.lnk", L"\\b.lnk", move_reason::kRootShortcut, 2, ""));

  // The run folder goes away under the writer, as when the stick is pulled.
  const std::string run = drive.UnixPath(kRun);
  // Renaming the run folder aside makes the record's path vanish, as a pulled stick would, so the
  // next two appends return false.
  RunUnix(L"/bin/mv '" + Wide(run) + L"' '" + Wide(run) + L".away'");
  EXPECT_FALSE(writer.AppendMoved(L"c.lnk", L"\\c.lnk", move_reason::kRootShortcut, 3, ""));
  EXPECT_FALSE(writer.AppendRestored(L"a.lnk", L"\\a.lnk"));
  RunUnix(L"/bin/mv '" + Wide(run) + L".away' '" + Wide(run) + L"'");

  // Once the folder is back, the same writer appends again. The record then holds a, b and d, with
  // c and the restore lost.
  ASSERT_TRUE(writer.AppendMoved(L"d.lnk", L"\\d.lnk", move_reason::kRootShortcut, 4, ""));
  const QuarantineRecord record = ReadQuarantineRecord(RunFolder());
  ASSERT_TRUE(record.readable);
  ASSERT_EQ(record.events.size(), 3u);
  EXPECT_EQ(record.events[0].nameInRun, L"a.lnk");
  EXPECT_EQ(record.events[1].nameInRun, L"b.lnk");
  EXPECT_EQ(record.events[2].nameInRun, L"d.lnk");
}

TEST_F(RecordFileTest, ALineCutShortByAPullNeverSwallowsTheNextOne) {
  {
    // The scope closes the first writer, so the record holds the title, the column names and one
    // event before the cut.
    QuarantineRecordWriter writer(RunFolder(), At(2015, 3, 5, 14, 7, 9), L'M', L"");
    ASSERT_TRUE(writer.AppendMoved(L"a.lnk", L"\\a.lnk", move_reason::kRootShortcut, 1, ""));
  }
  // The drive went away in the middle of the next line.
  const std::wstring record = std::wstring(kRun) + L"\\Registro.txt";
  // Appends a line with no line end, cut off in its third field.
  drive.WriteFile(record, RecordBytes() + "movido\tb.lnk\t\\Fot");

  // Before anything more is written, the cut line is simply not an event.
  QuarantineRecord cut = ReadQuarantineRecord(RunFolder());
  ASSERT_TRUE(cut.readable);
  EXPECT_EQ(cut.events.size(), 1u);
  // The cut line counts as skipped rather than as an event.
  EXPECT_EQ(cut.skippedLines, 1);

  // ForExistingRecord opens the record already in the run folder so later events append to it.
  QuarantineRecordWriter next = QuarantineRecordWriter::ForExistingRecord(RunFolder());
  ASSERT_TRUE(next.Started());
  ASSERT_TRUE(next.AppendRestored(L"a.lnk", L"\\a.lnk"));
  const QuarantineRecord after = ReadQuarantineRecord(RunFolder());
  ASSERT_TRUE(after.readable);
  ASSERT_EQ(after.events.size(), 2u);
  EXPECT_EQ(after.events[1].action, RecordEvent::Action::kRestored);
  EXPECT_EQ(after.events[1].nameInRun, L"a.lnk");
  // The restore reads as a second event of its own and the cut line is still the only one skipped,
  // so the new line did not join the cut one's fields.
  EXPECT_EQ(after.skippedLines, 1);
}

TEST_F(RecordFileTest, ARecordInTheWayOrMissingIsNeverMadeUpAndNothingThrows) {
  // A folder where the record should be: the writer fails quietly.
  drive.MakeFolder(std::wstring(kRun) + L"\\Registro.txt");
  QuarantineRecordWriter blocked(RunFolder(), At(2015, 3, 5, 14, 7, 9), L'M', L"");
  EXPECT_FALSE(blocked.Started());
  EXPECT_FALSE(blocked.AppendMoved(L"a.lnk", L"\\a.lnk", move_reason::kRootShortcut, 1, ""));
  EXPECT_FALSE(ReadQuarantineRecord(RunFolder()).readable);

  // A run of an earlier version, without a record, is left as it is.
  drive.MakeFolder(L"Cuarentena\\Bichos 01-01-2014__10_00_00");
  const std::wstring old = drive.Path(L"Cuarentena\\Bichos 01-01-2014__10_00_00");
  QuarantineRecordWriter existing = QuarantineRecordWriter::ForExistingRecord(old);
  EXPECT_FALSE(existing.Started());
  EXPECT_FALSE(existing.AppendRestored(L"a.lnk", L"\\a.lnk"));
  // ForExistingRecord creates no record where none was.
  EXPECT_FALSE(drive.Exists(L"Cuarentena\\Bichos 01-01-2014__10_00_00\\Registro.txt"));
  EXPECT_FALSE(ReadQuarantineRecord(old).readable);
}

TEST_F(RecordFileTest, ARecordThatIsALinkIsNeitherReadNorWrittenThrough) {
  // Wine marks only links to folders as reparse points, so the link leads to a folder off
  // the drive; Z: is Wine's view of the Unix root, the rest of the machine.
  const std::string target = "/tmp/vadrel-record-link-" + std::to_string(GetCurrentProcessId());
  TestDrive unixRoot(L'Z');
  // Dropping the leading slash and turning slashes into backslashes gives the target's path
  // relative to Z:.
  std::wstring targetSeen = Wide(target.substr(1));
  for (wchar_t& c : targetSeen)
    if (c == L'/') c = L'\\';
  unixRoot.MakeFolder(targetSeen);
  unixRoot.WriteFile(targetSeen + L"\\inside.txt", "inside");
  // Kept to prove afterwards that nothing was written through the link.
  const auto targetBefore = unixRoot.ReadFile(targetSeen + L"\\inside.txt");
  {
    QuarantineRecordWriter writer(RunFolder(), At(2015, 3, 5, 14, 7, 9), L'M', L"");
    ASSERT_TRUE(writer.AppendMoved(L"a.lnk", L"\\a.lnk", move_reason::kRootShortcut, 1, ""));
  }
  const std::string record = drive.UnixPath(std::wstring(kRun) + L"\\Registro.txt");
  RunUnix(L"/bin/rm '" + Wide(record) + L"'");
  // The record is replaced by a Unix symbolic link to the folder off the drive.
  RunUnix(L"/bin/ln -s " + Wide(target) + L" '" + Wide(record) + L"'");
  // Without the reparse-point attribute the link would look like a plain folder, and the checks
  // below would not be testing links.
  ASSERT_TRUE(drive.Attributes(std::wstring(kRun) + L"\\Registro.txt") &
              FILE_ATTRIBUTE_REPARSE_POINT);

  QuarantineRecordWriter existing = QuarantineRecordWriter::ForExistingRecord(RunFolder());
  EXPECT_FALSE(existing.AppendRestored(L"a.lnk", L"\\a.lnk"));
  QuarantineRecordWriter fresh(RunFolder(), At(2015, 3, 5, 14, 7, 9), L'M', L"");
  EXPECT_FALSE(fresh.AppendMoved(L"b.lnk", L"\\b.lnk", move_reason::kRootShortcut, 1, ""));
  EXPECT_FALSE(ReadQuarantineRecord(RunFolder()).readable);
  // The target's one file is unchanged and nothing else appeared beside it, so neither writer
  // wrote through the link.
  EXPECT_EQ(unixRoot.ReadFile(targetSeen + L"\\inside.txt"), targetBefore);
  EXPECT_EQ(unixRoot.Names(targetSeen).size(), 1u);
  // Removes the target folder, which lies outside the drive the fixture empties.
  RunUnix(L"/bin/rm -rf " + Wide(target));
}

// Makes a record of `lines` event lines of the form "movido\tn\t\p\tr\t1\t".
std::string RecordWithLines(size_t lines) {
  // The total line count is the lines argument plus two, for the title and the column names.
  std::string bytes = "\xEF\xBB\xBFtitle\r\n";
  bytes +=
      "Acci\xC3\xB3n\tNombre en cuarentena\tUbicaci\xC3\xB3n "
      "original\tMotivo\tTama\xC3\xB1o\tMD5\r\n";
  for (size_t i = 0; i < lines; ++i) bytes += "movido\tn\t\\p\tr\t1\t\r\n";
  return bytes;
}

TEST_F(RecordFileTest, JunkAndHugeRecordsAreUnreadableAfterABoundedRead) {
  const std::string header =
      "\xEF\xBB\xBFtitle\r\nAcci\xC3\xB3n\tNombre en cuarentena\tUbicaci\xC3\xB3n "
      "original\tMotivo\tTama\xC3\xB1o\tMD5\r\n";
  std::string binary;
  // Since 131 is odd, each run of 256 bytes holds every byte value once, NUL included. The first
  // byte is 7, so the file has no byte-order mark.
  for (int i = 0; i < 70000; ++i) binary.push_back(static_cast<char>((i * 131 + 7) % 256));
  // Line-bound cases count the title and column names too. kMaxRecordLines event lines put a file
  // two lines over the bound, while kMaxRecordLines - 2 put it exactly at the bound, which is
  // still read. In the last case only one of the four lines is read as an event; the other three
  // are skipped and the file stays readable.
  struct Case {
    const char* what;
    std::string bytes;
    bool readable;
    size_t events;
  } cases[] = {
      {"binary junk", binary, false, 0},
      {"no byte-order mark", header.substr(3) + "movido\tn\t\\p\tr\t1\t\r\n", false, 0},
      {"not UTF-8", header + "movido\t\xFF\xFE\t\\p\tr\t1\t\r\n", false, 0},
      {"a NUL inside", header + "movido\tn\t\\p" + std::string(1, '\0') + "\tr\t1\t\r\n", false, 0},
      {"no column names", "\xEF\xBB\xBFtitle\r\nmovido\tn\t\\p\tr\t1\t\r\n", false, 0},
      {"empty", "", false, 0},
      {"too many lines", RecordWithLines(kMaxRecordLines), false, 0},
      {"just under the line bound", RecordWithLines(kMaxRecordLines - 2), true,
       kMaxRecordLines - 2},
      {"malformed lines are skipped",
       header +
           "movido\tn\t\\p\r\nrestaurado\t\t\\p\r\nborrado\tn\t\\p\r\nmovido\tn\t\\p\tr\tx\t\r\n",
       true, 1},
  };
  const std::wstring record = std::wstring(kRun) + L"\\Registro.txt";
  for (const Case& c : cases) {
    // Labels any failure with the case it came from.
    SCOPED_TRACE(c.what);
    // Each case overwrites the whole record.
    drive.WriteFile(record, c.bytes);
    const QuarantineRecord read = ReadQuarantineRecord(RunFolder());
    EXPECT_EQ(read.readable, c.readable);
    EXPECT_EQ(read.events.size(), c.events);
  }

  // 100 MB of lines (sparse, so the test stays small) is refused by its size alone.
  RunUnix(L"/usr/bin/truncate -s 100M '" + Wide(drive.UnixPath(record)) + L"'");
  EXPECT_FALSE(ReadQuarantineRecord(RunFolder()).readable);
  // And one byte past the size bound is too much, however well-formed.
  std::string large = RecordWithLines(1);
  // Pads with spaces after the one event line, to exactly kMaxRecordBytes + 1 bytes.
  large.append(kMaxRecordBytes + 1 - large.size(), ' ');
  drive.WriteFile(record, large);
  EXPECT_FALSE(ReadQuarantineRecord(RunFolder()).readable);
}

}  // namespace
}  // namespace vadrel::engine
