/*
 * Shows a modal box with one OK button and the shared caption, adding the error icon only for
 * kError.
 */
#include "toolkit/message_box.h"

namespace vadrel::toolkit {

void ShowMessage(HWND owner, const std::wstring& text, MessageIcon icon) {
  const UINT style = MB_OK | (icon == MessageIcon::kError ? MB_ICONERROR : 0);
  MessageBoxW(owner, text.c_str(), kMessageCaption, style);
}

}  // namespace vadrel::toolkit
