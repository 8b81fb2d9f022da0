#include "engine/quarantine.h"

#include <cwchar>

#include "engine/directory_walk.h"
#include "engine/paths.h"

namespace vadrel::engine {

std::wstring QuarantineStamp(const SYSTEMTIME& t) {
  wchar_t text[32];
  swprintf(text, sizeof text / sizeof text[0], L"%02u-%02u-%04u__%02u_%02u_%02u", t.wDay, t.wMonth,
           t.wYear, t.wHour, t.wMinute, t.wSecond);
  return text;
}

std::wstring QuarantineFolderPath(const std::wstring& driveDesignator,
                                  const SYSTEMTIME& localTime) {
  return DriveRootPath(driveDesignator) + kQuarantineRootName + L"\\" + kRunFolderPrefix +
         QuarantineStamp(localTime);
}

std::wstring CreateQuarantineFolder(const std::wstring& driveDesignator) {
  const std::wstring parent = LongPath(DriveRootPath(driveDesignator) + kQuarantineRootName);
  DWORD attributes = GetFileAttributesW(parent.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !IsFolder(attributes))
    CreateDirectoryW(parent.c_str(), nullptr);
  SYSTEMTIME now;
  GetLocalTime(&now);
  const std::wstring path = QuarantineFolderPath(driveDesignator, now);
  // A "Cuarentena" that is a link would carry the run's finds off the drive: make nothing
  // behind it (the moves then fail, see file_moves.cpp).
  attributes = GetFileAttributesW(parent.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && !IsReparsePoint(attributes))
    CreateDirectoryW(LongPath(path).c_str(), nullptr);
  return path;
}

}  // namespace vadrel::engine
