#pragma once
#include <windows.h>

#include <string>

#include "engine/progress.h"

namespace vadrel::engine {

// The attribute value the cleaning commands write: archive alone, so nothing stays
// hidden, system or read-only.
inline constexpr DWORD kVisibleAttributes = FILE_ATTRIBUTE_ARCHIVE;

// True when writing `value` to an entry whose listing reported `listed` would leave it
// exactly as it is: SetFileAttributes only touches the settable bits (a folder keeps its
// directory bit, a link its reparse bit), so the write changes nothing when those bits
// already equal the value. Such writes are skipped: on a stick each one is a directory
// write, slow on FAT and wearing on flash.
bool AttributeWriteChangesNothing(DWORD listed, DWORD value);

// Writes one value to the entries of a walk, skipping the writes that change nothing and
// never writing through a reparse point, whose target may lie outside the drive. Outcomes
// are not reported.
//
// Folders need care: Windows keeps the archive bit on a folder, so 32 reads back as
// DIRECTORY|ARCHIVE, while some file systems (Wine's, for one) never store it there and
// read back plain DIRECTORY. The first folder write of the walk is read back to learn
// which, and from then on a folder already in that state is left alone.
class AttributeWriter {
 public:
  explicit AttributeWriter(DWORD value) : value_(value) {}
  // `longPath` is a "\\?\" path, `listed` the attributes its listing reported.
  void Apply(const std::wstring& longPath, DWORD listed);

 private:
  enum class FolderArchive { kUnknown, kKept, kDropped };
  // The attributes equal the value except for the archive bit the value carries.
  bool ReadsAsWrittenButArchive(DWORD attributes) const;

  DWORD value_;
  FolderArchive folderArchive_ = FolderArchive::kUnknown;
};

// Writes `value` to `path` itself ("E:", "E:\", "E:\a\"), then to every entry of that
// folder, and with `recurse` to every entry below it, depth first. Messages are pumped
// once per listed entry. Folders behind reparse points are not entered.
void SetAttributesTree(const std::wstring& path, DWORD value, bool recurse, Progress& progress);

}  // namespace vadrel::engine
