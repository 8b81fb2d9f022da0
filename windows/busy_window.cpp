#include "windows/busy_window.h"

#include "resources/pictures.h"

namespace vadrel::windows {

using toolkit::Box;

TForm4* Form4 = nullptr;

TForm4::TForm4(HWND owner)
    : Form(toolkit::FormStyle{L"Trabajando...", 321, 95, toolkit::Border::Dialog, false, false},
           owner) {
  onCreate = [this] { CreateControls(); };
}

void TForm4::CreateControls() {
  ProgressBar1 = std::make_unique<toolkit::ProgressBar>(Handle(), Box(16, 64, 291, 20), true);
  Image1 = &Add<toolkit::Picture>(Box(40, 10, 49, 49));
  resources::LoadResourcePicture(*Image1, L"busy_picture");
  Label1 = &Add<toolkit::Label>(
      Box(112, 24, 169, 23), L"Manos a la Obra.....",
      toolkit::FontSpec{L"Arial Narrow", -19, false, true, false, false, true});
  Label1->Fit();
}

}  // namespace vadrel::windows
