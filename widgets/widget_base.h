#pragma once
// Shared base of the canvas widgets. An attached widget is reached from its
// window in one step: it is a canvas in the engine's registry while it is
// attached, and only its own window leads to it.
#include <windows.h>

#include "skin/canvas.h"

namespace corvelle {

class WidgetBase;

// The widget attached to `window`, null when none.
WidgetBase* WidgetInstanceForWindow(HWND window) noexcept;

class WidgetBase : public Canvas {
 public:
  WidgetBase() noexcept = default;
  // Detaches when still attached, so no window leads to a dead widget.
  virtual ~WidgetBase();
  WidgetBase(const WidgetBase&) = delete;
  WidgetBase& operator=(const WidgetBase&) = delete;

  // Clears the base fields.
  virtual void ReleaseMembers() noexcept;
  // Every message of the attached window arrives here; the default passes it to
  // the previous window procedure.
  virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  // Marks dirty and invalidates the whole window without erasing.
  void Invalidate() noexcept;
  void SetDirty(int flag) noexcept { dirty = flag; }
  int IsDirty() const noexcept { return dirty; }
  // The window the widget is attached to; null when none.
  HWND GetWindow() const noexcept { return CanvasWindow(); }
  // Names the attachment for other code to read (> 0 while attached; never
  // reused in the process). Nothing finds a widget by it.
  int GetInstanceNumber() const noexcept { return instanceNumber; }
  void SetPaintedSize(int width, int height) noexcept {
    paintedWidth = width;
    paintedHeight = height;
  }
  int PaintedWidth() const noexcept { return paintedWidth; }
  int PaintedHeight() const noexcept { return paintedHeight; }

  // Registering, then installing the message entry as the window's procedure.
  // Returns the instance number, 0 on failure (null window, this widget
  // already attached, the window already leading to a widget).
  int AttachToWindow(HWND window) noexcept;
  // Registration only (steps before subclassing): takes a new instance number
  // and makes the window lead to this widget. Returns the number, 0 as above.
  int RegisterInstance(HWND window) noexcept;
  // Puts the message entry in front of the window's own procedure.
  bool InstallMessageEntry() noexcept;
  // Restores the previous procedure, makes the window lead nowhere, clears the
  // fields.
  void DetachFromWindow() noexcept;
  bool IsAttached() const noexcept { return instanceNumber > 0; }

  WNDPROC PreviousProc() const noexcept { return previousProc_; }
  LRESULT CallPreviousProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  int dirty = 0;
  int instanceNumber = 0;
  int paintedWidth = 0;
  int paintedHeight = 0;

 private:
  WNDPROC previousProc_ = nullptr;
};

}  // namespace corvelle
