// Rectangles of the caption buttons and the status-bar items.
#include "skin/frame_paint_support.h"
#include "skin/frame_painter.h"

namespace corvelle {

bool LayoutCaptionButtons(SkinnedWindow* record) {
  if (record == nullptr || !IsWindow(record->Window())) return false;
  int width = 0;
  int height = 0;
  if (!frame::ClientSize(record->Window(), &width, &height)) return false;

  record->Caption().Layout(width);
  return true;
}

bool LayoutStatusBar(SkinnedWindow* record) {
  if (record == nullptr || !IsWindow(record->Window())) return false;
  int width = 0;
  int height = 0;
  if (!frame::ClientSize(record->Window(), &width, &height)) return false;
  record->Status().Layout(record->Look().framed ? frame::kBorder : 0, width, height);
  return true;
}

}  // namespace corvelle
