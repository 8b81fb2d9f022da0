#pragma once
#include <optional>
#include <string>

#include "engine/progress.h"

namespace vadrel::engine {

// The MD5 of empty input: what FileDigest gives for a file it cannot open.
inline constexpr char kEmptyDigest[] = "d41d8cd98f00b204e9800998ecf8427e";

// The MD5 (RFC 1321) of a file's bytes as 32 lower-case hex digits. The file is opened for
// reading only, sharing with everyone, and read in large blocks; messages are pumped
// between blocks so a multi-gigabyte program never freezes the window, and a cancel request
// seen there ends the reading with no digest at all. A file that cannot be opened (missing,
// a folder, held without sharing) gives kEmptyDigest; a read that fails ends the reading
// with what was read so far. `path` may be plain or "\\?\".
std::optional<std::string> FileDigest(const std::wstring& path, Progress& progress);

}  // namespace vadrel::engine
