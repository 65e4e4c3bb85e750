/*
 * Traces a top-rounded outline clockwise from the top right corner, and forwards window moves to
 * the parent's container.
 */
#include "widgets/widget_drawing.h"

#include <algorithm>

#include "graphics/gdi_handles.h"
#include "skin/control_background.h"
#include "skin/skin_state.h"

namespace corvelle {

bool AddTopRoundedRectangle(GraphicsPath& path, float x, float y, float width, float height, int cornerSize) {
  // The clamped size is the arc's diameter: 20 gives a radius of 10.
  const float d = static_cast<float>(std::clamp(cornerSize, 1, 100));
  const float right = x + width;
  const float bottom = y + height;
  path.AddArc(right - d, y, d, d, 270.0f, 90.0f);
  path.AddLine(right, y + d / 2, right, bottom);
  path.AddLine(right, bottom, x, bottom);
  path.AddLine(x, bottom, x, y + d / 2);
  path.AddArc(x, y, d, d, 180.0f, 90.0f);
  // Closing draws the top edge, joining the left arc's end to the right arc's start.
  return path.CloseFigure();
}

void NoteParentMoved(HWND window) { NoteParentContainerMoved(window); }

}  // namespace corvelle
