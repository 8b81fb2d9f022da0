#pragma once
#include <optional>
#include <string>

namespace vadrel::engine {

// What a shortcut file says it starts, exactly as written in it: the target's raw path
// (environment variables not expanded), the arguments and the working folder.
struct ShortcutContents {
  std::wstring target;
  std::wstring arguments;
  std::wstring workingDirectory;
};

// A shortcut is a few kilobytes; one of a megabyte or more is no shortcut we read.
inline constexpr unsigned long long kLargestReadableShortcut = 1ull << 20;

// COM on the calling thread for as long as the object lives. It asks for an apartment
// threaded COM; a thread that already runs COM in either model is fine as it is, and the
// object balances only the initialisation it made itself. Hold one around a loop over
// many shortcuts so that COM is not started and stopped for each.
class ComApartment {
 public:
  ComApartment();
  ~ComApartment();
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

  bool Usable() const { return usable_; }

 private:
  bool usable_ = false;
  bool mustUninitialize_ = false;
};

// Reads a shortcut file with the system's shell-link object: it is loaded and read, never
// resolved, and nothing it names is started or opened. Nothing comes back when the file
// is missing, a folder, a link, larger than kLargestReadableShortcut, or cannot be loaded.
// COM is started for the call when the thread has none.
std::optional<ShortcutContents> ReadShortcut(const std::wstring& path);

}  // namespace vadrel::engine
