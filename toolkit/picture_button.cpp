/*
 * Paints an owner-drawn push button. The parent's WM_DRAWITEM is routed to Draw, which paints the
 * system push-button frame, the glyph centred on it and, when the system asks for it, a focus
 * rectangle. A non-empty hint is registered with a tooltip created on the parent window; other
 * parent notifications go on to Button.
 */
#include "toolkit/picture_button.h"

namespace vadrel::toolkit {

PictureButton::PictureButton(HWND parent, RECT bounds, std::wstring hint)
    : Button(parent, bounds, L"", BS_OWNERDRAW, DialogKey::None),
      hint_(std::move(hint)),
      tooltip_(parent) {
  if (!hint_.empty()) tooltip_.AddWindow(Handle(), hint_);
}

void PictureButton::SetGlyph(std::unique_ptr<Gdiplus::Bitmap> glyph) {
  glyph_ = std::move(glyph);
  InvalidateRect(Handle(), nullptr, FALSE);
}

bool PictureButton::OnParentNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_DRAWITEM) {
    Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    // TRUE tells the system the item was drawn.
    result = TRUE;
    return true;
  }
  return Button::OnParentNotify(message, wParam, lParam, result);
}

void PictureButton::Draw(const DRAWITEMSTRUCT& item) const {
  RECT face = item.rcItem;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  // The system frame draws the pressed or raised face according to ODS_SELECTED.
  DrawFrameControl(item.hDC, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0u));
  if (glyph_) {
    const int width = static_cast<int>(glyph_->GetWidth());
    const int height = static_cast<int>(glyph_->GetHeight());
    const int shift = pressed ? 1 : 0;
    // Centring example: a 24-pixel glyph in a 32-pixel face starts 4 pixels in, or 5 while
    // pressed.
    const int left = item.rcItem.left + (item.rcItem.right - item.rcItem.left - width) / 2 + shift;
    const int top = item.rcItem.top + (item.rcItem.bottom - item.rcItem.top - height) / 2 + shift;
    Gdiplus::Graphics graphics(item.hDC);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    graphics.DrawImage(glyph_.get(), Gdiplus::Rect(left, top, width, height));
  }
  // The focus is drawn only while keyboard cues are on, as the system's buttons do.
  if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) {
    RECT focus = item.rcItem;
    // Inset by 3 pixels so the dotted rectangle lies inside the frame's edges.
    InflateRect(&focus, -3, -3);
    DrawFocusRect(item.hDC, &focus);
  }
}

}  // namespace vadrel::toolkit
