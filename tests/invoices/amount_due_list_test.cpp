// The amount due in the lists, their unpaid conditions and their sums is the printout's
// figure: total less advance rounded by the currency's unit of the code list, less paid.
#include "overview_fixture.h"

#include "invoices/frmFakturyPreVyf.h"
#include "rules/invoicePayments.h"
#include "lookup/pickerData.h"
#include "organisations/modReminders.h"
#include "printing/reports/reports.h"

#include <QPointer>

using platform::Currency;
using platform::Variant;
using platform::forms::filterSortState;

namespace {

class AmountDueListTest : public overviewtest::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        const char *units[] = {"0, 'Kč', '1'", "1, 'EUR', '0.01'", "2, 'USD', '0.5'", "3, 'GBP', ' 0.1 '"};
        for (const char *u : units)
            exec(QStringLiteral("insert into S_CisB (Ciselnik, Tridit, Hodnota, Popis) values ('mena', %1)")
                     .arg(QString::fromUtf8(u)));
    }
    void TearDown() override
    {
        if (w && !w->isUnloaded())
            w->Unload();
        platform::forms::DoEvents();
        DataTest::TearDown();
    }
    void invoice(int inter, const char *smer, double kc, double advance, double paid, const char *mena,
                 const char *ico = "111", const char *dsplat = "#12/1/2026#", const char *duhraz = "Null")
    {
        exec(QStringLiteral("insert into F_VyfA (Inter, Smer, Rok, Faktura, FaRada, TypFa, DruhFa, Kc, KcDan, ZalohaKc, "
                            "Zaplaceno, Mena, Kurz, Nazev, ICO, DSplat, DUhraz, DVystav, Archiv, Prikaz) values "
                            "(%1, '%2', 2026, '%1', 'FV', 'S', 'F', %3, 0, %4, %5, '%6', 25, 'Firma %7', '%7', %8, %9, "
                            "#11/20/2026#, False, False)")
                 .arg(inter)
                 .arg(QString::fromLatin1(smer))
                 .arg(kc)
                 .arg(advance)
                 .arg(paid)
                 .arg(QString::fromUtf8(mena), QString::fromLatin1(ico), QString::fromLatin1(dsplat),
                      QString::fromLatin1(duhraz)));
    }
    QStringList column(int c) const
    {
        QStringList out;
        for (int r = 1; r < w->flgGrid.Rows(); ++r)
            out << w->flgGrid.TextMatrix(r, c);
        return out;
    }

    frmFakturyPreVyf::Keep keep;
    QPointer<frmFakturyPreVyf> w;
    overviewtest::ScriptedMenu menu;
};

TEST_F(AmountDueListTest, TheStatementsFigureIsThePrintoutsRoundingLessPaid)
{
    struct Case {
        double kc, advance, paid;
        const char *mena;
        double due;
    };
    const Case cases[] = {
        {2267.54, 0, 0, "Kč", 2268},     {2267.54, 0, 2268, "Kč", 0},      {2267.5, 0, 0, "Kč", 2268},
        {-181.5, 0, 0, "Kč", -182},      {1000.26, 500, 0, "Kč", 500},     {2267.54, 0, 0, "kč", 2268},
        {100.24, 0, 0, "USD", 100},      {100.25, 0, 0, "USD", 100.5},     {100.76, 0, 50, "USD", 51},
        {10.05, 0, 0, "GBP", 10.1},      {-10.05, 0, 0, "GBP", -10.1},     {12.345, 0, 0, "EUR", 12.345},
        {50.4, 0, 0, "CHF", 50.4},
    };
    int inter = 0;
    for (const Case &c : cases)
        invoice(++inter, "V", c.kc, c.advance, c.paid, c.mena);
    const invoicePayments::DueRoundings roundings;
    auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("select inter, kc, zalohakc, zaplaceno, mena, ") +
                                                    invoicePayments::AmountDueSql(QStringLiteral("a")) +
                                                    QStringLiteral(" as due from f_vyfa a order by inter"),
                                                platform::db::dbOpenSnapshot);
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(c.kc).arg(c.advance).arg(c.paid).arg(QString::fromUtf8(c.mena)).toStdString());
        ASSERT_FALSE(rs->EOF());
        const Currency expected = Currency::fromDouble(c.due);
        EXPECT_EQ(Currency::fromDouble(rs->Fields(QStringLiteral("due")).Value().toDouble()), expected);
        EXPECT_EQ(roundings.amountDue(rs->Fields(1).Value(), rs->Fields(2).Value(), rs->Fields(3).Value(),
                                      rs->Fields(4).Value()),
                  std::optional<Currency>(expected));
        EXPECT_EQ(Currency::fromDouble(c.kc + invoicePayments::dueRounding(c.kc, c.advance, QString::fromUtf8(c.mena)) -
                                       c.advance - c.paid),
                  expected);
        rs->MoveNext();
    }
    // A missing part leaves the figure missing, as before.
    exec("update f_vyfa set zaplaceno=Null where inter=1");
    EXPECT_EQ(value(QStringLiteral("select ") + invoicePayments::AmountDueSql() + QStringLiteral(" from f_vyfa where inter=1")),
              "<null>");
}

TEST_F(AmountDueListTest, TheOverviewShowsFiltersAndSumsWhatThePrintoutAsks)
{
    // Paid as printed (2 268,00) in time; open in crowns, rounded down; open in dollars, rounded up.
    invoice(1, "V", 2267.54, 0, 2268, "Kč", "111", "#12/1/2026#", "#11/25/2026#");
    invoice(2, "V", 100.4, 0, 0, "Kč");
    invoice(3, "V", 100.26, 0, 0, "USD");
    w = &frmFakturyPreVyf::of(keep);
    w->setMdiChild(false);
    w->ZobrazPrehled(QStringLiteral("V"), QString());
    platform::forms::DoEvents();
    w->completeFill();
    EXPECT_EQ(column(2), QStringList({"3", "2", "1"}));
    EXPECT_EQ(column(10), QStringList({"100,50", "100,00", "0,00"}));
    // Paid in full before the due date: no days.
    EXPECT_EQ(column(18), QStringList({"15", "15", ""}));

    menu.command = [] {
        filterSortState().gFilterOperator = QStringLiteral(">");
        filterSortState().gFilterValue = QStringLiteral("0");
    };
    w->headerMenu(10);
    w->completeFill();
    EXPECT_EQ(column(2), QStringList({"3", "2"}));
    w->ZrusVyber();
    w->completeFill();
    // The order by the column is the figure's: 100,26 USD asks more than 100,40 Kč.
    w->sortByColumn(10);
    w->completeFill();
    EXPECT_EQ(column(2), QStringList({"3", "2", "1"}));

    // The book of receivables: the open invoices and their total in crowns (100,50 USD at 25).
    w->Unload();
    platform::forms::DoEvents();
    w = &frmFakturyPreVyf::of(keep);
    w->setMdiChild(false);
    w->ZobrazPohledavky();
    overviewtest::waitForTheBooksSelection(*w);
    EXPECT_EQ(column(2), QStringList({"3", "2"}));
    EXPECT_EQ(w->lblPohledavky.Caption(), "2612,50 Kč");
}

TEST_F(AmountDueListTest, PaidAsPrintedIsPaidInThePickerTheRemindersAndTheReceivables)
{
    invoice(1, "P", 1000.4, 0, 1000, "Kč", "222");
    invoice(2, "P", 500.6, 0, 0, "Kč", "222");
    invoice(3, "V", 2267.54, 0, 2268, "Kč", "111");
    // The picker of received invoices for a payment order: the amount it hands over.
    const invoicePayments::DueRoundings roundings;
    auto rs = modMain::gDatabase->OpenRecordset(lookup::invoiceBaseQuery(false, false) + lookup::kInvoiceOrder,
                                                platform::db::dbOpenSnapshot);
    ASSERT_FALSE(rs->EOF());
    EXPECT_EQ(lookup::invoiceCells(*rs, roundings).value(5), "501,00");
    rs->MoveNext();
    EXPECT_TRUE(rs->EOF());

    // No reminder for an invoice paid as printed.
    exec("insert into S_Upominky (Nazev) values ('Upomínka')");
    modReminders::Reminder reminder;
    EXPECT_EQ(modReminders::LoadReminder(QStringLiteral("Upomínka"), QStringLiteral("111"), reminder),
              modReminders::Loaded::NoInvoices);

    // Receivables and payables: 501 Kč payable at 222, nothing at 111.
    const auto open = reports::RebuildOpenAmounts(*modMain::gDatabase, QStringLiteral("admin"));
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].receivables, Currency());
    EXPECT_EQ(open[0].payables, Currency::fromDouble(501));
    ASSERT_EQ(open[0].rows.size(), 1u);
}

} // namespace
