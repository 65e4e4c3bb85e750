#include "skin/control_dispatch.h"

#include "skin/skin_state.h"

namespace corvelle {

ControlSkinTable& ControlSkins() noexcept {
  // Lives as long as the process: window procedures may consult it until the last window is gone.
  static ControlSkinTable* table = new ControlSkinTable();
  return *table;
}

namespace {

using I = ControlInstaller;

// The installers each caller runs, in order. A container's children get the
// window's sequence; only message boxes have statics skinned, and they have
// no click-through children.
constexpr ControlInstaller kWindowSequence[] = {I::PushButtons,  I::CheckButtons,       I::EditBoxes, I::Trackbars,
                                                I::ProgressBars, I::ListControls,       I::UpDowns,   I::ListHeaders,
                                                I::Toolbars,     I::TransparentChildren};
constexpr ControlInstaller kMessageBoxSequence[] = {I::PushButtons,  I::CheckButtons, I::EditBoxes, I::Trackbars,
                                                    I::ProgressBars, I::ListControls, I::UpDowns,   I::ListHeaders,
                                                    I::Statics,      I::Toolbars};

template <size_t N>
void RunSequence(const ControlInstaller (&sequence)[N], SkinnedWindow& record, HWND parent, int extraWidth,
                 int extraHeight) {
  const ControlSkinTable& table = ControlSkins();
  for (const ControlInstaller which : sequence) {
    const ControlInstallerFn installer = table.installers[static_cast<int>(which)];
    if (installer != nullptr) installer(record, parent, extraWidth, extraHeight);
  }
}

}  // namespace

void InstallControlSkins(SkinnedWindow& record, HWND parent, InstallerSequence sequence, int extraWidth,
                         int extraHeight) {
  if (parent == nullptr || !IsWindow(parent)) return;
  switch (sequence) {
    case InstallerSequence::Window:
    case InstallerSequence::Container: RunSequence(kWindowSequence, record, parent, extraWidth, extraHeight); break;
    case InstallerSequence::MessageBox:
      RunSequence(kMessageBoxSequence, record, parent, extraWidth, extraHeight);
      break;
  }
}

bool DispatchButtonDrawItem(const DRAWITEMSTRUCT& item) {
  const ControlSkinTable& table = ControlSkins();
  // Other owner-drawn items of skinned controls (a header's) are the application's to draw.
  if (table.drawButtonItem == nullptr || item.hwndItem == nullptr || item.CtlType != ODT_BUTTON) return false;
  if (ControlEntryOf(item.hwndItem) == nullptr) return false;
  table.drawButtonItem(item);
  return true;
}

}  // namespace corvelle
