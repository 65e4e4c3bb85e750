/*
 * Copies the top rows of a picture into a surface the bar owns and hands rectangles of it back at
 * the same coordinates. Restoring does nothing while no surface exists.
 */
#include "skin/title_bar.h"

#include "graphics/drawn_area.h"
#include "skin/frame_paint_support.h"

namespace corvelle {

// Both are defaulted here because deleting the unique_ptr's DrawnArea needs the complete type.
TitleBar::TitleBar() = default;
TitleBar::~TitleBar() = default;

void TitleBar::KeepGround(HDC picture, int width) {
  frame::PrepareSurface(ground_, width, height_);
  BitBlt(ground_.Dc(), 0, 0, width, height_, picture, 0, 0, SRCCOPY);
}

void TitleBar::RestoreGround(HDC target, const RECT& area) const {
  if (!ground_ || target == nullptr) return;
  BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, ground_.Dc(), area.left, area.top,
         SRCCOPY);
}

DrawnArea& TitleBar::Drawn() {
  if (!drawn_) drawn_ = std::make_unique<DrawnArea>();
  return *drawn_;
}

}  // namespace corvelle
