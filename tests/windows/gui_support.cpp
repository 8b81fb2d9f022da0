/*
 * Helpers that let the window tests drive a real Win32 message loop on the test thread: they
 * prepare the controls once for the whole run, feed clicks and keys, run code or answer message
 * boxes from inside whatever loop runs next, and inspect positions and painted pixels. Deferred
 * work rides on thread timers with no window, which any loop on the thread dispatches, and its
 * callback waits in a file-level std::function until the timer fires. CreationVeto shares one
 * static pointer with its hook procedure, so only the most recently constructed live veto is
 * consulted.
 */
#include "gui_support.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>

#include "resources/named_resources.h"
#include "toolkit/message_pump.h"

namespace vadrel::test {
namespace {

// Everything the program itself does before its first window exists.
class GuiEnvironment : public ::testing::Environment {
 public:
  // Runs once before any test, so windows of the common-control classes the tests use can be
  // created.
  void SetUp() override {
    resources::RegisterNamedResources();
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_PROGRESS_CLASS |
                                                       ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
  }
};

// gtest takes ownership of the environment; keeping the result in a namespace-scope constant
// registers it during static initialisation, before any test runs.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

std::function<void()> g_pending;

void CALLBACK RunPending(HWND, UINT, UINT_PTR id, DWORD) {
  // A thread timer fires repeatedly until killed; killing it first makes the action run once.
  KillTimer(nullptr, id);
  // Moved out before the call, so an action that schedules another through RunInsideNextLoop does
  // not overwrite the function that is running.
  auto action = std::move(g_pending);
  g_pending = nullptr;
  if (action) action();
}

}  // namespace

std::vector<std::wstring> Lines(const std::wstring& text) {
  std::vector<std::wstring> lines;
  size_t start = 0;
  // For L"a\r\nb\r\n" the loop yields "a", "b" and a final empty line; empty text yields one empty
  // line.
  for (;;) {
    size_t end = text.find(L"\r\n", start);
    if (end == std::wstring::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
}

RECT RectInParent(HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  // A RECT is two POINTs in a row, so mapping two points from screen coordinates converts both
  // corners.
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Integer division truncates: {0, 0, 5, 5} gives (2, 2).
POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

void ClickAt(HWND surface, POINT p) {
  const LPARAM at = MAKELPARAM(p.x, p.y);
  // Sent, not posted, so each is handled before the next and before ClickAt returns.
  SendMessageW(surface, WM_MOUSEMOVE, 0, at);
  SendMessageW(surface, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(surface, WM_LBUTTONUP, 0, at);
}

void RunInsideNextLoop(std::function<void()> action) {
  g_pending = std::move(action);
  SetTimer(nullptr, 0, 1, RunPending);
}

bool PressKey(WORD key, bool shift) {
  HWND target = GetFocus() ? GetFocus() : GetActiveWindow();
  if (!target) return false;
  BYTE state[256] = {};
  GetKeyboardState(state);
  const BYTE shiftBefore = state[VK_SHIFT];
  if (shift) {
    // Only the high bit, which marks a key as down, is set; the old Shift byte is put back
    // afterwards so later keys are not shifted.
    state[VK_SHIFT] |= 0x80;
    SetKeyboardState(state);
  }
  // F10 is the menu key: the system delivers it as a system key.
  const bool systemKey = key == VK_F10;
  PostMessageW(target, systemKey ? WM_SYSKEYDOWN : WM_KEYDOWN, key, 1);
  // Repeat count 1, with the top two bits marking the key as previously down and now released, as
  // a real key-up carries.
  PostMessageW(target, systemKey ? WM_SYSKEYUP : WM_KEYUP, key, 0xC0000001);
  // Posting rather than sending puts the keys through the toolkit's loop like real input instead
  // of straight into the window procedure.
  toolkit::ProcessMessages();
  if (shift) {
    GetKeyboardState(state);
    state[VK_SHIFT] = shiftBefore;
    SetKeyboardState(state);
  }
  return true;
}

namespace {
struct ClassSearch {
  const wchar_t* className;
  HWND found;
};
BOOL CALLBACK MatchClass(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<ClassSearch*>(param);
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  if (!IsWindowVisible(hwnd) || wcscmp(name, search->className) != 0) return TRUE;
  search->found = hwnd;
  // Returning FALSE stops the enumeration at the first visible window of the class; invisible ones
  // are skipped.
  return FALSE;
}
}  // namespace

HWND ThreadWindowOfClass(const wchar_t* className) {
  ClassSearch search{className, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), MatchClass, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

namespace {
std::function<void(HWND, const std::wstring&)> g_boxLook;
DWORD g_boxWaitStart = 0;
constexpr DWORD kBoxPatienceMs = 10000;

void CALLBACK LookForMessageBox(HWND, UINT, UINT_PTR id, DWORD) {
  HWND box = ThreadWindowOfClass(L"#32770");
  if (!box) {
    // Not up yet: the next tick looks again, for a while.
    if (GetTickCount() - g_boxWaitStart > kBoxPatienceMs) {
      KillTimer(nullptr, id);
      g_boxLook = nullptr;
    }
    return;
  }
  KillTimer(nullptr, id);
  wchar_t text[1024] = {};
  GetDlgItemTextW(box, 0xFFFF, text, 1024);  // a message box's text has this identifier
  auto look = std::move(g_boxLook);
  g_boxLook = nullptr;
  // The callback runs while the box is still open, so it can inspect it before OK is posted.
  if (look) look(box, text);
  PostMessageW(box, WM_COMMAND, IDOK, 0);
}
}  // namespace

void AnswerNextMessageBox(std::function<void(HWND box, const std::wstring& text)> look) {
  g_boxLook = std::move(look);
  g_boxWaitStart = GetTickCount();
  // Polls every 20 ms instead of firing once, because the box may appear some ticks after this
  // call.
  SetTimer(nullptr, 0, 20, LookForMessageBox);
}

bool PumpUntil(const std::function<bool()>& done) {
  const DWORD start = GetTickCount();
  while (!done() && GetTickCount() - start < 10000) {
    // Sleeps up to 20 ms or until input arrives, so the wait does not spin; after 10 seconds the
    // loop stops and done() is checked a last time.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    toolkit::ProcessMessages();
  }
  return done();
}

bool PaintsColourIn(const toolkit::Surface& surface, const RECT& area, COLORREF colour) {
  RECT client{};
  GetClientRect(surface.Handle(), &client);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  // Sized to the client area and compatible with the screen, so painted colours compare with
  // system colours; pixels outside it read back as invalid.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(memory, bitmap);
  surface.PaintTo(memory);
  bool found = false;
  for (int y = area.top; y < area.bottom && !found; ++y) {
    for (int x = area.left; x < area.right && !found; ++x) {
      found = GetPixel(memory, x, y) == colour;
    }
  }
  // The old bitmap goes back in first, because a bitmap still selected into a DC cannot be
  // deleted.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  return found;
}

CreationVeto::CreationVeto(std::wstring className) : className_(std::move(className)) {
  // The hook procedure is static and gets no context, so it finds the veto through this pointer; a
  // later veto replaces an earlier one.
  current_ = this;
  hook_ = SetWindowsHookExW(WH_CBT, Refuse, nullptr, GetCurrentThreadId());
}

CreationVeto::~CreationVeto() {
  if (hook_) UnhookWindowsHookEx(hook_);
  current_ = nullptr;
}

LRESULT CALLBACK CreationVeto::Refuse(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND && current_) {
    wchar_t name[128] = {};
    GetClassNameW(reinterpret_cast<HWND>(wParam), name, 128);
    // A nonzero answer to HCBT_CREATEWND makes the system fail the creation.
    if (_wcsicmp(name, current_->className_.c_str()) == 0) return 1;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

MainWindowStandIn::MainWindowStandIn()
    : form_(toolkit::FormStyle{.caption = L"USB Vadrel v8.2",
                               .clientWidth = 267,
                               .clientHeight = 261,
                               .minimizeBox = true}) {
  // Created at once but never shown.
  form_.Create();
}

MainWindowStandIn::~MainWindowStandIn() = default;

}  // namespace vadrel::test
