#pragma once
// Starts the image library (start-up version 1) for the lifetime of the object.
#include <windows.h>

#include <cstdint>

namespace corvelle {

// The image library's start-up: true and the token when it started. Tests
// hand a session one that fails.
using GdiplusStartupCall = bool (*)(ULONG_PTR* token);
bool StartGdiplus(ULONG_PTR* token) noexcept;

class GdiplusSession {
 public:
  explicit GdiplusSession(GdiplusStartupCall start = StartGdiplus) noexcept;
  ~GdiplusSession();
  GdiplusSession(const GdiplusSession&) = delete;
  GdiplusSession& operator=(const GdiplusSession&) = delete;

  // True when the start-up call succeeded; the destructor then shuts it down.
  bool Started() const noexcept { return token_ != 0; }
  ULONG_PTR Token() const noexcept { return token_; }

 private:
  ULONG_PTR token_ = 0;
};

}  // namespace corvelle
