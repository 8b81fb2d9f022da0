// The new toolkit controls on their own, on a plain form.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <gtest/gtest.h>

#include "gui_support.h"
#include "toolkit/button.h"
#include "toolkit/form.h"
#include "toolkit/page_control.h"
#include "toolkit/text_field.h"

namespace vadrel::toolkit {
namespace {

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override { form_.Create(); }
  Form form_{FormStyle{L"Prueba", 300, 300, Border::Dialog, false, false}};
};

TEST_F(ControlsTest, ButtonClicksReachOnlyTheirOwnHandler) {
  Button first(form_.Handle(), Box(10, 10, 75, 25), L"Uno");
  Button second(form_.Handle(), Box(10, 40, 75, 25), L"Dos");
  int firstClicks = 0, secondClicks = 0;
  first.onClick = [&] { ++firstClicks; };
  second.onClick = [&] { ++secondClicks; };
  SendMessageW(first.Handle(), BM_CLICK, 0, 0);
  SendMessageW(first.Handle(), BM_CLICK, 0, 0);
  SendMessageW(second.Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(firstClicks, 2);
  EXPECT_EQ(secondClicks, 1);
}

TEST_F(ControlsTest, ControlsDestroyedBeforeTheirFormLeaveNoWindowBehind) {
  HWND button = nullptr;
  {
    Button b(form_.Handle(), Box(10, 10, 75, 25), L"Uno");
    button = b.Handle();
    ASSERT_TRUE(IsWindow(button));
  }
  EXPECT_FALSE(IsWindow(button));
  // A notification from a control that is gone is simply not ours.
  EXPECT_EQ(SendMessageW(form_.Handle(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
                         reinterpret_cast<LPARAM>(button)),
            0);
}

TEST_F(ControlsTest, ReadOnlyFieldsRefuseTypingAndEditableOnesTakeIt) {
  TextField locked(form_.Handle(), Box(10, 10, 200, 15), L"fijo", TextFieldStyle{0, 0, true});
  TextField open(form_.Handle(), Box(10, 40, 200, 15), L"", TextFieldStyle{0, 0, false});
  for (wchar_t c : std::wstring(L"abc")) {
    SendMessageW(locked.Handle(), WM_CHAR, c, 1);
    SendMessageW(open.Handle(), WM_CHAR, c, 1);
  }
  EXPECT_EQ(locked.Text(), L"fijo");
  EXPECT_EQ(open.Text(), L"abc");
}

TEST_F(ControlsTest, FieldsPaintInTheirOwnColours) {
  const TextFieldStyle style{RGB(10, 20, 30), RGB(200, 210, 220), true};
  TextField field(form_.Handle(), Box(10, 10, 200, 15), L"x", style);
  HDC dc = GetDC(field.Handle());
  const LRESULT brush =
      SendMessageW(form_.Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                   reinterpret_cast<LPARAM>(field.Handle()));
  EXPECT_EQ(GetTextColor(dc), RGB(10, 20, 30));
  EXPECT_EQ(GetBkColor(dc), RGB(200, 210, 220));
  ReleaseDC(field.Handle(), dc);
  LOGBRUSH info{};
  ASSERT_NE(brush, 0);
  GetObjectW(reinterpret_cast<HBRUSH>(brush), sizeof info, &info);
  EXPECT_EQ(info.lbColor, RGB(200, 210, 220));
}

TEST_F(ControlsTest, PagesShowOnlyTheSelectedSheetAndReportUserChanges) {
  PageControl pages(form_.Handle(), Box(5, 5, 290, 290));
  pages.AddSheet(L"A");
  pages.AddSheet(L"B");
  pages.AddSheet(L"C");
  int changes = 0;
  pages.onChange = [&] { ++changes; };
  form_.Show();
  auto shown = [&] {
    std::vector<bool> v;
    for (int i = 0; i < pages.PageCount(); ++i)
      v.push_back(IsWindowVisible(pages.Page(i).Handle()));
    return v;
  };
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));

  RECT tab{};
  SendMessageW(pages.Handle(), TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&tab));
  const POINT at = test::Centre(tab);
  SendMessageW(pages.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  SendMessageW(pages.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  EXPECT_EQ(pages.ActivePageIndex(), 1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));

  pages.SetActivePageIndex(2);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(changes, 1);  // only the user's choices are reported

  // Every sheet covers the same area, inside the tabs' frame and below the tab row.
  const RECT area = pages.PageArea();
  for (int i = 0; i < pages.PageCount(); ++i) {
    const RECT r = test::RectInParent(pages.Page(i).Handle());
    EXPECT_TRUE(EqualRect(&r, &area)) << "sheet " << i;
  }
  EXPECT_GE(area.top, tab.bottom);
  form_.Hide();
}

}  // namespace
}  // namespace vadrel::toolkit
