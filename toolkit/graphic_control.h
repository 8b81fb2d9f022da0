#pragma once
#include <windows.h>

#include <functional>
#include <string>

namespace vadrel::toolkit {

class Surface;

enum class MouseButton { Left, Right, Middle };

// A control without a window of its own, drawn by its surface in creation order and
// reached by the surface's hit-testing (the last created control under the mouse wins).
class GraphicControl {
 public:
  GraphicControl(Surface& owner, RECT bounds);
  virtual ~GraphicControl() = default;
  GraphicControl(const GraphicControl&) = delete;
  GraphicControl& operator=(const GraphicControl&) = delete;

  const RECT& Bounds() const { return bounds_; }
  void SetBounds(RECT bounds);
  bool Contains(POINT p) const { return PtInRect(&bounds_, p) != FALSE; }
  Surface& Owner() const { return owner_; }
  void Invalidate() const;

  virtual void Paint(HDC dc) const = 0;
  // True for a control that looks the same until it is told otherwise (a picture), so its
  // surface may draw it once into the pre-composed backdrop instead of at every paint.
  virtual bool CanBePreComposed() const { return false; }

  bool handCursor = false;
  std::wstring hint;  // shown as a tooltip while the mouse rests on the control
  std::function<void()> onMouseEnter;
  std::function<void()> onMouseLeave;
  std::function<void(MouseButton)> onMouseDown;
  std::function<void(MouseButton)> onMouseUp;
  std::function<void()> onClick;

 private:
  Surface& owner_;
  RECT bounds_;
};

// left, top, width, height as the window tables give them.
inline RECT Box(int left, int top, int width, int height) {
  return RECT{left, top, left + width, top + height};
}

}  // namespace vadrel::toolkit
