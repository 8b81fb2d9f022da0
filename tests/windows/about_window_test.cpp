#include "windows/about_window.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cwctype>
#include <utility>
#include <vector>

#include "build_settings.h"
#include "gui_support.h"
#include "resources/sound.h"
#include "toolkit/message_pump.h"

namespace vadrel::windows {
namespace {

using test::Lines;

// The one About window of a run, with the addresses it opens recorded instead of opened.
class AboutWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<AboutWindow>(main_.Form().Handle());
    window_->Create();
    // Replaced after Create, so every link click in a test lands in opened_ with the owner window
    // passed to it.
    window_->openAddress = [this](HWND owner, const std::wstring& address) {
      opened_.emplace_back(owner, address);
    };
  }
  void TearDown() override { resources::SetSoundListener(nullptr); }

  // Shows the window modally; `whileShown` runs inside its loop, then "OK" is clicked.
  int ShowModalAndPressOk(std::function<void()> whileShown = nullptr) {
    // The click on OK is posted after whatever whileShown posts, so those messages are handled
    // first and OK then ends the showing.
    test::RunInsideNextLoop([this, whileShown] {
      if (whileShown) whileShown();
      PostMessageW(window_->okButton->Handle(), BM_CLICK, 0, 0);
    });
    return window_->ShowModal();
  }

  // Posts a user's typing into a field: everything selected, then the new text.
  static void PostTyping(HWND field, const std::wstring& text) {
    // Selecting everything first makes the typed characters replace the field's text; lParam 1 is
    // the repeat count.
    PostMessageW(field, EM_SETSEL, 0, -1);
    for (wchar_t c : text) PostMessageW(field, WM_CHAR, c, 1);
  }

  // Posts a click on a tab's header, where the user would click it.
  void PostTabClick(int index) {
    RECT tab{};
    // TCM_GETITEMRECT gives the header in the tab control's client coordinates, where the press
    // and release are then posted.
    SendMessageW(window_->pages->Handle(), TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&tab));
    const POINT at = test::Centre(tab);
    PostMessageW(window_->pages->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    PostMessageW(window_->pages->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  }

  test::MainWindowStandIn main_;
  std::unique_ptr<AboutWindow> window_;
  std::vector<std::pair<HWND, std::wstring>> opened_;
};

TEST_F(AboutWindowTest, IsAWhiteFixedDialogWithFourTabsAndOk) {
  wchar_t caption[64] = {};
  GetWindowTextW(window_->Handle(), caption, 64);
  EXPECT_EQ(std::wstring(caption), L"Acerca de ...");
  RECT client{};
  GetClientRect(window_->Handle(), &client);
  // The client area is 326 by 506; the window has a caption but no minimize, maximize or resizing
  // frame.
  EXPECT_EQ(client.right, 326);
  EXPECT_EQ(client.bottom, 506);
  const LONG_PTR style = GetWindowLongPtrW(window_->Handle(), GWL_STYLE);
  EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
  EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
  // The strip along the bottom left, beside the OK button, must paint white.
  EXPECT_TRUE(test::PaintsColourIn(*window_, RECT{0, 470, 230, 506}, RGB(255, 255, 255)));

  // Pages sit at 8,8 with size 312 by 456; OK sits at 240,472 with size 75 by 25, both relative to
  // the window.
  const RECT pages = test::RectInParent(window_->pages->Handle());
  EXPECT_EQ(pages.left, 8);
  EXPECT_EQ(pages.top, 8);
  EXPECT_EQ(pages.right, 8 + 312);
  EXPECT_EQ(pages.bottom, 8 + 456);
  const std::vector<std::wstring> expectedTabs{L"Acerca de", L"Ayuda", L"Gracias", L"Donación"};
  ASSERT_EQ(window_->pages->PageCount(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(window_->pages->TabCaption(i), expectedTabs[i]);
  EXPECT_EQ(window_->pages->ActivePageIndex(), 0);

  EXPECT_EQ(window_->okButton->Text(), L"OK");
  const RECT ok = test::RectInParent(window_->okButton->Handle());
  EXPECT_EQ(ok.left, 240);
  EXPECT_EQ(ok.top, 472);
  EXPECT_EQ(ok.right, 240 + 75);
  EXPECT_EQ(ok.bottom, 472 + 25);
}

// One caption case: a printable name, a reader of one control's text and the expected text; the
// captureless lambdas below convert to the function pointer.
struct ExactText {
  const char* name;
  std::wstring (*caption)(const AboutWindow&);
  const wchar_t* expected;
};

void PrintTo(const ExactText& t, std::ostream* os) { *os << t.name; }

// Combines the fixture with a parameter, so each case gets a freshly created window from SetUp.
class AboutTextTest : public AboutWindowTest, public ::testing::WithParamInterface<ExactText> {};

TEST_P(AboutTextTest, ReadsExactly) {
  EXPECT_EQ(GetParam().caption(*window_), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Captions, AboutTextTest,
    ::testing::Values(
        ExactText{"version", [](const AboutWindow& f) { return f.version->Caption(); },
                  L"Versi\u00f3n 8.5    (Creado en 23/12/2014)"},
        ExactText{"contactTitle", [](const AboutWindow& f) { return f.contactTitle->Caption(); },
                  L"Contacto:"},
        ExactText{"helpText", [](const AboutWindow& f) { return f.helpText->Caption(); },
                  L"USB Vadrel es una soluci\u00f3n eficaz ante los\r\n"
                  L"problemas que los virus ocasionan a las \r\n"
                  L"memorias USB, tales como:\r\n"
                  L"\r\n"
                  L"- Crean Carpeta RECYCLER\r\n"
                  L"- Crean Accesos directos Malignos\r\n"
                  L"- Ocultan los archivos y carpetas\r\n"
                  L"- Insertan virus en la Raiz del USB\r\n"
                  L"\r\n"
                  L"S\u00f3lo elije tu USB, dal\u00e9 aplicar y Listo...\r\n"
                  L"\r\n"
                  L"Es totalmente compatible con:\r\n"
                  L"Memorias USB, IPOD, MP3, Card READER, MP4,\r\n"
                  L"Disco Duro USBs y m\u00e1s... \r\n"
                  L"\r\n"
                  L"Y corre perfectamente en:\r\n"
                  L"WinXP, Vista,  7 , 8 y 9  (Si sale)..."},
        ExactText{"note", [](const AboutWindow& f) { return f.note->Caption(); },
                  L"NOTA: Aunque el programa es Funcional\r\n"
                  L"             Usarlo bajo su responsabilidad."},
        ExactText{"freeware", [](const AboutWindow& f) { return f.freeware->Caption(); },
                  L"Este Programa es Freeware.\r\n"
                  L"Y puedes compartirlo.... con quien m\u00e1s gustes."},
        ExactText{"donationText", [](const AboutWindow& f) { return f.donationText->Caption(); },
                  L"Gracias por usar mi Software, trato de hacerlo \r\n"
                  L"lo m\u00e1s pr\u00e1ctico posible para usted, esto conlleva \r\n"
                  L"una dedicaci\u00f3n y tiempo necesario...\r\n"
                  L"Si en alg\u00fan momento te resulto \u00fatil mi \r\n"
                  L"aplicaci\u00f3n puedes darnos una mano con una\r\n"
                  L"peque\u00f1a donaci\u00f3n... Gracias."},
        ExactText{"socialLink", [](const AboutWindow& f) { return f.socialLink->Caption(); },
                  settings::SocialPageAddress},
        ExactText{"webLink", [](const AboutWindow& f) { return f.webLink->Caption(); },
                  settings::WebPageAddress},
        ExactText{"thanksWebAddress",
                  [](const AboutWindow& f) { return f.thanksWebAddress->Caption(); },
                  settings::WebPageAddress},
        ExactText{"contactField", [](const AboutWindow& f) { return f.contactField->Text(); },
                  settings::ContactMailAddress},
        ExactText{"thanksMailField", [](const AboutWindow& f) { return f.thanksMailField->Text(); },
                  settings::ContactMailAddress}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AboutWindowTest, ThanksTextLeavesRoomForTheFieldAndTheAddress) {
  const std::vector<std::wstring> lines = Lines(window_->thanksText->Caption());
  ASSERT_EQ(lines.size(), 17u);
  const std::vector<std::pair<size_t, std::wstring>> fixed{
      {1, L"Un Agradecimiento especial a los testeadores:"},
      {4, L""},
      {5, L"Si deseas ser un testeador y que tu nombre "},
      {6, L"aparezca en los cr\u00e9ditos \u00f3 cualquier consulta, "},
      {7, L"recomendaci\u00f3n o pregunta favor de comunicarlo"},
      {8, L"en el correo:"},
      {9, L""},
      {10, L""},
      {11, L""},
      {12, L"O bien en la Web:"},
      {13, L""},
      {14, L""},
      {15, L""},
      {16, L""},
      {17, L"Saludos"}};
  for (const auto& [number, text] : fixed) EXPECT_EQ(lines[number - 1], text) << "line " << number;
  // Lines 2 and 3 name one tester each.
  EXPECT_FALSE(lines[1].empty());
  EXPECT_FALSE(lines[2].empty());
  EXPECT_NE(lines[1], lines[2]);
}

// Checks shape rather than wording: a quoted one-line slogan, a one-line dedication, two credit
// lines with the given substrings, and a five-line quotation whose fourth line is empty.
TEST_F(AboutWindowTest, OurOwnTextsHaveTheirShape) {
  const std::wstring slogan = window_->slogan->Caption();
  ASSERT_GE(slogan.size(), 3u);
  EXPECT_EQ(slogan.front(), L'"');
  EXPECT_EQ(slogan.back(), L'"');
  EXPECT_EQ(Lines(slogan).size(), 1u);

  EXPECT_EQ(Lines(window_->dedication->Caption()).size(), 1u);
  EXPECT_FALSE(window_->dedication->Caption().empty());

  const std::vector<std::wstring> credits = Lines(window_->credits->Caption());
  ASSERT_EQ(credits.size(), 2u);
  EXPECT_NE(window_->credits->Caption().find(L"Vadrel"), std::wstring::npos);
  EXPECT_NE(window_->credits->Caption().find(L"2014"), std::wstring::npos);

  const std::vector<std::wstring> quotation = Lines(window_->quotation->Caption());
  ASSERT_EQ(quotation.size(), 5u);
  for (size_t i : {0u, 1u, 2u, 4u}) EXPECT_FALSE(quotation[i].empty()) << "line " << i + 1;
  EXPECT_TRUE(quotation[3].empty());
}

// The label's font is selected into a screen device context to read its cell height, and the
// previous object is put back before the context is released.
int LineHeight(const toolkit::Label* label) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, label->Font());
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return metrics.tmHeight;
}

TEST_F(AboutWindowTest, ThanksTextFlowsAroundTheFieldAndTheAddress) {
  const int line = LineHeight(window_->thanksText);
  const int top = window_->thanksText->Bounds().top;
  auto lineTop = [&](int number) { return top + (number - 1) * line; };
  // thanksMailField lies within the empty lines 9 to 11, thanksWebAddress within the empty lines 13
  // to 16.
  const RECT edit2 = test::RectInParent(window_->thanksMailField->Handle());
  EXPECT_GE(edit2.top, lineTop(9));
  EXPECT_LE(edit2.bottom, lineTop(12));
  const RECT label12 = window_->thanksWebAddress->Bounds();
  EXPECT_GE(label12.top, lineTop(13));
  EXPECT_LE(label12.bottom, lineTop(17));
}

TEST_F(AboutWindowTest, EveryLabelStaysInsideItsPage) {
  RECT page{};
  GetClientRect(window_->aboutPage->Handle(), &page);
  // The tab row's height is the system's: the page is at least the designed 304 x 428.
  EXPECT_EQ(page.right, 304);
  EXPECT_GE(page.bottom, 428);
  for (const toolkit::Label* label :
       {window_->slogan, window_->dedication, window_->credits, window_->version,
        window_->contactTitle, window_->socialLink, window_->webLink, window_->quotation,
        window_->freeware, window_->helpText, window_->thanksText, window_->thanksWebAddress,
        window_->note, window_->donationText}) {
    RECT inside{};
    // The intersection equals the label's bounds only when the label lies wholly inside the page.
    EXPECT_TRUE(IntersectRect(&inside, &label->Bounds(), &page) &&
                EqualRect(&inside, &label->Bounds()))
        << testing::PrintToString(label->Caption()) << " ends at " << label->Bounds().right << ", "
        << label->Bounds().bottom;
  }
}

TEST_F(AboutWindowTest, CreditsKeepTheirBoxAndFillIt) {
  const RECT box = window_->credits->Bounds();
  EXPECT_EQ(box.left, 18);
  EXPECT_EQ(box.top, 216);
  EXPECT_EQ(box.right, 18 + 239);
  EXPECT_EQ(box.bottom, 216 + 31);
  LOGFONTW font{};
  GetObjectW(window_->credits->Font(), sizeof font, &font);
  EXPECT_EQ(std::wstring(font.lfFaceName), L"Arial");
  EXPECT_TRUE(font.lfItalic);
  // A positive lfHeight asks for a cell height; a negative one would mean character height.
  EXPECT_GT(font.lfHeight, 0);  // a cell height, as designed
}

TEST_F(AboutWindowTest, FieldsSitOnTheirPagesWithTheirColours) {
  EXPECT_EQ(GetParent(window_->contactField->Handle()), window_->aboutPage->Handle());
  EXPECT_EQ(GetParent(window_->thanksMailField->Handle()), window_->thanksPage->Handle());
  const RECT edit1 = test::RectInParent(window_->contactField->Handle());
  EXPECT_EQ(edit1.left, 18);
  EXPECT_EQ(edit1.top, 272);
  EXPECT_EQ(edit1.right, 18 + 256);
  EXPECT_EQ(edit1.bottom, 272 + 15);
  const RECT edit2 = test::RectInParent(window_->thanksMailField->Handle());
  EXPECT_EQ(edit2.left, 20);
  EXPECT_EQ(edit2.top, 144);
  EXPECT_EQ(edit2.right, 20 + 248);
  EXPECT_EQ(edit2.bottom, 144 + 15);
  // Only the thanks field takes typing; the contact field is read-only and also differs in text
  // colour.
  EXPECT_TRUE(window_->contactField->ReadOnly());
  EXPECT_FALSE(window_->thanksMailField->ReadOnly());
  EXPECT_EQ(window_->contactField->Style().textColour, RGB(175, 48, 186));
  EXPECT_EQ(window_->thanksMailField->Style().textColour, RGB(0, 128, 0));
  // Neither field may have a border or a sunken edge.
  for (HWND field : {window_->contactField->Handle(), window_->thanksMailField->Handle()}) {
    EXPECT_EQ(GetWindowLongPtrW(field, GWL_STYLE) & WS_BORDER, 0);
    EXPECT_EQ(GetWindowLongPtrW(field, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
  }
}

// One link case: a reader of the control, the page to activate for it, and the address it should
// open.
struct Link {
  const char* name;
  toolkit::GraphicControl* (*control)(const AboutWindow&);
  int page;
  const wchar_t* address;  // nullptr: shows the hand but goes nowhere
};

void PrintTo(const Link& l, std::ostream* os) { *os << l.name; }

class AboutLinkTest : public AboutWindowTest, public ::testing::WithParamInterface<Link> {};

TEST_P(AboutLinkTest, AClickOpensItsAddressAndTheWindowStays) {
  const Link& link = GetParam();
  window_->Show();
  window_->pages->SetActivePageIndex(link.page);
  toolkit::GraphicControl* control = link.control(*window_);
  // The hand shows where the pointer really is.
  const HWND page = control->Owner().Handle();
  POINT onScreen = test::Centre(control->Bounds());
  ClientToScreen(page, &onScreen);
  SetCursorPos(onScreen.x, onScreen.y);
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  // The page gets WM_SETCURSOR as if from a mouse move, and the arrow set just before must have
  // been replaced by the hand.
  SendMessageW(page, WM_SETCURSOR, reinterpret_cast<WPARAM>(page),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
  test::ClickAt(control->Owner().Handle(), test::Centre(control->Bounds()));
  // A link with an address records exactly one opening, with the About window as owner; one
  // without records nothing.
  if (link.address) {
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0].first, window_->Handle());
    EXPECT_EQ(opened_[0].second, link.address);
  } else {
    EXPECT_TRUE(opened_.empty());
  }
  // A click must not close the window; it was shown modelessly here, so it is hidden by hand.
  EXPECT_TRUE(window_->Visible());
  window_->Hide();
}

INSTANTIATE_TEST_SUITE_P(
    Links, AboutLinkTest,
    ::testing::Values(
        Link{"socialLink",
             [](const AboutWindow& f) -> toolkit::GraphicControl* { return f.socialLink; }, 0,
             settings::SocialPageAddress},
        Link{"webLink", [](const AboutWindow& f) -> toolkit::GraphicControl* { return f.webLink; },
             0, settings::WebPageAddress},
        Link{"donateButton",
             [](const AboutWindow& f) -> toolkit::GraphicControl* { return f.donateButton; }, 3,
             settings::DonationPageAddress},
        Link{"thanksWebAddress",
             [](const AboutWindow& f) -> toolkit::GraphicControl* { return f.thanksWebAddress; }, 2,
             nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AboutWindowTest, HelpImageShowsItModallyAfterTheHelpSound) {
  std::vector<std::pair<std::wstring, DWORD>> sounds;
  // Records each sound played with its flags; TearDown removes the listener afterwards.
  resources::SetSoundListener(
      [&](const std::wstring& name, DWORD flags) { sounds.emplace_back(name, flags); });
  main_.Form().Show();
  bool visibleInside = false, mainDisabledInside = false;
  test::RunInsideNextLoop([&] {
    visibleInside = window_->Visible();
    mainDisabledInside = !IsWindowEnabled(main_.Form().Handle());
    PostMessageW(window_->okButton->Handle(), BM_CLICK, 0, 0);
  });
  // OpenAboutWindow plays the help sound once and then shows the window modally, returning 2 once
  // OK is clicked.
  EXPECT_EQ(OpenAboutWindow(*window_), 2);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].first, L"ayuda");
  EXPECT_EQ(sounds[0].second, 21u);
  EXPECT_TRUE(visibleInside);
  EXPECT_TRUE(mainDisabledInside);
  // After the showing, the window is hidden and its owner enabled again.
  EXPECT_FALSE(window_->Visible());
  EXPECT_TRUE(IsWindowEnabled(main_.Form().Handle()));
}

TEST_F(AboutWindowTest, TheCloseBoxEndsTheShowingLikeOk) {
  main_.Form().Show();
  // The close box ends the showing with the same result as OK, and the same instance can then be
  // shown again.
  test::RunInsideNextLoop([&] { PostMessageW(window_->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); });
  EXPECT_EQ(window_->ShowModal(), 2);
  EXPECT_FALSE(window_->Visible());
  EXPECT_TRUE(IsWindowEnabled(main_.Form().Handle()));
  // And the same instance shows again.
  EXPECT_EQ(ShowModalAndPressOk(), 2);
}

TEST_F(AboutWindowTest, TabAndTypedTextOutlastTheShowing) {
  const std::wstring typed = L"hola@ejemplo.pe";
  EXPECT_EQ(ShowModalAndPressOk([&] {
              PostTabClick(2);
              PostTyping(window_->thanksMailField->Handle(), typed);
              // Typing into the read-only contact field must leave its text as it was.
              PostTyping(window_->contactField->Handle(), L"x");
            }),
            2);
  // The chosen tab and the typed address survive the end of the showing.
  EXPECT_EQ(window_->pages->ActivePageIndex(), 2);
  EXPECT_EQ(window_->thanksMailField->Text(), typed);
  EXPECT_EQ(window_->contactField->Text(), settings::ContactMailAddress);

  std::vector<bool> pagesShown;
  std::wstring edit2Inside;
  EXPECT_EQ(ShowModalAndPressOk([&] {
              for (int i = 0; i < window_->pages->PageCount(); ++i) {
                pagesShown.push_back(IsWindowVisible(window_->pages->Page(i).Handle()));
              }
              edit2Inside = window_->thanksMailField->Text();
            }),
            2);
  // On the next showing only the thanks page, index 2, is visible, and the field still holds the
  // typed text.
  EXPECT_EQ(pagesShown, (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(edit2Inside, typed);
  EXPECT_EQ(window_->thanksMailField->Text(), typed);
}

TEST_F(AboutWindowTest, EnteringAFieldSelectsNothing) {
  window_->Show();
  for (int page : {0, 2}) {
    window_->pages->SetActivePageIndex(page);
    HWND field = page == 0 ? window_->contactField->Handle() : window_->thanksMailField->Handle();
    SetFocus(field);
    ASSERT_EQ(GetFocus(), field);
    // Start and end begin unequal so a message that fills in nothing is not mistaken for an empty
    // selection.
    DWORD start = 1, end = 0;
    SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, end) << "page " << page;
    // Without DLGC_HASSETSEL, dialog navigation does not select the field's text when focus enters
    // it.
    EXPECT_EQ(SendMessageW(field, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL, 0);
  }
  window_->Hide();
}

// The keys of any dialog box: Tab and Shift+Tab go round the tabs, the field of the page
// shown and OK; Escape closes as the close box; Enter presses OK wherever the focus is.
TEST_F(AboutWindowTest, TheDialogKeysWorkAsInAnyDialogBox) {
  main_.Form().Show();
  int okClicks = 0;
  // The existing handler is wrapped, so OK still ends the showing while clicks are counted.
  const std::function<void()> pressOk = window_->okButton->onClick;
  window_->okButton->onClick = [&] {
    ++okClicks;
    pressOk();
  };
  const HWND tabs = window_->pages->Handle();
  const HWND field = window_->contactField->Handle();
  const HWND ok = window_->okButton->Handle();
  int closes = 0;
  window_->onClose = [&] { ++closes; };
  // A key nothing took fails the test; so does a showing the key should have ended, which
  // is then ended here so the test cannot hang.
  auto press = [&](WORD key, bool shift) {
    if (!test::PressKey(key, shift)) ADD_FAILURE() << "no window took key " << key;
  };
  // When a key fails to close the window, the test records the failure and closes it here so
  // ShowModal returns instead of hanging.
  auto expectClosedBy = [&](const char* key) {
    if (closes == 1) return;
    ADD_FAILURE() << key << " did not close the window";
    window_->Close();
  };
  std::vector<HWND> focus;
  test::RunInsideNextLoop([&] {
    focus.push_back(GetFocus());
    // Three Tabs forward then one Shift+Tab: tabs, field, OK, back round to the tabs, then back to
    // OK.
    for (bool backwards : {false, false, false, true}) {
      press(VK_TAB, backwards);
      focus.push_back(GetFocus());
    }
    press(VK_ESCAPE, false);
    expectClosedBy("Escape");
  });
  // Escape ends the showing with IDCANCEL without pressing OK.
  EXPECT_EQ(window_->ShowModal(), IDCANCEL);
  EXPECT_EQ(focus, (std::vector<HWND>{tabs, field, ok, tabs, ok}));
  EXPECT_EQ(okClicks, 0);
  EXPECT_FALSE(window_->Visible());

  // Enter, from the tabs and then from the field of the thanks page.
  for (HWND from : {tabs, window_->thanksMailField->Handle()}) {
    // Each round starts from a different control; the thanks page is activated first so its field
    // can take focus.
    test::RunInsideNextLoop([&] {
      if (from != tabs) window_->pages->SetActivePageIndex(2);
      SetFocus(from);
      // Reset each round so expectClosedBy counts only this round's closing.
      closes = 0;
      press(VK_RETURN, false);
      expectClosedBy("Enter");
    });
    EXPECT_EQ(window_->ShowModal(), IDCANCEL);
  }
  // Enter pressed OK once in each of the two rounds.
  EXPECT_EQ(okClicks, 2);
  EXPECT_TRUE(IsWindowEnabled(main_.Form().Handle()));
}

TEST_F(AboutWindowTest, ShowsAtTheCentreOfTheDesktopEveryTime) {
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  for (int showing = 1; showing <= 2; ++showing) {
    RECT shown{};
    ShowModalAndPressOk([&] {
      GetWindowRect(window_->Handle(), &shown);
      // The user drags it aside before closing it.
      SetWindowPos(window_->Handle(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    });
    // Integer halves allow one pixel of rounding. The window was dragged to 0,0 in the first
    // showing, yet the second must be centred again.
    EXPECT_NEAR((shown.left + shown.right) / 2, (work.left + work.right) / 2, 1) << showing;
    EXPECT_NEAR((shown.top + shown.bottom) / 2, (work.top + work.bottom) / 2, 1) << showing;
  }
}

}  // namespace
}  // namespace vadrel::windows
