/*
 * Forwards the engine's progress calls to the window layer's shared cancel flag, progress window
 * and removal counter, throttling the message pump by tick count.
 */
#include "app/window_progress.h"

#include "toolkit/message_pump.h"
#include "windows/progress_window.h"

namespace vadrel::app {

void WindowProgress::PumpMessages() {
  const DWORD now = GetTickCount();
  // Unsigned subtraction keeps the gap right across tick-counter wraparound; pumped_ makes the
  // very first call pump.
  if (pumped_ && now - lastPump_ < kPumpIntervalMs) return;
  pumped_ = true;
  lastPump_ = now;
  toolkit::ProcessMessages();
}

bool WindowProgress::CancelRequested() { return windows::CancelRequested; }

void WindowProgress::EntryProcessed(int processedCount) {
  if (windows::Form2) windows::Form2->EntryProcessed(processedCount);
}

void WindowProgress::ThreatMoved() { windows::NoteRemoval(); }

}  // namespace vadrel::app
