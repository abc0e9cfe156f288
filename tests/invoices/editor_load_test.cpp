#include "invoice_fixture.h"

#include "platform/forms/forms.h"

#include <functional>

using namespace platform::forms;
using namespace invoiceRecord;

namespace {

class EditorLoadTest : public invoicetest::InvoiceTest {};

const QString kToday = QStringLiteral("16.12.2026");

} // namespace

TEST_F(EditorLoadTest, StoredRowsOpenAsStoredAndUnchanged)
{
    struct Case {
        const char *name;
        const char *smer;
        const char *columns;
        const char *values;
        std::function<void(frmFakturyAktVyf &)> check;
    };
    const Case cases[] = {
        {"discount -1", "V", "Sleva", "-1",
         [](frmFakturyAktVyf &f) {
             EXPECT_EQ(f.chkSleva.Value(), vbChecked);
             EXPECT_EQ(f.txtSleva.Text(), QString());
             EXPECT_EQ(f.nDiscountPercent, -1);
         }},
        {"discount 0", "V", "Sleva", "0",
         [](frmFakturyAktVyf &f) {
             EXPECT_EQ(f.chkSleva.Value(), vbUnchecked);
             EXPECT_EQ(f.txtSleva.Text(), QStringLiteral("0"));
         }},
        {"discount 12.5", "V", "Sleva", "12.5",
         [](frmFakturyAktVyf &f) {
             EXPECT_EQ(f.chkSleva.Value(), vbChecked);
             EXPECT_EQ(f.txtSleva.Text(), QStringLiteral("12,5"));
             EXPECT_EQ(f.nDiscountPercent, 12.5);
         }},
        {"discount Null", "V", "Sleva", "Null",
         [](frmFakturyAktVyf &f) {
             EXPECT_EQ(f.chkSleva.Value(), vbUnchecked);
             EXPECT_EQ(f.nDiscountPercent, 0);
         }},
        {"kind Null keeps the document language", "V", "DruhFa, Jazyk", "Null, '3'",
         [](frmFakturyAktVyf &f) {
             EXPECT_EQ(f.txtDruhFa.Text(), QStringLiteral("Faktura"));
             EXPECT_EQ(f.cFirmProfile, QStringLiteral("1"));
         }},
        {"credit note", "V", "DruhFa, Jazyk", "'B', '2'",
         [](frmFakturyAktVyf &f) {
             EXPECT_EQ(f.txtDruhFa.ListCount(), 7);
             EXPECT_EQ(f.txtDruhFa.ListIndex(), 6);
             EXPECT_EQ(f.txtDruhFa.Text(), QStringLiteral("Dobropis"));
             EXPECT_EQ(f.cFirmProfile, QStringLiteral("2"));
         }},
        {"unknown kind kept for the save", "V", "DruhFa, Jazyk", "'X', '9'",
         [](frmFakturyAktVyf &f) {
             EXPECT_EQ(f.txtDruhFa.ListIndex(), -1);
             EXPECT_EQ(f.cKeptKindCode, QStringLiteral("X"));
             EXPECT_EQ(f.cFirmProfile, QStringLiteral("1"));  // "9" names no own firm
             EXPECT_TRUE(f.cmbDPH.Visible());                   // laid out as "Faktura"
         }},
        {"received price-list type", "P", "TypFa", "'K'",
         [](frmFakturyAktVyf &f) { EXPECT_EQ(f.txtTypFa.Text(), QStringLiteral("Faktura za zboží")); }},
        {"services", "V", "TypFa", "'S'",
         [](frmFakturyAktVyf &f) {
             EXPECT_EQ(f.txtTypFa.Text(), QStringLiteral("Faktura za služby"));
             EXPECT_EQ(f.cPriceFormat, QStringLiteral("#0.00"));
         }},
        {"rate Null", "V", "Kurz, Kc, KcDan", "Null, 1234.5, 0",
         [](frmFakturyAktVyf &f) {
             EXPECT_EQ(f.txtKurz.Text(), QStringLiteral("1,000000"));
             // The totals are those of the lines, which this head has none of.
             EXPECT_EQ(f.txtCelkem.Text(), QStringLiteral("0,00"));
             EXPECT_EQ(f.txtCelkemDan.Text(), QStringLiteral("0,00"));
         }},
        {"rate 25.123 in EUR", "V", "Kurz, Mena, DomMena", "25.123, 'EUR', 'Kč'",
         [](frmFakturyAktVyf &f) {
             EXPECT_EQ(f.txtKurz.Text(), QStringLiteral("25,123000"));
             EXPECT_TRUE(f.txtKurz.Visible());
             EXPECT_EQ(f.lblKcMena(0).Caption(), QStringLiteral("Kč"));
         }},
        {"blank domestic currency", "V", "DomMena, Mena", "'   ', 'Kč'",
         [](frmFakturyAktVyf &f) {
             EXPECT_EQ(f.cDomesticCurrency, QStringLiteral("Kč"));
             EXPECT_FALSE(f.txtKurz.Visible());
             EXPECT_FALSE(f.txtKc.Visible());
         }},
        {"currency missing from the list", "V", "Mena", "'USD'",
         [](frmFakturyAktVyf &f) {
             EXPECT_EQ(f.txtMenaFa.Text(), QStringLiteral("USD"));
             EXPECT_EQ(f.txtMenaFa.ListCount(), 3);
         }},
        {"recipient with only a town", "V", "MestoP", "'Brno'",
         [](frmFakturyAktVyf &f) {
             EXPECT_EQ(f.chkPrijemce.Value(), vbChecked);
             EXPECT_EQ(f.txtMestoPri.Text(), QStringLiteral("Brno"));
         }},
        {"no recipient", "V", "Nazev", "'Firma'",
         [](frmFakturyAktVyf &f) { EXPECT_EQ(f.chkPrijemce.Value(), vbUnchecked); }},
        {"reverse charge the firm no longer uses", "V", "PDP, Dph, KodPDP", "True, True, 4",
         [](frmFakturyAktVyf &f) {
             EXPECT_EQ(f.cmbDPH.ListCount(), 3);
             EXPECT_EQ(f.cmbDPH.ListIndex(), ReverseCharge);
             EXPECT_EQ(f.cmbDPH.Tag(), QStringLiteral("2"));
             EXPECT_EQ(f.cmbKodyPDP.ItemData(f.cmbKodyPDP.ListIndex()), 4);
             EXPECT_TRUE(f.cmbKodyPDP.Visible());
             EXPECT_EQ(f.txtPozn.Width(), 3705);
             EXPECT_EQ(f.txtPozn.Left(), f.txtKcZD.Left());
         }},
        // a Yes/No field is never Null: written so, it holds No
        {"VAT written as Null", "V", "PDP, Dph, CenaDPH", "False, Null, Null",
         [](frmFakturyAktVyf &f) {
             EXPECT_EQ(f.cmbDPH.ListIndex(), WithoutVat);
             EXPECT_FALSE(f.cmbKodyPDP.Visible());
             EXPECT_TRUE(f.optBD.Value());
         }},
        {"without VAT hides the base and VAT sums", "V", "Dph, Sleva", "False, 5",
         [](frmFakturyAktVyf &f) {
             EXPECT_EQ(f.cmbDPH.ListIndex(), WithoutVat);
             EXPECT_FALSE(f.lblZD.Visible());
             EXPECT_EQ(f.lblS.Left(), f.lblD.Left());
             EXPECT_EQ(f.lblMenaSleva.Left(), 8490);
         }},
        {"trimmed and kept texts", "V", "Nazev, Smlouva, Text4, Pozn", "' Firma ', ' S1 ', ' konec ', ' p '",
         [](frmFakturyAktVyf &f) {
             EXPECT_EQ(f.txtNazevOdb.Text(), QStringLiteral("Firma"));
             EXPECT_EQ(f.txtKSmlouva.Text(), QStringLiteral(" S1 "));
             EXPECT_EQ(f.txtSkupina(6).Text(), QStringLiteral(" konec "));
             EXPECT_EQ(f.txtPozn.Text(), QStringLiteral("p"));
         }},
        {"dates and due days", "V", "DVystav, DSplat, DPrijeti", "#12/1/2026#, #12/15/2026#, #12/2/2026#",
         [](frmFakturyAktVyf &f) {
             EXPECT_EQ(f.txtDVystaveni.Text(), QStringLiteral("01.12.2026"));
             EXPECT_EQ(f.txtDSplatnosti.Text(), QStringLiteral("15.12.2026"));
             EXPECT_EQ(f.txtDPrijeti.Text(), QStringLiteral("02.12.2026"));
             EXPECT_EQ(f.txtPDSplatnosti.Text(), QStringLiteral("14"));
         }},
        {"own firm not a VAT payer", "V", "mDIC", "'Neplátci DPH'",
         [](frmFakturyAktVyf &f) { EXPECT_FALSE(f.txtDUZP.Visible()); }},
        {"partner with a VAT ID", "V", "ICO, IcDph", "'12345678', 'SK123'",
         [](frmFakturyAktVyf &f) {
             EXPECT_EQ(f.cmdIco.Left(), 7565);
             EXPECT_EQ(f.lblDicOdb.Left(), 7970);
             EXPECT_EQ(f.txtDicOdb.Left(), 8360);
             EXPECT_EQ(f.lblIcDphOdb.Left(), 9520);
             EXPECT_EQ(f.txtIcDphOdb.Left(), 10240);
             EXPECT_TRUE(f.txtIcDphOdb.Visible());
         }},
        {"partner without company ID keeps the VAT ID hidden", "V", "ICO, IcDph", "'[[7]]', 'SK123'",
         [](frmFakturyAktVyf &f) {
             EXPECT_EQ(f.txtIcoOdb.Width(), 1250);
             EXPECT_FALSE(f.txtIcDphOdb.Visible());
         }},
        {"partner account with IBAN", "V", "UcetOD, IbanOD, BicOD", "'19-123/0100', 'CZ65', 'KOMB'",
         [](frmFakturyAktVyf &f) {
             EXPECT_EQ(f.txtUcetOD.Text(), QStringLiteral("19-123/0100"));
             EXPECT_EQ(f.txtUcetOD.ToolTipText(), QStringLiteral("IBAN: CZ65,  SWIFT: KOMB"));
         }},
    };
    int inter = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        head(++inter, QStringLiteral("Smer, ") + QString::fromUtf8(c.columns),
             QStringLiteral("'%1', ").arg(QString::fromLatin1(c.smer)) + QString::fromUtf8(c.values));
        auto f = editor(Mode::Update, QString::fromLatin1(c.smer), inter);
        ASSERT_TRUE(f);
        c.check(*f);
        EXPECT_FALSE(f->bChanged);
        EXPECT_FALSE(f->bNova);
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(EditorLoadTest, CaptionsAndLocksPerMode)
{
    head(1, QStringLiteral("Smer, Faktura"), QStringLiteral("'V', '2026001'"));
    head(2, QStringLiteral("Smer"), QStringLiteral("'P'"));
    head(3, QStringLiteral("Smer, Vzor, Faktura"), QStringLiteral("'V', 'Měsíční', 'x'"), QStringLiteral("F_VyfAVzor"));

    auto upd = editor(Mode::Update, QString(), 1);
    EXPECT_EQ(upd->Smer(), QStringLiteral("V"));
    EXPECT_EQ(upd->Caption(), QStringLiteral("Aktualizace vydané faktury"));
    EXPECT_EQ(upd->txtFa.Text(), QStringLiteral("2026001"));
    EXPECT_FALSE(upd->txtNazevOdb.Locked());
    EXPECT_TRUE(upd->cmdOK.Visible());

    auto view = editor(Mode::View, QStringLiteral("P"), 2);
    EXPECT_EQ(view->Caption(), QStringLiteral("Prohlížení přijaté faktury"));
    for (TextBox *t : {&view->txtPU, &view->txtIcoOdb, &view->txtNazevOdb, &view->txtStatOdb, &view->txtSleva,
                       &view->txtSkupina(2), &view->txtSkupina(6)})
        EXPECT_TRUE(t->Locked()) << t->Name().toStdString();
    for (Control *c : {static_cast<Control *>(&view->cmdOK), static_cast<Control *>(&view->cmdUlozit),
                       static_cast<Control *>(&view->cmdUlozitAnova), static_cast<Control *>(&view->cmdVystavit),
                       static_cast<Control *>(&view->cmdAdd(0)), static_cast<Control *>(&view->cmdIco),
                       static_cast<Control *>(&view->chkPrepocet)})
        EXPECT_FALSE(c->Visible()) << c->Name().toStdString();
    EXPECT_TRUE(view->cmdKonec.Visible());
    EXPECT_TRUE(view->cmdEmal.Visible());
    EXPECT_TRUE(view->cmdTisk.Visible());
    EXPECT_FALSE(view->fraTop.Enabled());
    EXPECT_FALSE(view->fraSkupina(0).Enabled());
    EXPECT_FALSE(view->chkSleva.Enabled());
    EXPECT_EQ(view->flg.SelectionMode(), flexSelectionByRow);
    EXPECT_EQ(view->flg.FocusRect(), flexFocusNone);

    auto tpl = editor(Mode::TemplateUpdate, QStringLiteral("V"), 3, QStringLiteral("Měsíční"));
    EXPECT_EQ(tpl->Caption(), QStringLiteral("Aktualizace vzoru vydané faktury - Měsíční"));
    EXPECT_FALSE(tpl->txtFa.Visible());
    EXPECT_FALSE(tpl->lblFaktura.Visible());
    EXPECT_FALSE(tpl->cmbFaRada.Visible());
    EXPECT_EQ(tpl->txtFa.Tag(), QString());
    EXPECT_FALSE(tpl->fraLBtn.Visible());
    EXPECT_FALSE(tpl->cmdUlozitAnova.Enabled());
    EXPECT_FALSE(tpl->txtNazevOdb.Locked());

    auto tplView = editor(Mode::TemplateView, QStringLiteral("V"), 3, QStringLiteral("Měsíční"));
    EXPECT_EQ(tplView->Caption(), QStringLiteral("Prohlížení vzoru vydané faktury - Měsíční"));
    EXPECT_FALSE(tplView->fraLBtn.Visible());
    EXPECT_TRUE(tplView->txtNazevOdb.Locked());

    auto order = editor(Mode::FromOrder, QStringLiteral("V"));
    EXPECT_EQ(order->Caption(), QStringLiteral("Aktualizace údajů faktury"));  // left to the order's fill
    EXPECT_EQ(order->txtDruhFa.ListCount(), 6);
    EXPECT_EQ(order->txtDVystaveni.Text(), QString());
    EXPECT_EQ(order->nInter, 0);
}

TEST_F(EditorLoadTest, ReceivedInvoiceLook)
{
    head(1, QStringLiteral("Smer"), QStringLiteral("'P'"));
    auto f = editor(Mode::Update, QStringLiteral("P"), 1);
    EXPECT_EQ(f->lblDodavatel.Caption(), QStringLiteral("Odběratel"));
    EXPECT_EQ(f->lblOdberatel.Caption(), QStringLiteral("Dodavatel"));
    for (Control *c : {static_cast<Control *>(&f->txtVSymbol), static_cast<Control *>(&f->txtSSymbol),
                       static_cast<Control *>(&f->txtDPrijeti), static_cast<Control *>(&f->chkPrepocet)})
        EXPECT_TRUE(c->Visible()) << c->Name().toStdString();
    for (Control *c : {static_cast<Control *>(&f->lblCeny), static_cast<Control *>(&f->optBD),
                       static_cast<Control *>(&f->optVD), static_cast<Control *>(&f->fraSkupina(7)),
                       static_cast<Control *>(&f->fraPM(7))})
        EXPECT_FALSE(c->Visible()) << c->Name().toStdString();
    EXPECT_EQ(f->txtFUhrady.Width(), 1485);
    EXPECT_EQ(f->fraHlava.BackColor(), RGB(213, 230, 240));
    EXPECT_EQ(f->fraHlava.Height(), f->fraSkupina(6).Top() + 1500 + 30);

    head(2, QStringLiteral("Smer, Dph"), QStringLiteral("'V', True"));
    auto issued = editor(Mode::Update, QStringLiteral("V"), 2);
    EXPECT_EQ(issued->fraHlava.BackColor(), RGB(0, 192, 192));
    EXPECT_FALSE(issued->txtVSymbol.Visible());
    EXPECT_TRUE(issued->optBD.Visible());
    EXPECT_FALSE(issued->chkPrepocet.Visible());
    EXPECT_EQ(issued->chkPrepocet.Value(), vbChecked);
}

TEST_F(EditorLoadTest, MissingHeadSaysSoAndCloses)
{
    services().msgBoxAnswers.enqueue(platform::vbOK);
    auto f = editor(Mode::Update, QStringLiteral("V"), 999);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("Doklad nelze načíst.")));
    EXPECT_TRUE(f->tmrUnload.Enabled());
    f->tmrUnload.fire();
    DoEvents();
    EXPECT_TRUE(!f || f->isUnloaded());
    EXPECT_EQ(messages().size(), 1);  // closing asks nothing
}

TEST_F(EditorLoadTest, NewInvoiceTakesTheNewestOfItsDirection)
{
    stock = true;
    head(5, QStringLiteral("Smer, TypFa, DruhFa"), QStringLiteral("'V', 'S', 'F'"));
    head(6, QStringLiteral("Smer, TypFa, DruhFa"), QStringLiteral("'V', 'Z', 'D'"));  // a payment's tax document
    head(7, QStringLiteral("Smer, TypFa, DruhFa"), QStringLiteral("'P', 'Z', 'F'"));
    const QString counter = value(QStringLiteral("select Inter from S_Param"));
    auto f = editor(Mode::New, QStringLiteral("V"));
    EXPECT_EQ(f->Caption(), QStringLiteral("Navádění vydané faktury"));
    EXPECT_EQ(f->txtTypFa.ListCount(), 3);
    EXPECT_EQ(f->txtTypFa.Text(), QStringLiteral("Faktura za služby"));
    EXPECT_EQ(f->cPriceFormat, QStringLiteral("#0.00"));
    EXPECT_EQ(f->txtDruhFa.Text(), QStringLiteral("Faktura"));
    EXPECT_EQ(f->cmbDPH.ListIndex(), WithVat);
    EXPECT_EQ(f->cmbDPH.ListCount(), 2);
    EXPECT_EQ(f->cmbKodyPDP.ListCount(), 1);
    EXPECT_EQ(f->cmbKodyPDP.ItemData(0), 0);
    EXPECT_EQ(f->txtDVystaveni.Text(), kToday);
    EXPECT_EQ(f->txtDUZP.Text(), kToday);
    EXPECT_EQ(f->txtDSplatnosti.Text(), QStringLiteral("30.12.2026"));
    EXPECT_EQ(f->txtPDSplatnosti.Text(), QStringLiteral("14"));
    EXPECT_EQ(f->txtKSymbol.Text(), QStringLiteral("0308"));
    EXPECT_EQ(f->txtFUhrady.Text(), QStringLiteral("Hotově"));
    EXPECT_EQ(f->txtFUhrady.List(0), QStringLiteral("Hotově"));
    EXPECT_EQ(f->cDefaultUnit, QStringLiteral("ks"));
    EXPECT_EQ(f->cDomesticCurrency, QStringLiteral("Kč"));
    EXPECT_TRUE(f->optBD.Value());
    EXPECT_TRUE(f->bNova);
    EXPECT_FALSE(f->bChanged);
    EXPECT_EQ(f->nInter, counter.toInt());
    EXPECT_EQ(value(QStringLiteral("select Inter from S_Param")).toInt(), counter.toInt() + 1);

    modMain::SaveSettingValue(QStringLiteral("Splatnost"), QString());
    modMain::SaveSettingValue(QStringLiteral("CenaDph"), QStringLiteral(" TRUE "));
    auto received = editor(Mode::New, QStringLiteral("P"));
    EXPECT_EQ(received->Caption(), QStringLiteral("Navádění přijaté faktury"));
    EXPECT_EQ(received->txtTypFa.ListCount(), 2);
    EXPECT_EQ(received->txtTypFa.Text(), QStringLiteral("Faktura za zboží"));
    EXPECT_EQ(received->txtDVystaveni.Text(), QString());
    EXPECT_EQ(received->txtDSplatnosti.Text(), QString());
    EXPECT_EQ(received->nDueDays, 0);  // a stored empty setting counts as 0
    EXPECT_TRUE(received->optVD.Value());
}

TEST_F(EditorLoadTest, NewInvoiceVatModeWithReverseCharge)
{
    struct Case {
        const char *name;
        bool payer;
        bool reverseCharge;
        const char *newest;  // PDP, Dph, KodPDP of the newest invoice, or empty for none
        int mode;
        int code;
        int beeps;
    };
    const Case cases[] = {
        {"newest reverse charge", true, true, "True, False, 1", ReverseCharge, 1, 0},
        {"newest Dph Null", true, true, "False, Null, 0", WithoutVat, 4, 0},
        {"none, a payer", true, true, "", ReverseCharge, 4, 0},
        {"none, not a payer", false, true, "", WithoutVat, 4, 0},
        {"not a payer, newest with VAT", false, true, "False, True, 0", WithoutVat, 4, 1},
        {"without reverse charge the newest is not asked", true, false, "True, False, 1", WithVat, 0, 0},
        {"without reverse charge, not a payer", false, false, "", WithoutVat, 0, 0},
    };
    int inter = 10;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("delete from F_VyfA"));
        if (*c.newest)
            head(++inter, QStringLiteral("Smer, TypFa, DruhFa, PDP, Dph, KodPDP"),
                 QStringLiteral("'V', 'Z', 'F', ") + QString::fromLatin1(c.newest));
        modMain::gVatPayer = c.payer;
        modMain::gReverseCharge = c.reverseCharge;
        beeps = 0;
        services().msgBoxes.clear();
        for (int i = 0; i < c.beeps; ++i)
            services().msgBoxAnswers.enqueue(platform::vbOK);
        auto f = editor(Mode::New, QStringLiteral("V"));
        EXPECT_EQ(f->cmbDPH.ListIndex(), c.mode);
        EXPECT_EQ(f->cmbDPH.Tag(), QString::number(c.mode));
        EXPECT_EQ(f->cmbKodyPDP.ItemData(f->cmbKodyPDP.ListIndex()), c.code);
        EXPECT_EQ(f->cmbKodyPDP.Visible(), c.mode == ReverseCharge);
        EXPECT_EQ(beeps, c.beeps);
        EXPECT_EQ(messages().size(), size_t(c.beeps));
        EXPECT_FALSE(f->bChanged);
    }
}
