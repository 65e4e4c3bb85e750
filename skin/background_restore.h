// Erasing parts of a skinned window's back buffer from its caches before a
// caption button, the title or a status item is redrawn.
#pragma once

#include <windows.h>

namespace corvelle {

class SkinnedWindow;  // skin/skin_state.h

// Copies `rect` (window client coordinates) from the record's title cache to
// the same place in its back buffer. No record or missing surfaces: nothing.
void RestoreFromBackground(SkinnedWindow* record, const RECT& rect);

// Copies `rect` (window client coordinates) of the status bar's kept ground
// into the back buffer. No record, buffer or ground: nothing.
void RestoreFromStatusSurface(SkinnedWindow* record, const RECT& rect);

}  // namespace corvelle
