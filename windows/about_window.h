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
class TForm3 : public toolkit::Form {
 public:
  explicit TForm3(HWND owner = nullptr);

  std::unique_ptr<toolkit::PageControl> PageControl1;
  toolkit::TabSheet* TabSheet1 = nullptr;  // "Acerca de"
  toolkit::TabSheet* TabSheet2 = nullptr;  // "Ayuda"
  toolkit::TabSheet* TabSheet3 = nullptr;  // "Gracias"
  toolkit::TabSheet* TabSheet4 = nullptr;  // "Donación"

  toolkit::Picture* Image2 = nullptr;         // banner
  toolkit::Picture* Image3 = nullptr;         // artwork
  toolkit::Picture* Image1 = nullptr;         // logo
  toolkit::Label* Label1 = nullptr;           // slogan
  toolkit::Label* Label2 = nullptr;           // dedication
  toolkit::Label* Label3 = nullptr;           // credits
  toolkit::Label* Label4 = nullptr;           // version
  std::unique_ptr<toolkit::TextField> Edit1;  // contact address, read-only
  toolkit::Label* Label5 = nullptr;           // "Contacto:"
  toolkit::Label* Label6 = nullptr;           // social page link
  toolkit::Label* Label7 = nullptr;           // web page link
  toolkit::Label* Label8 = nullptr;           // quotation

  toolkit::Label* Label10 = nullptr;  // help text
  toolkit::Label* Label13 = nullptr;  // note
  toolkit::Label* Label9 = nullptr;   // freeware

  toolkit::Label* Label11 = nullptr;          // thanks text
  toolkit::Label* Label12 = nullptr;          // web page, shown only
  std::unique_ptr<toolkit::TextField> Edit2;  // contact address, editable

  toolkit::Picture* Image4 = nullptr;  // donation button
  toolkit::Label* Label14 = nullptr;   // donation text

  std::unique_ptr<toolkit::Button> Button1;  // "OK"

  // How a web address is opened; tests listen here instead of starting a browser.
  std::function<void(HWND owner, const std::wstring& address)> openAddress;

  void Button1Click();
  void Image4Click();
  void Label6Click();
  void Label7Click();

 private:
  void CreateControls();
  void CreateAboutPage();
  void CreateHelpPage();
  void CreateThanksPage();
  void CreateDonationPage();
};

extern TForm3* Form3;

// Opens an address with the system's handler for it; nothing is reported on failure.
void OpenWebAddress(HWND owner, const std::wstring& address);

// What the main window's help image does: the help sound, then the About window, modal,
// on the tab it was left on. Returns the modal result.
int OpenAboutWindow();

}  // namespace vadrel::windows
