// The test program of the ThreadSanitizer step's own test: a test that runs and one that
// skips itself.
#include <gtest/gtest.h>

TEST(Runs, Once)
{
    SUCCEED();
}

TEST(Skips, Itself)
{
    GTEST_SKIP() << "skips itself";
}
