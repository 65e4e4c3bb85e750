// A test program whose tests all pass but whose process then ends with a
// failing exit code (as a crash while it shuts down does): the runner must not
// count it as passed, and must say how it ended.
#include <gtest/gtest.h>

#include <cstdlib>

TEST(FailsAtExit, PassesThenArrangesABadEnd) {
  std::atexit([] { std::_Exit(3); });
  EXPECT_TRUE(true);
}
