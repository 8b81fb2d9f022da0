// A stick infected the modern way: folder shortcuts at the root that all start one hidden
// script, then open the real (hidden) folder. The clean takes the script with the
// shortcuts, records why, and leaves every file of the user where it was.
#include <gtest/gtest.h>

#include <string>

#include "engine/commands.h"
#include "engine/null_progress.h"
#include "engine/quarantine_record.h"
#include "support/test_drive.h"
#include "support/test_drives.h"
#include "tools/shortcut_writer/shortcut_writer.h"

namespace vadrel::engine {
namespace {

using test::TestDrive;

constexpr DWORD kHiddenSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
const wchar_t* const kFolders[] = {L"Documentos", L"Fotos", L"M\u00fasica"};

class ShortcutCleanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    drive.Clear();
    drive.MakeFolder(L"WindowsServices", kHiddenSystem);
    drive.WriteFile(L"WindowsServices\\helper.vbs", "CreateObject(\"WScript.Shell\")",
                    kHiddenSystem);
    for (const wchar_t* folder : kFolders) {
      drive.MakeFolder(folder, kHiddenSystem);
      drive.WriteFile(std::wstring(folder) + L"\\nota.txt", "mis datos", kHiddenSystem);
      drive.WriteFile(std::wstring(folder) + L"\\programa.exe", "mi programa");
      ASSERT_TRUE(tools::WriteShortcut(
          drive.Path(std::wstring(folder) + L".lnk"), L"C:\\windows\\system32\\cmd.exe",
          L"/c start wscript /e:VBScript WindowsServices\\helper.vbs & start explorer \"" +
              std::wstring(folder) + L"\"",
          drive.Root()));
    }
    userFiles = {L"Documentos\\nota.txt",     L"Fotos\\nota.txt",     L"M\u00fasica\\nota.txt",
                 L"Documentos\\programa.exe", L"Fotos\\programa.exe", L"M\u00fasica\\programa.exe"};
  }
  void TearDown() override { drive.Clear(); }

  TestDrive drive{test::kEngineDrives[2]};
  std::vector<std::wstring> userFiles;
};

TEST_F(ShortcutCleanTest, TheScriptTheShortcutsStartIsQuarantinedOnceAndRecorded) {
  NullProgress progress;
  const CommandResult result = RunFullClean(drive.Designator(), progress);
  ASSERT_TRUE(result.quarantineMade);
  EXPECT_EQ(result.moved, 4);  // three shortcuts and the script they all start
  EXPECT_EQ(result.notMoved, 0);
  EXPECT_FALSE(drive.Exists(L"WindowsServices\\helper.vbs"));
  const std::wstring run = result.quarantineFolder.substr(drive.Root().size()) + L"\\";
  EXPECT_EQ(drive.ReadFile(run + L"helper.vbs.GUSANO"), "CreateObject(\"WScript.Shell\")");

  const QuarantineRecord record = ReadQuarantineRecord(result.quarantineFolder);
  ASSERT_TRUE(record.readable);
  ASSERT_EQ(record.events.size(), 4u);
  // The first shortcut in the listing names the script: its move comes just before its own.
  EXPECT_EQ(record.events[0].nameInRun, L"helper.vbs.GUSANO");
  EXPECT_EQ(record.events[0].path, L"\\WindowsServices\\helper.vbs");
  EXPECT_EQ(record.events[0].reason,
            std::wstring(move_reason::kLaunchedByShortcut) + L"\\" + record.events[1].nameInRun);
  for (size_t i = 1; i < record.events.size(); ++i)
    EXPECT_EQ(record.events[i].reason, move_reason::kRootShortcut);

  for (const std::wstring& file : userFiles) {
    EXPECT_TRUE(drive.Exists(file)) << std::string(file.begin(), file.end());
    EXPECT_EQ(drive.Attributes(file) & kHiddenSystem, 0u);
  }
}

TEST_F(ShortcutCleanTest, ShortcutsOnlyTakesThePayloadToo) {
  NullProgress progress;
  const CommandResult result = RunShortcutsOnly(drive.Designator(), progress);
  EXPECT_EQ(result.moved, 4);
  EXPECT_FALSE(drive.Exists(L"WindowsServices\\helper.vbs"));
  for (const std::wstring& file : userFiles) EXPECT_TRUE(drive.Exists(file));
}

}  // namespace
}  // namespace vadrel::engine
