/*
 * Checks the quarantine restore dialog: its caption, owner, style, button and column texts, its
 * centring, how rows are listed and greyed, and how the user picks rows with the mouse or the
 * keyboard. Each test fills the dialog with the same three rows, the second of which cannot be
 * restored. ChooseWith runs Choose modally and feeds it a chain of scripted steps from inside its
 * own loop, so the result and CheckedRows can be read after it returns.
 */
#include "windows/restore_window.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include "gui_support.h"

namespace vadrel::windows {
namespace {

// Three rows; only the second has an unavailable reason, so it is the one expected greyed and
// unable to be ticked.
const std::vector<RestoreRow> kRows = {
    {L"\\Fotos\\2019\\setup.exe", L"gusano conocido (tama\u00f1o)", L"05-03-2015 14:07:09", L""},
    {L"..\\..\\x", L"gusano conocido (tama\u00f1o)", L"05-03-2015 14:07:09",
     L"ruta no v\u00e1lida"},
    {L"\\Documentos.lnk", L"acceso directo en la ra\u00edz", L"04-03-2015 10:00:00", L""},
};

class RestoreWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The owner is shown before the dialog runs, and the tests later check that it is enabled
    // again after Choose.
    main_.Form().Show();
    window_.Create();
    window_.SetRows(kRows);
  }
  void TearDown() override { main_.Form().Hide(); }

  // Posts a key to the control with the focus, as the keyboard would queue it.
  static void Key(WPARAM key) {
    HWND focus = GetFocus();
    // Repeat count 1 on key down; 0xC0000001 on key up sets the previous-state and transition bits
    // a real release carries.
    PostMessageW(focus, WM_KEYDOWN, key, 1);
    PostMessageW(focus, WM_KEYUP, key, 0xC0000001);
  }
  // Runs the window modal with `steps` run one after the other inside its loop.
  bool ChooseWith(std::vector<std::function<void()>> steps) {
    // The function holds a shared pointer to itself so each scheduled step can reach the next; the
    // cycle is broken when *next is cleared after Choose returns.
    auto next = std::make_shared<std::function<void(size_t)>>();
    *next = [this, steps, next](size_t i) {
      if (i == steps.size()) return;
      steps[i]();
      // Whatever the step queued is handled before the next step looks.
      test::RunInsideNextLoop([next, i] {
        // Once cleared, *next is empty, so a step still scheduled after the modal loop ended does
        // nothing.
        if (*next) (*next)(i + 1);
      });
    };
    test::RunInsideNextLoop([next] { (*next)(0); });
    const bool chosen = window_.Choose();
    *next = nullptr;
    return chosen;
  }

  test::MainWindowStandIn main_;
  // Built after main_, which is declared first, because its initialiser needs the main form's
  // handle.
  RestoreWindow window_{main_.Form().Handle()};
};

TEST_F(RestoreWindowTest, IsAFixedOwnedDialogWithItsTexts) {
  wchar_t caption[64] = {};
  GetWindowTextW(window_.Handle(), caption, 64);
  EXPECT_EQ(std::wstring(caption), L"Restaurar desde Cuarentena");
  EXPECT_EQ(GetWindow(window_.Handle(), GW_OWNER), main_.Form().Handle());
  const LONG_PTR style = GetWindowLongPtrW(window_.Handle(), GWL_STYLE);
  EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
  // The dialog keeps its caption but can be neither minimised, maximised nor resized.
  EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
  EXPECT_EQ(window_.restoreButton->Text(), L"Restaurar");
  EXPECT_EQ(window_.closeButton->Text(), L"Cerrar");

  HWND header =
      reinterpret_cast<HWND>(SendMessageW(window_.itemList->Handle(), LVM_GETHEADER, 0, 0));
  std::vector<std::wstring> titles;
  // The list must have exactly these four columns; each header item is read into a 64-character
  // buffer.
  for (int i = 0; i < 4; ++i) {
    wchar_t text[64] = {};
    HDITEMW item{};
    item.mask = HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = 64;
    SendMessageW(header, HDM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
    titles.push_back(text);
  }
  EXPECT_EQ(titles, (std::vector<std::wstring>{L"Ubicaci\u00f3n original", L"Motivo", L"Fecha",
                                               L"Estado"}));

  // Centred on the work area when it shows.
  window_.Show();
  RECT work{}, frame{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  GetWindowRect(window_.Handle(), &frame);
  // Centres are compared within one pixel to allow for integer halving of odd sizes.
  EXPECT_NEAR((frame.left + frame.right) / 2, (work.left + work.right) / 2, 1);
  EXPECT_NEAR((frame.top + frame.bottom) / 2, (work.top + work.bottom) / 2, 1);
  window_.Hide();
}

TEST_F(RestoreWindowTest, ListsEveryRowUncheckedAndGreysTheOnesThatCannotGoBack) {
  const toolkit::ListView& list = *window_.itemList;
  ASSERT_EQ(list.RowCount(), 3);
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(list.CellText(row, 0), kRows[row].originalPath);
    EXPECT_EQ(list.CellText(row, 1), kRows[row].reason);
    EXPECT_EQ(list.CellText(row, 2), kRows[row].runDate);
    EXPECT_EQ(list.CellText(row, 3), kRows[row].unavailableReason);
    EXPECT_FALSE(list.Checked(row));
    // Only row 1, the one with an unavailable reason, is greyed.
    EXPECT_EQ(list.Available(row), row != 1);
  }
  // A second filling replaces the first.
  window_.SetRows({kRows[2]});
  EXPECT_EQ(list.RowCount(), 1);
}

TEST_F(RestoreWindowTest, RestaurarReturnsTheTickedRowsAndCerrarNothing) {
  const bool chosen = ChooseWith({
      [this] { test::ClickAt(window_.itemList->Handle(), window_.itemList->CheckBoxCentre(2)); },
      [this] { test::ClickAt(window_.itemList->Handle(), window_.itemList->CheckBoxCentre(1)); },
      [this] { SendMessageW(window_.restoreButton->Handle(), BM_CLICK, 0, 0); },
  });
  EXPECT_TRUE(chosen);
  EXPECT_EQ(window_.CheckedRows(), (std::vector<int>{2}));
  // Choosing hides the dialog and re-enables its owner.
  EXPECT_FALSE(window_.Visible());
  EXPECT_TRUE(IsWindowEnabled(main_.Form().Handle()));

  EXPECT_FALSE(ChooseWith({
      [this] { SendMessageW(window_.closeButton->Handle(), BM_CLICK, 0, 0); },
  }));
  EXPECT_FALSE(ChooseWith({[this] { window_.Close(); }}));
}

TEST_F(RestoreWindowTest, WorksFromTheKeyboard) {
  HWND focusAtStart = nullptr;
  // Space ticks the first row, Enter in the list restores.
  EXPECT_TRUE(ChooseWith({
      [&] { focusAtStart = GetFocus(); },
      [] { Key(VK_SPACE); },
      [] { Key(VK_RETURN); },
  }));
  // The list has the focus when the dialog opens, so Space acts on its first row.
  EXPECT_EQ(focusAtStart, window_.itemList->Handle());
  EXPECT_EQ(window_.CheckedRows(), (std::vector<int>{0}));

  // Tab goes list -> Restaurar -> Cerrar; Enter on Cerrar closes without restoring.
  std::vector<HWND> focusPath;
  EXPECT_FALSE(ChooseWith({
      [] { Key(VK_TAB); },
      [&] { focusPath.push_back(GetFocus()); },
      [] { Key(VK_TAB); },
      [&] { focusPath.push_back(GetFocus()); },
      [] { Key(VK_RETURN); },
  }));
  EXPECT_EQ(focusPath,
            (std::vector<HWND>{window_.restoreButton->Handle(), window_.closeButton->Handle()}));

  // Escape closes.
  EXPECT_FALSE(ChooseWith({[] { Key(VK_ESCAPE); }}));
}

}  // namespace
}  // namespace vadrel::windows
