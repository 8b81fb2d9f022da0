#include <gtest/gtest.h>

#include <vector>

#include "app/application.h"
#include "resources/named_resources.h"
#include "resources/sound.h"
#include "windows/gui_support.h"

namespace vadrel::app {
namespace {

// The two image buttons follow the mouse with their pictures and the hover sound.
class ImageButtonsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetCursorPos(0, 0);  // the real pointer away from the window until a test places it
    resources::RegisterNamedResources();
    app_ = std::make_unique<Application>();
    form_ = &app_->Window();
    resources::SetSoundListener([this](const std::wstring& name, DWORD flags) {
      sounds_.push_back(name + L"/" + std::to_wstring(flags));
    });
  }
  void TearDown() override {
    resources::SetSoundListener(nullptr);
    app_.reset();
  }
  void Send(UINT message, int x, int y) {
    SendMessageW(form_->Handle(), message, 0, MAKELPARAM(x, y));
  }
  // Puts the real pointer on a client point of the window (shown), or far from it.
  void PointerAt(int x, int y) {
    POINT p{x, y};
    ClientToScreen(form_->Handle(), &p);
    SetCursorPos(p.x, p.y);
  }
  void PointerAway() {
    RECT window{};
    GetWindowRect(form_->Handle(), &window);
    SetCursorPos(window.right + 100, window.bottom + 100);
  }
  std::wstring ShownOnCleanButton() const { return form_->cleanButton->PictureName(); }
  std::wstring ShownOnQuickMenuButton() const { return form_->quickMenuButton->PictureName(); }

  std::unique_ptr<Application> app_;
  MainWindow* form_ = nullptr;
  std::vector<std::wstring> sounds_;
};

TEST_F(ImageButtonsTest, StartAtRestWithTheirDesignPictures) {
  EXPECT_EQ(ShownOnCleanButton(), L"normal3");
  EXPECT_EQ(ShownOnQuickMenuButton(), L"normal4");
}

TEST_F(ImageButtonsTest, HoverShowsTheMouseOverPictureAfterTheHoverSound) {
  Send(WM_MOUSEMOVE, 60, 190);
  EXPECT_EQ(ShownOnCleanButton(), L"encima3");
  Send(WM_MOUSEMOVE, 170, 190);  // straight onto the drop-down button
  EXPECT_EQ(ShownOnCleanButton(), L"normal3");
  EXPECT_EQ(ShownOnQuickMenuButton(), L"encima4");
  Send(WM_MOUSEMOVE, 100, 100);  // onto the list frame
  EXPECT_EQ(ShownOnQuickMenuButton(), L"normal4");
  std::vector<std::wstring> expected{L"pasar/21", L"pasar/21"};
  EXPECT_EQ(sounds_, expected);
}

TEST_F(ImageButtonsTest, ReleaseReturnsTheCleanButtonToMouseOverAndTheDropDownToRest) {
  Send(WM_MOUSEMOVE, 60, 190);
  Send(WM_RBUTTONDOWN, 60, 190);
  EXPECT_EQ(ShownOnCleanButton(), L"pulsado3");
  Send(WM_RBUTTONUP, 60, 190);  // right button: no command
  EXPECT_EQ(ShownOnCleanButton(), L"encima3");

  Send(WM_MOUSEMOVE, 170, 190);
  Send(WM_MBUTTONDOWN, 170, 190);
  EXPECT_EQ(ShownOnQuickMenuButton(), L"pulsado4");
  Send(WM_MBUTTONUP, 170, 190);
  EXPECT_EQ(ShownOnQuickMenuButton(), L"normal4");
}

TEST_F(ImageButtonsTest, ThePressedPictureStaysWhileTheClickHandlerRuns) {
  std::wstring duringClick3, duringClick6;
  form_->cleanButton->onClick = [&] { duringClick3 = ShownOnCleanButton(); };
  form_->quickMenuButton->onClick = [&] { duringClick6 = ShownOnQuickMenuButton(); };
  form_->Show();
  PointerAt(60, 190);
  Send(WM_MOUSEMOVE, 60, 190);
  Send(WM_LBUTTONDOWN, 60, 190);
  Send(WM_LBUTTONUP, 60, 190);
  EXPECT_EQ(duringClick3, L"pulsado3");
  EXPECT_EQ(ShownOnCleanButton(), L"encima3");
  PointerAt(170, 190);
  Send(WM_MOUSEMOVE, 170, 190);
  Send(WM_LBUTTONDOWN, 170, 190);
  Send(WM_LBUTTONUP, 170, 190);
  EXPECT_EQ(duringClick6, L"pulsado4");
  EXPECT_EQ(ShownOnQuickMenuButton(), L"normal4");
  // The pointer stayed on each button: no enter was heard twice.
  std::vector<std::wstring> expected{L"pasar/21", L"pasar/21"};
  EXPECT_EQ(sounds_, expected);
}

// The real click with its final message: while the message is up the pointer is over
// the box, and the main window hears the mouse leave and move; the button stays pressed
// all the same. Once the box is closed the button follows the pointer where it really is,
// and no hover is replayed from where the click was.
TEST_F(ImageButtonsTest, TheCleanButtonStaysPressedThroughItsFinalMessage) {
  form_->Show();
  PointerAt(60, 190);
  Send(WM_MOUSEMOVE, 60, 190);
  Send(WM_LBUTTONDOWN, 60, 190);
  std::wstring duringMessage, message;
  test::AnswerNextMessageBox([&](HWND, const std::wstring& text) {
    message = text;
    SendMessageW(form_->Handle(), WM_MOUSELEAVE, 0, 0);
    SendMessageW(form_->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    duringMessage = ShownOnCleanButton();
    PointerAway();
  });
  Send(WM_LBUTTONUP, 60, 190);  // no drive selected: the click ends with its message
  EXPECT_EQ(message, L"Seleccione un USB...");
  EXPECT_EQ(duringMessage, L"pulsado3");
  EXPECT_EQ(ShownOnCleanButton(), L"normal3");
  EXPECT_EQ(sounds_, std::vector<std::wstring>{L"pasar/21"});
}

TEST_F(ImageButtonsTest, OtherPicturesChangeNothingAndPlayNothing) {
  Send(WM_MOUSEMOVE, 225, 18);  // help picture
  Send(WM_MOUSEMOVE, 150, 18);  // social picture
  EXPECT_TRUE(sounds_.empty());
  EXPECT_EQ(form_->helpPicture->PictureName(), L"main_help");
  EXPECT_EQ(ShownOnCleanButton(), L"normal3");
}

}  // namespace
}  // namespace vadrel::app
