/*
 * Shows a dialog-bordered window with a marquee bar, a picture and a label, and keeps it open
 * against close requests. The constructor only sets the form's style and hands CreateControls to
 * onCreate, which makes the controls against the window's handle. HandleMessage swallows WM_CLOSE
 * and passes every other message on to Form.
 */
#include "windows/busy_window.h"

#include "resources/pictures.h"

namespace vadrel::windows {

using toolkit::Box;

BusyWindow::BusyWindow(HWND owner)
    : Form(toolkit::FormStyle{.caption = L"Trabajando...",
                              .clientWidth = 321,
                              .clientHeight = 95,
                              .border = toolkit::Border::Dialog,
                              .taskbarButton = true},
           owner) {
  onCreate = [this] { CreateControls(); };
}

void BusyWindow::CreateControls() {
  bar = std::make_unique<toolkit::ProgressBar>(Handle(), Box(16, 64, 291, 20),
                                               toolkit::ProgressKind::Marquee);
  picture = &Add<toolkit::Picture>(Box(40, 10, 49, 49));
  resources::LoadResourcePicture(*picture, L"busy_picture");
  label = &Add<toolkit::Label>(
      Box(112, 24, 169, 23), L"Manos a la Obra.....",
      toolkit::FontSpec{.face = L"Arial Narrow", .height = -19, .italic = true, .draftAnsi = true});
  label->Fit();
}

LRESULT BusyWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Returning 0 without calling Form leaves Alt+F4 and the close box with no effect.
  if (message == WM_CLOSE) return 0;
  return Form::HandleMessage(message, wParam, lParam);
}

}  // namespace vadrel::windows
