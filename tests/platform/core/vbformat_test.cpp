#include "platform/core/vbformat.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace platform;

namespace {

const QString kNbsp = QString(QChar(0x00A0));

TEST(VbFormat, NumberPatterns)
{
    struct Case { double value; const char *pattern; QString text; };
    const Case cases[] = {
        {1234.5, "0.00", "1234,50"},
        {1234.5, "#0.00", "1234,50"},
        {0.5, "#0.00", "0,50"},
        {0.5, "#.00", ",50"},
        {2.675, "0.00", "2,68"},          // decimal rounding of the 15 digits, half away from zero
        {-2.5, "0", "-3"},
        {-0.001, "0.00", "0,00"},
        {5, "0000", "0005"},
        {123456, "0000", "123456"},
        {5, "00", "05"},
        // a blank is written as a blank, also left of the digits (callers trim)
        {1234567.5, "### ### ### ##0.00", " 1 234 567,50"},
        {12, "### ##0", " 12"},
        {1234, "### ##0", "1 234"},
        {-1234.5, "### ### ##0.00", " -1 234,50"},
        {0, "### ##0.00", " 0,00"},
        {1234567.891, "#,##0.00", "1" + kNbsp + "234" + kNbsp + "567,89"},
        {1234567.891, "Standard", "1" + kNbsp + "234" + kNbsp + "567,89"},
        {3.14159, "Fixed", "3,14"},
        {0.256, "Percent", "25,60%"},
        {0.256, "0%", "26%"},
        {-5, "0;(0)", "(5)"},
        {0, "0.00;-0.00;\"nula\"", "nula"},
        {1.5, "#.##", "1,5"},
        {2, "#.##", "2,"},
        {1.5, "", "1,5"},
        {21, "0", "21"},
        {12.345, "#0.000", "12,345"},
        {99.995, "0.00", "100,00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + std::to_string(c.value));
        EXPECT_EQ(vbFormatNumber(c.value, QString::fromUtf8(c.pattern)), c.text);
    }
}

// The digit patterns take a short road of their own; a pattern the general walk reads
// (an empty literal added) gives the same text, and the 15 digits are Qt's, ties too.
TEST(VbFormat, DigitPatternsAgreeWithTheGeneralWalk)
{
    std::vector<double> values = {0, -0.0, 0.004, -0.005, 0.005, 0.015, 1.005, 2.675, -2.675, 99.995, 999999.995,
                                  123456789.125, -0.5, 0.5, 1e15 + 0.5, 1.5e17, 9.999999999999995, 1e-7, -1e-300,
                                  1.7976931348623157e308, 1.000030517578125, 3.000030517578125, 12345678.125};
    QRandomGenerator rnd(20261218);
    for (int i = 0; i < 2000; ++i)
        values.push_back((rnd.generateDouble() - 0.5) * std::pow(10.0, int(rnd.bounded(24)) - 8));
    for (int i = 0; i < 500; ++i)
        values.push_back(double(qint64(rnd.bounded(4000000)) - 2000000) / 100.0);
    // Amounts of up to four places of every size, whose digits are read off their whole
    // number of hundredths (or tens, ...).
    for (int i = 0; i < 1000; ++i)
        values.push_back(double(qint64(rnd.generateDouble() * std::pow(10.0, int(rnd.bounded(16))))) /
                         std::pow(10.0, int(rnd.bounded(5))));
    // With blanks among the integer placeholders, as the printouts group amounts.
    for (const char *pattern : {"0.00", "#0.00", "0", "#", "#.##", "00.000", "#.00", "0.", "0000",
                                "### ### ### ##0.00", "### ### ### ##0", "### ##0.0#", " 0", "0 ", " #.00", "# #",
                                "0 0 0", "  ##0.00", "###  ##0."}) {
        const QString p = QString::fromLatin1(pattern);
        for (double v : values) {
            SCOPED_TRACE(std::string(pattern) + " " + QString::number(v, 'g', 17).toStdString());
            const QString general = vbFormatNumber(v, p + QStringLiteral("\"\""));
            EXPECT_EQ(vbFormatNumber(v, p), general);
            EXPECT_EQ(vbFormat(Variant(v), p), general);
        }
    }
    // Fourteen decimals of a value from 1 to 10^15 are its 15 significant digits
    // unrounded, zeros after them.
    for (double v : values) {
        const double a = std::fabs(v);
        if (a < 1 || a >= 1e15)
            continue;
        const QString e = QString::number(a, 'e', 14);  // d.dddddddddddddde+XX
        const QString digits = e.left(1) + e.mid(2, 14);
        const int point = e.mid(e.indexOf(QLatin1Char('e')) + 1).toInt() + 1;
        SCOPED_TRACE(e.toStdString());
        EXPECT_EQ(vbFormatNumber(a, QStringLiteral("0.00000000000000")),
                  digits.left(point) + QLatin1Char(',') + (digits.mid(point) + QString(14, QLatin1Char('0'))).left(14));
    }
}

// The significant digits of a number are Qt's 'g' text, read from the shortest digits
// where they suffice: amounts, halves, negatives, the bounds of the exponent form,
// values needing more digits than asked, and random values of every size.
TEST(VbFormat, SignificantTextIsQtsText)
{
    std::vector<double> values = {0, -0.0, 0.5, -0.5, 1, -1, 2.675, -2.675, 99.995, 100.5, 21.1, 12.06, 0.1 + 0.2,
                                  1.0 / 3, 2.0 / 3, 1e-4, 1.5e-4, 9.99999e-5, 1e-5, -1e-5, 1e14, 99999999999999.9,
                                  999999999999999.0, 1e15, -1e15, 1e16, 1e21, 123456789012345.0, 1234567890123456.0,
                                  1e-300, 5e-324, 1.7976931348623157e308, double(25.1f), double(0.1f), 1234567,
                                  12345678, 9999999.5, 0.00012345678901234567, 1e100, std::nan(""), INFINITY, -INFINITY};
    QRandomGenerator rnd(20261228);
    for (int i = 0; i < 3000; ++i)
        values.push_back((rnd.generateDouble() - 0.5) * std::pow(10.0, int(rnd.bounded(40)) - 20));
    for (int i = 0; i < 3000; ++i) {
        // Money to four places and to two, quantities to three.
        const qint64 n = qint64(rnd.bounded(2000000000)) - 1000000000;
        values.push_back(double(n) / 10000);
        values.push_back(double(n) / 100);
        values.push_back(double(n % 100000) / 1000);
    }
    for (const int precision : {1, 2, 7, 15, 17}) {
        for (const double v : values) {
            SCOPED_TRACE(QString::number(v, 'g', 17).toStdString() + " " + std::to_string(precision));
            const QString qt = QString::number(v, 'g', precision);
            ASSERT_EQ(significantText(v, precision), qt);
            ASSERT_EQ(significantText(v, precision, QLatin1Char(',')), QString(qt).replace(QLatin1Char('.'), QLatin1Char(',')));
        }
    }
}

// Day, month and year with separators take a short road of their own; the same pattern
// read by the general walk (an empty literal added) gives the same text.
TEST(VbFormat, DayMonthYearPatternsAgreeWithTheGeneralWalk)
{
    std::vector<double> dates = {0, 1, -1, -1.5, 2.25, 60, 61, oleDateFromDate(QDate(2024, 2, 29)),
                                 oleDateFromDate(QDate(2026, 12, 31)) + 0.99999999, oleDateFromDate(QDate(100, 1, 1)),
                                 oleDateFromDate(QDate(9999, 12, 31)), oleDateFromDate(QDate(2000, 10, 5)) + 0.5};
    QRandomGenerator rnd(20261228);
    for (int i = 0; i < 300; ++i)
        dates.push_back(rnd.generateDouble() * 80000 - 20000);
    for (const char *pattern : {"dd.mm.yyyy", "dd/mm/yyyy", "d/m/yyyy", "dd.MM.yyyy", "DD.MM.YYYY", "dd.mm.yy", "d.m.yyyy",
                                "d. m. yyyy", "yyyymmdd", "yyyy-mm-dd", "mm/yy", "m", "d,m"}) {
        const QString p = QString::fromLatin1(pattern);
        for (double v : dates) {
            SCOPED_TRACE(std::string(pattern) + " " + std::to_string(v));
            EXPECT_EQ(vbFormatDate(v, p), vbFormatDate(v, p + QStringLiteral("\"\"")));
        }
    }
    EXPECT_EQ(vbFormatDate(oleDateFromDate(QDate(2026, 3, 5)), QStringLiteral("d/m/yyyy")), QStringLiteral("5.3.2026"));
}

TEST(VbFormat, DatePatterns)
{
    const double d = oleDateFromDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    struct Case { const char *pattern; const char *text; };
    const Case cases[] = {
        {"dd.mm.yyyy", "05.03.2024"}, {"dd.MM.yyyy", "05.03.2024"}, {"dd.MM.yy", "05.03.24"}, {"d.m.yyyy", "5.3.2024"},
        {"yyyymmdd", "20240305"}, {"hh:mm", "14:07"}, {"hh:nn:ss", "14:07:09"}, {"mm:ss", "07:09"},
        {"dd/mm/yyyy", "05.03.2024"}, {"Short Date", "05.03.2024"}, {"dddd d. mmmm", "úterý 5. březen"},
        {"\"Den\" d", "Den 5"}, {"General Date", "05.03.2024 14:07:09"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(vbFormatDate(d, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.text));
    }
}

TEST(VbFormat, ValuesOfEachKind)
{
    EXPECT_EQ(vbFormat(Variant::null(), QStringLiteral("0.00")), QString());
    EXPECT_EQ(vbFormat(Variant(QStringLiteral("12,5")), QStringLiteral("0.00")), QStringLiteral("12,50"));
    EXPECT_EQ(vbFormat(Variant(QStringLiteral("abc")), QStringLiteral("0.00")), QStringLiteral("abc"));
    EXPECT_EQ(vbFormat(Variant(QStringLiteral("05.03.2024")), QStringLiteral("yyyymmdd")), QStringLiteral("20240305"));
    EXPECT_EQ(vbFormat(Variant(QDate(2024, 3, 5)), QString()), QStringLiteral("05.03.2024"));
    EXPECT_EQ(vbFormat(Variant(Currency::fromDouble(2.5)), QStringLiteral("#0.00")), QStringLiteral("2,50"));
    EXPECT_EQ(vbFormat(Variant(45356.0), QStringLiteral("dd.mm.yyyy")), QStringLiteral("05.03.2024"));
}

} // namespace
