#include "controls/window_picture.h"

#include "graphics/gdi_handles.h"
#include "skin/control_background.h"
#include "skin/skin_state.h"

namespace corvelle {

namespace {

// Leaves `areas`, moved by (dx, dy), out of what `dc` draws.
void LeaveOut(HDC dc, const std::vector<RECT>& areas, int dx, int dy) {
  for (const RECT& area : areas) {
    if (IsRectEmpty(&area)) continue;
    ExcludeClipRect(dc, area.left + dx, area.top + dy, area.right + dx, area.bottom + dy);
  }
}

}  // namespace

void ShowPictureOnWindow(HWND control, HDC picture, int width, int height, const std::vector<RECT>& leftOut) {
  if (control == nullptr || picture == nullptr || width < 1 || height < 1) return;
  WholeWindowDcScope dc(control);
  if (!dc) return;
  LeaveOut(dc.Dc(), leftOut, 0, 0);
  BitBlt(dc.Dc(), 0, 0, width, height, picture, 0, 0, SRCCOPY);
}

void CommitPicture(HWND control, HDC picture, int width, int height, const std::vector<RECT>& leftOut) {
  if (control == nullptr || picture == nullptr || width < 1 || height < 1) return;
  const SkinnedWindow* record = OwningSkinnedWindow(control);
  if (record == nullptr || !record->Composition()) return;
  HDC composition = record->Composition().Dc();
  const RECT target = ControlRectInWindow(control);
  ExcludeVisibleChildren(control, composition);
  LeaveOut(composition, leftOut, target.left, target.top);
  BitBlt(composition, target.left, target.top, width, height, picture, 0, 0, SRCCOPY);
  SelectClipRgn(composition, nullptr);
}

}  // namespace corvelle
