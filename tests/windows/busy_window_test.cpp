#include "windows/busy_window.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include "gui_support.h"

#ifndef PBS_MARQUEE
// Some SDK headers lack the marquee style bit; this supplies it so the style check on the bar
// compiles with them.
#define PBS_MARQUEE 0x08
#endif

namespace vadrel::windows {
namespace {

class BusyWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { window_.Create(); }
  test::MainWindowStandIn main_;
  // Members initialise in declaration order, so main_ already has a created form whose handle can
  // be passed here.
  BusyWindow window_{main_.Form().Handle()};
};

TEST_F(BusyWindowTest, IsAFixedDialogWithOnlyACloseBox) {
  wchar_t caption[64] = {};
  GetWindowTextW(window_.Handle(), caption, 64);
  EXPECT_EQ(std::wstring(caption), L"Trabajando...");
  RECT client{};
  GetClientRect(window_.Handle(), &client);
  EXPECT_EQ(client.right, 321);
  EXPECT_EQ(client.bottom, 95);
  const LONG_PTR style = GetWindowLongPtrW(window_.Handle(), GWL_STYLE);
  EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
  EXPECT_NE(style & WS_SYSMENU, 0);
  // No minimise or maximise box and no resizing frame, while the system menu keeps the close box.
  EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
}

TEST_F(BusyWindowTest, ShowsAnEndlessBarThePictureAndItsCaption) {
  const HWND bar = window_.bar->Handle();
  EXPECT_NE(GetWindowLongPtrW(bar, GWL_STYLE) & PBS_MARQUEE, 0);
  const RECT barRect = test::RectInParent(bar);
  EXPECT_EQ(barRect.left, 16);
  EXPECT_EQ(barRect.top, 64);
  EXPECT_EQ(barRect.right, 16 + 291);
  // Right is left plus width and bottom is top plus height, so the bar is 291 by 20 pixels.
  EXPECT_EQ(barRect.bottom, 64 + 20);

  ASSERT_NE(window_.picture->Bitmap(), nullptr);
  EXPECT_EQ(const_cast<Gdiplus::Bitmap*>(window_.picture->Bitmap())->GetWidth(), 49u);
  EXPECT_EQ(window_.picture->Bounds().left, 40);
  EXPECT_EQ(window_.picture->Bounds().top, 10);

  EXPECT_EQ(window_.label->Caption(), L"Manos a la Obra.....");
  EXPECT_EQ(window_.label->Bounds().left, 112);
  EXPECT_EQ(window_.label->Bounds().top, 24);
  LOGFONTW font{};
  GetObjectW(window_.label->Font(), sizeof font, &font);
  EXPECT_EQ(std::wstring(font.lfFaceName), L"Arial Narrow");
  // A negative height asks for a character height of 19 pixels rather than a cell height.
  EXPECT_EQ(font.lfHeight, -19);
  EXPECT_TRUE(font.lfItalic);
  EXPECT_TRUE(
      test::PaintsColourIn(window_, window_.label->Bounds(), GetSysColor(COLOR_WINDOWTEXT)));
}

// The command it shows cannot stop half-way: a close request (the close box, Alt+F4,
// Escape) changes nothing.
TEST_F(BusyWindowTest, ACloseRequestIsIgnored) {
  window_.Show();
  SendMessageW(window_.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  // PressKey is false when no window of the thread is focused or active, so asserting it proves
  // the Escape reached a window.
  ASSERT_TRUE(test::PressKey(VK_ESCAPE));
  EXPECT_TRUE(window_.Visible());
  EXPECT_TRUE(IsWindow(window_.Handle()));
  EXPECT_FALSE(main_.Form().Visible());
}

}  // namespace
}  // namespace vadrel::windows
