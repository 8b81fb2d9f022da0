#include "windows/about_window.h"

#include <shellapi.h>

#include "build_settings.h"
#include "resources/pictures.h"
#include "resources/sound.h"
#include "windows/about_texts.h"

namespace vadrel::windows {

using toolkit::Box;
using toolkit::FontSpec;
using toolkit::Label;
using toolkit::Picture;
using toolkit::Surface;

TForm3* Form3 = nullptr;

namespace {
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kMailPurple = RGB(175, 48, 186);

// The pages are laid out for lines of 14 to 15 pixels: only then do the empty lines of
// the thanks text leave room for Edit2 and Label12, and the help text still fits its page.
// The system's interface font may be smaller (8 points on XP gives 13), so the cell
// height is fixed and only the face is the system's.
const FontSpec kPageFont{L"", 14};
const FontSpec kUnderlined{L"", 14, false, false, true};

Label* AddLabel(Surface& page, RECT box, const std::wstring& caption,
                const FontSpec& font = kPageFont, COLORREF colour = kBlack) {
  Label& label = page.Add<Label>(box, caption, font, colour);
  label.Fit();
  return &label;
}

Picture* AddPicture(Surface& page, RECT box, const wchar_t* artwork) {
  Picture& picture = page.Add<Picture>(box);
  resources::LoadResourcePicture(picture, artwork);
  return &picture;
}

}  // namespace

void OpenWebAddress(HWND owner, const std::wstring& address) {
  ShellExecuteW(owner, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

int OpenAboutWindow() {
  resources::PlayNamedSound(L"ayuda", resources::kSoundFlagsNoStop);
  return Form3 ? Form3->ShowModal() : 0;
}

TForm3::TForm3(HWND owner)
    : Form(toolkit::FormStyle{L"Acerca de ...", 326, 506, toolkit::Border::Dialog, false, false},
           owner),
      openAddress(OpenWebAddress) {
  background = RGB(255, 255, 255);
  onCreate = [this] { CreateControls(); };
}

void TForm3::CreateControls() {
  PageControl1 = std::make_unique<toolkit::PageControl>(Handle(), Box(8, 8, 312, 456));
  TabSheet1 = &PageControl1->AddSheet(L"Acerca de");
  TabSheet2 = &PageControl1->AddSheet(L"Ayuda");
  TabSheet3 = &PageControl1->AddSheet(L"Gracias");
  TabSheet4 = &PageControl1->AddSheet(L"Donación");
  CreateAboutPage();
  CreateHelpPage();
  CreateThanksPage();
  CreateDonationPage();
  Button1 = std::make_unique<toolkit::Button>(Handle(), Box(240, 472, 75, 25), L"OK");
  Button1->onClick = [this] { Button1Click(); };
}

void TForm3::CreateAboutPage() {
  Surface& page = *TabSheet1;
  Image2 = AddPicture(page, Box(0, 8, 500, 130), L"about_banner");
  Image3 = AddPicture(page, Box(128, 40, 152, 96), L"about_art");
  Image1 = AddPicture(page, Box(12, 32, 98, 104), L"about_logo");
  Label1 = AddLabel(page, Box(68, 144, 155, 15), about_texts::kSlogan,
                    FontSpec{L"DejaVu Sans", -13, false, true, false, false, true});
  Label2 = AddLabel(page, Box(20, 192, 252, 15), about_texts::kDedication);
  {
    // The credits keep their box; the font grows or shrinks until the text fills it.
    Label& credits =
        page.Add<Label>(Box(18, 216, 239, 31), about_texts::kCredits,
                        FontSpec{L"Arial", 15, false, true, false, false, true}, kBlack);
    credits.autoSize = false;
    credits.scaleToFit = true;
    credits.Fit();
    Label3 = &credits;
  }
  Label4 = AddLabel(page, Box(18, 176, 192, 15), about_texts::kVersion);
  Edit1 = std::make_unique<toolkit::TextField>(
      page.Handle(), Box(18, 272, 256, 15), settings::ContactMailAddress,
      toolkit::TextFieldStyle{kMailPurple, page.background, true, kPageFont});
  Label5 = AddLabel(page, Box(18, 256, 52, 15), about_texts::kContact);
  Label6 = AddLabel(page, Box(20, 312, 209, 15), settings::SocialPageAddress, kUnderlined, kBlue);
  Label7 = AddLabel(page, Box(20, 296, 171, 15), settings::WebPageAddress,
                    FontSpec{L"Calibri", -13, false, false, true, false, true}, kBlue);
  Label8 = AddLabel(page, Box(20, 344, 253, 75), about_texts::kQuotation);

  Label6->handCursor = Label7->handCursor = true;
  Label6->onClick = [this] { Label6Click(); };
  Label7->onClick = [this] { Label7Click(); };
}

void TForm3::CreateHelpPage() {
  Surface& page = *TabSheet2;
  Label10 = AddLabel(page, Box(12, 16, 249, 255), about_texts::kHelp);
  Label13 = AddLabel(page, Box(12, 328, 217, 30), about_texts::kNote);
  Label9 = AddLabel(page, Box(12, 376, 246, 30), about_texts::kFreeware);
}

void TForm3::CreateThanksPage() {
  Surface& page = *TabSheet3;
  Label11 = AddLabel(page, Box(12, 16, 260, 255), about_texts::kThanks);
  Label12 = AddLabel(page, Box(20, 208, 169, 15), settings::WebPageAddress, kPageFont, kBlue);
  // Painted on the page's own colour, and it shows the hand without going anywhere.
  Label12->opaque = true;
  Label12->background = page.background;
  Label12->handCursor = true;
  Edit2 = std::make_unique<toolkit::TextField>(
      page.Handle(), Box(20, 144, 248, 15), settings::ContactMailAddress,
      toolkit::TextFieldStyle{kGreen, GetSysColor(COLOR_WINDOW), false, kPageFont});
}

void TForm3::CreateDonationPage() {
  Surface& page = *TabSheet4;
  Image4 = AddPicture(page, Box(100, 136, 103, 66), L"about_donate");
  Image4->handCursor = true;
  Image4->onClick = [this] { Image4Click(); };
  Label& donation =
      page.Add<Label>(Box(20, 24, 258, 90), about_texts::kDonation, kPageFont, kBlack);
  donation.autoSize = false;
  donation.centred = true;
  Label14 = &donation;
}

void TForm3::Button1Click() { Close(); }

void TForm3::Image4Click() { openAddress(Handle(), settings::DonationPageAddress); }
void TForm3::Label6Click() { openAddress(Handle(), settings::SocialPageAddress); }
void TForm3::Label7Click() { openAddress(Handle(), settings::WebPageAddress); }

}  // namespace vadrel::windows
