/*
 * Judges a leak by difference: each row's counter is read once after the warm-up runs and once
 * after the repeats, and its growth is held against that row's allowance. The first readings sit
 * in a vector parallel to the rows, so row i is compared with before[i].
 */
#include "support/leak_check.h"

#include <gtest/gtest.h>

#include "support/gdi_object_probe.h"

namespace corvelle::test {

LeakRow GdiObjectsRow(long long allowed, const char* why) {
  return {"GDI objects", [] { return static_cast<long long>(GdiObjectsInUse()); }, allowed, why};
}

void ExpectNothingLeaks(int warmUps, int repeats, const std::function<void()>& action, const std::vector<LeakRow>& rows,
                        const std::function<void()>& settle) {
  for (int i = 0; i < warmUps; ++i) action();
  if (settle) settle();
  std::vector<long long> before;
  before.reserve(rows.size());
  for (const LeakRow& row : rows) before.push_back(row.count());
  for (int i = 0; i < repeats; ++i) {
    action();
    // A fatal assertion returns only from the action itself, so the loop has to ask for it. Counts
    // taken after a half-done action would say nothing about leaks.
    if (::testing::Test::HasFatalFailure()) return;
  }
  if (settle) settle();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const long long now = rows[i].count();
    EXPECT_LE(now - before[i], rows[i].allowed)
        << rows[i].what << ": " << before[i] << " before " << repeats << " repeats, " << now << " after"
        << (rows[i].allowed > 0 ? std::string(" (allowed ") + std::to_string(rows[i].allowed) + ": " + rows[i].why + ")"
                                : std::string());
  }
}

}  // namespace corvelle::test
