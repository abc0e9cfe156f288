#include "common/modMain.h"
#include "scripted_services.h"

#include <gtest/gtest.h>

using namespace modMain;

TEST(ParseDateDMY, CarriesOverflowAndGivesTheZeroDateForNoDate)
{
    struct Case { const char *text; QDate expected; };
    const QDate zero(1899, 12, 30);
    const Case cases[] = {
        {"1.1.24", {2024, 1, 1}}, {"1.1.99", {2099, 1, 1}}, {"31.2.2024", {2024, 3, 2}},
        {" 05.03.2024 ", {2024, 3, 5}}, {"1.13.2023", {2024, 1, 1}}, {"0.1.2024", {2023, 12, 31}},
        {"1.0.2024", {2023, 12, 1}}, {"31.4.2024", {2024, 5, 1}}, {"1.1", zero}, {"x.1.2024", zero},
        {"", zero}, {"1..2024", zero}, {"256.1.2024", zero}, {"1.1.10000", zero}, {"1.1.2024 10:00", zero},
        // the parts: ASCII blanks around, a sign, leading zeros; no other digits or blanks
        {"1 .\t2 . +2024", {2024, 2, 1}}, {"001.02.0002024", {2024, 2, 1}}, {"1.-1.2024", zero}, {"1.+ 2.2024", zero},
        {"1.1.99999999999999999999", zero}, {"\u0661.1.2024", zero}, {"1.\u00a01.2024", zero},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParseDateDMY(QString::fromUtf8(c.text)), c.expected) << c.text;

    bool ok = false;
    EXPECT_EQ(ParseDateDMY(QStringLiteral("30.12.1899"), &ok), zero);
    EXPECT_TRUE(ok);
    ParseDateDMY(QStringLiteral("1.1"), &ok);
    EXPECT_FALSE(ok);
}

TEST(ParseDateTime, ReadsTheTimeWithOverflow)
{
    EXPECT_EQ(ParseDateTime(QStringLiteral("5.3.2024 10:75:00")), QDateTime(QDate(2024, 3, 5), QTime(11, 15)));
    EXPECT_EQ(ParseDateTime(QStringLiteral("5.3.2024 23:59:60")), QDateTime(QDate(2024, 3, 6), QTime(0, 0)));
    const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    EXPECT_EQ(ParseDateTime(QStringLiteral("5.3.2024")), zero);
    EXPECT_EQ(ParseDateTime(QStringLiteral("5.3.2024 10:00")), zero);
    EXPECT_EQ(ParseDateTime(QStringLiteral("5.x.2024 10:00:00")), zero);
}

TEST(FormatDateDMY, TwoDigitDayAndMonthFourDigitYear)
{
    EXPECT_EQ(FormatDateDMY(QDate(2024, 3, 5)), "05.03.2024");
    EXPECT_EQ(FormatDateDMY(QDate(202, 1, 1)), "01.01.0202");
}

TEST(NormalizeDateInput, WhatUsersTypeInTheYear2024)
{
    testsupport::ScriptedServices seams;
    seams.now = QDateTime(QDate(2024, 6, 15), QTime(9, 0));
    struct Case { const char *typed; const char *expected; };
    const Case cases[] = {
        {"1", "01.06.2024"}, {"0103", "01.03.2024"}, {"103", "10.03.2024"}, {"010324", "01.03.2024"},
        {"01032024", "01.03.2024"}, {"1-3", "01.03.2024"}, {"1/3/2024", "01.03.2024"}, {"1 3 24", "01.03.2024"},
        {"1,3", "01.03.2024"}, {"31.13.2024", "31.01.2024"}, {"45.2.2024", "01.02.2024"}, {"0.0.2024", "30.11.2023"},
        {"45", ""}, {"0", ""}, {"3213", ""}, {"0.5", ""}, {"15.0", "15.06.2024"}, {"1.1.43", "01.01.2043"},
        {"1.1.44", "01.01.1944"}, {"010143", "01.01.2043"}, {"010144", "01.01.1944"}, {"5.4.7000", "05.04.2000"},
        {"1..3...2024", "01.03.2000"}, {"  7.8.  ", "07.08.2024"}, {"99999999999", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NormalizeDateInput(QString::fromUtf8(c.typed)), QString::fromUtf8(c.expected)) << c.typed;
    EXPECT_EQ(NormalizeDateInput(QStringLiteral("1.3.2024"), true), "01.03.24");
}

// Another caller's split left in the tokenizer must not turn an empty box into a date.
TEST(NormalizeDateInput, AnEmptyOrBlankEntryStaysEmptyAfterAnotherSplit)
{
    testsupport::ScriptedServices seams;
    seams.now = QDateTime(QDate(2024, 6, 15), QTime(9, 0));
    for (const char *typed : {"", "   ", " , ", "-"}) {
        int count = 0;
        GetToken(QStringLiteral("3.4.2024;x"), QStringLiteral("."), count);
        count = 0;
        EXPECT_EQ(GetToken(QString(), QString(), count), "3");
        EXPECT_EQ(NormalizeDateInput(QString::fromUtf8(typed)), "") << '"' << typed << '"';
    }
}

namespace {
class SpacedDates : public platform::RegionalSettings {
public:
    QString shortDateFormat() const override { return QStringLiteral("d. M. yyyy"); }
};
} // namespace

TEST(NormalizeDateInput, FollowsARegionalFormWithBlanksAfterThePoints)
{
    testsupport::ScriptedServices seams;
    seams.now = QDateTime(QDate(2024, 6, 15), QTime(9, 0));
    auto previous = platform::setService(std::unique_ptr<platform::RegionalSettings>(new SpacedDates));
    EXPECT_EQ(NormalizeDateInput(QStringLiteral("1.3.2024")), "01. 03. 2024");
    platform::setService(std::move(previous));
}
