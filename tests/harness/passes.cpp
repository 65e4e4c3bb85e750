// The control case: one test that passes, reached to the end of the run.
#include <gtest/gtest.h>

TEST(Passes, Once) { EXPECT_EQ(2 + 2, 4); }
