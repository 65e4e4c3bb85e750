// What the skin engine needs from the canvas widgets, handed to it at start-up
// through its control-skin table (the engine cannot include this folder).
#pragma once

namespace corvelle {

class SkinnedWindow;  // skin/skin_state.h

// Sets the dirty flag of every attached canvas widget inside `record`'s
// window, so its next paint redraws it fully.
void MarkWidgetsDirty(const SkinnedWindow& record);

// Puts the widget entries into the engine's control-skin table. Call once at
// start-up, before any window is skinned.
void RegisterWidgetHooks() noexcept;

}  // namespace corvelle
