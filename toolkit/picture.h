#pragma once
#include <windows.h>
// GDI+ needs min/max and the COM types before its own headers.
#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <objidl.h>
#include <gdiplus.h>

#include <memory>

#include "toolkit/graphic_control.h"

namespace vadrel::toolkit {

// A picture drawn from its top-left corner at its natural size, alpha-blended over what
// lies below and cut off at the control's edge.
class Picture : public GraphicControl {
 public:
  using GraphicControl::GraphicControl;

  void SetBitmap(std::unique_ptr<Gdiplus::Bitmap> bitmap);
  const Gdiplus::Bitmap* Bitmap() const { return bitmap_.get(); }
  void Paint(HDC dc) const override;

 private:
  std::unique_ptr<Gdiplus::Bitmap> bitmap_;
};

}  // namespace vadrel::toolkit
