#pragma once
#include "toolkit/form.h"

namespace vadrel::windows {

// The quick commands' busy window: "Trabajando...", 321 x 95.
class TForm4 : public toolkit::Form {
 public:
  explicit TForm4(HWND owner = nullptr);
};

extern TForm4* Form4;

}  // namespace vadrel::windows
