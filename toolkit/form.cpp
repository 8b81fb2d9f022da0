#include "toolkit/form.h"

#include <algorithm>
#include <vector>

#include "toolkit/exception_log.h"
#include "toolkit/message_pump.h"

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
  if (style_.taskbarButton) exStyle |= WS_EX_APPWINDOW;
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
    if (!centred_ || style_.placement == Placement::CentredEveryTime) {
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
  SendMessageW(Handle(), WM_SYSCOMMAND, kMoveByCaptionCommand, 0);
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

void CollectTabStops(HWND parent, std::vector<HWND>& stops) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
    if (!(style & WS_VISIBLE) || (style & WS_DISABLED)) continue;
    if (style & WS_TABSTOP) stops.push_back(child);
    if (GetWindowLongPtrW(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) {
      CollectTabStops(child, stops);
    }
  }
}

}  // namespace

std::vector<HWND> TabStopsOf(HWND window) {
  std::vector<HWND> stops;
  CollectTabStops(window, stops);
  return stops;
}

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
    DispatchToWindows(msg);
  }
  if (modalResult_ == 0) modalResult_ = IDCANCEL;
  for (HWND hwnd : others.disabled) EnableWindow(hwnd, TRUE);
  modal_ = false;
  Hide();
  return modalResult_;
}

bool Form::PreTranslateMessage(MSG& msg) {
  if (!Handle() || (msg.hwnd != Handle() && !IsChild(Handle(), msg.hwnd))) return false;
  if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
    // Alt and Ctrl combinations stay the system's and the controls' (Alt+F4 among them).
    const bool alt = (HIWORD(msg.lParam) & KF_ALTDOWN) != 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    for (const KeyShortcut& shortcut : shortcuts_) {
      if (alt || ctrl || shortcut.key != msg.wParam || shortcut.shift != shift) continue;
      // A copy: the action may add shortcuts, or close this window.
      const std::function<void()> run = shortcut.run;
      try {
        if (run) run();
      } catch (...) {
        // The same boundary as a window procedure's: the loop must go on.
        LogCaughtException(L"a keyboard shortcut");
      }
      return true;
    }
  }
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB && GetKeyState(VK_CONTROL) >= 0) {
    // Tab is ours: the system's own order never stops on tabbed pages themselves (it only
    // looks inside them) and differs between systems for a window that is not a dialog.
    const LRESULT wants =
        SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
    if (!(wants & (DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE))) {
      FocusNextTabStop(GetKeyState(VK_SHIFT) < 0);
      return true;
    }
  }
  return IsDialogMessageW(Handle(), &msg) != FALSE;
}

void Form::RestoreFocus() {
  HWND target = lastFocus_;
  if (!target || !IsChild(Handle(), target) || !IsWindowVisible(target) ||
      !IsWindowEnabled(target)) {
    const std::vector<HWND> stops = TabStopsOf(Handle());
    target = stops.empty() ? nullptr : stops.front();
  }
  // A window without controls to focus takes the keys itself, as the system's default does.
  SetFocus(target ? target : Handle());
}

void Form::FocusNextTabStop(bool backwards) {
  const std::vector<HWND> stops = TabStopsOf(Handle());
  if (stops.empty()) return;
  HWND focus = GetFocus();
  // The focus may sit inside a stop (the edit box of a combo, say): start from that stop.
  auto at = stops.end();
  for (HWND w = focus; w && w != Handle() && at == stops.end(); w = GetParent(w)) {
    at = std::find(stops.begin(), stops.end(), w);
  }
  size_t next = 0;
  if (at == stops.end()) {
    next = backwards ? stops.size() - 1 : 0;
  } else {
    const size_t index = static_cast<size_t>(at - stops.begin());
    next = backwards ? (index + stops.size() - 1) % stops.size() : (index + 1) % stops.size();
  }
  HWND target = stops[next];
  SetFocus(target);
  // As a dialog box does, an edit box entered by Tab selects its text, unless it says not to.
  if (SendMessageW(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) {
    SendMessageW(target, EM_SETSEL, 0, -1);
  }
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
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(Handle(), focus)) lastFocus_ = focus;
      } else if (!HIWORD(wParam)) {  // not while minimised
        RestoreFocus();
        return 0;
      }
      break;
    case WM_NEXTDLGCTL:
      // Sent by the dialog keys: Tab (wParam 0), Shift+Tab (1), or a control to focus.
      if (LOWORD(lParam)) {
        SetFocus(reinterpret_cast<HWND>(wParam));
      } else {
        FocusNextTabStop(wParam != 0);
      }
      return 0;
    case WM_COMMAND:
      // Escape, when no button of the window answers to it, closes as the close box does.
      if (lParam == 0 && wParam == IDCANCEL) {
        Close();
        return 0;
      }
      break;
  }
  return Surface::HandleMessage(message, wParam, lParam);
}

Form* FormFromHandle(HWND hwnd) { return dynamic_cast<Form*>(Window::FromHandle(hwnd)); }

}  // namespace vadrel::toolkit
