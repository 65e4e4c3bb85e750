#include "skin/container_refresh.h"

#include "skin/container_state.h"
#include "skin/control_background.h"
#include "skin/control_dispatch.h"
#include "skin/skin_state.h"

namespace corvelle {

void MarkContainersDirty(HWND window, bool onlyContainers) {
  SkinnedWindow* record = FindSkinnedWindowFor(window);
  if (record == nullptr) return;
  for (const auto& entry : record->Containers()) {
    if (!entry) continue;
    entry->needsRepaint = true;
    if (auto* container = dynamic_cast<ContainerState*>(entry.get())) container->SetParentMoved(true);
  }
  if (onlyContainers) return;
  for (ControlList* list : {&record->Labels(), &record->Toolbars(), &record->Scrollables()}) {
    for (const auto& entry : *list) {
      if (entry) entry->needsRepaint = true;
    }
  }
  // The widgets live above the engine; they mark themselves through the hook.
  if (const MarkWidgetsDirtyFn markWidgets = ControlSkins().markWidgetsDirty) markWidgets(*record);
}

}  // namespace corvelle
