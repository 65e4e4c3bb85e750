#include "widgets/widget_hooks.h"

#include "skin/control_background.h"
#include "skin/control_dispatch.h"
#include "skin/skin_state.h"
#include "widgets/widget_base.h"

namespace corvelle {

namespace {

// Marks the widget of `window` dirty when it has one and `record` is the
// nearest skinned window around it.
BOOL CALLBACK MarkWidgetDirty(HWND window, LPARAM record) {
  WidgetBase* widget = WidgetInstanceForWindow(window);
  if (widget != nullptr && FindSkinnedWindowFor(window) == reinterpret_cast<const SkinnedWindow*>(record)) {
    widget->SetDirty(1);
  }
  return TRUE;
}

}  // namespace

void MarkWidgetsDirty(const SkinnedWindow& record) {
  // A null parent would walk every top-level window instead.
  if (record.Window() == nullptr) return;
  const LPARAM target = reinterpret_cast<LPARAM>(&record);
  MarkWidgetDirty(record.Window(), target);
  EnumChildWindows(record.Window(), MarkWidgetDirty, target);
}

void RegisterWidgetHooks() noexcept { ControlSkins().markWidgetsDirty = MarkWidgetsDirty; }

}  // namespace corvelle
