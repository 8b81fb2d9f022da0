// Times the full clean as the user runs it: the real main window's clean button handler
// with its progress window, on a drive given on the command line. Its final message box
// is closed as soon as it appears, which is where the time is taken.
//   vadrel_window_bench.exe K:
#include <windows.h>

#include <cstdio>
#include <string>

#include "app/application.h"
#include "resources/named_resources.h"

namespace {

LARGE_INTEGER g_start;
double g_seconds = -1;
wchar_t g_message[256] = {};
HHOOK g_hook = nullptr;

double SecondsSince(const LARGE_INTEGER& start) {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(now.QuadPart - start.QuadPart) / frequency.QuadPart;
}

// The final message box is the end of the command: take the time, then answer it.
LRESULT CALLBACK WatchForMessageBox(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE && g_seconds < 0) {
    wchar_t cls[16] = {};
    GetClassNameW(reinterpret_cast<HWND>(wParam), cls, 16);
    if (wcscmp(cls, L"#32770") == 0) {
      g_seconds = SecondsSince(g_start);
      // 0xFFFF: the message box's text control.
      GetDlgItemTextW(reinterpret_cast<HWND>(wParam), 0xFFFF, g_message, 256);
      PostMessageW(reinterpret_cast<HWND>(wParam), WM_COMMAND, IDOK, 0);
    }
  }
  return CallNextHookEx(g_hook, code, wParam, lParam);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2 || wcslen(argv[1]) != 2) {
    std::fprintf(stderr, "usage: vadrel_window_bench.exe K:\n");
    return 2;
  }
  const wchar_t letter = argv[1][0];
  vadrel::resources::RegisterNamedResources();
  vadrel::app::Application application;
  vadrel::app::MainWindow& form = application.Window();
  // The benchmark drive is a fixed one: let the list take it as a USB disk.
  form.isUsbBusDrive = [letter](wchar_t l) { return l == letter; };
  vadrel::app::DriveListRefresh(*form.driveList, form.isUsbBusDrive);
  const auto items = form.driveList->Items();
  int index = -1;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i][0] == letter) index = static_cast<int>(i);
  }
  if (index < 0) {
    std::fprintf(stderr, "drive not listed\n");
    return 1;
  }
  form.Show();
  form.driveList->SetItemIndex(index);
  g_hook = SetWindowsHookExW(WH_CBT, WatchForMessageBox, nullptr, GetCurrentThreadId());
  QueryPerformanceCounter(&g_start);
  form.OnCleanClicked();
  UnhookWindowsHookEx(g_hook);
  std::printf("window: %.2f s, final message: %ls\n", g_seconds, g_message);
  std::printf("SECONDS %.3f\n", g_seconds);
  return 0;
}
