#include "engine/entry_count.h"

#include "engine/directory_walk.h"
#include "engine/paths.h"

namespace vadrel::engine {

int CountEntries(const std::wstring& folder, Progress& progress) {
  progress.PumpMessages();
  TreeWalk walk(LongPath(WithSeparator(folder)));
  int total = 0;
  for (;;) {
    const TreeWalk::Step step = walk.Next();
    if (step == TreeWalk::Step::kEnd) return total;
    if (step == TreeWalk::Step::kFolderDone) continue;
    const WIN32_FIND_DATAW& entry = walk.Entry();
    if (IsDotsName(entry.cFileName)) continue;
    ++total;
    if (IsEnterableFolder(entry.dwFileAttributes)) {
      progress.PumpMessages();
      walk.Enter();
    }
  }
}

}  // namespace vadrel::engine
