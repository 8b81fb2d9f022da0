#pragma once
#include <string>

namespace vadrel::engine {

// Every file call of the engine goes through the "\\?\" form: it is the only way to reach
// names past 260 characters, and it hands the name to the file system untouched.
std::wstring LongPath(const std::wstring& path);

// "E:" -> "E:\", "E:\a" -> "E:\a\", "E:\a\" unchanged: exactly one separator at the end.
std::wstring WithSeparator(const std::wstring& path);

// The root folder of a drive designator ("E:" or "E:\") -> "E:\".
std::wstring DriveRootPath(const std::wstring& designator);

bool IsDotsName(const wchar_t* name);

}  // namespace vadrel::engine
