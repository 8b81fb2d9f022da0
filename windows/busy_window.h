#pragma once
#include <memory>

#include "toolkit/form.h"
#include "toolkit/label.h"
#include "toolkit/picture.h"
#include "toolkit/progress_bar.h"

namespace vadrel::windows {

// The quick commands' busy window: "Trabajando...", 321 x 95, with a bar that runs without
// end. It lives as long as its command and reacts to nothing: a close request is ignored,
// since the command it shows cannot be stopped half-way.
class BusyWindow : public toolkit::Form {
 public:
  explicit BusyWindow(HWND owner = nullptr);

  std::unique_ptr<toolkit::ProgressBar> bar;
  toolkit::Picture* picture = nullptr;
  toolkit::Label* label = nullptr;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateControls();
};

}  // namespace vadrel::windows
