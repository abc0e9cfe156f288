#include "platform/core/currency.h"
#include "platform/core/dictionary.h"
#include "platform/core/variant.h"
#include "platform/core/vberror.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iomanip>
#include <limits>
#include <vector>

using namespace platform;

namespace {

Currency cur(const char *s)
{
    bool ok = false;
    Currency c = Currency::fromString(QString::fromUtf8(s), &ok);
    EXPECT_TRUE(ok) << s;
    return c;
}

int errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const VbError &e) {
        return e.number();
    }
    return 0;
}

} // namespace

TEST(Currency, AdditionIsExactWhereDoubleIsNot)
{
    // A paid invoice: total minus advance minus paid is exactly zero.
    const Currency rest = cur("2259.05") - cur("417.26") - cur("1841.79");
    EXPECT_EQ(rest, Currency());
    EXPECT_FALSE(rest > Currency());
    EXPECT_NE(2259.05 - 417.26 - 1841.79, 0.0);  // why the type exists
}

TEST(Currency, RoundsHalfToEvenAtFourPlaces)
{
    struct Case { const char *in; int64_t raw; } cases[] = {
        {"1.00005", 10000}, {"1.00015", 10002}, {"1.000050001", 10001}, {"-1.00005", -10000},
        {"0,12345", 1234}, {"0.12355", 1236}, {"12", 120000}, {",5", 5000},
    };
    for (const auto &c : cases)
        EXPECT_EQ(cur(c.in).raw(), c.raw) << c.in;
    EXPECT_EQ(Currency::fromDouble(1.00005).raw(), 10000);  // the double lies just below; still half-even
    EXPECT_EQ(Currency::fromDouble(2.5e-4 / 10).raw(), 0);
}

// The rounding with powl for every power of ten, as it was written first.
static double roundHalfEvenByPow(double x, int places)
{
    if (!std::isfinite(x))
        return x;
    const long double p = std::pow(10.0L, places);
    const long double scaled = (long double)x * p;
    const long double fl = std::floor(scaled);
    const long double diff = scaled - fl;
    const long double eps = std::min(1e-9L * std::max<long double>(1.0L, std::fabs(scaled)), 1e-6L);
    const long double r = std::fabs(diff - 0.5L) <= eps ? (std::fmod(fl, 2.0L) == 0.0L ? fl : fl + 1) : diff < 0.5L ? fl : fl + 1;
    return double(r / p);
}

TEST(RoundHalfEven, SameAsThePowerComputedEachTime)
{
    std::vector<double> values = {0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 1.00005, 1.00015, -1.00005, 0.19999999999999998, 0.1 + 0.2,
                                  1234.56785, 9.99995, 123456789.123456789, 1e15 + 0.5, -7.25e-5, 3.0e-19, 6.02e23,
                                  std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    uint64_t seed = 88172645463325252ull;
    for (int i = 0; i < 2000; ++i) {
        seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
        const double unit = double(seed >> 11) / double(1ull << 53);
        // Amounts of four and five decimals, and values of any size.
        values.push_back(i % 3 == 0 ? std::round(unit * 1e9) / 1e5 : i % 3 == 1 ? (unit - 0.5) * std::pow(10.0, i % 25 - 8) : unit * 1e4);
    }
    for (int places = -3; places <= 20; ++places)
        for (double v : values) {
            const double a = roundHalfEven(v, places), b = roundHalfEvenByPow(v, places);
            if (std::isnan(b))
                EXPECT_TRUE(std::isnan(a)) << v << " " << places;
            else
                EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << std::setprecision(17) << v << " at " << places << ": " << a << " " << b;
        }
}

TEST(RoundHalfEven, LargeNumbersAreNoHalves)
{
    struct Case { double in; int places; double out; } cases[] = {
        {500000001.0, 0, 500000001.0}, {-500000001.0, 0, -500000001.0}, {2147483647.0, 0, 2147483647.0},
        {123456789.0, 0, 123456789.0}, {9007199254740991.0, 0, 9007199254740991.0},
        {500000001.5, 0, 500000002.0}, {500000002.5, 0, 500000002.0}, {2147483646.5, 0, 2147483646.0},
        {5000.014999, 2, 5000.01}, {5000.015001, 2, 5000.02}, {1234567.4, 0, 1234567.0},
        {2.5, 0, 2.0}, {3.5, 0, 4.0}, {2.675, 2, 2.68}, {1.00005, 4, 1.0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(roundHalfEven(c.in, c.places), c.out) << std::setprecision(17) << c.in << " at " << c.places;
    EXPECT_EQ(Variant(500000001.0).toInt64(), 500000001);
    EXPECT_EQ(Variant(2147483647.0).clng(), 2147483647);
}

TEST(Currency, MultiplicationRoundsDivisionDoesNot)
{
    EXPECT_EQ((cur("0.0001") * cur("0.5")).raw(), 0);     // 0.00005 -> even 0
    EXPECT_EQ((cur("0.0003") * cur("0.5")).raw(), 2);     // 0.00015 -> 0.0002
    EXPECT_EQ((cur("100") * 1.21).raw(), 1210000);
    EXPECT_DOUBLE_EQ(cur("100") / cur("17.36"), 100.0 / 17.36);
    EXPECT_EQ(errorOf([] { (void)(cur("1") / Currency()); }), vberr::DivisionByZero);
}

TEST(Currency, OverflowIsAnError)
{
    const Currency big = Currency::fromRaw(std::numeric_limits<int64_t>::max());
    EXPECT_EQ(errorOf([&] { (void)(big + Currency::fromRaw(1)); }), vberr::Overflow);
    EXPECT_EQ(errorOf([&] { (void)(big * cur("2")); }), vberr::Overflow);
    EXPECT_EQ(errorOf([] { (void)Currency::fromDouble(1e300); }), vberr::Overflow);
}

TEST(Currency, InvariantText)
{
    EXPECT_EQ(cur("1234.5000").toInvariantString(), QStringLiteral("1234.5"));
    EXPECT_EQ(cur("-0.0001").toInvariantString(), QStringLiteral("-0.0001"));
    EXPECT_EQ(Currency().toInvariantString(), QStringLiteral("0"));
    bool ok = true;
    Currency::fromString(QStringLiteral("12a"), &ok);
    EXPECT_FALSE(ok);
    Currency::fromString(QString(), &ok);
    EXPECT_FALSE(ok);
}

TEST(Variant, KindCodes)
{
    EXPECT_EQ(Variant().vbType(), 0);
    EXPECT_EQ(Variant::null().vbType(), 1);
    EXPECT_EQ(Variant::integer(1).vbType(), 2);
    EXPECT_EQ(Variant(1).vbType(), 3);
    EXPECT_EQ(Variant::single(1).vbType(), 4);
    EXPECT_EQ(Variant(1.0).vbType(), 5);
    EXPECT_EQ(Variant(Currency()).vbType(), 6);
    EXPECT_EQ(Variant(QDate(2024, 1, 1)).vbType(), 7);
    EXPECT_EQ(Variant("x").vbType(), 8);
    EXPECT_EQ(Variant(true).vbType(), 11);
    EXPECT_EQ(Variant::decimal(1).vbType(), 14);
    EXPECT_EQ(Variant::byte(1).vbType(), 17);
}

TEST(Variant, DatesCountDaysFromTheZeroDate)
{
    EXPECT_EQ(Variant(QDate(1899, 12, 30)).rawDouble(), 0.0);
    EXPECT_EQ(Variant(QDate(1900, 1, 1)).rawDouble(), 2.0);
    EXPECT_EQ(Variant(QDate(2024, 2, 29)).rawDouble(), 45351.0);
    const Variant noon(QDateTime(QDate(2024, 2, 29), QTime(12, 0)));
    EXPECT_DOUBLE_EQ(noon.rawDouble(), 45351.5);
    EXPECT_EQ(noon.toDateTime().time(), QTime(12, 0));
    EXPECT_EQ(Variant::date(-1.25).toDateTime(), QDateTime(QDate(1899, 12, 29), QTime(6, 0), Qt::UTC));
    EXPECT_EQ(Variant().toDate(), zeroDate());
}

TEST(Variant, CzechTextForms)
{
    struct Case { Variant v; const char *text; } cases[] = {
        {Variant(1.5), "1,5"}, {Variant(-0.25), "-0,25"}, {Variant(1e20), "1E+20"}, {Variant(0.1 + 0.2), "0,3"},
        {Variant::single(0.1f), "0,1"}, {Variant(cur("1234.50")), "1234,5"}, {Variant(42), "42"},
        {Variant(QDate(2024, 2, 1)), "01.02.2024"},
        {Variant(QDateTime(QDate(2024, 2, 1), QTime(8, 5, 3))), "01.02.2024 8:05:03"},
        {Variant(true), "True"}, {Variant(), ""}, {Variant::null(), ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.v.toString(), QString::fromUtf8(c.text)) << c.text;
}

TEST(Variant, StrictConversionsRaiseVbErrors)
{
    EXPECT_EQ(errorOf([] { (void)Variant::null().cstr(); }), vberr::InvalidUse);
    EXPECT_EQ(errorOf([] { (void)Variant("abc").cdbl(); }), vberr::TypeMismatch);
    EXPECT_EQ(errorOf([] { (void)Variant(40000).cint(); }), vberr::Overflow);
    EXPECT_EQ(errorOf([] { (void)Variant("31.02.2024").cdate(); }), vberr::TypeMismatch);
    EXPECT_DOUBLE_EQ(Variant("1 234,5").cdbl(), 1234.5);
    EXPECT_EQ(Variant(2.5).clng(), 2);  // half to even, as CLng
    EXPECT_EQ(Variant(3.5).clng(), 4);
    EXPECT_EQ(Variant("0,00005").ccur().raw(), 0);
    EXPECT_DOUBLE_EQ(Variant("31. 12. 2010").cdate(), Variant(QDate(2010, 12, 31)).rawDouble());
    EXPECT_DOUBLE_EQ(Variant("abc").toDouble(), 0.0);  // the lenient read
}

TEST(Variant, QVariantRoundTrip)
{
    for (const Variant &v : {Variant("a"), Variant(7), Variant(2.5), Variant(true), Variant(QDate(2020, 5, 6)), Variant()})
        EXPECT_EQ(Variant::fromQVariant(v.toQVariant()), v) << v.toString().toStdString();
    EXPECT_TRUE(Variant::fromQVariant(Variant::null().toQVariant()).isNull());
}

TEST(CiDictionary, KeysIgnoreCaseAndTheFirstEntryStays)
{
    CiDictionary<QString> d;
    EXPECT_TRUE(d.add(QStringLiteral("Faktura"), QStringLiteral("Invoice")));
    EXPECT_FALSE(d.add(QStringLiteral("FAKTURA"), QStringLiteral("Bill")));
    EXPECT_TRUE(d.add(QStringLiteral("Čtvrtek"), QStringLiteral("Thursday")));
    EXPECT_EQ(d.value(QStringLiteral("faktura")), QStringLiteral("Invoice"));
    EXPECT_EQ(d.value(QStringLiteral("ČTVRTEK")), QStringLiteral("Thursday"));
    EXPECT_EQ(d.keys(), (QStringList{QStringLiteral("Faktura"), QStringLiteral("Čtvrtek")}));
    EXPECT_TRUE(d.remove(QStringLiteral("FAKTURA")));
    EXPECT_EQ(d.value(QStringLiteral("čtvrtek")), QStringLiteral("Thursday"));
    EXPECT_EQ(d.count(), 1);
}
