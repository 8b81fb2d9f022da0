#pragma once
#include <string>

#include "engine/progress.h"

namespace vadrel::engine {

// Number of files and folders below `folder` ("E:", "E:\" or "E:\a"), the folder itself
// not counted. Messages are pumped once per folder, before it is listed. A link is
// counted as one entry and not entered.
int CountEntries(const std::wstring& folder, Progress& progress);

}  // namespace vadrel::engine
