#pragma once
#include <memory>
#include <string>

#include "toolkit/button.h"
#include "toolkit/picture.h"
#include "toolkit/tooltip.h"

namespace vadrel::toolkit {

// A push button without a caption that shows a picture (alpha-blended over the button's
// face, centred, nudged by a pixel while pressed) and a hint as a tooltip on hover.
class PictureButton : public Button {
 public:
  PictureButton(HWND parent, RECT bounds, std::wstring hint);

  void SetGlyph(std::unique_ptr<Gdiplus::Bitmap> glyph);
  const Gdiplus::Bitmap* Glyph() const { return glyph_.get(); }
  const std::wstring& Hint() const { return hint_; }
  HWND Tooltip() const { return tooltip_.Handle(); }

 protected:
  bool OnParentNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void Draw(const DRAWITEMSTRUCT& item) const;

  std::unique_ptr<Gdiplus::Bitmap> glyph_;
  std::wstring hint_;
  toolkit::Tooltip tooltip_;
};

}  // namespace vadrel::toolkit
