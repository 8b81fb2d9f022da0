#include "engine/quarantine_run.h"

#include <windows.h>

#include "engine/directory_walk.h"
#include "engine/paths.h"
#include "engine/quarantine.h"
#include "engine/quarantine_name.h"
#include "engine/quarantine_record.h"

namespace vadrel::engine {
namespace {

// Enough for any real clash; a bound keeps a hostile stick from looping us for ever.
constexpr int kMaxNameVariants = 10000;

// Quarantine must stay on the drive: no folder on the way to it may be a link, and one
// could have been put there since the folder was made.
bool DestinationIsPlainFolder(const std::wstring& destFolder) {
  const std::wstring folder = LongPath(WithSeparator(destFolder));
  // Start after "\\?\E:\": every later separator ends one folder on the way.
  for (size_t at = folder.find(L'\\', 7); at != std::wstring::npos;
       at = folder.find(L'\\', at + 1)) {
    DWORD attributes = GetFileAttributesW(folder.substr(0, at).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !IsEnterableFolder(attributes)) return false;
  }
  return true;
}

bool Exists(const std::wstring& longPath) {
  return GetFileAttributesW(longPath.c_str()) != INVALID_FILE_ATTRIBUTES;
}

SYSTEMTIME LocalTimeNow() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return now;
}

// The record names the drive by its label too: letters change between computers.
std::wstring VolumeLabel(const std::wstring& driveRoot) {
  wchar_t label[MAX_PATH + 1] = L"";
  if (!GetVolumeInformationW(driveRoot.c_str(), label, MAX_PATH + 1, nullptr, nullptr, nullptr,
                             nullptr, 0))
    return {};
  return label;
}

}  // namespace

QuarantineRun::QuarantineRun(const std::wstring& drive) : driveRoot_(DriveRootPath(drive)) {
  const SYSTEMTIME startedAt = LocalTimeNow();
  folder_ = MakeQuarantineFolder(driveRoot_.substr(0, 2), startedAt);
  if (Made())
    record_ = std::make_unique<QuarantineRecordWriter>(folder_, startedAt, driveRoot_[0],
                                                       VolumeLabel(driveRoot_));
}

QuarantineRun::~QuarantineRun() = default;

std::wstring QuarantineRun::PathOnDrive(const std::wstring& sourceLong) const {
  // "\\?\E:" is what comes before the path from the root.
  const std::wstring drive = LongPath(driveRoot_.substr(0, 2));
  const std::wstring prefix = drive.substr(0, drive.size() - 1);
  if (sourceLong.size() > prefix.size() &&
      CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, sourceLong.c_str(),
                     static_cast<int>(prefix.size()), prefix.c_str(),
                     static_cast<int>(prefix.size())) == CSTR_EQUAL)
    return sourceLong.substr(prefix.size());
  return sourceLong;
}

bool QuarantineRun::Move(const std::wstring& sourceLong, const std::wstring& nameOnDrive,
                         const std::wstring& suffix, const MoveDetails& details) {
  if (!Made() || !DestinationIsPlainFolder(folder_)) return false;
  const std::wstring prefix = LongPath(WithSeparator(folder_));
  for (int variant = 1; variant <= kMaxNameVariants; ++variant) {
    const std::wstring nameInRun = QuarantineFileName(nameOnDrive, suffix, variant);
    const std::wstring target = prefix + nameInRun;
    if (MoveFileExW(sourceLong.c_str(), target.c_str(), 0)) {
      if (Exists(sourceLong) || !Exists(target)) return false;
      // A record line that cannot be written must not undo or hide a move that happened.
      record_->AppendMoved(nameInRun, PathOnDrive(sourceLong), std::wstring(details.reason),
                           details.size, details.md5);
      return true;
    }
    const DWORD error = GetLastError();
    if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) return false;
  }
  return false;
}

}  // namespace vadrel::engine
