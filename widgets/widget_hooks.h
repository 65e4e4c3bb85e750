// What the skin engine needs from the canvas widgets, handed to it at start-up
// through its control-skin table (the engine cannot include this folder).
#pragma once

namespace corvelle {

// Sets the dirty flag of every attached canvas widget whose window carries
// record `record`'s index in "Hw_FuID", so its next paint redraws it fully.
void MarkWidgetsDirty(int record);

// Puts the widget entries into the engine's control-skin table. Call once at
// start-up, before any window is skinned.
void RegisterWidgetHooks() noexcept;

}  // namespace corvelle
