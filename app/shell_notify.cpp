/*
 * Registers the main window for shell change notifications across the whole namespace. It reads a
 * notification's first item path and keeps only the drive events that should refresh the list.
 */
#include "app/shell_notify.h"

#include <shlobj.h>

namespace vadrel::app {

ULONG RegisterShellNotify(HWND window, UINT message) {
  SHChangeNotifyEntry entry{};
  entry.pidl = nullptr;  // the whole namespace
  entry.fRecursive = TRUE;
  return SHChangeNotifyRegister(window, SHCNRF_InterruptLevel | SHCNRF_ShellLevel,
                                kWatchedShellEvents, message, 1, &entry);
}

std::wstring FirstItemPath(WPARAM wParam) {
  // wParam points at the notification's item-ID lists; only the first is read.
  auto** items = reinterpret_cast<LPCITEMIDLIST*>(wParam);
  if (!items || !items[0]) return {};
  wchar_t path[MAX_PATH] = {};
  if (!SHGetPathFromIDListW(items[0], path)) return {};
  return path;
}

bool ShouldRefreshDriveList(const std::wstring& firstItemPath, LPARAM event) {
  if (firstItemPath.empty()) return false;
  // With the flag bits masked off, an interrupt-level drive add still equals SHCNE_DRIVEADD.
  LONG kind = static_cast<LONG>(event) & kShellEventKindMask;
  return kind == SHCNE_DRIVEREMOVED || kind == SHCNE_DRIVEADD || kind == SHCNE_RENAMEFOLDER;
}

}  // namespace vadrel::app
