#include "engine/scan.h"

#include <optional>

#include "engine/attributes.h"
#include "engine/digest.h"
#include "engine/directory_walk.h"
#include "engine/paths.h"
#include "engine/quarantine.h"
#include "engine/signatures.h"

namespace vadrel::engine {
namespace {

// Applies the rules of the entry's class in their order until one moves it. The size is
// the listing's (no call per file); the digest is taken once, just before the first rule
// that needs it. An item some rule matched but no rule could move counts as not moved.
MoveCounts TestEntry(const std::wstring& fullPath, const WIN32_FIND_DATAW& entry,
                     EntryClass entryClass, QuarantineRun& quarantine, Progress& progress) {
  const wchar_t* name = entry.cFileName;
  const std::int64_t size = ListedSize(entry);
  bool digestTaken = false;
  std::optional<std::string> digest;
  bool matched = false;
  for (const ThreatRule& rule : ThreatSignatures) {
    if (rule.appliesTo != entryClass) continue;
    if (RuleNeedsDigest(rule) && !digestTaken) {
      digest = FileDigest(fullPath, progress);
      digestTaken = true;
    }
    // A digest cut short by a cancel request judges nothing: only the sizes decide.
    if (!RuleHolds(rule, size, digest ? std::string_view(*digest) : std::string_view())) continue;
    matched = true;
    if (quarantine.Move(fullPath, name, rule.suffix, {rule.reason, size, digest.value_or("")})) {
      progress.ThreatMoved();
      return {1, 0};
    }
  }
  return {0, matched ? 1 : 0};
}

}  // namespace

MoveCounts ScanFolder(const std::wstring& path, DWORD value, bool recurse, int& processedCount,
                      QuarantineRun& quarantine, Progress& progress) {
  const std::wstring top = LongPath(WithSeparator(path));
  // Quarantine roots only lie at the drive's root, so only a walk from there meets them.
  const bool fromDriveRoot = top == LongPath(DriveRootPath(path));
  bool inQuarantineRoot = false;
  MoveCounts counts;
  AttributeWriter writer(value);
  writer.Apply(top, GetFileAttributesW(top.c_str()));
  TreeWalk walk(top);
  for (;;) {
    const TreeWalk::Step step = walk.Next();
    if (step == TreeWalk::Step::kEnd) return counts;
    if (step == TreeWalk::Step::kFolderDone) {
      if (progress.CancelRequested()) return counts;
      continue;
    }
    progress.PumpMessages();
    const WIN32_FIND_DATAW& entry = walk.Entry();
    if (IsDotsName(entry.cFileName)) continue;
    const DWORD listed = entry.dwFileAttributes;
    writer.Apply(walk.EntryPath(), listed);
    ++processedCount;
    progress.EntryProcessed(processedCount);
    // Every entry below the top level lies in the top-level folder last entered.
    if (walk.Depth() == 1)
      inQuarantineRoot = fromDriveRoot && IsFolder(listed) && IsQuarantineRootName(entry.cFileName);
    // A folder is never a program (its size is 0 and it has nothing to digest), and a link
    // is never read through.
    if (!inQuarantineRoot && !IsFolder(listed) && !IsReparsePoint(listed)) {
      const EntryClass entryClass = ClassifyName(entry.cFileName);
      if (entryClass != EntryClass::kNone)
        counts += TestEntry(walk.EntryPath(), entry, entryClass, quarantine, progress);
    }
    if (progress.CancelRequested()) return counts;
    // The folder's own level would write the value once more; that cannot change anything.
    if (recurse && IsEnterableFolder(listed)) walk.Enter();
  }
}

}  // namespace vadrel::engine
