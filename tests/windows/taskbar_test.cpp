// Which windows have a taskbar button of their own.
#include <gtest/gtest.h>

#include "gui_support.h"
#include "windows/about_window.h"
#include "windows/busy_window.h"
#include "windows/progress_window.h"

namespace vadrel::windows {
namespace {

// The main window is hidden while a command runs: the command's window keeps the
// program on the taskbar. The About window shows over the main window and is owned by it,
// so it has no button of its own.
TEST(TaskbarTest, OnlyTheWindowsOfACommandHaveAButtonBesideTheMainWindows) {
  test::MainWindowStandIn main;
  ProgressWindow progress(main.Form().Handle());
  BusyWindow busy(main.Form().Handle());
  AboutWindow about(main.Form().Handle());
  const struct {
    const char* name;
    toolkit::Form& window;
    bool ownButton;
  } windows[] = {{"progress", progress, true}, {"busy", busy, true}, {"about", about, false}};
  for (const auto& w : windows) {
    SCOPED_TRACE(w.name);
    w.window.Create();
    const LONG_PTR exStyle = GetWindowLongPtrW(w.window.Handle(), GWL_EXSTYLE);
    EXPECT_EQ((exStyle & WS_EX_APPWINDOW) != 0, w.ownButton);
    EXPECT_EQ(GetWindow(w.window.Handle(), GW_OWNER), main.Form().Handle());
  }
}

}  // namespace
}  // namespace vadrel::windows
