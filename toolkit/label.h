#pragma once
#include "toolkit/font.h"
#include "toolkit/graphic_control.h"

namespace vadrel::toolkit {

enum class Anchor { Left, Right };

// A caption drawn by its surface. An auto-sized label fits its box to the caption; one
// anchored right keeps its right edge, so a longer number grows to the left.
class Label : public GraphicControl {
 public:
  Label(Surface& owner, RECT bounds, std::wstring caption, const FontSpec& font,
        COLORREF colour = GetSysColor(COLOR_WINDOWTEXT));

  const std::wstring& Caption() const { return caption_; }
  void SetCaption(std::wstring caption);
  COLORREF Colour() const { return colour_; }
  void SetColour(COLORREF colour);
  HFONT Font() const { return font_.Get(); }

  bool autoSize = true;
  Anchor anchor = Anchor::Left;
  bool centred = false;  // each line centred in the box
  bool opaque = false;   // fill the box with `background` first
  COLORREF background = GetSysColor(COLOR_BTNFACE);
  bool scaleToFit = false;  // keep the box, scale the font so the text fills it

  // Fits the box to the caption (for auto-sized labels); called on every caption change.
  void Fit();
  void Paint(HDC dc) const override;

 private:
  std::wstring caption_;
  FontSpec spec_;
  base::FontHandle font_;
  COLORREF colour_;
};

// The frame of a group box without a caption, drawn by the surface so that labels in it
// stay visible over the background picture.
class GroupFrame : public GraphicControl {
 public:
  using GraphicControl::GraphicControl;
  // Top-left of the frame's client area, where its own controls are placed from.
  POINT ClientOrigin() const;
  void Paint(HDC dc) const override;
};

}  // namespace vadrel::toolkit
