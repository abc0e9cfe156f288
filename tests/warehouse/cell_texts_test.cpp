// The stock overviews' cell texts keep the texts they recently made for recurring values:
// each text, made fresh or taken again, is the one the number and date formats give.

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/core/currency.h"
#include "platform/core/services.h"
#include "platform/core/variant.h"
#include "warehouse/stockOverview.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using platform::Variant;

namespace {

class Separators : public platform::RegionalSettings {
public:
    Separators(char decimal, char thousands) : decimal_(QLatin1Char(decimal)), thousands_(QLatin1Char(thousands)) {}
    QChar decimalSeparator() const override { return decimal_; }
    QChar thousandsSeparator() const override { return thousands_; }

private:
    QChar decimal_, thousands_;
};

struct Formats {
    QString quantity = modMain::gQuantityFormat, price = modMain::gPriceFormat;
    ~Formats()
    {
        modMain::gQuantityFormat = quantity;
        modMain::gPriceFormat = price;
    }
};

QString generalNumber(const Variant &v, const QString &pattern)
{
    return v.isNull() || v.isEmpty() ? QString() : modMain::FormatNumber(v.toDouble(), pattern);
}
QString generalDate(const Variant &v) { return v.isNull() || v.isEmpty() ? QString() : modMain::FormatDateDMY(v.toDate()); }

std::vector<Variant> numbers()
{
    return {Variant::null(),
            Variant(),
            Variant(0.0),
            Variant(-0.0),
            Variant(1.005),
            Variant(2.675),
            Variant(-0.004),
            Variant(-1234567.891),
            Variant(0.125),
            Variant(1e15),
            Variant(123456789.125),
            Variant(std::numeric_limits<double>::infinity()),
            Variant(std::nan("")),
            Variant(platform::Currency::fromRaw(123456789)),
            Variant(platform::Currency::fromRaw(-5)),
            Variant::longValue(30),
            Variant::integer(-7),
            Variant(QStringLiteral("12,5")),
            Variant(QStringLiteral("není číslo")),
            Variant::date(45000.75)};
}

std::vector<Variant> dates()
{
    return {Variant::null(),          Variant(),
            Variant::date(0),         Variant::date(-0.0),
            Variant::date(46000),     Variant::date(46001),
            Variant::date(-1),        Variant::date(-693593),
            Variant::date(2958465),   Variant::date(2958466),
            Variant::date(3e6),       Variant::date(-3e6),
            Variant::date(1e300),     Variant::date(46000.5),
            Variant::date(45999.99999999999), Variant::date(-0.5),
            Variant::date(std::nan("")), Variant(46000.0),
            Variant::longValue(46000), Variant(QStringLiteral("17.12.2026"))};
}

TEST(StockCellTextsTest, RecurringValuesGiveTheTextsOfTheGeneralFormats)
{
    Formats kept;
    const QStringList patterns{QStringLiteral("#0.00"), QStringLiteral("0.000"), QStringLiteral("#,##0.00"),
                               QStringLiteral("0"), QString(), QStringLiteral("#.##")};
    // The program's own separators, and others that differ from the one before in the
    // decimal one, the thousands one or both; each pattern begins and ends under the same.
    const std::vector<std::pair<char, char>> separators{{'.', ','}, {0, 0}, {'.', ' '}, {'.', ','}, {',', ','}, {'.', ','}};
    for (const QString &pattern : patterns) {
        for (const auto &[decimal, thousands] : separators) {
            std::unique_ptr<platform::RegionalSettings> before;
            if (decimal)
                before = platform::setService(std::unique_ptr<platform::RegionalSettings>(new Separators(decimal, thousands)));
            modMain::gQuantityFormat = modMain::gPriceFormat = pattern;
            // Each value made and then taken again.
            for (int round = 0; round < 2; ++round) {
                for (const Variant &v : numbers()) {
                    SCOPED_TRACE(QStringLiteral("%1 / %2 / %3%4").arg(v.toString(), pattern, QString(QLatin1Char(decimal)), QString(QLatin1Char(thousands))).toStdString());
                    EXPECT_EQ(stockOverview::quantityText(v), generalNumber(v, pattern));
                    EXPECT_EQ(stockOverview::priceText(v), generalNumber(v, pattern));
                }
            }
            if (decimal)
                platform::setService(std::move(before));
        }
    }
    // Quantities and prices each by their own pattern.
    modMain::gQuantityFormat = QStringLiteral("0.000");
    modMain::gPriceFormat = QStringLiteral("#0.00");
    for (const Variant &v : numbers()) {
        EXPECT_EQ(stockOverview::quantityText(v), generalNumber(v, modMain::gQuantityFormat));
        EXPECT_EQ(stockOverview::priceText(v), generalNumber(v, modMain::gPriceFormat));
    }
    for (int round = 0; round < 2; ++round) {
        for (const Variant &v : dates()) {
            SCOPED_TRACE(v.toString().toStdString());
            EXPECT_EQ(stockOverview::dateText(v), generalDate(v));
        }
    }
}

} // namespace
