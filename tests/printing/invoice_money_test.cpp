#include "invoice_fixture.h"

#include "printing/invoice/vataccumulation.h"

using namespace invoicetest;
using invoiceprint::VatAccumulator;
using invoiceprint::VatRecap;
using platform::Variant;

TEST(InvoiceMoney, RoundingSteps)
{
    struct Case { double amount; const char *step; double rounded; };
    const Case cases[] = {
        {1234.56, "0.01", 1234.56}, {1234.56, "0.1", 1234.6}, {1234.54, "0.1", 1234.5}, {100.20, "0.5", 100},
        {100.245, "0.5", 100},      {100.25, "0.5", 100.5},   {100.74, "0.5", 100.5},  {100.75, "0.5", 101},
        {-10.30, "0.5", -10.5},     {-10.25, "0.5", -10},     {99.50, "1", 100},       {-99.50, "1", -100},
        {99.00, "1", 99},           {99.50, "1.0", 99.50},    {99.50, "", 99.50},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(invoiceprint::roundedAmountDue(c.amount, QString::fromLatin1(c.step)), c.rounded)
            << c.amount << " by " << c.step;
}

TEST(InvoiceMoney, AccountingRateFormat)
{
    // A rate stored in single precision keeps a long fraction unless it is a binary one.
    EXPECT_EQ(invoiceprint::accountingRateFormat(25.5, true), QStringLiteral("#0.00"));
    EXPECT_EQ(invoiceprint::accountingRateFormat(25.25, true), QStringLiteral("#0.00"));
    EXPECT_EQ(invoiceprint::accountingRateFormat(double(25.35f), true), QStringLiteral("#0.000000"));
    EXPECT_EQ(invoiceprint::accountingRateFormat(25, true), QStringLiteral("#0.00"));
    // The list rate per unit is a double: 25.345, also as 2534.5 for 100 units.
    EXPECT_EQ(invoiceprint::accountingRateFormat(25.345, false), QStringLiteral("#0.000000"));
    EXPECT_EQ(invoiceprint::accountingRateFormat(double(2534.5f) / 100, false), QStringLiteral("#0.000000"));
    EXPECT_EQ(invoiceprint::accountingRateFormat(25.5, false), QStringLiteral("#0.00"));
}

TEST(VatAccumulation, RowsAddIntoTheirRateEntry)
{
    auto recapOf = [](std::initializer_list<double> rates) {
        VatRecap r;
        for (double rate : rates)
            r.push_back({rate, 0, 0, 0, 0});
        return r;
    };
    {
        // Home currency: two rows at 21 %, the other rates stay at zero.
        VatRecap recap = recapOf({0, 12, 21});
        double noVat = 0;
        VatAccumulator acc(recap, noVat, {true, false, false, true, 0, 1});
        acc.addLine(100.0, 21.0, 21.0, 0.0);
        acc.addLine(50.0, 10.5, 21.0, 0.0);
        EXPECT_EQ(recap[2], (invoiceprint::VatRecapEntry{21, 150, 31.5, 150, 31.5}));
        EXPECT_EQ(recap[0], (invoiceprint::VatRecapEntry{0, 0, 0, 0, 0}));
        EXPECT_EQ(noVat, 0);
    }
    {
        // A EUR invoice printed as itself: home figures by the head's rate, rounded per row.
        VatRecap recap = recapOf({21});
        double noVat = 0;
        VatAccumulator acc(recap, noVat, {true, false, true, true, 25.5, 1});
        acc.addLine(100.0, 21.0, 21.0, 0.0);
        acc.addLine(50.0, 10.5, 21.0, 0.0);
        EXPECT_EQ(recap[0], (invoiceprint::VatRecapEntry{21, 3825, 803.25, 150, 31.5}));
        acc.addLine(100.03, 0.0, 21.0, 0.0);
        EXPECT_DOUBLE_EQ(recap[0][1], 3825 + 2550.77);
    }
    {
        // A crown invoice printed in EUR at 25.5: the printed figures by the list rate.
        VatRecap recap = recapOf({21});
        double noVat = 0;
        VatAccumulator(recap, noVat, {true, false, true, false, 0, 25.5}).addLine(100.0, 21.0, 21.0, 0.0);
        EXPECT_EQ(recap[0], (invoiceprint::VatRecapEntry{21, 100, 21, 3.92, 0.82}));
        // Halves away from zero, credit notes too.
        VatAccumulator acc(recap, noVat, {true, false, true, false, 0, 1});
        acc.addLine(0.765, -0.765, 21.0, 0.0);
        EXPECT_DOUBLE_EQ(recap[0][3], 3.92 + 0.77);
        EXPECT_DOUBLE_EQ(recap[0][4], 0.82 - 0.77);
    }
    {
        // Reverse charge in the home currency: the customer's tax, and the total without VAT.
        VatRecap recap = recapOf({0, 21});
        double noVat = 0;
        VatAccumulator(recap, noVat, {false, true, false, true, 0, 1}).addLine(1000.0, 0.0, 0.0, 21.0);
        EXPECT_EQ(recap[1], (invoiceprint::VatRecapEntry{21, 1000, 210, 1000, 210}));
        EXPECT_EQ(noVat, 1000);
    }
    {
        // No VAT and no reverse charge: only the total, converted and rounded per row.
        VatRecap recap = recapOf({21});
        double noVat = 0;
        VatAccumulator acc(recap, noVat, {false, false, true, false, 0, 3});
        acc.addLine(10.0, 0.0, 21.0, 0.0);
        acc.addLine(10.0, 0.0, 21.0, 0.0);
        EXPECT_DOUBLE_EQ(noVat, 6.66);
        EXPECT_EQ(recap[0], (invoiceprint::VatRecapEntry{21, 0, 0, 0, 0}));
    }
    {
        // A rate not among the entries is appended; the all-zero single entry is taken.
        VatRecap recap = recapOf({12, 21});
        double noVat = 0;
        VatAccumulator acc(recap, noVat, {true, false, false, true, 0, 1});
        acc.addLine(10.0, 1.5, 15.0, 0.0);
        acc.addLine(10.0, 1.5, 15.0, 0.0);
        ASSERT_EQ(recap.size(), 3u);
        EXPECT_EQ(recap[2], (invoiceprint::VatRecapEntry{15, 20, 3, 20, 3}));
        VatRecap single = recapOf({0});
        VatAccumulator first(single, noVat, {true, false, false, true, 0, 1});
        first.addLine(10.0, 2.1, 21.0, 0.0);
        first.addLine(10.0, 1.0, 10.0, 0.0);
        ASSERT_EQ(single.size(), 2u);
        EXPECT_EQ(single[0], (invoiceprint::VatRecapEntry{21, 10, 2.1, 10, 2.1}));
        EXPECT_EQ(single[1][0], 10);
    }
}

namespace {

// The money sections called one by one on a loaded document.
class InvoiceMoneyTest : public InvoiceRenderTest {
protected:
    void load()
    {
        copyLines();
        dev = RecordingDevice(deviceKindPdf);
        f->SelectDevice(dev);
        r = std::make_unique<invoiceprint::InvoiceRender>(*f);
        ASSERT_TRUE(invoiceprint::loadDocument(*r));
        f->oDevice->font().Size = 9;
    }
    std::unique_ptr<invoiceprint::InvoiceRender> r;
};

} // namespace

TEST_F(InvoiceMoneyTest, RecapitulationKeepsItsRoomOrMovesOn)
{
    load();
    ASSERT_EQ(r->aVatRecap.size(), 3u);
    // Three rates and a stamp 30 mm high: printed while the cursor is at most 180.
    f->nStampHeight = 30;
    f->nLineY = 180.1f;
    invoiceprint::printVatRecap(*r);
    EXPECT_TRUE(r->bSummaryPending);
    EXPECT_TRUE(dev.log.isEmpty());
    r->bSummaryPending = false;
    f->nLineY = 180;
    invoiceprint::printVatRecap(*r);
    EXPECT_FALSE(r->bSummaryPending);
    EXPECT_EQ(line(QStringLiteral("Sazba daně")), QStringLiteral("112.00,188.00 \"Sazba daně\" align 1"));
}

TEST_F(InvoiceMoneyTest, AdvanceConvertedByTheListRate)
{
    exec({"UPDATE F_VyfA SET Zaloha='Zaplacená záloha', ZalohaKc=1000, ZalohaZD=826.45, ZalohaD=173.55"});
    struct Case { double kurz; int count; const char *advance; };
    for (const Case &c : {Case{25, 1, "40,00"}, Case{16.5, 100, "6060,61"}}) {
        db->Execute(QStringLiteral("UPDATE F_Kurzy SET Kurz=%1, Mnozstvi=%2").arg(c.kurz).arg(c.count));
        f->nSubKind = 2;
        f->cCurrency = QStringLiteral("EUR");
        load();
        f->nLineY = 120;
        invoiceprint::printVatRecap(*r);
        const QString advance = line(QString::fromUtf8(c.advance));
        EXPECT_TRUE(advance.startsWith(QStringLiteral("195.00,"))) << c.advance;
        EXPECT_EQ(line(QStringLiteral("Zaplacená záloha")).section(QLatin1Char(','), 1, 1).left(6),
                  advance.section(QLatin1Char(','), 1, 1).left(6));
        EXPECT_DOUBLE_EQ(r->nAmountDue, r->nGrossTotal - QString::fromUtf8(c.advance).replace(',', '.').toDouble());
        EXPECT_EQ(r->nTotalBeforeAdvance, r->nGrossTotal);
    }
    // The total line is plain "Celkem" above the advance, the amount due bold below it.
    EXPECT_TRUE(line(QStringLiteral("Celkem")).endsWith(QStringLiteral("align 1")));
    EXPECT_TRUE(line(QStringLiteral("K úhradě celkem")).endsWith(QStringLiteral("align 1 bold")));
}

struct LayoutCase {
    bool foreign, received, homeColumns;
    const char *headLine;    // "Sazba daně" x,y
    const char *headings;    // the headings after it, "x:text" joined by "|"
    const char *rowAmounts;  // the amounts of the 21 % row, "x:text"
};

class ReverseChargeLayout : public InvoiceMoneyTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ReverseChargeLayout, ColumnsByCurrencyDirectionAndOption)
{
    const LayoutCase &c = GetParam();
    exec({"UPDATE F_VyfA SET Dph=0, PDP=-1", "UPDATE F_VyfB SET PDP=21"});
    if (c.foreign)
        exec({"UPDATE F_VyfA SET Mena='EUR'"});
    if (c.received)
        exec({"UPDATE F_VyfA SET Smer='P'"});
    f->mnuRozpis.setChecked(c.homeColumns);
    load();
    r->aVatRecap = {{21, 1000, 210, 40, 8.4}};
    r->nAmountDue = 40;
    f->nLineY = 100;
    invoiceprint::printSummaryWithoutVat(*r);
    ASSERT_FALSE(r->bSummaryPending);
    const QStringList all = texts();
    const int head = int(all.indexOf(QRegularExpression(QStringLiteral(".*\"Sazba daně\".*"))));
    ASSERT_GE(head, 0);
    EXPECT_TRUE(all[head].startsWith(QString::fromLatin1(c.headLine))) << all[head].toStdString();
    const QStringList headings = QString::fromUtf8(c.headings).split(QLatin1Char('|'));
    const QStringList amounts = QString::fromUtf8(c.rowAmounts).split(QLatin1Char('|'));
    for (int i = 0; i < headings.size(); ++i)
        EXPECT_EQ(all.value(head + 1 + i).section(QLatin1String(" align"), 0, 0).section(QLatin1Char(','), 0, 0) +
                      QLatin1Char(':') + all.value(head + 1 + i).section(QLatin1Char('"'), 1, 1),
                  headings[i]);
    const int row = head + 1 + int(headings.size());
    EXPECT_TRUE(all.value(row).contains(QStringLiteral("\"Přen.daňové povinnosti\"")));
    EXPECT_TRUE(all.value(row + 1).contains(QStringLiteral("\"21%\"")));
    for (int i = 0; i < amounts.size(); ++i)
        EXPECT_EQ(all.value(row + 2 + i).section(QLatin1Char(','), 0, 0) + QLatin1Char(':') +
                      all.value(row + 2 + i).section(QLatin1Char('"'), 1, 1),
                  amounts[i]);
    EXPECT_NE(line(QStringLiteral("Celkem")), QStringLiteral("-"));
}

INSTANTIATE_TEST_SUITE_P(
    SixLayouts, ReverseChargeLayout,
    ::testing::Values(
        LayoutCase{false, true, false, "145.00,108.00", "175.00:Základ daně|195.00:Daň", "175.00:1000,00|195.00:210,00"},
        LayoutCase{false, false, false, "165.00,108.00", "195.00:Základ daně", "195.00:1000,00"},
        LayoutCase{true, true, true, "95.00,110.00",
                   "125.00:Základ daně [Kč]|145.00:Daň [Kč]|175.00:Základ daně [EUR]|195.00:Daň [EUR]",
                   "125.00:1000,00|145.00:210,00|175.00:40,00|195.00:8,40"},
        LayoutCase{true, true, false, "145.00,110.00", "175.00:Základ daně [EUR]|195.00:Daň [EUR]",
                   "175.00:40,00|195.00:8,40"},
        LayoutCase{true, false, true, "135.00,110.00", "165.00:Základ daně [Kč]|195.00:Základ daně [EUR]",
                   "165.00:1000,00|195.00:40,00"},
        LayoutCase{true, false, false, "165.00,110.00", "195.00:Základ daně [EUR]", "195.00:40,00"}));

TEST_F(InvoiceMoneyTest, ReverseChargeTablePrintsOnceWhenTheTotalMovesOn)
{
    exec({"UPDATE F_VyfA SET Dph=0, PDP=-1", "UPDATE F_VyfB SET PDP=21"});
    load();
    // The table would fit below 209 but the total after it not: nothing is drawn here.
    f->nLineY = 209;
    invoiceprint::printSummaryWithoutVat(*r);
    EXPECT_TRUE(r->bSummaryPending);
    EXPECT_TRUE(dev.log.isEmpty());
    r->bSummaryPending = false;
    f->nLineY = 207;
    invoiceprint::printSummaryWithoutVat(*r);
    EXPECT_FALSE(r->bSummaryPending);
    EXPECT_EQ(int(texts().filter(QStringLiteral("\"Sazba daně\"")).size()), 1);
}

TEST_F(InvoiceMoneyTest, AdvanceWithoutVatInAChosenCurrency)
{
    exec({"UPDATE F_VyfA SET Dph=0, Zaloha='Záloha', ZalohaKc=1000", "UPDATE F_Kurzy SET Kurz=25.5"});
    f->nSubKind = 2;
    f->cCurrency = QStringLiteral("EUR");
    load();
    r->nAmountDue = 100;
    f->nLineY = 100;
    invoiceprint::printSummaryWithoutVat(*r);
    EXPECT_EQ(line(QStringLiteral("Celkem")), QStringLiteral("162.00,109.00 \"Celkem\" align 1 bold"));
    EXPECT_EQ(line(QStringLiteral("39,22 EUR")), QStringLiteral("193.00,114.00 \"39,22 EUR\" align 1"));
    EXPECT_DOUBLE_EQ(r->nAmountDue, 100 - 39.22);
    EXPECT_EQ(r->nTotalBeforeAdvance, 100);
}

TEST_F(InvoiceMoneyTest, AmountDueLabelRoundingAndAccountingRate)
{
    struct Case { quint8 kind; const char *dph; const char *label; };
    for (const Case &c : {Case{printInvoice, "-1", "Zbývá k úhradě"}, Case{printPaymentTaxDocument, "-1", "Přijatá platba celkem"},
                          Case{printOfferSheet, "-1", "Cena celkem"}, Case{printOfferSheet, "null", "Cena celkem bez DPH"}}) {
        db->Execute(QStringLiteral("UPDATE F_VyfA SET Dph=%1").arg(QLatin1String(c.dph)));
        db->Execute(QStringLiteral("UPDATE S_CisB SET Popis='0.1' WHERE Hodnota='Kč'"));
        f->nDocumentKind = c.kind;
        load();
        r->nAmountDue = 1234.56;
        f->nLineY = 150;
        invoiceprint::printTotals(*r);
        const bool rounds = c.kind != printPaymentTaxDocument;
        EXPECT_EQ(line(QStringLiteral("Haléřové vyrovnání")),
                  rounds ? QStringLiteral("162.00,156.00 \"Haléřové vyrovnání\" align 1") : QStringLiteral("-"));
        EXPECT_EQ(line(QString::fromUtf8(c.label)),
                  QStringLiteral("162.00,%1 \"%2\" align 1 bold").arg(rounds ? "162.00" : "157.00", QString::fromUtf8(c.label)));
        EXPECT_NE(line(rounds ? QStringLiteral("1234,60 Kč") : QStringLiteral("1234,56 Kč")), QStringLiteral("-"));
        EXPECT_FALSE(f->mnuKurz.Enabled());
        EXPECT_FLOAT_EQ(f->nLineY, rounds ? 172 : 167);
    }

    // A EUR invoice in its own currency with the document's rate 25.5.
    exec({"UPDATE F_VyfA SET Mena='EUR', Kurz=25.5, Dph=-1"});
    f->nDocumentKind = printInvoice;
    f->nSubKind = 1;
    f->cCurrency.clear();
    f->mnuKurz.setChecked(true);
    load();
    EXPECT_TRUE(f->mnuKurz.Enabled());
    r->nAmountDue = r->nTotalBeforeAdvance = 100;
    f->nLineY = 150;
    invoiceprint::printTotals(*r);
    EXPECT_EQ(line(QStringLiteral("Účetní kurz 25,50 Kč/EUR. Celková částka 2550,00 Kč")),
              QStringLiteral("5.00,167.00 \"Účetní kurz 25,50 Kč/EUR. Celková částka 2550,00 Kč\" align 0"));

    // With digit groups on, an amount joined into a text carries no blanks of the empty
    // groups, and the box round the amount due closes round the amount, clear of its label.
    modMain::gThousandsSeparator = true;
    exec({"UPDATE F_VyfA SET Kurz=25.35"});
    load();
    r->nAmountDue = r->nTotalBeforeAdvance = 2468;
    f->nLineY = 150;
    invoiceprint::printTotals(*r);
    modMain::gThousandsSeparator = false;
    EXPECT_NE(line(QStringLiteral("Účetní kurz 25,350000 Kč/EUR. Celková částka 62 563,80 Kč")), QStringLiteral("-"))
        << texts().join(QLatin1Char('\n')).toStdString();
    // "2 468,00 EUR" in 10 pt bold is 26.4 mm wide in the recording metric; the outer box
    // begins half a millimetre and 2 mm before it.
    const QStringList boxes = dev.log.filter(QRegularExpression(QStringLiteral("^box ")));
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("box 164.10,"))) << boxes[0].toStdString();
}
