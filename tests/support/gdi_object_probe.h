#pragma once
// Counting the GDI objects a process holds where GetGuiResources cannot (Wine
// answers 0): probe how many more objects can be created before creation fails.
#include <cstddef>

namespace corvelle::test {

// How many more GDI objects this process can create right now. Creates solid
// brushes in bulk until creation fails (or `limit` is reached), then frees them
// all. Takes a fraction of a second; run it on the thread that owns the GDI
// work under test, with nothing else creating objects meanwhile.
std::size_t GdiObjectHeadroom(std::size_t limit = 200000);

// GDI objects in use: GetGuiResources where the system reports it, otherwise
// the probe's complement against Wine's per-process handle table (65,536
// entries, a few of which Wine keeps for itself, so compare figures rather
// than trusting the absolute value).
std::size_t GdiObjectsInUse();

// Before/after helper for soak tests: remembers the figure at construction.
class GdiObjectBaseline {
 public:
  GdiObjectBaseline() : start_(GdiObjectsInUse()) {}
  std::size_t Start() const { return start_; }
  // Objects in use now minus at the start (negative when fewer).
  long long Growth() const { return static_cast<long long>(GdiObjectsInUse()) - static_cast<long long>(start_); }

 private:
  std::size_t start_;
};

}  // namespace corvelle::test
