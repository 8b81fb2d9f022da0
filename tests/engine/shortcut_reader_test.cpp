#include "engine/shortcut_reader.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <functional>
#include <string>

#include "support/test_drive.h"
#include "support/test_drives.h"
#include "tools/shortcut_writer/shortcut_writer.h"

namespace vadrel::engine {
namespace {

using test::TestDrive;

class ShortcutReaderTest : public ::testing::Test {
 protected:
  // From the Unix side, so that links are removed without being followed.
  void SetUp() override {
    test::RunUnix(L"/usr/bin/find " + Wide(drive.UnixPath(L"")) + L" -mindepth 1 -delete");
  }
  void TearDown() override { SetUp(); }
  static std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
  }
  static std::wstring Wide(const std::string& text) {
    return std::wstring(text.begin(), text.end());
  }

  TestDrive drive{test::kEngineDrives[2]};
};

TEST_F(ShortcutReaderTest, ReadsBackTargetArgumentsAndFolderAsWritten) {
  drive.MakeFolder(L"_");
  drive.WriteFile(L"_\\x.vbs", "script");
  drive.WriteFile(L"Fotos.exe", "program");
  const std::wstring longArguments = L"/c start \"\" \"_\\x.vbs\" & " + std::wstring(3000, L'a');
  struct Case {
    std::wstring target, arguments, workingDirectory;
  };
  const Case cases[] = {
      {L"C:\\windows\\system32\\cmd.exe",
       L"/c start \"\" \"_\\x.vbs\" & start explorer \"_\\Documentos\"", L""},
      {L"C:\\windows\\system32\\wscript.exe", L"\"WindowsServices\\helper.vbs\" //B", drive.Root()},
      {drive.Path(L"Fotos.exe"), L"", L""},
      {L"C:\\windows\\system32\\cmd.exe", longArguments, drive.Path(L"_")},
      // Around the size read first, and past it.
      {L"C:\\windows\\system32\\cmd.exe", std::wstring(1022, L'b'), L""},
      {L"C:\\windows\\system32\\cmd.exe", std::wstring(1023, L'c'), L""},
      {L"C:\\windows\\system32\\cmd.exe", std::wstring(1024, L'd'), L""},
      {L"C:\\windows\\system32\\rundll32.exe",
       L"~$WQWQ.FAT32,_ldr@16 desktop.ini RET TLB \u00f1and\u00fa \u4e2d\u6587", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.arguments.substr(0, 60)));
    ASSERT_TRUE(
        tools::WriteShortcut(drive.Path(L"a.lnk"), c.target, c.arguments, c.workingDirectory));
    const std::optional<ShortcutContents> read = ReadShortcut(drive.Path(L"a.lnk"));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(_wcsicmp(read->target.c_str(), c.target.c_str()), 0) << Narrow(read->target);
    EXPECT_EQ(read->arguments, c.arguments);
    EXPECT_EQ(read->workingDirectory, c.workingDirectory);
    // The long form of the same path reads the same.
    const std::optional<ShortcutContents> again = ReadShortcut(L"\\\\?\\" + drive.Path(L"a.lnk"));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->arguments, c.arguments);
  }
}

TEST_F(ShortcutReaderTest, WhatCannotBeReadAsAShortcutGivesNothing) {
  ASSERT_TRUE(tools::WriteShortcut(drive.Path(L"good.lnk"), L"C:\\windows\\system32\\cmd.exe",
                                   L"/c start \"\" \"_\\x.vbs\""));
  const std::string good = drive.ReadFile(L"good.lnk");
  ASSERT_GT(good.size(), 80u);
  drive.WriteFile(L"truncated.lnk", good.substr(0, good.size() / 3));
  drive.WriteFile(L"header-only.lnk", good.substr(0, 76));
  drive.WriteFile(L"empty.lnk", "");
  drive.WriteFile(L"garbage.lnk", std::string(4096, '\xA5'));
  drive.WriteFile(L"text.lnk", "[InternetShortcut]\r\nURL=http://example.com\r\n");
  // A real shortcut followed by megabytes of padding: refused for its size, not its bytes.
  drive.WriteFile(L"huge.lnk", good + std::string(5 << 20, '\0'));
  drive.MakeFolder(L"folder.lnk");
  EXPECT_TRUE(ReadShortcut(drive.Path(L"good.lnk")).has_value());
  for (const wchar_t* name :
       {L"truncated.lnk", L"header-only.lnk", L"empty.lnk", L"garbage.lnk", L"text.lnk",
        L"huge.lnk", L"folder.lnk", L"linked.lnk", L"missing.lnk"}) {
    SCOPED_TRACE(Narrow(name));
    EXPECT_FALSE(ReadShortcut(drive.Path(name)).has_value());
  }
}

// What CoInitializeEx says on this thread when asked for an apartment: S_OK when the thread
// had no COM, S_FALSE when it had the same model, RPC_E_CHANGED_MODE for the other one.
HRESULT ProbeAndUndo(DWORD model) {
  const HRESULT result = CoInitializeEx(nullptr, model);
  if (SUCCEEDED(result)) CoUninitialize();
  return result;
}

// Runs `work` on a new thread and waits for it. The program's build has no std::thread
// (its threading model is the one Windows XP can run), so the system's threads it is.
void RunOnNewThread(const std::function<void()>& work) {
  HANDLE thread = CreateThread(
      nullptr, 0,
      [](void* parameter) -> DWORD {
        (*static_cast<const std::function<void()>*>(parameter))();
        return 0;
      },
      const_cast<std::function<void()>*>(&work), 0, nullptr);
  ASSERT_NE(thread, nullptr);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
}

TEST_F(ShortcutReaderTest, LeavesTheThreadsComAsItFoundIt) {
  ASSERT_TRUE(
      tools::WriteShortcut(drive.Path(L"a.lnk"), L"C:\\windows\\system32\\cmd.exe", L"/c x.vbs"));
  const std::wstring path = drive.Path(L"a.lnk");

  // A thread without COM: read, and COM is gone again afterwards.
  HRESULT afterwards = E_FAIL;
  bool read = false;
  RunOnNewThread([&] {
    read = ReadShortcut(path).has_value();
    afterwards = ProbeAndUndo(COINIT_APARTMENTTHREADED);
  });
  EXPECT_TRUE(read);
  EXPECT_EQ(afterwards, S_OK);

  // A thread already in the multithreaded apartment: read there, and it stays in it.
  read = false;
  afterwards = E_FAIL;
  RunOnNewThread([&] {
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    read = ReadShortcut(path).has_value();
    afterwards = ProbeAndUndo(COINIT_MULTITHREADED);
    CoUninitialize();
  });
  EXPECT_TRUE(read);
  EXPECT_EQ(afterwards, S_FALSE);

  // A thread holding an apartment through ComApartment across many reads keeps it.
  read = true;
  afterwards = E_FAIL;
  RunOnNewThread([&] {
    ComApartment com;
    ASSERT_TRUE(com.Usable());
    for (int i = 0; i < 3; ++i) read &= ReadShortcut(path).has_value();
    afterwards = ProbeAndUndo(COINIT_APARTMENTTHREADED);
  });
  EXPECT_TRUE(read);
  EXPECT_EQ(afterwards, S_FALSE);
}

}  // namespace
}  // namespace vadrel::engine
