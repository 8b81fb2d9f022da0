#pragma once
#include <string>

#include "engine/progress.h"

namespace vadrel::engine {

struct FullCleanResult {
  int totalEntries = 0;      // entries on the drive before anything moved
  int processedEntries = 0;  // entries the scan went through
  int moved = 0;             // root moves plus the scan's moves
  std::wstring quarantinePath;
};

// The whole full clean without a window, step by step as the clean button runs it:
// count, quarantine folder, root shortcuts, root artifacts, root scripts, then the scan
// with the value 32. The window's command calls the same pieces itself so it can update
// its labels between them.
FullCleanResult RunFullCleanSteps(const std::wstring& driveDesignator, Progress& progress);

}  // namespace vadrel::engine
