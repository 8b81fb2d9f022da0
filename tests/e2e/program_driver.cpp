/*
 * Drives the built program through the system's real input queue and reads its windows from
 * outside the process. Start launches the executable from the build folder and finds the main
 * window by its caption. Every later lookup enumerates top-level windows and keeps only those of
 * the started process, so process_ and main_ are shared state and Start must come first. Clicks
 * and key presses go through SendInput at screen positions, each followed by short sleeps, and
 * Settle waits for the program to go idle. Message boxes are read through their child controls,
 * and their icon is judged from screen pixels.
 */
#include "e2e/program_driver.h"

#include <vector>

namespace vadrel::test {
namespace {

// Input and result of one EnumWindows pass; found stays null when nothing matches.
struct Search {
  DWORD pid;
  const wchar_t* caption;
  const wchar_t* windowClass;
  HWND found;
};

// Returns FALSE to stop at the first match. Windows of other processes, or hidden ones, are
// skipped by returning TRUE. A null caption or class accepts any.
BOOL CALLBACK Match(HWND hwnd, LPARAM param) {
  auto* s = reinterpret_cast<Search*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid != s->pid || !IsWindowVisible(hwnd)) return TRUE;
  wchar_t text[256] = {}, cls[256] = {};
  GetWindowTextW(hwnd, text, 256);
  GetClassNameW(hwnd, cls, 256);
  if (s->caption && wcscmp(text, s->caption) != 0) return TRUE;
  if (s->windowClass && wcscmp(cls, s->windowClass) != 0) return TRUE;
  s->found = hwnd;
  return FALSE;
}

struct Texts {
  std::vector<std::wstring> statics;
  HWND ok = nullptr;
};

BOOL CALLBACK CollectChild(HWND hwnd, LPARAM param) {
  auto* t = reinterpret_cast<Texts*>(param);
  wchar_t cls[64] = {};
  GetClassNameW(hwnd, cls, 64);
  // Statics with the SS_ICON bit are left out, so only text controls are gathered.
  if (_wcsicmp(cls, L"Static") == 0 && !(GetWindowLongW(hwnd, GWL_STYLE) & SS_ICON)) {
    int length = GetWindowTextLengthW(hwnd);
    // The buffer is one longer than the text to make room for the terminator, which resize then
    // drops.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(hwnd, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    t->statics.push_back(text);
  } else if (_wcsicmp(cls, L"Button") == 0 && GetDlgCtrlID(hwnd) == IDOK) {
    t->ok = hwnd;
  }
  return TRUE;
}

// A mouse event with no coordinates acts at the cursor's current position, which MoveMouse sets
// beforehand.
void SendMouse(DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  SendInput(1, &input, sizeof input);
}

}  // namespace

std::wstring ProgramPath() {
  wchar_t dir[MAX_PATH] = {};
  // When the variable is unset, dir stays empty and the result is just "\\app\\USBVadrel.exe".
  GetEnvironmentVariableW(L"VADREL_BUILD_DIR", dir, MAX_PATH);
  std::wstring base = dir;
  // The build folder is a Unix path; Wine reaches it through drive Z:.
  if (!base.empty() && base[0] == L'/') base = L"Z:" + base;
  for (auto& c : base) {
    if (c == L'/') c = L'\\';
  }
  return base + L"\\app\\USBVadrel.exe";
}

ProgramDriver::ProgramDriver() = default;

// Asks the main window to close, allows 5 s for the exit, and otherwise terminates the process
// with exit code 1.
ProgramDriver::~ProgramDriver() {
  if (Running()) {
    if (main_ && IsWindow(main_)) PostMessageW(main_, WM_CLOSE, 0, 0);
    if (!WaitForExit(5000)) TerminateProcess(process_.hProcess, 1);
  }
  if (process_.hProcess) CloseHandle(process_.hProcess);
  if (process_.hThread) CloseHandle(process_.hThread);
}

bool ProgramDriver::Start() {
  std::wstring path = ProgramPath();
  // The path is repeated, quoted, as the first argument, so a folder with spaces stays one
  // argument.
  std::wstring command = L"\"" + path + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (!CreateProcessW(path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process_)) {
    return false;
  }
  // Start fails if no window with exactly this caption shows within 15 s. The process is then left
  // running until the destructor closes it.
  WaitForInputIdle(process_.hProcess, 10000);
  main_ = WaitForWindow(L"USB Vadrel v8.2", nullptr, 15000);
  Settle();
  return main_ != nullptr;
}

bool ProgramDriver::Running() const {
  // A zero-timeout wait returns WAIT_TIMEOUT only while the process is still alive.
  return process_.hProcess && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

bool ProgramDriver::WaitForExit(DWORD milliseconds) {
  return process_.hProcess && WaitForSingleObject(process_.hProcess, milliseconds) == WAIT_OBJECT_0;
}

HWND ProgramDriver::WaitForWindow(const wchar_t* caption, const wchar_t* windowClass,
                                  DWORD milliseconds) const {
  // The unsigned tick difference still measures elapsed time across a counter wrap. The do-while
  // searches at least once even for 0 ms, and then polls every 50 ms.
  DWORD start = GetTickCount();
  do {
    Search s{process_.dwProcessId, caption, windowClass, nullptr};
    EnumWindows(Match, reinterpret_cast<LPARAM>(&s));
    if (s.found) return s.found;
    Sleep(50);
  } while (GetTickCount() - start < milliseconds);
  return nullptr;
}

HWND ProgramDriver::WaitForMessageBox(DWORD milliseconds) const {
  // "#32770" is the dialog class used by system message boxes; any dialog of the process matches.
  return WaitForWindow(nullptr, L"#32770", milliseconds);
}

// The longest static text is taken as the message, so a shorter extra label in the box does not
// win.
std::wstring ProgramDriver::MessageText(HWND box) {
  Texts t;
  EnumChildWindows(box, CollectChild, reinterpret_cast<LPARAM>(&t));
  std::wstring longest;
  for (const auto& s : t.statics) {
    if (s.size() > longest.size()) longest = s;
  }
  return longest;
}

namespace {

BOOL CALLBACK FindIconControl(HWND hwnd, LPARAM param) {
  wchar_t cls[64] = {};
  GetClassNameW(hwnd, cls, 64);
  const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  if (_wcsicmp(cls, L"Static") == 0 && (style & SS_TYPEMASK) == SS_ICON && IsWindowVisible(hwnd)) {
    *reinterpret_cast<HWND*>(param) = hwnd;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

// Copies the icon control's screen rectangle into a 32-bit DIB and counts red pixels. It returns
// false when the box has no visible icon or the icon has no area.
bool ProgramDriver::ShowsErrorIcon(HWND box) {
  HWND icon = nullptr;
  EnumChildWindows(box, FindIconControl, reinterpret_cast<LPARAM>(&icon));
  if (!icon) return false;
  Sleep(300);  // let the box paint itself before its pixels are read off the screen
  RECT r{};
  GetWindowRect(icon, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  if (width <= 0 || height <= 0) return false;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes the bitmap top-down, so row 0 is the icon's top row.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  GdiFlush();
  // The error sign is the only one of the system's message icons drawn in red.
  int red = 0;
  const auto* pixels = static_cast<const DWORD*>(bits);
  for (int i = 0; bits && i < width * height; ++i) {
    const DWORD p = pixels[i];
    // In each 32-bit pixel, bits 16-23 are red, 8-15 green and 0-7 blue. A pixel counts as red
    // when red is at least 0xA0 and both others are below 0x60.
    if (((p >> 16) & 0xFF) >= 0xA0 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60) ++red;
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  // At least a tenth of the pixels must be red. For a 32x32 icon that is 103 pixels, since red *
  // 10 must reach 1024.
  return red * 10 >= width * height;
}

void ProgramDriver::ClickOk(HWND box) {
  Texts t;
  EnumChildWindows(box, CollectChild, reinterpret_cast<LPARAM>(&t));
  // A box without an OK button is left open.
  if (!t.ok) return;
  RECT r{};
  GetClientRect(t.ok, &r);
  // Clicks the centre of the button's client area.
  Click(t.ok, r.right / 2, r.bottom / 2);
}

void ProgramDriver::MoveMouse(HWND window, int x, int y) {
  POINT p{x, y};
  ClientToScreen(window, &p);
  SetCursorPos(p.x, p.y);
  SendMouse(MOUSEEVENTF_MOVE);  // a real move event, so the program sees the mouse enter
  Sleep(60);
}

void ProgramDriver::Click(HWND window, int x, int y, bool right) {
  MoveMouse(window, x, y);
  SendMouse(right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN);
  // Holds the button down briefly, so the program sees a separate press and release.
  Sleep(40);
  SendMouse(right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP);
  Sleep(60);
}

HWND ProgramDriver::DriveList() const { return FindWindowExW(main_, nullptr, L"ListBox", nullptr); }

bool ProgramDriver::SelectDrive(const std::wstring& itemText) {
  HWND list = DriveList();
  if (!list) return false;
  int index = static_cast<int>(SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                            reinterpret_cast<LPARAM>(itemText.c_str())));
  if (index < 0) return false;
  int height = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
  // The click lands 20 px in and on the middle of the item's row. With index 2 and height 16, y is
  // 40.
  Click(list, 20, index * height + height / 2);
  Settle();
  // Success is judged by the list's actual selection, not by the click.
  return SendMessageW(list, LB_GETCURSEL, 0, 0) == index;
}

HWND ProgramDriver::OpenQuickMenu() {
  // A fixed point of the main window's client area, where the menu's button sits.
  Click(main_, 170, 195);
  return WaitForWindow(nullptr, L"#32768", 5000);
}

void ProgramDriver::PressKey(WORD key) {
  // A key-down and a key-up pair for the same virtual key, sent in one call.
  INPUT input[2] = {};
  input[0].type = input[1].type = INPUT_KEYBOARD;
  input[0].ki.wVk = input[1].ki.wVk = key;
  input[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, input, sizeof(INPUT));
  Sleep(80);
}

void ProgramDriver::PressShiftedKey(WORD key) {
  INPUT input[4] = {};
  for (INPUT& one : input) one.type = INPUT_KEYBOARD;
  // The order is Shift down, key down, key up, Shift up.
  input[0].ki.wVk = input[3].ki.wVk = VK_SHIFT;
  input[1].ki.wVk = input[2].ki.wVk = key;
  input[2].ki.dwFlags = input[3].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(4, input, sizeof(INPUT));
  Sleep(80);
}

bool ProgramDriver::SelectDriveWithArrows(const std::wstring& itemText) {
  HWND list = DriveList();
  if (!list) return false;
  const LRESULT wanted = SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>(itemText.c_str()));
  if (wanted < 0) return false;
  const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
  // At most count + 1 checks, each followed by one Down press. If the wanted row is never
  // selected, the final check returns false.
  for (LRESULT step = 0; step <= count; ++step) {
    if (SendMessageW(list, LB_GETCURSEL, 0, 0) == wanted) return true;
    PressKey(VK_DOWN);
    Settle(100);
  }
  return SendMessageW(list, LB_GETCURSEL, 0, 0) == wanted;
}

void ProgramDriver::ChooseQuickCommand(int index) {
  OpenQuickMenu();
  // The first press highlights item 0, so index 4 takes five presses before Enter.
  for (int i = 0; i <= index; ++i) PressKey(VK_DOWN);
  PressKey(VK_RETURN);
}

void ProgramDriver::Settle(DWORD milliseconds) const {
  // Waits for idle up to the limit, then always sleeps the full time as well, so a call never
  // takes less than `milliseconds`.
  if (process_.hProcess) WaitForInputIdle(process_.hProcess, milliseconds);
  Sleep(milliseconds);
}

}  // namespace vadrel::test
