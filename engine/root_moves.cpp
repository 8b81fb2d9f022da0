#include "engine/root_moves.h"

#include <functional>
#include <string>

#include "engine/directory_walk.h"
#include "engine/paths.h"
#include "engine/quarantine_record.h"
#include "engine/shortcut_payloads.h"
#include "engine/shortcut_reader.h"
#include "engine/signatures.h"

namespace vadrel::engine {
namespace {

bool EndsWithNoCase(const std::wstring& name, const wchar_t* ending) {
  const size_t length = wcslen(ending);
  return name.size() >= length && lstrcmpiW(name.c_str() + name.size() - length, ending) == 0;
}

// Runs before each matching entry is moved, with its name on the drive.
using BeforeEachMove = std::function<MoveCounts(const WIN32_FIND_DATAW& entry)>;

MoveCounts MoveRootEntriesEndingIn(QuarantineRun& quarantine, const wchar_t* ending,
                                   std::wstring_view reason, Progress& progress,
                                   const BeforeEachMove& beforeMove = nullptr) {
  const std::wstring folder = LongPath(quarantine.DriveRoot());
  DirectoryEnumerator listing(folder + L"*" + ending);
  MoveCounts counts;
  while (listing.Next()) {
    progress.PumpMessages();
    if (progress.CancelRequested()) break;
    const WIN32_FIND_DATAW& entry = listing.Entry();
    const std::wstring name = entry.cFileName;
    // The mask also matches the short 8.3 names, so "notes.lnkx" (NOTES~1.LNK) would come
    // too: only names that really end in the extension are threats.
    if (IsDotsName(name.c_str()) || !EndsWithNoCase(name, ending)) continue;
    if (beforeMove) counts += beforeMove(entry);
    if (quarantine.Move(folder + name, name, L"", {reason, ListedSize(entry), {}})) {
      ++counts.moved;
      progress.ThreatMoved();
    } else {
      ++counts.notMoved;
    }
  }
  return counts;
}

}  // namespace

bool HasRealName(const WIN32_FIND_DATAW& entry, std::wstring_view wanted) {
  return CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, entry.cFileName, -1, wanted.data(),
                        static_cast<int>(wanted.size())) == CSTR_EQUAL;
}

// Today's shortcut worms hide a script or program on the stick and leave shortcuts that
// start it: moving only the shortcuts would leave the worm one double-click away. What a
// shortcut would launch from the stick goes into quarantine just before the shortcut.
MoveCounts MoveRootShortcuts(QuarantineRun& quarantine, Progress& progress) {
  const ComApartment com;  // once for the whole loop: starting COM per shortcut is slow
  PayloadDeduplicator alreadyTaken;
  const std::wstring root = LongPath(quarantine.DriveRoot());
  auto movePayloads = [&](const WIN32_FIND_DATAW& shortcut) {
    MoveCounts counts;
    if (IsFolder(shortcut.dwFileAttributes)) return counts;
    const std::wstring reason =
        std::wstring(move_reason::kLaunchedByShortcut) + L"\\" + shortcut.cFileName;
    for (const std::wstring& payload : ShortcutPayloads(root + shortcut.cFileName, root)) {
      if (!alreadyTaken.IsNew(payload)) continue;
      const std::wstring name = payload.substr(payload.find_last_of(L'\\') + 1);
      if (quarantine.Move(payload, name, L".GUSANO", {reason, FileSize(payload), {}})) {
        ++counts.moved;
        progress.ThreatMoved();
      } else {
        ++counts.notMoved;
      }
    }
    return counts;
  };
  return MoveRootEntriesEndingIn(quarantine, L".lnk", move_reason::kRootShortcut, progress,
                                 movePayloads);
}

MoveCounts MoveRootScripts(QuarantineRun& quarantine, Progress& progress) {
  return MoveRootEntriesEndingIn(quarantine, L".vbs", move_reason::kRootScript, progress);
}

MoveCounts MoveRootArtifacts(QuarantineRun& quarantine, Progress& progress) {
  MoveCounts counts;
  for (const wchar_t* name : RootArtifactNames) {
    if (progress.CancelRequested()) break;
    const MoveCounts item = MoveRootItem(quarantine, name, move_reason::kRootArtifact);
    counts += item;
    for (int i = 0; i < item.moved; ++i) progress.ThreatMoved();
  }
  return counts;
}

MoveCounts MoveRootItem(QuarantineRun& quarantine, std::wstring_view name,
                        std::wstring_view reason) {
  if (name.empty() || name.find_first_of(L"*?\\/") != std::wstring_view::npos) return {};
  const std::wstring folder = LongPath(quarantine.DriveRoot());
  // The listing of the exact name gives the name as it is written on the drive.
  DirectoryEnumerator lookup(folder + std::wstring(name));
  while (lookup.Next()) {
    const WIN32_FIND_DATAW& entry = lookup.Entry();
    if (!HasRealName(entry, name)) continue;
    const std::wstring nameOnDrive = entry.cFileName;
    const MoveDetails details{reason, ListedSize(entry), {}};
    lookup.Close();
    if (quarantine.Move(folder + nameOnDrive, nameOnDrive, L"", details)) return {1, 0};
    return {0, 1};
  }
  return {};
}

}  // namespace vadrel::engine
