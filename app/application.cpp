/*
 * Starts and runs the program. The constructor readies the common controls and COM, then builds
 * and creates the main window. Run shows that window and pumps messages. RunProgram turns a
 * failure to create a window into a message box and an exit code.
 */
#include "app/application.h"

#include <commctrl.h>
#include <objbase.h>

#include "toolkit/creation_error.h"
#include "toolkit/message_box.h"
#include "toolkit/message_pump.h"

namespace vadrel::app {

Application::Application() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_PROGRESS_CLASS |
                                                     ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  // The shell's "open" may need COM on this thread.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);

  main_ = std::make_unique<MainWindow>();
  main_->Create();
}

Application::~Application() {
  // The main window is destroyed before COM is uninitialized, so teardown runs in the reverse
  // order of setup.
  main_.reset();
  CoUninitialize();
}

int RunProgram() {
  try {
    Application application;
    return application.Run();
  } catch (const toolkit::CreationError& e) {
    MessageBoxW(nullptr, e.UserMessage().c_str(), toolkit::kMessageCaption, MB_OK | MB_ICONERROR);
    return kExitWindowNotCreated;
  }
}

int Application::Run() {
  main_->Show();
  return toolkit::RunMessageLoop();
}

}  // namespace vadrel::app
