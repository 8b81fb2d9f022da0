#pragma once
#include <string>

namespace vadrel::bench {

struct StickShape {
  int entries = 100000;
  long long programBytes = 1LL << 30;
};

// Builds a stick at the root of `drive` ("K:"): folders of about twenty entries up to five
// deep, documents, photos and program files of varied sizes summing to programBytes, a few
// worm-sized programs (uniquely named, listed in `manifest` with their folder so a reset
// can bring them back), and the usual infection's hidden and system flags.
void GenerateStick(const std::wstring& drive, const StickShape& shape,
                   const std::wstring& manifest);

// Puts the stick back into its generated state after a run: worms back from quarantine
// and every entry's hidden/system flags as generated (only the entries that differ are
// written). The emptied quarantine folders are left for the caller to remove.
void ResetStick(const std::wstring& drive, const std::wstring& manifest);

}  // namespace vadrel::bench
