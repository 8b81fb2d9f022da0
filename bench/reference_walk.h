#pragma once
#include <string>
#include <vector>

namespace vadrel::bench {

struct ReferenceResult {
  int entries = 0;
  std::vector<std::wstring> programs;  // every .exe/.com file digested, full paths
};

// The floor the engine is measured against: the least a full clean must do, written as
// plainly as possible. A recursive FindFirstFileW/FindNextFileW walk that writes 32 to
// every entry and takes the MD5 (CryptoAPI, 64 KiB reads) of every program and command.
ReferenceResult ReferenceWalk(const std::wstring& drive);

}  // namespace vadrel::bench
