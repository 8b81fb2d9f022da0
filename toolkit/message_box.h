#pragma once
#include <windows.h>

#include <string>

namespace vadrel::toolkit {

// The program's one kind of message: modal, one OK button, the program's name as caption.
void ShowMessage(HWND owner, const std::wstring& text);

inline constexpr wchar_t kMessageCaption[] = L"USB Vadrel";

}  // namespace vadrel::toolkit
