/*
 * Checks the progress window a full clean shows: its starting captions and colours, its borderless
 * size and owner, where each control sits, how counts, removals and the percentage update, and how
 * cancel, close and drag requests behave. One fixture builds the window owned by the main form and
 * counts onCancel calls, and parameterised suites cover layout and percentage rounding. Processed
 * counts reach the screen lazily, so tests call Flush or pump messages before reading the drawn
 * caption or the native bar position. A thread-local message hook records move commands to check
 * that presses on the background start a drag.
 */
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

// A fresh progress window, as the full clean makes one, with a stand-in for the main
// window behind it; the test stands in for the command and counts its cancel requests.
class ProgressWindowTest : public ::testing::Test {
 protected:
  // Create runs before onCancel is set, so no cancel can be counted while the window is being
  // built; the window's owner is the main form's handle, which TaskbarTest-style checks compare
  // against.
  void SetUp() override {
    window_ = std::make_unique<ProgressWindow>(main_.Form().Handle());
    window_->Create();
    window_->onCancel = [this] { ++cancels_; };
  }

  // Declared before window_ so the main form exists before SetUp hands its handle to the progress
  // window.
  test::MainWindowStandIn main_;
  std::unique_ptr<ProgressWindow> window_;
  // Bumped once per onCancel call; tests compare it with the number of cancel or close requests
  // they sent.
  int cancels_ = 0;
};

TEST_F(ProgressWindowTest, StartsAtZeroWithBlueCountsAndAnEmptyBar) {
  EXPECT_EQ(window_->totalCount->Caption(), L"0");
  // The processed count starts with a leading space, unlike the other two counts, so its initial
  // width differs from the later numeric captions.
  EXPECT_EQ(window_->processedCount->Caption(), L" 0");
  EXPECT_EQ(window_->removedCount->Caption(), L"0");
  EXPECT_EQ(window_->percent->Caption(), L"0%");
  EXPECT_EQ(window_->status->Caption(), L"Trabajando, por favor espere ...");
  EXPECT_EQ(window_->totalTitle->Caption(),
            L"Total de Datos ..........................................");
  EXPECT_EQ(window_->processedTitle->Caption(),
            L"Datos Procesados ....................................");
  EXPECT_EQ(window_->removedTitle->Caption(),
            L"Virus Eliminados ......................................");
  for (const toolkit::Label* count :
       {window_->totalCount, window_->totalTitle, window_->processedCount, window_->processedTitle,
        window_->removedTitle, window_->removedCount}) {
    EXPECT_EQ(count->Colour(), kBlue) << "caption " << testing::PrintToString(count->Caption());
  }
  EXPECT_EQ(window_->status->Colour(), RGB(0, 128, 0));
  EXPECT_EQ(window_->percent->Colour(), RGB(128, 0, 128));
  EXPECT_EQ(window_->bar->Position(), 0);
  // Reads the native progress control as well as the wrapper, so a stored position that never
  // reached the control would fail here.
  EXPECT_EQ(SendMessageW(window_->bar->Handle(), PBM_GETPOS, 0, 0), 0);
  // Create alone leaves the window hidden; it appears only on Show.
  EXPECT_FALSE(window_->Visible());
}

TEST_F(ProgressWindowTest, IsABorderlessWindowOfTheDesignedSize) {
  RECT client{};
  GetClientRect(window_->Handle(), &client);
  // GetClientRect puts left and top at 0, so right and bottom are the client width and height.
  EXPECT_EQ(client.right, 379);
  EXPECT_EQ(client.bottom, 180);
  const LONG_PTR style = GetWindowLongPtrW(window_->Handle(), GWL_STYLE);
  EXPECT_EQ(style & WS_CAPTION, 0);
  EXPECT_EQ(style & WS_THICKFRAME, 0);
  EXPECT_EQ(GetWindowTextLengthW(window_->Handle()), 0);
  // The owner decides taskbar and z-order behaviour; it must be the main form passed to the
  // constructor.
  EXPECT_EQ(GetWindow(window_->Handle(), GW_OWNER), main_.Form().Handle());
}

// One layout case: name labels the test, actual reads a rectangle from the window, expected holds
// the edges it must have.
struct Placement {
  const char* name;
  RECT (*actual)(const ProgressWindow&);
  RECT expected;
};

// Lets gtest print a case by its name instead of dumping the raw struct bytes.
void PrintTo(const Placement& p, std::ostream* os) { *os << p.name; }

class ProgressLayoutTest : public ProgressWindowTest,
                           public ::testing::WithParamInterface<Placement> {};

TEST_P(ProgressLayoutTest, ControlSitsWhereTheWindowIsDrawn) {
  const Placement& p = GetParam();
  // Labels report Bounds in the window's coordinates, while native controls are measured with
  // RectInParent from their handle.
  const RECT actual = p.actual(*window_);
  EXPECT_EQ(actual.left, p.expected.left);
  EXPECT_EQ(actual.top, p.expected.top);
  EXPECT_EQ(actual.right, p.expected.right);
  EXPECT_EQ(actual.bottom, p.expected.bottom);
}

// Auto-sized labels: only the edges the layout fixes are compared, the other from the text.
RECT LeftTop(const toolkit::Label* l, RECT design) {
  // Keeps the label's real left and top and takes right and bottom from design; with design {0, 0,
  // 1, 1} those two are always 1 and match the 1s in the expected rectangle, e.g. totalTitle
  // compares only 23 and 24.
  const RECT b = l->Bounds();
  return RECT{b.left, b.top, design.right, design.bottom};
}
RECT RightTop(const toolkit::Label* l, RECT design) {
  // Keeps the real top and right and takes left and bottom from design, so a right-aligned count
  // is compared only on its fixed right edge, e.g. totalCount on top 24 and right 356.
  const RECT b = l->Bounds();
  return RECT{design.left, b.top, b.right, design.bottom};
}

// Each case becomes its own test named after Placement::name by the last argument, so names must
// stay valid gtest identifiers (letters, digits, underscores) and unique.
INSTANTIATE_TEST_SUITE_P(
    Controls, ProgressLayoutTest,
    ::testing::Values(
        Placement{"background", [](const ProgressWindow& f) { return f.background->Bounds(); },
                  RECT{0, 0, 380, 180}},
        Placement{"countsFrame", [](const ProgressWindow& f) { return f.countsFrame->Bounds(); },
                  RECT{15, 8, 360, 104}},
        Placement{"bar",
                  [](const ProgressWindow& f) { return test::RectInParent(f.bar->Handle()); },
                  RECT{15, 142, 303, 162}},
        Placement{
            "cancelButton",
            [](const ProgressWindow& f) { return test::RectInParent(f.cancelButton->Handle()); },
            RECT{312, 120, 360, 162}},
        Placement{"totalTitle",
                  [](const ProgressWindow& f) {
                    return LeftTop(f.totalTitle, {0, 0, 1, 1});
                  },
                  RECT{23, 24, 1, 1}},
        Placement{"totalCount",
                  [](const ProgressWindow& f) {
                    return RightTop(f.totalCount, {0, 0, 1, 1});
                  },
                  RECT{0, 24, 356, 1}},
        Placement{"processedCount",
                  [](const ProgressWindow& f) {
                    return RightTop(f.processedCount, {0, 0, 1, 1});
                  },
                  RECT{0, 48, 356, 1}},
        // In the group box: its client area starts at 17, 24.
        Placement{"removedTitle",
                  [](const ProgressWindow& f) {
                    return LeftTop(f.removedTitle, {0, 0, 1, 1});
                  },
                  RECT{23, 80, 1, 1}},
        Placement{"removedCount",
                  [](const ProgressWindow& f) {
                    return RightTop(f.removedCount, {0, 0, 1, 1});
                  },
                  RECT{0, 80, 355, 1}},
        Placement{"status",
                  [](const ProgressWindow& f) {
                    return LeftTop(f.status, {0, 0, 1, 1});
                  },
                  RECT{40, 120, 1, 1}},
        Placement{"percent",
                  [](const ProgressWindow& f) {
                    return LeftTop(f.percent, {0, 0, 1, 1});
                  },
                  RECT{256, 116, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressWindowTest, LongCountsGrowToTheLeftWithTheRightEdgeFixed) {
  const RECT before = window_->processedCount->Bounds();
  // 1234567 is far wider than the initial " 0", so the label must resize; Flush forces the caption
  // out since processed counts are not always drawn at once.
  window_->EntryProcessed(1234567);
  window_->Flush();
  const RECT after = window_->processedCount->Bounds();
  EXPECT_EQ(window_->processedCount->Caption(), L"1234567");
  // The right edge stays at its laid-out 356 and the extra width goes to the left.
  EXPECT_EQ(after.right, 356);
  EXPECT_LT(after.left, before.left);
  // Seven digits must take more than three times the width of the two-character start caption.
  EXPECT_GT(after.right - after.left, 3 * (before.right - before.left));

  // Removal counts need no Flush: the caption changes on this call.
  window_->ShowRemovedCount(1234567);
  EXPECT_EQ(window_->removedCount->Caption(), L"1234567");
  // The removed count's right edge is 355, one pixel left of the processed count's 356, yet the
  // same text gives both labels the same width.
  EXPECT_EQ(window_->removedCount->Bounds().right, 355);
  EXPECT_EQ(window_->removedCount->Bounds().right - window_->removedCount->Bounds().left,
            after.right - after.left);
}

TEST_F(ProgressWindowTest, RemovalsCountUpAndTurnTheThirdRowRed) {
  window_->ShowRemovedCount(1);
  EXPECT_EQ(window_->removedCount->Caption(), L"1");
  // A single removal is enough to turn both the title and the count of the third row red.
  EXPECT_EQ(window_->removedTitle->Colour(), kRed);
  EXPECT_EQ(window_->removedCount->Colour(), kRed);
  // Checks what is actually painted in the count's rectangle, not only the label's stored colour,
  // and that no blue remains there.
  EXPECT_TRUE(test::PaintsColourIn(*window_, window_->removedCount->Bounds(), kRed));
  EXPECT_FALSE(test::PaintsColourIn(*window_, window_->removedCount->Bounds(), kBlue));

  window_->ShowRemovedCount(2);
  EXPECT_EQ(window_->removedCount->Caption(), L"2");
  EXPECT_EQ(window_->removedTitle->Colour(), kRed);
  // The other rows keep their colour.
  EXPECT_EQ(window_->processedCount->Colour(), kBlue);
  EXPECT_TRUE(test::PaintsColourIn(*window_, window_->totalCount->Bounds(), kBlue));
}

TEST_F(ProgressWindowTest, CountingShowsItsCaptionThenTheTotalSetsTheBar) {
  // Only the status caption is checked while counting; the counts and bar are set once the total
  // is known.
  window_->ShowCounting();
  EXPECT_EQ(window_->status->Caption(), L"Calculando Archivos ...");
  // The total becomes both the total caption and the bar's maximum, the percentage restarts at 0%
  // and the status returns to the working text.
  window_->ShowCounted(250);
  EXPECT_EQ(window_->totalCount->Caption(), L"250");
  EXPECT_EQ(window_->bar->Max(), 250);
  EXPECT_EQ(window_->percent->Caption(), L"0%");
  EXPECT_EQ(window_->status->Caption(), L"Trabajando, por favor espere ...");
}

struct PercentCase {
  int position;
  int max;
  const wchar_t* caption;
};

void PrintTo(const PercentCase& c, std::ostream* os) { *os << c.position << " of " << c.max; }

class PercentLabelTest : public ProgressWindowTest,
                         public ::testing::WithParamInterface<PercentCase> {};

// PercentCaption gets its share from position and max alone; every expected caption is the true
// percentage rounded down, e.g. 49 of 50 is 98% and 151 of 300 is 50%.
TEST_P(PercentLabelTest, ShowsTheTrueShareRoundedDown) {
  const PercentCase& c = GetParam();
  window_->bar->SetMax(c.max);
  window_->bar->SetPosition(c.position);
  EXPECT_EQ(PercentCaption(c.position, c.max), c.caption);
}

// 0 of 0 must read 100%, and the INT_MAX cases need a computation that does not overflow int,
// since (INT_MAX - 1) * 100 would; the expected 99% is the exact share rounded down.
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
  // A maximum of 3 lets the test process more entries than the bar holds.
  window_->bar->SetMax(3);
  window_->EntryProcessed(1);
  // The first entry is shown at once.
  EXPECT_EQ(window_->processedCount->Caption(), L"1");
  // 1 of 3 gives 33 after rounding down.
  EXPECT_EQ(window_->percent->Caption(), L"33%");
  // Entries 2 to 5 may not be drawn yet; only the stored count and the bar are checked until
  // Flush.
  for (int processed = 2; processed <= 5; ++processed) window_->EntryProcessed(processed);
  EXPECT_EQ(window_->ProcessedCount(), 5);
  // The bar stops at its maximum of 3 while the processed count goes on to 5, and the percentage
  // stays at 100%.
  EXPECT_EQ(window_->bar->Position(), 3);
  EXPECT_EQ(window_->percent->Caption(), L"100%");
  window_->Flush();
  EXPECT_EQ(window_->processedCount->Caption(), L"5");
  // After Flush the native control holds the capped position too.
  EXPECT_EQ(SendMessageW(window_->bar->Handle(), PBM_GETPOS, 0, 0), 3);
}

TEST_F(ProgressWindowTest, ADrawnBackCountReachesTheScreenWithoutAnotherEntry) {
  // 100000 as maximum keeps the 20000 entries below it, so the bar should sit at 20000 and the
  // share at 20%.
  window_->bar->SetMax(100000);
  for (int processed = 1; processed <= 20000; ++processed) window_->EntryProcessed(processed);
  EXPECT_EQ(window_->ProcessedCount(), 20000);
  EXPECT_EQ(window_->bar->Position(), 20000);
  EXPECT_EQ(window_->percent->Caption(), L"20%");
  // No Flush and no further entry: only pumping messages may bring the last count and bar position
  // to the screen, and PumpUntil reports whether that happened.
  EXPECT_TRUE(test::PumpUntil([&] {
    return window_->processedCount->Caption() == L"20000" &&
           SendMessageW(window_->bar->Handle(), PBM_GETPOS, 0, 0) == 20000;
  })) << testing::PrintToString(window_->processedCount->Caption());
}

TEST_F(ProgressWindowTest, OnlyTheCancelButtonAsksToCancelAndTheWindowStaysOpen) {
  // The window is shown and has already handled messages, so any stray cancel from showing or
  // updating would show up in cancels_.
  window_->Show();
  window_->EntryProcessed(1);
  window_->ShowRemovedCount(1);
  toolkit::ProcessMessages();
  EXPECT_EQ(cancels_, 0);

  // BM_CLICK goes through the button's BN_CLICKED path, so exactly one cancel request reaches
  // onCancel.
  SendMessageW(window_->cancelButton->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(cancels_, 1);
  // Cancelling only asks; the window stays shown and still takes entries afterwards.
  EXPECT_TRUE(window_->Visible());
  window_->EntryProcessed(2);
  window_->Flush();
  EXPECT_EQ(window_->processedCount->Caption(), L"2");
}

TEST_F(ProgressWindowTest, TheCancelButtonShowsItsPictureAndHint) {
  ASSERT_NE(window_->cancelButton->Glyph(), nullptr);
  // The glyph is 42 pixels wide, which the drawing test uses to find the picture inside the
  // 48-pixel button.
  EXPECT_EQ(const_cast<Gdiplus::Bitmap*>(window_->cancelButton->Glyph())->GetWidth(), 42u);
  // The button shows only its picture; its text stays empty and the hint comes from the tooltip.
  EXPECT_EQ(GetWindowTextLengthW(window_->cancelButton->Handle()), 0);
  HWND tips = window_->cancelButton->Tooltip();
  ASSERT_NE(tips, nullptr);
  // Exactly one tool is registered, so TTM_ENUMTOOLSW with index 0 reads the button's hint.
  ASSERT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 1);
  wchar_t text[80] = {};
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  // TTM_ENUMTOOLSW copies the hint into this 80-character buffer.
  tool.lpszText = text;
  ASSERT_TRUE(SendMessageW(tips, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool)));
  EXPECT_EQ(std::wstring(text), L"Clic para Cancelar");
  // The tool is identified by the button's handle, so the hint covers the whole button.
  EXPECT_EQ(reinterpret_cast<HWND>(tool.uId), window_->cancelButton->Handle());
}

TEST_F(ProgressWindowTest, TheCancelButtonDrawsItsPictureCentred) {
  auto* glyph = const_cast<Gdiplus::Bitmap*>(window_->cancelButton->Glyph());
  ASSERT_NE(glyph, nullptr);
  Gdiplus::Color centre;
  // The glyph's centre pixel gives the colour the button must paint at the matching point.
  glyph->GetPixel(21, 21, &centre);
  ASSERT_EQ(centre.GetA(), 255);  // opaque there, so the button shows exactly that colour

  const HWND button = window_->cancelButton->Handle();
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  // A bitmap the size of the button, 48 by 42, to receive its client drawing.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 48, 42);
  // The screen DC was needed only to make compatible objects and can be released at once.
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(memory, bitmap);
  // WM_PRINTCLIENT makes the button paint its client area into the memory DC without it being
  // shown.
  SendMessageW(button, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
  // 42 pixels wide in a 48-pixel button: the picture starts 3 pixels in.
  EXPECT_EQ(GetPixel(memory, 3 + 21, 21), RGB(centre.GetR(), centre.GetG(), centre.GetB()));
  // Where the picture is clear, the button's face shows through.
  Gdiplus::Color corner;
  // A fully transparent pixel tells whether the picture is blended over the button face instead of
  // over black.
  glyph->GetPixel(4, 4, &corner);
  ASSERT_EQ(corner.GetA(), 0);
  EXPECT_EQ(GetPixel(memory, 3 + 4, 4), GetSysColor(COLOR_BTNFACE));
  // The original bitmap is selected back before the new one is deleted, since a bitmap still
  // selected into a DC cannot be freed.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

TEST_F(ProgressWindowTest, ACloseRequestIsACancelRequestAndTheWindowStays) {
  window_->Show();
  // The main form is hidden while the progress window is up, and closing must not bring it back.
  ASSERT_FALSE(main_.Form().Visible());
  // SC_CLOSE is the command Alt+F4 and the system menu's Close send; it is routed to onCancel
  // instead of closing.
  SendMessageW(window_->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);  // Alt+F4, the system menu
  EXPECT_EQ(cancels_, 1);
  EXPECT_TRUE(window_->Visible());
  EXPECT_FALSE(main_.Form().Visible());
}

// Records the move command each window receives while a press starts a drag.
class MoveCommandSpy {
 public:
  // Only one spy may live at a time: the static instance_ is how the hook procedure, which gets no
  // user data, finds this object.
  MoveCommandSpy() {
    instance_ = this;
    // The hook covers only this thread's sent messages, which is where SendMessageW delivers the
    // window's messages.
    hook_ = SetWindowsHookExW(WH_CALLWNDPROC, Record, nullptr, GetCurrentThreadId());
  }
  // Unhooks before clearing instance_ so the hook can never run with a null instance.
  ~MoveCommandSpy() {
    UnhookWindowsHookEx(hook_);
    instance_ = nullptr;
  }
  std::vector<HWND> moved;

 private:
  // Records the target window of each WM_SYSCOMMAND carrying the toolkit's move command and always
  // passes the call on unchanged.
  static LRESULT CALLBACK Record(int code, WPARAM wParam, LPARAM lParam) {
    auto* call = reinterpret_cast<CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_SYSCOMMAND &&
        call->wParam == toolkit::kMoveByCaptionCommand) {
      instance_->moved.push_back(call->hwnd);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static inline MoveCommandSpy* instance_ = nullptr;
  HHOOK hook_ = nullptr;
};

TEST_F(ProgressWindowTest, AnyButtonOnTheBackgroundDragsThisWindow) {
  window_->Show();
  // At (5, 170) no control but the background is hit, so the press is handled as a press on the
  // background.
  const POINT inside{5, 170};  // on the background, away from every other control
  ASSERT_EQ(window_->ControlAt(inside), window_->background);
  const struct {
    UINT down, up;
  } buttons[] = {{WM_LBUTTONDOWN, WM_LBUTTONUP},
                 {WM_RBUTTONDOWN, WM_RBUTTONUP},
                 {WM_MBUTTONDOWN, WM_MBUTTONUP}};
  for (const auto& button : buttons) {
    // A fresh spy per button keeps each button's count separate.
    MoveCommandSpy spy;
    // The system's move loop ends at the next button release or Escape.
    PostMessageW(window_->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessageW(window_->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(inside.x, inside.y));
    SendMessageW(window_->Handle(), button.down, 0, MAKELPARAM(inside.x, inside.y));
    // Drains whichever ending message the move loop left in the queue before the button is
    // released.
    toolkit::ProcessMessages();
    SendMessageW(window_->Handle(), button.up, 0, MAKELPARAM(inside.x, inside.y));
    // Each button must start exactly one drag, and it must move this window, not its owner.
    ASSERT_EQ(spy.moved.size(), 1u) << "button message " << button.down;
    EXPECT_EQ(spy.moved[0], window_->Handle());
  }
}

}  // namespace
}  // namespace vadrel::windows
