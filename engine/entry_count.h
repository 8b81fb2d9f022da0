#pragma once
#include <string>

#include "engine/progress.h"

namespace vadrel::engine {

// Number of files and folders below `folder` ("E:", "E:\" or "E:\a"), the folder itself
// not counted. Messages are pumped once before the walk and once per entry, and a cancel
// request read after each ends the count there (the caller sees the flag). A link is
// counted as one entry and not entered.
int CountEntries(const std::wstring& folder, Progress& progress);

}  // namespace vadrel::engine
