#pragma once
#include <windows.h>

#include <string>

#include "toolkit/child_control.h"
#include "toolkit/font.h"

namespace vadrel::toolkit {

struct TextFieldStyle {
  COLORREF textColour = GetSysColor(COLOR_WINDOWTEXT);
  COLORREF background = GetSysColor(COLOR_WINDOW);
  bool readOnly = false;
  FontSpec font{};  // the default GUI font unless a window asks for another
};

// A one-line text field without a border, in the default GUI font and its own colours.
// Its text is never selected as a whole when it takes the focus, so a click or a tab
// into it cannot wipe what is there with the next key.
class TextField : public ChildControl {
 public:
  TextField(HWND parent, RECT bounds, const std::wstring& text, const TextFieldStyle& style);

  void SetText(const std::wstring& text);
  bool ReadOnly() const;
  const TextFieldStyle& Style() const { return style_; }

 protected:
  bool OnParentNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  LRESULT HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  TextFieldStyle style_;
  base::FontHandle font_;
  base::BrushHandle brush_;
};

}  // namespace vadrel::toolkit
