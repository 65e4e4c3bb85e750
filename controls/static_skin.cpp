#include "controls/static_skin.h"

#include <algorithm>
#include <memory>
#include <string>

#include "graphics/caught_exception.h"
#include "graphics/drawing_primitives.h"
#include "graphics/gdi_handles.h"
#include "graphics/gdiplus_wrappers.h"
#include "graphics/glow_text.h"
#include "graphics/image.h"
#include "graphics/window_subclass.h"
#include "skin/control_background.h"
#include "skin/control_message.h"
#include "skin/skin_state.h"

namespace corvelle {

namespace {

// The skin of a static, null when the window has none (any more).
StaticSkin* SkinOf(HWND hwnd) {
  StaticSkin* skin = ControlEntryOfAs<StaticSkin>(hwnd);
  return skin != nullptr && skin->hwnd == hwnd ? skin : nullptr;
}

// Window text as labels read it: GetWindowTextA, else WM_GETTEXT.
std::string StaticText(HWND hwnd) {
  std::string text;
  const int length = GetWindowTextLengthA(hwnd);
  if (length > 0) {
    // One more byte for the terminating null. The reported length can exceed the real one, so the
    // text is then cut to the count actually copied.
    text.assign(static_cast<size_t>(length) + 1, '\0');
    text.resize(static_cast<size_t>(std::max(0, GetWindowTextA(hwnd, &text[0], length + 1))));
  }
  if (text.empty()) {
    const LRESULT size = SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0);
    if (size > 0) {
      text.assign(static_cast<size_t>(size) + 1, '\0');
      const LRESULT got =
          SendMessageA(hwnd, WM_GETTEXT, static_cast<WPARAM>(size + 1), reinterpret_cast<LPARAM>(&text[0]));
      text.resize(static_cast<size_t>(std::max<LRESULT>(0, got)));
    }
  }
  return text;
}

// Only spaces count as blank, and so does an empty text; a tab or a line break makes the text
// count as visible.
bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// Only tells whether there is a picture at all. The control keeps the handle, so it must not be
// deleted here.
HANDLE StaticImage(HWND hwnd) {
  HANDLE image = reinterpret_cast<HANDLE>(SendMessageA(hwnd, STM_GETICON, 0, 0));
  if (image == nullptr) image = reinterpret_cast<HANDLE>(SendMessageA(hwnd, STM_GETIMAGE, IMAGE_BITMAP, 0));
  return image;
}

}  // namespace

void StaticSkin::DrawBitmapKind(Graphics& g, int w, int h, bool* drawn) const {
  HANDLE handle = reinterpret_cast<HANDLE>(SendMessageA(hwnd, STM_GETIMAGE, IMAGE_BITMAP, 0));
  if (handle == nullptr) handle = reinterpret_cast<HANDLE>(SendMessageA(hwnd, STM_GETICON, 0, 0));
  if (handle == nullptr) {
    *drawn = false;
    return;
  }
  Bitmap bitmap;
  if (!bitmap.FromGdiBitmap(static_cast<HBITMAP>(handle))) {
    bitmap.Dispose();
    bitmap.FromIcon(static_cast<HICON>(handle));
  }
  const float iw = static_cast<float>(bitmap.Width());
  const float ih = static_cast<float>(bitmap.Height());
  switch (fitMode_) {
    case 3: g.DrawImage(bitmap, 0, 0, static_cast<float>(w), static_cast<float>(h)); break;
    case 2: g.DrawImage(bitmap, (w - iw) / 2, (h - ih) / 2); break;
    case 1: g.DrawImage(bitmap, w - iw, h - ih); break;
    default: g.DrawImage(bitmap, 0, 0); break;
  }
}

void StaticSkin::DrawIconKind(HDC dc, int w, int h) const {
  HICON icon = reinterpret_cast<HICON>(SendMessageA(hwnd, STM_GETICON, 0, 0));
  if (icon == nullptr) return;
  if (fitMode_ == 3) {
    DrawIconEx(dc, 0, 0, icon, w, h, 0, nullptr, DI_NORMAL);
  } else {
    DrawIcon(dc, 0, 0, icon);
  }
}

// Draws the static's look onto `paintDc`, the DC of its own paint.
void StaticSkin::Paint(HDC paintDc) const {
  const HWND c = hwnd;
  RECT client{};
  GetClientRect(c, &client);
  const int w = client.right;
  const int h = client.bottom;
  MemorySurface surface = ComposeControlBackground(c, client);
  if (!surface) return;
  bool drawn = true;
  {
    Graphics g(surface.Dc());
    if (kind_ == kStaticText) {
      const std::string text = StaticText(c);
      GlowTextOptions options;
      options.blur = 4;
      options.family = fontFamily_.c_str();
      options.style = fontStyle_;
      options.size = static_cast<float>(fontSize_);
      const RectF layout{-2.0f, 0.0f, static_cast<float>(w + fontSize_ + 4), static_cast<float>(h)};
      DrawGlowText(g, text.c_str(), layout, 0x000000, 0xFFFFFF, options);
    } else if (kind_ == kStaticBitmap) {
      DrawBitmapKind(g, w, h, &drawn);
    }
  }
  if (kind_ == kStaticIcon) DrawIconKind(surface.Dc(), w, h);
  if (!drawn) return;
  SaveDcScope saved(paintDc);
  // Grown by the skin, the text may reach under a neighbour (a button below
  // it), which must stay whole. Other statics (an empty icon beside the text)
  // only show the same background, and must not cut the text.
  ExcludeSiblingsAbove(c, paintDc, "Static");
  ExcludeChildWindows(c, paintDc);
  BitBlt(paintDc, 0, 0, w, h, surface.Dc(), 0, 0, SRCCOPY);
}

LRESULT StaticSkin::OnDestroy(const Message& m) {
  for (const char* name : {prop::kBackgroundBrush, prop::kBackgroundBitmap}) DeletePropertyObject(m.hwnd, name);
  return m.PassOn();
}

LRESULT StaticSkin::OnMove(const Message& m) {
  InvalidateRect(m.hwnd, nullptr, TRUE);
  return m.PassOn();
}

// The new text is on the screen when the call returns, drawn by the static's
// own paint (when the static still has its skin then).
LRESULT StaticSkin::OnSetText(const Message& m) {
  const LRESULT result = m.PassOn();
  PaintStatic(m.hwnd);
  return result;
}

LRESULT StaticSkin::OnPaint(const Message& m) {
  const StaticSkin* skin = m.entry;
  if (skin == nullptr) return m.PassOn();
  const bool picture = skin->kind_ == kStaticBitmap || skin->kind_ == kStaticIcon;
  const bool ownPaint = picture ? StaticImage(m.hwnd) == nullptr : IsBlank(StaticText(m.hwnd));
  if (ownPaint) {
    RECT client{};
    GetClientRect(m.hwnd, &client);
    MemorySurface surface = ComposeControlBackground(m.hwnd, client);
    PaintScope paint(m.hwnd);
    // The system static would first fill its whole client area with its
    // colour brush, hiding the background: the composed background alone
    // stands for a blank text or an empty picture.
    ExcludeSiblingsAbove(m.hwnd, paint.Dc(), "Static");
    if (surface) BitBlt(paint.Dc(), 0, 0, client.right, client.bottom, surface.Dc(), 0, 0, SRCCOPY);
  } else {
    PaintScope paint(m.hwnd);
    skin->Paint(paint.Dc());
  }
  return DefWindowProcA(m.hwnd, m.message, m.wParam, m.lParam);
}

LRESULT StaticSkin::OnEraseBackground(const Message& m) {
  const HDC dc = reinterpret_cast<HDC>(m.wParam);
  SetBkMode(dc, TRANSPARENT);
  const char* colour = IsWindowEnabled(m.hwnd) ? prop::kTextColour : prop::kDisabledTextColour;
  return static_cast<LRESULT>(SetTextColor(dc, static_cast<COLORREF>(ReadProp(m.hwnd, colour))));
}

LRESULT StaticSkin::OnWindowPosChanging(const Message& m) {
  NoteParentContainerMoved(m.hwnd);
  return m.PassOn();
}

LRESULT StaticSkin::Close(const Message& m) {
  const LRESULT result = m.PassOn();
  RestoreWindowProc(m.hwnd, &StaticWndProc, SavedWindowProc(m.hwnd, prop::kOldProc), prop::kOldProc);
  return result;
}

LRESULT StaticSkin::Handle(const Message& m) {
  switch (m.message) {
    case WM_DESTROY: return OnDestroy(m);
    case WM_MOVE: return OnMove(m);
    case WM_SETTEXT: return OnSetText(m);
    case WM_PAINT: return OnPaint(m);
    case WM_ERASEBKGND: return OnEraseBackground(m);
    case WM_WINDOWPOSCHANGING: return OnWindowPosChanging(m);
    case WM_NCDESTROY: return Close(m);
    default: return m.PassOn();
  }
}

// Tests for set bits, not for equal values. SS_BITMAP is 0xE, binary 1110, whose lowest bit is
// clear, so it fails the icon test for binary 11 and matches the second one.
int StaticKindOfStyle(LONG_PTR style) {
  if ((style | 3) == style) return kStaticIcon;
  if ((style | 0xE) == style) return kStaticBitmap;
  return kStaticText;
}

// The first match wins: a style with both SS_CENTERIMAGE and SS_REALSIZECONTROL is centred, not
// stretched.
int StaticFitModeOfStyle(LONG_PTR style) {
  if ((style & SS_CENTERIMAGE) != 0) return 2;
  if ((style & SS_REALSIZECONTROL) != 0) return 3;
  if ((style & SS_RIGHTJUST) != 0) return 1;
  return 0;
}

void SkinStatics(SkinnedWindow& record, HWND parent, int extraWidth, int extraHeight) {
  if (!SkinEngine().controlColourHandling) return;
  for (HWND child = FindWindowExA(parent, nullptr, "Static", nullptr); child != nullptr;
       child = FindWindowExA(parent, child, "Static", nullptr)) {
    if (record.Statics().Find(child) != 0) continue;
    const ControlFont font = ReadControlFont(child);
    const LONG_PTR style = GetWindowLongPtrA(child, GWL_STYLE);
    const int kind = StaticKindOfStyle(style);
    auto skin = std::make_unique<StaticSkin>(kind, kind == kStaticText ? 0 : StaticFitModeOfStyle(style), font.family,
                                             font.size != 0 ? font.size : 12, font.style);
    skin->hwnd = child;
    if (kind == kStaticText) {
      const RECT r = ChildRectInParent(child);
      SetWindowPos(child, nullptr, r.left, r.top, r.right - r.left + extraWidth, r.bottom - r.top + extraHeight,
                   SWP_NOZORDER | SWP_NOOWNERZORDER);
    }
    StaticSkin& kept = record.Statics().Take(record, child, std::move(skin));
    kept.oldWndProc = InstallWindowProc(child, &StaticWndProc, prop::kOldProc);
  }
}

void PaintStatic(HWND control) {
  if (SkinOf(control) == nullptr || !IsWindow(control)) return;
  RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunControlSkin<StaticSkin>("StaticWndProc", &StaticWndProc, &StaticSkin::Handle, hwnd, message, wParam, lParam,
                                    WithoutEntry::Dispatch);
}

}  // namespace corvelle
