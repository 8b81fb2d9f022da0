#pragma once
#include <string>
#include <vector>

namespace vadrel::engine {

// Why a recorded item cannot be put back, as the restore window shows it.
inline constexpr wchar_t kInvalidPathReason[] = L"ruta no v\u00e1lida";
inline constexpr wchar_t kNoLongerInQuarantineReason[] = L"ya no est\u00e1 en la cuarentena";
inline constexpr wchar_t kUnreadableRecordReason[] = L"registro ilegible";

// One item that a drive's records say is still in quarantine (moved, not restored), or a
// run whose record cannot be read at all (then `nameInRun` is empty, `originalPath` is the
// record's own path on the drive and the item is never restorable).
struct QuarantineItem {
  std::wstring runFolder;     // "E:\Cuarentena\Bichos 05-03-2015__14_07_09"
  std::wstring nameInRun;     // as the record gives it
  std::wstring originalPath;  // as the record gives it: "\Fotos\2019\setup.exe"
  std::wstring reason;        // why it was moved
  std::wstring runDate;       // "05-03-2015 14:07:09"; empty when unknown
  bool restorable = false;
  std::wstring notRestorableReason;  // empty when restorable
};

// Every item still in quarantine on a drive ("E:" or "E:\"): every plain folder
// "\Cuarentena*\Bichos *" with a record, newest run first, the items of a run in the
// order they were moved. Run folders without a record (made by an earlier version) are
// left out. The records are untrusted: each line is checked against the rules below and
// the drive as it is now. The reading is bounded per record and in all.
std::vector<QuarantineItem> ListQuarantine(const std::wstring& driveDesignator);

// The rules a recorded line must pass, on their own. A name in the run folder is one plain
// name: no separator, no ':', no wildcard or control character, not "." or "..", and not
// the record itself. An original path starts at the drive root ("\a\b.exe") and has no
// empty component, no "." or "..", no ':' or wildcard or control character, and no device
// name (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with or without an extension).
bool IsPlainNameInRun(const std::wstring& name);
bool IsSafeOriginalPath(const std::wstring& originalPath);

struct RestoreResult {
  bool restored = false;
  std::wstring restoredPath;  // relative to the root, as written to the record
};

// Puts one item back: checks it again against the drive as it is now, makes the folders on
// the way that no longer exist, and moves it by a same-volume rename that never replaces
// anything to its original path, or beside it as "name (2).ext", "name (3).ext", ... when
// that is taken. It leaves the item not hidden, not system, not read-only, and appends a
// "restaurado" line to the run's record. True only when the item really left the run
// folder and is there.
RestoreResult RestoreItem(const QuarantineItem& item);

}  // namespace vadrel::engine
