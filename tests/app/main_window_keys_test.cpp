// The main window without a mouse.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/application.h"
#include "resources/named_resources.h"
#include "resources/sound.h"
#include "toolkit/message_pump.h"
#include "windows/gui_support.h"

namespace vadrel::app {
namespace {

class MainWindowKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The real pointer away from the window: no hover can mix with what the keys do.
    SetCursorPos(0, 0);
    resources::RegisterNamedResources();
    app_ = std::make_unique<Application>();
    form_ = &app_->Window();
    form_->Show();
    resources::SetSoundListener(
        [this](const std::wstring& name, DWORD) { sounds_.push_back(name); });
  }
  void TearDown() override {
    resources::SetSoundListener(nullptr);
    app_.reset();
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  // Where the drop-down button's menu hangs from, on the screen.
  POINT MenuCorner() const {
    const RECT& button = form_->quickMenuButton->Bounds();
    POINT corner{button.right, button.top};
    ClientToScreen(form_->Handle(), &corner);
    return corner;
  }

  std::unique_ptr<Application> app_;
  MainWindow* form_ = nullptr;
  std::vector<std::wstring> sounds_;
};

TEST_F(MainWindowKeysTest, TheDriveListHasTheFocusAndIsTheOnlyTabStop) {
  EXPECT_EQ(GetFocus(), form_->driveList->Handle());
  EXPECT_EQ(toolkit::TabStopsOf(form_->Handle()), std::vector<HWND>{form_->driveList->Handle()});
  // And it gets the focus back when the window is active again after another one.
  form_->about->Show();
  form_->about->Hide();
  SetForegroundWindow(form_->Handle());
  EXPECT_TRUE(test::PumpUntil([&] { return GetFocus() == form_->driveList->Handle(); }));
}

TEST_F(MainWindowKeysTest, EnterInTheDriveListDoesWhatTheCleanButtonDoes) {
  std::wstring told = L"<no message>";
  test::AnswerNextMessageBox([&](HWND, const std::wstring& text) { told = text; });
  ASSERT_TRUE(test::PressKey(VK_RETURN));
  // Nothing selected: the clean button's own request for a drive.
  EXPECT_EQ(told, L"Seleccione un USB...");
}

TEST_F(MainWindowKeysTest, TheContextMenuKeyAndShiftF10OpenTheQuickMenuWhereTheButtonDoes) {
  const struct {
    const char* name;
    WORD key;
    bool shift;
  } keys[] = {{"context-menu key", VK_APPS, false}, {"Shift+F10", VK_F10, true}};
  for (const auto& key : keys) {
    SCOPED_TRACE(key.name);
    RECT menu{-1, -1, -1, -1};
    test::RunInsideNextLoop([&] {
      if (HWND shown = test::ThreadWindowOfClass(L"#32768")) GetWindowRect(shown, &menu);
      EndMenu();
    });
    ASSERT_TRUE(test::PressKey(key.key, key.shift));
    const POINT corner = MenuCorner();
    EXPECT_EQ(menu.left, corner.x);
    EXPECT_EQ(menu.top, corner.y);
  }
}

TEST_F(MainWindowKeysTest, F1DoesWhatTheHelpPictureDoes) {
  bool aboutShown = false;
  test::RunInsideNextLoop([&] {
    aboutShown = form_->about->Visible();
    form_->about->Close();
  });
  ASSERT_TRUE(test::PressKey(VK_F1));
  EXPECT_TRUE(aboutShown);
  EXPECT_EQ(sounds_, std::vector<std::wstring>{L"ayuda"});
  EXPECT_FALSE(form_->about->Visible());
}

// Escape and Alt+F4 end the program as the close picture does.
TEST_F(MainWindowKeysTest, EscapeAndAltF4CloseTheProgram) {
  const struct {
    const char* name;
    void (*press)();
  } keys[] = {{"Escape", [] { ASSERT_TRUE(test::PressKey(VK_ESCAPE)); }},
              {"Alt+F4", [] {
                 // The system marks a key pressed with Alt held in the key data.
                 PostMessageW(GetFocus(), WM_SYSKEYDOWN, VK_F4, MAKELPARAM(1, KF_ALTDOWN));
                 PostMessageW(GetFocus(), WM_SYSKEYUP, VK_F4, MAKELPARAM(1, KF_ALTDOWN | KF_UP));
               }}};
  for (const auto& key : keys) {
    SCOPED_TRACE(key.name);
    if (!app_) {
      app_ = std::make_unique<Application>();
      form_ = &app_->Window();
      form_->Show();
    }
    ASSERT_EQ(GetFocus(), form_->driveList->Handle());
    key.press();
    EXPECT_TRUE(test::PumpUntil([&] { return form_->Handle() == nullptr; }));
    MSG msg;
    bool quit = false;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) quit = quit || msg.message == WM_QUIT;
    EXPECT_TRUE(quit);
    app_.reset();
  }
}

}  // namespace
}  // namespace vadrel::app
