#include "engine/file_moves.h"

#include <windows.h>

#include "engine/directory_walk.h"
#include "engine/paths.h"
#include "engine/signatures.h"

namespace vadrel::engine {
namespace {

// Enough for any real clash; a bound keeps a hostile stick from looping us for ever.
constexpr int kMaxNameVariants = 10000;

// Quarantine must stay on the drive: no folder on the way to it may be a link.
bool DestinationIsPlainFolder(const std::wstring& destFolder) {
  const std::wstring folder = LongPath(WithSeparator(destFolder));
  // Start after "\\?\E:\": every later separator ends one folder on the way.
  for (size_t at = folder.find(L'\\', 7); at != std::wstring::npos;
       at = folder.find(L'\\', at + 1)) {
    DWORD attributes = GetFileAttributesW(folder.substr(0, at).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !IsEnterableFolder(attributes)) return false;
  }
  return true;
}

bool Exists(const std::wstring& longPath) {
  return GetFileAttributesW(longPath.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring VariantName(const std::wstring& name, const std::wstring& suffix, int variant) {
  if (variant == 1) return name + suffix;
  return name + L" (" + std::to_wstring(variant) + L")" + suffix;
}

bool EndsWithNoCase(const std::wstring& name, const wchar_t* ending) {
  const size_t length = wcslen(ending);
  return name.size() >= length && lstrcmpiW(name.c_str() + name.size() - length, ending) == 0;
}

int MoveRootEntriesEndingIn(const std::wstring& root, const wchar_t* ending,
                            const std::wstring& quarantinePath, Progress& progress) {
  const std::wstring folder = LongPath(WithSeparator(root));
  DirectoryEnumerator listing(folder + L"*" + ending);
  int moved = 0;
  while (listing.Next()) {
    progress.PumpMessages();
    const std::wstring name = listing.Entry().cFileName;
    // The mask also matches the short 8.3 names, so "notes.lnkx" (NOTES~1.LNK) would come
    // too: only names that really end in the extension are threats.
    if (IsDotsName(name.c_str()) || !EndsWithNoCase(name, ending)) continue;
    if (QuarantineItemAs(folder + name, name, L"", quarantinePath)) {
      ++moved;
      progress.ThreatMoved();
    }
  }
  return moved;
}

}  // namespace

bool QuarantineItemAs(const std::wstring& sourceLong, const std::wstring& name,
                      const std::wstring& suffix, const std::wstring& destFolder) {
  if (!DestinationIsPlainFolder(destFolder)) return false;
  const std::wstring prefix = LongPath(WithSeparator(destFolder));
  for (int variant = 1; variant <= kMaxNameVariants; ++variant) {
    const std::wstring target = prefix + VariantName(name, suffix, variant);
    if (MoveFileExW(sourceLong.c_str(), target.c_str(), 0)) {
      return !Exists(sourceLong) && Exists(target);
    }
    const DWORD error = GetLastError();
    if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) return false;
  }
  return false;
}

bool QuarantineNamedItem(const std::wstring& source, const std::wstring& destFolder) {
  const std::wstring sourceLong = LongPath(source);
  if (sourceLong.find_first_of(L"*?", 4) != std::wstring::npos) return false;
  // The listing of the exact name gives the name as it is written on the drive.
  DirectoryEnumerator lookup(sourceLong);
  if (!lookup.Next()) return false;
  const std::wstring name = lookup.Entry().cFileName;
  lookup.Close();
  return QuarantineItemAs(sourceLong, name, L"", destFolder);
}

int MoveRootShortcuts(const std::wstring& root, const std::wstring& quarantinePath,
                      Progress& progress) {
  return MoveRootEntriesEndingIn(root, L".lnk", quarantinePath, progress);
}

int MoveRootScripts(const std::wstring& root, const std::wstring& quarantinePath,
                    Progress& progress) {
  return MoveRootEntriesEndingIn(root, L".vbs", quarantinePath, progress);
}

int MoveRootArtifacts(const std::wstring& root, const std::wstring& quarantinePath,
                      Progress& progress) {
  int moved = 0;
  for (const wchar_t* name : RootArtifactNames) {
    if (QuarantineNamedItem(RootArtifactPath(root, name), quarantinePath)) {
      ++moved;
      progress.ThreatMoved();
    }
  }
  return moved;
}

}  // namespace vadrel::engine
