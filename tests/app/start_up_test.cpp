#include <gtest/gtest.h>

#include <string>

#include "app/application.h"
#include "windows/gui_support.h"

namespace vadrel::app {
namespace {

// Should the program come up after all, it is ended so the test fails instead of waiting.
void CALLBACK EndTheProgram(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  PostQuitMessage(0);
}

// The system refuses the drive list: the program says so and ends with its own code,
// instead of showing a window without the list.
TEST(StartUpTest, AWindowThatCannotBeCreatedIsToldAndTheProgramEnds) {
  test::CreationVeto veto(L"ListBox");
  ASSERT_TRUE(veto.Installed());
  std::wstring told = L"<no message box>";
  test::AnswerNextMessageBox([&](HWND, const std::wstring& text) { told = text; });
  const UINT_PTR patience = SetTimer(nullptr, 0, 10000, EndTheProgram);
  EXPECT_EQ(RunProgram(), kExitWindowNotCreated);
  KillTimer(nullptr, patience);
  EXPECT_EQ(told.rfind(L"No se pudo crear el control LISTBOX", 0), 0u)
      << testing::PrintToString(told);
  EXPECT_NE(told.find(L"El programa se cerrar\u00e1."), std::wstring::npos);
}

}  // namespace
}  // namespace vadrel::app
