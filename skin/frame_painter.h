// Drawing of a skinned top-level window: backdrop, frame, title bar, caption
// buttons and status bar, rendered into the record's back buffer and copied
// to the screen; plus the layout of caption buttons and status items.
#pragma once

#include <windows.h>

namespace corvelle {

class SkinnedWindow;  // skin/skin_state.h

class Graphics;  // graphics/gdiplus_wrappers.h

// Full repaint of `record` into its surfaces (back buffer, title and
// status caches, composition image). With `toScreen` the whole result is
// copied to the window (through a DC of its own: `hdc` may be clipped to part
// of it) and the skinned children are asked to repaint. Returns false for a
// null record.
bool PaintSkinWindow(SkinnedWindow* record, HDC hdc, bool toScreen);

// After a change of the client size: gives a framed window the region of its
// new size and makes the whole window wait for the full repaint. False for a
// null record or an empty client area.
bool PrepareFrameForNewSize(SkinnedWindow* record);

// Copies the back buffer to the window, leaving the skinned children out:
// with `area` (client coordinates) only that part, into the given paint DC.
bool BlitBackBuffer(SkinnedWindow* record, HDC hdc, const RECT* area = nullptr);

// Icon and outlined title text. With `full` it draws into `g` (opened on the
// back buffer) and nothing else; otherwise it restores its area from the
// title cache and copies the result to the window. `text` null = window text.
bool PaintTitle(SkinnedWindow* record, Graphics* g, bool full, const char* text = nullptr);

// One caption button (1-based `button`), plain, hovered (`hoverAlpha`
// 0-240) or pressed. Redraws only that button from the title cache.
bool PaintCaptionButton(SkinnedWindow* record, int button, Graphics* g, bool full, bool pressed, int hoverAlpha);

// One status item (1-based `item`), restored from the status cache first
// when not `full`.
bool PaintStatusItem(SkinnedWindow* record, Graphics* g, bool full, int item);

// Rectangles of the caption buttons and their tooltip tools.
bool LayoutCaptionButtons(SkinnedWindow* record);

// Status bar rectangle and item rectangles.
bool LayoutStatusBar(SkinnedWindow* record);

// Makes the window's own skinned child controls repaint over the new backdrop.
bool RefreshSkinnedChildren(SkinnedWindow* record);

}  // namespace corvelle
