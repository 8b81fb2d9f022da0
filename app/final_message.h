#pragma once
#include <windows.h>

#include <string>

#include "engine/commands.h"

namespace vadrel::app {

// What every quarantining command says, with the error icon, when it could make no
// quarantine folder on the drive: its success message would not be true.
inline constexpr wchar_t kNoQuarantineMessage[] =
    L"No se pudo crear la carpeta de cuarentena en la unidad.\r"
    L"Compruebe que la memoria no est\u00e9 protegida contra escritura.";

// `message`, followed (after a CR) by the line that says how many matched items could not
// be moved, when there are any.
std::wstring WithNotMovedLine(const std::wstring& message, const engine::CommandResult& result);

// The command's closing message box: `success`, or kNoQuarantineMessage with the error icon
// when the command needed a quarantine folder and none could be made.
void ShowFinalMessage(HWND owner, const engine::CommandResult& result, const std::wstring& success);

}  // namespace vadrel::app
