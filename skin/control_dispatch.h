// Hand-over of a skinned window's child controls to the skins of their
// classes. The control skins live above the engine, so the engine only knows
// them through this table, which they fill at start-up.
#pragma once

#include <windows.h>

namespace corvelle {

class SkinnedWindow;  // skin/skin_state.h

// Installers, in the order they run.
enum class ControlInstaller : int {
  PushButtons,
  CheckButtons,
  EditBoxes,
  Trackbars,
  ProgressBars,
  ListControls,
  UpDowns,
  ListHeaders,
  Statics,
  Toolbars,
  TransparentChildren,
  Count
};

// Which parent the children belong to.
enum class InstallerSequence { Window, Container, MessageBox };

// Takes the direct children of `parent` that belong to one control family
// into `record`'s lists. `extraWidth`/`extraHeight` are only used by
// the statics installer (how much each text static grows).
using ControlInstallerFn = void (*)(SkinnedWindow& record, HWND parent, int extraWidth, int extraHeight);
using ButtonDrawItemFn = void (*)(const DRAWITEMSTRUCT& item);
using MarkWidgetsDirtyFn = void (*)(const SkinnedWindow& record);

struct ControlSkinTable {
  ControlInstallerFn installers[static_cast<int>(ControlInstaller::Count)] = {};
  ButtonDrawItemFn drawButtonItem = nullptr;
  MarkWidgetsDirtyFn markWidgetsDirty = nullptr;
  // The window procedure of a skinned message box: it paints, fades in and
  // tears down what the engine sets up. Without it message boxes keep the
  // system look.
  WNDPROC messageBoxProc = nullptr;
};

// The process-wide table; empty entries are skipped.
ControlSkinTable& ControlSkins() noexcept;

// Runs the installers of `sequence` on the direct children of `parent`.
void InstallControlSkins(SkinnedWindow& record, HWND parent, InstallerSequence sequence, int extraWidth = 0,
                         int extraHeight = 0);

// Draws an owner-drawn button of a skinned window through its skin. True when
// the item belongs to a skinned control and was handed over.
bool DispatchButtonDrawItem(const DRAWITEMSTRUCT& item);

}  // namespace corvelle
