// A canvas widget as the engine sees it: a window whose client area a widget
// draws itself. An attached canvas is in the registry beside the skinned
// windows while it is attached, so the engine and the widgets find it from
// its window in one step, without reading a window property.
#pragma once

#include <windows.h>

namespace corvelle {

class Canvas {
 public:
  Canvas() = default;
  // Leaves the registry when still in it, so no window leads to a dead canvas.
  virtual ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // The window the canvas is attached to; null when none.
  HWND CanvasWindow() const noexcept { return window_; }
  // The canvas paints its whole client area itself, and what lies in it clips
  // against that area.
  bool PaintsClientArea() const noexcept { return paintsClientArea_; }
  // Skinned controls placed in the canvas take their background from its
  // picture.
  bool HostsControls() const noexcept { return hostsControls_; }
  // The nearest canvas hosting controls above this one; null when none.
  HWND HostAncestor() const noexcept { return hostAncestor_; }
  // The canvas's last picture of its client area; null before its first paint.
  HDC Picture() const noexcept { return picture_; }

 protected:
  // Makes `window` lead to this canvas; false when it leads to another one,
  // or this one is attached elsewhere already.
  bool Enrol(HWND window) noexcept;
  // The window leads nowhere any more; the canvas keeps none of its values.
  void Withdraw() noexcept;
  void SetPaintsClientArea(bool paints) noexcept { paintsClientArea_ = paints; }
  void SetHostsControls(bool hosts, HWND ancestor) noexcept {
    hostsControls_ = hosts;
    hostAncestor_ = hosts ? ancestor : nullptr;
  }
  void SetPicture(HDC picture) noexcept { picture_ = picture; }

 private:
  HWND window_ = nullptr;
  bool paintsClientArea_ = false;
  bool hostsControls_ = false;
  HWND hostAncestor_ = nullptr;
  HDC picture_ = nullptr;
};

// The canvas attached to `window`, null when none.
Canvas* CanvasOf(HWND window) noexcept;

// Whether `window` is a canvas whose picture is the background of the
// skinned controls in it.
inline bool IsCanvasHost(HWND window) noexcept {
  const Canvas* canvas = CanvasOf(window);
  return canvas != nullptr && canvas->HostsControls();
}

// The nearest ancestor of `window` that is a canvas hosting controls; null
// when none.
HWND NearestCanvasHost(HWND window) noexcept;

}  // namespace corvelle
