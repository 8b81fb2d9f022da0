#include <gtest/gtest.h>

#include <vector>

#include "app/application.h"
#include "resources/named_resources.h"
#include "resources/sound.h"

namespace vadrel::app {
namespace {

// The two image buttons follow the mouse with their pictures and the hover sound.
class ImageButtonsTest : public ::testing::Test {
 protected:
  void SetUp() override {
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
  Send(WM_MOUSEMOVE, 60, 190);
  Send(WM_LBUTTONDOWN, 60, 190);
  Send(WM_LBUTTONUP, 60, 190);
  EXPECT_EQ(duringClick3, L"pulsado3");
  EXPECT_EQ(ShownOnCleanButton(), L"encima3");
  Send(WM_MOUSEMOVE, 170, 190);
  Send(WM_LBUTTONDOWN, 170, 190);
  Send(WM_LBUTTONUP, 170, 190);
  EXPECT_EQ(duringClick6, L"pulsado4");
  EXPECT_EQ(ShownOnQuickMenuButton(), L"normal4");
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
