#pragma once
#include <windows.h>

#include <string>

#include "engine/progress.h"
#include "engine/quarantine_run.h"

namespace vadrel::engine {

// Walks `path` ("E:" or a folder ending in a separator) depth first. Every entry gets
// `value` (unless it already reads that way), is counted into `processedCount` and
// reported through EntryProcessed; program and command files are tested against
// ThreatSignatures and each match is moved into `quarantine` as its name plus the rule's
// suffix. What lies in a quarantine root at the drive's root ("\Cuarentena",
// "\Cuarentena (N)") is counted and made visible but never tested: it stays where it is.
// Messages are pumped once per listed entry and between the read blocks of a digest.
// Cancellation is read after each entry, after each sub-folder and between the blocks of
// a digest: a digest stopped that way decides no rule, the rest of the entry under way is
// finished, then every level stops. Links are counted but never entered, read through or
// written through. Returns what became of the matched files.
MoveCounts ScanFolder(const std::wstring& path, DWORD value, bool recurse, int& processedCount,
                      QuarantineRun& quarantine, Progress& progress);

}  // namespace vadrel::engine
