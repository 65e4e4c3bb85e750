#include "skin/background_restore.h"

namespace corvelle {

void RestoreFromBackground(int, const RECT&) {}
void RestoreFromStatusSurface(int, const RECT&) {}

}  // namespace corvelle
