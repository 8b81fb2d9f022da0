/*
 * Builds a font from a FontSpec by starting from the system's message font, or a fixed fallback
 * when that cannot be read, and overriding what the spec sets.
 */
#include "toolkit/font.h"

namespace vadrel::toolkit {

base::FontHandle CreateFontFrom(const FontSpec& wanted) {
  NONCLIENTMETRICSW metrics{};
  // The XP-sized structure: newer systems accept it, XP rejects the longer one.
  metrics.cbSize = offsetof(NONCLIENTMETRICSW, lfMessageFont) + sizeof(LOGFONTW);
  LOGFONTW font{};
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) {
    font = metrics.lfMessageFont;
  } else {
    // Fallback: a 12-pixel character height in the dialog face.
    font.lfHeight = -12;
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(font.lfFaceName, L"MS Shell Dlg 2", LF_FACESIZE);
  }
  // An empty face and a zero height keep the base font's values. Weight, italic and underline are
  // always overwritten.
  if (!wanted.face.empty()) lstrcpynW(font.lfFaceName, wanted.face.c_str(), LF_FACESIZE);
  if (wanted.height != 0) font.lfHeight = wanted.height;
  font.lfWeight = wanted.bold ? FW_BOLD : FW_NORMAL;
  font.lfItalic = wanted.italic;
  font.lfUnderline = wanted.underline;
  if (wanted.fixedPitch) font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  if (wanted.draftAnsi) {
    font.lfQuality = DRAFT_QUALITY;
    font.lfCharSet = ANSI_CHARSET;
  }
  return base::FontHandle(CreateFontIndirectW(&font));
}

}  // namespace vadrel::toolkit
