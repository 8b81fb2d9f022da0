/*
 * Label draws its caption in a font made from its FontSpec. After each caption change it either
 * refits its box to the measured text or, with scaleToFit, searches for the largest font that fits
 * a fixed box. GroupFrame draws only an etched frame.
 */
#include "toolkit/label.h"

#include "base/unique_handle.h"

#include "toolkit/surface.h"

namespace vadrel::toolkit {
namespace {

// An empty text is measured as one space so the height is still a line's; its width is then set to
// 0.
SIZE MeasureText(HFONT font, const std::wstring& text) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  RECT r{0, 0, 0, 0};
  std::wstring measured = text.empty() ? L" " : text;
  DrawTextW(dc, measured.c_str(), static_cast<int>(measured.size()), &r,
            DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  if (text.empty()) r.right = 0;
  return SIZE{r.right - r.left, r.bottom - r.top};
}

}  // namespace

Label::Label(Surface& owner, RECT bounds, std::wstring caption, const FontSpec& font,
             COLORREF colour)
    : GraphicControl(owner, bounds),
      caption_(std::move(caption)),
      spec_(font),
      font_(CreateFontFrom(font)),
      colour_(colour) {}

void Label::SetCaption(std::wstring caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Fit();
  Invalidate();
}

void Label::SetColour(COLORREF colour) {
  if (colour == colour_) return;
  colour_ = colour;
  Invalidate();
}

void Label::Fit() {
  RECT box = Bounds();
  if (scaleToFit) {
    // The largest font whose text still fits the box.
    int width = box.right - box.left, height = box.bottom - box.top;
    // Starts at the box height and steps down by one. For a 20-high box it tries 20, 19, … down to
    // 5, keeping the first that fits; if none fits, the previous font stays.
    for (int size = height; size > 4; --size) {
      FontSpec wanted = spec_;
      wanted.height = size;
      base::FontHandle candidate = CreateFontFrom(wanted);
      SIZE need = MeasureText(candidate.Get(), caption_);
      if (need.cx <= width && need.cy <= height) {
        font_ = std::move(candidate);
        break;
      }
    }
    return;
  }
  if (!autoSize) return;
  SIZE need = MeasureText(font_.Get(), caption_);
  // Anchored right, a caption growing from 30 to 45 pixels wide moves the left edge 15 pixels left
  // and keeps the right edge.
  if (anchor == Anchor::Right) {
    box.left = box.right - need.cx;
  } else {
    box.right = box.left + need.cx;
  }
  box.bottom = box.top + need.cy;
  if (!EqualRect(&box, &Bounds())) SetBounds(box);
}

void Label::Paint(HDC dc) const {
  RECT box = Bounds();
  if (opaque) {
    const base::BrushHandle brush(CreateSolidBrush(background));
    FillRect(dc, &box, brush.Get());
  }
  HGDIOBJ old = SelectObject(dc, font_.Get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colour_);
  UINT format = DT_NOPREFIX | DT_EXPANDTABS | DT_NOCLIP | (centred ? DT_CENTER : DT_LEFT);
  DrawTextW(dc, caption_.c_str(), static_cast<int>(caption_.size()), &box, format);
  SelectObject(dc, old);
}

// Contents start 2 pixels in and 16 down, clear of the frame line drawn 6 pixels below the top.
POINT GroupFrame::ClientOrigin() const { return POINT{Bounds().left + 2, Bounds().top + 16}; }

void GroupFrame::Paint(HDC dc) const {
  RECT frame = Bounds();
  frame.top += 6;  // the caption line of an empty group box
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
}

}  // namespace vadrel::toolkit
