#include "order_fixture.h"
#include "shown_windows.h"

#include "common/frmQuickHelp.h"
#include "common/modRegistry.h"
#include "rules/paymentMorale.h"
#include "platform/forms/forms.h"

using namespace platform::forms;
using namespace orderRecord;

namespace {

class OrderPartnerTest : public ordertest::OrderTest {
public:
    void invoice(int inter, const QString &ico, const char *kc, const char *zaloha, const char *zaplaceno,
                 const char *dsplat, const char *duhraz, const char *smer = "V")
    {
        exec(QStringLiteral("insert into F_VyfA (Inter, Rok, Smer, ICO, Kc, ZalohaKc, Zaplaceno, DSplat, DUhraz) values "
                            "(%1, 2026, '%2', '%3', %4, %5, %6, %7, %8)")
                 .arg(inter)
                 .arg(QString::fromLatin1(smer), ico, QString::fromLatin1(kc), QString::fromLatin1(zaloha),
                      QString::fromLatin1(zaplaceno), QString::fromLatin1(dsplat), QString::fromLatin1(duhraz)));
    }
    QPointer<ordertest::Editor> loaded(quint8 side)
    {
        auto f = editor(Mode::New, side);
        f->bIsLoaded = true;
        return f;
    }
};

} // namespace

TEST_F(OrderPartnerTest, PickFillsThePartnerInItsOrder)
{
    organisation(QStringLiteral("111"), QStringLiteral("Jmeno, Ulice, Mesto, PSC, Stat, IcDph, Sleva"),
                 QStringLiteral("'Petr', 'Dlouhá 1', 'Brno', '60200', 'ČR', 'SK111', 12.5"));
    organisation(QStringLiteral("[[7]]"));
    exec(QStringLiteral("update F_Organ set DIC='Neplátce DPH' where ICO='[[7]]'"));
    organisation(QStringLiteral("222"), QStringLiteral("Sleva"), QStringLiteral("0"));
    auto f = loaded(Job);
    {
        ModalScript script;
        pickOrganisation(script, QStringLiteral("111"));
        f->cmdIco_Click();
    }
    EXPECT_EQ(f->txtIcoOdb.Text(), QStringLiteral("111"));
    EXPECT_EQ(f->txtDicOdb.Text(), QStringLiteral("CZ111"));
    EXPECT_EQ(f->txtIcDphOdb.Text(), QStringLiteral("SK111")) << "filled after the DIČ, which empties it";
    EXPECT_TRUE(f->txtIcDphOdb.Visible());
    EXPECT_EQ(f->txtIcoOdb.Width(), 1250);
    EXPECT_EQ(f->txtPscOdb.Text(), QStringLiteral("60200"));
    EXPECT_EQ(f->txtStatOdb.Text(), QStringLiteral("ČR"));
    EXPECT_EQ(f->chkSleva.Value(), vbChecked);
    EXPECT_EQ(f->txtSleva.Text(), QStringLiteral("12,50"));
    EXPECT_EQ(f->nDiscountPercent, 12.5);
    EXPECT_TRUE(f->bChanged);

    // A partner without a discount keeps the document's; a non-payer greys DIČ and IČ DPH.
    {
        ModalScript script;
        pickOrganisation(script, QStringLiteral("[[7]]"));
        f->cmdIco_Click();
    }
    EXPECT_TRUE(f->txtIcoOdbBezIc.Visible());
    EXPECT_FALSE(f->txtDicOdb.Visible());
    EXPECT_FALSE(f->txtDicOdb.Enabled());
    EXPECT_EQ(f->txtIcDphOdb.Text(), QString());
    EXPECT_EQ(f->txtIcoOdb.Width(), 1905);
    EXPECT_EQ(f->txtSleva.Text(), QStringLiteral("12,50"));
    {
        ModalScript script;
        pickOrganisation(script, QStringLiteral("222"));
        f->cmdIco_Click();
    }
    EXPECT_TRUE(f->txtDicOdb.Enabled());
    EXPECT_TRUE(f->txtDicOdb.Visible());
    EXPECT_FALSE(f->txtIcoOdbBezIc.Visible());
    EXPECT_EQ(f->chkSleva.Value(), vbChecked);

    // Typing into the DIČ empties the IČ DPH.
    f->txtIcDphOdb.setText(QStringLiteral("X"));
    f->txtDicOdb.setText(QStringLiteral("CZ2220"));
    EXPECT_EQ(f->txtIcDphOdb.Text(), QString());

    // The Slovak interface leaves the layout as the load set it.
    speak(QStringLiteral("sk"));
    auto sk = loaded(Order);
    ModalScript script;
    pickOrganisation(script, QStringLiteral("222"));
    sk->cmdIco_Click();
    EXPECT_EQ(sk->txtIcoOdb.Width(), 1250);
    EXPECT_TRUE(sk->txtIcDphOdb.Visible());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(OrderPartnerTest, PaymentMoraleCountsEveryIssuedInvoice)
{
    // Today is 16.12.2026.
    struct Row {
        const char *name;
        const char *kc, *zaloha, *zaplaceno, *dsplat, *duhraz;
        long days;
    };
    const Row rows[] = {
        {"unpaid 10 days after due", "100", "0", "0", "#12/6/2026#", "Null", 10},
        {"overpaid, 4 days early", "100", "0", "150", "#12/10/2026#", "#12/6/2026#", -4},
        {"overpaid, 3 days late", "100", "0", "150", "#12/10/2026#", "#12/13/2026#", 3},
        {"a credit note paid back late", "-50", "0", "-50", "#11/1/2026#", "#11/6/2026#", 5},
        {"no total", "Null", "0", "0", "#11/1/2026#", "Null", 0},
    };
    const QDate today(2026, 12, 16);
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        exec(QStringLiteral("delete * from F_VyfA"));
        invoice(1, QStringLiteral("A"), r.kc, r.zaloha, r.zaplaceno, r.dsplat, r.duhraz);
        invoice(2, QStringLiteral("A"), "100", "0", "0", "#1/1/2026#", "Null", "P");
        const paymentMorale::Morale m = paymentMorale::ForOrganisation(QStringLiteral("A"), today, paymentMorale::Counted::Every);
        EXPECT_EQ(m.counted, 1);
        EXPECT_EQ(m.maxDays, std::max(0L, r.days)) << "the most starts at 0";
        EXPECT_DOUBLE_EQ(m.averageDays, double(r.days));
    }

    // The pick warns one day over the threshold, not at it; also for an order's supplier.
    organisation(QStringLiteral("A"));
    exec(QStringLiteral("delete * from F_VyfA"));
    invoice(1, QStringLiteral("A"), "100", "0", "0", "#12/6/2026#", "Null");
    for (const char *dny : {"10", "9"}) {
        SCOPED_TRACE(dny);
        modRegistry::CreateRegistryKey(QStringLiteral("PlatMoralkaDny"), platform::Variant(QString::fromLatin1(dny)));
        auto f = loaded(Order);
        ModalScript script;
        pickOrganisation(script, QStringLiteral("A"));
        f->cmdIco_Click();
        // The morale tip by its title: the editor's own tips are other windows of the class.
        QPointer<frmQuickHelp> tip = testsupport::shownWindow<frmQuickHelp>(testsupport::titled(QStringLiteral("Platební morálka")));
        EXPECT_EQ(bool(tip), dny[0] == '9');
        if (tip) {
            EXPECT_EQ(tip->lbl.Caption(),
                      QStringLiteral("\r\nNejvyšší počet dnů po splatnosti: 10\r\n\r\nPrůměrný počet dnů po splatnosti: 10,00"));
            tip->Unload();
        }
    }
}

TEST_F(OrderPartnerTest, PageDownPicksOnlyWhereThePickButtonWorks)
{
    organisation(QStringLiteral("111"));
    head(1, QStringLiteral("Strana"), QStringLiteral("0"));
    for (quint8 mode : {quint8(Mode::New), quint8(Mode::View)}) {
        SCOPED_TRACE(mode);
        auto f = editor(mode, Job, mode == Mode::View ? 1 : 0);
        ModalScript script;
        bool opened = false;
        script.once(QStringLiteral("frmZobrazCis"), [&opened](Form &w) {
            opened = true;
            w.Hide();
        });
        int key = vbKeyPageDown;
        f->txtIcoOdb_KeyDown(key, 0);
        int other = 'A';
        f->txtIcoOdb_KeyDown(other, 0);
        EXPECT_EQ(opened, mode == Mode::New);
    }
}
