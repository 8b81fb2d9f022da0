#pragma once
#include <windows.h>

#include "toolkit/child_control.h"

namespace vadrel::toolkit {

enum class ProgressKind {
  Steps,    // shows a position between 0 and a maximum
  Marquee,  // runs without end on the system's timer
};

// A progress bar whose position and maximum are kept here, so they can be read back
// exactly; the native bar only shows them.
class ProgressBar : public ChildControl {
 public:
  ProgressBar(HWND parent, RECT bounds, ProgressKind kind = ProgressKind::Steps);

  int Position() const { return position_; }
  int Max() const { return max_; }
  void SetPosition(int position);
  void SetMax(int max);
  // Keeps the position without touching the native bar, which redraws itself at once on
  // every change: a caller that steps it per entry shows it at its own pace with
  // ShowPosition.
  void SetPositionDeferred(int position) { position_ = position; }
  void ShowPosition();

 private:
  int position_ = 0;
  int max_ = 100;
};

}  // namespace vadrel::toolkit
