#pragma once
#include <windows.h>

namespace vadrel::toolkit {

// A progress bar whose position and maximum are kept here, so they can be read back
// exactly; the native bar only shows them. A marquee bar runs on the system's timer.
class ProgressBar {
 public:
  ProgressBar(HWND parent, RECT bounds, bool marquee = false);
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  HWND Handle() const { return hwnd_; }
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
  HWND hwnd_ = nullptr;
  int position_ = 0;
  int max_ = 100;
};

}  // namespace vadrel::toolkit
