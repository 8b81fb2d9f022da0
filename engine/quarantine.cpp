#include "engine/quarantine.h"

#include <cwchar>
#include <cwctype>

#include "engine/directory_walk.h"
#include "engine/paths.h"

namespace vadrel::engine {
namespace {

// Enough for any real stick; a bound keeps a hostile one from looping us for ever.
constexpr int kMaxRootVariants = 1000;

enum class FolderState { kReady, kTaken, kFailed };

// Makes `longPath` a folder unless it is one already. A name held by anything but a plain
// folder is kTaken; a folder that cannot be made for any other reason (a write-protected
// stick) is kFailed, and so would every other name be.
FolderState EnsurePlainFolder(const std::wstring& longPath) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const DWORD attributes = GetFileAttributesW(longPath.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
      return IsEnterableFolder(attributes) ? FolderState::kReady : FolderState::kTaken;
    if (CreateDirectoryW(longPath.c_str(), nullptr)) return FolderState::kReady;
    const DWORD error = GetLastError();
    // Made by someone else between the look and the make: look again.
    if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) return FolderState::kFailed;
  }
  return FolderState::kTaken;
}

bool EqualsNoCase(std::wstring_view text, std::wstring_view expected) {
  if (text.size() != expected.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (std::towlower(text[i]) != std::towlower(expected[i])) return false;
  return true;
}

}  // namespace

std::wstring QuarantineStamp(const SYSTEMTIME& t) {
  wchar_t text[32];
  swprintf(text, sizeof text / sizeof text[0], L"%02u-%02u-%04u__%02u_%02u_%02u", t.wDay, t.wMonth,
           t.wYear, t.wHour, t.wMinute, t.wSecond);
  return text;
}

std::wstring QuarantineRootName(int variant) {
  if (variant <= 1) return kQuarantineRootName;
  return std::wstring(kQuarantineRootName) + L" (" + std::to_wstring(variant) + L")";
}

bool IsQuarantineRootName(std::wstring_view name) {
  const std::wstring_view root = kQuarantineRootName;
  if (name.size() < root.size() || !EqualsNoCase(name.substr(0, root.size()), root)) return false;
  std::wstring_view rest = name.substr(root.size());
  if (rest.empty()) return true;
  // " (N)": the variants we make, so no leading zero and nothing below 2.
  if (rest.size() < 4 || rest.substr(0, 2) != L" (" || rest.back() != L')') return false;
  const std::wstring_view number = rest.substr(2, rest.size() - 3);
  if (number[0] == L'0' || number.size() > 9) return false;
  for (wchar_t c : number)
    if (c < L'0' || c > L'9') return false;
  return number != L"1";
}

std::wstring QuarantineFolderPath(const std::wstring& driveDesignator, const SYSTEMTIME& localTime,
                                  int rootVariant) {
  return DriveRootPath(driveDesignator) + QuarantineRootName(rootVariant) + L"\\" +
         kRunFolderPrefix + QuarantineStamp(localTime);
}

std::wstring MakeQuarantineFolder(const std::wstring& driveDesignator) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return MakeQuarantineFolder(driveDesignator, now);
}

std::wstring MakeQuarantineFolder(const std::wstring& driveDesignator, const SYSTEMTIME& now) {
  for (int variant = 1; variant <= kMaxRootVariants; ++variant) {
    const std::wstring root = DriveRootPath(driveDesignator) + QuarantineRootName(variant);
    const FolderState rootState = EnsurePlainFolder(LongPath(root));
    if (rootState == FolderState::kTaken) continue;
    if (rootState == FolderState::kFailed) return {};
    const std::wstring path = QuarantineFolderPath(driveDesignator, now, variant);
    return EnsurePlainFolder(LongPath(path)) == FolderState::kReady ? path : std::wstring();
  }
  return {};
}

}  // namespace vadrel::engine
