#include "frmPrijDokladAkt.h"

#include "rules/modMain_locks.h"
#include "rules/modVat.h"
#include "frames/documentEditor.h"
#include "common/editorKeys.h"
#include "common/frmKalendar.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/waitwindows.h"
#include "lookup/PickerKind.h"
#include "lookup/frmZobrazCis.h"
#include "lookup/organisationPicker.h"
#include "organisations/modOrganizace.h"
#include "platform/core/services.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"
#include "printing/frmTisk.h"

#include <QPointer>

using namespace platform::forms;
using modMain::xlate;
using platform::Variant;
using cashDocument::AmountField;
using cashDocument::AmountFields;

namespace {

QString trimmed(const Variant &v) { return v.isNull() || v.isEmpty() ? QString() : v.toString().trimmed(); }

constexpr double kBoxH = 315;
const QString kZero = QStringLiteral("0,00");

} // namespace

frmPrijDokladAkt::frmPrijDokladAkt()
    : Form(QStringLiteral("frmPrijDokladAkt")), fraZaklad(*this, QStringLiteral("fraZaklad")),
      fraPartner(*this, QStringLiteral("fraPartner")), lblDoklad(fraZaklad, QStringLiteral("lblDoklad")),
      lblDatum(fraZaklad, QStringLiteral("lblDatum")), lblUcel(fraZaklad, QStringLiteral("lblUcel")),
      lblMena(fraZaklad, QStringLiteral("lblMena")), lblCastka(fraZaklad, QStringLiteral("lblCastka")),
      lblZD(fraZaklad, QStringLiteral("lblZD")), lblDan(fraZaklad, QStringLiteral("lblDan")), lblDph(fraZaklad, QStringLiteral("lblDph")),
      lblProcDph(fraZaklad, QStringLiteral("lblProcDph")), lblStav(fraZaklad, QStringLiteral("lblStav")),
      lblFaktura(fraZaklad, QStringLiteral("lblFaktura")), lblIc(fraPartner, QStringLiteral("lblIc")),
      lblDic(fraPartner, QStringLiteral("lblDic")), lblIcDph(fraPartner, QStringLiteral("lblIcDph")),
      lblNazev(fraPartner, QStringLiteral("lblNazev")), lblJmeno(fraPartner, QStringLiteral("lblJmeno")),
      lblUlice(fraPartner, QStringLiteral("lblUlice")), lblMesto(fraPartner, QStringLiteral("lblMesto")),
      lblPsc(fraPartner, QStringLiteral("lblPsc")), txtDoklad(fraZaklad, QStringLiteral("txtDoklad")),
      txtDatum(fraZaklad, QStringLiteral("txtDatum")), txtUcel(fraZaklad, QStringLiteral("txtUcel")),
      txtCastka(fraZaklad, QStringLiteral("txtCastka")), txtZD(fraZaklad, QStringLiteral("txtZD")),
      txtDan(fraZaklad, QStringLiteral("txtDan")), txtStav(fraZaklad, QStringLiteral("txtStav")),
      txtFaktura(fraZaklad, QStringLiteral("txtFaktura")), txtIc(fraPartner, QStringLiteral("txtIc")),
      txtIcBezIc(fraPartner, QStringLiteral("txtIcBezIc")), txtDic(fraPartner, QStringLiteral("txtDic")),
      txtIcDph(fraPartner, QStringLiteral("txtIcDph")), txtNazev(fraPartner, QStringLiteral("txtNazev")),
      txtJmeno(fraPartner, QStringLiteral("txtJmeno")), txtUlice(fraPartner, QStringLiteral("txtUlice")),
      txtMesto(fraPartner, QStringLiteral("txtMesto")), txtPsc(fraPartner, QStringLiteral("txtPsc")),
      txtMenaFa(fraZaklad, QStringLiteral("txtMenaFa"), -1, vbComboDropdownList),
      cmbProcDPH(fraZaklad, QStringLiteral("cmbProcDPH"), -1, vbComboDropdownList), chkDph(fraZaklad, QStringLiteral("chkDph")),
      chkProcDph(fraZaklad, QStringLiteral("chkProcDph")), cmdOK(*this, QStringLiteral("cmdOK")), cmdSave(*this, QStringLiteral("cmdSave")),
      cmdEnd(*this, QStringLiteral("cmdEnd")), cmdTisk(*this, QStringLiteral("cmdTisk")),
      cmdVystavit(fraZaklad, QStringLiteral("cmdVystavit")), cmdIco(fraPartner, QStringLiteral("cmdIco")),
      picDatum(fraZaklad, QStringLiteral("picDatum")), imgZmeny(fraZaklad, QStringLiteral("imgZmeny")),
      popPD_tisk(*this, QStringLiteral("popPD_tisk"), QStringLiteral("Tisk")),
      PopPD_tisk1x(popPD_tisk, QStringLiteral("PopPD_tisk1x"), QStringLiteral("Tisk dokladu")),
      PopPD_tisk2x(popPD_tisk, QStringLiteral("PopPD_tisk2x"), QStringLiteral("Tisk 2 kopií na A4"))
{
    setMdiChild(false);
    setFixedBorder(true);
    setKeyPreview(true);
    setClientSize(8640, 5700);
    setCaption(QStringLiteral("Aktualizace příjmového dokladu"));
    const auto caption = [](Label &l, const char *text, double left, double top, double width) {
        l.setCaption(QString::fromUtf8(text));
        l.Move(left, top + 30, width, 255);
    };
    const QColor face = systemColor(vbButtonFace);

    fraZaklad.setCaption(QStringLiteral("Základní údaje"));
    fraZaklad.Move(120, 60, 8400, 2940);
    caption(lblDoklad, "Doklad", 120, 270, 1000);
    txtDoklad.Move(1185, 270, 1300, kBoxH);
    txtDoklad.setAlignment(vbRightJustify);
    txtDoklad.setLocked(true);
    cmdVystavit.setCaption(QStringLiteral("Očíslovat"));
    cmdVystavit.setToolTipText(QStringLiteral("Přidělit dokladu číslo z řady"));
    cmdVystavit.Move(2560, 270, 1100, kBoxH);
    cmdVystavit.setVisible(false);
    caption(lblStav, "Stav", 4200, 270, 700);
    txtStav.Move(5000, 270, 1000, kBoxH);
    caption(lblFaktura, "Faktura", 4200, 630, 700);
    txtFaktura.Move(5000, 630, 2000, kBoxH);
    for (TextBox *t : {&txtStav, &txtFaktura}) {
        t->setLocked(true);
        t->setBackColor(face);
        t->setTabStop(false);
    }
    imgZmeny.Move(7900, 270, 285, 285);
    imgZmeny.setToolTipText(QStringLiteral("Zobrazení historie změn dokladu"));
    caption(lblDatum, "Datum", 120, 630, 1000);
    txtDatum.Move(1185, 630, 1100, kBoxH);
    txtDatum.setMaxLength(10);
    picDatum.Move(2320, 630, 285, kBoxH);
    picDatum.setPicture(frmKalendar::Picture());
    caption(lblUcel, "Účel platby", 120, 990, 1000);
    txtUcel.Move(1185, 990, 6900, kBoxH);
    txtUcel.setMaxLength(100);
    caption(lblMena, "Měna", 120, 1350, 1000);
    txtMenaFa.Move(1185, 1350, 1100, kBoxH);
    txtMenaFa.setToolTipText(QStringLiteral("Mena dokladu"));
    caption(lblDph, "Dph", 4200, 1350, 700);
    chkDph.Move(5000, 1350, 300, kBoxH);
    caption(lblCastka, "Částka", 120, 1710, 1000);
    caption(lblZD, "Zákl.Dph", 120, 2070, 1000);
    caption(lblDan, "DPH", 120, 2430, 1000);
    for (auto [box, top] : {std::pair{&txtCastka, 1710.0}, {&txtZD, 2070.0}, {&txtDan, 2430.0}}) {
        box->Move(1185, top, 1300, kBoxH);
        box->setAlignment(vbRightJustify);
    }
    chkProcDph.setCaption(QStringLiteral("Počítat Dph"));
    chkProcDph.Move(4200, 1710, 1600, kBoxH);
    caption(lblProcDph, "%Dph", 4200, 2070, 700);
    cmbProcDPH.Move(5000, 2070, 900, kBoxH);
    cmbProcDPH.setToolTipText(QStringLiteral("Procento DPH"));
    cmbProcDPH.setEnabled(false);
    cmbProcDPH.setBackColor(face);

    fraPartner.Move(120, 3060, 8400, 2040);
    caption(lblIc, "IČ", 120, 270, 1000);
    txtIc.setMaxLength(14);
    txtIcBezIc.setText(QStringLiteral("Bez IČ"));
    txtIcBezIc.setLocked(true);
    txtIcBezIc.setTabStop(false);
    cmdIco.setCaption(QStringLiteral("..."));
    caption(lblDic, "DIČ", 3600, 270, 390);
    caption(lblIcDph, "IČ DPH", 0, 270, 600);
    txtDic.setMaxLength(50);
    txtIcDph.setMaxLength(50);
    for (Control *c : {static_cast<Control *>(&lblIcDph), static_cast<Control *>(&txtIcDph)})
        c->setVisible(false);
    caption(lblNazev, "Firma", 120, 630, 1000);
    txtNazev.Move(1185, 630, 6900, kBoxH);
    txtNazev.setMaxLength(60);
    caption(lblJmeno, "Jméno", 120, 990, 1000);
    txtJmeno.Move(1185, 990, 6900, kBoxH);
    txtJmeno.setMaxLength(60);
    caption(lblUlice, "Ulice", 120, 1350, 1000);
    txtUlice.Move(1185, 1350, 4500, kBoxH);
    txtUlice.setMaxLength(40);
    caption(lblMesto, "Město", 120, 1710, 1000);
    txtMesto.Move(1185, 1710, 4500, kBoxH);
    txtMesto.setMaxLength(40);
    caption(lblPsc, "PSČ", 5900, 1710, 500);
    txtPsc.Move(6500, 1710, 900, kBoxH);
    txtPsc.setMaxLength(5);
    txtIc.Move(1185, 270, 2325, kBoxH);
    ArrangeTaxIdFields(false);

    const struct { CommandButton *b; const char *caption; } buttons[] = {
        {&cmdOK, "&OK"}, {&cmdSave, "&Uložit"}, {&cmdTisk, "&Tisk"}, {&cmdEnd, "&Konec"}};
    double left = 8520 - 4 * 1200 + 100;
    for (const auto &b : buttons) {
        b.b->setCaption(QString::fromUtf8(b.caption));
        b.b->Move(left, 5220, 1100, 375);
        left += 1200;
    }
    popPD_tisk.setVisible(false);

    // Every input counts as a change; what loading writes is forgiven at its end.
    for (TextBox *t : {&txtDoklad, &txtDatum, &txtUcel, &txtCastka, &txtZD, &txtDan, &txtDic, &txtIcDph, &txtNazev, &txtJmeno,
                       &txtUlice, &txtMesto, &txtPsc})
        t->Change = [this] { markChanged(); };
    txtMenaFa.Click = [this] { markChanged(); };
    FORMS_ON(txtIc, Change);
    FORMS_ON(txtCastka, Validate);
    FORMS_ON(txtZD, Validate);
    FORMS_ON(txtDan, Validate);
    FORMS_ON(txtDoklad, Validate);
    FORMS_ON(txtDatum, LostFocus);
    FORMS_ON(cmbProcDPH, Click);
    FORMS_ON(chkDph, Click);
    FORMS_ON(chkProcDph, Click);
    FORMS_ON(cmdIco, Click);
    FORMS_ON(picDatum, Click);
    FORMS_ON(imgZmeny, Click);
    FORMS_ON(cmdOK, Click);
    FORMS_ON(cmdSave, Click);
    FORMS_ON(cmdEnd, Click);
    FORMS_ON(cmdTisk, Click);
    FORMS_ON(cmdVystavit, Click);
    FORMS_ON(PopPD_tisk1x, Click);
    FORMS_ON(PopPD_tisk2x, Click);
}

frmPrijDokladAkt::~frmPrijDokladAkt() = default;

void frmPrijDokladAkt::SpustForm(qint32 Inter, quint8 Funkce, const QString &Smer)
{
    QPointer<frmPrijDokladAkt> f = new frmPrijDokladAkt;
    f->nInter = Inter;
    f->setFunkce(Funkce);
    f->setSmer(Smer);
    f->Load();
    f->Show(vbModal);
    // Closed by the user it is gone; hidden otherwise (a test), it goes without asking.
    if (f && !f->isUnloaded()) {
        f->bChanged = false;
        f->Unload();
    }
}

bool frmPrijDokladAkt::autoNumbered() const
{
    return cSmer_ == QLatin1String("P") ? modMain::gAutoNumberCashReceipts : modMain::gAutoNumberCashPayments;
}

bool frmPrijDokladAkt::slovak() const { return xlate("#aktualnijazyk") == QLatin1String("sk"); }

int frmPrijDokladAkt::say(const QString &czech, int style)
{
    return platform::messages().msgBox(modMain::TranslateText(czech), style, Caption());
}

// ---- loading ----

void frmPrijDokladAkt::Form_Load()
{
    loading_ = true;
    auto &db = *modMain::gDatabase;
    QStringList currencies;
    try {
        for (auto rs = db.OpenRecordset(QStringLiteral("select * from S_CisB where ciselnik='mena' order by tridit"),
                                        platform::db::dbOpenSnapshot);
             !rs->EOF(); rs->MoveNext())
            currencies << trimmed(rs->Fields(QStringLiteral("hodnota")).Value());
    } catch (const platform::VbError &) {
        // an unreadable list offers the home currency alone
    }
    // The home currency is always offered, so a new document can take it.
    if (!currencies.contains(modMain::gHomeCurrency, Qt::CaseInsensitive))
        currencies.prepend(modMain::gHomeCurrency);
    for (const QString &c : currencies)
        txtMenaFa.AddItem(c);

    if (nFunkce_ != New)
        loadStored();
    else {
        oRecordset = db.OpenRecordset(QStringLiteral("select * from F_PrijDoklad where inter=0"), platform::db::dbOpenSnapshot);
        if (autoNumbered()) {
            txtDoklad.setBackColor(systemColor(vbButtonFace));
            cmdVystavit.setVisible(true);
        }
        if (modMain::gVatPayer) {
            chkDph.setValue(vbChecked);
        } else {
            chkDph.setEnabled(false);
            chkDph_Click();
        }
        txtMenaFa.setText(modMain::gHomeCurrency);
        setCaption(cSmer_ == QLatin1String("P") ? QStringLiteral("Navádění příjmového dokladu")
                                                : QStringLiteral("Navádění výdajového dokladu"));
    }
    fillRateList();
    if (slovak())
        ArrangeTaxIdFields(true);
    bChanged = false;
    loading_ = false;
    modMain::TranslateForm(*this, 0);
}

void frmPrijDokladAkt::loadStored()
{
    // A field that cannot be read or shown is passed over; the rest still loads.
    const auto step = [](auto &&f) {
        try {
            f();
        } catch (const platform::VbError &) {
        }
    };
    try {
        oRecordset = modMain::gDatabase->OpenRecordset(QStringLiteral("select * from F_PrijDoklad where inter=") + QString::number(nInter),
                                                       platform::db::dbOpenSnapshot);
    } catch (const platform::VbError &) {
        oRecordset.reset();
    }
    const bool found = oRecordset && !oRecordset->EOF();
    const auto field = [this](const char *name) { return oRecordset->Fields(QString::fromLatin1(name)).Value(); };
    if (found) {
        step([&] {
            const QString kind = trimmed(field("Smer"));
            if (!kind.isEmpty())
                cSmer_ = kind;
        });
    }
    setCaption(cSmer_ == QLatin1String("P") ? QStringLiteral("Aktualizace příjmového dokladu")
                                            : QStringLiteral("Aktualizace výdajového dokladu"));
    if (!found)
        return;
    step([&] { txtDoklad.setText(trimmed(field("Doklad"))); });
    if (autoNumbered()) {
        txtDoklad.setLocked(true);
        txtDoklad.setBackColor(systemColor(vbButtonFace));
        const QString n = txtDoklad.Text().trimmed();
        if (n.isEmpty() || n == QLatin1String("0")) {
            txtDoklad.setText(QString());
            cmdVystavit.setVisible(true);
        }
    }
    step([&] { txtStav.setText(field("Storno").toBool() ? xlate("Storno") : QString()); });
    step([&] {
        const Variant d = field("Datum");
        txtDatum.setText(d.isNull() || d.isEmpty() ? QString() : modMain::FormatDateDMY(d.toDate()));
    });
    step([&] { txtFaktura.setText(trimmed(field("Faktura"))); });
    step([&] { txtUcel.setText(trimmed(field("Ucel"))); });
    step([&] { txtMenaFa.setText(trimmed(field("Mena"))); });
    step([&] { txtCastka.setText(cashDocument::amountText(field("Kc").ccur())); });
    step([&] { txtIc.setText(trimmed(field("ICO"))); });
    step([&] { txtDic.setText(trimmed(field("DIC"))); });
    step([&] { txtIcDph.setText(trimmed(field("IcDph"))); });
    if (!slovak())
        ArrangeTaxIdFields(!txtIcDph.Text().trimmed().isEmpty());
    step([&] { txtNazev.setText(trimmed(field("Nazev"))); });
    step([&] { txtJmeno.setText(trimmed(field("Jmeno"))); });
    step([&] { txtUlice.setText(trimmed(field("Ulice"))); });
    step([&] { txtMesto.setText(trimmed(field("Mesto"))); });
    step([&] { txtPsc.setText(trimmed(field("PSC"))); });
    if (modMain::gVatPayer) {
        step([&] { chkDph.setValue(field("Dph").toBool() ? vbChecked : vbUnchecked); });
        if (chkDph.Value() != vbChecked)
            chkDph_Click();
    } else {
        // Shown without VAT; the save leaves the stored VAT as it is.
        keepStoredVat_ = true;
        chkDph.setEnabled(false);
        chkDph_Click();
    }
}

void frmPrijDokladAkt::fillRateList()
{
    cmbProcDPH.Clear();
    QStringList rates;
    try {
        rates = cashDocument::rateList(*modMain::gDatabase, cashDocument::rateYear(txtDatum.Text(), platform::appClock().now().date()));
    } catch (const platform::VbError &) {
        rates = QStringList{QString(), QStringLiteral("0")};
    }
    for (const QString &r : rates)
        cmbProcDPH.AddItem(r);
}

void frmPrijDokladAkt::ArrangeTaxIdFields(bool withIcDph)
{
    const double gap = 90, inner = 60;
    const double width = withIcDph ? 1970 : 2325;
    txtIc.setWidth(width);
    txtIcBezIc.Move(txtIc.Left(), txtIc.Top(), width, txtIc.Height());
    if (withIcDph) {
        lblDic.setLeft(txtIc.Left() + width + gap);
        txtDic.Move(lblDic.Left() + lblDic.Width() + inner, txtIc.Top(), width, kBoxH);
        lblIcDph.Move(txtDic.Left() + width + gap, lblDic.Top());
        txtIcDph.Move(lblIcDph.Left() + lblIcDph.Width() + inner, txtDic.Top(), width, kBoxH);
        const bool show = !modOrganizace::IsKeyWithoutIc(txtIc.Text());
        lblIcDph.setVisible(show);
        txtIcDph.setVisible(show);
    } else {
        lblDic.setLeft(3600);
        txtDic.Move(4050, txtIc.Top(), 2295, kBoxH);
        lblIcDph.setVisible(false);
        txtIcDph.setVisible(false);
    }
    cmdIco.Move(txtIc.Left() + width - 285 - 30, txtIc.Top() + 15, 285, kBoxH - 30);
    cmdIco.ZOrder(0);
}

// ---- keys, history, calendar ----

void frmPrijDokladAkt::Form_KeyDown(int &KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    Control *c = ActiveControl();
    // These show what the program wrote; a key never opens them for typing.
    const bool keepLocked = c == &txtIcBezIc || c == &txtStav || c == &txtFaktura || (c == &txtDoklad && autoNumbered());
    const bool view = nFunkce_ == View;
    editorkeys::EditorKeyDown(c, KeyCode, view || keepLocked);
    if (keepLocked && !view)
        static_cast<TextBox *>(c)->setLocked(true);
}

void frmPrijDokladAkt::imgZmeny_Click() { frmZobrazCis::ShowDocumentHistory(nInter); }

void frmPrijDokladAkt::picDatum_Click() { frmKalendar::Run(txtDatum); }

// ---- amounts and VAT ----

void frmPrijDokladAkt::setAmounts(const AmountFields &f)
{
    txtCastka.setText(f.amount);
    txtZD.setText(f.base);
    txtDan.setText(f.vat);
}

void frmPrijDokladAkt::leave(AmountField field)
{
    const QString rate = cmbProcDPH.ListIndex() > 0 ? cmbProcDPH.Text() : QString();
    setAmounts(cashDocument::leaveField(field, AmountFields{txtCastka.Text(), txtZD.Text(), txtDan.Text()},
                                        chkProcDph.Value() == vbChecked, rate));
}

void frmPrijDokladAkt::txtCastka_Validate(bool &Cancel)
{
    Q_UNUSED(Cancel);
    leave(AmountField::Amount);
}

void frmPrijDokladAkt::txtZD_Validate(bool &Cancel)
{
    Q_UNUSED(Cancel);
    leave(AmountField::Base);
}

void frmPrijDokladAkt::txtDan_Validate(bool &Cancel)
{
    Q_UNUSED(Cancel);
    leave(AmountField::Vat);
}

void frmPrijDokladAkt::cmbProcDPH_Click()
{
    if (loading_)
        return;
    markChanged();
    leave(AmountField::Amount);
}

void frmPrijDokladAkt::txtDatum_LostFocus()
{
    txtDatum.setText(modMain::NormalizeDateInput(txtDatum.Text()));
    const int index = cmbProcDPH.ListIndex();
    const QString rate = cmbProcDPH.Text();
    const bool wasLoading = loading_;
    loading_ = true;  // rebuilding the list is no choice of a rate
    fillRateList();
    loading_ = wasLoading;
    if (index == 0) {
        cmbProcDPH.setListIndex(0);  // its Click runs the amount's rule, as any choice
    } else if (index > 0) {
        cmbProcDPH.setText(rate);
        if (cmbProcDPH.ListIndex() <= 0) {
            // The rate does not apply in the date's year.
            txtZD.setText(QStringLiteral("0"));
            txtDan.setText(QStringLiteral("0"));
        }
    }
}

void frmPrijDokladAkt::chkDph_Click()
{
    const QColor face = systemColor(vbButtonFace);
    if (chkDph.Value() == vbChecked) {
        chkProcDph.setEnabled(true);
        QString base = kZero, vat = kZero;
        if (oRecordset && !oRecordset->EOF()) {
            try {
                const platform::Currency kc = oRecordset->Fields(QStringLiteral("Kc")).Value().ccur();
                const platform::Currency kcDan = oRecordset->Fields(QStringLiteral("KcDan")).Value().ccur();
                // A stored VAT document shows what it holds, also a VAT of 0 or below, so it saves again unchanged.
                if (kcDan > platform::Currency() || oRecordset->Fields(QStringLiteral("Dph")).Value().toBool()) {
                    base = cashDocument::amountText(kc - kcDan);
                    vat = cashDocument::amountText(kcDan);
                }
            } catch (const platform::VbError &) {
            }
        }
        txtZD.setText(base);
        txtDan.setText(vat);
        for (TextBox *t : {&txtZD, &txtDan}) {
            t->setEnabled(true);
            t->setBackColor(txtCastka.BackColor());
        }
    } else {
        chkProcDph.setValue(vbUnchecked);
        chkProcDph.setEnabled(false);
        for (TextBox *t : {&txtZD, &txtDan}) {
            t->setEnabled(false);
            t->setBackColor(face);
            t->setText(kZero);
        }
    }
    markChanged();
}

void frmPrijDokladAkt::chkProcDph_Click()
{
    if (chkProcDph.Value() == vbChecked) {
        cmbProcDPH.setEnabled(true);
        cmbProcDPH.setBackColor(txtCastka.BackColor());
    } else {
        cmbProcDPH.setListIndex(0);
        cmbProcDPH.setEnabled(false);
        cmbProcDPH.setBackColor(systemColor(vbButtonFace));
    }
    markChanged();
}

// ---- partner ----

void frmPrijDokladAkt::cmdIco_Click()
{
    if (const auto ico = modLookup::PickOrganisationAtMouse(cSmer_ == QLatin1String("P") ? PickerFilter::Customers
                                                                                         : PickerFilter::Suppliers)) {
        try {
            auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("Select * from f_organ where ico=") +
                                                            modMain::ToSqlLiteral(Variant(*ico)),
                                                        platform::db::dbOpenSnapshot);
            if (!rs->EOF()) {
                const auto value = [&](const char *name) {
                    const Variant v = rs->Fields(QString::fromLatin1(name)).Value();
                    return v.isNull() || v.isEmpty() ? QString() : v.toString();
                };
                txtIc.setText(value("Ico"));
                txtDic.setText(value("DIC"));
                txtIcDph.setText(value("icdph"));
                txtNazev.setText(value("Nazev"));
                txtJmeno.setText(value("Jmeno"));
                if (!slovak())
                    ArrangeTaxIdFields(!txtIcDph.Text().trimmed().isEmpty());
                txtUlice.setText(value("Ulice"));
                txtMesto.setText(value("Mesto"));
                txtPsc.setText(value("Psc"));
            }
        } catch (const platform::VbError &e) {
            say(e.description(), platform::vbExclamation);
        }
    }
    txtIc.SetFocus();
}

void frmPrijDokladAkt::txtIc_Change()
{
    markChanged();
    if (modOrganizace::IsKeyWithoutIc(txtIc.Text())) {
        txtIcBezIc.ZOrder(0);
        for (Control *c : {static_cast<Control *>(&lblDic), static_cast<Control *>(&txtDic), static_cast<Control *>(&lblIcDph),
                           static_cast<Control *>(&txtIcDph)})
            c->setVisible(false);
    } else {
        txtIc.ZOrder(0);
        lblDic.setVisible(true);
        txtDic.setVisible(true);
        if (slovak()) {
            lblIcDph.setVisible(true);
            txtIcDph.setVisible(true);
        }
    }
    cmdIco.ZOrder(0);
}

void frmPrijDokladAkt::txtDoklad_Validate(bool &Cancel)
{
    Q_UNUSED(Cancel);
    if (!autoNumbered())
        txtDoklad.setText(QString::number(qint64(modMain::vbVal(txtDoklad.Text()))));
}

// ---- save, numbering, closing ----

bool frmPrijDokladAkt::SaveDocument()
{
    const bool withVat = chkDph.Value() == vbChecked;
    cashDocument::Document d;
    d.amounts = AmountFields{txtCastka.Text(), txtZD.Text(), txtDan.Text()};
    if (withVat && !cashDocument::sumAgrees(d.amounts)) {
        say(QStringLiteral("Nesouhlasí součet částek."), platform::vbExclamation);
        return false;
    }
    d.update = nFunkce_ != New || nInter != 0;
    d.inter = nInter;
    d.kind = cSmer_;
    d.number = txtDoklad.Text();
    d.date = txtDatum.Text();
    d.purpose = txtUcel.Text();
    d.currency = txtMenaFa.Text();
    d.withVat = withVat;
    d.keepStoredVat = keepStoredVat_;
    d.ico = txtIc.Text();
    d.dic = txtDic.Text();
    d.icDph = txtIcDph.Text();
    d.name = txtNazev.Text();
    d.person = txtJmeno.Text();
    d.street = txtUlice.Text();
    d.town = txtMesto.Text();
    d.postcode = txtPsc.Text();
    cashDocument::SaveResult r;
    for (;;) {
        r = cashDocument::save(d, bChanged);
        if (r.status != cashDocument::Status::Locked)
            break;
        // Another station is writing: asked with nothing begun.
        if (platform::messages().msgBox(xlate("Při ukládání údajů došlo k chybě.") + QStringLiteral("\r\n") + r.error,
                                        platform::vbRetryCancel | platform::vbInformation, Caption()) != platform::vbRetry)
            return false;
    }
    if (r.status != cashDocument::Status::Done) {
        platform::messages().msgBox(xlate("Při ukládání údajů došlo k chybě.") + QStringLiteral("\r\n") + r.error,
                                    platform::vbExclamation, Caption());
        return false;
    }
    nInter = r.inter;
    nFunkce_ = Update;
    bChanged = false;
    if (!autoNumbered() && qint64(modMain::vbVal(d.number)) == 0 && !bToldWithoutNumber) {
        bToldWithoutNumber = true;
        const documentEditor::NumberingPlace place = documentEditor::CashNumberingPlace(cSmer_ == QLatin1String("P"));
        documentEditor::TellSavedWithoutNumber(place.page, place.numberingSwitch, Caption());
    }
    return true;
}

void frmPrijDokladAkt::cmdSave_Click()
{
    if (SaveDocument())
        SaveBox::ShowNotice();
}

void frmPrijDokladAkt::cmdOK_Click()
{
    if (SaveDocument())
        Unload();
}

void frmPrijDokladAkt::cmdEnd_Click() { Unload(); }

void frmPrijDokladAkt::cmdVystavit_Click()
{
    const QString notSaved = QStringLiteral("Údaje dokladu nebyly dosud uloženy. Uložte změny a očíslování opakujte.");
    if (nInter == 0) {
        say(notSaved, platform::vbInformation);
        return;
    }
    if (!txtDoklad.Text().isEmpty()) {
        say(QStringLiteral("Doklad již byl očíslován."), platform::vbInformation);
        return;
    }
    if (bChanged) {
        if (say(QStringLiteral("Údaje byly změněny. Uložit změny a očíslovat doklad?"), platform::vbYesNo | platform::vbQuestion) !=
            platform::vbYes)
            return;
        cmdSave_Click();
        if (bChanged) {
            say(QStringLiteral("Uložení změn neproběhlo. Nelze pokračovat."), platform::vbExclamation);
            return;
        }
    } else if (say(QStringLiteral("Očíslovat doklad?"), platform::vbYesNo | platform::vbQuestion) != platform::vbYes) {
        return;
    }
    const char *failed = "Při očíslování dokladu došlo k chybě!";
    cashDocument::NumberResult r;
    for (;;) {
        r = cashDocument::numberDocument(nInter, cSmer_);
        if (r.status != cashDocument::NumberResult::Locked)
            break;
        if (platform::messages().msgBox(xlate(failed) + QStringLiteral("\r\n") + r.error,
                                        platform::vbRetryCancel | platform::vbInformation, Caption()) != platform::vbRetry)
            return;
    }
    switch (r.status) {
    case cashDocument::NumberResult::Written:
        txtDoklad.setText(QString::number(r.number));
        cmdVystavit.setVisible(false);
        break;
    case cashDocument::NumberResult::Missing:
        say(notSaved, platform::vbInformation);
        break;
    case cashDocument::NumberResult::Duplicate:
        platform::messages().msgBox(cashDocument::duplicateNumberText(r.number),
                                    platform::vbExclamation, Caption());
        break;
    case cashDocument::NumberResult::Locked:
    case cashDocument::NumberResult::Failed:
        platform::messages().msgBox(xlate(failed) + QStringLiteral("\r\n") + r.error, platform::vbCritical, Caption());
        break;
    }
}

void frmPrijDokladAkt::Form_Unload(int &Cancel)
{
    if (!modMain::MayDropChanges(bChanged, Caption(), platform::vbQuestion)) {
        Cancel = 1;
        return;
    }
    modMain::LeaveFunction(cSmer_ + QLatin1Char('D'), QString::number(nInter));
}

// ---- printing ----

void frmPrijDokladAkt::cmdTisk_Click()
{
    if (bChanged) {
        if (say(QStringLiteral("Údaje dokladu byly změněny. Uložit změny a pokračovat v tisku?"), platform::vbYesNo | platform::vbQuestion) !=
            platform::vbYes)
            return;
        cmdSave_Click();
        // What prints is the stored row: after a failed save it would not be this one.
        if (bChanged)
            return;
    }
    PopupMenu(popPD_tisk);
}

void frmPrijDokladAkt::print(bool twice)
{
    if (nInter <= 0) {
        say(QStringLiteral("Údaje dokladu nebyly dosud uloženy. Uložte změny a tisk opakujte."), platform::vbInformation);
        return;
    }
    if (twice)
        frmTisk::instance().TiskPrijDokl2(nInter);
    else
        frmTisk::instance().TiskPrijDokl(nInter);
}

void frmPrijDokladAkt::PopPD_tisk1x_Click() { print(false); }

void frmPrijDokladAkt::PopPD_tisk2x_Click() { print(true); }
