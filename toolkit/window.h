#pragma once
#include <windows.h>

namespace vadrel::toolkit {

// One entry point per native window: `this` is stored at WM_NCCREATE and every message
// goes to HandleMessage until WM_NCDESTROY. Exceptions never cross into the system.
class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window();

  HWND Handle() const { return hwnd_; }
  // The object behind a window of our own class, or nullptr for any other window.
  static Window* FromHandle(HWND hwnd);

 protected:
  // Registers (once) and creates a window of our own class; throws CreationError when the
  // system refuses.
  void CreateNative(DWORD exStyle, const wchar_t* caption, DWORD style, int x, int y, int width,
                    int height, HWND parent);
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
  HWND hwnd_ = nullptr;
};

}  // namespace vadrel::toolkit
