// The head of the order and job editor: the stored head and a new document's
// defaults, the numbering series list, the change marks of the head's fields, the
// document type, own firm and account, the partner with its pick, lookup and payment
// morale, the currency, the rate and the dates.

#include "frmObjednavkyAkt.h"

#include "rules/modKurzy.h"
#include "common/frmKalendar.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "rules/stockKeeping.h"
#include "frames/paymentMoraleTip.h"
#include "lookup/PickerKind.h"
#include "lookup/organisationPicker.h"
#include "organisations/frmOrganizaceAkt.h"

#include "platform/core/services.h"

#include <algorithm>

using namespace platform::forms;
using platform::Variant;
using namespace orderRecord;

namespace {

QString tx(const QString &s) { return modMain::TranslateText(s); }
QString tx(const char *s) { return modMain::TranslateText(QString::fromUtf8(s)); }
QString lit(const QString &s) { return modMain::ToSqlLiteral(Variant(s)); }
QDate today() { return platform::appClock().now().date(); }

std::unique_ptr<platform::db::Recordset> open(const QString &sql)
{
    return modMain::gDatabase->OpenRecordset(sql, platform::db::dbOpenSnapshot);
}

bool empty(const Variant &v) { return v.isNull() || v.isEmpty(); }
// A column as stored; Null gives "".
QString stored(platform::db::Recordset &rs, const char *column)
{
    const Variant v = rs.Fields(QString::fromLatin1(column)).Value();
    return empty(v) ? QString() : v.toString();
}
QString trimmed(platform::db::Recordset &rs, const char *column) { return stored(rs, column).trimmed(); }
bool flag(platform::db::Recordset &rs, const char *column)
{
    const Variant v = rs.Fields(QString::fromLatin1(column)).Value();
    return !empty(v) && v.toBool();
}

bool slovak() { return tx("#aktualnijazyk") == QLatin1String("sk"); }
bool canTakeFocus(const Control &c) { return c.Visible() && c.Enabled(); }

const QString kNoRate = QStringLiteral("1,000000");

double totalOf(QString text) { return modMain::ParseDecimal(text); }

} // namespace

void frmObjednavkyAkt::bindChangeMarks()
{
    auto mark = [this] { bChanged = true; };
    for (TextBox *t : {&txtObjZak, &txtSleva, &txtRok, &txtPozn, &txtPrijeti, &txtTermin, &txtNazevOdb, &txtJmenoOdb,
                       &txtUliceOdb, &txtMestoOdb, &txtPscOdb})
        t->Change = mark;
    for (int i : txtSkupina.indexes())
        txtSkupina(i).Change = mark;
    chkPotvrzeni.Click = mark;
}

void frmObjednavkyAkt::bindHeaderEvents()
{
    FORMS_ON(txtObj, Change);
    FORMS_ON(txtDicOdb, Change);
    FORMS_ON(txtTypObj, DropDown);
    FORMS_ON(txtTypObj, Click);
    FORMS_ON(cmbMena, Click);
    FORMS_ON(cmbObjRada, Click);
    FORMS_ON(cmdRefMaj, Click);
    FORMS_ON(cmdUcet, Click);
    FORMS_ON(cmdIco, Click);
    FORMS_ON(txtIcoOdb, GotFocus);
    FORMS_ON(txtIcoOdb, Change);
    FORMS_ON(txtIcoOdb, KeyDown);
    FORMS_ON(txtIcoOdb, LostFocus);
    FORMS_ON(txtIcoOdbBezIc, Change);
    FORMS_ON(txtIcoOdbBezIc, KeyDown);
    FORMS_ON(txtIcoOdbBezIc, LostFocus);
    FORMS_ON(txtSleva, LostFocus);
    FORMS_ON(txtPrijeti, Validate);
    FORMS_ON(txtPrijeti, LostFocus);
    FORMS_ON(txtTermin, LostFocus);
    FORMS_ON(picOd, Click);
    FORMS_ON(picDo, Click);
    FORMS_ON(txtKurz, GotFocus);
    FORMS_ON(txtKurz, Validate);
}

// ---- the stored head ------------------------------------------------------------------------

bool frmObjednavkyAkt::LoadHeader()
{
    const bool templ = templateMode();
    oRecordset = open((templ ? QStringLiteral("select * from F_objavzor where inter=")
                             : QStringLiteral("select * from F_obja where inter=")) +
                      modMain::ToSqlLiteral(Variant(int(nInter))));
    if (oRecordset->EOF()) {
        oRecordset.reset();
        failLoad(QString());
        return false;
    }
    platform::db::Recordset &rs = *oRecordset;

    const Variant strana = rs.Fields(QStringLiteral("Strana")).Value();
    const quint8 storedSide = empty(strana) || strana.toInt64() == 0 ? Job : Order;
    ApplySideCaptions(sourceOfNewDocument() ? quint8(1 - storedSide) : storedSide);
    buildVatModeList();

    cFirmProfile = firmProfile(rs.Fields(QStringLiteral("Jazyk")).Value(), modMain::gDocLanguage);
    // The plain columns by the table: texts, captions and the snapshot fields.
    for (const Column &c : headerColumns()) {
        if (c.load == LoadRule::NotRead || c.load == LoadRule::Coded)
            continue;
        const QString text = loadText(rs.Fields(QString::fromLatin1(c.name)).Value(), c.load);
        const QString holder = QString::fromLatin1(c.holder);
        if (holder == QLatin1String("cOwnPhone"))
            cOwnPhone = text;
        else if (holder == QLatin1String("cOwnFax"))
            cOwnFax = text;
        else if (holder == QLatin1String("cOwnWeb"))
            cOwnWeb = text;
        else if (holder == QLatin1String("cOwnEmail"))
            cOwnEmail = text;
        else if (holder.startsWith(QLatin1String("txtSkupina(")))
            txtSkupina(holder.mid(11, 1).toInt()).setText(text);
        else if (auto *t = dynamic_cast<TextBox *>(findControl(holder)))
            t->setText(text);
        else if (auto *l = dynamic_cast<Label *>(findControl(holder)))
            l->setCaption(text);
    }

    txtObj.setText(sourceOfNewDocument() ? QString() : trimmed(rs, "Obj"));
    txtObjRada.setText(bPlainCopy ? cRada_ : trimmed(rs, "ObjRada"));
    if (!seriesNumbered()) {
        txtObj.setLocked(false);
        txtObj.setTag(QString());
    } else if (txtObj.Text().isEmpty()) {
        loadSeriesList();
    }

    chkPotvrzeni.setValue(flag(rs, "Potvrzeni") ? vbChecked : vbUnchecked);
    if (!selectText(cmbStav, trimmed(rs, "Stav"), false))
        cmbStav.setListIndex(-1);
    if (bPlainCopy) {
        txtRok.setText(QString::number(today().year()));
        txtPrijeti.setText(modMain::FormatDateDMY(today()));
    } else {
        const Variant rok = rs.Fields(QStringLiteral("Rok")).Value();
        txtRok.setText(empty(rok) ? QString() : QString::number(rok.toInt64()));
        txtPrijeti.setText(loadText(rs.Fields(QStringLiteral("Prijeti")).Value(), LoadRule::Date));
    }

    bIgnoreClicks = true;
    const QString type = storedTypeText(rs.Fields(QStringLiteral("TypObj")).Value(), modMain::gStockKeeping);
    // A template may hold price-list goods while stock keeping is off: the type stays shown.
    if (!type.isEmpty())
        selectText(txtTypObj, tx(type), true);
    int mode = storedVatMode(rs.Fields(QStringLiteral("PDP")).Value(), rs.Fields(QStringLiteral("Dph")).Value());
    if (mode == ReverseCharge && cmbDPH.ListCount() < 3) {
        // Stored under reverse charge by a firm that no longer pays VAT: shown as it is.
        cmbDPH.AddItem(tx("Přenesení daňové povinnosti"));
        cmbDPH.setItemData(cmbDPH.NewIndex(), ReverseCharge);
    }
    cmbDPH.setTag(QString::number(mode));
    if (flag(rs, "CenaDPH"))
        optVD.setValue(true);
    else
        optBD.setValue(true);
    ShowVatModeControls();
    bIgnoreClicks = false;

    const Discount d = decodeDiscount(rs.Fields(QStringLiteral("Sleva")).Value());
    nDiscountPercent = d.percent;
    chkSleva.setValue(d.on ? vbChecked : vbUnchecked);
    txtSleva.setText(d.text);
    if (!slovak())
        LayoutPartnerTaxIds(!txtIcDphOdb.Text().trimmed().isEmpty());

    const Variant kurz = rs.Fields(QStringLiteral("Kurz")).Value();
    txtKurz.setText(rateText(kurz));
    if (txtKurz.Text() != kNoRate) {
        lblKurz.setVisible(true);
        txtKurz.setVisible(true);
    }
    bIgnoreClicks = true;
    const QString mena = trimmed(rs, "Mena");
    const QString currency = mena.isEmpty() ? modMain::gHomeCurrency : mena;
    if (!selectText(cmbMena, currency, false)) {
        // A currency since removed from the code list stays the document's.
        selectText(cmbMena, currency, true);
        if (txtKurz.Text() == QStringLiteral("0,000000"))
            txtKurz.setText(kNoRate);
    }
    bIgnoreClicks = false;

    lblCelkemZaDoklad.setCaption(tx(QStringLiteral("Celkem za ") +
                                    (nStrana_ == Job ? QStringLiteral("zakázku") : QStringLiteral("objednávku")) +
                                    QStringLiteral(":")) +
                                 QStringLiteral(" ") +
                                 modMain::FormatNumber(totalOf(txtCelkem.Text()),
                                                       QStringLiteral("### ### ### ##0.00"))
                                     .trimmed() +
                                 QStringLiteral(" ") + cmbMena.Text());
    oRecordset.reset();

    oLines = open((templ ? QStringLiteral("select * from F_objbvzor where inter=")
                         : QStringLiteral("select * from F_objb where inter=")) +
                  QString::number(nInter) + QStringLiteral(" Order by radek"));
    return true;
}

void frmObjednavkyAkt::loadSeriesList()
{
    const bool job = nStrana_ == Job;
    auto rs = open(QStringLiteral("select * from ") + (job ? QStringLiteral("S_ZakRady") : QStringLiteral("S_ObjRady")) +
                   QStringLiteral(" where Zakaz='A' and ") + (job ? QStringLiteral("'ZA.'") : QStringLiteral("'OB.'")) +
                   QStringLiteral("+NazevRady not in (select KodFunkce from S_Prist where Login=") +
                   lit(modMain::gUserLogin) + QStringLiteral(") order by Tridit"));
    QStringList names;
    for (; !rs->EOF(); rs->MoveNext())
        names << stored(*rs, "NazevRady");
    if (names.size() == 1) {
        txtObjRada.setText(names.front());
        return;
    }
    cmbObjRada.setVisible(true);
    lblObj.setCaption(tx(job ? "Zak.řada" : "Obj.řada"));
    bIgnoreClicks = true;
    cmbObjRada.Clear();
    for (const QString &n : names)
        cmbObjRada.AddItem(n);
    if (!selectText(cmbObjRada, txtObjRada.Text(), false) && cmbObjRada.ListCount() > 0)
        cmbObjRada.setListIndex(0);
    bIgnoreClicks = false;
    cmbObjRada.ZOrder(0);
}

// ---- a new document -------------------------------------------------------------------------

void frmObjednavkyAkt::ApplyNewDocumentDefaults()
{
    bIgnoreClicks = true;
    ApplySideCaptions(nStrana_);
    buildVatModeList();
    QString type;
    bool typeFromSeries = false;
    if (seriesNumbered()) {
        txtObjRada.setText(cRada_);
        auto rs = open(QStringLiteral("select * from ") +
                       (nStrana_ == Job ? QStringLiteral("S_ZakRady") : QStringLiteral("S_ObjRady")) +
                       QStringLiteral(" where NazevRady=") + lit(txtObjRada.Text()));
        if (!rs->EOF()) {
            const QString code = trimmed(*rs, "Typ");
            if (code == QLatin1String("K") || code == QLatin1String("Z") || code == QLatin1String("S")) {
                type = storedTypeText(Variant(code), true);
                typeFromSeries = true;
            }
        }
    } else {
        txtObj.setLocked(false);
        txtObj.setTag(QString());
    }
    if (!typeFromSeries) {
        auto rs = open(QStringLiteral("select typobj from F_Obja order by inter desc"));
        type = storedTypeText(rs->EOF() ? Variant() : rs->Fields(0).Value(), modMain::gStockKeeping);
    }
    if (!type.isEmpty())
        selectText(txtTypObj, tx(type), false);
    if (!typeFromSeries) {
        const bool gross = pricesWithVat(
            modMain::GetSettingValue(QStringLiteral("ObjCenaDph"), QStringLiteral("false"), true));
        if (gross)
            optVD.setValue(true);
        else
            optBD.setValue(true);
    }
    bIgnoreClicks = false;
    cmdAdd_Click(0);
}

void frmObjednavkyAkt::copyOwnFirm(platform::db::Recordset &rs)
{
    showOwnFirm(rs, true);
    const bool row = !rs.EOF();
    auto col = [&rs, row](const char *c) { return row ? trimmed(rs, c) : QString(); };
    lblPSC.setCaption(col("Psc"));
    cOwnPhone = col("Telefon");
    cOwnFax = col("Fax");
    cOwnWeb = col("Www");
    cOwnEmail = col("Email");
}

void frmObjednavkyAkt::takeOwnAccount(platform::db::Recordset &rs)
{
    txtPU.setText(trimmed(rs, "PredUcet"));
    txtU.setText(stored(rs, "Ucet"));
    txtKU.setText(trimmed(rs, "KodB"));
    txtUstav.setText(stored(rs, "Banka"));
    txtIban.setText(trimmed(rs, "Iban"));
    txtBic.setText(stored(rs, "Bic"));
}

void frmObjednavkyAkt::ApplyNewDocumentFirm()
{
    platform::db::Recordset &firm = *oRecordset;
    // No own firm for the language: an empty snapshot, the document goes on.
    const bool row = !firm.EOF();
    bIgnoreClicks = true;
    int mode = WithVat;
    if (nStrana_ == Job && row && flag(firm, "PDP"))
        mode = ReverseCharge;
    else if (row && !empty(firm.Fields(QStringLiteral("Dph")).Value()) && !flag(firm, "Dph"))
        mode = WithoutVat;
    if (mode >= cmbDPH.ListCount())
        mode = WithVat;
    cmbDPH.setListIndex(mode);
    cmbDPH.setTag(QString::number(mode));
    bIgnoreClicks = false;
    copyOwnFirm(firm);
    auto acc = open(QStringLiteral("select * from f_majitelucty where jazyk=") +
                    firmProfile(Variant(modMain::gDocLanguage), QStringLiteral("1")) + QStringLiteral(" order by popis"));
    if (!acc->EOF())
        takeOwnAccount(*acc);
}

void frmObjednavkyAkt::ApplyNewDocumentCurrency()
{
    QString currency = modMain::gHomeCurrency;
    {
        auto acc = open(QStringLiteral("select * from f_majitelucty where jazyk=") + firmProfile(Variant(cFirmProfile), QStringLiteral("1")) +
                        QStringLiteral(" Order by popis"));
        if (!acc->EOF())
            currency = trimmed(*acc, "Mena");
    }
    bIgnoreClicks = true;
    if (!selectText(cmbMena, currency, false))
        cmbMena.setListIndex(-1);
    bIgnoreClicks = false;
    if (cmbMena.Text() != modMain::gHomeCurrency) {
        const std::optional<double> rate = modKurzy::StoredRateOnDate(cmbMena.Text(), today());
        if (!rate) {
            documentEditor::TellRateMissing(Caption());
            txtKurz.setText(kNoRate);
        } else {
            txtKurz.setText(modMain::FormatNumber(*rate, QStringLiteral("#0.000000")));
            lblKurz.setVisible(true);
            txtKurz.setVisible(true);
        }
    } else {
        txtKurz.setText(kNoRate);
    }
}

void frmObjednavkyAkt::ApplyNumberOnSave()
{
    if (txtObj.Text().isEmpty() && !txtObjRada.Text().isEmpty()) {
        cmdVystavit.setVisible(true);
        cmdVystavitT.setVisible(true);
    }
    if (!seriesNumbered() || !txtObj.Text().trimmed().isEmpty())
        return;
    auto rs = open(QStringLiteral("select * from S_Param"));
    if (rs->EOF() || !flag(*rs, nStrana_ == Job ? "ZakOcislujeSave" : "ObjOcislujeSave"))
        return;
    txtObj.setBackColor(systemColor(vbButtonFace));
    txtObj.setLocked(true);
    txtObj.setTag(QStringLiteral("Save"));
    txtObj.setToolTipText(tx("Doklad bude očíslována při prvním uložení"));
    cmdVystavit.setVisible(false);
    cmdVystavitT.setVisible(false);
}

// ---- head fields ------------------------------------------------------------------------------

void frmObjednavkyAkt::txtObj_Change()
{
    if (!seriesNumbered())
        bChanged = true;
}

void frmObjednavkyAkt::txtDicOdb_Change()
{
    bChanged = true;
    documentEditor::DicChanged(txtDicOdb, txtIcDphOdb);
}

void frmObjednavkyAkt::txtTypObj_DropDown() { cPrevTypObj = txtTypObj.Text(); }

void frmObjednavkyAkt::txtTypObj_Click()
{
    if (bIgnoreClicks || !bIsLoaded)
        return;
    const QString before = cPrevTypObj;
    const QString now = txtTypObj.Text();
    const QString priceList = tx(kTypeFromPriceList);
    const QString goods = tx(kTypeGoods);
    const QString services = tx(kTypeServices);
    const bool loses = (before == priceList && (now == goods || now == services)) || (before == goods && now == services);
    if (flg.Rows() > 1 && loses &&
        platform::messages().msgBox(tx(QStringLiteral("Některé údaje v řádcích ") + sideWord(nStrana_) +
                                       QStringLiteral(" budou smazány. Pokračovat?")),
                                    platform::vbYesNo, Caption()) != platform::vbYes) {
        // The type shown goes back to the one the lines are laid out for.
        bIgnoreClicks = true;
        selectText(txtTypObj, before, false);
        bIgnoreClicks = false;
        return;
    }
    cPrevTypObj = now;
    SetupGridColumns();
    bChanged = true;
}

void frmObjednavkyAkt::cmbObjRada_Click()
{
    if (!bIgnoreClicks)
        bChanged = true;
}

// ---- own firm -------------------------------------------------------------------------------

void frmObjednavkyAkt::cmdRefMaj_Click()
{
    const QString profile = firmProfile(Variant(modMain::gDocLanguage), QStringLiteral("1"));
    {
        auto firm = open(QStringLiteral("select * from F_Majitel") + profile);
        // A language whose own firm was never entered leaves the snapshot as it is.
        if (!firm->EOF())
            copyOwnFirm(*firm);
    }
    auto acc = open(QStringLiteral("select * from F_MajitelUcty where jazyk=") + profile + QStringLiteral(" Order by popis"));
    if (!acc->EOF())
        takeOwnAccount(*acc);
    bChanged = true;
}

void frmObjednavkyAkt::cmdUcet_Click()
{
    if (const std::optional<documentEditor::AccountRow> row = documentEditor::PickOwnAccount(*this)) {
        bIgnoreClicks = true;
        selectText(cmbMena, row->currency, false);
        bIgnoreClicks = false;
        txtPU.setText(row->prefix);
        txtU.setText(row->account);
        txtKU.setText(row->bank);
        txtUstav.setText(row->bankName);
        txtIban.setText(row->iban);
        txtBic.setText(row->bic);
        bChanged = true;
    }
    if (canTakeFocus(txtIcoOdb))
        txtIcoOdb.SetFocus();
}

// ---- currency ---------------------------------------------------------------------------------

void frmObjednavkyAkt::cmbMena_Click()
{
    bChanged = true;
    const QString code = cmbMena.Text();
    const bool foreign = foreignCurrency();
    showCurrencyParts(code, foreign, cmbDPH.ListIndex() == WithVat);
    RecalcTotals();
    if (foreign)
        RecalcDomesticTotals();
    if (bIgnoreClicks)
        return;
    documentEditor::OfferOwnAccount(firmProfile(Variant(cFirmProfile), QStringLiteral("1")), code, txtPU.Text(),
                                    txtU.Text(), txtKU.Text(), Caption(),
                                    [this](platform::db::Recordset &rs) { takeOwnAccount(rs); });
}

// ---- partner ----------------------------------------------------------------------------------

void frmObjednavkyAkt::focusAfterPick()
{
    if (modMain::gAppTitle != QLatin1String("Tarvolin")) {
        for (int i : {0, 1, 2})
            if (lblPM(i).Caption() == QLatin1String("-") && canTakeFocus(txtSkupina(i)) && fraSkupina(i).Visible()) {
                txtSkupina(i).SetFocus();
                return;
            }
    }
    if (canTakeFocus(flg))
        flg.SetFocus();
}

void frmObjednavkyAkt::cmdIco_Click()
{
    if (const auto ico =
            modLookup::PickOrganisationAtMouse(nStrana_ == Job ? PickerFilter::Customers : PickerFilter::Suppliers)) {
        auto rs = open(QStringLiteral("Select * from f_organ where ico=") + lit(*ico));
        if (!rs->EOF()) {
            fillPartner(*rs);
            paymentMorale::WarnIfLate(stored(*rs, "ICO"), paymentMorale::Counted::Every);
        }
    }
    focusAfterPick();
}

bool frmObjednavkyAkt::offerNewOrganisation(const QString &ico)
{
    return frmOrganizaceAkt::OfferNewOrganisation(ico, Caption());
}

void frmObjednavkyAkt::LookupPartnerByIco(const QString &ico) { lookupPartnerByIco(ico, flg); }

void frmObjednavkyAkt::txtIcoOdb_Change()
{
    bChanged = true;
    bIcoChanged = true;
    const bool withoutIco = txtIcoOdb.Text().startsWith(QLatin1String("[["));
    txtIcoOdbBezIc.setVisible(withoutIco);
    (withoutIco ? txtIcoOdbBezIc : txtIcoOdb).ZOrder(0);
    if (withoutIco) {
        for (Control *c : {static_cast<Control *>(&lblDicOdb), static_cast<Control *>(&txtDicOdb),
                           static_cast<Control *>(&lblIcDphOdb), static_cast<Control *>(&txtIcDphOdb)})
            c->setVisible(false);
    } else {
        lblDicOdb.setVisible(true);
        txtDicOdb.setVisible(true);
        if (slovak()) {
            lblIcDphOdb.setVisible(true);
            txtIcDphOdb.setVisible(true);
        }
    }
    cmdIco.ZOrder(0);
}

void frmObjednavkyAkt::txtIcoOdb_LostFocus() { LookupPartnerByIco(txtIcoOdb.Text()); }

// A "Bez IČ" box left as it reads looks nothing up; an ID typed over it is looked up.
void frmObjednavkyAkt::txtIcoOdbBezIc_LostFocus()
{
    const QString bezIc = tx("Bez IČ");
    if (txtIcoOdbBezIc.Text() != bezIc)
        LookupPartnerByIco(txtIcoOdbBezIc.Text());
    txtIcoOdbBezIc.setText(bezIc);
}

// ---- rate and dates -----------------------------------------------------------------------------

void frmObjednavkyAkt::LoadExchangeRate()
{
    const QString normal = modMain::NormalizeDateInput(txtPrijeti.Text());
    const QDate d = normal.isEmpty() ? today() : modMain::ParseDateDMY(normal);
    const std::optional<double> rate = modKurzy::RateOnDate(lblMena(0).Caption(), d, d.addDays(-1));
    if (rate) {
        txtKurz.setText(modMain::FormatNumber(*rate, QStringLiteral("#0.000000")));
        return;
    }
    if (bIsLoaded)
        documentEditor::TellRateMissing(Caption());
    else
        rateMissingAtLoad_ = true;
    txtKurz.setText(kNoRate);
}

void frmObjednavkyAkt::txtPrijeti_Validate(bool &Cancel)
{
    Q_UNUSED(Cancel);
    if (!(nFunkce_ == Mode::TemplateUpdate || nFunkce_ < Mode::View) || !bIsLoaded)
        return;
    const QString normal = modMain::NormalizeDateInput(txtPrijeti.Text());
    const QDate d = normal.isEmpty() ? today() : modMain::ParseDateDMY(normal);
    if (foreignCurrency()) {
        // This check fetches no rate list; the load and the currency change do.
        const std::optional<double> rate = modKurzy::StoredRateOnDate(cmbMena.Text(), d);
        if (rate) {
            txtKurz.setText(modMain::FormatNumber(*rate, QStringLiteral("#0.000000")));
        } else {
            platform::messages().msgBox(tx("Pro datum") + QStringLiteral(" ") + modMain::FormatDateDMY(d) +
                                            QStringLiteral(" ") +
                                            tx("není měna navedena v kurzovním lístku (číselníku)."),
                                        platform::vbExclamation | platform::vbOKOnly, Caption());
            txtKurz.setText(kNoRate);
        }
    }
    const YearRates r = RatesOfDate(*modMain::gDatabase, modMain::FormatDateDMY(d), nVatRateReduced);
    nVatRateDefault = r.defaultRate;
    nVatRateBasic = r.basic;
    nVatRateReduced = r.reduced;
}

void frmObjednavkyAkt::txtPrijeti_LostFocus() { txtPrijeti.setText(modMain::NormalizeDateInput(txtPrijeti.Text())); }
void frmObjednavkyAkt::txtTermin_LostFocus() { txtTermin.setText(modMain::NormalizeDateInput(txtTermin.Text())); }

void frmObjednavkyAkt::picOd_Click()
{
    frmKalendar::Run(txtPrijeti);
    bool cancel = false;
    txtPrijeti_Validate(cancel);
}

void frmObjednavkyAkt::picDo_Click() { frmKalendar::Run(txtTermin); }

void frmObjednavkyAkt::txtKurz_Validate(bool &Cancel)
{
    Q_UNUSED(Cancel);
    QString t = txtKurz.Text();
    txtKurz.setText(modMain::FormatNumber(modMain::ParseDecimal(t), QStringLiteral("#0.000000")));
    RecalcTotals();
}
