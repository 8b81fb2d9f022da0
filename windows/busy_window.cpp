#include "windows/busy_window.h"

namespace vadrel::windows {

TForm4* Form4 = nullptr;

TForm4::TForm4(HWND owner)
    : Form(toolkit::FormStyle{L"Trabajando...", 321, 95, toolkit::Border::Dialog, false, false},
           owner) {}

}  // namespace vadrel::windows
