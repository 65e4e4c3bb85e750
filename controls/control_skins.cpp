#include "controls/control_skins.h"

#include "controls/button_skin.h"
#include "controls/check_button_skin.h"
#include "controls/edit_skin.h"
#include "controls/list_control_skin.h"
#include "controls/list_header_skin.h"
#include "controls/message_box_skin.h"
#include "controls/progress_bar_skin.h"
#include "controls/static_skin.h"
#include "controls/toolbar_skin.h"
#include "controls/trackbar_skin.h"
#include "controls/transparent_child_skin.h"
#include "controls/up_down_skin.h"
#include "skin/control_dispatch.h"

namespace corvelle {

namespace {

void InstallPushButtons(SkinnedWindow& record, HWND parent, int, int) { SkinPushButtons(record, parent); }
void InstallCheckButtons(SkinnedWindow& record, HWND parent, int, int) { SkinCheckButtons(record, parent); }
void InstallEditBoxes(SkinnedWindow& record, HWND parent, int, int) { SkinEditBoxes(record, parent); }
void InstallTrackbars(SkinnedWindow& record, HWND parent, int, int) { SkinTrackbars(record, parent); }
void InstallProgressBars(SkinnedWindow& record, HWND parent, int, int) { SkinProgressBars(record, parent); }
void InstallListControls(SkinnedWindow& record, HWND parent, int, int) { SkinListControls(record, parent); }

}  // namespace

void RegisterControlSkins() noexcept {
  ControlSkinTable& table = ControlSkins();
  // Each control skin adds its installer here as it arrives.
  table.installers[static_cast<int>(ControlInstaller::PushButtons)] = &InstallPushButtons;
  table.installers[static_cast<int>(ControlInstaller::CheckButtons)] = &InstallCheckButtons;
  table.drawButtonItem = &DrawButtonItem;
  table.installers[static_cast<int>(ControlInstaller::EditBoxes)] = &InstallEditBoxes;
  table.installers[static_cast<int>(ControlInstaller::Trackbars)] = &InstallTrackbars;
  table.installers[static_cast<int>(ControlInstaller::ProgressBars)] = &InstallProgressBars;
  table.installers[static_cast<int>(ControlInstaller::ListControls)] = &InstallListControls;
  table.installers[static_cast<int>(ControlInstaller::UpDowns)] = &SkinUpDowns;
  table.installers[static_cast<int>(ControlInstaller::ListHeaders)] = &SkinListHeaders;
  table.installers[static_cast<int>(ControlInstaller::Statics)] = &SkinStatics;
  table.installers[static_cast<int>(ControlInstaller::Toolbars)] = &SkinToolbars;
  table.installers[static_cast<int>(ControlInstaller::TransparentChildren)] = &SkinTransparentChildren;
  table.messageBoxProc = &MessageBoxSkinProc;
}

}  // namespace corvelle
