#include "toolkit/form.h"

#include <vector>

namespace vadrel::toolkit {

Form::Form(FormStyle style, HWND owner) : style_(std::move(style)), owner_(owner) {}

void Form::Create() {
  DWORD style = WS_CLIPCHILDREN;
  DWORD exStyle = 0;
  if (style_.border == Border::None) {
    style |= WS_POPUP | WS_SYSMENU;
    if (style_.minimizeBox) style |= WS_MINIMIZEBOX;
  } else {
    style |= WS_POPUP | WS_CAPTION | WS_SYSMENU;
    exStyle |= WS_EX_DLGMODALFRAME;
  }
  RECT frame{0, 0, style_.clientWidth, style_.clientHeight};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  CreateNative(exStyle, style_.caption.c_str(), style, 0, 0, frame.right - frame.left,
               frame.bottom - frame.top, owner_);
  if (style_.border == Border::Dialog) {
    // A dialog frame has no system icon, and only the close box among the border icons.
    HMENU menu = GetSystemMenu(Handle(), FALSE);
    if (menu) {
      DeleteMenu(menu, SC_MAXIMIZE, MF_BYCOMMAND);
      DeleteMenu(menu, SC_MINIMIZE, MF_BYCOMMAND);
      DeleteMenu(menu, SC_SIZE, MF_BYCOMMAND);
      DeleteMenu(menu, SC_RESTORE, MF_BYCOMMAND);
    }
  }
  if (onCreate) onCreate();
  AttachHints();
}

void Form::CentreOnDesktop() {
  RECT work{}, window{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  GetWindowRect(Handle(), &window);
  int width = window.right - window.left, height = window.bottom - window.top;
  SetWindowPos(Handle(), nullptr, work.left + (work.right - work.left - width) / 2,
               work.top + (work.bottom - work.top - height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::Show() {
  SetVisible(true);
  SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(Handle());
}

void Form::SetVisible(bool visible) {
  if (visible == Visible()) return;
  if (visible) {
    if (!centred_) {
      CentreOnDesktop();
      centred_ = true;
    }
    ShowWindow(Handle(), SW_SHOW);
    UpdateWindow(Handle());
    if (onShow) onShow();
  } else {
    ShowWindow(Handle(), SW_HIDE);
  }
}

bool Form::Visible() const { return Handle() && IsWindowVisible(Handle()); }

void Form::Close() { SendMessageW(Handle(), WM_CLOSE, 0, 0); }

void Form::BeginDrag() {
  ReleaseCapture();
  SendMessageW(Handle(), WM_SYSCOMMAND, 0xF012 /* SC_MOVE | HTCAPTION */, 0);
}

namespace {
struct ThreadWindows {
  HWND except;
  std::vector<HWND> disabled;
};
BOOL CALLBACK DisableOne(HWND hwnd, LPARAM param) {
  auto* state = reinterpret_cast<ThreadWindows*>(param);
  if (hwnd != state->except && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
    EnableWindow(hwnd, FALSE);
    state->disabled.push_back(hwnd);
  }
  return TRUE;
}
}  // namespace

int Form::ShowModal() {
  ThreadWindows others{Handle(), {}};
  EnumThreadWindows(GetCurrentThreadId(), DisableOne, reinterpret_cast<LPARAM>(&others));
  modal_ = true;
  modalResult_ = 0;
  Show();
  MSG msg;
  while (modalResult_ == 0 && Visible()) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (got < 0) break;
    if (style_.dialogKeys && IsDialogMessageW(Handle(), &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (modalResult_ == 0) modalResult_ = IDCANCEL;
  for (HWND hwnd : others.disabled) EnableWindow(hwnd, TRUE);
  modal_ = false;
  Hide();
  return modalResult_;
}

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      if (onClose) onClose();
      if (style_.mainWindow) {
        DestroyWindow(Handle());
      } else {
        // A modal window is hidden by ShowModal once the others are enabled again, so
        // the system gives the activation back to them and not to another program.
        if (!modal_) {
          Hide();
        } else if (modalResult_ == 0) {
          modalResult_ = IDCANCEL;
        }
      }
      return 0;
    case WM_DESTROY:
      if (style_.mainWindow) PostQuitMessage(0);
      break;
  }
  return Surface::HandleMessage(message, wParam, lParam);
}

}  // namespace vadrel::toolkit
