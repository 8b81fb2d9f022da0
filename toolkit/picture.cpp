/*
 * Holds a GDI+ bitmap and paints it at its natural pixel size from the control's top-left corner,
 * clipped to the control's bounds.
 */
#include "toolkit/picture.h"

#include "toolkit/surface.h"

namespace vadrel::toolkit {

void Picture::SetBitmap(std::unique_ptr<Gdiplus::Bitmap> bitmap, std::wstring name) {
  bitmap_ = std::move(bitmap);
  name_ = std::move(name);
  // The owner's cached picture may contain this control, so it is dropped before the area is
  // invalidated.
  Owner().DropComposedPictures();
  Invalidate();
}

void Picture::Paint(HDC dc) const {
  if (!bitmap_) return;
  const RECT& box = Bounds();
  Gdiplus::Graphics graphics(dc);
  graphics.SetClip(Gdiplus::Rect(box.left, box.top, box.right - box.left, box.bottom - box.top));
  // Nearest-neighbour sampling with a half-pixel offset keeps each source pixel sharp and in
  // place.
  graphics.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
  graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  // Explicit pixel size: the file's DPI must not scale the artwork.
  graphics.DrawImage(bitmap_.get(),
                     Gdiplus::Rect(box.left, box.top, static_cast<INT>(bitmap_->GetWidth()),
                                   static_cast<INT>(bitmap_->GetHeight())));
}

}  // namespace vadrel::toolkit
