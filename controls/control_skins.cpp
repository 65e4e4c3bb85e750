#include "controls/control_skins.h"

#include "controls/edit_skin.h"
#include "skin/control_dispatch.h"

namespace corvelle {

void RegisterControlSkins() noexcept {
  ControlSkinTable& table = ControlSkins();
  // Each control skin adds its installer here as it arrives.
  table.installers[static_cast<int>(ControlInstaller::EditBoxes)] = [](int record, HWND parent, int, int) {
    SkinEditBoxes(record, parent);
  };
}

}  // namespace corvelle
