#pragma once
#include "engine/progress.h"

namespace vadrel::app {

// What the engine reports while a command runs, shown in the program's windows: the
// counts and the bar of the current progress window, the removal counter, the cancel
// button's flag, and the message pump that keeps every window alive.
class WindowProgress : public engine::Progress {
 public:
  void PumpMessages() override;
  bool CancelRequested() override;
  void EntryProcessed(int processedCount) override;
  void ThreatMoved() override;
};

}  // namespace vadrel::app
