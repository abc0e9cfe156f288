#include "invoice_fixture.h"

#include "invoices/frmFakturyPlatby.h"
#include "invoices/frmFakturyPlatbyNova.h"
#include "rules/invoicePayments.h"
#include "platform/forms/modaldriver.h"

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

using namespace platform::forms;

namespace {

class PaymentsTest : public invoicetest::InvoiceTest {
protected:
    void SetUp() override
    {
        InvoiceTest::SetUp();
        head(50, QStringLiteral("Smer, Faktura, Kc, ZalohaKc, Zaplaceno, Mena"), QStringLiteral("'V', '2026001', 1000, 200, 0, 'Kč'"));
        head(60, QStringLiteral("Smer, Faktura, Kc, ZalohaKc, Zaplaceno, Mena"), QStringLiteral("'P', 'D7', 1000, 0, 300, 'EUR'"));
    }
    void payment(int inter, int row, const char *amount, const char *date, const char *link = "null")
    {
        exec(QStringLiteral("insert into F_VyfPlatby (Inter, Radek, Platba, Datum, Pozn, InterV, RadekV) values (%1, %2, %3, #%4#, "
                            "'r%2', %5, %5)")
                 .arg(inter)
                 .arg(row)
                 .arg(QString::fromLatin1(amount), QString::fromLatin1(date), QString::fromLatin1(link)));
    }
    QString rows(int inter)
    {
        QStringList out;
        auto rs = modMain::gDatabase->OpenRecordset(
            QStringLiteral("select radek, platba, pozn, interv from f_vyfplatby where inter=%1 order by radek").arg(inter),
            platform::db::dbOpenSnapshot);
        for (; !rs->EOF(); rs->MoveNext()) {
            QStringList cells;
            for (int i = 0; i < 4; ++i) {
                const platform::Variant v = rs->Fields(i).Value();
                cells << (v.isNull() ? QStringLiteral("-") : v.toString());
            }
            out << cells.join(QLatin1Char('/'));
        }
        return out.join(QLatin1Char(' '));
    }
    // The dialog confirmed with the amount (and date) given.
    static std::function<void(frmFakturyPlatbyNova &)> pay(const QString &amount, const QString &date = QString())
    {
        return [amount, date](frmFakturyPlatbyNova &d) {
            d.txtNova.setText(amount);
            if (!date.isNull())
                d.txtDPlatby.setText(date);
            d.txtPozn.setText(QStringLiteral("hotově"));
            d.cmdSave_Click();
        };
    }
};

} // namespace

TEST_F(PaymentsTest, AmountTexts)
{
    const struct { const char *in, *normalised, *half; } cases[] = {
        {"1234,5", "1 234,50", "617,00"},
        {"1 235,00", "1 235,00", "617,00"},
        {"1 234,50", "1 234,50", "617,00"},
        {"1 235,50", "1 235,50", "618,00"},
        {"abc", "0,00", "0,00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(invoicePayments::normalisedAmount(QString::fromUtf8(c.in)), QString::fromUtf8(c.normalised));
        EXPECT_EQ(invoicePayments::halfOfRemaining(QString::fromUtf8(c.in)), QString::fromUtf8(c.half));
    }
}

TEST_F(PaymentsTest, NewPaymentDialogChecksWhatRemains)
{
    struct Case {
        int inter;
        bool first;
        const char *amount, *date;
        bool ok;
        const char *message;
    };
    const Case cases[] = {
        {50, true, "800,00", nullptr, true, nullptr},
        {50, true, "800,01", nullptr, false, "Částka platby je vyšší něž částka jenž zbývá zaplatit."},
        {60, true, "1 000,01", nullptr, false, "Částka platby je vyšší něž částka jenž zbývá uhradit."},
        {50, true, "100", "", false, "Zadejte platné datum úhrady."},
        {50, true, "100", "abc", false, "Zadejte platné datum úhrady."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.amount);
        services().msgBoxes.clear();
        if (c.message)
            services().msgBoxAnswers.enqueue(platform::vbOK);
        ModalScript script;
        QStringList seen;
        script.on<frmFakturyPlatbyNova>([&](frmFakturyPlatbyNova &d) {
            seen = QStringList{d.txtZaplaceno.Text(), d.txtZbyva.Text(), d.txtNova.Text(), d.txtDPlatby.Text(), d.lblNova.Caption()};
            pay(QString::fromUtf8(c.amount), c.date ? QString::fromUtf8(c.date) : QString())(d);
        });
        QPointer<frmFakturyPlatbyNova> d = new frmFakturyPlatbyNova;
        d->Zaplat(c.inter, c.first);
        EXPECT_EQ(d->bOK, c.ok);
        if (c.inter == 50)
            EXPECT_EQ(seen, QStringList({"0,00", "800,00", "800,00", "16.12.2026", "Nová platba"}));
        else
            EXPECT_EQ(seen, QStringList({"0,00", "1 000,00", "1 000,00", "16.12.2026", "Nová úhrada"}));
        EXPECT_EQ(messages(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        d->Unload();
    }
}

TEST_F(PaymentsTest, FirstPaymentWritesRowAndHead)
{
    ModalScript script;
    script.on<frmFakturyPlatbyNova>(pay(QStringLiteral("800,00"), QStringLiteral("10.12.2026")));
    frmFakturyPlatby::Zaplat(50);
    EXPECT_EQ(script.opened(), QStringList({"frmFakturyPlatbyNova"}));  // not the list
    EXPECT_EQ(rows(50), "1/800/hotově/-");
    EXPECT_EQ(value("select zaplaceno from f_vyfa where inter=50"), "800");
    EXPECT_EQ(value("select format(duhraz, 'dd.mm.yyyy') from f_vyfa where inter=50"), "10.12.2026");
    EXPECT_EQ(value("select count(*) from s_kontinter"), "0");  // the lock went with the window
}

TEST_F(PaymentsTest, ListSavesRenumberedRowsWithTheirLinksAndTheLatestDate)
{
    payment(50, 1, "100", "3/5/2026", "7");
    payment(50, 2, "200", "3/6/2026", "8");
    payment(50, 3, "50", "3/1/2026", "9");
    ModalScript script;
    QString locked;
    script.on<frmFakturyPlatby>([&](frmFakturyPlatby &f) {
        locked = value("select aplkod from s_kontinter where inter=50");
        EXPECT_EQ(f.flg.Rows(), 4);
        EXPECT_EQ(f.flg.TextMatrix(1, 0), "05.03.2026");
        EXPECT_EQ(f.flg.TextMatrix(1, 2), "Kč");
        EXPECT_FALSE(f.cmdDDPP.Visible());
        f.flg.setRow(2);
        f.cmdDel_Click();
        EXPECT_FALSE(f.bSaved);
        f.cmdOK_Click();
    });
    frmFakturyPlatby::Zaplat(50);
    EXPECT_EQ(locked, "VF");
    EXPECT_EQ(rows(50), "1/100/r1/7 2/50/r3/9");
    EXPECT_EQ(value("select zaplaceno from f_vyfa where inter=50"), "150");
    // The latest date, not the last row's.
    EXPECT_EQ(value("select format(duhraz, 'dd.mm.yyyy') from f_vyfa where inter=50"), "05.03.2026");
    EXPECT_EQ(value("select count(*) from s_kontinter"), "0");
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(PaymentsTest, EveryPaymentDeletedLeavesNothingPaid)
{
    payment(50, 1, "100", "3/5/2026");
    payment(50, 2, "200", "3/6/2026");
    ModalScript script;
    script.on<frmFakturyPlatby>([&](frmFakturyPlatby &f) {
        for (int row = 1; row <= 2; ++row) {
            f.flg.setRow(row);
            f.cmdDel_Click();
        }
        f.cmdOK_Click();
    });
    frmFakturyPlatby::Zaplat(50);
    EXPECT_EQ(rows(50), "");
    EXPECT_EQ(value("select zaplaceno from f_vyfa where inter=50"), "0");
    EXPECT_EQ(value("select duhraz from f_vyfa where inter=50"), "<null>");
}

TEST_F(PaymentsTest, AddedPaymentsAndOverpaymentByDirection)
{
    payment(50, 1, "500", "3/5/2026");
    payment(60, 1, "900", "3/5/2026");
    exec("update f_vyfa set kc=400 where inter=50");  // lowered after the payment
    const struct { int inter; const char *message; } cases[] = {
        {50, "Částka platby je vyšší něž částka jenž zbývá zaplatit. Údaje nelze uložit."},
        {60, "Částka platby je vyšší něž částka jenž zbývá uhradit. Údaje nelze uložit."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.inter);
        services().msgBoxes.clear();
        services().msgBoxAnswers.enqueue(platform::vbOK);
        ModalScript script;
        script.on<frmFakturyPlatbyNova>(pay(QStringLiteral("100")));
        bool stayed = false;
        script.on<frmFakturyPlatby>([&](frmFakturyPlatby &f) {
            if (c.inter == 60)
                f.cmdAdd_Click();  // 900 + 100 of 1000: still allowed in the dialog
            exec(QStringLiteral("update f_vyfa set kc=kc-1 where inter=%1").arg(c.inter));
            f.cmdOK_Click();
            stayed = !f.isUnloaded();
            services().msgBoxAnswers.enqueue(platform::vbYes);
            f.cmdEnd_Click();
        });
        frmFakturyPlatby::Zaplat(c.inter);
        EXPECT_TRUE(stayed);
        ASSERT_GE(messages().size(), 1);
        EXPECT_EQ(messages().front(), QString::fromUtf8(c.message));
        EXPECT_EQ(rows(c.inter), QStringLiteral("1/%1/r1/-").arg(c.inter == 50 ? 500 : 900));
    }
}

TEST_F(PaymentsTest, CancelledAddStillAsksOnClose)
{
    payment(50, 1, "100", "3/5/2026");
    ModalScript script;
    script.on<frmFakturyPlatbyNova>([](frmFakturyPlatbyNova &d) { d.cmdKonec_Click(); });
    script.on<frmFakturyPlatby>([&](frmFakturyPlatby &f) {
        f.cmdAdd_Click();
        services().msgBoxAnswers.enqueue(platform::vbNo);
        f.cmdEnd_Click();
        EXPECT_FALSE(f.isUnloaded());
        services().msgBoxAnswers.enqueue(platform::vbYes);
        f.cmdEnd_Click();
    });
    frmFakturyPlatby::Zaplat(50);
    EXPECT_EQ(messages(), QStringList({"Provedené změny nebudou zapsány. Pokračovat?", "Provedené změny nebudou zapsány. Pokračovat?"}));
    EXPECT_ANY_THROW(value("select count(*) from tmp_platbyadmin"));  // dropped on closing
}

TEST_F(PaymentsTest, FailedInsertKeepsTheOldPayments)
{
    payment(50, 1, "100", "3/5/2026", "7");
    ModalScript script;
    bool stayed = false;
    script.on<frmFakturyPlatby>([&](frmFakturyPlatby &f) {
        // A row the payments table refuses.
        exec("insert into tmp_platbyadmin (inter, radek, platba) values (null, 9, 5)");
        services().msgBoxAnswers.enqueue(platform::vbOK);
        f.cmdOK_Click();
        stayed = !f.isUnloaded();
        f.bSaved = true;
        f.cmdEnd_Click();
    });
    frmFakturyPlatby::Zaplat(50);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().front().startsWith("Při ukládání záznamu došlo k chybě \r\n"));
    EXPECT_EQ(rows(50), "1/100/r1/7");
    EXPECT_EQ(value("select zaplaceno from f_vyfa where inter=50"), "0");
}

TEST_F(PaymentsTest, RefusedWhileTheInvoiceIsEdited)
{
    payment(50, 1, "100", "3/5/2026");
    // An editor of the invoice on this station.
    auto e = editor(Mode::Update, QStringLiteral("V"), 50);
    e->nInter = 50;
    ModalScript script;
    services().msgBoxAnswers.enqueue(platform::vbOK);
    frmFakturyPlatby::Zaplat(50);
    EXPECT_TRUE(script.opened().isEmpty());
    EXPECT_EQ(messages(), QStringList({"S tímto záznamem již pracuje uživatel na stanici 'ST1'"}));
    e->bChanged = false;
    e->Unload();
    platform::forms::DoEvents();

    // Another live station holding the lock.
    auto ws = platform::db::Workspace::create();
    auto other = ws->OpenDatabase(path_);
    other->Execute("create table tmp_ST2 (x Integer)", platform::db::dbFailOnError);
    other->Execute("insert into tmp_ST2 (x) values (1)", platform::db::dbFailOnError);
    auto held = other->OpenRecordset("select * from tmp_ST2", platform::db::dbOpenDynaset);
    held->setLockEdits(true);
    held->Edit();
    exec("delete from s_kontinter");
    exec("insert into s_kontinter (stanice, aplkod, inter) values ('ST2', 'AF', 50)");
    services().msgBoxes.clear();
    services().msgBoxAnswers.enqueue(platform::vbOK);
    frmFakturyPlatby::Zaplat(50);
    EXPECT_TRUE(script.opened().isEmpty());
    EXPECT_EQ(messages(), QStringList({"S tímto záznamem již pracuje uživatel na stanici 'ST2'"}));
    held.reset();
    other->Close();
    ws->Close();
}
