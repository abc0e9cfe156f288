// The test program of the test command's own test of its skip count: a test that runs, one
// that skips itself, one that skips with the pictures' reason and one without a reason
// whose TearDown prints that reason, none of them a picture; a picture to look at of the
// updater's, which skips itself unless TARVOLIN_KEEP_PRINTS names a folder; and, with
// SKIPS_FIXTURE_ENVIRONMENT set, a global environment whose SetUp skips every test.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

class SkipsEveryTest : public testing::Environment {
public:
    void SetUp() override
    {
        if (std::getenv("SKIPS_FIXTURE_ENVIRONMENT"))
            GTEST_SKIP() << "the environment skips";
    }
};

testing::Environment *const environment = testing::AddGlobalTestEnvironment(new SkipsEveryTest);

class PrintsThePictureReason : public testing::Test {
protected:
    void TearDown() override { std::puts("TARVOLIN_KEEP_PRINTS names no folder"); }
};

} // namespace

TEST(Runs, Once)
{
    SUCCEED();
}

TEST(Skips, Itself)
{
    GTEST_SKIP() << "skips itself";
}

TEST(Skips, WithThePictureReason)
{
    GTEST_SKIP() << "TARVOLIN_KEEP_PRINTS names no folder";
}

TEST_F(PrintsThePictureReason, SkipsWithoutAReason)
{
    GTEST_SKIP();
}

TEST(UpdaterTest, PictureOfTheWindowDuringADownload)
{
    if (!std::getenv("TARVOLIN_KEEP_PRINTS"))
        GTEST_SKIP() << "TARVOLIN_KEEP_PRINTS names no folder";
}
