#include "app/main_window.h"

#include "app/app_state.h"
#include "app/shell_notify.h"
#include "build_settings.h"
#include "resources/pictures.h"
#include "resources/sound.h"
#include "windows/about_window.h"
#include "windows/busy_window.h"
#include "windows/progress_window.h"

namespace vadrel::app {

using toolkit::Box;
using toolkit::MouseButton;
using toolkit::Picture;

namespace {
constexpr wchar_t kDedication[] =
    L"Dedicado a mi familia, y a todos los que alguna vez perdieron sus archivos por un virus.";
}  // namespace

TForm1::TForm1()
    : Form(toolkit::FormStyle{L"USB Vadrel v8.2", 267, 261, toolkit::Border::None, true, true}),
      openAddress(windows::OpenWebAddress) {
  onCreate = [this] { FormCreate(); };
  onShow = [this] { FormShow(); };
}

void TForm1::CreateControls() {
  auto picture = [this](RECT box, const wchar_t* artwork) {
    Picture& p = Add<Picture>(box);
    if (artwork) resources::LoadResourcePicture(p, artwork);
    return &p;
  };
  Image1 = picture(Box(0, 0, 267, 261), L"main_background");
  ListBox1 = std::make_unique<toolkit::ListBox>(Handle(), Box(31, 51, 203, 110),
                                                toolkit::FontSpec{L"", -15, true}, RGB(0, 128, 0),
                                                GetSysColor(COLOR_INFOBK));
  SetFocus(ListBox1->Handle());
  Image4 = picture(Box(216, 8, 20, 20), L"main_help");
  Image5 = picture(Box(238, 7, 22, 22), L"main_close");
  Image7 = picture(Box(136, 8, 76, 20), L"main_social");
  Image8 = picture(Box(24, 172, 164, 47), L"main_button_frame");
  Image3 = picture(Box(26, 174, 130, 43), L"normal3");
  Image6 = picture(Box(156, 174, 30, 43), L"normal4");
  Image9 = picture(Box(24, 45, 218, 122), L"main_list_outer");
  Image2 = picture(Box(26, 47, 214, 118), L"main_list_inner");
  Image10 = picture(Box(24, 222, 92, 29), L"main_donate");
  Image11 = picture(Box(120, 230, 113, 20), L"main_web");
  Image12 = picture(Box(200, 192, 90, 90), nullptr);
  Image4->handCursor = Image7->handCursor = Image10->handCursor = Image11->handCursor = true;
  Image12->hint = kDedication;

  Image1->onMouseDown = [this](MouseButton) { Image1MouseDown(); };
  Image5->onClick = [this] { Image5Click(); };
  Image7->onClick = [this] { Image7Click(); };
  Image10->onClick = [this] { Image10Click(); };
  Image11->onClick = [this] { Image11Click(); };
  Image3->onMouseEnter = [this] { Image3MouseEnter(); };
  Image3->onMouseLeave = [this] { Image3MouseLeave(); };
  Image3->onMouseDown = [this](MouseButton) { Image3MouseDown(); };
  Image3->onMouseUp = [this](MouseButton) { Image3MouseUp(); };
  Image6->onMouseEnter = [this] { Image6MouseEnter(); };
  Image6->onMouseLeave = [this] { Image6MouseLeave(); };
  Image6->onMouseDown = [this](MouseButton) { Image6MouseDown(); };
  Image6->onMouseUp = [this](MouseButton) { Image6MouseUp(); };
  Image3->onClick = [this] { Image3Click(); };
  Image6->onClick = [this] { Image6Click(); };
  Image4->onClick = [this] { Image4Click(); };
  CreatePopupMenu();
}

void TForm1::FormCreate() {
  CreateControls();
  // Windows owns the region from here on.
  SetWindowRgn(Handle(), CreateRoundRectRgn(0, 0, 267, 261, 20, 20), TRUE);
  RegisterShellNotify(Handle(), WM_SHELLNOTIFY);
  DriveListRefresh(*ListBox1, isUsbBusDrive);
  windows::CancelRequested = false;
  resources::PlayNamedSound(L"iniciar", resources::kStartSoundFlags);
}

TForm1::~TForm1() = default;

void TForm1::FormShow() {
  // The full clean's two status texts: what the progress window says while it works, as
  // the current one was designed, and what it says while counting.
  if (windows::Form2) SavedStatusCaption = windows::Form2->Label1->Caption();
  CountingCaption = L"Calculando Archivos ...";
}

void TForm1::Image4Click() { windows::OpenAboutWindow(); }

void TForm1::Image1MouseDown() { BeginDrag(); }

void TForm1::Image5Click() { Close(); }

void TForm1::Image7Click() { openAddress(Handle(), settings::SocialPageAddress); }
void TForm1::Image10Click() { openAddress(Handle(), settings::DonationPageAddress); }
void TForm1::Image11Click() { openAddress(Handle(), settings::WebPageAddress); }

void TForm1::Image3MouseEnter() {
  resources::PlayNamedSound(L"pasar", resources::kSoundFlagsNoStop);
  resources::LoadResourcePicture(*Image3, L"encima3");
}
void TForm1::Image3MouseLeave() { resources::LoadResourcePicture(*Image3, L"normal3"); }
void TForm1::Image3MouseDown() { resources::LoadResourcePicture(*Image3, L"pulsado3"); }
void TForm1::Image3MouseUp() { resources::LoadResourcePicture(*Image3, L"encima3"); }

void TForm1::Image6MouseEnter() {
  resources::PlayNamedSound(L"pasar", resources::kSoundFlagsNoStop);
  resources::LoadResourcePicture(*Image6, L"encima4");
}
void TForm1::Image6MouseLeave() { resources::LoadResourcePicture(*Image6, L"normal4"); }
void TForm1::Image6MouseDown() { resources::LoadResourcePicture(*Image6, L"pulsado4"); }
void TForm1::Image6MouseUp() { resources::LoadResourcePicture(*Image6, L"normal4"); }

void TForm1::ShellNotifyHandler(WPARAM wParam, LPARAM lParam) {
  if (ShouldRefreshDriveList(FirstItemPath(wParam), lParam)) {
    DriveListRefresh(*ListBox1, isUsbBusDrive);
  }
}

LRESULT TForm1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SHELLNOTIFY:
      ShellNotifyHandler(wParam, lParam);
      return 0;
    case WM_CTLCOLORLISTBOX:
      if (ListBox1 && reinterpret_cast<HWND>(lParam) == ListBox1->Handle()) {
        return reinterpret_cast<LRESULT>(ListBox1->Colour(reinterpret_cast<HDC>(wParam)));
      }
      break;
  }
  return Form::HandleMessage(message, wParam, lParam);
}

}  // namespace vadrel::app
