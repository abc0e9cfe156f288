// The accounting kind of an invoice and its VAT bands and rates, both sides.

#include "exports/stereoExport.h"

#include "scripted_services.h"

#include <gtest/gtest.h>

using namespace stereoExport;
using platform::Currency;
using platform::Variant;

namespace {

Variant t(const char *utf8) { return utf8 ? Variant(QString::fromUtf8(utf8)) : Variant::null(); }

Organisation org(const char *stat, bool eu, const char *goods = nullptr, const char *services = nullptr)
{
    Organisation o;
    o.exists = true;
    o.stat = t(stat);
    o.eu = Variant(eu);
    o.goodsCode = t(goods);
    o.servicesCode = t(services);
    return o;
}

std::array<QString, 12> presets()
{
    std::array<QString, 12> p;
    for (int i = 0; i < 12; ++i)
        p[size_t(i)] = QStringLiteral("P%1").arg(i);
    p[7] = QStringLiteral(" zah ");
    p[1] = QStringLiteral(" zah ");
    return p;
}

} // namespace

TEST(StereoKind, EachSideResolvesItsOwnKindTheOrganisationsCodeThenTheFallbacks)
{
    testsupport::ScriptedServices services;
    const std::vector<KindRow> kinds = {{QStringLiteral("PZ1"), QStringLiteral("X1"), QStringLiteral(" 311 "),
                                         QStringLiteral("604")},
                                        {QStringLiteral("ZAH"), QStringLiteral("E"), QStringLiteral("311"),
                                         QStringLiteral("602")}};
    const Organisation none;
    struct Case {
        const char *what;
        Side side;
        const char *own, *typFa, *mena;
        Organisation org;
        const char *head, *line, *vat, *debit;
    } cases[] = {
        {"own kind, case-blind", Side::Sale, "pz1", "Z", "Kč", none, "pz1", "PZ1", "X1", "311"},
        {"own kind missing from the list", Side::Sale, "XX", "Z", "Kč", none, "XX", "", "U", ""},
        {"own kind missing, purchase", Side::Purchase, "XX", "Z", "Kč", none, "XX", "", "P", ""},
        {"a blank own kind is none", Side::Sale, "  ", "S", "Kč", none, "PS", "PS", "U", ""},
        {"goods code of the organisation", Side::Sale, nullptr, "Z", "Kč", org("ČR", false, "pz1 "), "PZ1", "PZ1",
         "X1", "311"},
        {"K takes the services code", Side::Purchase, nullptr, "K", "Kč", org("ČR", false, "PZ1", "zah"), "ZAH",
         "ZAH", "E", "311"},
        {"domestic, services preset", Side::Sale, nullptr, "K", "Kč", org("ČR", false), "P9", "P9", "U", ""},
        {"Česká republika is domestic", Side::Purchase, nullptr, "Z", "Kč", org("Česká republika", true), "P0", "P0",
         "P", ""},
        {"a small letter is abroad", Side::Sale, nullptr, "Z", "Kč", org("česká republika", false), "P8", "P8", "U",
         ""},
        {"EU, goods: the box as it stands", Side::Sale, nullptr, "Z", "EUR", org("Slovensko", true), " zah ", " zah ",
         "E", "311"},
        {"EU, purchase goods", Side::Purchase, nullptr, "Z", "EUR", org("Slovensko", true), " zah ", " zah ", "E",
         "311"},
        {"outside the EU, purchase services", Side::Purchase, nullptr, "S", "USD", org(nullptr, false), "P5", "P5",
         "P", ""},
        {"unknown, services at home", Side::Sale, nullptr, "S", "Kč", none, "PS", "PS", "U", ""},
        {"unknown, services abroad", Side::Sale, nullptr, "S", "EUR", none, "PSZ", "PSZ", "U", ""},
        {"unknown, K is goods", Side::Sale, nullptr, "K", "Kč", none, "PZ", "PZ", "U", ""},
        {"unknown, no currency is abroad", Side::Sale, nullptr, "Z", nullptr, none, "PZZ", "PZZ", "U", ""},
        {"unknown purchase, services abroad", Side::Purchase, nullptr, "S", "EUR", none, "NSZ", "NSZ", "P", ""},
        {"unknown purchase, K at home", Side::Purchase, nullptr, "K", "Kč", none, "NZ", "NZ", "P", ""},
    };
    for (const Case &c : cases) {
        const AccountingKind k = resolveKind(c.side, t(c.own), t(c.typFa), t(c.mena), c.org, kinds, presets());
        EXPECT_EQ(k.headCode, QString::fromUtf8(c.head)) << c.what;
        EXPECT_EQ(k.lineCode, QString::fromUtf8(c.line)) << c.what;
        EXPECT_EQ(k.vatType, QString::fromUtf8(c.vat)) << c.what;
        EXPECT_EQ(k.debit, QString::fromUtf8(c.debit)) << c.what;
    }
}

TEST(StereoBands, FifteenIsReducedAndTheRatesComeFromTheLinesOrTheYearsCodeList)
{
    testsupport::ScriptedServices services;
    auto line = [](const Variant &rate, double kc, double vat) {
        exportCommon::Line l;
        l.ProcDane = rate;
        l.Kc = Variant(Currency::fromDouble(kc));
        l.KcDan = Variant(Currency::fromDouble(vat));
        return l;
    };
    const std::vector<exportCommon::Line> lines = {line(Variant(21), 100, 21), line(Variant(15), 50, 7.5),
                                                   line(Variant(15.5), 10, 1.55), line(Variant(0), 7, 0),
                                                   line(Variant::null(), 1000, 1000)};
    const VatBands b = vatBands(lines);
    EXPECT_EQ(b.basicBase, Currency::fromDouble(110));
    EXPECT_EQ(b.basicVat, Currency::fromDouble(22.55));
    EXPECT_EQ(b.reducedBase, Currency::fromDouble(50));
    EXPECT_EQ(b.reducedVat, Currency::fromDouble(7.5));
    EXPECT_EQ(b.zeroBase, Currency::fromDouble(7));
    EXPECT_TRUE(b.hasBasic && b.hasReduced && b.hasZero);
    EXPECT_FALSE(vatBands({line(Variant(21), 1, 0)}).hasReduced);

    const std::vector<RateRow> rates = {{QStringLiteral("21"), 2013}, {QStringLiteral("15"), 2013},
                                        {QStringLiteral("21"), 2024}, {QStringLiteral("12"), 2024}};
    const std::vector<exportCommon::Line> zeroOnly = {line(Variant(0), 1, 0)};
    struct Case {
        const char *what;
        std::vector<exportCommon::Line> lines;
        std::vector<RateRow> rates;
        Variant issued;
        const char *basic, *reduced;
    } cases[] = {
        {"from the first lines in the bands", lines, rates, Variant(QDate(2026, 1, 1)), "21", "15"},
        {"17 % is the reduced rate", {line(Variant(17), 1, 0), line(Variant(17.5), 1, 0)}, rates,
         Variant(QDate(2026, 1, 1)), "17,5", "17"},
        {"the code list of the issue year", zeroOnly, rates, Variant(QDate(2020, 6, 1)), "21", "15"},
        {"the newest year not after the issue", zeroOnly, rates, Variant(QDate(2026, 6, 1)), "21", "12"},
        {"no issue date: this year", zeroOnly, rates, Variant::null(), "21", "12"},
        {"before 1950: this year", zeroOnly, rates, Variant(QDate(1949, 1, 1)), "21", "12"},
        {"before every year of the list", zeroOnly, rates, Variant(QDate(2010, 1, 1)), "", ""},
        {"no code list", {}, {}, Variant(QDate(2026, 1, 1)), "", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(bandRate(true, c.lines, c.rates, c.issued, 2026), QString::fromUtf8(c.basic)) << c.what;
        EXPECT_EQ(bandRate(false, c.lines, c.rates, c.issued, 2026), QString::fromUtf8(c.reduced)) << c.what;
    }
}
