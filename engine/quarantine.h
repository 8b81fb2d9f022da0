#pragma once
#include <windows.h>

#include <string>

namespace vadrel::engine {

// The folder every run's quarantine folder lives in, at the root of the cleaned drive.
inline constexpr wchar_t kQuarantineRootName[] = L"Cuarentena";
inline constexpr wchar_t kRunFolderPrefix[] = L"Bichos ";

// "dd-mm-yyyy__hh_mm_ss" of a local time: day, month, year, then the 24-hour time.
std::wstring QuarantineStamp(const SYSTEMTIME& localTime);

// "E:\Cuarentena\Bichos " + the stamp of `localTime`, without a final separator.
std::wstring QuarantineFolderPath(const std::wstring& driveDesignator, const SYSTEMTIME& localTime);

// Makes "\Cuarentena" when missing and the run's stamped folder in it, reading the clock
// once, so the folder made and the path returned always agree. Failures are not reported:
// the path is returned all the same and the moves into it will simply fail.
std::wstring CreateQuarantineFolder(const std::wstring& driveDesignator);

}  // namespace vadrel::engine
