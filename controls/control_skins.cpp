#include "controls/control_skins.h"

#include "controls/transparent_child_skin.h"
#include "skin/control_dispatch.h"

namespace corvelle {

void RegisterControlSkins() noexcept {
  ControlSkinTable& table = ControlSkins();
  // Each control skin adds its installer here as it arrives.
  table.installers[static_cast<int>(ControlInstaller::TransparentChildren)] = &SkinTransparentChildren;
}

}  // namespace corvelle
