#pragma once
#include <windows.h>

#include <string>
#include <string_view>

namespace vadrel::engine {

// The folder every run's quarantine folder lives in, at the root of the cleaned drive.
inline constexpr wchar_t kQuarantineRootName[] = L"Cuarentena";
inline constexpr wchar_t kRunFolderPrefix[] = L"Bichos ";

// "dd-mm-yyyy__hh_mm_ss" of a local time: day, month, year, then the 24-hour time.
std::wstring QuarantineStamp(const SYSTEMTIME& localTime);

// "Cuarentena" for the first variant, "Cuarentena (N)" for the N-th.
std::wstring QuarantineRootName(int variant);

// Whether a name at the drive's root is one a quarantine root may have: "Cuarentena" or
// "Cuarentena (N)" with N from 2 on, in any case.
bool IsQuarantineRootName(std::wstring_view name);

// "E:\" + the root's name of `rootVariant` + "\Bichos " + the stamp of `localTime`,
// without a final separator.
std::wstring QuarantineFolderPath(const std::wstring& driveDesignator, const SYSTEMTIME& localTime,
                                  int rootVariant = 1);

// Makes this run's stamped folder, reading the clock once, and returns its path, or empty
// text when no quarantine folder can be made on the drive. The root is "\Cuarentena" when
// that is a plain folder or can be made one; when the name is taken by something else (a
// file, a link, which could carry the finds off the drive) the first variant
// "\Cuarentena (2)", "\Cuarentena (3)", ... that is or can be made a plain folder. A
// stamped folder that already exists as a plain folder (a run in the same second) is
// shared.
std::wstring MakeQuarantineFolder(const std::wstring& driveDesignator);
// The same, stamped with a time the caller read (the run's record shows the same time).
std::wstring MakeQuarantineFolder(const std::wstring& driveDesignator, const SYSTEMTIME& localTime);

}  // namespace vadrel::engine
