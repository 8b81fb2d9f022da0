#include "toolkit/exception_log.h"

#include <windows.h>

#include <exception>
#include <string>

#include "toolkit/creation_error.h"

namespace vadrel::toolkit {

void LogCaughtException(const wchar_t* where) noexcept {
  try {
    std::wstring line = L"USB Vadrel: exception caught in ";
    line += where;
    line += L": ";
    try {
      throw;
    } catch (const CreationError& e) {
      line +=
          L"could not create " + e.What() + L" (error " + std::to_wstring(e.SystemError()) + L")";
    } catch (const std::exception& e) {
      // what() is narrow text of unknown code page: only its ASCII survives as it is.
      for (const char* c = e.what(); *c; ++c) {
        line += static_cast<unsigned char>(*c) < 0x80 ? static_cast<wchar_t>(*c) : L'?';
      }
    } catch (...) {
      line += L"an exception that is not a std::exception";
    }
    line += L"\n";
    OutputDebugStringW(line.c_str());
  } catch (...) {
    // Not even the report could be written (no memory): the trace is lost, the program goes on.
    OutputDebugStringW(L"USB Vadrel: exception caught, and its report failed\n");
  }
}

}  // namespace vadrel::toolkit
