#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "toolkit/child_control.h"
#include "toolkit/font.h"

namespace vadrel::toolkit {

// The dialog key that presses a button besides a click: Enter presses the default
// button, Escape the one that cancels.
enum class DialogKey { None, Enter, Escape };

// A push button with a caption in the default GUI font; onClick runs on BN_CLICKED, so
// a click, the space bar, its dialog key and BM_CLICK all reach it. The caption is Text().
class Button : public ChildControl {
 public:
  Button(HWND parent, RECT bounds, const std::wstring& caption, DialogKey key = DialogKey::None);

  std::function<void()> onClick;

 protected:
  // For kinds of button that draw themselves.
  Button(HWND parent, RECT bounds, const std::wstring& caption, DWORD style, DialogKey key);
  bool OnParentNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  base::FontHandle font_;
};

}  // namespace vadrel::toolkit
