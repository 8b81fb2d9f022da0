#pragma once
#include "toolkit/form.h"

namespace vadrel::windows {

// The full clean's progress window: borderless, 379 x 180.
class TForm2 : public toolkit::Form {
 public:
  explicit TForm2(HWND owner = nullptr);
};

}  // namespace vadrel::windows
