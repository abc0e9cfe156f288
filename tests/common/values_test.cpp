#include "common/modMain.h"
#include "c_locale.h"
#include "scripted_services.h"

#include <gtest/gtest.h>
#include <limits>

using namespace modMain;
using platform::Variant;

TEST(LeadingNumber, ReadsTheFrontOfATextAsValDoes)
{
    struct Case { const char *text; double expected; };
    const Case cases[] = {
        {"", 0}, {"abc", 0}, {"12abc", 12}, {" 1 2 3", 123}, {"\t-\n1.5x", -1.5}, {"1.2.3", 1.2},
        {".5", 0.5}, {"-.25", -0.25}, {"1e3", 1000}, {"2D2", 200}, {"1E", 1}, {"1E+", 1}, {"1,5", 1},
        {"&H10", 16}, {"&HFFFF", -1}, {"&O17", 15}, {"+7", 7}, {"-", 0}, {"- 1 2", -12},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// Beyond the double range the reading is infinite, under a Czech desktop's locale too.
TEST(LeadingNumber, OutOfRangeUnderACzechLocale)
{
    const testsupport::CLocale czech("cs_CZ.UTF-8");
    ASSERT_TRUE(czech.ok()) << "the locale cs_CZ.UTF-8 is missing: scripts/deps generates it";
    EXPECT_EQ(LeadingNumber(QStringLiteral("1.5e400")), std::numeric_limits<double>::infinity());
    EXPECT_EQ(LeadingNumber(QStringLiteral("-2.5e400")), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(LeadingNumber(QStringLiteral("2.5e-400")), 0);
}

TEST(NumberText, InvariantAndDisplayForms)
{
    testsupport::ScriptedServices seams;
    EXPECT_EQ(InvariantNumberText(0.5), ".5");
    EXPECT_EQ(InvariantNumberText(-0.25), "-.25");
    EXPECT_EQ(InvariantNumberText(1234.5), "1234.5");
    EXPECT_EQ(InvariantNumberText(0), "0");
    EXPECT_EQ(InvariantNumberText(1e15), "1E+15");
    EXPECT_EQ(InvariantNumberText(123456789012345.0), "123456789012345");
    EXPECT_EQ(InvariantNumberText(1.0 / 3), ".333333333333333");
    EXPECT_EQ(InvariantNumberText(double(0.1f), true), ".1");
    EXPECT_EQ(DisplayNumberText(-1234.5), "-1234,5");
    EXPECT_EQ(DisplayNumberText(0.5), "0,5");
}

TEST(RoundNumber, ModesAndTheRepresentationError)
{
    struct Case { double value; int places; int mode; double expected; };
    const Case cases[] = {
        {1.005, 2, 0, 1.01}, {-1.005, 2, 0, -1.01}, {2.675, 2, 0, 2.68}, {-0.765, 2, 0, -0.77},
        {2550.765, 2, 0, 2550.77}, {1.001, 2, 1, 1.01}, {-1.001, 2, 1, -1.01}, {1.0, 2, 1, 1.0},
        {1.009, 2, 2, 1.0}, {-1.009, 2, 2, -1.0}, {1234, -2, 0, 1200}, {1250, -2, 0, 1300},
        {1.5, 0, 0, 2}, {-1.5, 0, 0, -2}, {1.23456, 5, 0, 1.23456}, {7.5, 0, 3, 0}, {7.5, 0, 255, 0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(RoundNumber(c.value, c.places, c.mode), c.expected)
            << c.value << " places " << c.places << " mode " << c.mode;
}

TEST(ParseDecimal, ChangesTheCallersTextAndReadsItsFront)
{
    QString t = QStringLiteral("12,50 Kč");
    EXPECT_DOUBLE_EQ(ParseDecimal(t), 12.5);
    EXPECT_EQ(t, "12.50 Kč");
    QString empty;
    EXPECT_DOUBLE_EQ(ParseDecimal(empty), 0);
}

TEST(GetToken, SplitsOneTokenACall)
{
    int n = 0;
    EXPECT_EQ(GetToken(QStringLiteral("a;;b"), QStringLiteral(";"), n), "");
    QStringList got;
    for (int i = 0; i < 5; ++i) {
        n = 0;
        got << GetToken(QString(), QStringLiteral("ignored"), n);
    }
    EXPECT_EQ(got, QStringList({"a", " ", "b", "", ""}));

    n = 2;
    EXPECT_EQ(GetToken(QStringLiteral("x|y|z"), QStringLiteral("|"), n), "y");
    n = 3;
    EXPECT_EQ(GetToken(QString(), QString(), n), "z");  // the stored text, from its start
    n = 4;
    EXPECT_EQ(GetToken(QString(), QString(), n), "");
    n = 1;
    EXPECT_EQ(GetToken(QStringLiteral("ab::cd"), QStringLiteral("::"), n), "ab");
}

TEST(MinMax, CompareAsVariantsAndKeepTheFirstOfEquals)
{
    EXPECT_EQ(MinOf(3, 1.5, 2).toDouble(), 1.5);
    EXPECT_EQ(MaxOf(3, 10, 2).toDouble(), 10);
    EXPECT_EQ(MaxOf(QStringLiteral("b"), QStringLiteral("a")).toString(), "b");
    // Of equal values the earliest wins: an Integer 2 before a Double 2.0.
    EXPECT_EQ(MinOf({Variant::integer(2), Variant(2.0)}).type(), platform::VarType::Integer);
    EXPECT_EQ(MaxOf({Variant(2.0), Variant::integer(2)}).type(), platform::VarType::Double);
}

TEST(Version, PartsOfAVersionText)
{
    struct Case { const char *text; int major, minor, build; };
    const Case cases[] = {
        {"6.46.0", 6, 46, 0}, {"7", -1, -1, -1}, {"7..1", 7, -1, -1}, {".5.1", -1, -1, -1},
        {"7.7.", 7, 7, 0}, {"7.7.3", 7, 7, 3},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(VersionMajor(c.text), c.major) << c.text;
        EXPECT_EQ(VersionMinor(c.text), c.minor) << c.text;
        EXPECT_EQ(VersionBuild(c.text), c.build) << c.text;
    }
    EXPECT_THROW(VersionMajor(QStringLiteral("40000.1.1")), platform::VbError);
}

TEST(WindowsVersion, EveryInstallationCountsAsNtAndXp)
{
    EXPECT_TRUE(IsWindowsNT());
    EXPECT_TRUE(IsWindowsXP());
}
