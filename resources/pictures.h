#pragma once
#include <memory>
#include <string>

#include "toolkit/picture.h"

namespace vadrel::resources {

// Decodes a compiled-in PNG (named or artwork) with GDI+; nullptr when it is missing
// or does not decode.
std::unique_ptr<Gdiplus::Bitmap> DecodePicture(const std::wstring& name);

// Makes the named picture the image control's picture. Decoded again at every call:
// the pictures are small.
void LoadResourcePicture(toolkit::Picture& image, const std::wstring& name);

}  // namespace vadrel::resources
