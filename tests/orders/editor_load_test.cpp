#include "order_fixture.h"

#include "rules/invoiceCalc.h"
#include "platform/forms/forms.h"

#include <functional>

using namespace platform::forms;
using namespace orderRecord;
using ordertest::Editor;

namespace {

class OrderLoadTest : public ordertest::OrderTest {
public:
    void series(const char *table, const char *name, int tridit, const char *typ = "")
    {
        exec(QStringLiteral("insert into %1 (NazevRady, Cislo, Typ, Prefix, Tridit, Zakaz) values ('%2', 1, '%3', 'P', %4, 'A')")
                 .arg(QString::fromLatin1(table), QString::fromUtf8(name), QString::fromLatin1(typ))
                 .arg(tridit));
    }
};

} // namespace

TEST_F(OrderLoadTest, StoredRowsOpenAsStoredAndUnchanged)
{
    struct Case {
        const char *name;
        std::function<void(OrderLoadTest &)> setup;
        const char *columns;
        const char *values;
        std::function<void(frmObjednavkyAkt &)> check;
    };
    const Case cases[] = {
        {"job in reverse charge", nullptr, "Strana, PDP, Dph", "0, True, True",
         [](frmObjednavkyAkt &f) {
             EXPECT_EQ(f.cmbDPH.ListIndex(), ReverseCharge);
             EXPECT_EQ(f.cmbDPH.Tag(), QStringLiteral("2"));
             EXPECT_EQ(f.cmbDPH.List(0), QStringLiteral("Zakázka s daní"));
             EXPECT_FALSE(f.lblZD.Visible());
             EXPECT_EQ(f.txtPozn.Width(), 3705);
         }},
        {"reverse charge of a firm no longer paying VAT", [](OrderLoadTest &) { modMain::gVatPayer = false; },
         "Strana, PDP", "1, True",
         [](frmObjednavkyAkt &f) {
             EXPECT_EQ(f.cmbDPH.ListCount(), 3);
             EXPECT_EQ(f.cmbDPH.ListIndex(), ReverseCharge);
             EXPECT_EQ(f.cmbDPH.List(0), QStringLiteral("Objednávka s daní"));
         }},
        {"without VAT", nullptr, "Dph", "False",
         [](frmObjednavkyAkt &f) {
             EXPECT_EQ(f.cmbDPH.ListIndex(), WithoutVat);
             EXPECT_FALSE(f.lblD.Visible());
             EXPECT_EQ(f.txtPozn.Width(), 6525);
         }},
        {"with VAT, prices with VAT", nullptr, "Dph, CenaDPH", "True, True",
         [](frmObjednavkyAkt &f) {
             EXPECT_EQ(f.cmbDPH.ListIndex(), WithVat);
             EXPECT_TRUE(f.optVD.Value());
             EXPECT_TRUE(f.lblZD.Visible());
         }},
        {"rate Null in EUR", nullptr, "Mena, Kurz", "'EUR', Null",
         [](frmObjednavkyAkt &f) {
             EXPECT_EQ(f.txtKurz.Text(), QStringLiteral("1,000000"));
             EXPECT_EQ(f.lblMena(0).Caption(), QStringLiteral("EUR"));
         }},
        {"rate 25.5 in EUR", nullptr, "Mena, Kurz", "'EUR', 25.5",
         [](frmObjednavkyAkt &f) {
             EXPECT_EQ(f.txtKurz.Text(), QStringLiteral("25,500000"));
             EXPECT_TRUE(f.txtKurz.Visible());
             EXPECT_TRUE(f.lblKurz.Visible());
         }},
        {"home currency", nullptr, "Mena, Kurz", "Null, Null",
         [](frmObjednavkyAkt &f) {
             EXPECT_EQ(f.cmbMena.Text(), QStringLiteral("Kč"));
             EXPECT_FALSE(f.txtKurz.Visible());
         }},
        {"a removed currency", nullptr, "Mena, Kurz", "'USD', 22",
         [](frmObjednavkyAkt &f) {
             EXPECT_EQ(f.cmbMena.Text(), QStringLiteral("USD"));
             EXPECT_EQ(f.cmbMena.ListCount(), 3);
             EXPECT_EQ(f.txtKurz.Text(), QStringLiteral("22,000000"));
         }},
        {"discount 0", nullptr, "Sleva", "0",
         [](frmObjednavkyAkt &f) {
             EXPECT_EQ(f.chkSleva.Value(), vbUnchecked);
             EXPECT_EQ(f.txtSleva.Text(), QStringLiteral("0"));
         }},
        {"discount 10", nullptr, "Sleva", "10",
         [](frmObjednavkyAkt &f) {
             EXPECT_EQ(f.chkSleva.Value(), vbChecked);
             EXPECT_EQ(f.txtSleva.Text(), QStringLiteral("10"));
             EXPECT_EQ(f.nDiscountPercent, 10);
         }},
        {"discount on without a percent", nullptr, "Sleva", "-1",
         [](frmObjednavkyAkt &f) {
             EXPECT_EQ(f.chkSleva.Value(), vbChecked);
             EXPECT_EQ(f.txtSleva.Text(), QString());
         }},
        {"type Null with stock keeping", [](OrderLoadTest &) { modMain::gStockKeeping = true; }, "TypObj", "Null",
         [](frmObjednavkyAkt &f) { EXPECT_EQ(f.txtTypObj.Text(), QStringLiteral("Zboží z ceníku")); }},
        {"type Null without stock keeping", nullptr, "TypObj", "Null",
         [](frmObjednavkyAkt &f) {
             EXPECT_EQ(f.txtTypObj.Text(), QStringLiteral("Zboží"));
             EXPECT_EQ(f.txtTypObj.ListCount(), 2);
         }},
        {"price-list type without stock keeping", nullptr, "TypObj", "'K'",
         [](frmObjednavkyAkt &f) {
             EXPECT_EQ(f.txtTypObj.Text(), QStringLiteral("Zboží z ceníku"));
             EXPECT_EQ(f.txtTypObj.ListCount(), 3);
         }},
        {"services", nullptr, "TypObj", "'S'",
         [](frmObjednavkyAkt &f) {
             EXPECT_EQ(f.txtTypObj.Text(), QStringLiteral("Služby"));
             EXPECT_EQ(f.flg.ColWidth(invoiceCalc::ColMnozstvi), 0);
         }},
        {"an unknown state", nullptr, "Stav", "'Zrušeno'",
         [](frmObjednavkyAkt &f) {
             EXPECT_EQ(f.cmbStav.ListIndex(), -1);
             EXPECT_EQ(f.cmbStav.ListCount(), 3);
         }},
        {"a known state, the firm profile", nullptr, "Stav, Jazyk", "'Hotovo', '3'",
         [](frmObjednavkyAkt &f) {
             EXPECT_EQ(f.cmbStav.Text(), QStringLiteral("Hotovo"));
             EXPECT_EQ(f.cFirmProfile, QStringLiteral("3"));
         }},
        {"a profile that names no own firm", nullptr, "Jazyk", "'9'",
         [](frmObjednavkyAkt &f) { EXPECT_EQ(f.cFirmProfile, QStringLiteral("1")); }},
        {"texts trimmed and kept, the snapshot", nullptr, "Nazev, Text4, mTelefon, mNazev, Prijeti, Rok",
         "' Firma ', ' konec ', ' 602 ', 'Já', #12/3/2026#, 2025",
         [](frmObjednavkyAkt &f) {
             EXPECT_EQ(f.txtNazevOdb.Text(), QStringLiteral("Firma"));
             EXPECT_EQ(f.txtSkupina(4).Text(), QStringLiteral(" konec "));
             EXPECT_EQ(f.cOwnPhone, QStringLiteral("602"));
             EXPECT_EQ(f.lblNazev.Caption(), QStringLiteral("Já"));
             EXPECT_EQ(f.txtPrijeti.Text(), QStringLiteral("03.12.2026"));
             EXPECT_EQ(f.txtRok.Text(), QStringLiteral("2025"));
         }},
        {"two permitted series", [](OrderLoadTest &t) {
             modMain::gSeriesNumberingOrders = true;
             t.series("S_ObjRady", "B", 1);
             t.series("S_ObjRady", "A", 2);
         },
         "Strana, ObjRada", "1, 'A'",
         [](frmObjednavkyAkt &f) {
             EXPECT_TRUE(f.cmbObjRada.Visible());
             EXPECT_EQ(f.lblObj.Caption(), QStringLiteral("Obj.řada"));
             EXPECT_EQ(f.cmbObjRada.Text(), QStringLiteral("A"));
             EXPECT_EQ(f.cmbObjRada.ListCount(), 2);
         }},
        {"the stored series denied", [](OrderLoadTest &t) {
             modMain::gSeriesNumberingJobs = true;
             t.series("S_ZakRady", "B", 1);
             t.series("S_ZakRady", "A", 2);
             t.series("S_ZakRady", "C", 3);
             t.exec(QStringLiteral("insert into S_Prist (Login, KodFunkce) values ('admin', 'ZA.A')"));
         },
         "Strana, ObjRada", "0, 'A'",
         [](frmObjednavkyAkt &f) {
             EXPECT_EQ(f.lblObj.Caption(), QStringLiteral("Zak.řada"));
             EXPECT_EQ(f.cmbObjRada.Text(), QStringLiteral("B"));
             EXPECT_EQ(f.cmbObjRada.ListCount(), 2);
         }},
        {"one permitted series", [](OrderLoadTest &t) {
             modMain::gSeriesNumberingOrders = true;
             t.series("S_ObjRady", "Jediná", 1);
         },
         "Strana, ObjRada", "1, 'Stará'",
         [](frmObjednavkyAkt &f) {
             EXPECT_FALSE(f.cmbObjRada.Visible());
             EXPECT_EQ(f.txtObjRada.Text(), QStringLiteral("Jediná"));
         }},
        {"a number typed by hand", nullptr, "Obj", "' 17 '",
         [](frmObjednavkyAkt &f) {
             EXPECT_EQ(f.txtObj.Text(), QStringLiteral("17"));
             EXPECT_EQ(f.txtObj.Tag(), QString());
             EXPECT_FALSE(f.txtObj.Locked());
         }},
    };
    int inter = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        modMain::gVatPayer = true;
        modMain::gStockKeeping = false;
        modMain::gSeriesNumberingJobs = modMain::gSeriesNumberingOrders = false;
        exec(QStringLiteral("delete * from S_ObjRady"));
        exec(QStringLiteral("delete * from S_ZakRady"));
        exec(QStringLiteral("delete * from S_Prist"));
        if (c.setup)
            c.setup(*this);
        head(inter, QString::fromLatin1(c.columns), QString::fromUtf8(c.values));
        auto f = editor(Mode::Update, 0, inter);
        ASSERT_TRUE(f);
        c.check(*f);
        EXPECT_FALSE(f->bChanged);
        EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
        ++inter;
    }
}

TEST_F(OrderLoadTest, LinesFillCellByCellWithTheTotals)
{
    head(1, QStringLiteral("Strana, Dph"), QStringLiteral("1, True"));
    line(1, 1, QStringLiteral("Ident, Pozn, Mnozstvi, MJ, KcMJ, KcMJDan, KcSleva, ProcDane, KcDan, Kc"),
         QStringLiteral("'A1', 'Šroub\tM8', 2, 'ks', 10, 12.1, 10, 21, 4.2, 20"));
    line(1, 2, QStringLiteral("Pozn, Typ, Kc"), QStringLiteral("'Jen text', 'T', 99"));
    line(1, 3, QStringLiteral("Pozn"), QStringLiteral("'prázdný'"));
    auto f = editor(Mode::Update, 1, 1);
    ASSERT_EQ(f->flg.Rows(), 4);
    EXPECT_EQ(f->flg.TextMatrix(1, invoiceCalc::ColPopis), QStringLiteral("Šroub\tM8"));
    EXPECT_EQ(f->flg.TextMatrix(1, invoiceCalc::ColMJ), QStringLiteral("ks"));
    EXPECT_EQ(f->flg.TextMatrix(1, invoiceCalc::ColDph), QStringLiteral("21"));
    EXPECT_EQ(f->flg.TextMatrix(2, invoiceCalc::ColKc), QString()) << "a text line shows no amounts";
    EXPECT_EQ(f->flg.TextMatrix(3, invoiceCalc::ColMnozstvi), QStringLiteral("0,00"));
    EXPECT_EQ(f->flg.TextMatrix(3, invoiceCalc::ColKc), QStringLiteral("0,00"));
    EXPECT_EQ(f->txtCelkem.Text(), QStringLiteral("24,20"));
    EXPECT_EQ(f->lblCelkemZaDoklad.Caption().left(22), QStringLiteral("Celkem za objednávku: "));
}

TEST_F(OrderLoadTest, ModesSetCaptionsAndTheViewLocks)
{
    head(1, QStringLiteral("Strana"), QStringLiteral("1"));
    head(2, QStringLiteral("Strana, Vzor"), QStringLiteral("0, 'Měsíční'"), QStringLiteral("F_ObjAVzor"));
    struct Case {
        quint8 mode;
        int inter;
        const char *caption;
        bool locked;
    };
    const Case cases[] = {
        {Mode::New, 0, "Navádění zakázky", false},
        {Mode::Update, 1, "Aktualizace objednávky", false},
        {Mode::View, 1, "Prohlížení objednávky", true},
        {Mode::TemplateUpdate, 2, "Aktualizace vzoru zakázky - Měsíční", false},
        {Mode::TemplateView, 2, "Prohlížení vzoru zakázky - Měsíční", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        auto f = editor(c.mode, 0, c.inter, QStringLiteral("Měsíční"));
        EXPECT_EQ(f->Caption(), QString::fromUtf8(c.caption));
        for (Control *b : {static_cast<Control *>(&f->cmdOK), static_cast<Control *>(&f->cmdIco),
                           static_cast<Control *>(&f->cmdUcet), static_cast<Control *>(&f->cmdAdd(0))})
            EXPECT_EQ(b->Visible(), !c.locked) << b->Name().toStdString();
        for (TextBox *t : {&f->txtNazevOdb, &f->txtPrijeti, &f->txtSkupina(0)})
            EXPECT_EQ(t->Locked(), c.locked) << t->Name().toStdString();
        EXPECT_EQ(f->cmbDPH.Locked(), c.locked);
        EXPECT_EQ(f->fraTop.Enabled(), !c.locked);
        EXPECT_EQ(f->cmdSkupinaVzor(4).Enabled(), !c.locked);
        const bool templ = c.mode == Mode::TemplateUpdate || c.mode == Mode::TemplateView;
        EXPECT_EQ(f->fraLBtn.Visible(), !templ);
        EXPECT_EQ(f->cmdUlozitAnova.Enabled(), c.mode != Mode::TemplateUpdate);
        EXPECT_EQ(f->chkPotvrzeni.Visible(), c.inter == 1) << "the order side only";
    }
}

TEST_F(OrderLoadTest, TemplateReadTwiceLeavesEveryListEntryOnce)
{
    head(1, QStringLiteral("Strana, Mena"), QStringLiteral("0, 'USD'"), QStringLiteral("F_ObjAVzor"));
    head(5, QStringLiteral("Strana, Nazev"), QStringLiteral("0, 'Původní'"));
    auto f = editor(Mode::Update, 0, 5);
    const QString caption = f->Caption();
    for (int round = 0; round < 2; ++round) {
        f->setFunkce(Mode::TemplateRefill);
        f->nInter = 1;
        f->Form_Load();
    }
    EXPECT_EQ(f->Caption(), caption);
    EXPECT_EQ(f->cmbMena.ListCount(), 3);
    EXPECT_EQ(f->cmbStav.ListCount(), 3);
    EXPECT_EQ(f->txtTypObj.ListCount(), 2);
    EXPECT_EQ(f->cmbDPH.ListCount(), 3);
    EXPECT_EQ(f->txtNazevOdb.Text(), QString()) << "every head field is the template's";
}

TEST_F(OrderLoadTest, MissingHeadSaysSoAndCloses)
{
    services().msgBoxAnswers.enqueue(platform::vbOK);
    auto f = editor(Mode::Update, 1, 404);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().front().startsWith(QStringLiteral("Doklad nelze načíst.")));
    EXPECT_TRUE(f->tmrUnload.Enabled());
    f->tmrUnload.fire();
    DoEvents();
    EXPECT_TRUE(!f || f->isUnloaded());
    EXPECT_EQ(messages().size(), 1) << "closing asks nothing";
}

TEST_F(OrderLoadTest, NavedeniOpensTheSourceAsTheOtherSide)
{
    head(7, QStringLiteral("Strana, Obj, ObjRada, Rok, Prijeti, Termin, Nazev"),
         QStringLiteral("0, 'Z1', 'Zak', 2025, #11/2/2026#, #12/24/2026#, 'Zákazník'"));
    for (bool linked : {true, false}) {
        SCOPED_TRACE(linked ? "linked" : "plain");
        QPointer<frmObjednavkyAkt> f = new frmObjednavkyAkt;
        windows_.push_back(f.data());
        f->setStrana(1);
        f->setRada(QStringLiteral("Obj2026"));
        f->setVazba(linked ? 7 : 0);
        // The series is kept while numbering is off: the number field, focused first, offers to drop it.
        services().msgBoxAnswers.enqueue(platform::vbNo);
        f->Navedeni(linked, 7);
        ASSERT_FALSE(messages().isEmpty());
        EXPECT_EQ(messages().back(), QStringLiteral("Automatické číslování bylo vypnuto.\r\nZrušit nastavenou řadu?"));
        EXPECT_EQ(f->Strana(), 1);
        EXPECT_EQ(f->lblObj.Caption(), QStringLiteral("Objednávka"));
        EXPECT_EQ(f->txtObj.Text(), QString());
        EXPECT_EQ(f->txtNazevOdb.Text(), QStringLiteral("Zákazník"));
        EXPECT_EQ(f->txtTermin.Text(), QStringLiteral("24.12.2026"));
        EXPECT_EQ(f->txtObjRada.Text(), linked ? QStringLiteral("Zak") : QStringLiteral("Obj2026"));
        EXPECT_EQ(f->txtRok.Text(), linked ? QStringLiteral("2025") : QStringLiteral("2026"));
        EXPECT_EQ(f->txtPrijeti.Text(), linked ? QStringLiteral("02.11.2026") : QStringLiteral("16.12.2026"));
        EXPECT_EQ(f->Funkce(), Mode::New);
        EXPECT_GE(f->nInter, 100) << "a number of its own";
        EXPECT_FALSE(f->tmrUnload.Enabled());
        f->bChanged = false;
        f->Unload();
    }
    EXPECT_EQ(value(QStringLiteral("select count(*) from F_ObjA")), QStringLiteral("1")) << "nothing written";
}
