/*
 * Builds and drives the main window. On creation, OnCreated lays out the pictures and drive list,
 * wires their mouse events and keys, builds the quick menu and the About window, rounds the
 * window, registers for shell notifications and fills the list. Shell drive events reach
 * HandleMessage and refresh the list. Commands read the selected drive, run their window-showing
 * part through RunWithWindows, and hold a CommandScope that hides this window and blocks other
 * commands until they end.
 */
#include "app/main_window.h"

#include "app/shell_notify.h"
#include "build_settings.h"
#include "resources/pictures.h"
#include "resources/sound.h"
#include "toolkit/creation_error.h"
#include "toolkit/message_box.h"
#include "windows/about_window.h"

namespace vadrel::app {

using toolkit::Box;
using toolkit::MouseButton;
using toolkit::Picture;

namespace {
constexpr wchar_t kDedication[] =
    L"Dedicado a mi familia, y a todos los que alguna vez perdieron sus archivos por un virus.";
}  // namespace

// The address opener defaults to the system's. OnCreated waits until the window exists, because
// the controls are built on its handle.
MainWindow::MainWindow()
    : Form(toolkit::FormStyle{.caption = L"USB Vadrel v8.2",
                              .clientWidth = 267,
                              .clientHeight = 261,
                              .minimizeBox = true,
                              .mainWindow = true}),
      openAddress(windows::OpenWebAddress) {
  onCreate = [this] { OnCreated(); };
}

void MainWindow::CreateControls() {
  // Adds a picture at the box and loads its artwork when one is named; a null name leaves it
  // blank.
  auto picture = [this](RECT box, const wchar_t* artwork) {
    Picture& p = Add<Picture>(box);
    if (artwork) resources::LoadResourcePicture(p, artwork);
    return &p;
  };
  background = picture(Box(0, 0, 267, 261), L"main_background");
  // The list is held in its own pointer, not added like the pictures: bold text, green on the
  // system's info-tip background colour.
  driveList = std::make_unique<toolkit::ListBox>(Handle(), Box(31, 51, 203, 110),
                                                 toolkit::FontSpec{.height = -15, .bold = true},
                                                 RGB(0, 128, 0), GetSysColor(COLOR_INFOBK));
  helpPicture = picture(Box(216, 8, 20, 20), L"main_help");
  closePicture = picture(Box(238, 7, 22, 22), L"main_close");
  socialLink = picture(Box(136, 8, 76, 20), L"main_social");
  buttonFrame = picture(Box(24, 172, 164, 47), L"main_button_frame");
  cleanButton = picture(Box(26, 174, 130, 43), L"normal3");
  quickMenuButton = picture(Box(156, 174, 30, 43), L"normal4");
  listFrameOuter = picture(Box(24, 45, 218, 122), L"main_list_outer");
  listFrameInner = picture(Box(26, 47, 214, 118), L"main_list_inner");
  donateLink = picture(Box(24, 222, 92, 29), L"main_donate");
  webLink = picture(Box(120, 230, 113, 20), L"main_web");
  // This box reaches past the 267 x 261 client to x 290, y 282, so it only carries the dedication
  // hint over the bottom-right corner.
  dedicationHint = picture(Box(200, 192, 90, 90), nullptr);
  helpPicture->handCursor = socialLink->handCursor = donateLink->handCursor = webLink->handCursor =
      true;
  dedicationHint->hint = kDedication;

  background->onMouseDown = [this](MouseButton) { OnBackgroundPressed(); };
  closePicture->onClick = [this] { OnCloseClicked(); };
  socialLink->onClick = [this] { OnSocialClicked(); };
  donateLink->onClick = [this] { OnDonateClicked(); };
  webLink->onClick = [this] { OnWebClicked(); };
  cleanButton->onMouseEnter = [this] { OnCleanButtonEnter(); };
  cleanButton->onMouseLeave = [this] { OnCleanButtonLeave(); };
  cleanButton->onMouseDown = [this](MouseButton) { OnCleanButtonDown(); };
  cleanButton->onMouseUp = [this](MouseButton) { OnCleanButtonUp(); };
  quickMenuButton->onMouseEnter = [this] { OnQuickMenuButtonEnter(); };
  quickMenuButton->onMouseLeave = [this] { OnQuickMenuButtonLeave(); };
  quickMenuButton->onMouseDown = [this](MouseButton) { OnQuickMenuButtonDown(); };
  quickMenuButton->onMouseUp = [this](MouseButton) { OnQuickMenuButtonUp(); };
  cleanButton->onClick = [this] { OnCleanClicked(); };
  quickMenuButton->onClick = [this] { OnQuickMenuClicked(); };
  helpPicture->onClick = [this] { OnHelpClicked(); };
  // Shortcuts come after the list because Enter is set on driveList, which must already exist.
  CreatePopupMenu();
  CreateKeyboardShortcuts();
  about = std::make_unique<windows::AboutWindow>(Handle());
  about->Create();
}

void MainWindow::CreateKeyboardShortcuts() {
  // The drive list is the window's one tab stop, so it has the focus whenever the window
  // is active; every picture button has its key.
  driveList->onEnter = [this] { OnCleanClicked(); };
  AddShortcut({.key = VK_APPS, .run = [this] { OnQuickMenuClicked(); }});
  AddShortcut({.key = VK_F10, .shift = true, .run = [this] { OnQuickMenuClicked(); }});
  AddShortcut({.key = VK_F1, .run = [this] { OnHelpClicked(); }});
  AddShortcut({.key = VK_ESCAPE, .run = [this] { OnCloseClicked(); }});
}

void MainWindow::OnCreated() {
  CreateControls();
  // Windows owns the region from here on.
  SetWindowRgn(Handle(), CreateRoundRectRgn(0, 0, 267, 261, 20, 20), TRUE);
  // Drive arrivals and removals then come back as WM_SHELLNOTIFY and are handled in HandleMessage.
  RegisterShellNotify(Handle(), WM_SHELLNOTIFY);
  // isUsbBusDrive is passed through, so a test that replaces it before creation decides which
  // fixed drives appear.
  DriveListRefresh(*driveList, isUsbBusDrive);
  resources::PlayNamedSound(L"iniciar", resources::kStartSoundFlags);
}

MainWindow::~MainWindow() = default;

void MainWindow::OnHelpClicked() { windows::OpenAboutWindow(*about); }

void MainWindow::OnBackgroundPressed() { BeginDrag(); }

void MainWindow::OnCloseClicked() { Close(); }

void MainWindow::OnSocialClicked() { openAddress(Handle(), settings::SocialPageAddress); }
void MainWindow::OnDonateClicked() { openAddress(Handle(), settings::DonationPageAddress); }
void MainWindow::OnWebClicked() { openAddress(Handle(), settings::WebPageAddress); }

// Hover plays the sound and shows encima3. Leaving, pressing and releasing show normal3, pulsado3
// and encima3.
void MainWindow::OnCleanButtonEnter() {
  resources::PlayNamedSound(L"pasar", resources::kSoundFlagsNoStop);
  resources::LoadResourcePicture(*cleanButton, L"encima3");
}
void MainWindow::OnCleanButtonLeave() { resources::LoadResourcePicture(*cleanButton, L"normal3"); }
void MainWindow::OnCleanButtonDown() { resources::LoadResourcePicture(*cleanButton, L"pulsado3"); }
void MainWindow::OnCleanButtonUp() { resources::LoadResourcePicture(*cleanButton, L"encima3"); }

void MainWindow::OnQuickMenuButtonEnter() {
  resources::PlayNamedSound(L"pasar", resources::kSoundFlagsNoStop);
  resources::LoadResourcePicture(*quickMenuButton, L"encima4");
}
void MainWindow::OnQuickMenuButtonLeave() {
  resources::LoadResourcePicture(*quickMenuButton, L"normal4");
}
void MainWindow::OnQuickMenuButtonDown() {
  resources::LoadResourcePicture(*quickMenuButton, L"pulsado4");
}
void MainWindow::OnQuickMenuButtonUp() {
  resources::LoadResourcePicture(*quickMenuButton, L"normal4");
}

void MainWindow::OnShellNotify(WPARAM wParam, LPARAM lParam) {
  // Events without a file-system path, or of other kinds, leave the list and its selection as they
  // are.
  if (ShouldRefreshDriveList(FirstItemPath(wParam), lParam)) {
    DriveListRefresh(*driveList, isUsbBusDrive);
  }
}

std::wstring MainWindow::SelectedDrive() const {
  const int index = driveList->ItemIndex();
  // -1 means nothing is selected. The empty result is what commands test before asking for a
  // drive.
  if (index == -1) return {};
  return DriveFromItem(driveList->ItemText(index));
}

bool MainWindow::RunWithWindows(const std::function<void()>& part) {
  try {
    // Only CreationError is caught here; any other exception passes to the caller.
    part();
    return true;
  } catch (const toolkit::CreationError& e) {
    // The command returns early after this notice, so no closing sound or message follows.
    toolkit::ShowMessage(Handle(), e.NoticeMessage(), toolkit::MessageIcon::kError);
    return false;
  }
}

CommandScope::CommandScope(MainWindow& window) : window_(window) {
  // The flag is raised before the window hides. On exit the window is shown before the flag drops,
  // so no second command can start during either step.
  window_.commandRunning_ = true;
  window_.Hide();
}

CommandScope::~CommandScope() {
  window_.Show();
  window_.commandRunning_ = false;
}

// The shell's custom message is answered here; every other message goes to the form.
LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SHELLNOTIFY:
      OnShellNotify(wParam, lParam);
      return 0;
  }
  return Form::HandleMessage(message, wParam, lParam);
}

}  // namespace vadrel::app
