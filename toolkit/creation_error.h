#pragma once
#include <windows.h>

#include <stdexcept>
#include <string>

namespace vadrel::toolkit {

// A window or control the system refused to create. Nothing goes on with a null handle:
// the one who asked for the window hears of it, and at start-up the program says so and
// ends.
class CreationError : public std::runtime_error {
 public:
  // `what` names the window in the user's words, e.g. L"la lista de unidades".
  CreationError(std::wstring what, DWORD systemError);

  const std::wstring& What() const { return what_; }
  DWORD SystemError() const { return systemError_; }
  // What the user is told when a command cannot show its window: the command does not run.
  std::wstring NoticeMessage() const;
  // What the user is told before the program ends.
  std::wstring UserMessage() const;

 private:
  std::wstring what_;
  DWORD systemError_;
};

// Throws CreationError for `what` when `hwnd` is null, with the system's last error.
HWND CheckCreated(HWND hwnd, const std::wstring& what);

}  // namespace vadrel::toolkit
