#include "windows/about_window.h"

namespace vadrel::windows {

TForm3* Form3 = nullptr;

TForm3::TForm3(HWND owner)
    : Form(toolkit::FormStyle{L"Acerca de ...", 326, 506, toolkit::Border::Dialog, false, false},
           owner) {
  background = RGB(255, 255, 255);
}

}  // namespace vadrel::windows
