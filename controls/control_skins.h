// The control skins announce themselves to the skin engine here.
#pragma once

namespace corvelle {

// Fills the engine's control-skin table with every control skin's installer
// and drawing entry. Call once at start-up, before any window is skinned.
void RegisterControlSkins() noexcept;

}  // namespace corvelle
