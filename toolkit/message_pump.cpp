/*
 * Runs the program's blocking and draining message loops through one dispatch step that lets the
 * active form see each message first.
 */
#include "toolkit/message_pump.h"

#include "toolkit/form.h"

namespace vadrel::toolkit {

void DispatchToWindows(MSG& msg) {
  if (Form* active = FormFromHandle(GetActiveWindow());
      active && active->PreTranslateMessage(msg)) {
    return;
  }
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

void ProcessMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // PeekMessage has removed WM_QUIT from the queue; posting it again lets RunMessageLoop's
      // GetMessage see it and end.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    DispatchToWindows(msg);
  }
}

int RunMessageLoop() {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchToWindows(msg);
  return static_cast<int>(msg.wParam);
}

}  // namespace vadrel::toolkit
