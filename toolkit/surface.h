#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "base/unique_handle.h"
#include "toolkit/graphic_control.h"
#include "toolkit/label.h"
#include "toolkit/picture.h"
#include "toolkit/tooltip.h"
#include "toolkit/window.h"

namespace vadrel::toolkit {

// A window that owns graphic controls, paints them in creation order and gives them
// their mouse events: enter and leave, down with capture, click only when the left button
// is released inside, then up. WM_PAINT and WM_PRINTCLIENT share PaintTo, so a test can
// paint into a memory DC and look at the pixels.
class Surface : public Window {
 public:
  Surface() = default;

  template <typename T, typename... Args>
  T& Add(Args&&... args) {
    auto control = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T& ref = *control;
    controls_.push_back(std::move(control));
    return ref;
  }

  void PaintTo(HDC dc) const;
  // Forgets the pre-composed pictures; the next paint composes them again.
  void DropComposedPictures() const { composed_.Reset(); }
  void InvalidateArea(const RECT& area) const;
  // The topmost control under a client point, or nullptr.
  GraphicControl* ControlAt(POINT p) const;

  COLORREF background = GetSysColor(COLOR_BTNFACE);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Gives the hinted controls their tooltips; call once the native window exists.
  void AttachHints();

 private:
  void MouseMoved(POINT p);
  void ButtonDown(MouseButton button, POINT p);
  void ButtonUp(MouseButton button, POINT p);
  // Leave for the control the mouse was over, enter for `now` (either may be nullptr).
  void HoverOver(GraphicControl* now);
  void HoverAtCursor();

  std::vector<std::unique_ptr<GraphicControl>> controls_;
  // The background and the pictures below every other control, composed once: drawing
  // alpha pictures costs milliseconds a paint, and a busy window repaints many times a
  // second.
  mutable base::BitmapHandle composed_;
  mutable SIZE composedSize_{0, 0};
  GraphicControl* hovered_ = nullptr;
  GraphicControl* pressed_ = nullptr;
  bool trackingLeave_ = false;
  bool clicking_ = false;  // a click handler runs
  std::unique_ptr<Tooltip> hints_;
};

}  // namespace vadrel::toolkit
