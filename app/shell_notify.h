#pragma once
#include <windows.h>

#include <string>

namespace vadrel::app {

inline constexpr UINT WM_SHELLNOTIFY = WM_USER + 100;  // 1124
inline constexpr LONG kWatchedShellEvents = 0x231FF;

// Registers the window for the shell's change notifications anywhere in its namespace;
// 0 when the shell refuses. The registration lasts as long as the process.
ULONG RegisterShellNotify(HWND window, UINT message);

// The file-system path of a notification's first item, or empty text.
std::wstring FirstItemPath(WPARAM wParam);

// Only a drive removed, a drive added or a folder renamed, on an item with a
// file-system path, changes what the drive list must show.
bool ShouldRefreshDriveList(const std::wstring& firstItemPath, LPARAM event);

}  // namespace vadrel::app
