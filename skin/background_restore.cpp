#include "skin/background_restore.h"

#include "skin/skin_state.h"

namespace corvelle {

void RestoreFromBackground(SkinRecord* record, const RECT& rect) {
  if (record == nullptr || !record->backBuffer || !record->titleCache) return;
  BitBlt(record->backBuffer.Dc(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
         record->titleCache.Dc(), rect.left, rect.top, SRCCOPY);
}

void RestoreFromStatusSurface(SkinRecord* record, const RECT& rect) {
  if (record == nullptr || !record->backBuffer) return;
  record->status.RestoreGround(record->backBuffer.Dc(), rect);
}

}  // namespace corvelle
