// Erasing parts of a skinned window's back buffer from its caches before a
// caption button, the title or a status item is redrawn.
#pragma once

#include <windows.h>

namespace corvelle {

struct SkinRecord;  // skin/skin_state.h

// Copies `rect` (window client coordinates) from the record's title cache to
// the same place in its back buffer. No record or missing surfaces: nothing.
void RestoreFromBackground(SkinRecord* record, const RECT& rect);

// Copies `rect` (window client coordinates) from the record's status cache,
// whose origin is the top-left corner of the status bar, into the back buffer.
void RestoreFromStatusSurface(SkinRecord* record, const RECT& rect);

}  // namespace corvelle
