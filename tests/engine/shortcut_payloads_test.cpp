#include "engine/shortcut_payloads.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/test_drive.h"
#include "support/test_drives.h"
#include "tools/shortcut_writer/shortcut_writer.h"

namespace vadrel::engine {
namespace {

using test::TestDrive;

// The attributes infected sticks put on their folders and scripts; the cases use them to show that
// hidden files are still found.
constexpr DWORD kHiddenSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
// Targets built from this prefix lie off the stick, so they never come back themselves; only what
// the named host is handed can be a payload.
const std::wstring kSystem = L"C:\\windows\\system32\\";

std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out.push_back(c < 128 ? static_cast<char>(c) : '?');
  return out;
}
// Widens byte by byte, which is enough for the ASCII Unix paths and commands handed to RunUnix.
std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

class ShortcutPayloadsTest : public ::testing::Test {
 protected:
  // Both drives start empty, so no test sees files or links left by another.
  void SetUp() override {
    Clear();
    outside.Clear();
  }
  // Only the stick is emptied here; the other drive is emptied at the next SetUp or case.
  void TearDown() override { Clear(); }
  // From the Unix side, so that links are removed without being followed.
  void Clear() const {
    // -mindepth 1 keeps the drive's root folder itself, and -delete removes contents before the
    // folders that hold them.
    test::RunUnix(L"/usr/bin/find " + Wide(drive.UnixPath(L"")) + L" -mindepth 1 -delete");
  }
  // "\\?\O:\" + relative: the form payloads come back in.
  std::wstring Long(const std::wstring& relative) const {
    // Expected results are built with this, so they must match the returned strings exactly, in
    // case and separators as well as the prefix.
    return L"\\\\?\\" + drive.Path(relative);
  }
  std::vector<std::wstring> Payloads(const std::wstring& shortcut) const {
    // The stick's own root is always passed, so only files on this drive can count.
    return ShortcutPayloads(drive.Path(shortcut), drive.Root());
  }
  std::wstring LowerCaseRoot() const {
    std::wstring root = drive.Root();
    // Only the drive letter is lowered, e.g. "O:\" becomes "o:\", to show that the letter's case
    // changes neither the root's meaning nor a payload's identity.
    root[0] = static_cast<wchar_t>(towlower(root[0]));
    return root;
  }
  void Link(const std::wstring& name, const std::string& unixTarget) const {
    test::RunUnix(L"/bin/ln -s " + Wide(unixTarget) + L" " + Wide(drive.UnixPath(name)));
    // Without a reparse point the link tests would prove nothing, so a missing link is reported
    // here.
    ASSERT_TRUE(drive.Attributes(name) & FILE_ATTRIBUTE_REPARSE_POINT) << "no link made";
  }

  TestDrive drive{test::kEngineDrives[2]};
  // Another drive letter stands for the rest of the machine.
  TestDrive outside{test::kEngineDrives[3]};
};

TEST_F(ShortcutPayloadsTest, WhatEachShortcutWouldLaunchFromTheStick) {
  // One row per shortcut: the files it needs, what the .lnk holds, and the payloads expected in
  // that order.
  struct Case {
    const char* what;
    std::function<void()> stick;  // the files the case needs, made before the shortcut
    std::wstring target, arguments, workingDirectory;
    std::vector<std::wstring> payloads;  // relative to the root
  };
  const Case cases[] = {
      {"wscript with a hidden script in a hidden folder",
       [&] {
         // Only the script comes back; the hidden "Documentos" folder handed to it as an argument
         // is a folder, and folders are never payloads.
         drive.MakeFolder(L"WindowsServices", kHiddenSystem);
         drive.WriteFile(L"WindowsServices\\helper.vbs", "script", kHiddenSystem);
         drive.MakeFolder(L"Documentos", kHiddenSystem);
       },
       kSystem + L"wscript.exe",
       L"\"WindowsServices\\helper.vbs\" \"Documentos\"",
       L"",
       {L"WindowsServices\\helper.vbs"}},
      {"cmd chain: the script started, the folder explorer opens stays",
       [&] {
         // The program inside "_\Documentos" stays: explorer opens that folder, and what is inside
         // it belongs to the user.
         drive.MakeFolder(L"_", kHiddenSystem);
         drive.WriteFile(L"_\\x.vbs", "script", FILE_ATTRIBUTE_HIDDEN);
         drive.MakeFolder(L"_\\Documentos");
         drive.WriteFile(L"_\\Documentos\\tarea.txt", "tarea");
         drive.WriteFile(L"_\\Documentos\\instalar.exe", "the user's own program");
       },
       kSystem + L"cmd.exe",
       L"/c start \"\" \"_\\x.vbs\" & start explorer \"_\\Documentos\"",
       L"",
       {L"_\\x.vbs"}},
      {"rundll32: the library before the comma, not its arguments",
       [&] {
         // The file before the comma is taken though its name looks like no program; "desktop.ini"
         // is only an argument to the library and stays.
         drive.WriteFile(L"~$WQWQ.FAT32", "library", kHiddenSystem);
         drive.WriteFile(L"desktop.ini", "[.ShellClassInfo]", kHiddenSystem);
       },
       kSystem + L"rundll32.exe",
       L"~$WQWQ.FAT32,_ldr@16 desktop.ini RET TLB",
       L"",
       {L"~$WQWQ.FAT32"}},
      {"a shortcut straight to a hidden program",
       [&] { drive.WriteFile(L"Fotos.exe", "program", kHiddenSystem); },
       drive.Path(L"Fotos.exe"),
       L"",
       L"",
       {L"Fotos.exe"}},
      {"the user's shortcut to a document",
       [&] {
         // A document as target, with a working folder, gives nothing: opening a document launches
         // no file of its own.
         drive.MakeFolder(L"Documentos");
         drive.WriteFile(L"Documentos\\informe.docx", "doc");
       },
       drive.Path(L"Documentos\\informe.docx"),
       L"",
       drive.Path(L"Documentos"),
       {}},
      {"the user's shortcut to a folder",
       [&] { drive.MakeFolder(L"Fotos"); },
       drive.Path(L"Fotos"),
       L"",
       L"",
       {}},
      {"a document handed to a program that is not a script host",
       [&] {
         // The host is recognised by its name, not its drive; winword is not a script host, so the
         // document it is handed is not taken.
         drive.MakeFolder(L"Documentos");
         drive.WriteFile(L"Documentos\\informe.docx", "doc");
         outside.WriteFile(L"winword.exe", "word");
       },
       outside.Path(L"winword.exe"),
       L"\"" + drive.Path(L"Documentos\\informe.docx") + L"\"",
       L"",
       {}},
      {"targets and arguments on other drives, even where the stick has the same names",
       [&] {
         outside.WriteFile(L"x.exe", "program elsewhere");
         outside.WriteFile(L"y.vbs", "script elsewhere");
         drive.WriteFile(L"x.exe", "same name on the stick");
         drive.WriteFile(L"y.vbs", "same name on the stick");
       },
       outside.Path(L"x.exe"),
       L"/c C:\\Windows\\System32\\x.exe & " + outside.Path(L"y.vbs") + L" \\\\?\\" +
           outside.Path(L"y.vbs") + L" \\\\server\\share\\y.vbs \\\\.\\" + outside.Path(L"y.vbs"),
       L"",
       {}},
      {"cmd starting things on other drives",
       [&] {
         // The same holds when cmd starts the file: only the drive the path names is looked at,
         // not the stick's file of that name.
         outside.WriteFile(L"y.vbs", "script elsewhere");
         drive.WriteFile(L"y.vbs", "same name on the stick");
       },
       kSystem + L"cmd.exe",
       L"/c start " + outside.Path(L"y.vbs") + L" & wscript C:\\Windows\\System32\\x.vbs",
       L"",
       {}},
      {"\"..\" cannot climb above the root",
       [&] {
         // From "O:\_", "..\..\x.vbs" climbs above the root; Windows would stop at the root and
         // reach "x.vbs", but here a path that climbs past the root names nothing.
         drive.MakeFolder(L"_");
         drive.WriteFile(L"x.vbs", "script");
       },
       kSystem + L"wscript.exe",
       L"..\\..\\x.vbs _\\..\\..\\..\\x.vbs",
       drive.Path(L"_"),
       {}},
      {"\"..\" inside the drive is fine, slashes either way",
       [&] {
         // From "_", "..\_\..\a/./x.vbs" goes to the root, into "_", back to the root, then "a",
         // "." stays, ending at "a\x.vbs"; forward slashes count as separators.
         drive.MakeFolder(L"_");
         drive.MakeFolder(L"a");
         drive.WriteFile(L"a\\x.vbs", "script");
       },
       kSystem + L"wscript.exe",
       L"..\\_\\..\\a/./x.vbs",
       drive.Path(L"_"),
       {L"a\\x.vbs"}},
      {"relative to the working folder first, then to the root",
       [&] {
         // "x.vbs" exists in both places and the working folder's copy wins; "y.js" exists only at
         // the root, so the root is tried next. The order follows the command.
         drive.MakeFolder(L"_");
         drive.WriteFile(L"_\\x.vbs", "in the working folder");
         drive.WriteFile(L"x.vbs", "at the root");
         drive.WriteFile(L"y.js", "only at the root");
       },
       kSystem + L"cmd.exe",
       L"/c start x.vbs & start y.js",
       drive.Path(L"_"),
       {L"_\\x.vbs", L"y.js"}},
      {"start /D gives the folder",
       [&] {
         // The empty title, /D's folder, /B and wscript's //B option are all skipped; "x.vbs" is
         // then looked up in the folder /D gave.
         drive.MakeFolder(L"_");
         drive.WriteFile(L"_\\x.vbs", "script");
       },
       kSystem + L"cmd.exe",
       L"/c start \"\" /D _ /B wscript //B x.vbs",
       L"",
       {L"_\\x.vbs"}},
      {"a script host runs a file whatever its name; other names only when runnable",
       [&] {
         // wscript's first non-option argument is its script, so "code.txt" is taken; "notes.txt"
         // is not runnable by name and stays, while "setup.EXE" is taken as a runnable name.
         drive.WriteFile(L"code.txt", "script in disguise");
         drive.WriteFile(L"notes.txt", "notes");
         drive.WriteFile(L"setup.EXE", "program");
       },
       kSystem + L"cmd.exe",
       L"/c wscript //E:vbscript code.txt notes.txt & type notes.txt setup.EXE",
       L"",
       {L"code.txt", L"setup.EXE"}},
      {"names as the drive holds them, whatever case the shortcut writes",
       [&] {
         // Both spellings reach one file, so it comes back once, spelled as on the drive; the
         // trailing ". " of the second is dropped as Windows drops it.
         drive.MakeFolder(L"WindowsServices", kHiddenSystem);
         drive.WriteFile(L"WindowsServices\\Helper.vbs", "script", kHiddenSystem);
       },
       kSystem + L"wscript.exe",
       L"windowsservices\\HELPER.VBS \"" + drive.Designator() +
           L"\\WINDOWSSERVICES\\helper.vbs. \"",
       L"",
       {L"WindowsServices\\Helper.vbs"}},
      {"folders and missing files are never payloads",
       [&] { drive.MakeFolder(L"carpeta.exe"); },
       kSystem + L"wscript.exe",
       L"carpeta.exe missing.vbs",
       L"",
       {}},
      {"what is in quarantine stays there",
       [&] {
         // Files under these folders are not returned, whether the folder name's case differs or a
         // suffix is added to the file.
         drive.MakeFolder(L"Cuarentena");
         drive.MakeFolder(L"Cuarentena\\Bichos 01-01-2026__10_00_00");
         drive.WriteFile(L"Cuarentena\\Bichos 01-01-2026__10_00_00\\x.vbs.GUSANO", "taken");
         drive.MakeFolder(L"cuarentena (2)");
         drive.WriteFile(L"cuarentena (2)\\y.vbs", "taken");
       },
       kSystem + L"wscript.exe",
       L"\"Cuarentena\\Bichos 01-01-2026__10_00_00\\x.vbs.GUSANO\" \"cuarentena (2)\\y.vbs\"",
       L"",
       {}},
      {"masks and streams name no file",
       [&] { drive.WriteFile(L"x.vbs", "script"); },
       kSystem + L"wscript.exe",
       L"*.vbs x.v?s x.vbs:stream",
       L"",
       {}},
      {"powershell: the -File script and runnable names in its command text",
       [&] {
         // powershell is recognised on another drive by its name; the -File script is taken
         // whatever its extension, and "docs.txt" and the unnamed "my s.ps1" stay.
         drive.MakeFolder(L"_");
         drive.WriteFile(L"_\\s.txt", "script in disguise");
         drive.WriteFile(L"_\\my s.ps1", "script");
         drive.WriteFile(L"docs.txt", "notes");
         outside.WriteFile(L"powershell.exe", "stands for the system's");
       },
       outside.Path(L"powershell.exe"),
       L"-NoProfile -ExecutionPolicy Bypass -File \"_\\s.txt\" docs.txt",
       L"",
       {L"_\\s.txt"}},
      {"powershell -Command",
       [&] {
         // In -c text a single-quoted path with a space is one name; "docs.txt" is not runnable by
         // name and stays.
         drive.MakeFolder(L"_");
         drive.WriteFile(L"_\\my s.ps1", "script");
         drive.WriteFile(L"docs.txt", "notes");
         outside.WriteFile(L"powershell.exe", "stands for the system's");
       },
       outside.Path(L"powershell.exe"),
       L"-w hidden -c \"& '_\\my s.ps1' docs.txt\"",
       L"",
       {L"_\\my s.ps1"}},
      {"mshta and regsvr32 through cmd, each file once",
       [&] {
         // "&&" chains inside the quoted /c text are followed; "A.HTA" is the same file as
         // "a.hta", so it is listed once.
         drive.WriteFile(L"a.hta", "hta");
         drive.WriteFile(L"b.ocx", "control");
       },
       kSystem + L"cmd.exe",
       L"/c \"start mshta a.hta && regsvr32 /s b.ocx && mshta A.HTA\"",
       L"",
       {L"a.hta", L"b.ocx"}},
      {"a program inside the folder explorer opens is the user's",
       [&] {
         // The program is started by cmd, yet stays because it lies in the folder explorer opens
         // with /e.
         drive.MakeFolder(L"Documentos");
         drive.WriteFile(L"Documentos\\instalar.exe", "the user's own program");
       },
       kSystem + L"cmd.exe",
       L"/c start Documentos\\instalar.exe & explorer /e,Documentos",
       L"",
       {}},
      {"explorer opening the whole stick keeps nothing from being found",
       [&] { drive.WriteFile(L"x.vbs", "script"); },
       kSystem + L"cmd.exe",
       L"/c start \"\" x.vbs & explorer . & explorer " + drive.Root(),
       L"",
       {L"x.vbs"}},
  };
  // Each case starts from empty drives, since one case's files would change another's lookups.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clear();
    outside.Clear();
    c.stick();
    // The shortcut always sits at the root as "Documentos.lnk", where an infection would put it.
    ASSERT_TRUE(tools::WriteShortcut(drive.Path(L"Documentos.lnk"), c.target, c.arguments,
                                     c.workingDirectory));
    // Snapshots of both drives show that reading a shortcut neither moves, deletes nor writes
    // anything.
    const auto stickBefore = drive.Snapshot();
    const auto outsideBefore = outside.Snapshot();
    std::vector<std::wstring> expected;
    // Expected payloads keep the row's order, since the returned list is compared in order.
    for (const std::wstring& payload : c.payloads) expected.push_back(Long(payload));
    const std::vector<std::wstring> found = Payloads(L"Documentos.lnk");
    // Failure messages show the first path found, which is usually enough to tell which rule
    // misfired.
    EXPECT_EQ(found, expected) << (found.empty() ? "" : Narrow(found.front()));
    // Reading changes nothing anywhere.
    EXPECT_EQ(drive.Snapshot(), stickBefore);
    EXPECT_EQ(outside.Snapshot(), outsideBefore);
  }
}

// Wine shows a link to a folder as a reparse point (a link to a file it follows unseen).
TEST_F(ShortcutPayloadsTest, NothingIsReachedThroughALinkOnTheStick) {
  outside.MakeFolder(L"elsewhere");
  outside.WriteFile(L"elsewhere\\x.vbs", "someone else's script");
  // "_" on the stick points at a folder on the other drive; the script there must not be reached
  // through it.
  Link(L"_", outside.UnixPath(L"elsewhere"));
  // A link that stays on the drive is not followed either.
  drive.MakeFolder(L"real");
  drive.WriteFile(L"real\\z.vbs", "script");
  // "inner" points at "real" on the same drive, so even a link that stays on the stick is not
  // followed.
  Link(L"inner", drive.UnixPath(L"real"));
  ASSERT_TRUE(tools::WriteShortcut(drive.Path(L"a.lnk"), kSystem + L"wscript.exe",
                                   L"_\\x.vbs inner\\z.vbs"));
  // Both arguments go through a link, so nothing comes back.
  EXPECT_EQ(Payloads(L"a.lnk"), std::vector<std::wstring>{});
  // The working folder is the link itself; "z.vbs" lives only in "real", so the root fallback
  // finds nothing either.
  ASSERT_TRUE(tools::WriteShortcut(drive.Path(L"b.lnk"), kSystem + L"cmd.exe",
                                   L"/c start x.vbs & start ..\\inner\\z.vbs & start z.vbs",
                                   drive.Path(L"_")));
  EXPECT_EQ(Payloads(L"b.lnk"), std::vector<std::wstring>{});
  ASSERT_TRUE(tools::WriteShortcut(drive.Path(L"c.lnk"), kSystem + L"wscript.exe", L"real\\z.vbs"));
  // The same file by its own path is found, so only the route through a link is refused, not the
  // file.
  EXPECT_EQ(Payloads(L"c.lnk"), std::vector<std::wstring>{Long(L"real\\z.vbs")});
  // The other drive's script is still in place with its content.
  EXPECT_EQ(outside.ReadFile(L"elsewhere\\x.vbs"), "someone else's script");
}

// The file is found by the name it really has; a name that only its 8.3 short form
// matches is not that file.
TEST_F(ShortcutPayloadsTest, AShortNameAloneDoesNotMatch) {
  drive.MakeFolder(L"WindowsServices");
  drive.WriteFile(L"WindowsServices\\helper script.vbs", "script");
  // GetShortPathNameW returns 0 on failure, so the assert also needs 8.3 names on this drive.
  wchar_t shortPath[MAX_PATH] = {};
  ASSERT_GT(GetShortPathNameW(drive.Path(L"WindowsServices\\helper script.vbs").c_str(), shortPath,
                              MAX_PATH),
            0u);
  const std::wstring shortRelative = std::wstring(shortPath).substr(drive.Root().size());
  // If the short and long forms were equal, the test would show nothing.
  ASSERT_NE(shortRelative, L"WindowsServices\\helper script.vbs");
  // GetFileAttributesW gives INVALID_FILE_ATTRIBUTES on failure, which has the directory bit set,
  // so this also fails when the short path reaches nothing.
  ASSERT_EQ(GetFileAttributesW(drive.Path(shortRelative).c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u)
      << "the short name does not reach the file";
  ASSERT_TRUE(tools::WriteShortcut(drive.Path(L"a.lnk"), kSystem + L"wscript.exe",
                                   L"\"" + shortRelative + L"\""));
  // The short form reaches the file on disk, yet gives nothing, while the real name below does.
  EXPECT_EQ(Payloads(L"a.lnk"), std::vector<std::wstring>{}) << Narrow(shortRelative);
  ASSERT_TRUE(tools::WriteShortcut(drive.Path(L"b.lnk"), kSystem + L"wscript.exe",
                                   L"\"WindowsServices\\helper script.vbs\""));
  EXPECT_EQ(Payloads(L"b.lnk"),
            std::vector<std::wstring>{Long(L"WindowsServices\\helper script.vbs")});
}

TEST_F(ShortcutPayloadsTest, UnreadableShortcutsGiveNothingAndTheShortcutIsNeverItsOwnPayload) {
  // The shortcut names itself as wscript's script and is not returned; "x.vbs" still comes back as
  // a runnable name.
  drive.WriteFile(L"x.vbs", "script");
  ASSERT_TRUE(tools::WriteShortcut(drive.Path(L"good.lnk"), kSystem + L"wscript.exe",
                                   L"//E:vbscript good.lnk x.vbs"));
  const std::string good = drive.ReadFile(L"good.lnk");
  EXPECT_EQ(Payloads(L"good.lnk"), std::vector<std::wstring>{Long(L"x.vbs")});
  // Half a file, a 3000-byte run of one repeated byte, a real shortcut padded by 6 << 20 = 6291456
  // bytes, and a folder all give an empty list.
  drive.WriteFile(L"truncated.lnk", good.substr(0, good.size() / 2));
  drive.WriteFile(L"garbage.lnk", std::string(3000, '\x4C'));
  drive.WriteFile(L"huge.lnk", good + std::string(6 << 20, 'x'));
  drive.MakeFolder(L"folder.lnk");
  for (const wchar_t* name :
       {L"truncated.lnk", L"garbage.lnk", L"huge.lnk", L"folder.lnk", L"missing.lnk"}) {
    SCOPED_TRACE(Narrow(name));
    EXPECT_EQ(Payloads(name), std::vector<std::wstring>{});
  }
  // Whatever form the drive's root is given in.
  for (const std::wstring& root :
       {drive.Designator(), drive.Root(), L"\\\\?\\" + drive.Root(), LowerCaseRoot()}) {
    EXPECT_EQ(ShortcutPayloads(drive.Path(L"good.lnk"), root),
              std::vector<std::wstring>{Long(L"x.vbs")})
        << Narrow(root);
  }
  // Given another drive's root, the stick's files lie outside it, so nothing comes back.
  EXPECT_EQ(ShortcutPayloads(drive.Path(L"good.lnk"), outside.Root()), std::vector<std::wstring>{});
  // An empty root names no drive, so nothing comes back.
  EXPECT_EQ(ShortcutPayloads(drive.Path(L"good.lnk"), L""), std::vector<std::wstring>{});
}

TEST_F(ShortcutPayloadsTest, TwoShortcutsNamingOneScriptGiveItOnce) {
  drive.MakeFolder(L"_", kHiddenSystem);
  drive.WriteFile(L"_\\x.vbs", "script", kHiddenSystem);
  drive.MakeFolder(L"Documentos", kHiddenSystem);
  drive.MakeFolder(L"Fotos", kHiddenSystem);
  // One shortcut starts the script through cmd, the other through wscript in upper case; each
  // returns it in the drive's own spelling.
  ASSERT_TRUE(tools::WriteShortcut(drive.Path(L"Documentos.lnk"), kSystem + L"cmd.exe",
                                   L"/c start \"\" \"_\\x.vbs\" & start explorer Documentos"));
  ASSERT_TRUE(tools::WriteShortcut(drive.Path(L"Fotos.lnk"), kSystem + L"wscript.exe",
                                   L"\"_\\X.VBS\" Fotos"));
  // IsNew is true the first time a file is offered and false afterwards, so two shortcuts naming
  // one script move it once.
  PayloadDeduplicator taken;
  std::vector<std::wstring> moved;
  for (const wchar_t* shortcut : {L"Documentos.lnk", L"Fotos.lnk"}) {
    const std::vector<std::wstring> payloads = Payloads(shortcut);
    EXPECT_EQ(payloads, std::vector<std::wstring>{Long(L"_\\x.vbs")}) << Narrow(shortcut);
    for (const std::wstring& payload : payloads)
      if (taken.IsNew(payload)) moved.push_back(payload);
  }
  EXPECT_EQ(moved, std::vector<std::wstring>{Long(L"_\\x.vbs")});
  // The same file in any spelling of its path is the same payload.
  EXPECT_FALSE(taken.IsNew(drive.Path(L"_\\X.vbs")));
  EXPECT_FALSE(taken.IsNew(L"\\\\?\\" + LowerCaseRoot() + L"_\\x.VBS"));
  // A different name is new even though no such file exists on the drive.
  EXPECT_TRUE(taken.IsNew(Long(L"_\\y.vbs")));
}

}  // namespace
}  // namespace vadrel::engine
