// What the skinned window procedure's two units share besides the record's
// own message handlers (declared with the record).
#pragma once

#include <windows.h>

#include "skin/control_message.h"
#include "skin/skin_state.h"

namespace corvelle {

// One message on its way through the skinned window procedure.
using SkinMessage = WindowMessage;

// Shows or hides the record's shadow window, if it has one.
void ShowShadow(const SkinnedWindow& record, bool show);

// Child windows stretched with the window.
void LayoutAnchoredPanes(const SkinnedWindow& record, int width, int height);

}  // namespace corvelle
