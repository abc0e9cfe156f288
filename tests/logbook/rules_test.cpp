// The log book's rules without its window: the grid's dates, the dates of new rows,
// typed times, the odometer chain and the summary.

#include "logbook/modKnihaJizd.h"

#include "scripted_services.h"

#include <gtest/gtest.h>
#include <vector>

using namespace modKnihaJizd;

namespace {

// The grid's cells and heights, as the chain and the summary read them.
struct Sheet {
    std::vector<QStringList> cells{QStringList()};
    std::vector<int> heights{300};
    int Rows() const { return int(cells.size()); }
    int RowHeight(int r) const { return heights[size_t(r)]; }
    QString TextMatrix(int r, int c) const { return cells[size_t(r)].value(c); }
    void setTextMatrix(int r, int c, const QString &t)
    {
        QStringList &row = cells[size_t(r)];
        while (row.size() <= c)
            row << QString();
        row[c] = t;
    }
    // A trip row: type, start km, end km, km, fuel.
    void add(const QString &type, const QString &start, const QString &end, const QString &km, const QString &fuel = "0")
    {
        QStringList row;
        for (int c = 0; c < TripColumns; ++c)
            row << QString();
        row[ColTyp] = type;
        row[ColStartKm] = start;
        row[ColCilKm] = end;
        row[ColUjeto] = km;
        row[ColPhm] = fuel;
        cells.push_back(row);
        heights.push_back(300);
    }
};

class RulesTest : public ::testing::Test {
protected:
    testsupport::ScriptedServices services;  // Czech regional settings
};

} // namespace

TEST_F(RulesTest, GridDatesTakeTheCenturyOfTheSave)
{
    struct Case {
        const char *text;
        QDate date;
    } cases[] = {
        {"31.12.70", QDate(2070, 12, 31)}, {"01.01.71", QDate(1971, 1, 1)}, {"15.06.05", QDate(2005, 6, 15)},
        {"29.02.24", QDate(2024, 2, 29)},  {"", QDate(1899, 12, 30)},       {"xx", QDate(1899, 12, 30)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReadTripDate(QString::fromLatin1(c.text)), c.date) << c.text;
    EXPECT_EQ(TripDateText(QDate(1971, 1, 1)), QStringLiteral("01.01.71"));
}

TEST_F(RulesTest, DateRulesOfNewRows)
{
    const QDate today(2024, 6, 12);
    struct Case {
        QDate reference;
        int rule;
        QDate expected;
    } cases[] = {
        {QDate(2024, 3, 10), RuleNextWorkday, QDate(2024, 3, 11)},  // Sunday
        {QDate(2024, 3, 8), RuleNextWorkday, QDate(2024, 3, 11)},   // Friday
        {QDate(2024, 3, 9), RuleNextWorkday, QDate(2024, 3, 11)},   // Saturday
        {QDate(2024, 4, 30), RuleNextWorkday, QDate(2024, 5, 1)},   // a holiday on a weekday counts
        {QDate(2024, 12, 31), RuleNextDay, QDate(2025, 1, 1)},
        {QDate(2024, 7, 1), RuleToday, QDate(2024, 7, 1)},  // a future last row
        {QDate(2024, 6, 12), RuleToday, today},
        {QDate(2024, 1, 5), RuleToday, today},
        {QDate(2024, 1, 5), -1, QDate(2024, 1, 5)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NewTripDate(c.reference, c.rule, today), c.expected) << c.reference.toString().toStdString() << " " << c.rule;
}

TEST_F(RulesTest, TypedTimesAreCompleted)
{
    struct Case {
        const char *typed, *time;
    } cases[] = {
        {"845", "8:45"},   {"8:5", "8:50"},   {"19,3", "19:30"}, {"2415", "0:00"},  {"1:60", "0:00"},
        {"7", "7:00"},     {"730", "7:30"},   {"7.3", "7:30"},   {"0730", "07:30"}, {"12", "12:00"},
        {"12:5", "12:50"}, {":45", "0:45"},   {"", "0:00"},      {"2359", "23:59"}, {"2400", "0:00"},
        {"24:00", "0:00"}, {"9:75", "0:00"},  {" 9:15 ", "9:15"}, {"875", "0:00"},  {"23:30x", "23:30"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CompleteTime(QString::fromLatin1(c.typed)), QString::fromLatin1(c.time)) << c.typed;
    const QStringList hours = HalfHours();
    EXPECT_EQ(hours.size(), 48);
    EXPECT_EQ(hours.first(), QStringLiteral("0:00"));
    EXPECT_EQ(hours.last(), QStringLiteral("23:30")) << "no 24:00, which would be stored as 0:00";
}

TEST_F(RulesTest, TheChainCarriesTheOdometerDown)
{
    Sheet s;
    s.add("", "100", "150", "50");
    s.add("", "150", "180", "30");
    s.add("", "180", "200", "20");
    RecalcOdometerChain(s, 0, QStringLiteral("500"));
    EXPECT_EQ(s.TextMatrix(1, ColStartKm) + "-" + s.TextMatrix(1, ColCilKm), QStringLiteral("500-550"));
    EXPECT_EQ(s.TextMatrix(3, ColStartKm) + "-" + s.TextMatrix(3, ColCilKm), QStringLiteral("580-600"));

    // From a row whose arrival changed: that row keeps its departure.
    s.setTextMatrix(2, ColCilKm, QStringLiteral("590,5"));
    RecalcOdometerChain(s, 2, QStringLiteral("0"));
    EXPECT_EQ(s.TextMatrix(2, ColStartKm), QStringLiteral("550"));
    EXPECT_EQ(s.TextMatrix(3, ColStartKm) + "-" + s.TextMatrix(3, ColCilKm), QStringLiteral("590-610"))
        << "a reading with a comma stops at it";

    Sheet empty;
    empty.add("", "1", "2", "1");
    empty.heights[1] = 0;
    RecalcOdometerChain(empty, 0, QStringLiteral("500"));
    EXPECT_EQ(empty.TextMatrix(1, ColStartKm), QStringLiteral("1")) << "the placeholder row is no trip";
}

TEST_F(RulesTest, SummaryOfKmFuelConsumptionAndPrivateShare)
{
    Sheet s;
    s.add("Služebně", "0", "120", "120", "9,75");
    s.add("Soukromně", "120", "150", "30", "3.5");
    s.add("služebně", "150", "150", "0");
    s.add("Služebně", "150", "150", "", "");
    s.add("Služebně", "1", "2", "99", "7");
    s.heights[5] = 0;
    TripSummary sum = SummariseTrips(s, QStringLiteral("Služebně"));
    EXPECT_EQ(sum.trips, 4) << "the hidden row is not counted";
    EXPECT_EQ(sum.businessKm, 120);
    EXPECT_EQ(sum.privateKm, 30) << "another letter case counts as private";
    EXPECT_EQ(sum.fuelText(), QStringLiteral("13,25"));
    EXPECT_EQ(sum.consumptionText(), QStringLiteral("8,83"));
    EXPECT_EQ(sum.privateShareText(), QStringLiteral("20,00"));

    Sheet exact;
    exact.add("Služebně", "0", "200", "200", "2,01");
    sum = SummariseTrips(exact, QStringLiteral("Služebně"));
    EXPECT_EQ(sum.consumptionText(), QStringLiteral("1,01")) << "1.005 from the exact sums, not 1.00499 of a double";
    EXPECT_EQ(sum.privateShareText(), QStringLiteral("0,00"));

    Sheet none;
    sum = SummariseTrips(none, QStringLiteral("Služebně"));
    EXPECT_EQ(sum.fuelText(), QStringLiteral("0"));
    EXPECT_EQ(sum.consumptionText(), QStringLiteral("0.00"));
    EXPECT_EQ(sum.privateShareText(), QStringLiteral("0.00"));
}
