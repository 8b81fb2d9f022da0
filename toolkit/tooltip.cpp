/*
 * Builds the native tooltip control on the first added hint and registers each hint as a tool of
 * the owner window. Both public adders fill only the fields that differ and leave the shared ones
 * to Add. TTF_SUBCLASS lets the control watch the owner's mouse messages itself, so the owner
 * relays nothing.
 */
#include "toolkit/tooltip.h"

#include <commctrl.h>

#include "toolkit/creation_error.h"

namespace vadrel::toolkit {

Tooltip::~Tooltip() {
  // The owner may have taken it down already.
  if (tooltip_ && IsWindow(tooltip_)) DestroyWindow(tooltip_);
}

void Tooltip::AddArea(UINT_PTR id, RECT area, const std::wstring& text) {
  TOOLINFOW tool{};
  tool.uFlags = TTF_SUBCLASS;
  tool.uId = id;
  tool.rect = area;
  Add(tool, text);
}

void Tooltip::AddWindow(HWND child, const std::wstring& text) {
  TOOLINFOW tool{};
  // With TTF_IDISHWND, uId carries the child's handle and the tool covers that whole child, so no
  // rect is set.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.uId = reinterpret_cast<UINT_PTR>(child);
  Add(tool, text);
}

void Tooltip::Add(TOOLINFOW& tool, const std::wstring& text) {
  if (!tooltip_) {
    tooltip_ = CheckCreated(
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner_, nullptr,
                        GetModuleHandleW(nullptr), nullptr),
        L"una ayuda emergente");
  }
  tool.cbSize = sizeof tool;
  tool.hwnd = owner_;
  std::wstring copy = text;  // the control copies it; the call only wants a writable pointer
  tool.lpszText = copy.data();
  SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace vadrel::toolkit
