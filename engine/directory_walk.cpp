/*
 * DirectoryEnumerator wraps one FindFirstFileW/FindNextFileW listing. TreeWalk stacks these
 * listings over a single path buffer: Next cuts the buffer back to the current level's prefix
 * before appending an entry name, and Enter appends a separator and pushes a new listing.
 */
#include "engine/directory_walk.h"

namespace vadrel::engine {

DirectoryEnumerator::DirectoryEnumerator(const std::wstring& pattern) {
  // In the body, not the initialiser list: the find data must not be zeroed after the
  // first entry has been written into it.
  handle_.Reset(FindFirstFileW(pattern.c_str(), &data_));
}

bool DirectoryEnumerator::Next() {
  if (!handle_.Valid()) return false;
  // FindFirstFileW already wrote the first entry into data_, so the first call reports that entry
  // instead of reading another.
  if (first_) {
    first_ = false;
    return true;
  }
  if (FindNextFileW(handle_.Get(), &data_)) return true;
  // After the handle is closed, Valid fails, and any later call returns false at once.
  handle_.Reset();
  return false;
}

bool IsFolder(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

bool IsReparsePoint(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }

bool IsEnterableFolder(DWORD attributes) {
  return IsFolder(attributes) && !IsReparsePoint(attributes);
}

std::int64_t ListedSize(const WIN32_FIND_DATAW& entry) {
  if (IsFolder(entry.dwFileAttributes)) return -1;
  // For example, a high part of 1 and a low part of 5 give 4294967301 bytes.
  return (static_cast<std::int64_t>(entry.nFileSizeHigh) << 32) | entry.nFileSizeLow;
}

TreeWalk::TreeWalk(const std::wstring& top) : path_(top) {
  if (path_.empty() || path_.back() != L'\\') path_.push_back(L'\\');
  Push();
}

void TreeWalk::Push() {
  size_t prefixLength = path_.size();
  path_.push_back(L'*');
  stack_.push_back(Level{DirectoryEnumerator(path_), prefixLength});
  path_.resize(prefixLength);
}

TreeWalk::Step TreeWalk::Next() {
  while (!stack_.empty()) {
    Level& level = stack_.back();
    path_.resize(level.prefixLength);
    if (level.listing.Next()) {
      path_ += level.listing.Entry().cFileName;
      return Step::kEntry;
    }
    stack_.pop_back();
    // Ending the top listing empties the stack, so the loop falls through to kEnd and never
    // reports kFolderDone.
    if (!stack_.empty()) return Step::kFolderDone;
  }
  return Step::kEnd;
}

void TreeWalk::Enter() {
  path_.push_back(L'\\');
  Push();
}

}  // namespace vadrel::engine
