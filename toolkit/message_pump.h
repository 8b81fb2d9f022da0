#pragma once
#include <windows.h>

namespace vadrel::toolkit {

// Dispatches every window message that is waiting, then returns. A quit request found on
// the way is put back for the main loop.
void ProcessMessages();

// The program's main loop: runs until the main window is closed; returns the exit code.
int RunMessageLoop();

// What every loop of ours does with a message: the active window, when it is one of our
// forms, sees its keys first (its shortcuts and the dialog keys); everything else is
// translated and dispatched.
void DispatchToWindows(MSG& msg);

}  // namespace vadrel::toolkit
