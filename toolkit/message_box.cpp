#include "toolkit/message_box.h"

namespace vadrel::toolkit {

void ShowMessage(HWND owner, const std::wstring& text) {
  MessageBoxW(owner, text.c_str(), kMessageCaption, MB_OK);
}

}  // namespace vadrel::toolkit
