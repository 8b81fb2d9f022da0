#include "toolkit/font.h"

namespace vadrel::toolkit {

FontHandle CreateFontFrom(const FontSpec& spec) {
  NONCLIENTMETRICSW metrics{};
  // The XP-sized structure: newer systems accept it, XP rejects the longer one.
  metrics.cbSize = offsetof(NONCLIENTMETRICSW, lfMessageFont) + sizeof(LOGFONTW);
  LOGFONTW font{};
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) {
    font = metrics.lfMessageFont;
  } else {
    font.lfHeight = -12;
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(font.lfFaceName, L"MS Shell Dlg 2", LF_FACESIZE);
  }
  if (!spec.face.empty()) lstrcpynW(font.lfFaceName, spec.face.c_str(), LF_FACESIZE);
  if (spec.height != 0) font.lfHeight = spec.height;
  font.lfWeight = spec.bold ? FW_BOLD : FW_NORMAL;
  font.lfItalic = spec.italic;
  font.lfUnderline = spec.underline;
  if (spec.fixedPitch) font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  if (spec.draftAnsi) {
    font.lfQuality = DRAFT_QUALITY;
    font.lfCharSet = ANSI_CHARSET;
  }
  return FontHandle(CreateFontIndirectW(&font));
}

}  // namespace vadrel::toolkit
