#include "windows/progress_window.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "gui_support.h"
#include "toolkit/message_pump.h"

namespace vadrel::windows {
namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// A fresh progress window made current, as the full clean makes one, with a stand-in
// for the main window behind it.
class ProgressWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RemovedCount = 0;
    CancelRequested = false;
    window_ = std::make_unique<TForm2>(main_.Form().Handle());
    window_->Create();
    Form2 = window_.get();
  }
  void TearDown() override {
    Form2 = nullptr;
    RemovedCount = 0;
    CancelRequested = false;
  }

  test::MainWindowStandIn main_;
  std::unique_ptr<TForm2> window_;
};

TEST_F(ProgressWindowTest, StartsAtZeroWithBlueCountsAndAnEmptyBar) {
  EXPECT_EQ(window_->Label4->Caption(), L"0");
  EXPECT_EQ(window_->Label6->Caption(), L" 0");
  EXPECT_EQ(window_->Label9->Caption(), L"0");
  EXPECT_EQ(window_->Label2->Caption(), L"0%");
  EXPECT_EQ(window_->Label1->Caption(), L"Trabajando, por favor espere ...");
  EXPECT_EQ(window_->Label5->Caption(),
            L"Total de Datos ..........................................");
  EXPECT_EQ(window_->Label7->Caption(), L"Datos Procesados ....................................");
  EXPECT_EQ(window_->Label8->Caption(), L"Virus Eliminados ......................................");
  for (const toolkit::Label* count : {window_->Label4, window_->Label5, window_->Label6,
                                      window_->Label7, window_->Label8, window_->Label9}) {
    EXPECT_EQ(count->Colour(), kBlue) << "caption " << testing::PrintToString(count->Caption());
  }
  EXPECT_EQ(window_->Label1->Colour(), RGB(0, 128, 0));
  EXPECT_EQ(window_->Label2->Colour(), RGB(128, 0, 128));
  EXPECT_EQ(window_->ProgressBar1->Position(), 0);
  EXPECT_EQ(SendMessageW(window_->ProgressBar1->Handle(), PBM_GETPOS, 0, 0), 0);
  EXPECT_FALSE(window_->Visible());
}

TEST_F(ProgressWindowTest, IsABorderlessWindowOfTheDesignedSize) {
  RECT client{};
  GetClientRect(window_->Handle(), &client);
  EXPECT_EQ(client.right, 379);
  EXPECT_EQ(client.bottom, 180);
  const LONG_PTR style = GetWindowLongPtrW(window_->Handle(), GWL_STYLE);
  EXPECT_EQ(style & WS_CAPTION, 0);
  EXPECT_EQ(style & WS_THICKFRAME, 0);
  EXPECT_EQ(GetWindowTextLengthW(window_->Handle()), 0);
  EXPECT_EQ(GetWindow(window_->Handle(), GW_OWNER), main_.Form().Handle());
}

struct Placement {
  const char* name;
  RECT (*actual)(const TForm2&);
  RECT expected;
};

void PrintTo(const Placement& p, std::ostream* os) { *os << p.name; }

class ProgressLayoutTest : public ProgressWindowTest,
                           public ::testing::WithParamInterface<Placement> {};

TEST_P(ProgressLayoutTest, ControlSitsWhereTheWindowIsDrawn) {
  const Placement& p = GetParam();
  const RECT actual = p.actual(*window_);
  EXPECT_EQ(actual.left, p.expected.left);
  EXPECT_EQ(actual.top, p.expected.top);
  EXPECT_EQ(actual.right, p.expected.right);
  EXPECT_EQ(actual.bottom, p.expected.bottom);
}

// Auto-sized labels: only the edges the layout fixes are compared, the other from the text.
RECT LeftTop(const toolkit::Label* l, RECT design) {
  const RECT b = l->Bounds();
  return RECT{b.left, b.top, design.right, design.bottom};
}
RECT RightTop(const toolkit::Label* l, RECT design) {
  const RECT b = l->Bounds();
  return RECT{design.left, b.top, b.right, design.bottom};
}

INSTANTIATE_TEST_SUITE_P(
    Controls, ProgressLayoutTest,
    ::testing::Values(
        Placement{"Image1", [](const TForm2& f) { return f.Image1->Bounds(); },
                  RECT{0, 0, 380, 180}},
        Placement{"GroupBox1", [](const TForm2& f) { return f.GroupBox1->Bounds(); },
                  RECT{15, 8, 360, 104}},
        Placement{"ProgressBar1",
                  [](const TForm2& f) { return test::RectInParent(f.ProgressBar1->Handle()); },
                  RECT{15, 142, 303, 162}},
        Placement{"BitBtn1",
                  [](const TForm2& f) { return test::RectInParent(f.BitBtn1->Handle()); },
                  RECT{312, 120, 360, 162}},
        Placement{"Label5",
                  [](const TForm2& f) {
                    return LeftTop(f.Label5, {0, 0, 1, 1});
                  },
                  RECT{23, 24, 1, 1}},
        Placement{"Label4",
                  [](const TForm2& f) {
                    return RightTop(f.Label4, {0, 0, 1, 1});
                  },
                  RECT{0, 24, 356, 1}},
        Placement{"Label6",
                  [](const TForm2& f) {
                    return RightTop(f.Label6, {0, 0, 1, 1});
                  },
                  RECT{0, 48, 356, 1}},
        // In the group box: its client area starts at 17, 24.
        Placement{"Label8",
                  [](const TForm2& f) {
                    return LeftTop(f.Label8, {0, 0, 1, 1});
                  },
                  RECT{23, 80, 1, 1}},
        Placement{"Label9",
                  [](const TForm2& f) {
                    return RightTop(f.Label9, {0, 0, 1, 1});
                  },
                  RECT{0, 80, 355, 1}},
        Placement{"Label1",
                  [](const TForm2& f) {
                    return LeftTop(f.Label1, {0, 0, 1, 1});
                  },
                  RECT{40, 120, 1, 1}},
        Placement{"Label2",
                  [](const TForm2& f) {
                    return LeftTop(f.Label2, {0, 0, 1, 1});
                  },
                  RECT{256, 116, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressWindowTest, LongCountsGrowToTheLeftWithTheRightEdgeFixed) {
  const RECT before = window_->Label6->Bounds();
  window_->EntryProcessed(1234567);
  window_->Flush();
  const RECT after = window_->Label6->Bounds();
  EXPECT_EQ(window_->Label6->Caption(), L"1234567");
  EXPECT_EQ(after.right, 356);
  EXPECT_LT(after.left, before.left);
  EXPECT_GT(after.right - after.left, 3 * (before.right - before.left));

  RemovedCount = 1234566;
  NoteRemoval();
  EXPECT_EQ(window_->Label9->Caption(), L"1234567");
  EXPECT_EQ(window_->Label9->Bounds().right, 355);
  EXPECT_EQ(window_->Label9->Bounds().right - window_->Label9->Bounds().left,
            after.right - after.left);
}

TEST_F(ProgressWindowTest, RemovalsCountUpAndTurnTheThirdRowRed) {
  NoteRemoval();
  EXPECT_EQ(RemovedCount, 1);
  EXPECT_EQ(window_->Label9->Caption(), L"1");
  EXPECT_EQ(window_->Label8->Colour(), kRed);
  EXPECT_EQ(window_->Label9->Colour(), kRed);
  EXPECT_TRUE(test::PaintsColourIn(*window_, window_->Label9->Bounds(), kRed));
  EXPECT_FALSE(test::PaintsColourIn(*window_, window_->Label9->Bounds(), kBlue));

  NoteRemoval();
  EXPECT_EQ(RemovedCount, 2);
  EXPECT_EQ(window_->Label9->Caption(), L"2");
  EXPECT_EQ(window_->Label8->Colour(), kRed);
  // The other rows keep their colour.
  EXPECT_EQ(window_->Label6->Colour(), kBlue);
  EXPECT_TRUE(test::PaintsColourIn(*window_, window_->Label4->Bounds(), kBlue));
}

TEST_F(ProgressWindowTest, RemovalsGoToTheCurrentWindowOnly) {
  TForm2 earlier(main_.Form().Handle());
  earlier.Create();
  RemovedCount = 4;
  NoteRemoval();  // Form2 is still the fixture's window
  Form2 = &earlier;
  NoteRemoval();
  EXPECT_EQ(RemovedCount, 6);
  EXPECT_EQ(earlier.Label9->Caption(), L"6");
  EXPECT_EQ(window_->Label9->Caption(), L"5");
  EXPECT_FALSE(earlier.Visible());
  Form2 = window_.get();
}

TEST(NoteRemovalWithoutWindowTest, StillCounts) {
  Form2 = nullptr;
  RemovedCount = 0;
  NoteRemoval();
  EXPECT_EQ(RemovedCount, 1);
  RemovedCount = 0;
}

struct PercentCase {
  int position;
  int max;
  const wchar_t* caption;
};

void PrintTo(const PercentCase& c, std::ostream* os) { *os << c.position << " of " << c.max; }

class PercentLabelTest : public ProgressWindowTest,
                         public ::testing::WithParamInterface<PercentCase> {};

TEST_P(PercentLabelTest, ShowsTheTrueShareRoundedDown) {
  const PercentCase& c = GetParam();
  window_->ProgressBar1->SetMax(c.max);
  window_->ProgressBar1->SetPosition(c.position);
  UpdatePercentLabel();
  EXPECT_EQ(window_->Label2->Caption(), c.caption);
  EXPECT_EQ(PercentCaption(c.position, c.max), c.caption);
}

INSTANTIATE_TEST_SUITE_P(
    Shares, PercentLabelTest,
    ::testing::Values(
        PercentCase{0, 100, L"0%"}, PercentCase{1, 100, L"1%"}, PercentCase{99, 100, L"99%"},
        PercentCase{100, 100, L"100%"}, PercentCase{0, 50, L"0%"}, PercentCase{49, 50, L"98%"},
        PercentCase{150, 300, L"50%"}, PercentCase{151, 300, L"50%"}, PercentCase{299, 300, L"99%"},
        PercentCase{300, 300, L"100%"}, PercentCase{1, 199, L"0%"}, PercentCase{198, 199, L"99%"},
        PercentCase{199, 199, L"100%"}, PercentCase{0, 0, L"100%"},
        PercentCase{INT_MAX - 1, INT_MAX, L"99%"}, PercentCase{INT_MAX / 2 + 1, INT_MAX, L"50%"},
        PercentCase{INT_MAX, INT_MAX, L"100%"}));

TEST_F(ProgressWindowTest, EntriesAdvanceTheBarUpToItsMaximumAndEndExact) {
  window_->ProgressBar1->SetMax(3);
  window_->EntryProcessed(1);
  // The first entry is shown at once.
  EXPECT_EQ(window_->Label6->Caption(), L"1");
  EXPECT_EQ(window_->Label2->Caption(), L"33%");
  for (int processed = 2; processed <= 5; ++processed) window_->EntryProcessed(processed);
  EXPECT_EQ(window_->ProcessedCount(), 5);
  EXPECT_EQ(window_->ProgressBar1->Position(), 3);
  EXPECT_EQ(window_->Label2->Caption(), L"100%");
  window_->Flush();
  EXPECT_EQ(window_->Label6->Caption(), L"5");
  EXPECT_EQ(SendMessageW(window_->ProgressBar1->Handle(), PBM_GETPOS, 0, 0), 3);
}

TEST_F(ProgressWindowTest, ADrawnBackCountReachesTheScreenWithoutAnotherEntry) {
  window_->ProgressBar1->SetMax(100000);
  for (int processed = 1; processed <= 20000; ++processed) window_->EntryProcessed(processed);
  EXPECT_EQ(window_->ProcessedCount(), 20000);
  EXPECT_EQ(window_->ProgressBar1->Position(), 20000);
  EXPECT_EQ(window_->Label2->Caption(), L"20%");
  EXPECT_TRUE(test::PumpUntil([&] {
    return window_->Label6->Caption() == L"20000" &&
           SendMessageW(window_->ProgressBar1->Handle(), PBM_GETPOS, 0, 0) == 20000;
  })) << testing::PrintToString(window_->Label6->Caption());
}

TEST_F(ProgressWindowTest, OnlyTheCancelButtonSetsTheFlagAndTheWindowStaysOpen) {
  window_->Show();
  window_->EntryProcessed(1);
  NoteRemoval();
  toolkit::ProcessMessages();
  EXPECT_FALSE(CancelRequested);

  SendMessageW(window_->BitBtn1->Handle(), BM_CLICK, 0, 0);
  EXPECT_TRUE(CancelRequested);
  EXPECT_TRUE(window_->Visible());
  window_->EntryProcessed(2);
  window_->Flush();
  EXPECT_EQ(window_->Label6->Caption(), L"2");
  EXPECT_TRUE(CancelRequested);
}

TEST_F(ProgressWindowTest, TheCancelButtonShowsItsPictureAndHint) {
  ASSERT_NE(window_->BitBtn1->Glyph(), nullptr);
  EXPECT_EQ(const_cast<Gdiplus::Bitmap*>(window_->BitBtn1->Glyph())->GetWidth(), 42u);
  EXPECT_EQ(GetWindowTextLengthW(window_->BitBtn1->Handle()), 0);
  HWND tips = window_->BitBtn1->Tooltip();
  ASSERT_NE(tips, nullptr);
  ASSERT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 1);
  wchar_t text[80] = {};
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.lpszText = text;
  ASSERT_TRUE(SendMessageW(tips, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool)));
  EXPECT_EQ(std::wstring(text), L"Clic para Cancelar");
  EXPECT_EQ(reinterpret_cast<HWND>(tool.uId), window_->BitBtn1->Handle());
}

TEST_F(ProgressWindowTest, TheCancelButtonDrawsItsPictureCentred) {
  auto* glyph = const_cast<Gdiplus::Bitmap*>(window_->BitBtn1->Glyph());
  ASSERT_NE(glyph, nullptr);
  Gdiplus::Color centre;
  glyph->GetPixel(21, 21, &centre);
  ASSERT_EQ(centre.GetA(), 255);  // opaque there, so the button shows exactly that colour

  const HWND button = window_->BitBtn1->Handle();
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 48, 42);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(memory, bitmap);
  SendMessageW(button, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
  // 42 pixels wide in a 48-pixel button: the picture starts 3 pixels in.
  EXPECT_EQ(GetPixel(memory, 3 + 21, 21), RGB(centre.GetR(), centre.GetG(), centre.GetB()));
  // Where the picture is clear, the button's face shows through.
  Gdiplus::Color corner;
  glyph->GetPixel(4, 4, &corner);
  ASSERT_EQ(corner.GetA(), 0);
  EXPECT_EQ(GetPixel(memory, 3 + 4, 4), GetSysColor(COLOR_BTNFACE));
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

TEST_F(ProgressWindowTest, ClosingHidesItAndBringsTheMainWindowBack) {
  window_->Show();
  ASSERT_FALSE(main_.Form().Visible());
  window_->Close();
  EXPECT_FALSE(window_->Visible());
  EXPECT_TRUE(main_.Form().Visible());
  EXPECT_TRUE(IsWindow(window_->Handle()));
  EXPECT_FALSE(CancelRequested);
}

// Records the move command each window receives while a press starts a drag.
class MoveCommandSpy {
 public:
  MoveCommandSpy() {
    instance_ = this;
    hook_ = SetWindowsHookExW(WH_CALLWNDPROC, Record, nullptr, GetCurrentThreadId());
  }
  ~MoveCommandSpy() {
    UnhookWindowsHookEx(hook_);
    instance_ = nullptr;
  }
  std::vector<HWND> moved;

 private:
  static LRESULT CALLBACK Record(int code, WPARAM wParam, LPARAM lParam) {
    auto* call = reinterpret_cast<CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_SYSCOMMAND && call->wParam == 0xF012) {
      instance_->moved.push_back(call->hwnd);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static inline MoveCommandSpy* instance_ = nullptr;
  HHOOK hook_ = nullptr;
};

TEST_F(ProgressWindowTest, AnyButtonOnTheBackgroundDragsThisWindow) {
  window_->Show();
  const POINT inside{5, 170};  // on the background, away from every other control
  ASSERT_EQ(window_->ControlAt(inside), window_->Image1);
  const struct {
    UINT down, up;
  } buttons[] = {{WM_LBUTTONDOWN, WM_LBUTTONUP},
                 {WM_RBUTTONDOWN, WM_RBUTTONUP},
                 {WM_MBUTTONDOWN, WM_MBUTTONUP}};
  for (const auto& button : buttons) {
    MoveCommandSpy spy;
    // The system's move loop ends at the next button release or Escape.
    PostMessageW(window_->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessageW(window_->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(inside.x, inside.y));
    SendMessageW(window_->Handle(), button.down, 0, MAKELPARAM(inside.x, inside.y));
    toolkit::ProcessMessages();
    SendMessageW(window_->Handle(), button.up, 0, MAKELPARAM(inside.x, inside.y));
    ASSERT_EQ(spy.moved.size(), 1u) << "button message " << button.down;
    EXPECT_EQ(spy.moved[0], window_->Handle());
  }
}

}  // namespace
}  // namespace vadrel::windows
