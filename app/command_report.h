#pragma once
#include <windows.h>

#include "engine/progress.h"

namespace vadrel::windows {
class ProgressWindow;
}

namespace vadrel::app {

// One command's own state while it runs: its cancel flag and the count of threats it moved,
// and what the engine reports, shown in the command's progress window (the full clean) or
// only pumped (the quick commands, whose busy window shows no counts).
class CommandReport : public engine::Progress {
 public:
  // Pending messages are let through at most this often: asking the system for them
  // costs a round trip per call, which on a 100,000-entry stick would cost more than the
  // cleaning itself, while 10 ms is still far below what a person notices.
  static constexpr DWORD kPumpIntervalMs = 10;

  explicit CommandReport(windows::ProgressWindow* window = nullptr) : window_(window) {}

  void RequestCancel() { cancelRequested_ = true; }

  void PumpMessages() override;
  bool CancelRequested() override { return cancelRequested_; }
  void CountingStarted() override;
  void CountingDone(int totalEntries) override;
  void EntryProcessed(int processedCount) override;
  void ThreatMoved() override;

 private:
  windows::ProgressWindow* window_;
  bool cancelRequested_ = false;
  int removed_ = 0;
  DWORD lastPump_ = 0;
  bool pumped_ = false;
};

}  // namespace vadrel::app
