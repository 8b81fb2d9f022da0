/*
 * Carries the name of a window that could not be created together with the system error code, and
 * formats both into the two notices shown to the user.
 */
#include "toolkit/creation_error.h"

namespace vadrel::toolkit {

CreationError::CreationError(std::wstring what, DWORD systemError)
    : std::runtime_error("a window could not be created"),
      what_(std::move(what)),
      systemError_(systemError) {}

std::wstring CreationError::NoticeMessage() const {
  return L"No se pudo crear " + what_ + L" (error del sistema " + std::to_wstring(systemError_) +
         L").";
}

std::wstring CreationError::UserMessage() const {
  return NoticeMessage() + L"\rEl programa se cerrar\u00e1.";
}

HWND CheckCreated(HWND hwnd, const std::wstring& what) {
  if (!hwnd) throw CreationError(what, GetLastError());
  return hwnd;
}

}  // namespace vadrel::toolkit
