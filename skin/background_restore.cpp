#include "skin/background_restore.h"

#include "skin/skin_state.h"

namespace corvelle {

void RestoreFromBackground(SkinnedWindow* record, const RECT& rect) {
  if (record == nullptr || !record->backBuffer) return;
  record->title.RestoreGround(record->backBuffer.Dc(), rect);
}

void RestoreFromStatusSurface(SkinnedWindow* record, const RECT& rect) {
  if (record == nullptr || !record->backBuffer) return;
  record->status.RestoreGround(record->backBuffer.Dc(), rect);
}

}  // namespace corvelle
