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
  void SetUp() override {
    resources::RegisterNamedResources();
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_PROGRESS_CLASS |
                                                       ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
  }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

std::function<void()> g_pending;

void CALLBACK RunPending(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  auto action = std::move(g_pending);
  g_pending = nullptr;
  if (action) action();
}

}  // namespace

std::vector<std::wstring> Lines(const std::wstring& text) {
  std::vector<std::wstring> lines;
  size_t start = 0;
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
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

void ClickAt(HWND surface, POINT p) {
  const LPARAM at = MAKELPARAM(p.x, p.y);
  SendMessageW(surface, WM_MOUSEMOVE, 0, at);
  SendMessageW(surface, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(surface, WM_LBUTTONUP, 0, at);
}

void RunInsideNextLoop(std::function<void()> action) {
  g_pending = std::move(action);
  SetTimer(nullptr, 0, 1, RunPending);
}

bool PumpUntil(const std::function<bool()>& done) {
  const DWORD start = GetTickCount();
  while (!done() && GetTickCount() - start < 10000) {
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
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  return found;
}

MainWindowStandIn::MainWindowStandIn()
    : form_(toolkit::FormStyle{L"USB Vadrel v8.2", 267, 261, toolkit::Border::None, true, false}) {
  form_.Create();
}

MainWindowStandIn::~MainWindowStandIn() = default;

}  // namespace vadrel::test
