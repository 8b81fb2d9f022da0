#include "engine/scan.h"

#include "engine/attributes.h"
#include "engine/digest.h"
#include "engine/directory_walk.h"
#include "engine/file_moves.h"
#include "engine/paths.h"
#include "engine/signatures.h"

namespace vadrel::engine {
namespace {

// Applies the rules of the entry's class in their order, each on its own: a file that an
// earlier rule moved is no longer at its path, so a later rule's move finds nothing and
// counts nothing. The size is taken once, before the first rule; the digest once, just
// before the first rule that needs it.
void TestEntry(const std::wstring& fullPath, const wchar_t* name, EntryClass entryClass,
               const std::wstring& quarantinePath, Progress& progress) {
  const std::int64_t size = FileSize(fullPath);
  std::string digest;
  for (const ThreatRule& rule : ThreatSignatures) {
    if (rule.appliesTo != entryClass) continue;
    if (RuleNeedsDigest(rule) && digest.empty()) digest = FileDigest(fullPath, progress);
    if (RuleHolds(rule, size, digest) &&
        QuarantineItemAs(fullPath, name, rule.suffix, quarantinePath))
      progress.ThreatMoved();
  }
}

}  // namespace

void ScanFolder(const std::wstring& path, DWORD value, bool recurse, int& processedCount,
                const std::wstring& quarantinePath, Progress& progress) {
  const std::wstring top = LongPath(WithSeparator(path));
  AttributeWriter writer(value);
  writer.Apply(top, GetFileAttributesW(top.c_str()));
  TreeWalk walk(top);
  for (;;) {
    const TreeWalk::Step step = walk.Next();
    if (step == TreeWalk::Step::kEnd) return;
    if (step == TreeWalk::Step::kFolderDone) {
      if (progress.CancelRequested()) return;
      continue;
    }
    progress.PumpMessages();
    const WIN32_FIND_DATAW& entry = walk.Entry();
    if (IsDotsName(entry.cFileName)) continue;
    const DWORD listed = entry.dwFileAttributes;
    writer.Apply(walk.EntryPath(), listed);
    ++processedCount;
    progress.EntryProcessed(processedCount);
    // A folder is never a program (its size is 0 and it has nothing to digest), and a link
    // is never read through.
    if (!IsFolder(listed) && !IsReparsePoint(listed)) {
      const EntryClass entryClass = ClassifyName(entry.cFileName);
      if (entryClass != EntryClass::kNone)
        TestEntry(walk.EntryPath(), entry.cFileName, entryClass, quarantinePath, progress);
    }
    if (progress.CancelRequested()) return;
    // The folder's own level would write the value once more; that cannot change anything.
    if (recurse && IsEnterableFolder(listed)) walk.Enter();
  }
}

}  // namespace vadrel::engine
