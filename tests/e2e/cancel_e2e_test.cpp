#include <gtest/gtest.h>

#include <string>

#include "e2e/program_driver.h"
#include "e2e/stick_fixture.h"
#include "support/test_drives.h"

namespace vadrel::test {
namespace {

constexpr int kWormFolders = 6;
constexpr POINT kCancelButton{336, 141};

// Big program files make the scan take seconds (every program is digested), so a cancel
// click lands in the middle of it. They are sparse: no real gigabytes are written.
void MakeBigSparseFile(const TestDrive& drive, const std::wstring& relative, LONGLONG size) {
  HANDLE file = CreateFileW((L"\\\\?\\" + drive.Path(relative)).c_str(), GENERIC_WRITE, 0, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  LARGE_INTEGER end;
  end.QuadPart = size;
  ASSERT_TRUE(SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file));
  CloseHandle(file);
}

int StillHiddenWorms(const TestDrive& drive) {
  int hidden = 0;
  for (int i = 0; i < kWormFolders; ++i) {
    std::wstring worm = L"carpeta" + std::to_wstring(i) + L"\\setup.exe";
    if (drive.Exists(worm)) ++hidden;
  }
  return hidden;
}

// Hidden folders, each with a big program that keeps the scan busy and a worm after it.
void MakeSlowInfectedStick(const TestDrive& stick) {
  for (int i = 0; i < kWormFolders; ++i) {
    std::wstring folder = L"carpeta" + std::to_wstring(i);
    stick.MakeFolder(folder, kHiddenSystem);
    ASSERT_NO_FATAL_FAILURE(MakeBigSparseFile(stick, folder + L"\\grande.exe", 700LL << 20));
    stick.WriteFile(folder + L"\\setup.exe", std::string(3584, 'w'), kHiddenSystem);
  }
}

// Starts the program and a full clean of the stick; returns the progress window.
HWND StartFullClean(ProgramDriver& program) {
  if (!program.Start() || !program.SelectDrive(L"V:\\INFECTADO")) return nullptr;
  program.Click(program.MainWindow(), 90, 195);
  return program.WaitForWindow(L"", L"VadrelWindow", 10000);
}

int Count(const std::wstring& message) {
  const std::wstring head = L"LIMPIEZA REALIZADA CON EXITO .......!!!!\rVirus Eliminados: ";
  if (message.rfind(head, 0) != 0) return -1;
  return std::stoi(message.substr(head.size()));
}

TEST(CancelEndToEnd, StopsTheScanReportsTheMovesSoFarAndTheNextRunStartsAfresh) {
  TestDrive stick(kInfectedRemovable);
  stick.Clear();
  stick.WriteFile(L"a.lnk", "shortcut");
  ASSERT_NO_FATAL_FAILURE(MakeSlowInfectedStick(stick));

  ProgramDriver program;
  HWND progress = StartFullClean(program);
  ASSERT_NE(progress, nullptr);
  Sleep(1500);
  program.Click(progress, kCancelButton.x, kCancelButton.y);
  HWND box = program.WaitForMessageBox(120000);
  ASSERT_NE(box, nullptr);
  int firstCount = Count(ProgramDriver::MessageText(box));
  program.ClickOk(box);
  program.Settle();

  // The message tells exactly what is in quarantine; the scan did not reach everything.
  auto runs = QuarantineRuns(stick);
  ASSERT_EQ(runs.size(), 1u);
  // The run's record aside.
  EXPECT_EQ(firstCount, static_cast<int>(FolderNames(stick, L"Cuarentena\\" + runs[0]).size()) - 1);
  int left = StillHiddenWorms(stick);
  EXPECT_GT(left, 0) << "the scan was not cancelled";
  EXPECT_EQ(firstCount, 1 + kWormFolders - left);

  // The next run: a fresh progress window, its own count from zero, the whole drive.
  program.Click(program.MainWindow(), 90, 195);
  HWND second = program.WaitForWindow(L"", L"VadrelWindow", 10000);
  EXPECT_NE(second, progress);
  box = program.WaitForMessageBox(300000);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Count(ProgramDriver::MessageText(box)), left);
  program.ClickOk(box);
  EXPECT_EQ(StillHiddenWorms(stick), 0);
}

// Alt+F4 (or the system menu's Close) on the progress window used to bring the main window
// back while the scan went on, and a second click then started a second clean inside the
// first one. A close request is now a cancel request, and a command never starts while
// another runs, even if the main window is forced into view.
TEST(CancelEndToEnd, ACloseRequestCancelsTheRunAndNoSecondCommandStartsMeanwhile) {
  TestDrive stick(kInfectedRemovable);
  stick.Clear();
  ASSERT_NO_FATAL_FAILURE(MakeSlowInfectedStick(stick));

  ProgramDriver program;
  HWND progress = StartFullClean(program);
  ASSERT_NE(progress, nullptr);
  Sleep(1000);
  EXPECT_FALSE(IsWindowVisible(program.MainWindow()));
  // The progress window covers the clean button on screen: the click goes to it directly.
  ShowWindow(program.MainWindow(), SW_SHOWNOACTIVATE);
  PostMessageW(program.MainWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(90, 195));
  PostMessageW(program.MainWindow(), WM_LBUTTONUP, 0, MAKELPARAM(90, 195));
  PostMessageW(progress, WM_SYSCOMMAND, SC_CLOSE, 0);

  HWND box = program.WaitForMessageBox(120000);
  ASSERT_NE(box, nullptr);
  const int count = Count(ProgramDriver::MessageText(box));
  program.ClickOk(box);
  program.Settle(2000);
  EXPECT_EQ(program.WaitForMessageBox(500), nullptr) << "a second command ran";
  EXPECT_EQ(QuarantineRuns(stick).size(), 1u);
  const int left = StillHiddenWorms(stick);
  EXPECT_GT(left, 0) << "the close request did not stop the scan";
  EXPECT_EQ(count, kWormFolders - left);
}

}  // namespace
}  // namespace vadrel::test
