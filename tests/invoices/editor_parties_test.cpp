#include "invoice_fixture.h"
#include "shown_windows.h"

#include "lookup/frmUcet.h"
#include "common/frmQuickHelp.h"
#include "common/modRegistry.h"
#include "rules/paymentMorale.h"
#include "lookup/frmZobrazCis.h"
#include "platform/forms/forms.h"
#include "platform/forms/modaldriver.h"

#include <QPointer>
#include <functional>

using namespace platform::forms;
using namespace invoiceRecord;

namespace {

class EditorPartiesTest : public invoicetest::InvoiceTest {
public:
    void SetUp() override
    {
        InvoiceTest::SetUp();
        // The pickers' tip stays off, as a user who has seen it has it.
        modMain::SaveSettingValue(QStringLiteral("QuickHelp10"), QStringLiteral("1"));
        modMain::SaveSettingValue(QStringLiteral("QuickHelp9"), QStringLiteral("1"));
    }
    void account(const char *popis, const char *mena, const char *ucet, const char *registrace = "True")
    {
        exec(QStringLiteral("insert into F_MajitelUcty (Jazyk, Popis, PredUcet, Ucet, KodB, Banka, Mena, Iban, Bic, "
                            "Registrace) values (1, '%1', '19', '%2', '0100', 'KB', '%3', 'CZ65%2', 'KOMBCZPP', %4)")
                 .arg(QString::fromUtf8(popis), QString::fromLatin1(ucet), QString::fromUtf8(mena),
                      QString::fromLatin1(registrace)));
    }
    void rate(const char *kod, double kurz, int mnozstvi = 1)
    {
        exec(QStringLiteral("insert into F_Kurzy (Datum, DatumDo, Zeme, Mena, Mnozstvi, Kod, Kurz) values "
                            "(#12/1/2026#, #12/31/2026#, 'x', 'x', %1, '%2', %3)")
                 .arg(mnozstvi)
                 .arg(QString::fromLatin1(kod))
                 .arg(kurz));
    }
    void organisation(const QString &ico, const QString &columns = QString(), const QString &values = QString())
    {
        exec(QStringLiteral("insert into F_Organ (ICO, Nazev, DIC%1) values ('%2', 'Firma %2', 'CZ%2'%3)")
                 .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns, ico,
                      values.isEmpty() ? QString() : QStringLiteral(", ") + values));
    }
    // The organisation picker answers with the key, as a person choosing its row.
    void pickOrganisation(ModalScript &script, const QString &key)
    {
        script.once(QStringLiteral("frmZobrazCis"), [key](Form &w) {
            auto &f = dynamic_cast<frmZobrazCis &>(w);
            f.flg.setRows(2);
            f.flg.setTextMatrix(1, 2, key);
            f.flg.setRow(1);
            f.Selected = true;
            f.Hide();
        });
    }
    QPointer<frmFakturyAktVyf> newInvoice()
    {
        auto f = editor(Mode::New, QStringLiteral("V"));
        f->bIsLoaded = true;
        return f;
    }
};

} // namespace

TEST_F(EditorPartiesTest, NewInvoiceTakesTheFirstAccountOfTheProfileByDescription)
{
    exec(QStringLiteral("insert into F_Majitel1 (Ico, Dic, Nazev, Psc, Registrace, Dph) values "
                        "('123', 'CZ123', 'Moje firma', '11000', '', True)"));
    struct Case {
        const char *name;
        std::function<void(EditorPartiesTest &)> accounts;
        const char *currency, *ucet, *kurz;
        bool rateShown;
    };
    const Case cases[] = {
        {"domestic first", [](EditorPartiesTest &t) { t.account("A", "Kč", "111"); t.account("B", "EUR", "222"); },
         "Kč", "111", "1", false},
        {"euro first", [](EditorPartiesTest &t) { t.account("B", "Kč", "111"); t.account("A", "EUR", "222"); },
         "EUR", "222", "25,120000", true},
        {"no account", [](EditorPartiesTest &) {}, "Kč", "", "1", false},
    };
    rate("EUR", 25.12);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("delete * from F_MajitelUcty"));
        c.accounts(*this);
        auto f = editor(Mode::New, QStringLiteral("V"));
        EXPECT_EQ(f->txtMenaFa.Text(), QString::fromUtf8(c.currency));
        EXPECT_EQ(f->txtU.Text(), QString::fromLatin1(c.ucet));
        EXPECT_EQ(f->cIban, *c.ucet ? QStringLiteral("CZ65") + QString::fromLatin1(c.ucet) : QString());
        EXPECT_EQ(f->txtKurz.Text(), QString::fromLatin1(c.kurz));
        EXPECT_EQ(f->txtKurz.Visible(), c.rateShown);
        EXPECT_EQ(f->lblMena(0).Caption(), QString::fromUtf8(c.currency));
        EXPECT_EQ(f->lblNazev.Caption(), QStringLiteral("Moje firma"));
        EXPECT_EQ(f->cOwnPsc, QStringLiteral("11000"));
        EXPECT_EQ(f->lblRegistrace.Caption(), QString());
        EXPECT_FALSE(f->bChanged);
    }
    EXPECT_TRUE(services().msgBoxes.empty());
}

TEST_F(EditorPartiesTest, CurrencyChangeAsksToSwitchTheAccountUnlessItIsOneInThatCurrency)
{
    account("A", "Kč", "111");
    account("B", "EUR", "222");
    rate("EUR", 25.12);
    auto f = newInvoice();
    ASSERT_EQ(f->txtU.Text(), QStringLiteral("111"));

    services().msgBoxAnswers.enqueue(platform::vbYes);
    f->txtMenaFa.setListIndex(1);
    ASSERT_EQ(messages(), QStringList{QStringLiteral("Změnit účet majitele dle nastavené měny?")});
    EXPECT_EQ(f->txtU.Text(), QStringLiteral("222"));
    EXPECT_EQ(f->cIban, QStringLiteral("CZ65222"));
    EXPECT_EQ(f->txtKurz.Text(), QStringLiteral("25,120000"));
    EXPECT_TRUE(f->bChanged);

    // Back to Kč and No: the EUR account stays.
    services().msgBoxAnswers.enqueue(platform::vbNo);
    f->txtMenaFa.setListIndex(0);
    EXPECT_EQ(f->txtU.Text(), QStringLiteral("222"));
    EXPECT_EQ(f->txtKurz.Text(), QStringLiteral("1"));
    EXPECT_FALSE(f->txtKurz.Visible());

    // The account is an EUR one of the profile: EUR again asks nothing.
    services().msgBoxes.clear();
    f->txtMenaFa.setListIndex(1);
    EXPECT_TRUE(services().msgBoxes.empty());

    // Yes without an account in the currency: said, the account stays.
    exec(QStringLiteral("insert into S_CisB (Ciselnik, Tridit, Hodnota) values ('mena', 3, 'USD')"));
    f->txtMenaFa.AddItem(QStringLiteral("USD"));
    rate("USD", 20);
    services().msgBoxAnswers.enqueue(platform::vbYes);
    services().msgBoxAnswers.enqueue(platform::vbOK);
    f->txtMenaFa.setListIndex(2);
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[1], QStringLiteral("Měna 'USD' není navedena v účtech majitele"));
    EXPECT_EQ(f->txtU.Text(), QStringLiteral("222"));
}

TEST_F(EditorPartiesTest, PickedOwnAccountBringsItsCurrencyWithoutTheQuestion)
{
    account("A", "Kč", "111");
    account("B", "EUR", "222", "False");
    rate("EUR", 25.12);
    auto f = newInvoice();
    ModalScript script;
    script.once(QStringLiteral("frmUcet"), [](Form &w) {
        auto &u = dynamic_cast<frmUcet &>(w);
        EXPECT_EQ(u.flg.Rows(), 3);
        u.flg.setRow(2);
        int key = vbKeyReturn;
        u.flg_KeyDown(key, 0);
    });
    f->cmdUcet_Click();
    EXPECT_EQ(f->txtMenaFa.Text(), QStringLiteral("EUR"));
    EXPECT_EQ(f->txtU.Text(), QStringLiteral("222"));
    EXPECT_EQ(f->txtPU.Text(), QStringLiteral("19"));
    EXPECT_EQ(f->txtUstav.Text(), QStringLiteral("KB"));
    EXPECT_EQ(f->cBic, QStringLiteral("KOMBCZPP"));
    EXPECT_EQ(f->txtKurz.Text(), QStringLiteral("25,120000"));
    EXPECT_TRUE(services().msgBoxes.empty());

    // Esc changes nothing.
    f->bChanged = false;
    script.once(QStringLiteral("frmUcet"), [](Form &w) {
        int key = vbKeyEscape;
        dynamic_cast<frmUcet &>(w).flg_KeyDown(key, 0);
    });
    f->cmdUcet_Click();
    EXPECT_EQ(f->txtU.Text(), QStringLiteral("222"));
    EXPECT_FALSE(f->bChanged);
}

TEST_F(EditorPartiesTest, RefreshTakesTheCurrentLanguagesFirmAndKeepsTheProfile)
{
    exec(QStringLiteral("insert into F_Majitel1 (Ico, Nazev, Registrace) values ('1', 'Profil jedna', 'OR 1')"));
    account("A", "EUR", "111");
    head(5, QStringLiteral("DruhFa, Jazyk, mNazev, Ucet, Mena"), QStringLiteral("'F', '2', 'Profil dva', '999', 'Kč'"));
    auto f = editor(Mode::Update, QStringLiteral("V"), 5);
    EXPECT_EQ(f->lblNazev.Caption(), QStringLiteral("Profil dva"));
    f->cmdRefMaj_Click();
    EXPECT_EQ(f->lblNazev.Caption(), QStringLiteral("Profil jedna"));
    EXPECT_EQ(f->lblRegistrace.Caption(), QStringLiteral("OR 1"));
    EXPECT_EQ(f->txtU.Text(), QStringLiteral("111"));
    EXPECT_EQ(f->cFirmProfile, QStringLiteral("2"));
    EXPECT_EQ(f->txtMenaFa.Text(), QStringLiteral("Kč"));
    EXPECT_TRUE(f->bChanged);
}

TEST_F(EditorPartiesTest, PartnerPickFillsTheBlockTheVatModeTheDueDaysAndTheAccount)
{
    modRegistry::CreateRegistryKey(QStringLiteral("PlatMoralka"), platform::Variant(QStringLiteral("0")));
    organisation(QStringLiteral("30"), QStringLiteral("Splatnost, Sleva, Sdani, PredUcet, Ucet, KodB, Iban"),
                 QStringLiteral("30, 10, True, '19', '123456', '0100', 'CZ01'"));
    organisation(QStringLiteral("0"), QStringLiteral("Splatnost, Sleva, Sdani, Ucet, Bic, Skupina"),
                 QStringLiteral("0, 0, False, '123456', 'BIC0', 'VIP'"));
    organisation(QStringLiteral("[[7]]"));
    modMain::SaveSettingValue(QStringLiteral("Splatnost"), QStringLiteral("21"));
    auto f = newInvoice();
    ModalScript script;

    pickOrganisation(script, QStringLiteral("30"));
    f->cmdIco_Click();
    EXPECT_EQ(f->txtNazevOdb.Text(), QStringLiteral("Firma 30"));
    EXPECT_EQ(f->txtDicOdb.Text(), QStringLiteral("CZ30"));
    EXPECT_EQ(f->txtPDSplatnosti.Text(), QStringLiteral("30"));
    EXPECT_EQ(f->txtDSplatnosti.Text(), QStringLiteral("15.01.2027"));
    EXPECT_EQ(f->cmbDPH.ListIndex(), WithVat);
    EXPECT_EQ(f->txtUcetOD.Text(), QStringLiteral("19-123456/0100"));
    EXPECT_EQ(f->txtUcetOD.ToolTipText(), QStringLiteral("IBAN: CZ01"));
    EXPECT_EQ(f->chkSleva.Value(), vbChecked);
    EXPECT_EQ(f->txtSleva.Text(), QStringLiteral("10,00"));

    // Due days 0 in a series without days: 14, not the setting; discount 0 keeps 10.
    pickOrganisation(script, QStringLiteral("0"));
    f->cmdIco_Click();
    EXPECT_EQ(f->txtPDSplatnosti.Text(), QStringLiteral("14"));
    EXPECT_EQ(f->cmbDPH.ListIndex(), WithoutVat);
    EXPECT_EQ(f->txtUcetOD.Text(), QStringLiteral("123456/"));
    EXPECT_EQ(f->txtUcetOD.ToolTipText(), QStringLiteral("IBAN: ,  SWIFT: BIC0"));
    EXPECT_EQ(f->cPartnerBic, QStringLiteral("BIC0"));
    EXPECT_EQ(f->txtSkup.Text(), QStringLiteral("VIP"));
    EXPECT_EQ(f->nDiscountPercent, 10);
    EXPECT_EQ(f->chkSleva.Value(), vbChecked);

    // On an advance invoice a non-payer leaves the VAT mode alone.
    f->cmbDPH.setListIndex(WithVat);
    for (int i = 0; i < f->txtDruhFa.ListCount(); ++i)
        if (f->txtDruhFa.List(i) == QStringLiteral("Zálohová"))
            f->txtDruhFa.setListIndex(i);
    const int mode = f->cmbDPH.ListIndex();
    pickOrganisation(script, QStringLiteral("0"));
    f->cmdIco_Click();
    EXPECT_EQ(f->cmbDPH.ListIndex(), mode);

    // A key without company ID: "Bez IČ" in front, DIČ and IČ DPH hidden; a normal ID back.
    pickOrganisation(script, QStringLiteral("[[7]]"));
    f->cmdIco_Click();
    EXPECT_TRUE(f->txtIcoOdbBezIc.Visible());
    EXPECT_FALSE(f->txtIcoOdb.Visible());
    EXPECT_FALSE(f->txtDicOdb.Visible());
    EXPECT_FALSE(f->txtIcDphOdb.Visible());
    EXPECT_EQ(f->txtUcetOD.Text(), QString());
    EXPECT_EQ(f->txtUcetOD.ToolTipText(), QString());
    f->txtIcoOdb.setText(QStringLiteral("30"));
    EXPECT_TRUE(f->txtIcoOdb.Visible());
    EXPECT_TRUE(f->txtDicOdb.Visible());

    // Cancelled: nothing changes.
    f->bChanged = false;
    script.once(QStringLiteral("frmZobrazCis"), [](Form &w) { w.Hide(); });
    f->cmdIco_Click();
    EXPECT_EQ(f->txtIcoOdb.Text(), QStringLiteral("30"));
    EXPECT_FALSE(f->bChanged);
    EXPECT_TRUE(script.unhandled().isEmpty());
}

TEST_F(EditorPartiesTest, PaymentMoraleOfTheIssuedInvoicesOfTheOrganisation)
{
    // Today is 16.12.2026.
    struct Row {
        const char *name;
        const char *kc, *zaloha, *zaplaceno, *dsplat, *duhraz;
        long days;
    };
    const Row rows[] = {
        {"unpaid 11 days after due", "100", "0", "0", "#12/5/2026#", "Null", 11},
        {"unpaid 10 days after due", "100", "0", "0", "#12/6/2026#", "Null", 10},
        {"paid 12 days late", "100", "0", "100", "#11/1/2026#", "#11/13/2026#", 12},
        {"not yet due", "100", "0", "0", "#12/20/2026#", "Null", 0},
        {"paid early, due passed", "100", "0", "100", "#12/10/2026#", "#12/7/2026#", 0},
        {"paid early, due today", "100", "0", "100", "#12/16/2026#", "#12/13/2026#", -3},
        {"no due date", "100", "0", "0", "Null", "Null", 0},
    };
    const QDate today(2026, 12, 16);
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        exec(QStringLiteral("delete * from F_VyfA"));
        head(1, QStringLiteral("Smer, ICO, Kc, ZalohaKc, Zaplaceno, DSplat, DUhraz"),
             QStringLiteral("'V', 'A', %1, %2, %3, %4, %5")
                 .arg(QString::fromLatin1(r.kc), QString::fromLatin1(r.zaloha), QString::fromLatin1(r.zaplaceno),
                      QString::fromLatin1(r.dsplat), QString::fromLatin1(r.duhraz)));
        // A credit note and a received invoice of the firm count for nothing.
        head(2, QStringLiteral("Smer, ICO, Kc, ZalohaKc, Zaplaceno, DSplat"), QStringLiteral("'V', 'A', -50, 0, 0, #1/1/2026#"));
        head(3, QStringLiteral("Smer, ICO, Kc, ZalohaKc, Zaplaceno, DSplat"), QStringLiteral("'P', 'A', 50, 0, 0, #1/1/2026#"));
        const paymentMorale::Morale m = paymentMorale::ForOrganisation(QStringLiteral("A"), today, paymentMorale::Counted::PositiveTotals);
        EXPECT_EQ(m.counted, 1);
        EXPECT_EQ(m.maxDays, std::max(0L, r.days));
        EXPECT_DOUBLE_EQ(m.averageDays, double(r.days));
    }

    // The pick warns above the threshold only, and not when the check is off.
    organisation(QStringLiteral("A"));
    exec(QStringLiteral("delete * from F_VyfA"));
    head(1, QStringLiteral("Smer, ICO, Kc, ZalohaKc, Zaplaceno, DSplat"), QStringLiteral("'V', 'A', 100, 0, 0, #12/5/2026#"));
    head(2, QStringLiteral("Smer, ICO, Kc, ZalohaKc, Zaplaceno, DSplat"), QStringLiteral("'V', 'A', 100, 0, 0, #12/16/2026#"));
    auto f = newInvoice();
    struct Setting {
        const char *moralka, *dny;
        bool warned;
    };
    for (const Setting &s : {Setting{nullptr, nullptr, true}, Setting{"1", "11", false}, Setting{"0", "1", false}}) {
        SCOPED_TRACE(s.moralka ? s.moralka : "missing");
        if (s.moralka) {
            modRegistry::CreateRegistryKey(QStringLiteral("PlatMoralka"), platform::Variant(QString::fromLatin1(s.moralka)));
            modRegistry::CreateRegistryKey(QStringLiteral("PlatMoralkaDny"), platform::Variant(QString::fromLatin1(s.dny)));
        }
        ModalScript script;
        pickOrganisation(script, QStringLiteral("A"));
        f->cmdIco_Click();
        // The morale tip by its title: the editor's own tips are other windows of the class.
        QPointer<frmQuickHelp> tip = testsupport::shownWindow<frmQuickHelp>(testsupport::titled(QStringLiteral("Platební morálka")));
        EXPECT_EQ(bool(tip), s.warned);
        if (tip) {
            EXPECT_EQ(tip->lbl.Caption(), QStringLiteral("\r\nNejvyšší počet dnů po splatnosti: 11\r\n\r\nPrůměrný počet dnů po splatnosti: 5,50"));
            tip->Unload();
        }
    }
}

TEST_F(EditorPartiesTest, RecipientBlockFollowsItsBoxAndLeavesThePartnerAlone)
{
    organisation(QStringLiteral("55"), QStringLiteral("Stat, Sleva, Ucet"), QStringLiteral("'SK', 20, '42'"));
    auto f = newInvoice();
    EXPECT_TRUE(f->txtNazevPri.Locked());
    EXPECT_FALSE(f->cmdIcoP.Enabled());

    f->chkPrijemce.setValue(vbChecked);
    EXPECT_FALSE(f->txtNazevPri.Locked());
    EXPECT_TRUE(f->cmdIcoP.Enabled());
    EXPECT_EQ(f->txtIcoPriBezIc.Text(), QStringLiteral("Bez IČ"));

    f->txtUcetOD.setText(QStringLiteral("1/0100"));
    f->txtIcoPri.setText(QStringLiteral("55"));
    f->txtIcoPri_LostFocus();
    EXPECT_EQ(f->txtNazevPri.Text(), QStringLiteral("Firma 55"));
    EXPECT_EQ(f->txtStatPri.Text(), QStringLiteral("SK"));
    EXPECT_EQ(f->txtUcetOD.Text(), QStringLiteral("1/0100"));
    EXPECT_EQ(f->chkSleva.Value(), vbUnchecked);

    // Page Down picks only while the pick button can be pressed.
    ModalScript script;
    f->chkPrijemce.setValue(vbUnchecked);
    EXPECT_EQ(f->txtNazevPri.Text(), QString());
    EXPECT_TRUE(f->txtNazevPri.Locked());
    int key = vbKeyPageDown;
    f->txtIcoPri_KeyDown(key, 0);
    EXPECT_TRUE(script.opened().isEmpty());

    // A non-payer mark in a DIČ disables it and its VAT ID; another DIČ empties the VAT ID.
    f->txtIcDphOdb.setText(QStringLiteral("SK1"));
    f->txtDicOdb.setText(QStringLiteral("Neplátce DPH"));
    EXPECT_FALSE(f->txtDicOdb.Enabled());
    EXPECT_FALSE(f->txtIcDphOdb.Enabled());
    EXPECT_EQ(f->txtIcDphOdb.Text(), QString());
    f->txtDicOdb.setText(QStringLiteral("CZ1"));
    EXPECT_TRUE(f->txtIcDphOdb.Enabled());
}

TEST_F(EditorPartiesTest, OverviewWritesANewInvoicesPartnerByControlName)
{
    auto f = newInvoice();
    modOrganPre::PartnerEditor &editor = *f;
    const QStringList cells = [] {
        QStringList c;
        for (int i = 0; i < modOrganPre::kColumns; ++i)
            c << QString();
        c[20] = QStringLiteral("4711");
        c[4] = QStringLiteral("Odběratel s.r.o.");
        c[14] = QStringLiteral("2,5");
        c[15] = QStringLiteral("20");
        c[16] = QString();
        c[17] = QStringLiteral("98765");
        c[18] = QStringLiteral("0300");
        return c;
    }();
    modOrganPre::FillEditorPartner(editor, cells, false);
    EXPECT_EQ(f->txtIcoOdb.Text(), QStringLiteral("4711"));
    EXPECT_EQ(f->txtNazevOdb.Text(), QStringLiteral("Odběratel s.r.o."));
    EXPECT_EQ(f->chkSleva.Value(), vbChecked);
    EXPECT_EQ(f->txtUcetOD.Text(), QStringLiteral("98765/0300"));
    EXPECT_EQ(f->txtPDSplatnosti.Text(), QStringLiteral("20"));
    EXPECT_EQ(f->txtDSplatnosti.Text(), QStringLiteral("05.01.2027"));
}
