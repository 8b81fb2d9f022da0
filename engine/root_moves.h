#pragma once
#include <windows.h>

#include <string_view>

#include "engine/progress.h"
#include "engine/quarantine_run.h"

namespace vadrel::engine {

// Whether a listing entry found by a look-up of `wanted` really bears that name (in any
// case). A look-up by name also answers for an entry whose 8.3 short name matches: a
// user's "Mis configuraciones" listed as CONFIG is not the artifact "config".
bool HasRealName(const WIN32_FIND_DATAW& entry, std::wstring_view wanted);

// Every entry directly at the drive's root whose real name ends in ".lnk" / ".vbs" (any
// case), folders included, goes into quarantine. Messages are pumped once per listed entry
// and cancel is read after each; each real move is reported through ThreatMoved.
MoveCounts MoveRootShortcuts(QuarantineRun& quarantine, Progress& progress);
MoveCounts MoveRootScripts(QuarantineRun& quarantine, Progress& progress);

// The known root artifacts, in their order, each by its real name, under the name it has
// on the drive; no pumping, cancel read before each. Each real move is reported through
// ThreatMoved.
MoveCounts MoveRootArtifacts(QuarantineRun& quarantine, Progress& progress);

// One item at the drive's root, by its real name (never a mask), under the name it has on
// the drive: "recycler" finds and moves a folder RECYCLER, which stays RECYCLER.
MoveCounts MoveRootItem(QuarantineRun& quarantine, std::wstring_view name,
                        std::wstring_view reason);

}  // namespace vadrel::engine
