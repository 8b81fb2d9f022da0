#pragma once

namespace vadrel::toolkit {

// Dispatches every window message that is waiting, then returns. A quit request found on
// the way is put back for the main loop.
void ProcessMessages();

// The program's main loop: runs until the main window is closed; returns the exit code.
int RunMessageLoop();

}  // namespace vadrel::toolkit
