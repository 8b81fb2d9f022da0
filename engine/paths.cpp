#include "engine/paths.h"

namespace vadrel::engine {
namespace {

constexpr wchar_t kLongPrefix[] = L"\\\\?\\";

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

}  // namespace

std::wstring LongPath(const std::wstring& path) {
  if (path.rfind(kLongPrefix, 0) == 0) return path;
  std::wstring out = kLongPrefix;
  out.reserve(path.size() + 5);
  // "\\?\" switches off the conversion of "/" as well, so do it here.
  for (wchar_t c : path) out.push_back(c == L'/' ? L'\\' : c);
  // A bare "E:" names the current folder of E:, which has no "\\?\" form; we always mean its root.
  if (out.size() == 6 && out[5] == L':') out.push_back(L'\\');
  return out;
}

std::wstring WithSeparator(const std::wstring& path) {
  if (!path.empty() && IsSeparator(path.back())) return path;
  return path + L"\\";
}

std::wstring DriveRootPath(const std::wstring& designator) {
  return WithSeparator(designator.substr(0, 2));
}

bool IsDotsName(const wchar_t* name) {
  return name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0));
}

}  // namespace vadrel::engine
