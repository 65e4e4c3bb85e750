/*
 * Lets the record's title or status bar copy its kept ground over one rectangle of the back
 * buffer, provided that buffer exists.
 */
#include "skin/background_restore.h"

#include "skin/skin_state.h"

namespace corvelle {

void RestoreFromBackground(SkinRecord* record, const RECT& rect) {
  if (record == nullptr || !record->backBuffer) return;
  record->title.RestoreGround(record->backBuffer.Dc(), rect);
}

void RestoreFromStatusSurface(SkinRecord* record, const RECT& rect) {
  if (record == nullptr || !record->backBuffer) return;
  record->status.RestoreGround(record->backBuffer.Dc(), rect);
}

}  // namespace corvelle
