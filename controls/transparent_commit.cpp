/*
 * Copies a drawn surface at its own size, leaving out pixels of the key colour, either onto the
 * control's window or into the composition image of the skinned window that owns it. Null handles
 * and empty sizes do nothing.
 */
#include "controls/transparent_commit.h"

#include "graphics/gdi_handles.h"
#include "skin/control_background.h"
#include "skin/skin_state.h"

namespace corvelle {

void BlitKeyedToWindow(HWND control, HDC surface, int width, int height, std::initializer_list<RECT> excluded) {
  if (control == nullptr || surface == nullptr || width < 1 || height < 1) return;
  WholeWindowDcScope dc(control);
  if (!dc) return;
  for (const RECT& rect : excluded) {
    // Cut from the clip before the copy, so pixels already in these places stay.
    if (!IsRectEmpty(&rect)) ExcludeClipRect(dc.Dc(), rect.left, rect.top, rect.right, rect.bottom);
  }
  GdiTransparentBlt(dc.Dc(), 0, 0, width, height, surface, 0, 0, width, height, kSkinKeyColour);
}

void CommitKeyedImage(HWND control, HDC surface, int width, int height) {
  if (control == nullptr || surface == nullptr || width < 1 || height < 1) return;
  const SkinRecord* record = OwningSkinRecord(control);
  if (record == nullptr || !record->backgroundCopy) return;
  HDC composition = record->backgroundCopy.Dc();
  const RECT target = ControlRectInWindow(control);
  ExcludeVisibleChildren(control, composition);
  GdiTransparentBlt(composition, target.left, target.top, width, height, surface, 0, 0, width, height, kSkinKeyColour);
  // The composition DC outlives this call; a clip left behind would cut holes in later drawing.
  SelectClipRgn(composition, nullptr);
}

}  // namespace corvelle
