/*
 * Creates the system progress bar as either a marquee or a stepped bar, and keeps its position and
 * maximum in members so reading them never queries the control.
 */
#include "toolkit/progress_bar.h"

#include <commctrl.h>

#ifndef PBS_MARQUEE
// Fallback values for headers that lack the marquee style and message.
#define PBS_MARQUEE 0x08
#endif
#ifndef PBM_SETMARQUEE
#define PBM_SETMARQUEE (WM_USER + 10)
#endif

namespace vadrel::toolkit {
namespace {
// One step of the marquee every 30 ms, the common controls' own default pace.
constexpr LPARAM kMarqueeStepMs = 30;
}  // namespace

ProgressBar::ProgressBar(HWND parent, RECT bounds, ProgressKind kind) {
  const bool marquee = kind == ProgressKind::Marquee;
  CreateChild(0, PROGRESS_CLASSW, nullptr, WS_VISIBLE | (marquee ? PBS_MARQUEE : 0), bounds,
              parent);
  if (marquee) {
    SendMessageW(Handle(), PBM_SETMARQUEE, TRUE, kMarqueeStepMs);
  } else {
    // The range starts at 0 and uses max_'s initial 100.
    SendMessageW(Handle(), PBM_SETRANGE32, 0, max_);
  }
}

void ProgressBar::SetPosition(int position) {
  position_ = position;
  SendMessageW(Handle(), PBM_SETPOS, position, 0);
}

void ProgressBar::ShowPosition() { SendMessageW(Handle(), PBM_SETPOS, position_, 0); }

void ProgressBar::SetMax(int max) {
  max_ = max;
  // The position is clamped to the new maximum: position 80 with SetMax(50) becomes 50. It is sent
  // again after the new range.
  if (position_ > max_) position_ = max_;
  SendMessageW(Handle(), PBM_SETRANGE32, 0, max);
  SendMessageW(Handle(), PBM_SETPOS, position_, 0);
}

}  // namespace vadrel::toolkit
