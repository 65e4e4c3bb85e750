#include "controls/control_skins.h"

#include "skin/control_dispatch.h"

namespace corvelle {

void RegisterControlSkins() noexcept {
  ControlSkinTable& table = ControlSkins();
  // Each control skin adds its installer here as it arrives.
  (void)table;
}

}  // namespace corvelle
