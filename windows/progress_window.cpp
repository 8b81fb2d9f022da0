#include "windows/progress_window.h"

namespace vadrel::windows {

TForm2* Form2 = nullptr;
int RemovedCount = 0;
bool CancelRequested = false;
int PercentStep = 0;

TForm2::TForm2(HWND owner)
    : Form(toolkit::FormStyle{L"", 379, 180, toolkit::Border::None, false, false}, owner) {}

}  // namespace vadrel::windows
