#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "base/unique_handle.h"

namespace vadrel::toolkit {

// A pop-up menu whose item handlers run after the menu has closed and the click that
// opened it has been fully handled, as with a menu command delivered by the system.
class PopupMenu {
 public:
  struct Item {
    std::wstring caption;
    std::function<void()> onClick;  // empty: choosing the item only closes the menu
  };

  explicit PopupMenu(std::vector<Item> items);
  PopupMenu(const PopupMenu&) = delete;
  PopupMenu& operator=(const PopupMenu&) = delete;
  ~PopupMenu();

  const std::vector<Item>& Items() const { return items_; }
  HMENU Handle() const { return menu_.Get(); }
  // Opens the menu with its top-left corner at a screen point, owned by `owner`; blocks
  // until the menu closes.
  void Popup(HWND owner, POINT screen);

 private:
  static LRESULT CALLBACK RunChosen(HWND, UINT, WPARAM, LPARAM);

  std::vector<Item> items_;
  base::MenuHandle menu_;
  HWND runner_ = nullptr;
};

}  // namespace vadrel::toolkit
