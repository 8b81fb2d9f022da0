/*
 * Writes and reads a run folder's record: UTF-8 with a byte-order mark, a title line, the
 * column-name line, then one tab-separated event line per move or restore. The writer sends every
 * line through AppendLine, which opens, appends, flushes and closes the file each time; only the
 * heading may create the file. Fields are escaped on the way out and unescaped on the way back
 * through SplitFields and ParseEvent. The reader rejects the whole file on any structural fault,
 * while a bad event line is only counted as skipped.
 */
#include "engine/quarantine_record.h"

#include <cwchar>

#include "base/unique_handle.h"
#include "engine/directory_walk.h"
#include "engine/paths.h"

namespace vadrel::engine {
namespace {

// The UTF-8 byte-order mark. It is prepended only when the heading goes into an empty file, and
// the reader requires it as the first three bytes.
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

bool IsEscapedLetter(wchar_t c) { return c == L't' || c == L'r' || c == L'n'; }
// These are the controls themselves. The writer turns each into a backslash and a letter, so a
// backslash standing in front of one must be doubled too.
bool IsEscapedControl(wchar_t c) { return c == L'\t' || c == L'\r' || c == L'\n'; }

// Both calls pass an explicit length, so no terminator is converted. When measuring fails, the
// result is empty text and no error is reported.
std::string ToUtf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(length > 0 ? length : 0), '\0');
  if (length > 0)
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), length,
                        nullptr, nullptr);
  return out;
}

// Strict: invalid UTF-8 means the file is not a record we wrote.
bool FromUtf8(const char* bytes, size_t size, std::wstring& out) {
  out.clear();
  if (size == 0) return true;
  // The first call only measures. MB_ERR_INVALID_CHARS makes it return 0 on any invalid sequence,
  // and the second call must then fill exactly the measured length.
  const int length =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes, static_cast<int>(size), nullptr, 0);
  if (length <= 0) return false;
  out.resize(static_cast<size_t>(length));
  return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes, static_cast<int>(size),
                             out.data(), length) == length;
}

std::wstring RecordPathIn(const std::wstring& runFolder) {
  return LongPath(WithSeparator(runFolder)) + kRecordFileName;
}

// A record that is a link or a folder is never written or read: it could lead off the drive.
bool IsPlainFileOrMissing(const std::wstring& longPath) {
  const DWORD attributes = GetFileAttributesW(longPath.c_str());
  // A missing file passes so the heading can create it. Callers that need an existing file check
  // the attributes themselves before this.
  if (attributes == INVALID_FILE_ATTRIBUTES) return true;
  return !IsFolder(attributes) && !IsReparsePoint(attributes);
}

bool WriteAll(HANDLE file, const std::string& bytes) {
  DWORD written = 0;
  return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

// Whether the file ends in a line feed; an empty file counts as ended.
bool EndsWithLineFeed(HANDLE file, LONGLONG size) {
  if (size == 0) return true;
  LARGE_INTEGER at;
  // Only the last byte is read. This moves the file pointer, which is why AppendLine seeks to the
  // end before it writes.
  at.QuadPart = size - 1;
  char last = 0;
  DWORD got = 0;
  return SetFilePointerEx(file, at, nullptr, FILE_BEGIN) &&
         ReadFile(file, &last, 1, &got, nullptr) && got == 1 && last == '\n';
}

std::vector<std::wstring> SplitFields(const std::wstring& line) {
  std::vector<std::wstring> fields;
  size_t start = 0;
  for (;;) {
    // The line is split on raw tabs before unescaping, because a tab inside a field is stored as a
    // backslash and 't'. With real tabs, "a\tb\t" gives "a", "b" and an empty third field.
    const size_t tab = line.find(L'\t', start);
    fields.push_back(UnescapeRecordField(std::wstring_view(line).substr(
        start, tab == std::wstring::npos ? std::wstring::npos : tab - start)));
    if (tab == std::wstring::npos) return fields;
    start = tab + 1;
  }
}

std::int64_t ParseSize(const std::wstring& text) {
  // Empty text gives -1, which is what AppendMoved writes as an empty field. The 18-digit cap
  // keeps value * 10 + digit inside int64.
  if (text.empty() || text.size() > 18) return -1;
  std::int64_t value = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return -1;
    value = value * 10 + (c - L'0');
  }
  return value;
}

bool ParseEvent(const std::wstring& line, RecordEvent& event) {
  const std::vector<std::wstring> fields = SplitFields(line);
  // A moved line has exactly six fields and a restored line exactly three; any other count is
  // malformed. A restored event keeps the default reason, size and md5, and reason or md5 may be
  // empty.
  if (fields.size() == 6 && fields[0] == kMovedAction) {
    event.action = RecordEvent::Action::kMoved;
    event.reason = fields[3];
    event.size = ParseSize(fields[4]);
    event.md5 = fields[5];
  } else if (fields.size() == 3 && fields[0] == kRestoredAction) {
    event.action = RecordEvent::Action::kRestored;
  } else {
    return false;
  }
  event.nameInRun = fields[1];
  event.path = fields[2];
  return !event.nameInRun.empty() && !event.path.empty();
}

// Reads at most kMaxRecordBytes; false when the file holds more or cannot be read.
bool ReadBounded(const std::wstring& longPath, std::string& bytes) {
  // Sharing write access as well lets this open succeed while a writer holds the file open.
  base::FileHandle file(CreateFileW(longPath.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart > LONGLONG(kMaxRecordBytes)) return false;
  // One byte more than allowed tells a file that grew since its size was taken.
  bytes.resize(kMaxRecordBytes + 1);
  size_t filled = 0;
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.Get(), bytes.data() + filled, static_cast<DWORD>(bytes.size() - filled),
                  &got, nullptr))
      return false;
    if (got == 0) break;
    filled += got;
    if (filled > kMaxRecordBytes) return false;
  }
  bytes.resize(filled);
  return true;
}

}  // namespace

std::wstring EscapeRecordField(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (c == L'\t') {
      out += L"\\t";
    } else if (c == L'\r') {
      out += L"\\r";
    } else if (c == L'\n') {
      out += L"\\n";
    } else if (c == L'\\') {
      // At the end of the text, next is 0, so a trailing backslash (as in "E:\") is written single
      // and the reader keeps it.
      const wchar_t next = i + 1 < text.size() ? text[i + 1] : 0;
      // Take a backslash followed by a tab. Written single, it gives backslash, backslash, t,
      // which reads back as a backslash and a letter t. Doubled, it gives three backslashes and t,
      // which reads back as one backslash and a tab.
      const bool wouldBeRead = IsEscapedLetter(next) || next == L'\\' || IsEscapedControl(next);
      out += wouldBeRead ? L"\\\\" : L"\\";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::wstring UnescapeRecordField(std::wstring_view field) {
  std::wstring out;
  out.reserve(field.size());
  for (size_t i = 0; i < field.size(); ++i) {
    const wchar_t c = field[i];
    const wchar_t next = i + 1 < field.size() ? field[i + 1] : 0;
    // A backslash followed by anything else, or by nothing, is copied as it stands. Only the four
    // pairs are decoded, and ++i consumes the second character of the pair.
    if (c != L'\\' || !(IsEscapedLetter(next) || next == L'\\')) {
      out.push_back(c);
      continue;
    }
    out.push_back(next == L't' ? L'\t' : next == L'r' ? L'\r' : next == L'n' ? L'\n' : L'\\');
    ++i;
  }
  return out;
}

std::wstring RecordTitle(const SYSTEMTIME& t, wchar_t driveLetter, const std::wstring& label) {
  wchar_t text[96];
  swprintf(text, sizeof text / sizeof text[0],
           L"USB Vadrel 8.5 - cuarentena del %02u-%02u-%04u %02u:%02u:%02u - unidad %lc:", t.wDay,
           t.wMonth, t.wYear, t.wHour, t.wMinute, t.wSecond, static_cast<wint_t>(driveLetter));
  std::wstring title = text;
  if (!label.empty()) title += L" (" + label + L")";
  return title;
}

QuarantineRecordWriter::QuarantineRecordWriter(const std::wstring& runFolder)
    : recordPath_(RecordPathIn(runFolder)) {}

QuarantineRecordWriter::QuarantineRecordWriter(const std::wstring& runFolder,
                                               const SYSTEMTIME& runTime, wchar_t driveLetter,
                                               const std::wstring& label)
    : QuarantineRecordWriter(runFolder) {
  // The title and column names go out in one heading write. The title is escaped because a label
  // could hold a tab, CR or LF. The column names keep their raw tabs so the reader's exact
  // comparison matches.
  started_ = AppendLine(
      EscapeRecordField(RecordTitle(runTime, driveLetter, label)) + L"\r\n" + kRecordColumnNames,
      true);
}

QuarantineRecordWriter QuarantineRecordWriter::ForExistingRecord(const std::wstring& runFolder) {
  QuarantineRecordWriter writer(runFolder);
  const DWORD attributes = GetFileAttributesW(writer.recordPath_.c_str());
  // The writer is started only when the record exists and is a plain file; otherwise every Append
  // call returns false without touching the drive.
  writer.started_ =
      attributes != INVALID_FILE_ATTRIBUTES && IsPlainFileOrMissing(writer.recordPath_);
  return writer;
}

bool QuarantineRecordWriter::AppendMoved(const std::wstring& nameInRun,
                                         const std::wstring& originalPath,
                                         const std::wstring& reason, std::int64_t size,
                                         const std::string& md5) {
  if (!started_) return false;
  // A negative size becomes an empty field. The md5 bytes are widened one by one, which leaves an
  // ASCII hex digest unchanged.
  return AppendLine(std::wstring(kMovedAction) + L"\t" + EscapeRecordField(nameInRun) + L"\t" +
                        EscapeRecordField(originalPath) + L"\t" + EscapeRecordField(reason) +
                        L"\t" + (size >= 0 ? std::to_wstring(size) : std::wstring()) + L"\t" +
                        std::wstring(md5.begin(), md5.end()),
                    false);
}

bool QuarantineRecordWriter::AppendRestored(const std::wstring& nameInRun,
                                            const std::wstring& restoredPath) {
  if (!started_) return false;
  return AppendLine(std::wstring(kRestoredAction) + L"\t" + EscapeRecordField(nameInRun) + L"\t" +
                        EscapeRecordField(restoredPath),
                    false);
}

bool QuarantineRecordWriter::AppendLine(const std::wstring& line, bool isHeading) {
  // This check runs before every open, so a record that became a link or a folder since the last
  // line is not written.
  if (!IsPlainFileOrMissing(recordPath_)) return false;
  // Opened for each line and closed again: a stick pulled and put back finds no stale
  // handle, and nothing stays unflushed between events.
  base::FileHandle file(
      CreateFileW(recordPath_.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                  isHeading ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  // Only the heading may create the file (OPEN_ALWAYS). Events use OPEN_EXISTING, so a record
  // deleted mid-run is not remade without its heading.
  if (!file) return false;
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.Get(), &size)) return false;
  std::string bytes;
  if (size.QuadPart == 0) {
    if (!isHeading) return false;  // a record without its heading is unreadable anyway
    bytes = kByteOrderMark;
  } else if (isHeading) {
    return true;  // the record goes on where it is
  } else if (!EndsWithLineFeed(file.Get(), size.QuadPart)) {
    // The previous line was cut short: end it, so it stays one unreadable line alone.
    bytes = "\r\n";
  }
  bytes += ToUtf8(line) + "\r\n";
  LARGE_INTEGER end{};
  if (!SetFilePointerEx(file.Get(), end, nullptr, FILE_END)) return false;
  const bool written = WriteAll(file.Get(), bytes);
  // The flush runs even after a failed write, and both must succeed for the call to return true.
  return FlushFileBuffers(file.Get()) && written;
}

QuarantineRecord ReadQuarantineRecord(const std::wstring& runFolder) {
  QuarantineRecord record;
  const std::wstring path = RecordPathIn(runFolder);
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !IsPlainFileOrMissing(path)) return record;
  std::string bytes;
  if (!ReadBounded(path, bytes)) return record;
  if (bytes.compare(0, 3, kByteOrderMark) != 0) return record;
  std::wstring text;
  if (!FromUtf8(bytes.data() + 3, bytes.size() - 3, text)) return record;
  if (text.find(L'\0') != std::wstring::npos) return record;

  std::vector<std::wstring> lines;
  size_t start = 0;
  for (size_t end = text.find(L'\n'); end != std::wstring::npos; end = text.find(L'\n', start)) {
    // This is checked before each push, so a file with more than kMaxRecordLines complete lines is
    // rejected whole.
    if (lines.size() == kMaxRecordLines) return record;
    size_t length = end - start;
    // Both CR LF and a bare LF end a line. For example, "T\r\nC\r\nX" gives the lines "T" and "C",
    // and the unterminated "X" counts as one skipped line.
    if (length > 0 && text[end - 1] == L'\r') --length;
    lines.push_back(text.substr(start, length));
    start = end + 1;
  }
  // What follows the last line end was cut short by a pull: it is not an event.
  if (start < text.size()) ++record.skippedLines;
  // The column line must match exactly, raw tabs included; only then is the record marked
  // readable.
  if (lines.size() < 2 || lines[1] != kRecordColumnNames) return record;

  record.readable = true;
  record.title = UnescapeRecordField(lines[0]);
  for (size_t i = 2; i < lines.size(); ++i) {
    RecordEvent event;
    if (ParseEvent(lines[i], event))
      record.events.push_back(std::move(event));
    else
      ++record.skippedLines;
  }
  return record;
}

}  // namespace vadrel::engine
