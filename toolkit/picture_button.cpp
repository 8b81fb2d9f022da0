#include "toolkit/picture_button.h"

#include <commctrl.h>

namespace vadrel::toolkit {

PictureButton::PictureButton(HWND parent, RECT bounds, std::wstring hint)
    : Button(parent, bounds, L"", BS_OWNERDRAW), hint_(std::move(hint)) {
  if (hint_.empty() || !Handle()) return;
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent,
                             nullptr, GetModuleHandleW(nullptr), nullptr);
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = parent;
  tool.uId = reinterpret_cast<UINT_PTR>(Handle());
  tool.lpszText = hint_.data();
  SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

PictureButton::~PictureButton() {
  if (tooltip_ && IsWindow(tooltip_)) DestroyWindow(tooltip_);
}

void PictureButton::SetGlyph(std::unique_ptr<Gdiplus::Bitmap> glyph) {
  glyph_ = std::move(glyph);
  InvalidateRect(Handle(), nullptr, FALSE);
}

bool PictureButton::OnParentNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_DRAWITEM) {
    Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    result = TRUE;
    return true;
  }
  return Button::OnParentNotify(message, wParam, lParam, result);
}

void PictureButton::Draw(const DRAWITEMSTRUCT& item) const {
  RECT face = item.rcItem;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  DrawFrameControl(item.hDC, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0u));
  if (glyph_) {
    const int width = static_cast<int>(glyph_->GetWidth());
    const int height = static_cast<int>(glyph_->GetHeight());
    const int shift = pressed ? 1 : 0;
    const int left = item.rcItem.left + (item.rcItem.right - item.rcItem.left - width) / 2 + shift;
    const int top = item.rcItem.top + (item.rcItem.bottom - item.rcItem.top - height) / 2 + shift;
    Gdiplus::Graphics graphics(item.hDC);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    graphics.DrawImage(glyph_.get(), Gdiplus::Rect(left, top, width, height));
  }
  if (item.itemState & ODS_FOCUS) {
    RECT focus = item.rcItem;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(item.hDC, &focus);
  }
}

}  // namespace vadrel::toolkit
