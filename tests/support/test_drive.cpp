/*
 * Implements TestDrive and its helpers on plain Win32 file calls, always giving paths in long-path
 * form. ListFolder reads a whole folder into memory before returning, so RemoveTree and Collect
 * can delete entries or recurse while working through the result. Both leave reparse-point folders
 * unentered, so links are never followed. Under Wine, UnixPath maps a drive path to its host path,
 * RunUnix starts a host shell command and polls for a marker file to learn it ended, and
 * WriteProtectedRoot uses both to lock the drive's root for its lifetime and unlock it afterwards.
 */
#include "support/test_drive.h"

#include <gtest/gtest.h>

#include <vector>

namespace vadrel::test {
namespace {

// Long-path form, so fixtures can go beyond 260 characters.
std::wstring Long(const std::wstring& path) { return L"\\\\?\\" + path; }

// Matches exactly "." and ".."; a name such as "..." or ".x" passes.
bool IsDots(const wchar_t* name) {
  return name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0));
}

using Listing = std::vector<std::pair<std::wstring, DWORD>>;

// The entries of a folder (no "." or ".."), read in full before anything changes them.
Listing ListFolder(const std::wstring& folder) {
  Listing entries;
  WIN32_FIND_DATAW data;
  // Any failure to open the listing, including a missing folder, gives an empty result instead of
  // an error.
  HANDLE find = FindFirstFileW(Long(folder + L"\\*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return entries;
  do {
    if (!IsDots(data.cFileName)) entries.emplace_back(data.cFileName, data.dwFileAttributes);
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return entries;
}

// Empties a folder; links are removed, never followed. The root's label file stays.
void RemoveTree(const std::wstring& folder, bool keepLabel = false) {
  for (const auto& [name, attributes] : ListFolder(folder)) {
    // Only the top call can keep the label; recursive calls take the default false.
    if (keepLabel && name == L".windows-label") continue;
    std::wstring path = folder + L"\\" + name;
    // Attributes are cleared before removal because read-only entries refuse deletion.
    SetFileAttributesW(Long(path).c_str(), FILE_ATTRIBUTE_NORMAL);
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
      // A linked folder is removed as itself without entering it, so its target's contents stay.
      if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) RemoveTree(path);
      RemoveDirectoryW(Long(path).c_str());
    } else {
      DeleteFileW(Long(path).c_str());
    }
  }
}

void Collect(const std::wstring& root, const std::wstring& relative,
             std::map<std::wstring, std::string>& out, const TestDrive& drive) {
  // root ends in a separator, which ListFolder would double, so the root level drops it: "M:\\"
  // with "" gives "M:", and with "a\\b" gives "M:\\a\\b".
  std::wstring folder = relative.empty() ? root.substr(0, root.size() - 1) : root + relative;
  for (const auto& [name, attributes] : ListFolder(folder)) {
    if (relative.empty() && name == L".windows-label") continue;
    std::wstring child = relative.empty() ? name : relative + L"\\" + name;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
      out[child] = "<dir>";
      if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) Collect(root, child, out, drive);
    } else {
      // Contents are read through the drive by relative path; a file that cannot be opened is
      // recorded as "<unreadable>".
      out[child] = drive.ReadFile(child);
    }
  }
}

}  // namespace

TestDrive::TestDrive(wchar_t letter) : letter_(letter) {}

std::wstring TestDrive::Designator() const { return std::wstring(1, letter_) + L":"; }
std::wstring TestDrive::Root() const { return Designator() + L"\\"; }
std::wstring TestDrive::Path(const std::wstring& relative) const { return Root() + relative; }

// RemoveTree appends its own separator, hence the bare designator.
void TestDrive::Clear() const {
  // The label file is Wine's: keep it so the volume label survives.
  RemoveTree(Designator(), true);
}

void TestDrive::MakeFolder(const std::wstring& relative, DWORD attributes) const {
  // An existing folder is accepted, so MakeFolder can be repeated; a nonzero attribute set is then
  // applied again.
  ASSERT_TRUE(CreateDirectoryW(Long(Path(relative)).c_str(), nullptr) ||
              GetLastError() == ERROR_ALREADY_EXISTS)
      << "cannot make folder, error " << GetLastError();
  if (attributes) SetAttributes(relative, attributes);
}

void TestDrive::WriteFile(const std::wstring& relative, const std::string& bytes,
                          DWORD attributes) const {
  HANDLE file = CreateFileW(Long(Path(relative)).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << "cannot create file, error " << GetLastError();
  DWORD written = 0;
  // An empty string skips the write, leaving written at 0, which equals the size.
  BOOL ok = bytes.empty() ||
            ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  // The handle is closed before the assertion, since a failing ASSERT returns from the function at
  // once.
  CloseHandle(file);
  ASSERT_TRUE(ok && written == bytes.size());
  // Attributes are applied only after the data, as read-only or similar flags set earlier could
  // block the write.
  if (attributes) SetAttributes(relative, attributes);
}

std::string TestDrive::ReadFile(const std::wstring& relative) const {
  HANDLE file = CreateFileW(Long(Path(relative)).c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<unreadable>";
  std::string out;
  char buffer[65536];
  DWORD got = 0;
  while (::ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) out.append(buffer, got);
  CloseHandle(file);
  return out;
}

bool TestDrive::Exists(const std::wstring& relative) const {
  return Attributes(relative) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::wstring> TestDrive::Names(const std::wstring& relative) const {
  std::vector<std::wstring> names;
  // The root is listed by its designator because Path("") already ends in a separator.
  for (const auto& entry : ListFolder(relative.empty() ? Designator() : Path(relative)))
    names.push_back(entry.first);
  return names;
}

DWORD TestDrive::Attributes(const std::wstring& relative) const {
  return GetFileAttributesW(Long(Path(relative)).c_str());
}

void TestDrive::SetAttributes(const std::wstring& relative, DWORD attributes) const {
  ASSERT_TRUE(SetFileAttributesW(Long(Path(relative)).c_str(), attributes))
      << "cannot set attributes, error " << GetLastError();
}

std::string TestDrive::UnixPath(const std::wstring& relative) const {
  // Wine's own export; absent on Windows, where these tests never run.
  using ToUnix = char*(CDECL*)(const wchar_t*);
  // The export's address is converted through void* to the function type; when it or its result is
  // null, an empty string is returned.
  auto toUnix = reinterpret_cast<ToUnix>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!toUnix) return std::string();
  char* unix = toUnix(Path(relative).c_str());
  if (!unix) return std::string();
  std::string out = unix;
  HeapFree(GetProcessHeap(), 0, unix);
  return out;
}

void RunUnix(const std::wstring& commandLine) {
  // Wine signals a Unix child's process handle before the child is done, so the command
  // leaves a marker file when it ends and we wait for that (Z: is Wine's view of "/").
  static int runs = 0;
  // The process ID and a per-process counter make each marker name distinct.
  const std::wstring marker = L"/tmp/vadrel-unix-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(++runs);
  // The Unix marker path seen through Z:, with slashes turned into backslashes.
  std::wstring markerSeen = L"Z:" + marker;
  for (wchar_t& c : markerSeen)
    if (c == L'/') c = L'\\';
  // The command runs in a subshell followed by ";", so the marker is made whatever the command's
  // exit status, e.g. /bin/sh -c "(cmd); : > /tmp/vadrel-unix-<pid>-1".
  std::wstring line = L"/bin/sh -c \"(" + commandLine + L"); : > " + marker + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &process));
  // Both handles are closed at once; completion is judged only by the marker.
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  // Polls every 20 ms for up to 6000 rounds, about two minutes.
  for (int waited = 0; GetFileAttributesW(markerSeen.c_str()) == INVALID_FILE_ATTRIBUTES;
       ++waited) {
    ASSERT_LT(waited, 6000) << "the Unix command never finished";
    Sleep(20);
  }
  DeleteFileW(markerSeen.c_str());
}

WriteProtectedRoot::WriteProtectedRoot(const TestDrive& drive) : drive_(drive) {
  const std::string unixRoot = drive_.UnixPath(L"");
  const std::wstring root(unixRoot.begin(), unixRoot.end());
  // Write bits are removed for everyone; errors from chattr are discarded, so where it is refused
  // only chmod applies, and Holds tells whether the lock took.
  RunUnix(L"/bin/chmod a-w '" + root + L"'; /usr/bin/chattr +i '" + root + L"' 2>/dev/null");
}

WriteProtectedRoot::~WriteProtectedRoot() {
  const std::string unixRoot = drive_.UnixPath(L"");
  const std::wstring root(unixRoot.begin(), unixRoot.end());
  // The immutable flag is cleared first, since an immutable folder also refuses chmod; only the
  // owner's write bit is restored.
  RunUnix(L"/usr/bin/chattr -i '" + root + L"' 2>/dev/null; /bin/chmod u+w '" + root + L"'");
}

bool WriteProtectedRoot::Holds() const {
  const std::wstring probe = Long(drive_.Path(L"write-probe"));
  // Any failure to make the probe folder counts as protection holding; a probe that was made is
  // removed again.
  if (!CreateDirectoryW(probe.c_str(), nullptr)) return true;
  RemoveDirectoryW(probe.c_str());
  return false;
}

std::map<std::wstring, std::string> TestDrive::Snapshot() const {
  std::map<std::wstring, std::string> out;
  // Starts at the root with an empty relative path, the only level where Collect skips the label
  // file.
  Collect(Root(), L"", out, *this);
  return out;
}

}  // namespace vadrel::test
