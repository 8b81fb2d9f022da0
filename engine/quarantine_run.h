#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vadrel::engine {

// Why an item was taken, and what was known of it when it was: what the run's record
// tells of each move.
struct MoveDetails {
  std::wstring_view reason;  // one of the words in move_reason (quarantine_record.h)
  std::int64_t size = -1;    // in bytes; -1 when not known (a folder)
  std::string md5;           // lower-case hex when the digest was taken, otherwise empty
};

// What a step did with the items its rules matched.
struct MoveCounts {
  int moved = 0;     // really left their place and arrived in quarantine
  int notMoved = 0;  // matched, but still where they were (held open, refused)
  MoveCounts& operator+=(const MoveCounts& other) {
    moved += other.moved;
    notMoved += other.notMoved;
    return *this;
  }
};

// One command's quarantine: made once, when the command reaches its first move, and the
// only way anything is moved into it.
class QuarantineRecordWriter;

class QuarantineRun {
 public:
  // Makes the run's folder on `drive` ("E:" or "E:\"): see MakeQuarantineFolder.
  explicit QuarantineRun(const std::wstring& drive);
  ~QuarantineRun();
  QuarantineRun(const QuarantineRun&) = delete;
  QuarantineRun& operator=(const QuarantineRun&) = delete;

  // False when no quarantine folder could be made: every Move then fails.
  bool Made() const { return !folder_.empty(); }
  const std::wstring& DriveRoot() const { return driveRoot_; }  // "E:\"
  // "E:\Cuarentena\Bichos dd-mm-yyyy__hh_mm_ss"; empty when none was made.
  const std::wstring& Folder() const { return folder_; }

  // Where an item was on the drive, from the root: "\\?\E:\Fotos\setup.exe" ->
  // "\Fotos\setup.exe".
  std::wstring PathOnDrive(const std::wstring& sourceLong) const;

  // Moves one file or folder (with all it holds) into the run's folder by a same-volume
  // rename that never replaces anything. It goes in as `nameOnDrive` + `suffix`; when that
  // name is taken, as the first free variant (see QuarantineFileName). True only when the
  // item really left `sourceLong` (a "\\?\" path) and is there in quarantine. Each move
  // is written to the run's record, with where the item was and `details`, before this
  // returns.
  bool Move(const std::wstring& sourceLong, const std::wstring& nameOnDrive,
            const std::wstring& suffix, const MoveDetails& details);

 private:
  std::wstring driveRoot_;
  std::wstring folder_;
  std::unique_ptr<QuarantineRecordWriter> record_;  // none when no folder was made
};

}  // namespace vadrel::engine
