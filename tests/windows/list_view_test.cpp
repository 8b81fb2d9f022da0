// The list with check boxes on its own, on a plain form.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <gtest/gtest.h>

#include "gui_support.h"
#include "toolkit/form.h"
#include "toolkit/list_view.h"

namespace vadrel::toolkit {
namespace {

class ListViewTest : public ::testing::Test {
 protected:
  // The second row is added with false, which leaves it unavailable; the form is shown so the list
  // can take clicks, keys and painting.
  void SetUp() override {
    form_.Create();
    list_ = std::make_unique<ListView>(
        form_.Handle(), Box(5, 5, 390, 240),
        std::vector<ListView::Column>{{L"Ubicaci\u00f3n", 150}, {L"Motivo", 120}, {L"Fecha", 100}});
    // Records each reported tick change as row and new state, so tests can compare the order of
    // notifications.
    list_->onCheckChanged = [this](int row, bool checked) { changes_.push_back({row, checked}); };
    list_->AddRow({L"\\a.exe", L"gusano", L"05-03-2015 14:07:09"});
    list_->AddRow({L"..\\..\\x", L"gusano", L"05-03-2015 14:07:09"}, false);
    list_->AddRow({L"\\Fotos\\c.lnk", L"acceso directo", L"04-03-2015 10:00:00"});
    form_.Show();
  }
  void TearDown() override { form_.Hide(); }

  void Focus(int row) {
    SetFocus(list_->Handle());
    LVITEMW state{};
    // Focused and selected together, so the list's Space handling toggles this row's check box.
    state.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
    state.state = LVIS_FOCUSED | LVIS_SELECTED;
    SendMessageW(list_->Handle(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&state));
  }
  void PressSpace() {
    // Sent straight to the list, bypassing the form; lParam holds a repeat count of 1 plus
    // scan-code bits, and the key-up adds the previous-state and transition bits.
    SendMessageW(list_->Handle(), WM_KEYDOWN, VK_SPACE, 0x00390001);
    SendMessageW(list_->Handle(), WM_KEYUP, VK_SPACE, 0xC0390001);
  }

  Form form_{FormStyle{L"Prueba", 400, 250, Border::Dialog, false, false}};
  std::unique_ptr<ListView> list_;
  std::vector<std::pair<int, bool>> changes_;
};

TEST_F(ListViewTest, RowsKeepTheirCellsAndStartUnchecked) {
  ASSERT_EQ(list_->RowCount(), 3);
  EXPECT_EQ(list_->CellText(0, 0), L"\\a.exe");
  EXPECT_EQ(list_->CellText(1, 0), L"..\\..\\x");
  EXPECT_EQ(list_->CellText(2, 1), L"acceso directo");
  EXPECT_EQ(list_->CellText(2, 2), L"04-03-2015 10:00:00");
  // A 3000-character cell must come back whole, not cut short.
  const std::wstring longText(3000, L'x');
  list_->AddRow({longText});
  EXPECT_EQ(list_->CellText(3, 0), longText);
  for (int row = 0; row < list_->RowCount(); ++row) EXPECT_FALSE(list_->Checked(row));
  EXPECT_TRUE(list_->Available(0));
  EXPECT_FALSE(list_->Available(1));
  EXPECT_TRUE(list_->CheckedRows().empty());
  EXPECT_TRUE(changes_.empty()) << "adding rows is no user's choice";
}

TEST_F(ListViewTest, ClicksAndTheSpaceBarTickAvailableRowsOnly) {
  struct Case {
    int row;
    bool checkedAfter;
  } cases[] = {{0, true}, {1, false}, {2, true}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    test::ClickAt(list_->Handle(), list_->CheckBoxCentre(c.row));
    EXPECT_EQ(list_->Checked(c.row), c.checkedAfter);
  }
  EXPECT_EQ(list_->CheckedRows(), (std::vector<int>{2}));

  Focus(1);
  PressSpace();
  // Space on the unavailable row changes nothing and reports nothing.
  EXPECT_FALSE(list_->Checked(1));
  Focus(0);
  PressSpace();
  EXPECT_TRUE(list_->Checked(0));
  EXPECT_EQ(list_->CheckedRows(), (std::vector<int>{0, 2}));
  // Row 1 never appears: refused ticks are not reported.
  EXPECT_EQ(changes_,
            (std::vector<std::pair<int, bool>>{{0, true}, {2, true}, {0, false}, {0, true}}));
}

TEST_F(ListViewTest, AnUnavailableRowRefusesEvenTheProgramsTick) {
  EXPECT_FALSE(list_->SetChecked(1, true));
  EXPECT_FALSE(list_->Checked(1));
  // Not even a direct state change from outside gets through.
  LVITEMW state{};
  state.stateMask = LVIS_STATEIMAGEMASK;
  // State image 2 is the ticked box in a check-box list view, so this is what a tick would set.
  state.state = INDEXTOSTATEIMAGEMASK(2);
  SendMessageW(list_->Handle(), LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&state));
  EXPECT_FALSE(list_->Checked(1));
  EXPECT_TRUE(list_->SetChecked(2, true));
  EXPECT_TRUE(list_->Checked(2));
  // Row 7 does not exist, so it is refused as well.
  EXPECT_FALSE(list_->SetChecked(7, true));
  // The program's own successful tick is reported, unlike the refused ones.
  EXPECT_EQ(changes_, (std::vector<std::pair<int, bool>>{{2, true}}));
  list_->Clear();
  EXPECT_EQ(list_->RowCount(), 0);
}

// Which of two colours the control paints inside a rectangle of its own client area.
struct Inks {
  bool text = false;
  bool grey = false;
};
Inks InksIn(HWND list, const RECT& area) {
  RECT client{};
  GetClientRect(list, &client);
  HDC screen = GetDC(list);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  HGDIOBJ old = SelectObject(memory, bitmap);
  // Erasing the background too keeps unpainted pixels from holding whatever the new bitmap
  // contained.
  SendMessageW(list, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_ERASEBKGND);
  Inks inks;
  // No early exit: both inks are looked for across the whole area.
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      const COLORREF c = GetPixel(memory, x, y);
      inks.text |= c == GetSysColor(COLOR_WINDOWTEXT);
      inks.grey |= c == GetSysColor(COLOR_GRAYTEXT);
    }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(list, screen);
  return inks;
}

TEST_F(ListViewTest, UnavailableRowsAreDrawnInGrey) {
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    RECT cell{};
    cell.top = 1;  // the second column: text only, no check box
    // On input LVM_GETSUBITEMRECT reads the subitem index from top and the kind of rectangle from
    // left.
    cell.left = LVIR_BOUNDS;
    SendMessageW(list_->Handle(), LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&cell));
    const Inks inks = InksIn(list_->Handle(), cell);
    // Available rows paint only the window text colour there, and the unavailable row only grey.
    EXPECT_EQ(inks.text, row != 1);
    EXPECT_EQ(inks.grey, row == 1);
  }
}

}  // namespace
}  // namespace vadrel::toolkit
