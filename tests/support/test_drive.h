#pragma once
#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vadrel::test {

// A mapped drive letter used as a scratch stick: tests fill it through the real Win32
// calls, so hidden/system flags and names land exactly as a user's stick would have them.
class TestDrive {
 public:
  explicit TestDrive(wchar_t letter);

  std::wstring Designator() const;                        // L"M:"
  std::wstring Root() const;                              // L"M:\\"
  std::wstring Path(const std::wstring& relative) const;  // L"M:\\" + relative

  // Removes everything on the drive except Wine's label file, clearing read-only and
  // hidden flags first.
  void Clear() const;
  void MakeFolder(const std::wstring& relative, DWORD attributes = 0) const;
  void WriteFile(const std::wstring& relative, const std::string& bytes,
                 DWORD attributes = 0) const;
  std::string ReadFile(const std::wstring& relative) const;
  bool Exists(const std::wstring& relative) const;
  // The names directly in a folder ("" for the root), "." and ".." aside, in the order the
  // file system lists them.
  std::vector<std::wstring> Names(const std::wstring& relative) const;
  DWORD Attributes(const std::wstring& relative) const;  // INVALID_FILE_ATTRIBUTES when missing
  void SetAttributes(const std::wstring& relative, DWORD attributes) const;

  // The drive folder's path on the Unix side of Wine ("/.../test-drives/m/relative").
  std::string UnixPath(const std::wstring& relative) const;

  // Every file and folder below the root (label file excepted), relative path -> content
  // ("<dir>" for folders).
  std::map<std::wstring, std::string> Snapshot() const;

 private:
  wchar_t letter_;
};

// Makes the drive's root folder refuse every change while the object lives, as a
// write-protected stick would: nothing can be made, moved or renamed at its root, while
// what lies in its folders keeps its own rights. The owner's write bits stop an ordinary
// user; the immutable flag stops the super-user too.
class WriteProtectedRoot {
 public:
  explicit WriteProtectedRoot(const TestDrive& drive);
  ~WriteProtectedRoot();
  WriteProtectedRoot(const WriteProtectedRoot&) = delete;
  WriteProtectedRoot& operator=(const WriteProtectedRoot&) = delete;
  // Whether the root really refuses a new folder; a test without it proves nothing.
  bool Holds() const;

 private:
  const TestDrive& drive_;
};

// Runs a Unix program (Wine starts ELF binaries too), e.g. L"/bin/ln -s /tmp x", and waits
// for it. Links and very deep trees can only be made from that side under Wine.
void RunUnix(const std::wstring& commandLine);

}  // namespace vadrel::test
