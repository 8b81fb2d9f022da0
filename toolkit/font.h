#pragma once
#include <windows.h>

#include <string>

#include "base/unique_handle.h"

namespace vadrel::toolkit {

// A font as the windows' tables give it. A negative height is the character height in
// pixels, a positive one the cell height; 0 is the system's default size.
struct FontSpec {
  std::wstring face{};  // empty: the default GUI face
  int height = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool fixedPitch = false;
  bool draftAnsi = false;  // draft quality with the ANSI character set
};

base::FontHandle CreateFontFrom(const FontSpec& wanted);

}  // namespace vadrel::toolkit
