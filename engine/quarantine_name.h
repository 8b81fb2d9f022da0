#pragma once
#include <cstddef>
#include <string>

namespace vadrel::engine {

// The longest file name Windows file systems take, in UTF-16 units.
inline constexpr std::size_t kMaxFileNameLength = 255;

// The name an item takes in quarantine: `name` + `suffix` for the first variant,
// `name` + " (N)" + `suffix` for the N-th, so the suffix always stays last
// ("setup.exe (2).GUSANO"). When that would pass kMaxFileNameLength, the name's stem (the
// part before its own extension) is shortened until it fits; a name whose extension alone
// is too long is shortened as a whole. The original name is not lost: the record of the
// run keeps it.
std::wstring QuarantineFileName(const std::wstring& name, const std::wstring& suffix, int variant);

}  // namespace vadrel::engine
