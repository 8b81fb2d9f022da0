#include "engine/shortcut_payloads.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <optional>

#include "base/unique_handle.h"
#include "engine/command_line.h"
#include "engine/paths.h"
#include "engine/quarantine.h"
#include "engine/shortcut_reader.h"

namespace vadrel::engine {
namespace {

constexpr wchar_t kLongPrefix[] = L"\\\\?\\";

// The names below the drive's root, one per level.
using Components = std::vector<std::wstring>;

std::wstring UpperCase(const std::wstring& text) {
  if (text.empty()) return text;
  std::wstring upper(text.size(), L'\0');
  const int length =
      LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, text.data(), static_cast<int>(text.size()),
                   upper.data(), static_cast<int>(upper.size()));
  upper.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return upper;
}

bool SameName(const std::wstring& a, const std::wstring& b) { return UpperCase(a) == UpperCase(b); }

// "Cuarentena" and the variants a run falls back to ("Cuarentena (2)"): what is in there
// was taken already and stays put.
bool IsQuarantineName(const std::wstring& name) {
  const std::wstring quarantine = kQuarantineRootName;
  if (SameName(name, quarantine)) return true;
  return name.size() > quarantine.size() + 3 &&
         SameName(name.substr(0, quarantine.size() + 2), quarantine + L" (") && name.back() == L')';
}

// Where a path written in a shortcut points when it is on our drive, as names below the
// root; nothing when it leaves the drive or cannot name one file. `base` is the folder a
// relative path starts from. Win32's own reading of a path is kept: both slashes separate,
// "." and ".." are levels, trailing dots and blanks of a name are dropped.
std::optional<Components> OnDrive(std::wstring text, wchar_t driveLetter, const Components& base) {
  std::replace(text.begin(), text.end(), L'/', L'\\');
  if (text.rfind(kLongPrefix, 0) == 0 || text.rfind(L"\\\\.\\", 0) == 0) {
    text.erase(0, 4);
    // After the prefix only a drive letter form is ours; "UNC\server", devices are not.
    if (text.size() < 2 || text[1] != L':') return std::nullopt;
  }
  if (text.rfind(L"\\\\", 0) == 0) return std::nullopt;  // a network share
  Components components;
  std::size_t at = 0;
  if (text.size() >= 2 && text[1] == L':') {
    if (std::towupper(text[0]) != std::towupper(driveLetter)) return std::nullopt;
    at = 2;  // "E:x" is taken from the root as well
  } else if (!text.empty() && text[0] == L'\\') {
    at = 1;
  } else {
    components = base;
  }
  while (at <= text.size()) {
    std::size_t next = text.find(L'\\', at);
    if (next == std::wstring::npos) next = text.size();
    std::wstring name = text.substr(at, next - at);
    at = next + 1;
    if (name.empty() || name == L".") continue;
    if (name == L"..") {
      if (components.empty()) return std::nullopt;  // above the root: off the drive
      components.pop_back();
      continue;
    }
    while (!name.empty() && (name.back() == L'.' || name.back() == L' ')) name.pop_back();
    if (name.empty()) return std::nullopt;
    // Masks, streams ("x.txt:code") and characters no name holds.
    for (wchar_t c : name)
      if (c < 32 || std::wstring_view(L"*?<>|\":").find(c) != std::wstring_view::npos)
        return std::nullopt;
    components.push_back(std::move(name));
  }
  return components;
}

struct FoundEntry {
  std::wstring longPath;  // "\\?\E:\..." with the names as the drive holds them
  bool folder = false;
};

// Looks the names up one level at a time, so that nothing is reached through a link or
// junction, and a name that only matches an entry's 8.3 short name is not that entry.
std::optional<FoundEntry> LookUp(wchar_t driveLetter, const Components& components) {
  if (components.empty() || IsQuarantineName(components.front())) return std::nullopt;
  FoundEntry entry{std::wstring(kLongPrefix) + driveLetter + L":", true};
  for (const std::wstring& name : components) {
    if (!entry.folder) return std::nullopt;
    WIN32_FIND_DATAW data;
    const base::FindHandle find(FindFirstFileW((entry.longPath + L"\\" + name).c_str(), &data));
    if (!find || !SameName(data.cFileName, name) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
      return std::nullopt;
    entry.longPath += L"\\";
    entry.longPath += data.cFileName;
    entry.folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  }
  return entry;
}

// Where a mention can stand on the drive, in the order it is looked for: in its own folder
// when that is on the drive, then from the root. Nothing on disk is read here.
std::vector<Components> Places(const FileMention& mention, wchar_t driveLetter) {
  std::vector<Components> places;
  const Components root;
  if (!mention.directory.empty()) {
    if (const auto folder = OnDrive(mention.directory, driveLetter, root)) {
      if (auto place = OnDrive(mention.text, driveLetter, *folder)) places.push_back(*place);
    }
  }
  if (auto place = OnDrive(mention.text, driveLetter, root)) {
    if (places.empty() || places.front() != *place) places.push_back(*place);
  }
  return places;
}

std::wstring UpperLongPath(wchar_t driveLetter, const Components& components) {
  std::wstring path = std::wstring(kLongPrefix) + driveLetter + L":";
  for (const std::wstring& name : components) path += L"\\" + name;
  return UpperCase(path);
}

bool IsSameOrInside(const std::wstring& upperPath, const std::wstring& upperFolder) {
  return upperPath == upperFolder ||
         (upperPath.size() > upperFolder.size() && upperPath.rfind(upperFolder, 0) == 0 &&
          upperPath[upperFolder.size()] == L'\\');
}

}  // namespace

std::vector<std::wstring> ShortcutPayloads(const std::wstring& shortcutPath,
                                           const std::wstring& driveRoot) {
  std::wstring root = driveRoot;
  if (root.rfind(kLongPrefix, 0) == 0) root.erase(0, 4);
  if (root.size() < 2 || root[1] != L':' || !std::iswalpha(root[0])) return {};
  const wchar_t driveLetter = static_cast<wchar_t>(std::towupper(root[0]));

  const std::optional<ShortcutContents> contents = ReadShortcut(shortcutPath);
  if (!contents) return {};
  const std::vector<FileMention> mentions =
      MentionedFiles(contents->target, contents->arguments, contents->workingDirectory);

  // What explorer is told to open is the user's own: it and all it holds stay. Names are
  // matched as the drive matches them (whole names, any case), so the places can be
  // compared as written without reading the drive.
  std::vector<std::wstring> opened;
  for (const FileMention& mention : mentions) {
    if (mention.use != FileUse::OpenedByExplorer) continue;
    // The root itself is the whole stick, not a folder of the user's.
    for (const Components& place : Places(mention, driveLetter))
      if (!place.empty()) opened.push_back(UpperLongPath(driveLetter, place));
  }
  const std::wstring self = UpperCase(LongPath(shortcutPath));

  std::vector<std::wstring> payloads;
  std::vector<std::wstring> taken;  // upper-cased, alongside payloads
  for (const FileMention& mention : mentions) {
    if (mention.use == FileUse::OpenedByExplorer) continue;
    std::optional<FoundEntry> found;
    for (const Components& place : Places(mention, driveLetter)) {
      // A name that does not run by its type is only worth a look when a host runs it;
      // under Wine every look for a missing name reads the whole folder.
      if (mention.use == FileUse::Named && !place.empty() && !IsRunnableName(place.back()))
        continue;
      if ((found = LookUp(driveLetter, place))) break;
    }
    if (!found || found->folder) continue;
    const std::wstring key = UpperCase(found->longPath);
    if (key == self || std::find(taken.begin(), taken.end(), key) != taken.end()) continue;
    if (std::any_of(opened.begin(), opened.end(),
                    [&](const std::wstring& folder) { return IsSameOrInside(key, folder); }))
      continue;
    taken.push_back(key);
    payloads.push_back(found->longPath);
  }
  return payloads;
}

bool PayloadDeduplicator::IsNew(const std::wstring& payloadPath) {
  return seen_.insert(UpperCase(LongPath(payloadPath))).second;
}

}  // namespace vadrel::engine
