#pragma once
#include <memory>

#include "app/main_window.h"

namespace vadrel::app {

// The program: the common controls, COM for the shell, and the main window, which owns
// everything else.
class Application {
 public:
  // Creates the main window (running its start-up: controls, drive list, start sound), hidden.
  Application();
  ~Application();
  // Shows the main window, then dispatches messages until it is closed.
  int Run();

  MainWindow& Window() { return *main_; }

 private:
  std::unique_ptr<MainWindow> main_;
};

// The exit code of a program that could not create one of its windows.
inline constexpr int kExitWindowNotCreated = 2;

// The whole program: the application, run until its main window closes. A window that
// cannot be created at start-up is told in a message box, and the program ends with
// kExitWindowNotCreated instead of going on with a window that is not there.
int RunProgram();

}  // namespace vadrel::app
