#pragma once
// Catches reads and writes of memory that was freed, as a test sees them. The
// program that links this gets its own operator new and delete: while a guard
// lives, every block allocated with new gets pages of its own, and a block of
// those that is freed is made inaccessible and never handed out again. A touch
// of it afterwards is recorded and let through (its pages are made accessible
// again), so the test goes on and reports it instead of crashing.
#include <windows.h>

#include <cstddef>

namespace corvelle::test {

class FreedMemoryGuard {
 public:
  FreedMemoryGuard();
  ~FreedMemoryGuard();
  FreedMemoryGuard(const FreedMemoryGuard&) = delete;
  FreedMemoryGuard& operator=(const FreedMemoryGuard&) = delete;

  // Touches of freed guarded blocks since the guard began.
  std::size_t Touches() const noexcept;
  // Address of the first touch; null when none.
  const void* FirstTouch() const noexcept;
};

}  // namespace corvelle::test
