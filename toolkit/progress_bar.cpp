#include "toolkit/progress_bar.h"

#include <commctrl.h>

#ifndef PBS_MARQUEE
#define PBS_MARQUEE 0x08
#endif
#ifndef PBM_SETMARQUEE
#define PBM_SETMARQUEE (WM_USER + 10)
#endif

namespace vadrel::toolkit {

ProgressBar::ProgressBar(HWND parent, RECT bounds, bool marquee) {
  hwnd_ = CreateWindowExW(0, PROGRESS_CLASSW, nullptr,
                          WS_CHILD | WS_VISIBLE | (marquee ? PBS_MARQUEE : 0), bounds.left,
                          bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                          parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (marquee) {
    SendMessageW(hwnd_, PBM_SETMARQUEE, TRUE, 30);
  } else {
    SendMessageW(hwnd_, PBM_SETRANGE32, 0, max_);
  }
}

ProgressBar::~ProgressBar() {
  if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

void ProgressBar::SetPosition(int position) {
  position_ = position;
  SendMessageW(hwnd_, PBM_SETPOS, position, 0);
}

void ProgressBar::ShowPosition() { SendMessageW(hwnd_, PBM_SETPOS, position_, 0); }

void ProgressBar::SetMax(int max) {
  max_ = max;
  if (position_ > max_) position_ = max_;
  SendMessageW(hwnd_, PBM_SETRANGE32, 0, max);
  SendMessageW(hwnd_, PBM_SETPOS, position_, 0);
}

}  // namespace vadrel::toolkit
