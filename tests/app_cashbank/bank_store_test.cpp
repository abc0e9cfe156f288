#include "bank_fixture.h"

#include "cashbank/gpcStatementStore.h"
#include "rules/invoicePayments.h"

using banktest::BankTest;

namespace {

// Stored statements with lines and payments written as the save writes them.
class BankStoreTest : public BankTest {
protected:
    void statement(int inter, int lines, const char *castka = "100")
    {
        exec(QStringLiteral("insert into F_VypisA (Inter, Rok, CVypisu, DVypisu, Ucet, Mena, Kurz, SZustatek) values "
                            "(%1, 2012, %1, #3/15/2012#, '19-123457/0100', 'EUR', 24.5, 12345.67)")
                 .arg(inter));
        for (int r = 1; r <= lines; ++r)
            exec(QStringLiteral("insert into F_VypisB (Inter, Radek, Protiucet, Castka, KodUctovani, VS, DSplatnosti) values "
                                "(%1, %2, '000000-0000987654/0100', %3, 'P', '0000000001', #3/15/2012#)")
                     .arg(inter)
                     .arg(r)
                     .arg(QString::fromLatin1(castka)));
    }
    void payment(int invoice, int row, const char *amount, const char *date, int interV = 0, int radekV = 0)
    {
        exec(QStringLiteral("insert into F_VyfPlatby (Inter, Radek, Platba, Datum, InterV, RadekV) values (%1, %2, %3, %4, %5, %6)")
                 .arg(invoice)
                 .arg(row)
                 .arg(QString::fromLatin1(amount), modMain::ToSqlLiteral(platform::Variant(QString::fromLatin1(date))),
                      interV ? QString::number(interV) : QStringLiteral("null"), radekV ? QString::number(radekV) : QStringLiteral("null")));
    }
    void paid(int invoice)
    {
        modMain::gWorkspace->BeginTrans();
        invoicePayments::setPaidFromPayments(invoice);
        modMain::gWorkspace->CommitTrans();
    }
    QString totals(int invoice) { return value(QStringLiteral("select Zaplaceno & ' ' & DUhraz from F_VyfA where Inter=%1").arg(invoice)); }
};

} // namespace

TEST_F(BankStoreTest, DeletionUndoesExactlyTheStatementsPayments)
{
    invoice(100, "V", "1");
    invoice(101, "V", "2");
    invoice(102, "V", "3");
    statement(7, 3);
    statement(8, 1);
    // 100: paid in full by line 1 of statement 7 alone.
    payment(100, 1, "1000", "15.03.2012", 7, 1);
    // 101: lines 2 and 3 of statement 7, a payment by hand and one of statement 8.
    payment(101, 1, "10", "01.02.2012");
    payment(101, 2, "20", "15.03.2012", 7, 2);
    payment(101, 3, "30", "16.03.2012", 7, 3);
    payment(101, 4, "40", "10.03.2012", 8, 1);
    // 102: its payment of statement 7 was removed by hand; it keeps what it has.
    exec("update F_VyfA set Zaplaceno=55, DUhraz=#1/1/2012# where Inter=102");
    for (int i : {100, 101})
        paid(i);
    EXPECT_EQ(totals(101), "100 16.03.2012");

    const gpcStatement::DeleteResult r = gpcStatement::deleteStatement(7);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(totals(100), "0 ");
    EXPECT_EQ(value("select count(*) from F_VyfPlatby where Inter=100"), "0");
    EXPECT_EQ(totals(101), "50 10.03.2012");
    EXPECT_EQ(value("select count(*) from F_VyfPlatby where Inter=101"), "2");
    EXPECT_EQ(totals(102), "55 01.01.2012");
    EXPECT_EQ(value("select count(*) from F_VypisA where Inter=7"), "0");
    EXPECT_EQ(value("select count(*) from F_VypisB where Inter=7"), "0");
    EXPECT_EQ(value("select count(*) from F_VypisB where Inter=8"), "1");

    // A statement that paired nothing goes with its lines.
    statement(9, 2);
    EXPECT_TRUE(gpcStatement::deleteStatement(9).ok);
    EXPECT_EQ(value("select count(*) from F_VypisB where Inter=9"), "0");
}

TEST_F(BankStoreTest, FailedDeletionChangesNothing)
{
    invoice(100, "V", "1");
    statement(7, 2);
    payment(100, 1, "60", "15.03.2012", 7, 1);
    payment(100, 2, "40", "16.03.2012", 7, 2);
    paid(100);
    struct Case {
        const char *where;
        const char *trigger;
    };
    const Case cases[] = {
        {"a payment", "CREATE TRIGGER t BEFORE DELETE ON F_VyfPlatby WHEN OLD.Radek=2 BEGIN SELECT RAISE(ABORT, 'locked row'); END"},
        {"the totals", "CREATE TRIGGER t BEFORE UPDATE ON F_VyfA BEGIN SELECT RAISE(ABORT, 'locked row'); END"},
        {"the lines", "CREATE TRIGGER t BEFORE DELETE ON F_VypisB BEGIN SELECT RAISE(ABORT, 'locked row'); END"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        raw(c.trigger);
        const gpcStatement::DeleteResult r = gpcStatement::deleteStatement(7);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.contains("locked row")) << r.error.toStdString();
        EXPECT_EQ(gpcStatement::deleteFailedText(r.error), "Při rušení výpisu došlo k chybě.\r\n" + r.error);
        EXPECT_EQ(value("select count(*) from F_VyfPlatby"), "2");
        EXPECT_EQ(totals(100), "100 16.03.2012");
        EXPECT_EQ(value("select count(*) from F_VypisA"), "1");
        EXPECT_EQ(value("select count(*) from F_VypisB"), "2");
        EXPECT_EQ(modMain::gWorkspace->transactionLevel(), 0);
        raw("DROP TRIGGER t");
    }
}

TEST_F(BankStoreTest, ViewingShowsTheStoredStatement)
{
    statement(7, 2);
    exec("update F_VypisB set Castka=null, Protiucet='000019-0000123457/0800' where Radek=2");
    auto f = window(frmVypisyAkt::View, 7);
    EXPECT_EQ(f->Caption(), "Prohlížení bankovního výpisu");
    EXPECT_EQ(f->txtCislo.Text(), "7");
    EXPECT_EQ(f->txtDatum.Text(), "15.03.2012");
    EXPECT_EQ(f->txtStaryZustatek.Text(), "12 345,67");
    EXPECT_EQ(f->txtMena.Text(), "EUR");
    EXPECT_EQ(f->txtKurz.Text(), "24,500000");
    EXPECT_FALSE(f->txtKurz.Visible());
    EXPECT_FALSE(f->cmdOK.Visible());
    EXPECT_FALSE(f->chkVnitrniFormat.Visible());
    EXPECT_FALSE(f->cmdNacti.Enabled());
    ASSERT_EQ(f->flg.Rows(), 3);
    EXPECT_EQ(f->flg.TextMatrix(1, 3), "100,00");
    EXPECT_EQ(f->flg.TextMatrix(2, 3), "0,00");
    EXPECT_EQ(f->flg.TextMatrix(2, 1), "000019-0000123457/0800");
    EXPECT_EQ(f->flg.TextMatrix(1, 12), "15.03.2012");
    EXPECT_EQ(f->flg.Row(), 1);

    // Deleted meanwhile by another station: told, and the window goes.
    services().msgBoxAnswers << platform::vbOK;
    auto g = window(frmVypisyAkt::View, 99);
    EXPECT_EQ(messages(), QStringList{"Výpis již neexistuje."});
    EXPECT_TRUE(g->tmrUnload.isRunning());
    g->tmrUnload.fire();
    EXPECT_TRUE(g.isNull() || g->isUnloaded());
}
