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

}  // namespace vadrel::app
