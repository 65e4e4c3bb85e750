/*
 * Ties GDI+ start-up and shutdown to one object: the constructor keeps the token when start-up
 * succeeds, and the destructor shuts down for a non-zero token, so zero marks a session that did
 * not start.
 */
#include "graphics/gdiplus_session.h"

#include <gdiplus.h>

namespace corvelle {

bool StartGdiplus(ULONG_PTR* token) noexcept {
  Gdiplus::GdiplusStartupInput input;
  input.GdiplusVersion = 1;
  input.DebugEventCallback = nullptr;
  input.SuppressBackgroundThread = FALSE;
  input.SuppressExternalCodecs = FALSE;
  return Gdiplus::GdiplusStartup(token, &input, nullptr) == Gdiplus::Ok;
}

GdiplusSession::GdiplusSession(GdiplusStartupCall start) noexcept {
  ULONG_PTR token = 0;
  if (start != nullptr && start(&token)) token_ = token;
}

GdiplusSession::~GdiplusSession() {
  if (token_ != 0) Gdiplus::GdiplusShutdown(token_);
}

}  // namespace corvelle
