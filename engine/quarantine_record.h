#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vadrel::engine {

// Every run folder keeps a record of what went into it and where from, so that any item
// can be put back. No moved item can be called this: moved items keep their own names or
// carry a threat suffix.
inline constexpr wchar_t kRecordFileName[] = L"Registro.txt";

// The column names, the record's second line.
inline constexpr wchar_t kRecordColumnNames[] =
    L"Acci\u00f3n\tNombre en cuarentena\tUbicaci\u00f3n original\tMotivo\tTama\u00f1o\tMD5";
inline constexpr wchar_t kMovedAction[] = L"movido";
inline constexpr wchar_t kRestoredAction[] = L"restaurado";

// Why an item went into quarantine, in the words the record uses.
namespace move_reason {
inline constexpr wchar_t kRootShortcut[] = L"acceso directo en la ra\u00edz";
inline constexpr wchar_t kRootArtifact[] = L"archivo de infecci\u00f3n en la ra\u00edz";
inline constexpr wchar_t kRootScript[] = L"script en la ra\u00edz";
inline constexpr wchar_t kKnownWorm[] = L"gusano conocido (tama\u00f1o)";
inline constexpr wchar_t kKnownTrojan[] = L"troyano conocido (tama\u00f1o o MD5)";
inline constexpr wchar_t kSality[] = L"Sality (tama\u00f1o o MD5)";
inline constexpr wchar_t kRecycler[] = L"RECYCLER";
// Followed by the shortcut's place on the drive: "... \Fotos.lnk".
inline constexpr wchar_t kLaunchedByShortcut[] = L"lanzado por el acceso directo ";
}  // namespace move_reason

// A field is one line of text between tabs. Tab, CR and LF cannot be in a Windows name,
// but a stick written by another system may hold them: they are written as "\t", "\r" and
// "\n". Paths are full of backslashes and must stay readable in Notepad, so a backslash is
// doubled only where it would otherwise be read as the start of one of those escapes:
// when the next character is 't', 'r', 'n' or a backslash, or is itself escaped.
// "\Fotos\2019" is written as it is; "\temp" as "\\temp". Reading turns "\\", "\t", "\r"
// and "\n" back and keeps any other backslash as it stands, so every text round-trips.
std::wstring EscapeRecordField(std::wstring_view text);
std::wstring UnescapeRecordField(std::wstring_view field);

// "USB Vadrel 8.5 - cuarentena del dd-mm-yyyy hh:mm:ss - unidad E: (LABEL)"; without a
// label the parentheses are left out.
std::wstring RecordTitle(const SYSTEMTIME& runTime, wchar_t driveLetter, const std::wstring& label);

// Writes a run folder's record: UTF-8 with a byte-order mark, CR LF line ends, so Notepad
// shows it right on any Windows. Every line is written, flushed to the drive and the file
// closed before the call returns, so a stick pulled mid-run loses at most the line under
// way. A line that a pull cut short is closed off before the next line is written, so it
// never swallows it. A failed write is returned as false and otherwise ignored: losing a
// record line must never stop a move or a restore.
class QuarantineRecordWriter {
 public:
  // Starts the record of a new run folder: byte-order mark, title and column names. A
  // record that already has content keeps it, and the new lines go after it.
  QuarantineRecordWriter(const std::wstring& runFolder, const SYSTEMTIME& runTime,
                         wchar_t driveLetter, const std::wstring& label);
  // Appends to the record a run folder already has; writes nothing when it has none.
  static QuarantineRecordWriter ForExistingRecord(const std::wstring& runFolder);

  bool Started() const { return started_; }
  const std::wstring& RecordPath() const { return recordPath_; }

  // `originalPath` relative to the drive root with its leading separator
  // ("\Fotos\2019\setup.exe"); an empty `md5` when the item's digest was not taken.
  bool AppendMoved(const std::wstring& nameInRun, const std::wstring& originalPath,
                   const std::wstring& reason, std::int64_t size, const std::string& md5);
  bool AppendRestored(const std::wstring& nameInRun, const std::wstring& restoredPath);

 private:
  explicit QuarantineRecordWriter(const std::wstring& runFolder);
  // The heading makes the file when it is missing and is left out when it has content.
  bool AppendLine(const std::wstring& line, bool isHeading);

  std::wstring recordPath_;  // "\\?\" form
  bool started_ = false;
};

// One event line of a record.
struct RecordEvent {
  enum class Action { kMoved, kRestored };
  Action action = Action::kMoved;
  std::wstring nameInRun;
  std::wstring path;    // moved: the original path; restored: where it went back to
  std::wstring reason;  // moved only
  std::int64_t size = -1;
  std::wstring md5;
};

struct QuarantineRecord {
  // False when the record is missing, a link, too large, too many lines, not UTF-8 with a
  // byte-order mark, holds a NUL, or lacks the column-name line: not ours to trust at all.
  bool readable = false;
  std::wstring title;
  std::vector<RecordEvent> events;
  // Lines that are not a well-formed event (a line cut short by a pull among them).
  int skippedLines = 0;
};

// The record is input from a stick a worm had its hands on: the read is bounded in bytes
// and lines whatever the file holds.
inline constexpr std::size_t kMaxRecordBytes = 4u << 20;
inline constexpr std::size_t kMaxRecordLines = 65536;

QuarantineRecord ReadQuarantineRecord(const std::wstring& runFolder);

}  // namespace vadrel::engine
