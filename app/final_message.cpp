/*
 * Builds the closing message of a cleaning command. It appends the count of items that could not
 * be moved, and swaps success for the quarantine error when the result reports one.
 */
#include "app/final_message.h"

#include "toolkit/message_box.h"

namespace vadrel::app {

std::wstring WithNotMovedLine(const std::wstring& message, const engine::CommandResult& result) {
  // Zero or a negative count adds nothing.
  if (result.notMoved <= 0) return message;
  return message + L"\rNo se pudieron mover: " + std::to_wstring(result.notMoved) +
         L" (cierre los programas abiertos y vuelva a limpiar)";
}

void ShowFinalMessage(HWND owner, const engine::CommandResult& result,
                      const std::wstring& success) {
  if (result.quarantineFailed) {
    toolkit::ShowMessage(owner, kNoQuarantineMessage, toolkit::MessageIcon::kError);
  } else {
    toolkit::ShowMessage(owner, success);
  }
}

}  // namespace vadrel::app
