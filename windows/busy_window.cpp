#include "windows/busy_window.h"

#include "resources/pictures.h"

namespace vadrel::windows {

using toolkit::Box;

BusyWindow::BusyWindow(HWND owner)
    : Form(toolkit::FormStyle{L"Trabajando...", 321, 95, toolkit::Border::Dialog, false, false},
           owner) {
  onCreate = [this] { CreateControls(); };
}

void BusyWindow::CreateControls() {
  bar = std::make_unique<toolkit::ProgressBar>(Handle(), Box(16, 64, 291, 20), true);
  picture = &Add<toolkit::Picture>(Box(40, 10, 49, 49));
  resources::LoadResourcePicture(*picture, L"busy_picture");
  label = &Add<toolkit::Label>(
      Box(112, 24, 169, 23), L"Manos a la Obra.....",
      toolkit::FontSpec{L"Arial Narrow", -19, false, true, false, false, true});
  label->Fit();
}

LRESULT BusyWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) return 0;
  return Form::HandleMessage(message, wParam, lParam);
}

}  // namespace vadrel::windows
