#pragma once

namespace vadrel::toolkit {

// For the catch-all at a window procedure's boundary, where nothing may pass into the
// system: writes what was caught, with `where`, to the debugger's output, so a fault that
// had to be swallowed still leaves a trace (DebugView, or Wine's +debugstr channel).
// Call it only from inside a catch block.
void LogCaughtException(const wchar_t* where) noexcept;

}  // namespace vadrel::toolkit
