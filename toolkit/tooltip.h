#pragma once
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <string>

namespace vadrel::toolkit {

// The hints of one window: a tooltip control owned by that window, made when the first
// hint is added and destroyed with this object. The control keeps its own copy of each
// text.
class Tooltip {
 public:
  explicit Tooltip(HWND owner) : owner_(owner) {}
  ~Tooltip();
  Tooltip(const Tooltip&) = delete;
  Tooltip& operator=(const Tooltip&) = delete;

  // A hint over an area of the owner's client area; `id` tells the areas apart.
  void AddArea(UINT_PTR id, RECT area, const std::wstring& text);
  // A hint over a whole child window of the owner.
  void AddWindow(HWND child, const std::wstring& text);

  HWND Handle() const { return tooltip_; }

 private:
  void Add(TOOLINFOW& tool, const std::wstring& text);

  HWND owner_;
  HWND tooltip_ = nullptr;
};

}  // namespace vadrel::toolkit
