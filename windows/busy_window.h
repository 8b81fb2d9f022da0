#pragma once
#include <memory>

#include "toolkit/form.h"
#include "toolkit/label.h"
#include "toolkit/picture.h"
#include "toolkit/progress_bar.h"

namespace vadrel::windows {

// The quick commands' busy window: "Trabajando...", 321 x 95, with a bar that runs without
// end. It reacts to nothing; its close box only hides it.
class TForm4 : public toolkit::Form {
 public:
  explicit TForm4(HWND owner = nullptr);

  std::unique_ptr<toolkit::ProgressBar> ProgressBar1;
  toolkit::Picture* Image1 = nullptr;
  toolkit::Label* Label1 = nullptr;

 private:
  void CreateControls();
};

extern TForm4* Form4;

}  // namespace vadrel::windows
