// The head of the invoice editor: value lists, the defaults of a new invoice, the
// stored head into its controls, and the type, kind and VAT mode with their layout.

#include "frmFakturyAktVyf.h"

#include "common/modMain.h"
#include "common/modMain_state.h"

#include "platform/core/services.h"

using namespace platform::forms;
using platform::Variant;
using namespace invoiceRecord;

namespace {

QString tx(const QString &s) { return modMain::TranslateText(s); }
QString tx(const char *s) { return modMain::TranslateText(QString::fromUtf8(s)); }
QString lit(const QString &s) { return modMain::ToSqlLiteral(Variant(s)); }

std::unique_ptr<platform::db::Recordset> open(const QString &sql)
{
    return modMain::gDatabase->OpenRecordset(sql, platform::db::dbOpenSnapshot);
}

QString firstValue(const QString &sql)
{
    auto rs = open(sql);
    return rs->EOF() ? QString() : (*rs)[QStringLiteral("Hodnota")].toString();
}

QDate today() { return platform::appClock().now().date(); }

} // namespace

// ---- value lists ------------------------------------------------------------------------------

void frmFakturyAktVyf::LoadValueLists()
{
    {
        auto rs = open(QStringLiteral("Select CenikDPH from S_Param"));
        bPriceListWithVat = !rs->EOF() && (*rs)[0].toBool();
    }
    if (Funkce() == Mode::TemplateRefill)
        return;

    {
        auto rs = open(QStringLiteral("select * from S_CisB where ciselnik='mj' and ext2='A'"));
        if (!rs->EOF())
            cDefaultUnit = (*rs)[QStringLiteral("Hodnota")].toString();
    }
    // The statement asks for no order; the code list's own order is the fitting one.
    txtFUhrady.Clear();
    for (auto rs = open(QStringLiteral("select hodnota, ext1 from S_CisB where ciselnik='formauhrady' order by tridit"));
         !rs->EOF(); rs->MoveNext())
        txtFUhrady.AddItem((*rs)[0].toString());

    txtMenaFa.Clear();
    for (auto rs = open(QStringLiteral("select * from S_CisB where ciselnik='mena' order by tridit")); !rs->EOF();
         rs->MoveNext())
        txtMenaFa.AddItem((*rs)[QStringLiteral("Hodnota")].toString());
    if (txtMenaFa.ListCount() == 0)
        txtMenaFa.AddItem(modMain::gHomeCurrency);

    txtTypFa.Clear();
    if (Smer() == QLatin1String("V") && StockKeepingOn())
        txtTypFa.AddItem(tx(kTypeFromPriceList));
    txtTypFa.AddItem(tx(kTypeGoods));
    txtTypFa.AddItem(tx(kTypeServices));

    txtDruhFa.Clear();
    for (const QString &k : offeredKinds())
        txtDruhFa.AddItem(tx(k));

    cmbDPH.Clear();
    cmbDPH.AddItem(tx(kVatModeTexts[WithVat]));
    cmbDPH.AddItem(tx(kVatModeTexts[WithoutVat]));
    if (modMain::gReverseCharge)
        cmbDPH.AddItem(tx(kVatModeTexts[ReverseCharge]));

    if (modMain::gReverseCharge) {
        fillReverseChargeCodes();
    } else {
        cmbKodyPDP.Clear();
        cmbKodyPDP.AddItem(QString());
        cmbKodyPDP.setItemData(cmbKodyPDP.NewIndex(), 0);
    }
    cmbKodyPDP.setListIndex(0);

    FillCopyRuleLists();
}

void frmFakturyAktVyf::fillReverseChargeCodes()
{
    cmbKodyPDP.Clear();
    for (auto rs = open(QStringLiteral("select * from s_cisb where ciselnik='kodypdp' order by ext1 desc, tridit asc"));
         !rs->EOF(); rs->MoveNext()) {
        bool ok = false;
        const int code = (*rs)[QStringLiteral("Hodnota")].toString().trimmed().toInt(&ok);
        // A code that is no whole number cannot be written back as KodPDP.
        if (!ok)
            continue;
        cmbKodyPDP.AddItem((*rs)[QStringLiteral("Popis")].toString());
        cmbKodyPDP.setItemData(cmbKodyPDP.NewIndex(), code);
    }
    if (cmbKodyPDP.ListCount() == 0) {
        cmbKodyPDP.AddItem(QString());
        cmbKodyPDP.setItemData(cmbKodyPDP.NewIndex(), 0);
    }
}

// Reverse charge for a document that has it while the own firm no longer uses it.
void frmFakturyAktVyf::addReverseChargeEntry()
{
    if (cmbDPH.ListCount() > ReverseCharge)
        return;
    cmbDPH.AddItem(tx(kVatModeTexts[ReverseCharge]));
    fillReverseChargeCodes();
    cmbKodyPDP.setListIndex(0);
}

void frmFakturyAktVyf::selectKodPdp(int code)
{
    for (int i = 0; i < cmbKodyPDP.ListCount(); ++i)
        if (cmbKodyPDP.ItemData(i) == code) {
            cmbKodyPDP.setListIndex(i);
            return;
        }
}

void frmFakturyAktVyf::selectVatMode(int mode)
{
    if (mode == ReverseCharge)
        addReverseChargeEntry();
    cmbDPH.setListIndex(mode);
}

// ---- a new invoice -----------------------------------------------------------------------------

void frmFakturyAktVyf::ApplyNewInvoiceDefaults()
{
    cDomesticCurrency = modMain::gHomeCurrency;
    cmbDPH.setTag(QString::number(newInvoiceVatMode(modMain::gVatPayer, modMain::gReverseCharge)));

    if (Smer() == QLatin1String("V")) {
        const QDate d = today();
        txtDVystaveni.setText(modMain::FormatDateDMY(d));
        txtDUZP.setText(modMain::FormatDateDMY(d));
        txtDSplatnosti.setText(modMain::FormatDateDMY(d.addDays(nSeriesDueDays > 0 ? nSeriesDueDays : nDueDays)));
    }

    const bool stock = StockKeepingOn();
    oRecordset = open(QStringLiteral("select typfa, dph, pdp, kodpdp from F_vyfa where druhfa<>'D' and smer=") +
                      lit(Smer()) + QStringLiteral(" order by inter desc"));
    if (oRecordset->EOF() || (*oRecordset)[QStringLiteral("typfa")].isNull()) {
        selectText(txtTypFa, tx(newestTypeText(Variant::null(), Smer(), stock)), true);
    } else {
        const QString type = newestTypeText((*oRecordset)[QStringLiteral("typfa")], Smer(), stock);
        if (type.isEmpty())
            txtTypFa.setListIndex(-1);
        else
            selectText(txtTypFa, tx(type), true);
        if (modMain::gReverseCharge) {
            const int mode = newestVatMode((*oRecordset)[QStringLiteral("pdp")], (*oRecordset)[QStringLiteral("dph")]);
            selectVatMode(mode);
            if (mode == ReverseCharge)
                selectKodPdp(int((*oRecordset)[QStringLiteral("kodpdp")].toInt64()));
        }
    }
    oRecordset.reset();

    cPriceFormat = txtTypFa.Text() == tx(kTypeServices) ? QStringLiteral("#0.00") : modMain::gPriceFormat;

    selectText(txtDruhFa, tx("Faktura"), false);

    bIgnoreClicks = true;
    if (pricesWithVat(modMain::GetSettingValue(QStringLiteral("CenaDph"), QStringLiteral("false"), true)))
        optVD.setValue(true);
    else
        optBD.setValue(true);
    bIgnoreClicks = false;

    txtKSymbol.setText(firstValue(QStringLiteral("select * from S_CisB where ciselnik='ks' order by tridit")));
    txtFUhrady.setText(firstValue(QStringLiteral("select * from S_CisB where ciselnik='formauhrady' order by tridit")));
}

// ---- a stored head -------------------------------------------------------------------------------

void frmFakturyAktVyf::LoadHeader()
{
    auto &rs = *oRecordset;
    auto text = [&rs](const char *column, LoadRule rule) { return loadText(rs[QString::fromLatin1(column)], rule); };
    auto trim = [&text](const char *column) { return text(column, LoadRule::Trim); };
    auto stored = [&text](const char *column) { return text(column, LoadRule::AsStored); };
    const bool templ = Funkce() == Mode::TemplateUpdate || Funkce() == Mode::TemplateView;

    cDomesticCurrency = trim("DomMena");
    if (cDomesticCurrency.isEmpty())
        cDomesticCurrency = modMain::gHomeCurrency;

    lblICO.setCaption(trim("mICO"));
    lblDIC.setCaption(trim("mDIC"));
    lblIcDph.setCaption(trim("mIcDph"));
    lblNazev.setCaption(trim("mNazev"));
    lblUlice.setCaption(trim("mUlice"));
    cOwnPsc = trim("mPSC");
    lblMesto.setCaption(trim("mMesto"));
    lblStat.setCaption(trim("mStat"));
    txtPU.setText(trim("PredUcet"));
    txtU.setText(trim("Ucet"));
    txtKU.setText(trim("KodB"));
    txtUstav.setText(trim("Banka"));
    cIban = trim("Iban");
    cBic = trim("Bic");

    if (Funkce() != Mode::TemplateRefill) {
        txtFa.setText(trim("Faktura"));
        setRada(trim("FaRada"));
        if (templ) {
            lblFaktura.setVisible(false);
            txtFa.setVisible(false);
            cmbFaRada.setVisible(false);
            txtFa.setTag(QString());
        } else {
            ApplySeries();
        }
    }

    txtKurz.setText(rateText(rs[QStringLiteral("Kurz")]));
    txtCelkem.setText(text("Kc", LoadRule::Money));
    txtCelkemDan.setText(text("KcDan", LoadRule::Money));

    bIgnoreClicks = true;
    {
        const QString currency = trim("Mena");
        bool listed = false;
        for (int i = 0; i < txtMenaFa.ListCount() && !listed; ++i)
            listed = txtMenaFa.List(i) == currency;
        selectText(txtMenaFa, currency, true);
        // A currency gone from the code list is added for this window; its zero rate is none.
        if (!listed && txtKurz.Text() == QLatin1String("0,000000"))
            txtKurz.setText(QStringLiteral("1,000000"));
    }
    bIgnoreClicks = false;

    txtPozn.setText(trim("Pozn"));

    const bool slovak = tx("#aktualnijazyk") == QLatin1String("sk");
    txtIcoOdb.setText(trim("ICO"));
    txtDicOdb.setText(trim("DIC"));
    txtIcDphOdb.setText(trim("IcDph"));
    if (!slovak)
        LayoutPartnerTaxIds(!txtIcDphOdb.Text().isEmpty());
    txtNazevOdb.setText(trim("Nazev"));
    txtJmenoOdb.setText(trim("Jmeno"));
    txtUliceOdb.setText(trim("Ulice"));
    txtMestoOdb.setText(trim("Mesto"));
    txtPscOdb.setText(trim("PSC"));
    txtStatOdb.setText(trim("Stat"));
    txtUcetOD.setText(trim("UcetOD"));
    cPartnerIban = trim("IbanOD");
    cPartnerBic = trim("BicOD");
    if (!cPartnerIban.isEmpty() || !cPartnerBic.isEmpty())
        txtUcetOD.setToolTipText(QStringLiteral("IBAN: ") + cPartnerIban + QStringLiteral(",  SWIFT: ") + cPartnerBic);

    txtIcoPri.setText(trim("ICOP"));
    txtDicPri.setText(trim("DICP"));
    txtIcDphPri.setText(trim("IcDphP"));
    if (!slovak)
        ShowRecipientVatId(!txtIcDphPri.Text().isEmpty());
    txtNazevPri.setText(trim("NazevP"));
    txtJmenoPri.setText(trim("JmenoP"));
    txtUlicePri.setText(trim("UliceP"));
    txtMestoPri.setText(trim("MestoP"));
    txtPscPri.setText(trim("PSCP"));
    txtStatPri.setText(trim("StatP"));
    bool recipient = false;
    for (TextBox *t : {&txtIcoPri, &txtDicPri, &txtIcDphPri, &txtNazevPri, &txtJmenoPri, &txtUlicePri, &txtMestoPri,
                       &txtPscPri, &txtStatPri})
        recipient = recipient || !t->Text().isEmpty();
    chkPrijemce.setValue(recipient ? vbChecked : vbUnchecked);

    txtDruhUctovani.setText(trim("DruhUctovani"));
    txtSkup.setText(trim("Skupina"));
    lblRegistrace.setCaption(trim("Registrace"));

    LoadTypeKindVatMode();

    const Discount discount = decodeDiscount(rs[QStringLiteral("Sleva")]);
    chkSleva.setValue(discount.on ? vbChecked : vbUnchecked);
    txtSleva.setText(discount.text);
    nDiscountPercent = discount.percent;

    txtKSmlouva.setText(stored("Smlouva"));
    txtObjZak.setText(stored("ObjZak"));
    txtKSymbol.setText(trim("KS"));
    txtVSymbol.setText(trim("VS"));
    txtSSymbol.setText(trim("SS"));
    txtBaleni.setText(stored("Baleni"));
    txtZpDopr.setText(stored("ZpDopravy"));
    txtHmotnost.setText(stored("Hmotnost"));
    txtFUhrady.setText(stored("FUhrady"));

    if (Funkce() == Mode::Update || Funkce() == Mode::View) {
        txtDVystaveni.setText(text("DVystav", LoadRule::Date));
        txtDUZP.setText(text("DDan", LoadRule::Date));
        txtDSplatnosti.setText(text("DSplat", LoadRule::Date));
    } else {
        ApplyTemplateDates();
    }
    txtDPrijeti.setText(text("DPrijeti", LoadRule::Date));

    txtZaloha.setText(stored("Zaloha"));
    txtZalKc.setText(text("ZalohaKc", LoadRule::Money));
    txtZalZD.setText(text("ZalohaZD", LoadRule::Money));
    txtZalD.setText(text("ZalohaD", LoadRule::Money));

    const std::pair<int, const char *> texts[] = {{2, "Text1"}, {3, "Text2"}, {4, "Text3"}, {6, "Text4"}};
    for (const auto &[i, column] : texts)
        txtSkupina(i).setText(stored(column));
}

void frmFakturyAktVyf::LoadTypeKindVatMode()
{
    auto &rs = *oRecordset;
    selectText(txtTypFa, tx(storedTypeText(rs[QStringLiteral("TypFa")], Smer(), StockKeepingOn())), true);
    cPriceFormat = txtTypFa.Text() == tx(kTypeServices) ? QStringLiteral("#0.00") : modMain::gPriceFormat;

    bIgnoreClicks = true;
    const Variant druh = rs[QStringLiteral("DruhFa")];
    const QString kind = kindText(druh);
    cKeptKindCode.clear();
    if (kind.isEmpty())
        cKeptKindCode = druh.toString();
    else
        selectText(txtDruhFa, tx(kind), true);
    if (!druh.isNull())
        cFirmProfile = firmProfile(rs[QStringLiteral("Jazyk")], modMain::gDocLanguage);

    const int mode = storedVatMode(rs[QStringLiteral("PDP")], rs[QStringLiteral("Dph")]);
    selectVatMode(mode);
    if (mode == ReverseCharge) {
        selectKodPdp(int(rs[QStringLiteral("KodPDP")].toInt64()));
    } else {
        placeNoteAndCodes();
    }
    cmbDPH.setTag(QString::number(mode));

    if (rs[QStringLiteral("CenaDPH")].toBool())
        optVD.setValue(true);
    else
        optBD.setValue(true);
    chkRozpisDPH.setValue(rs[QStringLiteral("RozpisDPH")].toBool() ? vbChecked : vbUnchecked);
    chkPrepocet.setValue(rs[QStringLiteral("Prepocet")].toBool() ? vbChecked : vbUnchecked);
    ApplyKindLayout();
    bIgnoreClicks = false;
}

// ---- kind and VAT mode -----------------------------------------------------------------------------

void frmFakturyAktVyf::placeNoteAndCodes()
{
    placeNote();
    cmbKodyPDP.setVisible(cmbDPH.ListIndex() == ReverseCharge);
}

void frmFakturyAktVyf::ApplyKindLayout()
{
    bIgnoreClicks = true;
    const QString kind = txtDruhFa.Text();
    const bool issued = Smer() == QLatin1String("V");
    auto showTaxPoint = [this](bool on) {
        for (Control *c : {static_cast<Control *>(&lblDUZP), static_cast<Control *>(&txtDUZP),
                           static_cast<Control *>(&picDUZP)})
            c->setVisible(on);
    };
    bool priceOptions = true;
    if (kind != tx("Zálohová")) {
        if (kind == tx("Opravný daň.doklad") && issued) {
            for (Control *c : {static_cast<Control *>(&lblCeny), static_cast<Control *>(&optBD),
                               static_cast<Control *>(&optVD)})
                c->setVisible(false);
            chkPrepocet.setVisible(true);
            priceOptions = false;
        } else {
            lblDPH.setVisible(true);
            cmbDPH.setVisible(true);
            const int remembered = cmbDPH.Tag().isEmpty() ? WithVat : cmbDPH.Tag().toInt();
            selectVatMode(remembered);
            if (kind == tx("Proforma"))
                showTaxPoint(false);
            else if (lblDIC.Caption() != tx("Neplátci DPH"))
                showTaxPoint(true);
        }
    } else {
        lblDPH.setVisible(false);
        cmbDPH.setVisible(false);
        cmbDPH.setListIndex(WithoutVat);
        showTaxPoint(false);
    }
    if (issued && priceOptions) {
        for (Control *c : {static_cast<Control *>(&lblCeny), static_cast<Control *>(&optBD),
                           static_cast<Control *>(&optVD)})
            c->setVisible(true);
        chkPrepocet.setVisible(false);
        chkPrepocet.setValue(vbChecked);
    }
    placeNoteAndCodes();
    bIgnoreClicks = false;
}

void frmFakturyAktVyf::txtDruhFa_Click()
{
    if (bIgnoreClicks)
        return;
    ApplyKindLayout();
    SetupGridColumns();
    bChanged = true;
}

void frmFakturyAktVyf::cmbDPH_Click()
{
    if (bIgnoreClicks)
        return;
    if (cmbDPH.ListIndex() == WithVat && !modMain::gVatPayer) {
        if (beepHook())
            beepHook()();
        else
            modMain::SoundBeep(400, 150);
        platform::messages().msgBox(tx("Majitel není plátce DPH. Nelze nastavit fakturu s daní."),
                                    platform::vbInformation | platform::vbOKOnly, Caption());
        cmbDPH.setListIndex(WithoutVat);
    }
    cmbDPH.setTag(QString::number(cmbDPH.ListIndex()));
    SetupGridColumns();
    placeNoteAndCodes();
    bChanged = true;
}
