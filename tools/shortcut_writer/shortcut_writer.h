#pragma once
#include <string>

namespace vadrel::tools {

// Writes a real shortcut file through the system's shell-link object, the same object that
// reads it back, so test sticks and benchmark sticks hold shortcuts exactly as the shell
// makes them. Under Wine the target should exist before the shortcut names it.
// True when the file was saved.
bool WriteShortcut(const std::wstring& shortcutPath, const std::wstring& target,
                   const std::wstring& arguments = L"", const std::wstring& workingDirectory = L"");

}  // namespace vadrel::tools
