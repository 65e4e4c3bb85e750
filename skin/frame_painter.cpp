#include "skin/frame_painter.h"

#include "graphics/window_properties.h"
#include "skin/control_background.h"
#include "graphics/drawing_primitives.h"
#include "graphics/gdi_handles.h"
#include "skin/backdrop_painter.h"
#include "skin/frame_paint_support.h"
#include "skin/skin_state.h"
#include "skin/surface_graphics.h"

namespace corvelle {

namespace {

using frame::Box;

// The window's region as the system keeps it (it may store it simplified);
// empty when the window has none.
UniqueRegion WindowRegion(HWND window) {
  UniqueRegion region(CreateRectRgn(0, 0, 0, 0));
  if (region && GetWindowRgn(window, region.get()) == ERROR) region.reset();
  return region;
}

// The round corners: the system clips the window to them. The region is reset
// first and the frame is re-positioned so that the new region takes effect on
// a window whose size has just changed. A window of the same size that still
// has the region set last time keeps it: setting it again changes nothing on
// the screen, yet costs three frame changes, each a round trip to the display.
void ApplyWindowShape(SkinnedWindow& record, int width, int height) {
  frame::PaintCache& cache = frame::PaintCacheOf(record);
  const HWND window = record.Window();
  if (cache.shape && cache.shapeSize.cx == width && cache.shapeSize.cy == height) {
    const UniqueRegion current = WindowRegion(window);
    if (current && EqualRgn(current.get(), cache.shape.get())) return;
  }
  SetWindowRgn(window, nullptr, FALSE);
  SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetRoundedWindowRegion(window, width, height, false);
  cache.shape = WindowRegion(window);
  cache.shapeSize = SIZE{width, height};
}

// Copies the back buffer to the screen; a given hdc stays the caller's.
void CopyWholeBackBuffer(const SkinnedWindow& record, HDC given, int width, int height) {
  if (!record.BackBuffer()) return;
  HDC dc = ExcludeChildWindows(record.Window(), given);
  if (dc == nullptr) return;
  BitBlt(dc, 0, 0, width, height, record.BackBuffer().Dc(), 0, 0, SRCCOPY);
  if (given == nullptr) {
    ReleaseDC(record.Window(), dc);
  } else {
    SelectClipRgn(dc, nullptr);
  }
}

// Copies one area of the back buffer into a paint DC; the children are only
// looked at when one of them covers part of the area.
void CopyBackBufferArea(const SkinnedWindow& record, HDC hdc, const RECT& area) {
  if (!record.BackBuffer() || area.right <= area.left || area.bottom <= area.top) return;
  const bool clipped = ChildWindowOver(record.Window(), area);
  if (clipped) ExcludeChildWindows(record.Window(), hdc);
  BitBlt(hdc, area.left, area.top, area.right - area.left, area.bottom - area.top, record.BackBuffer().Dc(), area.left,
         area.top, SRCCOPY);
  if (clipped) SelectClipRgn(hdc, nullptr);
}

// Marks an entry of any of the lists that cache a picture of the control.
void MarkForRedraw(SkinnedWindow& record, HWND control) {
  for (ControlList* list : {&record.Containers(), &record.Toolbars(), &record.Labels(), &record.Scrollables()}) {
    if (ControlEntry* entry = list->At(list->Find(control))) entry->needsRepaint = true;
  }
}

void InvalidateVisibleChildren(HWND window) {
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (IsWindowVisible(child)) InvalidateRect(child, nullptr, TRUE);
  }
}

}  // namespace

bool PaintSkinWindow(SkinnedWindow* record, HDC hdc, bool toScreen) {
  if (record == nullptr) return false;
  int width = 0;
  int height = 0;
  if (!frame::ClientSize(record->Window(), &width, &height)) return false;

  if (record->Look().framed && toScreen) ApplyWindowShape(*record, width, height);

  frame::PrepareSurface(record->BackBuffer(), width, height);
  HDC back = record->BackBuffer().Dc();
  {
    SurfaceGraphics surface(back);
    Graphics& g = surface.Get();
    PaintBackdrop(*record, g, back, width, height);

    if (record->Look().framed) {
      surface.Sync();
      PaintFrameBorder(*record, back, width, height);
      surface.Sync();
      record->Title().KeepGround(back, width);
      frame::PaintCacheOf(*record).captionLooks.Forget();
    }
    if (record->Status().Height() > 0) {
      surface.Sync();
      record->Status().KeepGround(back);
    }
    if (record->Look().framed) {
      if (record->Title().ShowsText()) PaintTitle(record, &g, true);
      for (int i = 1; i <= record->Caption().Count(); ++i) {
        PaintCaptionButton(record, i, &g, true, false, 0);
      }
    }
    if (record->Status().Height() > 0) {
      for (int i = 1; i <= record->Status().ItemCount(); ++i) PaintStatusItem(record, &g, true, i);
    }
    surface.Sync();
  }

  frame::PrepareSurface(record->Composition(), width, height);
  BitBlt(record->Composition().Dc(), 0, 0, width, height, back, 0, 0, SRCCOPY);
  SetWindowProperty(record->Window(), prop::kCompositionDc, reinterpret_cast<HANDLE>(record->Composition().Dc()));

  if (toScreen) {
    // Not through `hdc`: a paint DC is clipped to what was invalid when the
    // paint began, measured against the region the window had then, and a
    // full repaint must reach every pixel of the window as it is now.
    (void)hdc;
    CopyWholeBackBuffer(*record, nullptr, width, height);
    RefreshSkinnedChildren(record);
  }
  record->Repaint().Painted(width, height);
  return true;
}

bool PrepareFrameForNewSize(SkinnedWindow* record) {
  if (record == nullptr) return false;
  int width = 0;
  int height = 0;
  if (!frame::ClientSize(record->Window(), &width, &height) || width <= 0 || height <= 0) return false;
  // The region of the old size would clip the new frame (a grown window
  // would show what lies behind it), and only what the change uncovered would
  // be painted (a shrunk window none at all).
  if (record->Look().framed) ApplyWindowShape(*record, width, height);
  // No erase: the composition image still holds the old size's picture.
  InvalidateRect(record->Window(), nullptr, FALSE);
  return true;
}

bool BlitBackBuffer(SkinnedWindow* record, HDC hdc, const RECT* area) {
  if (record == nullptr) return false;
  // After a show the paint DC is clipped to what the show uncovered; the
  // whole window is copied through a DC of its own instead.
  if (record->Repaint().PaintedOnShow()) hdc = nullptr;
  if (hdc != nullptr && area != nullptr) {
    CopyBackBufferArea(*record, hdc, *area);
    return true;
  }
  RECT window{};
  if (!GetWindowRect(record->Window(), &window)) return false;
  CopyWholeBackBuffer(*record, hdc, window.right - window.left, window.bottom - window.top);
  return true;
}

bool RefreshSkinnedChildren(SkinnedWindow* record) {
  if (record == nullptr) return false;
  HWND window = record->Window();
  auto directChild = [window](const ControlEntry& entry) {
    return entry.hwnd != nullptr && GetParent(entry.hwnd) == window;
  };

  // Controls that keep a cached picture of their background: drop the
  // cache, then repaint them and what they hold.
  for (ControlList* list : {&record->Containers(), &record->Toolbars(), &record->Labels(), &record->Scrollables()}) {
    for (const auto& entry : *list) {
      if (!entry || !directChild(*entry)) continue;
      HWND control = entry->hwnd;
      MarkForRedraw(*record, control);
      InvalidateRect(control, nullptr, TRUE);
      InvalidateVisibleChildren(control);
    }
  }
  for (ControlList* list : {&record->ComboBoxes(), &record->Edits()}) {
    for (const auto& entry : *list) {
      if (entry && directChild(*entry)) InvalidateRect(entry->hwnd, nullptr, TRUE);
    }
  }
  for (ControlList* list : {&record->Buttons(), &record->Trackbars(), &record->ProgressBars(), &record->UpDowns()}) {
    for (const auto& entry : *list) {
      if (entry && directChild(*entry)) InvalidateRect(entry->hwnd, nullptr, FALSE);
    }
  }
  return true;
}

}  // namespace corvelle
