#pragma once
// The create/use/destroy leak check of the soak and repaint tests: an action
// repeated after a warm-up must give back what it takes. Each row of the table
// counts one kind of thing and says how much it may grow and why.
#include <functional>
#include <string>
#include <vector>

#include "graphics/drawing_primitives.h"
#include "support/screen_pixels.h"

namespace corvelle::test {

struct LeakRow {
  const char* what;                  // "GDI objects", "memory surfaces", ...
  std::function<long long()> count;  // how many are in use now
  long long allowed;                 // growth allowed over all the repeats
  const char* why;                   // why that much (for allowed > 0)
};

// GDI objects of the process (gdi_object_probe.h), growing by at most `allowed`.
LeakRow GdiObjectsRow(long long allowed = 0, const char* why = "");

// Memory surfaces (drawing_primitives.h) and this thread's top-level windows:
// a life that gives back everything leaves both where they were.
inline LeakRow MemorySurfacesRow() {
  return {"memory surfaces", [] { return static_cast<long long>(MemorySurfaceCount()); }, 0, ""};
}
inline LeakRow ThreadWindowsRow() {
  return {"top-level windows", [] { return static_cast<long long>(ThreadWindowCount()); }, 0, ""};
}

// Runs `action` `warmUps` times (first use fills caches that live for the
// process), notes every row's count, runs it `repeats` times more and expects
// no row to have grown by more than its allowance. `settle` (when given) runs
// before each count, e.g. to let destroyed windows' messages go. Stops
// repeating at a fatal failure inside the action.
void ExpectNothingLeaks(int warmUps, int repeats, const std::function<void()>& action, const std::vector<LeakRow>& rows,
                        const std::function<void()>& settle = {});

}  // namespace corvelle::test
