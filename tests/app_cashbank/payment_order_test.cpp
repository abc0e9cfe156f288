// What a payment order writes: the save of a new and a stored order, the ordered flag
// of the received invoices, the history line and the lock, a failure in each statement
// leaving everything as before, and the delete and copy of a stored order.
#include "cash_fixture.h"

#include "cashbank/paymentOrder.h"

namespace {

using paymentOrder::Head;

class PaymentOrderTest : public cashtest::CashTest {
public:
    void SetUp() override
    {
        CashTest::SetUp();
        for (int i = 1; i <= 4; ++i)
            exec(QStringLiteral("insert into F_VyfA (Inter, Smer, Rok, Faktura, Kc, ZalohaKc, Zaplaceno, Prikaz) values (%1, "
                                "'P', 2026, 'FP%1', 100, 0, 0, False)")
                     .arg(100 + i));
    }
    static Head head(qint32 inter, const char *total = "30,00")
    {
        Head h;
        h.inter = inter;
        h.prefix = QStringLiteral("19");
        h.number = QStringLiteral("2000145399");
        h.bankCode = QStringLiteral("0800");
        h.bank = QStringLiteral("Česká spořitelna");
        h.total = QString::fromLatin1(total);
        h.dueDate = QStringLiteral("20.12.2026");
        h.note = QStringLiteral("Prosinec");
        return h;
    }
    // A grid line: order, line number, invoice and amount.
    static QStringList line(qint32 inter, int radek, qint32 invoice, const char *amount = "10,00")
    {
        return {"", "123", "0100", QString::fromLatin1(amount), "308", "2026001", "", "Dodavatel", "FP1", "zpráva",
                QString::number(inter), QString::number(radek), QString::number(invoice)};
    }
    QString flags() { return value("select Prikaz from F_VyfA where Inter=101") + value("select Prikaz from F_VyfA where Inter=102") +
                             value("select Prikaz from F_VyfA where Inter=103"); }
    bool save(const Head &h, const std::vector<QStringList> &lines, bool isNew, bool changed = true)
    {
        return paymentOrder::Save(h, lines, isNew, changed, QStringLiteral("Příkaz"));
    }
    // The whole state a save touches, as one text.
    QString snapshot()
    {
        QStringList s;
        auto rows = [&](const char *sql) {
            auto rs = modMain::gDatabase->OpenRecordset(QString::fromUtf8(sql), platform::db::dbOpenSnapshot);
            for (; !rs->EOF(); rs->MoveNext()) {
                QStringList r;
                for (int f = 0; f < rs->fieldCount(); ++f)
                    r << rs->Fields(f).Value().toString();
                s << r.join(QLatin1Char('|'));
            }
            s << QStringLiteral("/");
        };
        rows("select * from F_PrikazA order by Inter");
        rows("select * from F_PrikazB order by Inter, Radek");
        rows("select Inter, Prikaz from F_VyfA order by Inter");
        rows("select Inter, Popis from S_Aktualizace order by Inter");
        rows("select Inter, AplKod from S_KontInter order by Inter");
        return s.join(QLatin1Char('\n'));
    }
};

TEST_F(PaymentOrderTest, ANewOrderSavedTwiceIsInsertedOnceAndThenUpdated)
{
    ASSERT_TRUE(save(head(11), {line(11, 1, 101), line(11, 2, 0, "20,00")}, true));
    EXPECT_EQ(value("select count(*) from F_PrikazA"), "1");
    EXPECT_EQ(value("select Kc & ' ' & Format(DNaKdy, 'dd.mm.yyyy') from F_PrikazA where Inter=11"), "30 20.12.2026");
    EXPECT_EQ(value("select count(*) & ' ' & sum(Kc) from F_PrikazB where Inter=11"), "2 30");
    EXPECT_EQ(value("select Popis from S_Aktualizace where Inter=11"), "PU(19-2000145399/0800) částka 30,00");
    EXPECT_EQ(value("select count(*) from S_KontInter where Inter=11"), "1");
    EXPECT_EQ(flags(), "TrueFalseFalse");

    Head h = head(11, "10,00");
    h.dueDate.clear();
    h.prefix = QStringLiteral(" ");
    ASSERT_TRUE(save(h, {line(11, 2, 0, "10,00")}, false, false));
    EXPECT_EQ(value("select count(*) from F_PrikazA"), "1");
    EXPECT_EQ(value("select IIf(DNaKdy is null, 'y', 'n') from F_PrikazA where Inter=11"), "y");
    EXPECT_EQ(value("select count(*) from S_Aktualizace where Inter=11"), "1");  // unchanged: no line
    EXPECT_EQ(flags(), "FalseFalseFalse");
    EXPECT_EQ(paymentOrder::HistoryText(h, "10,00"), "PU( 2000145399/0800) částka 10,00");
}

TEST_F(PaymentOrderTest, AnInvoiceStaysOrderedWhileAnyLineNamesIt)
{
    struct Case {
        const char *name;
        std::function<void(PaymentOrderTest &)> act;
        const char *flags;
    };
    const Case cases[] = {
        {"one line", [](auto &t) { t.save(head(11), {line(11, 1, 101)}, true); }, "TrueFalseFalse"},
        {"two lines of one order, both removed",
         [](auto &t) {
             t.save(head(11), {line(11, 1, 101), line(11, 2, 101)}, true);
             t.save(head(11), {}, false);
         },
         "FalseFalseFalse"},
        {"two lines of one order, one removed",
         [](auto &t) {
             t.save(head(11), {line(11, 1, 101), line(11, 2, 101)}, true);
             t.save(head(11), {line(11, 2, 101)}, false);
         },
         "TrueFalseFalse"},
        {"two orders, one line removed",
         [](auto &t) {
             t.save(head(11), {line(11, 1, 101)}, true);
             t.save(head(12), {line(12, 1, 101), line(12, 2, 102)}, true);
             t.save(head(12), {line(12, 2, 102)}, false);
         },
         "TrueTrueFalse"},
        {"an order deleted",
         [](auto &t) {
             t.save(head(11), {line(11, 1, 101), line(11, 2, 103)}, true);
             t.save(head(12), {line(12, 1, 103)}, true);
             EXPECT_EQ(paymentOrder::Delete(11), "");
         },
         "FalseFalseTrue"},
        {"a copy, then the original deleted",
         [](auto &t) {
             t.save(head(11), {line(11, 1, 102)}, true);
             bool missing = true;
             EXPECT_EQ(paymentOrder::Copy(11, 12, &missing), "");
             EXPECT_FALSE(missing);
             EXPECT_EQ(paymentOrder::Delete(11), "");
         },
         "FalseTrueFalse"},
    };
    for (const Case &c : cases) {
        exec("delete from F_PrikazA");
        exec("delete from F_PrikazB");
        exec("update F_VyfA set Prikaz=False");
        c.act(*this);
        EXPECT_EQ(flags(), c.flags) << c.name;
    }
}

TEST_F(PaymentOrderTest, AFailureInAnyStatementLeavesEverythingAsBefore)
{
    ASSERT_TRUE(save(head(11), {line(11, 1, 101), line(11, 2, 102)}, true));
    const QString before = snapshot();
    const char *triggers[] = {
        "create trigger t before update on F_PrikazA begin select raise(abort, 'hlava'); end",
        "create trigger t before delete on F_PrikazB begin select raise(abort, 'mazání'); end",
        "create trigger t before insert on F_PrikazB begin select raise(abort, 'řádek'); end",
        "create trigger t before update on F_VyfA begin select raise(abort, 'faktura'); end",
        "create trigger t before insert on S_Aktualizace begin select raise(abort, 'historie'); end",
    };
    for (const char *t : triggers) {
        raw(t);
        services().msgBoxAnswers.enqueue(platform::vbOK);
        EXPECT_FALSE(save(head(11, "10,00"), {line(11, 3, 103)}, false)) << t;
        raw("drop trigger t");
        EXPECT_EQ(snapshot(), before) << t;
        ASSERT_FALSE(services().msgBoxes.empty());
        EXPECT_TRUE(services().msgBoxes.back().text.startsWith("Při ukládání údajů došlo k chybě.\r\n")) << t;
    }
    // A new order failing in its history line: no head, no lines, no lock.
    raw("create trigger t before insert on S_Aktualizace begin select raise(abort, 'historie'); end");
    services().msgBoxAnswers.enqueue(platform::vbOK);
    EXPECT_FALSE(save(head(12), {line(12, 1, 103)}, true));
    raw("drop trigger t");
    EXPECT_EQ(snapshot(), before);
}

TEST_F(PaymentOrderTest, ACopyOfAVanishedOrderLeavesNothing)
{
    bool missing = false;
    const QString failure = paymentOrder::Copy(11, 12, &missing);
    EXPECT_TRUE(missing);
    EXPECT_EQ(failure.trimmed(), "");
    EXPECT_FALSE(failure.isEmpty());
    EXPECT_EQ(value("select count(*) from F_PrikazA"), "0");
    // A failing line copy takes the head copy back.
    ASSERT_TRUE(save(head(11), {line(11, 1, 101)}, true));
    raw("create trigger t before insert on F_PrikazB begin select raise(abort, 'řádky'); end");
    EXPECT_TRUE(paymentOrder::Copy(11, 12, &missing).contains("řádky"));
    raw("drop trigger t");
    EXPECT_EQ(value("select count(*) from F_PrikazA where Inter=12"), "0");
}

} // namespace
