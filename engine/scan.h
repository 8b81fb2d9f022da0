#pragma once
#include <windows.h>

#include <string>

#include "engine/progress.h"

namespace vadrel::engine {

// Walks `path` ("E:" or a folder ending in a separator) depth first. Every entry gets
// `value` (unless it already reads that way), is counted into `processedCount` and
// reported through EntryProcessed; program and command files are tested against
// ThreatSignatures and each match is moved into `quarantinePath` as its name plus the
// rule's suffix. Messages are pumped once per listed entry and between the read blocks of
// a digest. Cancellation is read after each entry and after each sub-folder: the entry
// under way is finished, then every level stops. Links are counted but never entered,
// read through or written through.
void ScanFolder(const std::wstring& path, DWORD value, bool recurse, int& processedCount,
                const std::wstring& quarantinePath, Progress& progress);

}  // namespace vadrel::engine
