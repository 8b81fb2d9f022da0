/*
 * Tests for the main window, driven by messages sent straight to its handle. SetUp builds the
 * Application and records every sound request, with whether the window was visible at that moment.
 * It sends web addresses into a list instead of opening them, and swaps the window procedure for
 * RecordDrag, so a drag's move command is counted instead of entering the system move loop.
 * TearDown undoes the swap only while the window still exists, destroys the application and drains
 * the thread's queue. ShellNotifyTest reuses this whole fixture once per notification case.
 */
#include "app/main_window.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <shlobj.h>

#include <vector>

#include "app/application.h"
#include "app/shell_notify.h"
#include "build_settings.h"
#include "resources/named_resources.h"
#include "resources/sound.h"
#include "windows/about_window.h"
#include "windows/gui_support.h"
#include "windows/progress_window.h"

namespace vadrel::app {
namespace {

// One recorded sound request; mainWindowVisible lets a test tell a sound played before the window
// was shown from one played after.
struct SoundRequest {
  std::wstring name;
  DWORD flags;
  bool mainWindowVisible;
};

// Records what the main window asks of the system at the edges we cannot see from
// outside: sounds, web addresses and the move command of a drag.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The real pointer away from the window: hover follows where it really is, and an
    // earlier test may have left it over a button.
    SetCursorPos(0, 0);
    resources::RegisterNamedResources();
    resources::SetSoundListener([this](const std::wstring& name, DWORD flags) {
      // The start sound fires inside the Application constructor, before form_ is assigned below,
      // so form_ is still null then and the request records the window as not visible.
      sounds_.push_back({name, flags, form_ && form_->Visible()});
    });
    app_ = std::make_unique<Application>();
    form_ = &app_->Window();
    // Clicks on the web pictures go through openAddress, so replacing it keeps tests from
    // launching anything while still seeing which address each click asked for.
    form_->openAddress = [this](HWND, const std::wstring& address) { opened_.push_back(address); };
    // Swallow the system's move loop: a test has no real button held down.
    original_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(form_->Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordDrag)));
    // RecordDrag is a plain static window procedure with no fixture argument, so it reaches the
    // running fixture through current_; only one fixture can be live at a time.
    current_ = this;
  }
  void TearDown() override {
    resources::SetSoundListener(nullptr);
    // The close test destroys the window, after which Handle() is null and there is no procedure
    // left to restore.
    if (form_->Handle()) {
      SetWindowLongPtrW(form_->Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
    }
    app_.reset();
    current_ = nullptr;
    // Drains leftover posted messages, such as the WM_QUIT from closing, so they cannot reach the
    // next test's message loop.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
  }

  static LRESULT CALLBACK RecordDrag(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Counts and swallows only the move-by-caption command, returning 0 so the modal move loop
    // never runs; every other message reaches the window's own procedure unchanged.
    if (message == WM_SYSCOMMAND && wParam == toolkit::kMoveByCaptionCommand) {
      ++current_->drags_;
      return 0;
    }
    return CallWindowProcW(current_->original_, hwnd, message, wParam, lParam);
  }

  // The move comes first so the window's hover state matches the point before the press lands;
  // passing 0 for up leaves the button held.
  void Press(UINT down, UINT up, int x, int y) {
    SendMessageW(form_->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    SendMessageW(form_->Handle(), down, 0, MAKELPARAM(x, y));
    if (up) SendMessageW(form_->Handle(), up, 0, MAKELPARAM(x, y));
  }

  // Set in SetUp and cleared in TearDown.
  static inline MainWindowTest* current_ = nullptr;
  std::unique_ptr<Application> app_;
  MainWindow* form_ = nullptr;
  WNDPROC original_ = nullptr;
  int drags_ = 0;
  std::vector<SoundRequest> sounds_;
  std::vector<std::wstring> opened_;
};

TEST_F(MainWindowTest, StartsHiddenAndPlaysTheStartSoundOnceBeforeShowing) {
  EXPECT_FALSE(form_->Visible());
  ASSERT_EQ(sounds_.size(), 1u);
  EXPECT_EQ(sounds_[0].name, L"iniciar");
  EXPECT_EQ(sounds_[0].flags, 5u);
  EXPECT_FALSE(sounds_[0].mainWindowVisible);
  EXPECT_NE(resources::StartSoundData, nullptr);
  ASSERT_NE(form_->about, nullptr);
  EXPECT_FALSE(form_->about->Visible());
}

// Borderless means the client size equals the window size: both must be 267 by 261.
TEST_F(MainWindowTest, IsBorderlessWithAFixedClientAreaAndRoundedCorners) {
  RECT client{}, window{};
  GetClientRect(form_->Handle(), &client);
  GetWindowRect(form_->Handle(), &window);
  EXPECT_EQ(client.right, 267);
  EXPECT_EQ(client.bottom, 261);
  EXPECT_EQ(window.right - window.left, 267);
  EXPECT_EQ(window.bottom - window.top, 261);
  LONG style = GetWindowLongW(form_->Handle(), GWL_STYLE);
  EXPECT_FALSE(style & WS_CAPTION);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  wchar_t caption[64] = {};
  GetWindowTextW(form_->Handle(), caption, 64);
  EXPECT_STREQ(caption, L"USB Vadrel v8.2");

  // GetWindowRgn copies the window's shape into this empty region; the four corner pixels fall
  // outside it while the edge midpoints fall inside, which shows the corners are rounded.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(form_->Handle(), region), ERROR);
  EXPECT_FALSE(PtInRegion(region, 0, 0));
  EXPECT_FALSE(PtInRegion(region, 266, 0));
  EXPECT_FALSE(PtInRegion(region, 0, 260));
  EXPECT_FALSE(PtInRegion(region, 265, 259));
  EXPECT_TRUE(PtInRegion(region, 10, 10));
  EXPECT_TRUE(PtInRegion(region, 133, 0));
  EXPECT_TRUE(PtInRegion(region, 0, 130));
  DeleteObject(region);
}

TEST_F(MainWindowTest, ShowsCentredOnTheDesktop) {
  app_->Window().Show();
  RECT window{}, work{};
  GetWindowRect(form_->Handle(), &window);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // Integer halving of odd widths can differ by one pixel, hence the tolerance of 1.
  EXPECT_NEAR((window.left + window.right) / 2, (work.left + work.right) / 2, 1);
  EXPECT_NEAR((window.top + window.bottom) / 2, (work.top + work.bottom) / 2, 1);
}

TEST_F(MainWindowTest, EveryControlHasItsPlace) {
  struct Expected {
    const char* name;
    toolkit::Picture* picture;
    RECT box;
  };
  // Box takes left, top, width and height; for example cleanButton at 26 with width 130 ends at
  // 156, exactly where quickMenuButton starts.
  const Expected pictures[] = {
      {"background", form_->background, toolkit::Box(0, 0, 267, 261)},
      {"helpPicture", form_->helpPicture, toolkit::Box(216, 8, 20, 20)},
      {"closePicture", form_->closePicture, toolkit::Box(238, 7, 22, 22)},
      {"socialLink", form_->socialLink, toolkit::Box(136, 8, 76, 20)},
      {"buttonFrame", form_->buttonFrame, toolkit::Box(24, 172, 164, 47)},
      {"cleanButton", form_->cleanButton, toolkit::Box(26, 174, 130, 43)},
      {"quickMenuButton", form_->quickMenuButton, toolkit::Box(156, 174, 30, 43)},
      {"listFrameOuter", form_->listFrameOuter, toolkit::Box(24, 45, 218, 122)},
      {"listFrameInner", form_->listFrameInner, toolkit::Box(26, 47, 214, 118)},
      {"donateLink", form_->donateLink, toolkit::Box(24, 222, 92, 29)},
      {"webLink", form_->webLink, toolkit::Box(120, 230, 113, 20)},
      {"dedicationHint", form_->dedicationHint, toolkit::Box(200, 192, 90, 90)},
  };
  for (const auto& e : pictures) {
    SCOPED_TRACE(e.name);
    ASSERT_NE(e.picture, nullptr);
    EXPECT_TRUE(EqualRect(&e.picture->Bounds(), &e.box));
    // Every picture but the dedication area carries artwork of exactly its size.
    if (e.picture != form_->dedicationHint) {
      ASSERT_NE(e.picture->Bitmap(), nullptr);
      // Gdiplus Bitmap::GetWidth is not a const method, so the const pointer from Bitmap() must be
      // cast before calling it.
      EXPECT_EQ(static_cast<LONG>(const_cast<Gdiplus::Bitmap*>(e.picture->Bitmap())->GetWidth()),
                e.box.right - e.box.left);
    } else {
      EXPECT_EQ(e.picture->Bitmap(), nullptr);
    }
  }
  EXPECT_TRUE(form_->helpPicture->handCursor && form_->socialLink->handCursor &&
              form_->donateLink->handCursor && form_->webLink->handCursor);
  EXPECT_FALSE(form_->cleanButton->handCursor || form_->background->handCursor);
  EXPECT_FALSE(form_->dedicationHint->hint.empty());

  RECT list{};
  GetWindowRect(form_->driveList->Handle(), &list);
  // Treats the RECT as two POINTs and maps them from screen coordinates into the main window's
  // client coordinates, for comparison with Box values.
  MapWindowPoints(nullptr, form_->Handle(), reinterpret_cast<POINT*>(&list), 2);
  RECT expected = toolkit::Box(31, 51, 203, 110);
  EXPECT_TRUE(EqualRect(&list, &expected));
  EXPECT_FALSE(GetWindowLongW(form_->driveList->Handle(), GWL_STYLE) & WS_BORDER);
  EXPECT_FALSE(GetWindowLongW(form_->driveList->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
}

// The first three presses, one per mouse button, all fall on bare background and must each start a
// drag, for 3 in total.
TEST_F(MainWindowTest, AnyButtonDragsFromTheBackgroundOnly) {
  Press(WM_LBUTTONDOWN, WM_LBUTTONUP, 5, 100);
  Press(WM_RBUTTONDOWN, WM_RBUTTONUP, 250, 150);
  Press(WM_MBUTTONDOWN, WM_MBUTTONUP, 100, 20);
  EXPECT_EQ(drags_, 3);
  // Right and middle buttons: a left click on a button would start its command.
  Press(WM_RBUTTONDOWN, WM_RBUTTONUP, 60, 190);   // clean button
  Press(WM_MBUTTONDOWN, WM_MBUTTONUP, 170, 190);  // drop-down button
  Press(WM_LBUTTONDOWN, WM_LBUTTONUP, 25, 100);   // list frame
  Press(WM_RBUTTONDOWN, WM_RBUTTONUP, 25, 173);   // button frame
  // Sent to the list's own handle: a press inside the list must not start a drag either, so the
  // count stays 3.
  SendMessageW(form_->driveList->Handle(), WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
  SendMessageW(form_->driveList->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(drags_, 3);
}

TEST_F(MainWindowTest, WebImagesOpenTheirAddresses) {
  Press(WM_LBUTTONDOWN, WM_LBUTTONUP, 150, 15);   // socialLink
  Press(WM_LBUTTONDOWN, WM_LBUTTONUP, 50, 235);   // donateLink
  Press(WM_LBUTTONDOWN, WM_LBUTTONUP, 150, 240);  // webLink
  std::vector<std::wstring> expected{settings::SocialPageAddress, settings::DonationPageAddress,
                                     settings::WebPageAddress};
  // The order matches the click order: social, donation, web.
  EXPECT_EQ(opened_, expected);
  // Released outside the picture: no click.
  SendMessageW(form_->Handle(), WM_LBUTTONDOWN, 0, MAKELPARAM(50, 235));
  // Pressed on donateLink but released over the list frame, so the count stays at the earlier 3.
  SendMessageW(form_->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(150, 100));
  EXPECT_EQ(opened_.size(), 3u);
}

TEST_F(MainWindowTest, TheClosePictureEndsTheProgram) {
  Press(WM_LBUTTONDOWN, WM_LBUTTONUP, 248, 17);
  // Closing happens within the sent messages: the handle is already null when Press returns, and
  // WM_QUIT is waiting in the queue.
  EXPECT_EQ(form_->Handle(), nullptr);
  MSG msg;
  bool quit = false;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) quit = quit || msg.message == WM_QUIT;
  EXPECT_TRUE(quit);
}

// Checked from inside the About window's modal loop.
struct ModalState {
  HWND main = nullptr;
  bool aboutVisible = false;
  bool mainDisabled = false;
};
// Globals because a thread timer callback receives only its id, with no way to pass the fixture.
ModalState g_modal;
windows::AboutWindow* g_about = nullptr;

// Runs once from inside the About window's modal loop: it stops its own timer, records the state
// the test cannot see while blocked, then closes About so Press can return.
void CALLBACK LookAndClose(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  g_modal.aboutVisible = g_about->Visible();
  g_modal.mainDisabled = !IsWindowEnabled(g_modal.main);
  g_about->Close();
}

TEST_F(MainWindowTest, HelpPicturePlaysTheHelpSoundThenShowsTheAboutWindowModally) {
  form_->Show();
  sounds_.clear();
  // Only main is set; both flags start false, so they prove the callback actually ran.
  g_modal = ModalState{form_->Handle()};
  g_about = form_->about.get();
  // Armed before the click because Press blocks in the About loop until this 300 ms timer closes
  // it.
  SetTimer(nullptr, 0, 300, LookAndClose);
  Press(WM_LBUTTONDOWN, WM_LBUTTONUP, 226, 18);
  ASSERT_EQ(sounds_.size(), 1u);
  EXPECT_EQ(sounds_[0].name, L"ayuda");
  EXPECT_EQ(sounds_[0].flags, 21u);
  EXPECT_TRUE(g_modal.aboutVisible);
  EXPECT_TRUE(g_modal.mainDisabled);
  EXPECT_FALSE(form_->about->Visible());
  // Once the modal loop ends, the main window must be enabled again.
  EXPECT_TRUE(IsWindowEnabled(form_->Handle()));
}

// The shell hands over two item lists; only the first one matters here.
class ShellItems {
 public:
  // A file-system path, or (nullptr) "My Computer", a shell folder without one.
  explicit ShellItems(const wchar_t* path) {
    // ILCreateFromPathW gives a file-system item; the Computer folder from
    // SHGetSpecialFolderLocation has no file-system path, which FirstItemPath reports as empty.
    if (path) {
      items_[0] = ILCreateFromPathW(path);
    } else {
      SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &items_[0]);
    }
  }
  ~ShellItems() {
    if (items_[0]) ILFree(items_[0]);
  }
  // Passes the address of the two-pointer array, the shape a shell change notification carries in
  // its wParam.
  WPARAM Param() { return reinterpret_cast<WPARAM>(items_); }

 private:
  LPITEMIDLIST items_[2] = {nullptr, nullptr};
};

struct NotifyCase {
  const char* name;
  DWORD event;
  bool withPath;
  // Whether the case is expected to rebuild the drive list.
  bool refreshes;
};
// Makes gtest name a failing case by its label instead of dumping its bytes.
void PrintTo(const NotifyCase& c, std::ostream* os) { *os << c.name; }

class ShellNotifyTest : public MainWindowTest, public ::testing::WithParamInterface<NotifyCase> {};

TEST_P(ShellNotifyTest, RefreshesOnlyOnDriveAddedRemovedOrFolderRenamed) {
  const NotifyCase& c = GetParam();
  // With item 1 selected, a rebuild shows up as the selection dropping to -1; either way the list
  // keeps its 4 entries.
  form_->driveList->SetItemIndex(1);
  ShellItems items(c.withPath ? L"E:\\" : nullptr);
  // Checks the precondition that only the path-less case yields an empty first path.
  ASSERT_EQ(FirstItemPath(items.Param()).empty(), !c.withPath);
  SendMessageW(form_->Handle(), WM_SHELLNOTIFY, items.Param(), static_cast<LPARAM>(c.event));
  EXPECT_EQ(form_->driveList->ItemIndex(), c.refreshes ? -1 : 1);
  EXPECT_EQ(form_->driveList->Items().size(), 4u);
}

// Only drive added, drive removed and folder renamed refresh, including when the interrupt bit is
// also set; the same drive-added event without a file-system path leaves the list alone.
INSTANTIATE_TEST_SUITE_P(
    Events, ShellNotifyTest,
    ::testing::Values(NotifyCase{"drive_added", SHCNE_DRIVEADD, true, true},
                      NotifyCase{"drive_removed", SHCNE_DRIVEREMOVED, true, true},
                      NotifyCase{"folder_renamed", SHCNE_RENAMEFOLDER, true, true},
                      NotifyCase{"interrupt_bit_cleared", SHCNE_DRIVEADD | SHCNE_INTERRUPT, true,
                                 true},
                      NotifyCase{"media_inserted", SHCNE_MEDIAINSERTED, true, false},
                      NotifyCase{"media_removed", SHCNE_MEDIAREMOVED, true, false},
                      NotifyCase{"item_created", SHCNE_CREATE, true, false},
                      NotifyCase{"folder_made", SHCNE_MKDIR, true, false},
                      NotifyCase{"no_file_system_path", SHCNE_DRIVEADD, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, TheQuickMenuHasSixItemsWithRestoreJustAboveCancelar) {
  std::vector<std::wstring> captions;
  for (const auto& item : form_->quickMenu->Items()) captions.push_back(item.caption);
  EXPECT_EQ(captions, (std::vector<std::wstring>{
                          L"Limpieza R\u00e1pida...",
                          L"S\u00f3lo Eliminar Accesos Directos...",
                          L"S\u00f3lo Volver visible todo...",
                          L"S\u00f3lo Borrar RECYCLER...",
                          L"Restaurar desde Cuarentena...",
                          L"Cancelar",
                      }));
  // The native menu must hold the same six entries as the Items list.
  EXPECT_EQ(GetMenuItemCount(form_->quickMenu->Handle()), 6);
  // Restore, at index 4, has a handler; Cancelar, the last entry, has none.
  EXPECT_TRUE(form_->quickMenu->Items()[4].onClick);
  EXPECT_FALSE(form_->quickMenu->Items()[5].onClick);
}

// The system refuses the progress window's bar: the clean does not start, and instead of a
// click that seems to do nothing the user is told, and the main window stays usable.
TEST_F(MainWindowTest, ACommandWhoseWindowCannotBeMadeSaysSoAndDoesNotRun) {
  form_->Show();
  // Finds the sample stick by the word in its list text, so the test does not depend on the
  // stick's position in the list.
  const int count = static_cast<int>(SendMessageW(form_->driveList->Handle(), LB_GETCOUNT, 0, 0));
  int stick = -1;
  for (int i = 0; i < count; ++i)
    if (form_->driveList->ItemText(i).find(L"INFECTADO") != std::wstring::npos) stick = i;
  ASSERT_GE(stick, 0) << "the sample stick is not listed";
  SendMessageW(form_->driveList->Handle(), LB_SETCURSEL, static_cast<WPARAM>(stick), 0);
  ASSERT_EQ(form_->driveList->ItemIndex(), stick);

  // The veto refuses creation of any window of the progress bar class while it is in scope.
  test::CreationVeto veto(PROGRESS_CLASSW);
  ASSERT_TRUE(veto.Installed());
  std::wstring told = L"<no message box>";
  test::AnswerNextMessageBox([&](HWND, const std::wstring& text) { told = text; });
  Press(WM_LBUTTONDOWN, WM_LBUTTONUP, 60, 190);
  // The message must start with the creation failure text and must not announce closing, unlike
  // the start-up failure, because the program stays open here.
  EXPECT_EQ(told.rfind(L"No se pudo crear ", 0), 0u) << testing::PrintToString(told);
  EXPECT_EQ(told.find(L"cerrar"), std::wstring::npos) << "the program goes on";
  EXPECT_TRUE(form_->Visible());
}

}  // namespace
}  // namespace vadrel::app
