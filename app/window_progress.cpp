#include "app/window_progress.h"

#include "toolkit/message_pump.h"
#include "windows/progress_window.h"

namespace vadrel::app {

void WindowProgress::PumpMessages() { toolkit::ProcessMessages(); }

bool WindowProgress::CancelRequested() { return windows::CancelRequested; }

void WindowProgress::EntryProcessed(int processedCount) {
  if (windows::Form2) windows::Form2->EntryProcessed(processedCount);
}

void WindowProgress::ThreatMoved() { windows::NoteRemoval(); }

}  // namespace vadrel::app
