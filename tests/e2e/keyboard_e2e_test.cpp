// The built program driven with the keyboard alone.
#include <gtest/gtest.h>

#include "e2e/program_driver.h"
#include "e2e/stick_fixture.h"
#include "support/test_drives.h"

namespace vadrel::test {
namespace {

// Time allowed for the message that ends a command.
constexpr DWORD kTimeout = 120000;

class KeyboardEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeInfectedStick(stick_);
    ASSERT_TRUE(program_.Start());
  }
  // The program's next message, answered with Enter (its OK button has the focus).
  std::wstring AnswerMessage() {
    // A missing box yields placeholder text, so the EXPECT_EQ fails with a readable value instead
    // of a null handle reaching MessageText.
    HWND box = program_.WaitForMessageBox(kTimeout);
    if (!box) return L"<no message>";
    std::wstring text = ProgramDriver::MessageText(box);
    ProgramDriver::PressKey(VK_RETURN);
    program_.Settle();
    return text;
  }

  TestDrive stick_{kInfectedRemovable};
  ProgramDriver program_;
};

TEST_F(KeyboardEndToEnd, ArrowsAndEnterCleanTheStick) {
  // Only the arrow keys move the selection; this relies on the drive list having the keyboard
  // focus.
  ASSERT_TRUE(program_.SelectDriveWithArrows(L"V:\\INFECTADO"));
  // Enter on the main window starts the full clean, which gives the same message as clicking its
  // button.
  ProgramDriver::PressKey(VK_RETURN);
  EXPECT_EQ(AnswerMessage(), L"LIMPIEZA REALIZADA CON EXITO .......!!!!\rVirus Eliminados: 6");
  // Finding no box in half a second shows that Enter closed the first one.
  EXPECT_EQ(program_.WaitForMessageBox(500), nullptr);  // Enter closed it
  EXPECT_TRUE(IsWindowVisible(program_.MainWindow()));
  EXPECT_EQ(QuarantineRuns(stick_).size(), 1u);
  EXPECT_EQ(stick_.Attributes(L"Documentos") & kHiddenSystem, 0u);
}

TEST_F(KeyboardEndToEnd, ShiftF10ArrowsAndEnterRunAQuickCommand) {
  ASSERT_TRUE(program_.SelectDriveWithArrows(L"V:\\INFECTADO"));
  ProgramDriver::PressShiftedKey(VK_F10);
  // "#32768" is the system's menu window class; Shift+F10 must open the drop-down menu.
  ASSERT_NE(program_.WaitForWindow(nullptr, L"#32768", 5000), nullptr);
  // One Down press highlights the first item, which matches ChooseQuickCommand's index + 1
  // presses.
  ProgramDriver::PressKey(VK_DOWN);  // "Limpieza Rápida..."
  ProgramDriver::PressKey(VK_RETURN);
  EXPECT_EQ(AnswerMessage(), L"Memoria USB LIMPIECITA.......!!!!\rVirus Eliminados: 5");
  EXPECT_EQ(QuarantineRuns(stick_).size(), 1u);
  EXPECT_FALSE(stick_.Exists(L"autorun.inf"));
}

}  // namespace
}  // namespace vadrel::test
