#include "skin/background_restore.h"

#include "skin/skin_state.h"

namespace corvelle {

void RestoreFromBackground(SkinnedWindow* record, const RECT& rect) {
  if (record == nullptr || !record->BackBuffer()) return;
  record->Title().RestoreGround(record->BackBuffer().Dc(), rect);
}

void RestoreFromStatusSurface(SkinnedWindow* record, const RECT& rect) {
  if (record == nullptr || !record->BackBuffer()) return;
  record->Status().RestoreGround(record->BackBuffer().Dc(), rect);
}

}  // namespace corvelle
