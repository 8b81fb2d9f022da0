#pragma once
#include <windows.h>

#include <string>

namespace vadrel::test {

// A local time to stamp runs and records with, to the second (plus `milliseconds`, which
// stamps ignore).
inline SYSTEMTIME At(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second,
                     WORD milliseconds = 0) {
  SYSTEMTIME t{};
  t.wYear = year;
  t.wMonth = month;
  t.wDay = day;
  t.wHour = hour;
  t.wMinute = minute;
  t.wSecond = second;
  t.wMilliseconds = milliseconds;
  return t;
}

// Plain ASCII text as the wide text the file calls take.
inline std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

}  // namespace vadrel::test
