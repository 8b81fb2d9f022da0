#pragma once
#include <memory>

#include "app/main_window.h"
#include "windows/about_window.h"
#include "windows/busy_window.h"
#include "windows/progress_window.h"

namespace vadrel::app {

// Owns the four windows made at start-up, in their creation order.
class Application {
 public:
  // Initialises the common controls, then creates Form1 (running its FormCreate), Form2,
  // Form3 and Form4, all hidden.
  Application();
  ~Application();
  // Shows the main window, then dispatches messages until it is closed.
  int Run();

  TForm1& MainWindow() { return *main_; }

 private:
  std::unique_ptr<TForm1> main_;
  std::unique_ptr<windows::TForm2> progress_;
  std::unique_ptr<windows::TForm3> about_;
  std::unique_ptr<windows::TForm4> busy_;
};

}  // namespace vadrel::app
