/*
 * Rethrows the exception being handled to learn its type, then sends one formatted line to the
 * debugger.
 */
#include "graphics/caught_exception.h"

#include <cstdio>
#include <exception>

namespace corvelle {

void RecordCaughtException(const char* procedure, UINT message) noexcept {
  const char* what = "an exception of no standard type";
  try {
    throw;
  } catch (const std::exception& caught) {
    // The text stays valid after this inner handler, because the caller's handler still holds the
    // exception.
    what = caught.what();
  } catch (...) {
  }
  // A fixed buffer: recording must not throw in turn.
  char line[512];
  std::snprintf(line, sizeof line, "Corvelle: %s caught %s at message 0x%04X\n", procedure != nullptr ? procedure : "?",
                what != nullptr ? what : "?", message);
  OutputDebugStringA(line);
}

}  // namespace corvelle
