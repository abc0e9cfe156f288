#include "common/modMain.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>

using platform::Variant;

// Numbers of few decimals are written from their digits; every number must come out as
// the general text writes it.
TEST(ToSqlLiteral, NumbersAsTheGeneralTextWritesThem)
{
    std::vector<double> values = {
        0.5, -0.5, 1, -1, 10, 100, 1e5, 1e10, 99999999999.0, 99999999999.9999, 1e11, 1e11 + 1, 123456789012.3,
        0.1, 0.2, 0.3, 0.1 + 0.2, 1.0 / 3, 2.0 / 3, 0.0001, -0.0001, 0.00005, 0.00015, 0.00001, 1.23456, 0.12345,
        12.3456, 6.0000000000000009, 5.9999999999999991, 24.2, 12.6, 60, 1234.5, 1e-300, 5e-324, -5e-324,
        DBL_MAX, -DBL_MAX, 9007199254740992.0, 9007199254740993.0, 1e15, 1e16, 1e20, 0.0, -0.0,
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(), std::nextafter(0.1, 1.0), std::nextafter(0.1, 0.0),
        std::nextafter(1234.5678, 0.0), std::nextafter(99999999999.9999, 0.0), 4503599627370495.5,
    };
    // Every whole number of ten-thousandths in a few ranges, as quantities, prices and values are.
    for (int places = 0; places <= 6; ++places)
        for (long long i = -1200; i <= 1200; i += 7) {
            values.push_back(double(i) / std::pow(10.0, places));
            values.push_back(double(i) * 1000003.0 / std::pow(10.0, places));
        }
    std::mt19937_64 rng(52);
    std::uniform_real_distribution<double> anywhere(-1e12, 1e12);
    std::uniform_int_distribution<long long> digits(-999999999999999LL, 999999999999999LL);
    for (int i = 0; i < 20000; ++i) {
        values.push_back(anywhere(rng));
        values.push_back(double(digits(rng)) / std::pow(10.0, i % 9));
        values.push_back(std::round(anywhere(rng) * 1e4) / 1e4 / 1e3);
    }
    for (const double v : values) {
        const QString general = modMain::InvariantNumberText(v);
        ASSERT_EQ(modMain::ToSqlLiteral(Variant(v)).toStdString(), general.toStdString()) << qPrintable(QString::number(v, 'g', 17));
        ASSERT_EQ(modMain::ToSqlLiteral(Variant::decimal(v)).toStdString(), general.toStdString()) << qPrintable(QString::number(v, 'g', 17));
    }
}

TEST(ToSqlLiteral, DatesAsTheGeneralTextWritesThem)
{
    std::vector<QDate> days = {QDate(1899, 12, 30), QDate(1900, 1, 1), QDate(100, 1, 1), QDate(999, 12, 31), QDate(9999, 12, 31),
                               QDate(2026, 12, 19), QDate(2000, 2, 29)};
    for (QDate d(1990, 1, 1); d.year() < 2031; d = d.addDays(13))
        days.push_back(d);
    for (const QDate &d : days)
        EXPECT_EQ(modMain::ToSqlLiteral(Variant(d)).toStdString(),
                  QStringLiteral("#%1/%2/%3#").arg(d.month()).arg(d.day()).arg(d.year()).toStdString());
}
