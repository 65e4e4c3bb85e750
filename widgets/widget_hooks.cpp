#include "widgets/widget_hooks.h"

#include "skin/control_background.h"
#include "skin/control_dispatch.h"
#include "skin/skin_state.h"
#include "widgets/widget_base.h"

namespace corvelle {

void MarkWidgetsDirty(const SkinRecord& record) {
  for (int number = 1; number <= WidgetTableSize(); ++number) {
    const WidgetTableEntry* entry = WidgetTableEntryAt(number);
    if (entry == nullptr || entry->free != 0 || entry->entryWindow == nullptr || !entry->auxEntry2) continue;
    if (FindSkinRecordFor(entry->entryWindow) != &record) continue;
    entry->auxEntry2(kWidgetSetDirty, 1);
  }
}

void RegisterWidgetHooks() noexcept { ControlSkins().markWidgetsDirty = MarkWidgetsDirty; }

}  // namespace corvelle
