#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "toolkit/font.h"
#include "base/unique_handle.h"

namespace vadrel::toolkit {

// A borderless single-selection list of texts, with its own colours.
class ListBox {
 public:
  ListBox(HWND parent, RECT bounds, const FontSpec& font, COLORREF textColour, COLORREF background);
  ~ListBox();
  ListBox(const ListBox&) = delete;
  ListBox& operator=(const ListBox&) = delete;

  HWND Handle() const { return hwnd_; }
  void Clear();  // also leaves nothing selected
  void Append(const std::wstring& text);
  std::vector<std::wstring> Items() const;
  int ItemIndex() const;  // -1 when nothing is selected
  void SetItemIndex(int index);
  std::wstring ItemText(int index) const;

  // The parent forwards WM_CTLCOLORLISTBOX here; returns the brush to paint with.
  HBRUSH Colour(HDC dc) const;

 private:
  HWND hwnd_ = nullptr;
  base::FontHandle font_;
  COLORREF textColour_;
  COLORREF background_;
  base::BrushHandle brush_;
};

}  // namespace vadrel::toolkit
