#include "engine/restore.h"
#include "engine/signatures.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "engine/directory_walk.h"
#include "engine/paths.h"
#include "engine/quarantine.h"
#include "engine/quarantine_record.h"

namespace vadrel::engine {
namespace {

// Enough for any real clash; a bound keeps a hostile stick from looping us for ever.
constexpr int kMaxNameVariants = 10000;
// All records of a drive together: a stick full of run folders with giant records still
// costs a bounded read; the runs past it are shown unreadable.
constexpr std::uint64_t kMaxRecordBytesInAll = 64ull << 20;
// And the list the user sees stays one a window can hold: runs beyond these bounds are
// shown unreadable, or, past the last bound, not at all.
constexpr std::size_t kMaxListedEvents = kMaxRecordLines;
constexpr std::size_t kMaxRunFolders = 4096;

constexpr DWORD kConcealing =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY;
constexpr DWORD kSettable = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                            FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                            FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_OFFLINE |
                            FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

std::wstring Upper(std::wstring text) {
  if (!text.empty()) CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

// File names compare without case, as the file system does.
bool SameName(const std::wstring& a, const std::wstring& b) { return Upper(a) == Upper(b); }

bool StartsWithNoCase(const std::wstring& text, const std::wstring& start) {
  return text.size() >= start.size() && SameName(text.substr(0, start.size()), start);
}

bool HasForbiddenCharacter(const std::wstring& name) {
  for (wchar_t c : name)
    if (c < 32 || wcschr(L"<>:\"/\\|?*", c)) return true;
  return false;
}

bool IsDeviceName(const std::wstring& component) {
  // "CON", "con.txt" and "CON .txt" all reach the device.
  std::wstring base = Upper(component.substr(0, component.find(L'.')));
  while (!base.empty() && base.back() == L' ') base.pop_back();
  static const wchar_t* const kDevices[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
  for (const wchar_t* device : kDevices)
    if (base == device) return true;
  return base.size() == 4 && (base.compare(0, 3, L"COM") == 0 || base.compare(0, 3, L"LPT") == 0) &&
         base[3] >= L'1' && base[3] <= L'9';
}

std::vector<std::wstring> Components(const std::wstring& originalPath) {
  std::vector<std::wstring> parts;
  size_t start = 1;
  for (;;) {
    const size_t end = originalPath.find(L'\\', start);
    parts.push_back(originalPath.substr(start, end == std::wstring::npos ? end : end - start));
    if (end == std::wstring::npos) return parts;
    start = end + 1;
  }
}

// No entry that exists on the way from the root to the path, the last one included, is a
// link or junction: the restore would otherwise move the item wherever that leads.
bool NoLinkOnTheWay(const std::wstring& root, const std::vector<std::wstring>& parts) {
  std::wstring path = LongPath(root);
  for (size_t i = 0; i < parts.size(); ++i) {
    path += parts[i];
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return true;  // the rest is made afresh
    if (IsReparsePoint(attributes)) return false;
    path += L"\\";
  }
  return true;
}

// The run folder must be a plain folder in a plain folder at the root, as the listing found it.
bool IsPlainRunFolder(const std::wstring& runFolder) {
  const std::wstring root = DriveRootPath(runFolder);
  if (runFolder.size() <= root.size() || !SameName(runFolder.substr(0, root.size()), root))
    return false;
  const std::wstring relative = L"\\" + runFolder.substr(root.size());
  if (!IsSafeOriginalPath(relative)) return false;
  const std::vector<std::wstring> parts = Components(relative);
  if (parts.size() != 2) return false;
  std::wstring path = LongPath(root);
  for (const std::wstring& part : parts) {
    path += part;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !IsEnterableFolder(attributes)) return false;
    path += L"\\";
  }
  return true;
}

// The entry of that exact name in the folder; a match that comes only from an 8.3 short
// name is no match.
bool HasEntryNamed(const std::wstring& folder, const std::wstring& name) {
  DirectoryEnumerator lookup(LongPath(WithSeparator(folder)) + name);
  return lookup.Next() && SameName(lookup.Entry().cFileName, name);
}

// Empty when the item can be put back now, else the reason it cannot.
std::wstring WhyNotRestorable(const QuarantineItem& item) {
  // The checks on the text alone first: a hostile record's lines cost no look-up.
  if (!IsPlainNameInRun(item.nameInRun) || !IsSafeOriginalPath(item.originalPath) ||
      !IsPlainRunFolder(item.runFolder))
    return kInvalidPathReason;
  if (!NoLinkOnTheWay(DriveRootPath(item.runFolder), Components(item.originalPath)))
    return kInvalidPathReason;
  if (!HasEntryNamed(item.runFolder, item.nameInRun)) return kNoLongerInQuarantineReason;
  return {};
}

bool ReadDigits(const std::wstring& text, size_t at, size_t count, unsigned& value) {
  if (at + count > text.size()) return false;
  value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < L'0' || text[i] > L'9') return false;
    value = value * 10 + (text[i] - L'0');
  }
  return true;
}

struct RunDate {
  std::uint64_t sortKey = 0;  // yyyymmddhhmmss; 0 sorts last
  std::wstring text;          // "dd-mm-yyyy hh:mm:ss"
};

// "dd-mm-yyyy" + one separator + "hh" + one separator + "mm" + one separator + "ss" at `at`.
RunDate ParseDate(const std::wstring& text, size_t at, size_t afterDate) {
  unsigned day, month, year, hour, minute, second;
  const size_t time = at + 10 + afterDate;
  if (!ReadDigits(text, at, 2, day) || !ReadDigits(text, at + 3, 2, month) ||
      !ReadDigits(text, at + 6, 4, year) || !ReadDigits(text, time, 2, hour) ||
      !ReadDigits(text, time + 3, 2, minute) || !ReadDigits(text, time + 6, 2, second))
    return {};
  wchar_t shown[32];
  swprintf(shown, 32, L"%02u-%02u-%04u %02u:%02u:%02u", day, month, year, hour, minute, second);
  RunDate date;
  date.sortKey =
      ((((year * 100ull + month) * 100 + day) * 100 + hour) * 100 + minute) * 100 + second;
  date.text = shown;
  return date;
}

// From the folder's stamp ("Bichos dd-mm-yyyy__hh_mm_ss"), else from the record's title.
RunDate DateOfRun(const std::wstring& runName, const std::wstring& title) {
  RunDate date = ParseDate(runName, wcslen(kRunFolderPrefix), 2);
  if (date.sortKey) return date;
  const size_t at = title.find(L"cuarentena del ");
  if (at != std::wstring::npos) date = ParseDate(title, at + 15, 1);
  return date;
}

struct RunFolder {
  std::wstring path;  // "E:\Cuarentena\Bichos ..."
  std::wstring name;
  RunDate date;
};

std::vector<RunFolder> FindRunFolders(const std::wstring& root) {
  std::vector<RunFolder> runs;
  const std::wstring rootLong = LongPath(root);
  DirectoryEnumerator tops(rootLong + kQuarantineRootName + L"*");
  while (tops.Next()) {
    const WIN32_FIND_DATAW& top = tops.Entry();
    if (!IsEnterableFolder(top.dwFileAttributes) ||
        !StartsWithNoCase(top.cFileName, kQuarantineRootName))
      continue;
    const std::wstring topName = top.cFileName;
    DirectoryEnumerator listing(rootLong + topName + L"\\" + kRunFolderPrefix + L"*");
    while (listing.Next()) {
      const WIN32_FIND_DATAW& run = listing.Entry();
      if (!IsEnterableFolder(run.dwFileAttributes) ||
          !StartsWithNoCase(run.cFileName, kRunFolderPrefix))
        continue;
      RunFolder folder;
      folder.name = run.cFileName;
      folder.path = root + topName + L"\\" + folder.name;
      if (GetFileAttributesW((LongPath(folder.path) + L"\\" + kRecordFileName).c_str()) ==
          INVALID_FILE_ATTRIBUTES)
        continue;  // made by an earlier version: left as it is
      runs.push_back(std::move(folder));
      if (runs.size() == kMaxRunFolders) return runs;
    }
  }
  return runs;
}

std::uint64_t RecordSize(const std::wstring& runFolder) {
  const std::int64_t size = FileSize(LongPath(runFolder) + L"\\" + kRecordFileName);
  return size < 0 ? 0 : static_cast<std::uint64_t>(size);
}

// The items a record says are still in quarantine, in the order they were moved: every
// "movido" line not followed by a "restaurado" line of the same name. Each line stands on
// its own, so a record with the same name twice shows both lines.
std::vector<QuarantineItem> ItemsOf(const RunFolder& run, const QuarantineRecord& record) {
  std::vector<QuarantineItem> items;
  for (const RecordEvent& event : record.events) {
    if (event.action == RecordEvent::Action::kRestored) {
      std::erase_if(items, [&](const QuarantineItem& item) {
        return SameName(item.nameInRun, event.nameInRun);
      });
      continue;
    }
    QuarantineItem item;
    item.runFolder = run.path;
    item.nameInRun = event.nameInRun;
    item.originalPath = event.path;
    item.reason = event.reason;
    items.push_back(std::move(item));
  }
  return items;
}

QuarantineItem UnreadableRun(const RunFolder& run, const std::wstring& root) {
  QuarantineItem item;
  item.runFolder = run.path;
  item.originalPath = L"\\" + run.path.substr(root.size()) + L"\\" + kRecordFileName;
  item.runDate = run.date.text;
  item.notRestorableReason = kUnreadableRecordReason;
  return item;
}

std::wstring VariantName(const std::wstring& name, int variant) {
  if (variant == 1) return name;
  // "setup.exe" -> "setup (2).exe"; a name without a dot, or only a leading one, gets the
  // variant at its end.
  const size_t dot = name.rfind(L'.');
  const std::wstring number = L" (" + std::to_wstring(variant) + L")";
  if (dot == std::wstring::npos || dot == 0) return name + number;
  return name.substr(0, dot) + number + name.substr(dot);
}

bool Exists(const std::wstring& longPath) {
  return GetFileAttributesW(longPath.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Makes the missing folders of `parts` (all but the last) below the root; the "\\?\" path
// of the last folder with its separator, or empty when the way is blocked.
std::wstring MakeFoldersOnTheWay(const std::wstring& root, const std::vector<std::wstring>& parts) {
  std::wstring folder = LongPath(root);
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    folder += parts[i];
    if (!Exists(folder)) CreateDirectoryW(folder.c_str(), nullptr);
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !IsEnterableFolder(attributes)) return {};
    folder += L"\\";
  }
  return folder;
}

void MakeVisible(const std::wstring& longPath) {
  const DWORD attributes = GetFileAttributesW(longPath.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & kConcealing)) return;
  const DWORD visible = attributes & kSettable & ~kConcealing;
  SetFileAttributesW(longPath.c_str(), visible ? visible : FILE_ATTRIBUTE_NORMAL);
}

}  // namespace

bool IsPlainNameInRun(const std::wstring& name) {
  return !name.empty() && name.size() <= MAX_PATH && !HasForbiddenCharacter(name) &&
         !IsDotsName(name.c_str()) && !SameName(name, kRecordFileName);
}

bool IsSafeOriginalPath(const std::wstring& originalPath) {
  if (originalPath.size() < 2 || originalPath[0] != L'\\') return false;
  for (const std::wstring& part : Components(originalPath)) {
    if (part.empty() || IsDotsName(part.c_str()) || HasForbiddenCharacter(part) ||
        IsDeviceName(part))
      return false;
  }
  return true;
}

std::vector<QuarantineItem> ListQuarantine(const std::wstring& driveDesignator) {
  const std::wstring root = DriveRootPath(driveDesignator);
  std::vector<RunFolder> runs = FindRunFolders(root);
  std::vector<std::pair<RunFolder, QuarantineRecord>> read;
  std::uint64_t byteBudget = kMaxRecordBytesInAll;
  std::size_t eventBudget = kMaxListedEvents;
  for (RunFolder& run : runs) {
    const std::uint64_t size = RecordSize(run.path);
    QuarantineRecord record;
    if (size <= byteBudget && size <= kMaxRecordBytes) {
      byteBudget -= size;
      record = ReadQuarantineRecord(run.path);
      if (record.events.size() > eventBudget) record = QuarantineRecord{};
      eventBudget -= record.events.size();
    }
    run.date = DateOfRun(run.name, record.title);
    read.emplace_back(std::move(run), std::move(record));
  }
  // Newest first; runs of one second (or without a date) by name, the later variant first.
  std::stable_sort(read.begin(), read.end(), [](const auto& a, const auto& b) {
    if (a.first.date.sortKey != b.first.date.sortKey)
      return a.first.date.sortKey > b.first.date.sortKey;
    return a.first.path > b.first.path;
  });

  std::vector<QuarantineItem> items;
  for (const auto& [run, record] : read) {
    if (!record.readable) {
      items.push_back(UnreadableRun(run, root));
      continue;
    }
    for (QuarantineItem& item : ItemsOf(run, record)) {
      item.runDate = run.date.text;
      item.notRestorableReason = WhyNotRestorable(item);
      item.restorable = item.notRestorableReason.empty();
      items.push_back(std::move(item));
    }
  }
  return items;
}

RestoreResult RestoreItem(const QuarantineItem& item) {
  RestoreResult result;
  if (!WhyNotRestorable(item).empty()) return result;
  const std::wstring root = DriveRootPath(item.runFolder);
  const std::vector<std::wstring> parts = Components(item.originalPath);
  const std::wstring folder = MakeFoldersOnTheWay(root, parts);
  if (folder.empty()) return result;

  const std::wstring source = LongPath(WithSeparator(item.runFolder)) + item.nameInRun;
  for (int variant = 1; variant <= kMaxNameVariants; ++variant) {
    const std::wstring name = VariantName(parts.back(), variant);
    const std::wstring target = folder + name;
    if (!MoveFileExW(source.c_str(), target.c_str(), 0)) {
      const DWORD error = GetLastError();
      if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) continue;
      return result;
    }
    if (Exists(source) || !Exists(target)) return result;
    MakeVisible(target);
    result.restored = true;
    result.restoredPath =
        item.originalPath.substr(0, item.originalPath.size() - parts.back().size()) + name;
    QuarantineRecordWriter::ForExistingRecord(item.runFolder)
        .AppendRestored(item.nameInRun, result.restoredPath);
    return result;
  }
  return result;
}

}  // namespace vadrel::engine
