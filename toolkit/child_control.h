#pragma once
#include <windows.h>

#include <string>

namespace vadrel::toolkit {

// A control of one of the system's classes (button, edit, tabs) owned by one of our
// objects. The control is subclassed so its own messages reach HandleOwnMessage, and the
// surface it sits on hands back the notifications it sends upwards (commands, owner
// drawing, colours, WM_NOTIFY), so each control keeps its behaviour to itself instead of
// growing its window's switch. The control dies with its parent or with this object.
class ChildControl {
 public:
  ChildControl() = default;
  ChildControl(const ChildControl&) = delete;
  ChildControl& operator=(const ChildControl&) = delete;
  virtual ~ChildControl();

  HWND Handle() const { return hwnd_; }
  void SetFont(HFONT font);
  // The control's window text: a button's caption, a field's contents.
  std::wstring Text() const;

 protected:
  // Creates and subclasses the control; throws CreationError when the system refuses.
  // `id` is the control's identifier, for those who look controls up by it (the dialog
  // keys look for IDOK and IDCANCEL).
  void CreateChild(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style,
                   RECT bounds, HWND parent, UINT id = 0);
  // A notification the control sent its parent; true when it was answered here.
  virtual bool OnParentNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // Messages sent to the control itself; the default is the system class's behaviour.
  virtual LRESULT HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT CallOriginal(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  friend bool ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

  HWND hwnd_ = nullptr;
  WNDPROC original_ = nullptr;
};

// For a parent window: gives a notification (WM_COMMAND, WM_NOTIFY, WM_DRAWITEM and the
// WM_CTLCOLOR... colour requests) back to the object that owns the sending control. False when the
// sender is not one of ours or did not answer.
bool ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

}  // namespace vadrel::toolkit
