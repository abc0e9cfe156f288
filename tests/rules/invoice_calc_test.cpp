#include "rules/invoiceCalc.h"

#include "common/modMain.h"
#include "scripted_services.h"

#include <gtest/gtest.h>

using namespace invoiceCalc;

namespace {

Row line(const char *qty, const char *price, const char *priceVat, const char *discount, const char *rate)
{
    Row r;
    r[ColMnozstvi] = QString::fromLatin1(qty);
    r[ColCena] = QString::fromLatin1(price);
    r[ColCenaDan] = QString::fromLatin1(priceVat);
    r[ColSleva] = QString::fromLatin1(discount);
    r[ColDph] = QString::fromLatin1(rate);
    return r;
}

class InvoiceCalcTest : public ::testing::Test {
protected:
    testsupport::ScriptedServices services;  // Czech regional settings
};

} // namespace

TEST_F(InvoiceCalcTest, LineCellsFromWhatWasTyped)
{
    struct Case {
        const char *name;
        Row row;
        LineSettings s;
        const char *c4, *c5, *c7, *c9, *c10;
    };
    LineSettings without;
    without.discounts = true;
    LineSettings with = without;
    with.pricesWithoutVat = false;
    LineSettings reverse = without;
    reverse.vatMode = 2;
    LineSettings receivedManual = without;
    receivedManual.recalc = false;
    receivedManual.discounts = false;
    receivedManual.received = true;
    LineSettings receivedServices = receivedManual;
    receivedServices.services = true;
    const Case cases[] = {
        {"without VAT, discount", line("3", "10", "", "10", "21"), without, "10", "12,10", "9,00", "5,67", "27,00"},
        {"with VAT", line("3", "", "100", "0", "21"), with, "82,64", "100", "82,64", "52,07", "247,93"},
        {"with VAT, discount", line("2", "", "100", "10", "21"), with, "82,64", "100", "74,38", "31,24", "148,76"},
        {"reverse charge", line("2", "100", "", "0", "21"), reverse, "100", "121,00", "100,00", "0", "200,00"},
        {"no quantity", line("", "100", "", "0", "21"), without, "100", "121,00", "100,00", "0,00", "0,00"},
        {"rate 10,5", line("2", "100", "", "0", "10,5"), without, "100", "110,50", "100,00", "21,00", "200,00"},
        {"received goods as typed", line("2", "10,5", "12", "0", "21"), receivedManual, "10,5", "12", "10,5", "", ""},
        {"received services: base only", line("2", "10,5", "12", "0", "21"), receivedServices, "10,5", "12", "10,5", "", "21,00"},
        {"overflow", line("1e308", "1e10", "", "0", "21"), without, "1e10", "12100000000,00", "0,00", "", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Row r = c.row;
        RecalcLine(r, c.s);
        EXPECT_EQ(r[ColCena], QString::fromLatin1(c.c4));
        EXPECT_EQ(r[ColCenaDan], QString::fromLatin1(c.c5));
        EXPECT_EQ(r[ColCenaSleva], QString::fromLatin1(c.c7));
        EXPECT_EQ(r[ColKcDan], QString::fromLatin1(c.c9));
        EXPECT_EQ(r[ColKc], QString::fromLatin1(c.c10));
    }
}

TEST_F(InvoiceCalcTest, TotalsSumTheRoundedCellsOfTwoHundredLines)
{
    struct Case {
        const char *name;
        Row typed;
        bool withoutVat;
        const char *c4, *c7, *c9, *c10, *base, *vat, *total;
    };
    const Case cases[] = {
        // Full precision would give 12 587,40 as the base.
        {"prices without VAT", line("7", "9,99", "", "10", "21"), true, "9,99", "8,99", "13,22", "62,93", "12586,00", "2644,00",
         "15230,00"},
        // The document's VAT is the total less the bases, not the sum of the lines' 3 228,00.
        {"prices with VAT", line("3", "", "33,33", "7", "21"), false, "27,55", "25,62", "16,14", "76,85", "15370,00", "3228,14",
         "18598,14"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LineSettings s;
        s.discounts = true;
        s.pricesWithoutVat = c.withoutVat;
        std::vector<Row> rows(200, c.typed);
        for (Row &r : rows)
            RecalcLine(r, s);
        EXPECT_EQ(rows[0][ColCena], QString::fromLatin1(c.c4));
        EXPECT_EQ(rows[0][ColCenaSleva], QString::fromLatin1(c.c7));
        EXPECT_EQ(rows[0][ColKcDan], QString::fromLatin1(c.c9));
        EXPECT_EQ(rows[0][ColKc], QString::fromLatin1(c.c10));
        std::vector<const Row *> shown;
        for (const Row &r : rows)
            shown.push_back(&r);
        const Totals t = SumTotals(shown, c.withoutVat, QStringLiteral("1"));
        EXPECT_EQ(t.base, QString::fromLatin1(c.base));
        EXPECT_EQ(t.vat, QString::fromLatin1(c.vat));
        EXPECT_EQ(t.total, QString::fromLatin1(c.total));
        EXPECT_EQ(t.domestic, t.total);
    }
}

TEST_F(InvoiceCalcTest, SummaryLineAndEmptyDocument)
{
    const Totals empty = SumTotals({}, true, QStringLiteral("1"));
    EXPECT_EQ(empty.total, QStringLiteral("0,00"));
    EXPECT_EQ(empty.domesticVat, QStringLiteral("0,00"));
    EXPECT_EQ(SummaryLine(QStringLiteral("Celkem za fakturu:"), empty, QStringLiteral("1"), QStringLiteral("Kč"), QStringLiteral("Kč")),
              QStringLiteral("Celkem za fakturu: 0,00 Kč"));

    Totals t;
    t.total = QStringLiteral("1234,50");
    t.base = t.vat = QStringLiteral("0,00");
    DomesticTotals(t, QStringLiteral("25,500000"));
    EXPECT_EQ(t.domestic, QStringLiteral("31479,75"));
    EXPECT_EQ(SummaryLine(QStringLiteral("Celkem za fakturu:"), t, QStringLiteral("25,500000"), QStringLiteral("EUR"),
                          QStringLiteral("Kč")),
              QStringLiteral("Celkem za fakturu: 1 234,50 EUR (31 479,75 Kč) "));

    // The line summary: with VAT the total of quantity 2 at 100 less 10 %.
    Row r = line("2", "", "100", "10", "21");
    r[ColCenaSleva] = QStringLiteral("74,38");
    r[ColKc] = QStringLiteral("148,76");
    r[ColKcDan] = QStringLiteral("31,24");
    const LineSummary s = SummaryOf(r, false);
    EXPECT_EQ(s.total, QStringLiteral("180,00"));
    EXPECT_EQ(s.price, QStringLiteral("74,38"));
    EXPECT_EQ(SummaryOf(Row{}, true).total, QStringLiteral("0,00"));
}

TEST_F(InvoiceCalcTest, VatCalculatorWorksTheOtherAmountsOut)
{
    struct Case {
        const char *name;
        VatAmounts start;
        const char *rate;
        VatSource source;
        VatAmounts expected;
    };
    const QString z = QStringLiteral("0,00");
    const Case cases[] = {
        {"rate on a base", {"100,00", z, z}, "21", VatSource::Rate, {"100,00", "21,00", "121,00"}},
        {"rate on an amount", {z, z, "121,00"}, "21", VatSource::Rate, {"100,00", "21,00", "121,00"}},
        {"rate on 10,01", {"10,01", z, z}, "21", VatSource::Rate, {"10,01", "2,10", "12,11"}},
        {"base changed", {"200,00", "21,00", "121,00"}, "21", VatSource::Base, {"200,00", "21,00", "221,00"}},
        {"amount on a base", {"100,00", z, "121,00"}, "", VatSource::Total, {"100,00", "21,00", "121,00"}},
        {"amount on a VAT", {z, "21,00", "121,00"}, "", VatSource::Total, {"100,00", "21,00", "121,00"}},
        {"VAT alone", {z, "21,00", z}, "", VatSource::Vat, {z, "21,00", z}},
        {"rate -100 computes nothing", {z, z, "121,00"}, "-100", VatSource::Rate, {z, z, "121,00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        VatAmounts a = c.start;
        RecalcAmounts(a, QString::fromLatin1(c.rate), c.source);
        EXPECT_EQ(a.base, c.expected.base);
        EXPECT_EQ(a.vat, c.expected.vat);
        EXPECT_EQ(a.total, c.expected.total);
    }
    EXPECT_EQ(NormalisedAmount(QStringLiteral("-250")), QStringLiteral("250,00"));
    EXPECT_EQ(NormalisedAmount(QStringLiteral("abc")), QStringLiteral("0,00"));
}
