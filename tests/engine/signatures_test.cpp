/*
 * Tests the signature rules that decide which programs on a stick are moved: ClassifyName sorts a
 * name by its last four characters, each ThreatRule holds for one class by size or by MD5 digest,
 * and ScanFolder moves matching files into a QuarantineRun, adding a suffix chosen by the matching
 * rule. The last test pins the rules' order and the reason each one records.
 */
#include "engine/signatures.h"

#include <gtest/gtest.h>

#include "engine/quarantine_run.h"
#include "engine/scan.h"
#include "recording_progress.h"
#include "support/test_drive.h"
#include "support/test_drives.h"

namespace vadrel::engine {
namespace {

using test::RecordingProgress;
using test::TestDrive;

// Only ".exe" and ".EXE" make a program, and only ".com" and ".COM" a command; mixed case, a
// three-character name, or a suffix after the extension give nothing.
TEST(ClassifyNameTest, LooksAtTheLastFourCharactersWithCase) {
  struct Case {
    const wchar_t* name;
    EntryClass expected;
  } cases[] = {
      {L"setup.exe", EntryClass::kProgram},
      {L"SETUP.EXE", EntryClass::kProgram},
      {L".exe", EntryClass::kProgram},
      {L"x.com", EntryClass::kCommand},
      {L"X.COM", EntryClass::kCommand},
      {L"setup.Exe", EntryClass::kNone},
      {L"setup.eXE", EntryClass::kNone},
      {L"x.Com", EntryClass::kNone},
      {L"exe", EntryClass::kNone},
      {L"a.ex", EntryClass::kNone},
      {L"setup.exe.GUSANO", EntryClass::kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(ClassifyName(c.name), c.expected) << c.name;
}

// The rules that hold for a class, size and digest, in the order they are applied.
std::string Holding(EntryClass entryClass, std::int64_t size, const char* digest) {
  // Ids are joined in table order, so a program of size 103140 with an E2 digest gives "E2E3".
  std::string ids;
  for (const ThreatRule& rule : ThreatSignatures)
    if (rule.appliesTo == entryClass && RuleHolds(rule, size, digest)) ids += rule.id;
  return ids;
}

TEST(ThreatSignaturesTest, RulesHoldBySizeOrDigestEachOnItsOwn) {
  constexpr auto P = EntryClass::kProgram;
  constexpr auto C = EntryClass::kCommand;
  // A digest that no rule lists, so in these rows the size alone decides.
  const char* none = "d41d8cd98f00b204e9800998ecf8427e";
  struct Case {
    EntryClass entryClass;
    std::int64_t size;
    const char* digest;
    const char* holding;
  } cases[] = {
      {P, 63, none, "E1"},
      {P, 295290, none, "E1"},
      {P, 274432, none, "E1"},
      {P, 3958272, none, "E1"},
      {P, 64, none, ""},
      {P, 0, none, ""},
      {P, -1, none, ""},
      {P, (std::int64_t{1} << 32) + 63, none, ""},
      {P, 90112, none, "E2"},
      {P, 434176, none, "E2"},
      {P, 1000, "e6de4434f8f99f6cd495fbbaea083997", "E2"},
      {P, 1000, "5541b1615800fe67a417a9ee7e519edb", "E2"},
      {P, 1000, "E6DE4434F8F99F6CD495FBBAEA083997", ""},
      {P, 103140, none, "E3"},
      {P, 1000, "703db611c072fa19dd95e93a10a43208", "E3"},
      {P, 1000, "1f816c0a70685a0eb532cdc22691af80", "E3"},
      {P, 1000, "2f08905614724243806f8418859678ee", "E3"},
      {P, 103140, "e6de4434f8f99f6cd495fbbaea083997", "E2E3"},
      {P, 63, "703db611c072fa19dd95e93a10a43208", "E1E3"},
      {P, 66945, "f730339b0a5f461b530d93bd57050dff", ""},
      {C, 66945, none, "C1"},
      {C, 1000, "f730339b0a5f461b530d93bd57050dff", "C1"},
      {C, 90112, none, ""},
      {C, 63, "e6de4434f8f99f6cd495fbbaea083997", ""},
      {C, (std::int64_t{1} << 32) + 66945, none, ""},
  };
  // Sizes are compared in full: 2^32 + 63 is not 63, and 0 and -1 match nothing. Digests must be
  // lower case, and a rule counts only for its own class.
  for (const Case& c : cases)
    EXPECT_EQ(Holding(c.entryClass, c.size, c.digest), c.holding)
        << static_cast<int>(c.entryClass) << " " << c.size << " " << c.digest;
}

// Real files through the scan: name and size in, the name it ends with in quarantine out.
TEST(ThreatSignaturesTest, FilesOnADriveAreMovedWithTheirRulesSuffix) {
  struct Case {
    const wchar_t* name;
    size_t size;
    const wchar_t* quarantined;  // nullptr: stays where it was
  } cases[] = {
      {L"x.EXE", 63, L"x.EXE.GUSANO"},
      {L"x.Exe", 63, nullptr},
      {L"w.exe", 129, L"w.exe.GUSANO"},
      {L".exe", 3584, L".exe.GUSANO"},
      {L"exe", 63, nullptr},
      {L"a.ex", 63, nullptr},
      {L"empty.exe", 0, nullptr},
      {L"p.exe", 90112, L"p.exe.TROYANO"},
      {L"s.exe", 103140, L"s.exe.SALITY"},
      {L"t.com", 66945, L"t.com.TROYANO"},
      {L"T.COM", 66945, L"T.COM.TROYANO"},
      {L"u.com", 90112, nullptr},
      {L"v.com", 63, nullptr},
      {L"doc.txt", 63, nullptr},
  };
  TestDrive drive(test::kEngineDrives[1]);
  for (const Case& c : cases) {
    drive.Clear();
    drive.MakeFolder(L"stick");
    // The file sits hidden in a hidden subfolder, so the scan must enter hidden folders to find
    // it.
    drive.MakeFolder(L"stick\\deep", FILE_ATTRIBUTE_HIDDEN);
    const std::string content(c.size, 'Z');
    drive.WriteFile(std::wstring(L"stick\\deep\\") + c.name, content, FILE_ATTRIBUTE_HIDDEN);
    QuarantineRun quarantine(drive.Designator());
    const std::wstring q = quarantine.Folder().substr(drive.Root().size()) + L"\\";
    RecordingProgress progress;
    int processed = 0;
    // Two entries are counted, the folder and the file, whether or not the file is moved.
    ScanFolder(drive.Path(L"stick\\"), 32, true, processed, quarantine, progress);
    EXPECT_EQ(processed, 2) << c.name;
    // The suffix follows the rule: "x.EXE" of 63 bytes gets GUSANO, "p.exe" of 90112 TROYANO,
    // "s.exe" of 103140 SALITY; "u.com" of 90112 stays, since that size is a program rule.
    if (c.quarantined) {
      EXPECT_EQ(progress.moved, 1) << c.name;
      EXPECT_EQ(drive.ReadFile(q + c.quarantined), content) << c.name;
      EXPECT_FALSE(drive.Exists(std::wstring(L"stick\\deep\\") + c.name)) << c.name;
    } else {
      EXPECT_EQ(progress.moved, 0) << c.name;
      EXPECT_EQ(drive.ReadFile(std::wstring(L"stick\\deep\\") + c.name), content) << c.name;
    }
  }
}

TEST(ThreatSignaturesTest, AFolderNamedLikeAProgramIsEnteredButNeverMoved) {
  TestDrive drive(test::kEngineDrives[1]);
  drive.Clear();
  drive.MakeFolder(L"stick");
  // A folder ending in ".exe" is entered, not moved; the 4096-byte program inside it is.
  drive.MakeFolder(L"stick\\tools.exe", FILE_ATTRIBUTE_HIDDEN);
  drive.WriteFile(L"stick\\tools.exe\\inner.exe", std::string(4096, 'w'));
  QuarantineRun quarantine(drive.Designator());
  RecordingProgress progress;
  int processed = 0;
  ScanFolder(drive.Path(L"stick\\"), 32, true, processed, quarantine, progress);
  EXPECT_EQ(processed, 2);
  EXPECT_EQ(progress.moved, 1);
  // The folder remains a directory in place, though its matching content has gone.
  EXPECT_TRUE(drive.Attributes(L"stick\\tools.exe") & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_FALSE(drive.Exists(L"stick\\tools.exe\\inner.exe"));
}

// What the run's record says of each rule's finds.
TEST(ThreatSignaturesTest, EachRuleNamesItsReason) {
  const std::pair<const char*, const wchar_t*> reasons[] = {
      {"E1", L"gusano conocido (tama\u00f1o)"},
      {"E2", L"troyano conocido (tama\u00f1o o MD5)"},
      {"E3", L"Sality (tama\u00f1o o MD5)"},
      {"C1", L"troyano conocido (tama\u00f1o o MD5)"},
  };
  // The table must hold exactly these four rules, in this order, each with its own reason.
  ASSERT_EQ(ThreatSignatures.size(), std::size(reasons));
  for (size_t i = 0; i < std::size(reasons); ++i) {
    // E2 and C1 share one reason, so the record does not say which of the two matched.
    EXPECT_STREQ(ThreatSignatures[i].id, reasons[i].first);
    EXPECT_STREQ(ThreatSignatures[i].reason, reasons[i].second) << reasons[i].first;
  }
}

}  // namespace
}  // namespace vadrel::engine
