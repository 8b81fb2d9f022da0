#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/unique_handle.h"

namespace vadrel::engine {

// One folder listing in the order the file system gives it, "." and ".." included.
// The pattern is a full "\\?\" path ending in a mask ("...\*", "...\*.lnk").
class DirectoryEnumerator {
 public:
  explicit DirectoryEnumerator(const std::wstring& pattern);

  // Moves to the next entry; false at the end, on a failed listing, or once closed.
  bool Next();
  const WIN32_FIND_DATAW& Entry() const { return data_; }
  void Close() { handle_.Reset(); }

 private:
  // Before the handle: FindFirstFileW fills it while the handle is being made.
  WIN32_FIND_DATAW data_{};
  base::FindHandle handle_;
  bool first_ = true;
};

bool IsFolder(DWORD attributes);
bool IsReparsePoint(DWORD attributes);
// Folders we walk into: never a junction, symbolic link or mount point, which could lead
// off the drive or into a loop.
bool IsEnterableFolder(DWORD attributes);
// The size a listing entry reports, in bytes; -1 for a folder, which has none.
std::int64_t ListedSize(const WIN32_FIND_DATAW& entry);

// Depth-first walk of a tree with an explicit stack, so that no folder depth can exhaust
// the thread's stack. A sub-folder entered with Enter() is listed in full before the next
// entry of its parent, which is the order a recursive walk would give. One path buffer is
// shared by all levels: memory grows with the depth, never with its square.
class TreeWalk {
 public:
  enum class Step { kEntry, kFolderDone, kEnd };

  // top: the folder to list, "\\?\" form, with or without its final separator.
  explicit TreeWalk(const std::wstring& top);

  // kEntry: Entry()/EntryPath() describe the next entry. kFolderDone: the listing of a
  // sub-folder entered with Enter() just ended. kEnd: the top folder's listing ended.
  Step Next();
  const WIN32_FIND_DATAW& Entry() const { return stack_.back().listing.Entry(); }
  // Full "\\?\" path of the current entry; valid until the next call of Next().
  const std::wstring& EntryPath() const { return path_; }
  // Lists the current entry (a folder) before the rest of its parent.
  void Enter();
  // How many listings are open: 1 while the top folder's own entries are listed.
  size_t Depth() const { return stack_.size(); }

 private:
  struct Level {
    DirectoryEnumerator listing;
    size_t prefixLength;  // path_ up to and including this folder's final separator
  };
  void Push();

  std::wstring path_;
  std::vector<Level> stack_;
};

}  // namespace vadrel::engine
