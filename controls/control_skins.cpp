#include "controls/control_skins.h"

#include "controls/message_box_skin.h"
#include "controls/static_skin.h"
#include "skin/control_dispatch.h"

namespace corvelle {

void RegisterControlSkins() noexcept {
  ControlSkinTable& table = ControlSkins();
  // Each control skin adds its installer here as it arrives.
  table.installers[static_cast<int>(ControlInstaller::Statics)] = &SkinStatics;
  table.messageBoxProc = &MessageBoxSkinProc;
}

}  // namespace corvelle
