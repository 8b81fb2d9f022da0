#pragma once
#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

#include <string>

namespace vadrel::app {

// The message the shell posts the main window for each change it watches.
inline constexpr UINT WM_SHELLNOTIFY = WM_USER + 100;
// What the drive list listens to: every change of items, folders, media and drives that
// could mean a stick came or went or was renamed. ShouldRefreshDriveList then keeps only
// the few that change the list.
inline constexpr LONG kWatchedShellEvents =
    SHCNE_RENAMEITEM | SHCNE_CREATE | SHCNE_DELETE | SHCNE_MKDIR | SHCNE_RMDIR |
    SHCNE_MEDIAINSERTED | SHCNE_MEDIAREMOVED | SHCNE_DRIVEREMOVED | SHCNE_DRIVEADD |
    SHCNE_UPDATEDIR | SHCNE_UPDATEITEM | SHCNE_RENAMEFOLDER;
static_assert(kWatchedShellEvents == 0x231FF);

// The bits of a notification's event that say what happened; the bits above them are
// flags such as SHCNE_INTERRUPT.
inline constexpr LONG kShellEventKindMask = 0x07FFFFFF;

// Registers the window for the shell's change notifications anywhere in its namespace;
// 0 when the shell refuses. The registration lasts as long as the process.
ULONG RegisterShellNotify(HWND window, UINT message);

// The file-system path of a notification's first item, or empty text.
std::wstring FirstItemPath(WPARAM wParam);

// Only a drive removed, a drive added or a folder renamed, on an item with a
// file-system path, changes what the drive list must show.
bool ShouldRefreshDriveList(const std::wstring& firstItemPath, LPARAM event);

}  // namespace vadrel::app
