#include "engine/quarantine_name.h"

namespace vadrel::engine {
namespace {

bool IsLowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// `text` cut to at most `length` units, never between the two halves of a surrogate pair.
std::wstring Cut(const std::wstring& text, std::size_t length) {
  if (text.size() <= length) return text;
  if (length > 0 && IsLowSurrogate(text[length])) --length;
  return text.substr(0, length);
}

}  // namespace

std::wstring QuarantineFileName(const std::wstring& name, const std::wstring& suffix, int variant) {
  const std::wstring tail =
      (variant > 1 ? L" (" + std::to_wstring(variant) + L")" : std::wstring()) + suffix;
  if (name.size() + tail.size() <= kMaxFileNameLength) return name + tail;
  const std::size_t room = kMaxFileNameLength > tail.size() ? kMaxFileNameLength - tail.size() : 0;
  const std::size_t dot = name.find_last_of(L'.');
  // A leading dot starts a name, not an extension.
  if (dot != std::wstring::npos && dot > 0) {
    const std::wstring extension = name.substr(dot);
    if (extension.size() < room)
      return Cut(name.substr(0, dot), room - extension.size()) + extension + tail;
  }
  return Cut(name, room) + tail;
}

}  // namespace vadrel::engine
