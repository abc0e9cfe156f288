// The parties of the invoice editor: the own firm and its account, the partner with
// its pick and lookup, the recipient, and what travels with the partner.

#include "frmFakturyAktVyf.h"

#include "frames/paymentMoraleTip.h"

#include "lookup/frmUcet.h"
#include "common/frmQuickHelp.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "lookup/frmZobrazCis.h"
#include "lookup/organisationPicker.h"
#include "organisations/frmOrganizaceAkt.h"

#include "platform/core/services.h"

#include <QCursor>
#include <QPointer>
#include <algorithm>

using namespace platform::forms;
using platform::Variant;
using namespace invoiceRecord;

namespace {

QString tx(const char *s) { return modMain::TranslateText(QString::fromUtf8(s)); }
QString lit(const QString &s) { return modMain::ToSqlLiteral(Variant(s)); }

std::unique_ptr<platform::db::Recordset> open(const QString &sql)
{
    return modMain::gDatabase->OpenRecordset(sql, platform::db::dbOpenSnapshot);
}

// A column as stored; Null gives "".
QString stored(platform::db::Recordset &rs, const char *column)
{
    const Variant v = rs.Fields(QString::fromLatin1(column)).Value();
    return v.isNull() || v.isEmpty() ? QString() : v.toString();
}
QString trimmed(platform::db::Recordset &rs, const char *column) { return stored(rs, column).trimmed(); }
double number(platform::db::Recordset &rs, const char *column)
{
    const Variant v = rs.Fields(QString::fromLatin1(column)).Value();
    return v.isNull() || v.isEmpty() ? 0.0 : v.toDouble();
}
bool flag(platform::db::Recordset &rs, const char *column)
{
    const Variant v = rs.Fields(QString::fromLatin1(column)).Value();
    return !v.isNull() && !v.isEmpty() && v.toBool();
}

// Chooses the entry when the list has it; any other text leaves the box as it was.
void selectIfListed(ComboBox &cmb, const QString &text)
{
    for (int i = 0; i < cmb.ListCount(); ++i)
        if (cmb.List(i) == text) {
            cmb.setListIndex(i);
            return;
        }
}

QString ibanTip(const QString &iban, const QString &bic) { return QStringLiteral("IBAN: ") + iban + QStringLiteral(",  SWIFT: ") + bic; }

bool slovakLayout() { return tx("#aktualnijazyk") == QLatin1String("sk"); }

bool canTakeFocus(const Control &c) { return c.Visible() && c.Enabled(); }

} // namespace

void frmFakturyAktVyf::bindPartyEvents()
{
    FORMS_ON(cmdRefMaj, Click);
    FORMS_ON(cmdUcet, Click);
    FORMS_ON(cmdIco, Click);
    FORMS_ON(cmdIcoP, Click);
    FORMS_ON(cmdUcetOrg, Click);
    FORMS_ON(cmdDruhUctovani, Click);
    FORMS_ON(txtSleva, LostFocus);
    FORMS_ON(txtDicOdb, Change);
    FORMS_ON(txtDicPri, Change);
    FORMS_ON(txtIcoOdb, GotFocus);
    FORMS_ON(txtIcoOdb, KeyDown);
    FORMS_ON(txtIcoOdb, Change);
    FORMS_ON(txtIcoOdb, LostFocus);
    FORMS_ON(txtIcoOdbBezIc, KeyDown);
    FORMS_ON(txtIcoOdbBezIc, Change);
    FORMS_ON(txtIcoOdbBezIc, LostFocus);
    FORMS_ON(txtIcoPri, GotFocus);
    FORMS_ON(txtIcoPri, KeyDown);
    FORMS_ON(txtIcoPri, Change);
    FORMS_ON(txtIcoPri, LostFocus);
    FORMS_ON(txtIcoPriBezIc, Change);
    FORMS_ON(txtIcoPriBezIc, LostFocus);

    // As created: the recipient block is off until its box is ticked.
    for (TextBox *t : {&txtIcoPri, &txtIcoPriBezIc, &txtDicPri, &txtIcDphPri, &txtNazevPri, &txtJmenoPri,
                       &txtUlicePri, &txtMestoPri, &txtPscPri, &txtStatPri})
        t->setLocked(true);
    cmdIcoP.setEnabled(false);
    txtIcoOdbBezIc.setLocked(false);
    txtUcetOD.setToolTipText(QStringLiteral("Číslo účtu"));
}

// ---- own firm ------------------------------------------------------------------------------

void frmFakturyAktVyf::copyOwnFirm(platform::db::Recordset &rs)
{
    showOwnFirm(rs, false);
    cOwnPsc = rs.EOF() ? QString() : stored(rs, "Psc");
}

void frmFakturyAktVyf::LoadOwnFirm()
{
    // A profile without its record reads as a firm with empty values and no VAT.
    auto firm = open(QStringLiteral("select * from F_Majitel") + cFirmProfile);
    const bool pdp = !firm->EOF() && flag(*firm, "PDP");
    const bool dph = !firm->EOF() && flag(*firm, "Dph");
    if (txtDruhFa.Text() != tx("Zálohová") && (pdp || dph)) {
        lblDPH.setVisible(true);
        cmbDPH.setVisible(true);
    }
    if (Funkce() != Mode::New)
        return;

    copyOwnFirm(*firm);
    firm.reset();
    QString currency = modMain::gHomeCurrency;
    {
        auto acc = open(QStringLiteral("select * from f_majitelucty where jazyk=") + cFirmProfile +
                        QStringLiteral(" Order by popis"));
        if (!acc->EOF()) {
            currency = trimmed(*acc, "Mena");
            txtPU.setText(trimmed(*acc, "PredUcet"));
            txtKU.setText(trimmed(*acc, "KodB"));
            txtU.setText(stored(*acc, "Ucet"));
            txtUstav.setText(stored(*acc, "Banka"));
            cIban = trimmed(*acc, "Iban");
            cBic = stored(*acc, "Bic");
        }
    }
    bIgnoreClicks = true;
    selectIfListed(txtMenaFa, currency);
    bIgnoreClicks = false;
    if (foreignCurrency())
        loadNewInvoiceRate();
}

void frmFakturyAktVyf::cmdRefMaj_Click()
{
    if (viewMode())
        return;
    const QString profile = firmProfile(Variant(modMain::gDocLanguage), modMain::gDocLanguage);
    {
        auto firm = open(QStringLiteral("select * from F_Majitel") + profile);
        copyOwnFirm(*firm);
    }
    auto acc = open(QStringLiteral("select * from F_MajitelUcty where jazyk=") + profile + QStringLiteral(" Order by popis"));
    if (!acc->EOF()) {
        takeOwnAccount(*acc);
    }
    bChanged = true;
}

void frmFakturyAktVyf::cmdUcet_Click()
{
    const std::optional<documentEditor::AccountRow> row = documentEditor::PickOwnAccount(*this);
    if (!row)
        return;
    bIgnoreClicks = true;
    selectIfListed(txtMenaFa, row->currency);
    bIgnoreClicks = false;
    txtPU.setText(row->prefix);
    txtU.setText(row->account);
    txtKU.setText(row->bank);
    txtUstav.setText(row->bankName);
    cIban = row->iban;
    cBic = row->bic;
    bChanged = true;
}

void frmFakturyAktVyf::FollowOwnAccountToCurrency()
{
    documentEditor::OfferOwnAccount(cFirmProfile, txtMenaFa.Text(), txtPU.Text(), txtU.Text(), txtKU.Text(), Caption(),
                                    [this](platform::db::Recordset &rs) { takeOwnAccount(rs); });
}

void frmFakturyAktVyf::takeOwnAccount(platform::db::Recordset &rs)
{
    txtPU.setText(stored(rs, "PredUcet"));
    txtU.setText(stored(rs, "Ucet"));
    txtKU.setText(stored(rs, "KodB"));
    txtUstav.setText(stored(rs, "Banka"));
    cIban = stored(rs, "Iban");
    cBic = stored(rs, "Bic");
}

// ---- recipient ---------------------------------------------------------------------------

void frmFakturyAktVyf::chkPrijemce_Click()
{
    TextBox *const boxes[] = {&txtIcoPri, &txtIcoPriBezIc, &txtDicPri, &txtIcDphPri, &txtNazevPri,
                              &txtJmenoPri, &txtUlicePri, &txtPscPri, &txtMestoPri, &txtStatPri};
    if (chkPrijemce.Value() == vbChecked) {
        const bool view = viewMode();
        if (view)
            cmdIcoP.setVisible(false);
        else
            cmdIcoP.setEnabled(true);
        txtIcoPriBezIc.setText(tx("Bez IČ"));
        const bool nonPayer = txtDicPri.Text() == tx("Neplátce DPH");
        for (TextBox *t : boxes) {
            if (nonPayer && (t == &txtDicPri || t == &txtIcDphPri))
                continue;
            t->setLocked(view);
            keyLocked_.erase(t);
            t->setBackColor(systemColor(vbWindowBackground));
        }
        return;
    }
    cmdIcoP.setEnabled(false);
    for (TextBox *t : boxes) {
        t->setText(QString());
        t->setLocked(true);
        keyLocked_.erase(t);
        t->setBackColor(systemColor(vbButtonFace));
    }
}

void frmFakturyAktVyf::cmdIcoP_Click()
{
    if (const auto ico = modLookup::PickOrganisationAtMouse(Smer() == QLatin1String("V") ? PickerFilter::Customers
                                                                                         : PickerFilter::Suppliers)) {
        auto rs = open(QStringLiteral("Select * from f_organ where ico=") + lit(*ico));
        if (!rs->EOF())
            fillRecipient(*rs);
    }
    txtIcoPri.SetFocus();
    bIcoChanged = false;
}

// ---- partner -----------------------------------------------------------------------------

void frmFakturyAktVyf::fillRecipient(platform::db::Recordset &rs)
{
    // The IČ first, so the block shows the right box; the IČ DPH right after the DIČ,
    // whose change empties it.
    txtIcoPri.setText(stored(rs, "ICO"));
    txtNazevPri.setText(stored(rs, "Nazev"));
    txtJmenoPri.setText(stored(rs, "Jmeno"));
    txtDicPri.setText(stored(rs, "DIC"));
    txtIcDphPri.setText(stored(rs, "IcDph"));
    if (!slovakLayout())
        ShowRecipientVatId(!txtIcDphPri.Text().trimmed().isEmpty());
    txtUlicePri.setText(stored(rs, "Ulice"));
    txtMestoPri.setText(stored(rs, "Mesto"));
    txtPscPri.setText(stored(rs, "PSC"));
    txtStatPri.setText(stored(rs, "Stat"));
}

void frmFakturyAktVyf::partnerExtrasFrom(platform::db::Recordset &rs)
{
    txtSkup.setText(stored(rs, "Skupina"));
    const QString prefix = stored(rs, "PredUcet");
    const QString account = stored(rs, "Ucet");
    const QString bank = stored(rs, "KodB");
    txtUcetOD.setText(modOrganPre::AccountText(prefix, account, bank));
    const QString iban = stored(rs, "Iban");
    const Variant bicValue = rs.Fields(QStringLiteral("Bic")).Value();
    const QString bic = stored(rs, "Bic");
    if (!iban.isEmpty() || !bic.isEmpty()) {
        txtUcetOD.setToolTipText(bicValue.isNull() ? QStringLiteral("IBAN: ") + iban : ibanTip(iban, bic));
        cPartnerIban = iban;
        cPartnerBic = bic;
    } else {
        txtUcetOD.setToolTipText(QString());
        cPartnerIban.clear();
        cPartnerBic.clear();
    }
}

void frmFakturyAktVyf::cmdIco_Click()
{
    if (const auto ico = modLookup::PickOrganisationAtMouse(Smer() == QLatin1String("V") ? PickerFilter::Customers
                                                                                         : PickerFilter::Suppliers)) {
        auto rs = open(QStringLiteral("Select * from f_organ where ico=") + lit(*ico));
        if (!rs->EOF()) {
            fillPartner(*rs);
            const Variant sdani = rs->Fields(QStringLiteral("Sdani")).Value();
            if (txtDruhFa.Text() != tx("Zálohová") && !sdani.isNull() && !sdani.isEmpty() && !sdani.toBool())
                cmbDPH.setListIndex(WithoutVat);
            const long splatnost = long(number(*rs, "Splatnost"));
            const long days = splatnost != 0 ? splatnost : nSeriesDueDays != 0 ? nSeriesDueDays : 14;
            txtPDSplatnosti.setText(QString::number(days));
            txtPDSplatnosti_LostFocus();
            if (txtDruhUctovani.Visible())
                txtDruhUctovani.setText(stored(*rs, Smer() == QLatin1String("V") ? "UcProdej" : "UcNakup"));
            showPaymentMorale(stored(*rs, "ICO"));
        }
    }
    txtIcoOdb.SetFocus();
}

void frmFakturyAktVyf::showPaymentMorale(const QString &ico)
{
    paymentMorale::WarnIfLate(ico, paymentMorale::Counted::PositiveTotals);
}

void frmFakturyAktVyf::cmdUcetOrg_Click()
{
    const QPoint p = QCursor::pos();
    modMain::gCursorPos = p;
    QPointer<frmUcet> f = new frmUcet;
    f->ZobrazUcty(this, false, p.x(), p.y(), true, txtIcoOdb.Text());
    if (f && f->Selected && f->flg.Row() > 0) {
        const int row = f->flg.Row();
        auto cell = [&f, row](int c) { return f->flg.TextMatrix(row, c); };
        const QString prefix = cell(frmUcet::ColPredUcet);
        txtUcetOD.setText((prefix.trimmed().isEmpty() ? QString() : prefix + QStringLiteral("-")) +
                          cell(frmUcet::ColUcet) + QStringLiteral("/") + cell(frmUcet::ColKodB));
        cPartnerIban = cell(frmUcet::ColIban);
        cPartnerBic = cell(frmUcet::ColSwift);
        txtUcetOD.setToolTipText(cPartnerIban.isEmpty() && cPartnerBic.isEmpty() ? QString()
                                                                                  : ibanTip(cPartnerIban, cPartnerBic));
        bChanged = true;
    }
    if (f && !f->isUnloaded())
        f->Unload();
}

void frmFakturyAktVyf::cmdDruhUctovani_Click()
{
    const QPoint p = QCursor::pos();
    modMain::gCursorPos = p;
    QPointer<frmZobrazCis> f = new frmZobrazCis;
    f->Zobraz(PickerKind::AccountingKind, PickerFilter::Customers, p.x() + 10, p.y(), true);
    if (f && f->Selected)
        txtDruhUctovani.setText(f->flg.TextMatrix(f->flg.Row(), 0));
    txtDruhUctovani.SetFocus();
    if (f && !f->isUnloaded())
        f->Unload();
}

void frmFakturyAktVyf::txtDicOdb_Change()
{
    bChanged = true;
    documentEditor::DicChanged(txtDicOdb, txtIcDphOdb);
}

void frmFakturyAktVyf::txtDicPri_Change()
{
    bChanged = true;
    documentEditor::DicChanged(txtDicPri, txtIcDphPri);
}

// ---- the IČ boxes ----------------------------------------------------------------------------

void frmFakturyAktVyf::partyDisplayRule(bool partner)
{
    bIcoChanged = true;
    bChanged = true;
    TextBox &ico = partner ? txtIcoOdb : txtIcoPri;
    TextBox &bezIc = partner ? txtIcoOdbBezIc : txtIcoPriBezIc;
    Control *const vatFields[] = {partner ? &lblDicOdb : &lblDicPri, partner ? &txtDicOdb : &txtDicPri,
                                  partner ? &lblIcDphOdb : &lblIcDphPri, partner ? &txtIcDphOdb : &txtIcDphPri};
    const bool withoutIco = ico.Text().startsWith(QLatin1String("[["));
    bezIc.setVisible(withoutIco);
    ico.setVisible(!withoutIco);
    (withoutIco ? static_cast<TextBox &>(bezIc) : ico).ZOrder(0);
    if (withoutIco) {
        for (Control *c : vatFields)
            c->setVisible(false);
    } else {
        vatFields[0]->setVisible(true);
        vatFields[1]->setVisible(true);
        if (slovakLayout()) {
            vatFields[2]->setVisible(true);
            vatFields[3]->setVisible(true);
        }
    }
    (partner ? cmdIco : cmdIcoP).ZOrder(0);
}

void frmFakturyAktVyf::txtIcoPri_GotFocus() { bIcoChanged = false; }
void frmFakturyAktVyf::txtIcoOdb_Change() { partyDisplayRule(true); }
void frmFakturyAktVyf::txtIcoPri_Change() { partyDisplayRule(false); }

// Page Down opens the pick only where its button could be pressed.
void frmFakturyAktVyf::txtIcoPri_KeyDown(int &KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    if (KeyCode == vbKeyPageDown && canTakeFocus(cmdIcoP))
        cmdIcoP_Click();
}

void frmFakturyAktVyf::txtIcoPriBezIc_Change()
{
    bIcoChanged = true;
    bChanged = true;
}

void frmFakturyAktVyf::txtIcoOdb_LostFocus() { LookupPartnerByIco(QStringLiteral("O"), txtIcoOdb.Text()); }
void frmFakturyAktVyf::txtIcoPri_LostFocus() { LookupPartnerByIco(QStringLiteral("P"), txtIcoPri.Text()); }
void frmFakturyAktVyf::txtIcoOdbBezIc_LostFocus() { leaveBezIcBox(true); }
void frmFakturyAktVyf::txtIcoPriBezIc_LostFocus() { leaveBezIcBox(false); }

// A "Bez IČ" box left as it reads looks nothing up; an ID typed over it is looked up.
void frmFakturyAktVyf::leaveBezIcBox(bool partner)
{
    TextBox &box = partner ? txtIcoOdbBezIc : txtIcoPriBezIc;
    const QString bezIc = tx("Bez IČ");
    if (box.Text() != bezIc)
        LookupPartnerByIco(partner ? QStringLiteral("O") : QStringLiteral("P"), box.Text());
    box.setText(bezIc);
}

void frmFakturyAktVyf::clearPartnerExtras()
{
    for (TextBox *t : {&txtSkup, &txtUcetOD})
        t->setText(QString());
    txtUcetOD.setToolTipText(QString());
    cPartnerIban.clear();
    cPartnerBic.clear();
}

bool frmFakturyAktVyf::offerNewOrganisation(const QString &ico)
{
    return frmOrganizaceAkt::OfferNewOrganisation(ico, Caption());
}

void frmFakturyAktVyf::LookupPartnerByIco(const QString &block, const QString &ico)
{
    if (block == QLatin1String("O")) {
        lookupPartnerByIco(ico, txtDicOdb);
        return;
    }
    lookupOrganisation(
        ico, [this](platform::db::Recordset &rs) { fillRecipient(rs); },
        [this] {
            for (TextBox *t : {&txtDicPri, &txtIcDphPri, &txtNazevPri, &txtJmenoPri, &txtUlicePri, &txtMestoPri,
                               &txtPscPri, &txtStatPri})
                t->setText(QString());
        },
        txtDicPri);
}

// ---- what the organisation overview writes ----------------------------------------------------

void frmFakturyAktVyf::setControlText(const QString &control, const QString &text)
{
    if (auto *t = dynamic_cast<TextBox *>(findControl(control)))
        t->setText(text);
}

void frmFakturyAktVyf::setControlValue(const QString &control, int value)
{
    if (auto *c = dynamic_cast<CheckBox *>(findControl(control)))
        c->setValue(value);
}

void frmFakturyAktVyf::setListIndex(const QString &control, int index)
{
    if (auto *c = dynamic_cast<ComboBox *>(findControl(control)))
        c->setListIndex(index);
}
