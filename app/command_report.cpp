/*
 * Forwards engine progress to the optional progress window and limits how often messages are
 * pumped. The count of moved threats grows even when there is no window.
 */
#include "app/command_report.h"

#include "toolkit/message_pump.h"
#include "windows/progress_window.h"

namespace vadrel::app {

void CommandReport::PumpMessages() {
  const DWORD now = GetTickCount();
  // Unsigned subtraction keeps the interval right when the tick counter wraps, and the very first
  // call always pumps.
  if (pumped_ && now - lastPump_ < kPumpIntervalMs) return;
  pumped_ = true;
  lastPump_ = now;
  toolkit::ProcessMessages();
}

void CommandReport::CountingStarted() {
  if (window_) window_->ShowCounting();
}

void CommandReport::CountingDone(int totalEntries) {
  if (window_) window_->ShowCounted(totalEntries);
}

void CommandReport::EntryProcessed(int processedCount) {
  if (window_) window_->EntryProcessed(processedCount);
}

void CommandReport::ThreatMoved() {
  ++removed_;
  if (window_) window_->ShowRemovedCount(removed_);
}

}  // namespace vadrel::app
