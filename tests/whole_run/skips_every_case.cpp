// A test program whose every case skips itself (GTEST_SKIP), as a program's
// cases may where the machine lacks what they need: it ran them all.
#include <gtest/gtest.h>

TEST(SkipsEveryCase, SkipsWithAReason) {
    GTEST_SKIP() << "skipped on purpose";
}

TEST(SkipsInASecondSuite, Skips) {
    GTEST_SKIP();
}
