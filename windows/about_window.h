#pragma once
#include <functional>
#include <memory>
#include <string>

#include "toolkit/button.h"
#include "toolkit/form.h"
#include "toolkit/label.h"
#include "toolkit/page_control.h"
#include "toolkit/picture.h"
#include "toolkit/text_field.h"

namespace vadrel::windows {

// The About window: "Acerca de ...", 326 x 506 on white, with the tabs "Acerca de",
// "Ayuda", "Gracias" and "Donación" and an "OK" button. One instance serves the whole
// run, so the chosen tab and what was typed stay for the next showing.
class AboutWindow : public toolkit::Form {
 public:
  explicit AboutWindow(HWND owner = nullptr);

  std::unique_ptr<toolkit::PageControl> pages;
  toolkit::TabSheet* aboutPage = nullptr;  // "Acerca de"
  toolkit::TabSheet* helpPage = nullptr;  // "Ayuda"
  toolkit::TabSheet* thanksPage = nullptr;  // "Gracias"
  toolkit::TabSheet* donationPage = nullptr;  // "Donación"

  toolkit::Picture* banner = nullptr;         // banner
  toolkit::Picture* artwork = nullptr;         // artwork
  toolkit::Picture* logo = nullptr;         // logo
  toolkit::Label* slogan = nullptr;           // slogan
  toolkit::Label* dedication = nullptr;           // dedication
  toolkit::Label* credits = nullptr;           // credits
  toolkit::Label* version = nullptr;           // version
  std::unique_ptr<toolkit::TextField> contactField;  // contact address, read-only
  toolkit::Label* contactTitle = nullptr;           // "Contacto:"
  toolkit::Label* socialLink = nullptr;           // social page link
  toolkit::Label* webLink = nullptr;           // web page link
  toolkit::Label* quotation = nullptr;           // quotation

  toolkit::Label* helpText = nullptr;  // help text
  toolkit::Label* note = nullptr;  // note
  toolkit::Label* freeware = nullptr;   // freeware

  toolkit::Label* thanksText = nullptr;          // thanks text
  toolkit::Label* thanksWebAddress = nullptr;          // web page, shown only
  std::unique_ptr<toolkit::TextField> thanksMailField;  // contact address, editable

  toolkit::Picture* donateButton = nullptr;  // donation button
  toolkit::Label* donationText = nullptr;   // donation text

  std::unique_ptr<toolkit::Button> okButton;  // "OK"

  // How a web address is opened; tests listen here instead of starting a browser.
  std::function<void(HWND owner, const std::wstring& address)> openAddress;

  void OnOkClicked();
  void OnDonateClicked();
  void OnSocialClicked();
  void OnWebClicked();

 private:
  void CreateControls();
  void CreateAboutPage();
  void CreateHelpPage();
  void CreateThanksPage();
  void CreateDonationPage();
};

// Opens an address with the system's handler for it; nothing is reported on failure.
void OpenWebAddress(HWND owner, const std::wstring& address);

// What the main window's help picture does: the help sound, then the About window,
// modal, on the tab it was left on. Returns the modal result.
int OpenAboutWindow(AboutWindow& about);

}  // namespace vadrel::windows
