/*
 * Routes every message of windows of one registered class to a C++ object. CreateNative registers
 * the class on first use and passes `this` through CreateWindowExW. Procedure stores the pointer
 * in GWLP_USERDATA at WM_NCCREATE and forwards later messages to the virtual HandleMessage. The
 * pointer is cleared at WM_NCDESTROY or in the destructor. FromHandle returns the object only for
 * windows whose class atom matches, so another class's userdata is never read as a Window.
 */
#include "toolkit/window.h"

#include <string>

#include "toolkit/creation_error.h"
#include "toolkit/exception_log.h"

namespace vadrel::toolkit {
namespace {
constexpr wchar_t kClassName[] = L"VadrelWindow";
ATOM g_classAtom = 0;

}  // namespace

Window* Window::FromHandle(HWND hwnd) {
  // Before the first CreateNative the atom is 0, and every handle gives nullptr.
  if (!hwnd || !g_classAtom) return nullptr;
  if (static_cast<ATOM>(GetClassLongPtrW(hwnd, GCW_ATOM)) != g_classAtom) return nullptr;
  return reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

Window::~Window() {
  if (hwnd_) {
    // Userdata is cleared before DestroyWindow, so the messages it sends fall through to
    // DefWindowProcW instead of reaching an object whose derived parts are already destroyed.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

void Window::CreateNative(DWORD exStyle, const wchar_t* caption, DWORD style, int x, int y,
                          int width, int height, HWND parent) {
  // Only used in error text. A caption X gives «X», and an empty caption gives the generic phrase;
  // caption is dereferenced, so it must not be null.
  const std::wstring what =
      *caption ? L"la ventana \u00ab" + std::wstring(caption) + L"\u00bb" : L"una ventana";
  // A function-local static registers the class once per process; if registration fails the atom
  // stays 0, and every later call throws as well.
  static ATOM atom = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &Window::Procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hIcon = LoadIconW(GetModuleHandleW(nullptr), L"MAINICON");
    wc.lpszClassName = kClassName;
    return RegisterClassExW(&wc);
  }();
  g_classAtom = atom;
  if (!atom) throw CreationError(what, GetLastError());
  CheckCreated(CreateWindowExW(exStyle, kClassName, caption, style, x, y, width, height, parent,
                               nullptr, GetModuleHandleW(nullptr), this),
               what);
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return Default(message, wParam, lParam);
}

LRESULT Window::Default(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK Window::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  Window* self = nullptr;
  // WM_NCCREATE is the first message carrying lpCreateParams; messages sent before it, such as
  // WM_GETMINMAXINFO, find userdata 0 and go to DefWindowProcW at the check below.
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    self = static_cast<Window*>(create->lpCreateParams);
    // Set here, before CreateWindowExW returns, so HandleMessage can already use Handle() while
    // the window is being created.
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  } else {
    self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  LRESULT result = 0;
  try {
    result = self->HandleMessage(message, wParam, lParam);
  } catch (...) {
    LogCaughtException(L"a window procedure");
    result = DefWindowProcW(hwnd, message, wParam, lParam);
  }
  if (message == WM_NCDESTROY) {
    // The handle is dead after this message; clearing both sides keeps the destructor from
    // destroying it a second time.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
  }
  return result;
}

}  // namespace vadrel::toolkit
