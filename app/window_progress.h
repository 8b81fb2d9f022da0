#pragma once
#include <windows.h>

#include "engine/progress.h"

namespace vadrel::app {

// What the engine reports while a command runs, shown in the program's windows: the
// counts and the bar of the current progress window, the removal counter, the cancel
// button's flag, and the message pump that keeps every window alive.
class WindowProgress : public engine::Progress {
 public:
  // Pending messages are let through at most this often: asking the system for them
  // costs a round trip per call, which on a 100,000-entry stick would cost more than the
  // cleaning itself, while 10 ms is still far below what a person notices.
  static constexpr DWORD kPumpIntervalMs = 10;

  void PumpMessages() override;
  bool CancelRequested() override;
  void EntryProcessed(int processedCount) override;
  void ThreatMoved() override;

 private:
  DWORD lastPump_ = 0;
  bool pumped_ = false;
};

}  // namespace vadrel::app
