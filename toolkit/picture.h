#pragma once
#include <windows.h>
// GDI+ needs min/max and the COM types before its own headers.
#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>
#include <objidl.h>

#include <memory>
#include <string>

#include "toolkit/graphic_control.h"

namespace vadrel::toolkit {

// A picture drawn from its top-left corner at its natural size, alpha-blended over what
// lies below and cut off at the control's edge.
class Picture : public GraphicControl {
 public:
  using GraphicControl::GraphicControl;

  // `name` says which artwork it is, for those who need to know what is shown.
  void SetBitmap(std::unique_ptr<Gdiplus::Bitmap> bitmap, std::wstring name = {});
  const Gdiplus::Bitmap* Bitmap() const { return bitmap_.get(); }
  const std::wstring& PictureName() const { return name_; }
  void Paint(HDC dc) const override;
  bool CanBePreComposed() const override { return true; }

 private:
  std::unique_ptr<Gdiplus::Bitmap> bitmap_;
  std::wstring name_;
};

}  // namespace vadrel::toolkit
