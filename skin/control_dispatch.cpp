#include "skin/control_dispatch.h"

#include "skin/skin_state.h"

namespace corvelle {

ControlSkinTable& ControlSkins() noexcept {
  // Lives as long as the process: window procedures may consult it until the last window is gone.
  static ControlSkinTable* table = new ControlSkinTable();
  return *table;
}

void InstallControlSkins(int record, HWND parent, InstallerSequence sequence, int extraWidth, int extraHeight) {
  if (parent == nullptr || !IsWindow(parent)) return;
  const ControlSkinTable& table = ControlSkins();
  for (int i = 0; i < static_cast<int>(ControlInstaller::Count); ++i) {
    const auto which = static_cast<ControlInstaller>(i);
    const bool messageBox = sequence == InstallerSequence::MessageBox;
    if (which == ControlInstaller::Statics && !messageBox) continue;
    if (which == ControlInstaller::TransparentChildren && messageBox) continue;
    if (table.installers[i] != nullptr) table.installers[i](record, parent, extraWidth, extraHeight);
  }
}

bool DispatchButtonDrawItem(int record, const DRAWITEMSTRUCT& item) {
  const ControlSkinTable& table = ControlSkins();
  if (table.drawButtonItem == nullptr || item.hwndItem == nullptr) return false;
  if (ReadProp(item.hwndItem, prop::kOwnerId) < 1 || ReadProp(item.hwndItem, prop::kListId) < 1) return false;
  table.drawButtonItem(record, item);
  return true;
}

}  // namespace corvelle
