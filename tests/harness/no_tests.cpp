// A test program with no tests at all: the runner must not count it as passed.
#include <gtest/gtest.h>

namespace {
[[maybe_unused]] int unused_translation_unit_anchor = 0;
}
