#pragma once
#include "toolkit/form.h"

namespace vadrel::windows {

// The full clean's progress window: borderless, 379 x 180.
class TForm2 : public toolkit::Form {
 public:
  explicit TForm2(HWND owner = nullptr);
};

// The current progress window: every full clean makes a new one.
extern TForm2* Form2;
// Threats moved by the current command.
extern int RemovedCount;
// Set by the progress window's cancel button, read by the scan.
extern bool CancelRequested;
// Entries per percent of the current full clean.
extern int PercentStep;

}  // namespace vadrel::windows
