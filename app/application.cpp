#include "app/application.h"

#include <commctrl.h>
#include <objbase.h>

#include "app/app_state.h"
#include "toolkit/message_pump.h"

namespace vadrel::app {

Application::Application() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_PROGRESS_CLASS |
                                                     ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  // The shell's "open" may need COM on this thread.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);

  main_ = std::make_unique<TForm1>();
  Form1 = main_.get();
  toolkit::SetMainForm(main_.get());
  main_->Create();
  progress_ = std::make_unique<windows::TForm2>();
  windows::Form2 = progress_.get();
  progress_->Create();
  about_ = std::make_unique<windows::TForm3>();
  windows::Form3 = about_.get();
  about_->Create();
  busy_ = std::make_unique<windows::TForm4>();
  windows::Form4 = busy_.get();
  busy_->Create();
}

Application::~Application() {
  Form1 = nullptr;
  toolkit::SetMainForm(nullptr);
  windows::Form2 = nullptr;
  windows::Form3 = nullptr;
  windows::Form4 = nullptr;
  CoUninitialize();
}

int Application::Run() {
  main_->Show();
  return toolkit::RunMessageLoop();
}

}  // namespace vadrel::app
