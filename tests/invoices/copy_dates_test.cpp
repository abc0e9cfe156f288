#include "invoices/copyDates.h"

#include <gtest/gtest.h>

using namespace copyDates;

namespace {

QDate d(int day, int month, int year) { return QDate(year, month, day); }

TEST(CopyDates, OrdinalDayOfAKind)
{
    struct Case {
        const char *name;
        int ordinal, kind, month, count;
        QDate base, today, expected;
    };
    const QDate june24 = d(1, 6, 2024);
    const Case cases[] = {
        {"last day, a month on, leap year", 99, 10, -1, 1, d(31, 1, 2024), june24, d(29, 2, 2024)},
        {"last day, a month on, common year", 99, 10, -1, 1, d(31, 1, 2023), june24, d(28, 2, 2023)},
        {"first working day when the 1st is a Saturday", 1, 11, -1, 0, d(15, 6, 2024), june24, d(3, 6, 2024)},
        {"second Monday of a month that starts on one", 2, 1, -1, 0, d(20, 4, 2024), june24, d(8, 4, 2024)},
        {"last weekend day of a month ending on a Monday", 99, 12, -1, 0, d(2, 9, 2024), june24, d(29, 9, 2024)},
        {"last working day of a month ending on a Sunday", 99, 11, -1, 0, d(2, 6, 2024), june24, d(28, 6, 2024)},
        {"first day two months on", 1, 10, -1, 2, d(15, 3, 2024), june24, d(1, 5, 2024)},
        {"fourth day, over the year's end", 4, 10, -1, 1, d(15, 12, 2024), june24, d(4, 1, 2025)},
        {"last Friday", 99, 5, -1, 0, d(1, 5, 2024), june24, d(31, 5, 2024)},
        {"a kind outside the list gives the base", 1, 13, -1, 0, d(15, 3, 2024), june24, d(15, 3, 2024)},
        {"yearly in the base month goes to the next year", 1, 10, 3, -1, d(15, 3, 2024), d(15, 3, 2024), d(1, 3, 2025)},
        {"yearly later in the base year", 1, 10, 9, -1, d(15, 3, 2024), d(15, 3, 2024), d(1, 9, 2024)},
        {"yearly: a past candidate of this year moves on once", 1, 10, 3, -1, d(10, 12, 2023), june24, d(1, 3, 2025)},
        {"yearly: a candidate of an earlier year stays", 1, 10, 3, -1, d(15, 5, 2022), d(16, 12, 2024), d(1, 3, 2023)},
        {"yearly on today itself moves on", 2, 2, 4, -1, d(1, 1, 2026), d(14, 4, 2026), d(13, 4, 2027)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nextCopyDate(c.ordinal, c.kind, c.month, c.count, c.base, c.today), c.expected);
    }
}

TEST(CopyDates, WeekMonthAndYearRules)
{
    // A Wednesday and a week: the Monday of that later week, two days before it.
    EXPECT_EQ(weekRule(d(10, 1, 2024), 1, 1), d(15, 1, 2024));
    EXPECT_EQ(weekRule(d(10, 1, 2024), 2, 7), d(28, 1, 2024));

    int day = 31;
    EXPECT_EQ(monthRule(d(31, 1, 2024), 1, day), d(29, 2, 2024));
    EXPECT_EQ(day, 29);
    day = 31;
    EXPECT_EQ(monthRule(d(5, 3, 2023), 1, day), d(30, 4, 2023));
    EXPECT_EQ(day, 30);
    day = 15;
    EXPECT_EQ(monthRule(d(5, 11, 2023), 3, day), d(15, 2, 2024));
    EXPECT_EQ(day, 15);

    // 10 March saved on the day itself comes next year, saved the day before this year.
    day = 10;
    EXPECT_EQ(yearRule(d(1, 2, 2026), 3, day, d(10, 3, 2026)), d(10, 3, 2027));
    day = 10;
    EXPECT_EQ(yearRule(d(1, 2, 2026), 3, day, d(9, 3, 2026)), d(10, 3, 2026));
    // 29 February of a common year keeps 28.
    day = 29;
    EXPECT_EQ(yearRule(d(1, 1, 2025), 2, day, d(1, 1, 2025)), d(28, 2, 2025));
    EXPECT_EQ(day, 28);
}

TEST(CopyDates, CountWording)
{
    struct Case {
        const char *text;
        Unit unit;
        const char *expected;  // "" leaves the label as it is
    };
    const Case cases[] = {
        {"1", Unit::Day, "den od data vystavení"},       {"3", Unit::Day, "dny od data vystavení"},
        {"5", Unit::Day, "dnů od data vystavení"},       {"0", Unit::Day, "dnů od data vystavení"},
        {"", Unit::Day, "dnů od data vystavení"},        {"-2", Unit::Day, ""},
        {"1.5", Unit::Day, ""},                          {"2.5", Unit::Week, "týdny od data vystavení"},
        {"1", Unit::Week, "týden od data vystavení"},    {"12", Unit::Week, "týdnů od data vystavení"},
        {"4", Unit::Month, "měsíce od data vystavení"},  {"1,5", Unit::Month, "měsíc od data vystavení"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(countWording(c.unit, QString::fromUtf8(c.text)), QString::fromUtf8(c.expected));
    }
}

} // namespace
