#include "invoices/cellNumber.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>

namespace {

// The value, or the error's number where the reading raises.
struct Outcome {
    bool raised = false;
    quint64 bits = 0;
    bool operator==(const Outcome &) const = default;
};

template <typename F>
Outcome outcome(F read)
{
    try {
        return {false, std::bit_cast<quint64>(read())};
    } catch (const std::exception &) {
        return {true, 0};
    }
}

} // namespace

// Plain texts are read from their digits; every text must read as the general way reads it.
TEST(CellNumber, ReadsEveryTextAsTheGeneralWay)
{
    QStringList texts = {
        QStringLiteral("3"), QStringLiteral("20"), QStringLiteral("0"), QStringLiteral("-0"), QStringLiteral("-5"),
        QStringLiteral("1,5"), QStringLiteral("1.5"), QStringLiteral("24,20"), QStringLiteral("0,0001"), QStringLiteral("-0,1"),
        QStringLiteral("007"), QStringLiteral("123456789012345"), QStringLiteral("1234567890123456"),
        QStringLiteral("12345678901234,5"), QStringLiteral("1234567890123,45"), QStringLiteral("9007199254740993"),
        QStringLiteral("0,000000000000001"), QStringLiteral("0,1234567890123456"), QStringLiteral(",5"), QStringLiteral("5,"),
        QStringLiteral("5."), QStringLiteral("-"), QStringLiteral(""), QStringLiteral(" "), QStringLiteral(" 3"), QStringLiteral("3 "),
        QStringLiteral("1 234,50"), QStringLiteral("1\u00a0234"), QStringLiteral("1e3"), QStringLiteral("+3"), QStringLiteral("--3"),
        QStringLiteral("1,2,3"), QStringLiteral("1.2,3"), QStringLiteral("abc"), QStringLiteral("3ks"), QStringLiteral("\u0661\u0662"),
        QStringLiteral("\uff13"), QStringLiteral("12.01.2026"), QStringLiteral("&H10"), QStringLiteral("0,3"), QStringLiteral("2,675"),
    };
    std::mt19937_64 rng(7);
    for (int i = 0; i < 5000; ++i) {
        const qint64 digits = qint64(rng() % 1000000000000000ULL) >> (i % 40);
        QString t = QString::number(digits);
        const int places = int(rng() % 17);
        if (places > 0 && places < t.size())
            t.insert(t.size() - places, i % 2 ? QLatin1Char(',') : QLatin1Char('.'));
        else if (places > 0)
            t = QStringLiteral("0,") + QString(places - t.size(), QLatin1Char('0')) + t;
        if (i % 3 == 0)
            t.prepend(QLatin1Char('-'));
        texts << t;
    }
    for (const QString &t : texts) {
        const Outcome general = outcome([&] { return cellNumber::ReadTheGeneralWay(t); });
        EXPECT_EQ(outcome([&] { return cellNumber::Read(t); }), general) << t.toStdString();
    }
}
