/*
 * Implements windowless graphic controls drawn on a Surface window that paints them, tracks hover
 * and presses, and delivers clicks. Painting keeps a cached bitmap of the background plus the
 * leading run of pre-composable controls, rebuilt when it is missing or the client size changes;
 * the later controls are painted over it each time, off screen first. Mouse messages go through
 * ControlAt into ButtonDown, ButtonUp and MouseMoved, which keep hovered_, pressed_ and clicking_
 * consistent. Notifications from child windows are reflected back to the child that sent them.
 */
#include "toolkit/surface.h"

#include <windowsx.h>

#include "toolkit/child_control.h"

namespace vadrel::toolkit {

GraphicControl::GraphicControl(Surface& owner, RECT bounds) : owner_(owner), bounds_(bounds) {}

void GraphicControl::SetBounds(RECT bounds) {
  // A pre-composable control lives in the cached picture, so the cache is dropped; the old area
  // and the new one are both invalidated.
  if (CanBePreComposed()) owner_.DropComposedPictures();
  Invalidate();
  bounds_ = bounds;
  Invalidate();
}

void GraphicControl::Invalidate() const { owner_.InvalidateArea(bounds_); }

void Surface::InvalidateArea(const RECT& area) const {
  if (Handle()) InvalidateRect(Handle(), &area, FALSE);
}

void Surface::PaintTo(HDC dc) const {
  RECT client{};
  GetClientRect(Handle(), &client);
  size_t firstLive = 0;
  while (firstLive < controls_.size() && controls_[firstLive]->CanBePreComposed()) ++firstLive;
  // Rebuilt when there is no cached picture or the client size differs from the one it was built
  // for.
  if (!composed_ || composedSize_.cx != client.right || composedSize_.cy != client.bottom) {
    const base::MemoryDc memory(CreateCompatibleDC(dc));
    composed_.Reset(CreateCompatibleBitmap(dc, client.right, client.bottom));
    composedSize_ = SIZE{client.right, client.bottom};
    HGDIOBJ old = SelectObject(memory.Get(), composed_.Get());
    const base::BrushHandle brush(CreateSolidBrush(background));
    FillRect(memory.Get(), &client, brush.Get());
    for (size_t i = 0; i < firstLive; ++i) controls_[i]->Paint(memory.Get());
    SelectObject(memory.Get(), old);
  }
  const base::MemoryDc memory(CreateCompatibleDC(dc));
  HGDIOBJ old = SelectObject(memory.Get(), composed_.Get());
  BitBlt(dc, 0, 0, client.right, client.bottom, memory.Get(), 0, 0, SRCCOPY);
  SelectObject(memory.Get(), old);
  // The live controls are drawn after the cached picture, in list order, above it.
  for (size_t i = firstLive; i < controls_.size(); ++i) controls_[i]->Paint(dc);
}

GraphicControl* Surface::ControlAt(POINT p) const {
  // Searched from last to first, so the control added last wins where controls overlap.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    if ((*it)->Contains(p)) return it->get();
  }
  return nullptr;
}

void Surface::AttachHints() {
  for (const auto& control : controls_) {
    if (control->hint.empty()) continue;
    if (!hints_) hints_ = std::make_unique<Tooltip>(Handle());
    // The control's address serves as the tool id, and its current bounds as the hint's area.
    hints_->AddArea(reinterpret_cast<UINT_PTR>(control.get()), control->Bounds(), control->hint);
  }
}

void Surface::MouseMoved(POINT p) {
  if (!trackingLeave_) {
    // Leave tracking is asked for once; WM_MOUSELEAVE clears the flag, so the next move asks
    // again.
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, Handle(), 0};
    trackingLeave_ = TrackMouseEvent(&track) != FALSE;
  }
  // While a click runs, the clicked control keeps its look: the windows of the command it
  // started, and its final message, come and go over it.
  if (clicking_) return;
  // While a button is held the pressed control keeps the mouse, as with capture.
  HoverOver(pressed_ ? (pressed_->Contains(p) ? pressed_ : nullptr) : ControlAt(p));
}

void Surface::HoverOver(GraphicControl* now) {
  if (now == hovered_) return;
  GraphicControl* left = hovered_;
  hovered_ = now;
  if (left && left->onMouseLeave) left->onMouseLeave();
  if (now && now->onMouseEnter) now->onMouseEnter();
}

void Surface::ButtonDown(MouseButton button, POINT p) {
  GraphicControl* target = ControlAt(p);
  // A press outside every control does nothing and does not capture the mouse.
  if (!target) return;
  pressed_ = target;
  // Capture makes the release reach ButtonUp even outside the window.
  SetCapture(Handle());
  if (target->onMouseDown) target->onMouseDown(button);
}

void Surface::ButtonUp(MouseButton button, POINT p) {
  GraphicControl* target = pressed_;
  if (!target) return;
  pressed_ = nullptr;
  if (GetCapture() == Handle()) ReleaseCapture();
  // The click comes first and the release after the click handler returns, so a command
  // started by the click runs, to its final message, with the pressed picture shown.
  const bool clicked = button == MouseButton::Left && target->Contains(p) && target->onClick;
  if (clicked) {
    clicking_ = true;
    // Clears clicking_ even when onClick throws.
    struct ClickInProgress {
      bool& flag;
      ~ClickInProgress() { flag = false; }
    } inProgress{clicking_};
    target->onClick();
  }
  if (target->onMouseUp) target->onMouseUp(button);
  // Stops here when the window has no handle any more, for instance after a handler closed it.
  if (!Handle()) return;
  // A click may have lasted long (a whole command): the pointer is where it is now, not
  // where the button was released.
  if (clicked) {
    HoverAtCursor();
  } else {
    MouseMoved(p);
  }
}

void Surface::HoverAtCursor() {
  POINT cursor{};
  GraphicControl* now = nullptr;
  // Only a cursor over this window itself, not over another window in front of it, can hover a
  // control; otherwise nothing is hovered.
  if (GetCursorPos(&cursor) && WindowFromPoint(cursor) == Handle()) {
    ScreenToClient(Handle(), &cursor);
    now = ControlAt(cursor);
  }
  HoverOver(now);
}

LRESULT Surface::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_ERASEBKGND:
      // Erasing is skipped because WM_PAINT covers the whole client area.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(Handle(), &ps);
      RECT client{};
      GetClientRect(Handle(), &client);
      // Painted off screen first so the layered pictures never flicker.
      {
        const base::MemoryDc memory(CreateCompatibleDC(dc));
        const base::BitmapHandle bitmap(CreateCompatibleBitmap(dc, client.right, client.bottom));
        HGDIOBJ old = SelectObject(memory.Get(), bitmap.Get());
        PaintTo(memory.Get());
        BitBlt(dc, 0, 0, client.right, client.bottom, memory.Get(), 0, 0, SRCCOPY);
        SelectObject(memory.Get(), old);
      }
      EndPaint(Handle(), &ps);
      return 0;
    }
    case WM_PRINTCLIENT:
      // Painting into a caller's DC goes directly, without the off-screen step.
      PaintTo(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_MOUSEMOVE:
      MouseMoved(p);
      return 0;
    case WM_MOUSELEAVE:
      trackingLeave_ = false;
      // While a press or click runs, the hovered control keeps its look; the hover is settled
      // again when the release is handled.
      if (hovered_ && !pressed_ && !clicking_) {
        GraphicControl* left = hovered_;
        hovered_ = nullptr;
        if (left->onMouseLeave) left->onMouseLeave();
      }
      return 0;
    case WM_LBUTTONDOWN:
      ButtonDown(MouseButton::Left, p);
      return 0;
    case WM_RBUTTONDOWN:
      ButtonDown(MouseButton::Right, p);
      return 0;
    case WM_MBUTTONDOWN:
      ButtonDown(MouseButton::Middle, p);
      return 0;
    case WM_LBUTTONUP:
      ButtonUp(MouseButton::Left, p);
      return 0;
    case WM_RBUTTONUP:
      ButtonUp(MouseButton::Right, p);
      return 0;
    case WM_MBUTTONUP:
      ButtonUp(MouseButton::Middle, p);
      return 0;
    case WM_CAPTURECHANGED:
      // Someone else took the mouse (a window drag, a menu): the press is over.
      if (reinterpret_cast<HWND>(lParam) != Handle()) pressed_ = nullptr;
      return 0;
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR: {
      LRESULT answer = 0;
      // Handed to the child control the message is about; if none takes it, default processing
      // follows.
      if (ReflectToChild(message, wParam, lParam, answer)) return answer;
      break;
    }
    case WM_SETCURSOR:
      // Only for the cursor in this window's own client area: controls with handCursor get the
      // hand, and everything else gets the default.
      if (reinterpret_cast<HWND>(wParam) == Handle() && LOWORD(lParam) == HTCLIENT) {
        POINT cursor;
        GetCursorPos(&cursor);
        ScreenToClient(Handle(), &cursor);
        GraphicControl* control = ControlAt(cursor);
        if (control && control->handCursor) {
          SetCursor(LoadCursorW(nullptr, IDC_HAND));
          return TRUE;
        }
      }
      break;
  }
  return Window::HandleMessage(message, wParam, lParam);
}

}  // namespace vadrel::toolkit
