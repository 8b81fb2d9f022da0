#include "engine/attributes.h"

#include "engine/directory_walk.h"
#include "engine/paths.h"

namespace vadrel::engine {
namespace {

// The bits SetFileAttributes can change; every other bit of an entry is kept by the write.
constexpr DWORD kSettable = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                            FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NORMAL |
                            FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_OFFLINE |
                            FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

}  // namespace

bool AttributeWriteChangesNothing(DWORD listed, DWORD value) {
  if (listed == INVALID_FILE_ATTRIBUTES) return false;
  // 0 and NORMAL are read back as NORMAL or as nothing depending on the entry's other
  // bits; we only predict plain values made of settable bits.
  if (value == 0 || (value & ~kSettable) || (value & FILE_ATTRIBUTE_NORMAL)) return false;
  return (listed & kSettable) == value;
}

void AttributeWriter::Apply(const std::wstring& longPath, DWORD listed) {
  if (listed != INVALID_FILE_ATTRIBUTES && IsReparsePoint(listed)) return;
  if (AttributeWriteChangesNothing(listed, value_)) return;
  const bool folder = listed != INVALID_FILE_ATTRIBUTES && IsFolder(listed);
  if (folder && folderArchive_ == FolderArchive::kDropped && ReadsAsWrittenButArchive(listed))
    return;
  if (!SetFileAttributesW(longPath.c_str(), value_) || !folder ||
      folderArchive_ != FolderArchive::kUnknown)
    return;
  const DWORD after = GetFileAttributesW(longPath.c_str());
  if (AttributeWriteChangesNothing(after, value_)) {
    folderArchive_ = FolderArchive::kKept;
  } else if (ReadsAsWrittenButArchive(after)) {
    folderArchive_ = FolderArchive::kDropped;
  }
}

bool AttributeWriter::ReadsAsWrittenButArchive(DWORD attributes) const {
  return (value_ & FILE_ATTRIBUTE_ARCHIVE) && !(attributes & FILE_ATTRIBUTE_ARCHIVE) &&
         AttributeWriteChangesNothing(attributes | FILE_ATTRIBUTE_ARCHIVE, value_);
}

void SetAttributesTree(const std::wstring& path, DWORD value, bool recurse, Progress& progress) {
  const std::wstring top = LongPath(WithSeparator(path));
  AttributeWriter writer(value);
  writer.Apply(top, GetFileAttributesW(top.c_str()));
  TreeWalk walk(top);
  for (;;) {
    TreeWalk::Step step = walk.Next();
    if (step == TreeWalk::Step::kEnd) break;
    if (step == TreeWalk::Step::kFolderDone) continue;
    progress.PumpMessages();
    const WIN32_FIND_DATAW& entry = walk.Entry();
    if (IsDotsName(entry.cFileName)) continue;
    writer.Apply(walk.EntryPath(), entry.dwFileAttributes);
    // The folder's own call would write the value a second time; that write cannot change
    // anything any more, so it is left out.
    if (recurse && IsEnterableFolder(entry.dwFileAttributes)) walk.Enter();
  }
}

}  // namespace vadrel::engine
