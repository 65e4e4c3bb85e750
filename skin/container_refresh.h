// Marking the cached pictures of a skinned window's controls stale, so that
// their next paint draws them anew over the window's new backdrop.
#pragma once

#include <windows.h>

namespace corvelle {

// For the skin record of `window` (a skinned top-level window or any window
// inside one): every container is marked for repaint and told its parent
// moved; unless `onlyContainers`, labels, toolbars and scrollable controls
// are marked too, and so are the canvas widgets that belong to the record.
void MarkContainersDirty(HWND window, bool onlyContainers);

}  // namespace corvelle
