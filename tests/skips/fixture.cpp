// The test program of the test command's own test of its skip count: a test that runs, one
// that skips itself, and a picture to look at, which skips itself unless
// TARVOLIN_KEEP_PRINTS names a folder.
#include <gtest/gtest.h>

#include <cstdlib>

TEST(Runs, Once)
{
    SUCCEED();
}

TEST(Skips, Itself)
{
    GTEST_SKIP() << "skips itself";
}

TEST(Picture, OfAWindow)
{
    if (!std::getenv("TARVOLIN_KEEP_PRINTS"))
        GTEST_SKIP() << "TARVOLIN_KEEP_PRINTS names no folder";
}
