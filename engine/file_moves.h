#pragma once
#include <string>

#include "engine/progress.h"

namespace vadrel::engine {

// Moves one file or folder (with all it holds) into `destFolder` by a same-volume rename
// that never replaces anything. It goes in as `name` + `suffix`; when that name is taken
// it takes the first free "name (2)suffix", "name (3)suffix", ... so the suffix stays last.
// True only when the item really left `sourceLong` and is there in quarantine.
// `sourceLong` is a "\\?\" path; `destFolder` any absolute folder path.
bool QuarantineItemAs(const std::wstring& sourceLong, const std::wstring& name,
                      const std::wstring& suffix, const std::wstring& destFolder);

// One named item (never a mask) into `destFolder` under the name it has on the drive:
// "E:\recycler" finds and moves a folder RECYCLER, which stays RECYCLER.
bool QuarantineNamedItem(const std::wstring& source, const std::wstring& destFolder);

// Every entry directly in `root` whose name ends in ".lnk" / ".vbs" (any case), folders
// included, goes into `quarantinePath`. Messages are pumped once per listed entry and each
// real move is reported through ThreatMoved. Returns the number moved.
int MoveRootShortcuts(const std::wstring& root, const std::wstring& quarantinePath,
                      Progress& progress);
int MoveRootScripts(const std::wstring& root, const std::wstring& quarantinePath,
                    Progress& progress);

// The 17 known root artifacts, in their order, each by its direct path; no pumping.
// Each real move is reported through ThreatMoved. Returns the number moved.
int MoveRootArtifacts(const std::wstring& root, const std::wstring& quarantinePath,
                      Progress& progress);

}  // namespace vadrel::engine
