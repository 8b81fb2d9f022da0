#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "toolkit/child_control.h"
#include "toolkit/font.h"

namespace vadrel::toolkit {

// A push button with a caption in the default GUI font; onClick runs on BN_CLICKED, so
// a click, the space bar and BM_CLICK all reach it.
class Button : public ChildControl {
 public:
  Button(HWND parent, RECT bounds, const std::wstring& caption);

  std::wstring Caption() const;
  std::function<void()> onClick;

 protected:
  // For kinds of button that draw themselves.
  Button(HWND parent, RECT bounds, const std::wstring& caption, DWORD style);
  bool OnParentNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  base::FontHandle font_;
};

}  // namespace vadrel::toolkit
