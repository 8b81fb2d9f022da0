#pragma once
#include "toolkit/form.h"

namespace vadrel::windows {

// The About window: "Acerca de ...", 326 x 506 on white.
class TForm3 : public toolkit::Form {
 public:
  explicit TForm3(HWND owner = nullptr);
};

extern TForm3* Form3;

}  // namespace vadrel::windows
