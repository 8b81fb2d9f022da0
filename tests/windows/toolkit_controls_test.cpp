// The new toolkit controls on their own, on a plain form.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <gtest/gtest.h>

#include "gui_support.h"
#include "toolkit/button.h"
#include "toolkit/creation_error.h"
#include "toolkit/form.h"
#include "toolkit/list_box.h"
#include "toolkit/page_control.h"
#include "toolkit/picture_button.h"
#include "toolkit/progress_bar.h"
#include "toolkit/text_field.h"

namespace vadrel::toolkit {
namespace {

// Every test gets a created 300 by 300 dialog-bordered form as parent for its controls.
class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override { form_.Create(); }
  Form form_{FormStyle{
      .caption = L"Prueba", .clientWidth = 300, .clientHeight = 300, .border = Border::Dialog}};
};

TEST_F(ControlsTest, ButtonClicksReachOnlyTheirOwnHandler) {
  Button first(form_.Handle(), Box(10, 10, 75, 25), L"Uno");
  Button second(form_.Handle(), Box(10, 40, 75, 25), L"Dos");
  int firstClicks = 0, secondClicks = 0;
  first.onClick = [&] { ++firstClicks; };
  second.onClick = [&] { ++secondClicks; };
  // Two clicks on the first and one on the second must reach only their own onClick.
  SendMessageW(first.Handle(), BM_CLICK, 0, 0);
  SendMessageW(first.Handle(), BM_CLICK, 0, 0);
  SendMessageW(second.Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(firstClicks, 2);
  EXPECT_EQ(secondClicks, 1);
}

TEST_F(ControlsTest, ControlsDestroyedBeforeTheirFormLeaveNoWindowBehind) {
  HWND button = nullptr;
  {
    // Leaving this scope destroys the button and must destroy its window with it.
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
  // The read-only field keeps its text under WM_CHAR; the editable one takes each character.
  TextField locked(form_.Handle(), Box(10, 10, 200, 15), L"fijo", TextFieldStyle{.readOnly = true});
  TextField open(form_.Handle(), Box(10, 40, 200, 15), L"", TextFieldStyle{});
  for (wchar_t c : std::wstring(L"abc")) {
    SendMessageW(locked.Handle(), WM_CHAR, c, 1);
    SendMessageW(open.Handle(), WM_CHAR, c, 1);
  }
  EXPECT_EQ(locked.Text(), L"fijo");
  EXPECT_EQ(open.Text(), L"abc");
}

// Every control answers its own colour request, whichever message its class sends: the
// form only hands the request back to the control.
TEST_F(ControlsTest, ControlsPaintInTheirOwnColoursThroughTheirForm) {
  const COLORREF text = RGB(10, 20, 30), back = RGB(200, 210, 220);
  TextField locked(form_.Handle(), Box(10, 10, 200, 15), L"x",
                   TextFieldStyle{.textColour = text, .background = back, .readOnly = true});
  TextField open(form_.Handle(), Box(10, 30, 200, 15), L"x",
                 TextFieldStyle{.textColour = text, .background = back});
  ListBox list(form_.Handle(), Box(10, 50, 200, 100), FontSpec{}, text, back);
  const struct {
    const char* name;
    HWND control;
    UINT message;
  } requests[] = {{"read-only field", locked.Handle(), WM_CTLCOLORSTATIC},
                  {"editable field", open.Handle(), WM_CTLCOLOREDIT},
                  {"list", list.Handle(), WM_CTLCOLORLISTBOX}};
  for (const auto& request : requests) {
    SCOPED_TRACE(request.name);
    HDC dc = GetDC(request.control);
    // The DC is set to black on white first, so the checks below see only colours the control
    // chose.
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    // The form forwards each colour message to the control named in lParam and returns that
    // control's brush.
    const LRESULT brush =
        SendMessageW(form_.Handle(), request.message, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(request.control));
    EXPECT_EQ(GetTextColor(dc), text);
    EXPECT_EQ(GetBkColor(dc), back);
    ReleaseDC(request.control, dc);
    LOGBRUSH info{};
    ASSERT_NE(brush, 0);
    GetObjectW(reinterpret_cast<HBRUSH>(brush), sizeof info, &info);
    // The returned brush must be the control's background colour.
    EXPECT_EQ(info.lbColor, back);
  }
}

// A control the system refuses to create is reported to whoever asked for it; nothing
// goes on with a null handle.
TEST_F(ControlsTest, AControlThatCannotBeCreatedIsReported) {
  // One entry per control kind, keyed by the window class the system is made to refuse; each
  // create lambda builds the control and lets it go at once.
  const struct {
    const wchar_t* windowClass;
    std::function<void()> create;
  } kinds[] = {
      {L"Button", [&] { Button b(form_.Handle(), Box(0, 0, 10, 10), L"x"); }},
      {L"Button", [&] { PictureButton b(form_.Handle(), Box(0, 0, 10, 10), L"pista"); }},
      {L"Edit", [&] { TextField f(form_.Handle(), Box(0, 0, 10, 10), L"", TextFieldStyle{}); }},
      {L"ListBox", [&] { ListBox l(form_.Handle(), Box(0, 0, 10, 10), FontSpec{}, 0, 0); }},
      {L"msctls_progress32", [&] { ProgressBar p(form_.Handle(), Box(0, 0, 10, 10)); }},
      {L"SysTabControl32", [&] { PageControl p(form_.Handle(), Box(0, 0, 10, 10)); }},
      {L"VadrelWindow", [] { Form(FormStyle{.caption = L"Otra"}).Create(); }},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(kind.windowClass)));
    // The veto lasts only for this iteration, so each kind is refused alone.
    test::CreationVeto veto(kind.windowClass);
    ASSERT_TRUE(veto.Installed());
    // A refused window must surface as CreationError, not as a control with a null handle.
    EXPECT_THROW(kind.create(), CreationError);
  }
  // Without the veto the same controls come up.
  EXPECT_NO_THROW(ListBox(form_.Handle(), Box(0, 0, 10, 10), FontSpec{}, 0, 0));
}

TEST_F(ControlsTest, PagesShowOnlyTheSelectedSheetAndReportUserChanges) {
  PageControl pages(form_.Handle(), Box(5, 5, 290, 290));
  pages.AddSheet(L"A");
  pages.AddSheet(L"B");
  pages.AddSheet(L"C");
  int changes = 0;
  pages.onChange = [&] { ++changes; };
  form_.Show();
  // Lists each sheet's visibility in page order.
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
  // A press and release on the second tab's centre acts as a user selection.
  SendMessageW(pages.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  SendMessageW(pages.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  EXPECT_EQ(pages.ActivePageIndex(), 1);
  // The user's tab change fires onChange once.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));

  // Selecting in code shows the third sheet but must not fire onChange.
  pages.SetActivePageIndex(2);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(changes, 1);  // only the user's choices are reported

  // Every sheet covers the same area, inside the tabs' frame and below the tab row.
  const RECT area = pages.PageArea();
  for (int i = 0; i < pages.PageCount(); ++i) {
    const RECT r = test::RectInParent(pages.Page(i).Handle());
    EXPECT_TRUE(EqualRect(&r, &area)) << "sheet " << i;
  }
  // The sheets start at or below the bottom of the tab row.
  EXPECT_GE(area.top, tab.bottom);
  form_.Hide();
}

}  // namespace
}  // namespace vadrel::toolkit
