#pragma once
// Small RAII owners for GDI and USER handles, their non-owning twins, and scopes
// that select into or borrow a device context and put it back on exit.
#include <windows.h>

#include <type_traits>
#include <utility>

namespace corvelle {

// How each handle kind is freed.
template <typename H>
struct GdiObjectTraits {
  using Handle = H;
  static void Free(H handle) noexcept { DeleteObject(reinterpret_cast<HGDIOBJ>(handle)); }
};
struct MemoryDcTraits {
  using Handle = HDC;
  static void Free(HDC handle) noexcept { DeleteDC(handle); }
};
struct IconTraits {
  using Handle = HICON;
  static void Free(HICON handle) noexcept { DestroyIcon(handle); }
};
struct CursorTraits {
  using Handle = HCURSOR;
  static void Free(HCURSOR handle) noexcept { DestroyCursor(handle); }
};
struct WindowTraits {
  using Handle = HWND;
  static void Free(HWND handle) noexcept {
    if (IsWindow(handle)) DestroyWindow(handle);
  }
};
// Threads and events.
struct KernelHandleTraits {
  using Handle = HANDLE;
  static void Free(HANDLE handle) noexcept { CloseHandle(handle); }
};

// Owns one handle and frees it exactly once. Non-copyable, movable.
template <typename Traits>
class UniqueHandle {
 public:
  using Handle = typename Traits::Handle;

  UniqueHandle() noexcept = default;
  explicit UniqueHandle(Handle handle) noexcept : handle_(handle) {}
  ~UniqueHandle() { reset(); }

  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }

  Handle get() const noexcept { return handle_; }
  explicit operator bool() const noexcept { return handle_ != nullptr; }

  // Gives up ownership without freeing.
  Handle release() noexcept { return std::exchange(handle_, nullptr); }

  // Frees the current handle (if any) and takes the new one.
  void reset(Handle handle = nullptr) noexcept {
    Handle old = std::exchange(handle_, handle);
    if (old != nullptr && old != handle) Traits::Free(old);
  }

 private:
  Handle handle_ = nullptr;
};

// Borrows a handle owned elsewhere (stock objects, a window's DC, a caller's
// bitmap). Never frees it. Freely copyable.
template <typename H>
class HandleRef {
 public:
  HandleRef() noexcept = default;
  HandleRef(H handle) noexcept : handle_(handle) {}  // NOLINT: implicit by design
  template <typename Traits, typename = std::enable_if_t<std::is_same_v<typename Traits::Handle, H>>>
  HandleRef(const UniqueHandle<Traits>& owner) noexcept : handle_(owner.get()) {}  // NOLINT

  H get() const noexcept { return handle_; }
  explicit operator bool() const noexcept { return handle_ != nullptr; }

 private:
  H handle_ = nullptr;
};

using UniqueGdiObject = UniqueHandle<GdiObjectTraits<HGDIOBJ>>;
using UniqueBitmap = UniqueHandle<GdiObjectTraits<HBITMAP>>;
using UniqueBrush = UniqueHandle<GdiObjectTraits<HBRUSH>>;
using UniquePen = UniqueHandle<GdiObjectTraits<HPEN>>;
using UniqueFont = UniqueHandle<GdiObjectTraits<HFONT>>;
using UniqueRegion = UniqueHandle<GdiObjectTraits<HRGN>>;
using UniquePalette = UniqueHandle<GdiObjectTraits<HPALETTE>>;
using UniqueMemoryDc = UniqueHandle<MemoryDcTraits>;
using UniqueIcon = UniqueHandle<IconTraits>;
using UniqueCursor = UniqueHandle<CursorTraits>;
using UniqueWindow = UniqueHandle<WindowTraits>;
using UniqueKernelHandle = UniqueHandle<KernelHandleTraits>;

using GdiObjectRef = HandleRef<HGDIOBJ>;
using BitmapRef = HandleRef<HBITMAP>;
using BrushRef = HandleRef<HBRUSH>;
using PenRef = HandleRef<HPEN>;
using FontRef = HandleRef<HFONT>;
using RegionRef = HandleRef<HRGN>;
using DcRef = HandleRef<HDC>;
using IconRef = HandleRef<HICON>;
using WindowRef = HandleRef<HWND>;

// Selects an object into a DC and selects the previous object back into that
// same DC when the scope ends. Movable; the moved-from scope restores nothing.
// Regions are not selected (selecting one sets the clip and gives back no
// object to restore); use SaveDcScope around clip changes.
class SelectObjectScope {
 public:
  SelectObjectScope() noexcept = default;
  SelectObjectScope(HDC dc, HGDIOBJ object) noexcept
      : dc_(dc),
        previous_(dc != nullptr && object != nullptr && GetObjectType(object) != OBJ_REGION ? SelectObject(dc, object)
                                                                                            : nullptr) {
    if (previous_ == HGDI_ERROR) previous_ = nullptr;
    if (previous_ == nullptr) dc_ = nullptr;
  }
  ~SelectObjectScope() { Restore(); }

  SelectObjectScope(const SelectObjectScope&) = delete;
  SelectObjectScope& operator=(const SelectObjectScope&) = delete;
  SelectObjectScope(SelectObjectScope&& other) noexcept
      : dc_(std::exchange(other.dc_, nullptr)), previous_(std::exchange(other.previous_, nullptr)) {}
  SelectObjectScope& operator=(SelectObjectScope&& other) noexcept {
    if (this != &other) {
      Restore();
      dc_ = std::exchange(other.dc_, nullptr);
      previous_ = std::exchange(other.previous_, nullptr);
    }
    return *this;
  }

  // True when the selection took place (and will be undone).
  bool Selected() const noexcept { return previous_ != nullptr; }
  HDC Dc() const noexcept { return dc_; }
  HGDIOBJ Previous() const noexcept { return previous_; }

  // Puts the previous object back now; the scope then does nothing more.
  void Restore() noexcept {
    if (dc_ != nullptr && previous_ != nullptr) SelectObject(dc_, previous_);
    dc_ = nullptr;
    previous_ = nullptr;
  }

 private:
  HDC dc_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

// SaveDC on entry, RestoreDC on exit: undoes clip, mode, colour and selection
// changes made in between.
class SaveDcScope {
 public:
  explicit SaveDcScope(HDC dc) noexcept : dc_(dc), saved_(dc != nullptr ? SaveDC(dc) : 0) {
    if (saved_ == 0) dc_ = nullptr;
  }
  ~SaveDcScope() {
    if (dc_ != nullptr) RestoreDC(dc_, saved_);
  }
  SaveDcScope(const SaveDcScope&) = delete;
  SaveDcScope& operator=(const SaveDcScope&) = delete;

  bool Saved() const noexcept { return dc_ != nullptr; }
  HDC Dc() const noexcept { return dc_; }

 private:
  HDC dc_ = nullptr;
  int saved_ = 0;
};

// GetDC/ReleaseDC for a window's client area (the screen when the window is null).
class WindowDcScope {
 public:
  explicit WindowDcScope(HWND window) noexcept : window_(window), dc_(GetDC(window)) {}
  ~WindowDcScope() { Reset(); }
  WindowDcScope(const WindowDcScope&) = delete;
  WindowDcScope& operator=(const WindowDcScope&) = delete;
  WindowDcScope(WindowDcScope&& other) noexcept
      : window_(std::exchange(other.window_, nullptr)), dc_(std::exchange(other.dc_, nullptr)) {}
  WindowDcScope& operator=(WindowDcScope&& other) noexcept {
    if (this != &other) {
      Reset();
      window_ = std::exchange(other.window_, nullptr);
      dc_ = std::exchange(other.dc_, nullptr);
    }
    return *this;
  }

  HDC Dc() const noexcept { return dc_; }
  HWND Window() const noexcept { return window_; }
  explicit operator bool() const noexcept { return dc_ != nullptr; }

 private:
  void Reset() noexcept {
    if (dc_ != nullptr) ReleaseDC(window_, dc_);
    dc_ = nullptr;
    window_ = nullptr;
  }
  HWND window_ = nullptr;
  HDC dc_ = nullptr;
};

// GetWindowDC/ReleaseDC: the whole window including the non-client area.
class WholeWindowDcScope {
 public:
  explicit WholeWindowDcScope(HWND window) noexcept : window_(window), dc_(GetWindowDC(window)) {}
  ~WholeWindowDcScope() {
    if (dc_ != nullptr) ReleaseDC(window_, dc_);
  }
  WholeWindowDcScope(const WholeWindowDcScope&) = delete;
  WholeWindowDcScope& operator=(const WholeWindowDcScope&) = delete;

  HDC Dc() const noexcept { return dc_; }
  HWND Window() const noexcept { return window_; }
  explicit operator bool() const noexcept { return dc_ != nullptr; }

 private:
  HWND window_ = nullptr;
  HDC dc_ = nullptr;
};

// BeginPaint/EndPaint for one WM_PAINT.
class PaintScope {
 public:
  explicit PaintScope(HWND window) noexcept : window_(window), paint_{}, dc_(BeginPaint(window, &paint_)) {}
  ~PaintScope() {
    if (dc_ != nullptr) EndPaint(window_, &paint_);
  }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;

  HDC Dc() const noexcept { return dc_; }
  HWND Window() const noexcept { return window_; }
  const PAINTSTRUCT& Paint() const noexcept { return paint_; }
  explicit operator bool() const noexcept { return dc_ != nullptr; }

 private:
  HWND window_ = nullptr;
  PAINTSTRUCT paint_;
  HDC dc_ = nullptr;
};

}  // namespace corvelle
