#pragma once
#include <windows.h>

#include <string>

namespace vadrel::toolkit {

enum class MessageIcon { kNone, kError };

// The program's one kind of message: modal, one OK button, the program's name as caption,
// and the error icon when it tells of a failure.
void ShowMessage(HWND owner, const std::wstring& text, MessageIcon icon = MessageIcon::kNone);

inline constexpr wchar_t kMessageCaption[] = L"USB Vadrel";

}  // namespace vadrel::toolkit
