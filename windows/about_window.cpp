/*
 * Builds and drives the About window. The constructor sets the form's size and white background
 * and defers all control creation to onCreate, when the native window exists. CreateControls makes
 * the tab control and its four sheets, fills each sheet, then adds the OK button. Labels and
 * pictures are owned by their sheet through Surface::Add, while the tab control, text fields and
 * button are owned here through unique_ptr. Clickable labels and the donate picture forward to
 * openAddress, which defaults to OpenWebAddress but can be replaced.
 */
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

namespace {
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kMailPurple = RGB(175, 48, 186);

// The pages are laid out for lines of 14 to 15 pixels: only then do the empty lines of
// the thanks text leave room for thanksMailField and thanksWebAddress, and the help text still fits
// its page. The system's interface font may be smaller (8 points on XP gives 13), so the cell
// height is fixed and only the face is the system's.
const FontSpec kPageFont{.height = 14};
// Same cell height as kPageFont, so underlined links line up with the page text.
const FontSpec kUnderlined{.height = 14, .underline = true};

Label* AddLabel(Surface& page, RECT box, const std::wstring& caption,
                const FontSpec& font = kPageFont, COLORREF colour = kBlack) {
  // Fit is called at once so the box follows caption and font before the first paint. The page
  // keeps unique_ptrs, so later Adds that grow its vector never move the label, and the returned
  // pointer stays valid.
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

int OpenAboutWindow(AboutWindow& about) {
  // Played before ShowModal, which returns only when the window is closed.
  resources::PlayNamedSound(L"ayuda", resources::kSoundFlagsNoStop);
  return about.ShowModal();
}

AboutWindow::AboutWindow(HWND owner)
    : Form(toolkit::FormStyle{.caption = L"Acerca de ...",
                              .clientWidth = 326,
                              .clientHeight = 506,
                              .border = toolkit::Border::Dialog,
                              .placement = toolkit::Placement::CentredEveryTime},
           owner),
      openAddress(OpenWebAddress) {
  background = RGB(255, 255, 255);
  // Child controls need the form's HWND, which exists only once the native window is created, so
  // creation waits for onCreate.
  onCreate = [this] { CreateControls(); };
}

void AboutWindow::CreateControls() {
  pages = std::make_unique<toolkit::PageControl>(Handle(), Box(8, 8, 312, 456));
  aboutPage = &pages->AddSheet(L"Acerca de");
  helpPage = &pages->AddSheet(L"Ayuda");
  thanksPage = &pages->AddSheet(L"Gracias");
  donationPage = &pages->AddSheet(L"Donación");
  // The sheets must exist before these run, since each one dereferences its page pointer.
  CreateAboutPage();
  CreateHelpPage();
  CreateThanksPage();
  CreateDonationPage();
  okButton = std::make_unique<toolkit::Button>(Handle(), Box(240, 472, 75, 25), L"OK",
                                               toolkit::DialogKey::Enter);
  okButton->onClick = [this] { OnOkClicked(); };
}

void AboutWindow::CreateAboutPage() {
  Surface& page = *aboutPage;
  // The page paints in creation order, so the pictures go first and the labels are drawn over
  // them; the banner is beneath the artwork and logo.
  banner = AddPicture(page, Box(0, 8, 500, 130), L"about_banner");
  artwork = AddPicture(page, Box(128, 40, 152, 96), L"about_art");
  logo = AddPicture(page, Box(12, 32, 98, 104), L"about_logo");
  slogan =
      AddLabel(page, Box(68, 144, 155, 15), about_texts::kSlogan,
               FontSpec{.face = L"DejaVu Sans", .height = -13, .italic = true, .draftAnsi = true});
  dedication = AddLabel(page, Box(20, 192, 252, 15), about_texts::kDedication);
  {
    // The credits keep their box; the font grows or shrinks until the text fills it.
    Label& label = page.Add<Label>(
        Box(18, 216, 239, 31), about_texts::kCredits,
        FontSpec{.face = L"Arial", .height = 15, .italic = true, .draftAnsi = true}, kBlack);
    label.autoSize = false;
    label.scaleToFit = true;
    label.Fit();
    credits = &label;
  }
  version = AddLabel(page, Box(18, 176, 192, 15), about_texts::kVersion);
  // page.background is read once here; a later change to the page colour does not reach this
  // field. Being read-only, it asks its parent with WM_CTLCOLORSTATIC, so it reads as plain text
  // but can still be selected and copied.
  contactField = std::make_unique<toolkit::TextField>(
      page.Handle(), Box(18, 272, 256, 15), settings::ContactMailAddress,
      toolkit::TextFieldStyle{.textColour = kMailPurple,
                              .background = page.background,
                              .readOnly = true,
                              .font = kPageFont});
  contactTitle = AddLabel(page, Box(18, 256, 52, 15), about_texts::kContact);
  socialLink =
      AddLabel(page, Box(20, 312, 209, 15), settings::SocialPageAddress, kUnderlined, kBlue);
  webLink = AddLabel(
      page, Box(20, 296, 171, 15), settings::WebPageAddress,
      FontSpec{.face = L"Calibri", .height = -13, .underline = true, .draftAnsi = true}, kBlue);
  quotation = AddLabel(page, Box(20, 344, 253, 75), about_texts::kQuotation);

  // Only these two labels and the donate picture lead to an address.
  socialLink->handCursor = webLink->handCursor = true;
  socialLink->onClick = [this] { OnSocialClicked(); };
  webLink->onClick = [this] { OnWebClicked(); };
}

void AboutWindow::CreateHelpPage() {
  Surface& page = *helpPage;
  helpText = AddLabel(page, Box(12, 16, 249, 255), about_texts::kHelp);
  note = AddLabel(page, Box(12, 328, 217, 30), about_texts::kNote);
  freeware = AddLabel(page, Box(12, 376, 246, 30), about_texts::kFreeware);
}

void AboutWindow::CreateThanksPage() {
  Surface& page = *thanksPage;
  thanksText = AddLabel(page, Box(12, 16, 260, 255), about_texts::kThanks);
  thanksWebAddress =
      AddLabel(page, Box(20, 208, 169, 15), settings::WebPageAddress, kPageFont, kBlue);
  // Painted on the page's own colour, and it shows the hand without going anywhere.
  thanksWebAddress->opaque = true;
  thanksWebAddress->background = page.background;
  thanksWebAddress->handCursor = true;
  // Editable, so it asks with WM_CTLCOLOREDIT; it keeps the default window background from
  // TextFieldStyle and only its text is green.
  thanksMailField = std::make_unique<toolkit::TextField>(
      page.Handle(), Box(20, 144, 248, 15), settings::ContactMailAddress,
      toolkit::TextFieldStyle{.textColour = kGreen, .font = kPageFont});
}

void AboutWindow::CreateDonationPage() {
  Surface& page = *donationPage;
  donateButton = AddPicture(page, Box(100, 136, 103, 66), L"about_donate");
  donateButton->handCursor = true;
  donateButton->onClick = [this] { OnDonateClicked(); };
  Label& donation =
      page.Add<Label>(Box(20, 24, 258, 90), about_texts::kDonation, kPageFont, kBlack);
  donation.autoSize = false;
  donation.centred = true;
  donationText = &donation;
}

void AboutWindow::OnOkClicked() { Close(); }

// Each click passes the form's own handle as owner, so the replaceable openAddress decides what
// happens.
void AboutWindow::OnDonateClicked() { openAddress(Handle(), settings::DonationPageAddress); }
void AboutWindow::OnSocialClicked() { openAddress(Handle(), settings::SocialPageAddress); }
void AboutWindow::OnWebClicked() { openAddress(Handle(), settings::WebPageAddress); }

}  // namespace vadrel::windows
