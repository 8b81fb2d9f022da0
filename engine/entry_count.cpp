#include "engine/entry_count.h"

#include "engine/directory_walk.h"
#include "engine/paths.h"

namespace vadrel::engine {

int CountEntries(const std::wstring& folder, Progress& progress) {
  progress.PumpMessages();
  int total = 0;
  if (progress.CancelRequested()) return total;
  TreeWalk walk(LongPath(WithSeparator(folder)));
  for (;;) {
    const TreeWalk::Step step = walk.Next();
    if (step == TreeWalk::Step::kEnd) return total;
    if (step == TreeWalk::Step::kFolderDone) continue;
    const WIN32_FIND_DATAW& entry = walk.Entry();
    if (IsDotsName(entry.cFileName)) continue;
    ++total;
    // Per entry, not per folder: one folder of a hundred thousand entries takes seconds.
    progress.PumpMessages();
    if (progress.CancelRequested()) return total;
    if (IsEnterableFolder(entry.dwFileAttributes)) walk.Enter();
  }
}

}  // namespace vadrel::engine
