#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/child_control.h"
#include "toolkit/font.h"
#include "toolkit/surface.h"

namespace vadrel::toolkit {

// One page of a PageControl: a surface of its own that fills the tabs' display area and
// draws its graphic controls; native controls of the page take its handle as parent.
class TabSheet : public Surface {
 public:
  void Create(HWND tabs, RECT area);
};

// Tabbed pages: the system's tab control with one sheet per tab, only the selected sheet
// shown. The selection lives in the native control, so it outlasts hiding the window.
class PageControl : public ChildControl {
 public:
  PageControl(HWND parent, RECT bounds);
  ~PageControl() override;

  TabSheet& AddSheet(const std::wstring& caption);
  int PageCount() const { return static_cast<int>(sheets_.size()); }
  TabSheet& Page(int index) const { return *sheets_.at(static_cast<size_t>(index)); }
  std::wstring TabCaption(int index) const;
  int ActivePageIndex() const;
  void SetActivePageIndex(int index);
  // The pages' area within the tab control's client area.
  RECT PageArea() const;

  std::function<void()> onChange;  // the user picked another tab

 protected:
  bool OnParentNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void ShowActive();

  base::FontHandle font_;
  std::vector<std::unique_ptr<TabSheet>> sheets_;
};

}  // namespace vadrel::toolkit
