// A test program whose second test ends the process with exit code 0: the
// runner must not count it as passed.
#include <gtest/gtest.h>

#include <cstdlib>

TEST(EndsEarly, Passes) { EXPECT_TRUE(true); }

TEST(EndsEarly, ExitsHalfway) { std::exit(0); }

TEST(EndsEarly, NeverRuns) { FAIL() << "runs after the exit"; }
