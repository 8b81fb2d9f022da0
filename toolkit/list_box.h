#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "base/unique_handle.h"
#include "toolkit/child_control.h"
#include "toolkit/font.h"

namespace vadrel::toolkit {

// A borderless single-selection list of texts, with its own colours.
class ListBox : public ChildControl {
 public:
  ListBox(HWND parent, RECT bounds, const FontSpec& font, COLORREF textColour, COLORREF background);

  void Clear();  // also leaves nothing selected
  void Append(const std::wstring& text);
  std::vector<std::wstring> Items() const;
  int ItemIndex() const;  // -1 when nothing is selected
  void SetItemIndex(int index);
  std::wstring ItemText(int index) const;

  // Enter pressed in the list; when set, the list keeps Enter from the dialog keys.
  std::function<void()> onEnter;

 protected:
  // The list's colours, asked of its parent with WM_CTLCOLORLISTBOX.
  bool OnParentNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  LRESULT HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  base::FontHandle font_;
  COLORREF textColour_;
  COLORREF background_;
  base::BrushHandle brush_;
};

}  // namespace vadrel::toolkit
