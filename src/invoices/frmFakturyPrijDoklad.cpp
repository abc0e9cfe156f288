#include "frmFakturyPrijDoklad.h"

#include "frmFakturyPreVyf.h"
#include "rules/invoicePayments.h"

#include "rules/cashDocument.h"
#include "common/editorKeys.h"
#include "common/frmKalendar.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "frames/documentEditor.h"
#include "platform/core/services.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"
#include "printing/frmTisk.h"

#include <QPointer>
#include <cmath>
#include <utility>

using namespace platform::forms;
using platform::Variant;
using invoicePayments::amountOf;

namespace {

QString tx(const char *text) { return modMain::TranslateText(QString::fromUtf8(text)); }

QString textOf(const Variant &v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }
double valueOf(const Variant &v) { return v.isNull() || v.isEmpty() ? 0.0 : v.toDouble(); }

QString numberText(const QString &text)
{
    QString t = text;
    return modMain::FormatNumericText(t, QStringLiteral("#0.00"));
}

const int kPercentages[] = {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 60, 70, 80, 90, 100};

} // namespace

std::function<void(qint32)> &frmFakturyPrijDoklad::printDocument()
{
    static std::function<void(qint32)> print = [](qint32 inter) { frmTisk::instance().TiskPrijDokl(inter); };
    return print;
}

frmFakturyPrijDoklad::frmFakturyPrijDoklad()
    : Form(QStringLiteral("frmFakturyPrijDoklad")), fraPD(*this, QStringLiteral("fraPD")), fraDPH(fraPD, QStringLiteral("fraDPH")),
      lblFa(*this, QStringLiteral("lblFa")), lblMena(*this, QStringLiteral("lblMena")), lblKc(*this, QStringLiteral("lblKc")),
      lblZaloha(*this, QStringLiteral("lblZaloha")), lblZaplaceno(*this, QStringLiteral("lblZaplaceno")),
      lblZbyva(*this, QStringLiteral("lblZbyva")), lblPD(fraPD, QStringLiteral("lblPD")), lblDatum(fraPD, QStringLiteral("lblDatum")),
      lblCastka(*this, QStringLiteral("lblCastka")), lblUcel(fraPD, QStringLiteral("lblUcel")), lblZD(fraDPH, QStringLiteral("lblZD")),
      lblD(fraDPH, QStringLiteral("lblD")), txtFa(*this, QStringLiteral("txtFa")), txtMena(*this, QStringLiteral("txtMena")),
      txtKc(*this, QStringLiteral("txtKc")), txtZaloha(*this, QStringLiteral("txtZaloha")),
      txtZaplaceno(*this, QStringLiteral("txtZaplaceno")), txtZbyva(*this, QStringLiteral("txtZbyva")),
      txtPD(fraPD, QStringLiteral("txtPD")), txtDatum(fraPD, QStringLiteral("txtDatum")), txtCastka(*this, QStringLiteral("txtCastka")),
      txtUcelPlatby(fraPD, QStringLiteral("txtUcelPlatby")), txtZD(fraDPH, QStringLiteral("txtZD")), txtD(fraDPH, QStringLiteral("txtD")),
      chkPDsDPH(fraDPH, QStringLiteral("chkPDsDPH")), picOd(fraPD, QStringLiteral("picOd")), cmd100P(*this, QStringLiteral("cmd100P")),
      cmd50P(*this, QStringLiteral("cmd50P")), cmdProcenta(*this, QStringLiteral("cmdProcenta")),
      cmdSave(*this, QStringLiteral("cmdSave")), cmdKonec(*this, QStringLiteral("cmdKonec")),
      mnuPlatba(*this, QStringLiteral("mnuPlatba"), QStringLiteral("Platba"))
{
    setMdiChild(false);
    setFixedBorder(true);
    setKeyPreview(true);
    setClientSize(5760, 6100);
    const struct { Label *l; const char *caption; TextBox *box; } heads[] = {
        {&lblFa, "Faktura", &txtFa},           {&lblMena, "Měna", &txtMena},
        {&lblKc, "Celková částka", &txtKc},    {&lblZaloha, "Zálohově zaplaceno", &txtZaloha},
        {&lblZaplaceno, "Zaplaceno", &txtZaplaceno}, {&lblZbyva, "Zbývá zaplatit", &txtZbyva},
    };
    double top = 120;
    for (const auto &h : heads) {
        h.l->setCaption(QString::fromUtf8(h.caption));
        h.l->Move(120, top + 30, 1800, 255);
        h.box->Move(1980, top, 1700, 315);
        h.box->setLocked(true);
        h.box->setTabStop(false);
        h.box->setBackColor(QColor(240, 240, 240));
        if (h.box != &txtFa && h.box != &txtMena)
            h.box->setAlignment(vbRightJustify);
        top += 360;
    }
    lblCastka.setCaption(QStringLiteral("Platba"));
    lblCastka.Move(120, top + 30, 1800, 255);
    txtCastka.Move(1980, top, 1700, 315);
    txtCastka.setAlignment(vbRightJustify);
    txtCastka.setText(QStringLiteral("0,00"));
    cmd100P.setCaption(QStringLiteral("100%"));
    cmd100P.Move(3780, top, 600, 315);
    cmd50P.setCaption(QStringLiteral("50%"));
    cmd50P.Move(4440, top, 600, 315);
    cmdProcenta.setCaption(QStringLiteral("%"));
    cmdProcenta.Move(5100, top, 480, 315);
    top += 480;

    fraPD.Move(120, top, 5520, 2700);
    lblPD.setCaption(QStringLiteral("Doklad"));
    lblPD.Move(120, 270, 1700, 255);
    txtPD.Move(1860, 240, 1500, 315);
    lblDatum.setCaption(QStringLiteral("Datum"));
    lblDatum.setToolTipText(QStringLiteral("Datum vystavení dokladu"));
    lblDatum.Move(120, 660, 1700, 255);
    txtDatum.Move(1860, 630, 1200, 315);
    txtDatum.setMaxLength(10);
    picOd.Move(3120, 630, 315, 315);
    picOd.setPicture(frmKalendar::Picture());
    fraDPH.Move(60, 1020, 5400, 1140);
    chkPDsDPH.setCaption(QStringLiteral("Včetně daně"));
    chkPDsDPH.Move(60, 60, 2400, 255);
    lblZD.setCaption(QStringLiteral("Základ daně"));
    lblZD.Move(60, 420, 1700, 255);
    txtZD.Move(1800, 390, 1500, 315);
    txtZD.setAlignment(vbRightJustify);
    lblD.setCaption(QStringLiteral("Daň"));
    lblD.Move(60, 780, 1700, 255);
    txtD.Move(1800, 750, 1500, 315);
    txtD.setAlignment(vbRightJustify);
    txtZD.setText(QStringLiteral("0,00"));
    txtD.setText(QStringLiteral("0,00"));
    lblUcel.setCaption(QStringLiteral("Účel platby"));
    lblUcel.Move(120, 2250, 1700, 255);
    txtUcelPlatby.Move(1860, 2220, 3540, 315);
    txtUcelPlatby.setMaxLength(100);

    cmdSave.setCaption(QStringLiteral("&Uložit"));
    cmdKonec.setCaption(QStringLiteral("&Konec"));
    cmdSave.Move(3240, fraPD.Top() + fraPD.Height() + 195, 1100, 375);
    cmdKonec.Move(4440, fraPD.Top() + fraPD.Height() + 195, 1100, 375);

    mnuPlatba.setVisible(false);
    for (int p : kPercentages) {
        mnuPR.push_back(std::make_unique<MenuItem>(mnuPlatba, QStringLiteral("mnuPR"), QString::number(p) + QLatin1Char('%'), p));
        mnuPR.back()->Click = [this, p] { mnuPR_Click(p); };
    }

    const auto selectStart = [](TextBox &b) {
        b.setSelStart(0);
        b.setSelLength(10);
    };
    txtCastka.GotFocus = [this, selectStart] {
        selectStart(txtCastka);
        bAmountFocused = true;
    };
    txtZD.GotFocus = [this, selectStart] { selectStart(txtZD); };
    txtD.GotFocus = [this, selectStart] { selectStart(txtD); };
    FORMS_ON(txtCastka, Change);
    FORMS_ON(txtCastka, LostFocus);
    FORMS_ON(txtZD, LostFocus);
    FORMS_ON(txtD, LostFocus);
    FORMS_ON(txtPD, LostFocus);
    FORMS_ON(txtDatum, LostFocus);
    FORMS_ON(chkPDsDPH, Click);
    FORMS_ON(cmd100P, Click);
    FORMS_ON(cmd50P, Click);
    FORMS_ON(cmdProcenta, Click);
    FORMS_ON(picOd, Click);
    FORMS_ON(cmdSave, Click);
    FORMS_ON(cmdKonec, Click);
}

frmFakturyPrijDoklad::~frmFakturyPrijDoklad() = default;

bool frmFakturyPrijDoklad::autoNumbered() const
{
    return cKind == QLatin1String("P") ? modMain::gAutoNumberCashReceipts : modMain::gAutoNumberCashPayments;
}

void frmFakturyPrijDoklad::Zaplat(qint32 inter, const QString &kind)
{
    QPointer<frmFakturyPrijDoklad> f = new frmFakturyPrijDoklad;
    f->Load();
    modMain::TranslateForm(*f);
    try {
        f->fill(inter, kind);
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbOKOnly, modMain::gAppTitle);
        f->Unload();
        return;
    }
    f->Show(vbModal);
    if (f && !f->isUnloaded())
        f->Unload();
}

void frmFakturyPrijDoklad::fill(qint32 inter, const QString &kind)
{
    cKind = kind;
    bReady = false;
    nInter = inter;
    oInvoice = modMain::gDatabase->OpenRecordset(QStringLiteral("Select * from f_vyfa where inter=") + QString::number(inter),
                                                 platform::db::dbOpenSnapshot);
    const auto field = [this](const char *name) {
        return oInvoice->EOF() ? Variant::null() : oInvoice->Fields(QString::fromLatin1(name)).Value();
    };
    const double kc = valueOf(field("Kc")), advance = valueOf(field("ZalohaKc")), paid = valueOf(field("Zaplaceno"));
    txtZaloha.setText(invoicePayments::amountText(advance));
    txtZaplaceno.setText(invoicePayments::amountText(paid));
    nRounding = invoicePayments::dueRounding(kc, advance, textOf(field("Mena")));
    txtZbyva.setText(invoicePayments::amountText(kc + nRounding - advance - paid));
    txtFa.setText(textOf(field("Faktura")));
    txtMena.setText(textOf(field("Mena")));
    txtKc.setText(invoicePayments::amountText(kc));
    txtUcelPlatby.setText(tx("Platba faktury") + QLatin1Char(' ') + txtFa.Text());
    txtDatum.setText(modMain::FormatDateDMY(platform::appClock().now().date()));

    nVatRate = -1;
    const QString setting = kind == QLatin1String("P") ? QStringLiteral("PDsDPH") : QStringLiteral("VDsDPH");
    if (modMain::GetSettingValue(setting, QStringLiteral("0"), true) == QLatin1String("1"))
        chkPDsDPH.setValue(vbChecked);
    const Variant dph = field("Dph");
    const bool withVat = !dph.isNull() && !dph.isEmpty() && dph.toDouble() != 0;
    if (!withVat || !modMain::gVatPayer)
        HideVatPart();
    if (withVat) {
        auto rates = modMain::gDatabase->OpenRecordset(QStringLiteral("select distinct(procdane) as pd from f_vyfb where inter=") +
                                                           QString::number(inter) + QStringLiteral(" and kc<>0"),
                                                       platform::db::dbOpenSnapshot);
        std::vector<double> found;
        for (; !rates->EOF(); rates->MoveNext())
            found.push_back(valueOf(rates->Fields(0).Value()));
        if (found.empty()) {
            nVatRate = -2;
        } else if (found.size() == 1) {
            nVatRate = float(found.front());
            txtCastka.setText(txtZbyva.Text());
            SplitVat();
        }
    }
    if (chkPDsDPH.Value() != vbChecked || !withVat) {
        txtZD.setEnabled(false);
        txtD.setEnabled(false);
        txtCastka.setText(txtZbyva.Text());
    }
    if (autoNumbered()) {
        txtPD.setText(tx("Automaticky"));
        txtPD.setLocked(true);
        txtPD.setBackColor(QColor(240, 240, 240));
    } else {
        txtPD.setLocked(false);
        txtPD.setBackColor(QColor(Qt::white));
    }
    bReady = true;
    setCaption(kind == QLatin1String("P") ? tx("Příjmový doklad") : tx("Výdajový doklad"));
}

void frmFakturyPrijDoklad::HideVatPart()
{
    fraDPH.setVisible(false);
    chkPDsDPH.setValue(vbUnchecked);
    lblUcel.setTop(lblDatum.Top() + 390);
    txtUcelPlatby.setTop(lblUcel.Top() - 30);
    fraPD.setHeight(1515);
    cmdSave.setTop(fraPD.Top() + fraPD.Height() + 195);
    cmdKonec.setTop(fraPD.Top() + fraPD.Height() + 195);
    setHeight(6050);
}

void frmFakturyPrijDoklad::SplitVat()
{
    if (chkPDsDPH.Value() != vbChecked || nVatRate < 0)
        return;
    const double amount = amountOf(txtCastka.Text());
    txtZD.setText(invoicePayments::amountText(amount / (1 + double(nVatRate) / 100)));
    txtD.setText(invoicePayments::amountText(amount - amountOf(txtZD.Text())));
}

void frmFakturyPrijDoklad::warnSeveralRates()
{
    platform::messages().msgBox(tx("Faktura obsahuje různá procenta daně. Naveďte správnou částku základu daně a daň."),
                                platform::vbExclamation, Caption());
    // The dialog becomes active again as the warning closes: that is no new activation.
    afterWarning_ = true;
}

void frmFakturyPrijDoklad::Form_Activate()
{
    txtCastka.SetFocus();
    if (std::exchange(afterWarning_, false))
        return;
    if (chkPDsDPH.Value() == vbChecked && nVatRate == -1)
        warnSeveralRates();
}

void frmFakturyPrijDoklad::txtCastka_Change()
{
    if (!bAmountFocused)
        SplitVat();
}

void frmFakturyPrijDoklad::txtCastka_LostFocus()
{
    bAmountFocused = false;
    txtCastka.setText(numberText(txtCastka.Text()));
    SplitVat();
}

void frmFakturyPrijDoklad::txtZD_LostFocus() { txtZD.setText(numberText(txtZD.Text())); }

void frmFakturyPrijDoklad::txtD_LostFocus() { txtD.setText(numberText(txtD.Text())); }

void frmFakturyPrijDoklad::txtPD_LostFocus()
{
    if (txtPD.Locked())
        return;
    txtPD.setText(QString::number(qint64(std::floor(amountOf(txtPD.Text())))));
}

void frmFakturyPrijDoklad::txtDatum_LostFocus() { txtDatum.setText(modMain::NormalizeDateInput(txtDatum.Text())); }

void frmFakturyPrijDoklad::picOd_Click()
{
    frmKalendar::Run(txtDatum);
    txtDatum_LostFocus();
}

void frmFakturyPrijDoklad::cmd100P_Click() { txtCastka.setText(txtZbyva.Text()); }

void frmFakturyPrijDoklad::cmd50P_Click() { txtCastka.setText(invoicePayments::shareOfRemaining(txtZbyva.Text(), 50)); }

void frmFakturyPrijDoklad::cmdProcenta_Click() { PopupMenu(mnuPlatba); }

void frmFakturyPrijDoklad::mnuPR_Click(int percent)
{
    txtCastka.setText(invoicePayments::shareOfRemaining(txtZbyva.Text(), percent));
}

void frmFakturyPrijDoklad::chkPDsDPH_Click()
{
    if (!bReady)
        return;
    const bool on = chkPDsDPH.Value() == vbChecked;
    txtZD.setEnabled(on);
    txtD.setEnabled(on);
    if (on) {
        SplitVat();
        if (nVatRate == -1)
            warnSeveralRates();
    } else {
        txtZD.setText(QStringLiteral("0,00"));
        txtD.setText(QStringLiteral("0,00"));
    }
}

void frmFakturyPrijDoklad::refuse(const QString &text) { platform::messages().msgBox(text, platform::vbInformation, Caption()); }

void frmFakturyPrijDoklad::cmdSave_Click()
{
    const bool withVat = chkPDsDPH.Value() == vbChecked;
    const double amount = amountOf(txtCastka.Text());
    const double vat = amountOf(txtD.Text());
    if (withVat && amount != modMain::RoundNumber(amountOf(txtZD.Text()) + vat, 5, 0)) {
        refuse(tx("Celková částka neodpovídá základu daně a dani."));
        return;
    }
    if (invoicePayments::remainingAfter(amountOf(txtKc.Text()) + nRounding, amountOf(txtZaloha.Text()), amountOf(txtZaplaceno.Text()),
                                        amount) < 0) {
        refuse(tx("Částka platby je vyšší něž částka která zbývá zaplatit."));
        txtCastka.SetFocus();
        txtCastka.setSelStart(0);
        txtCastka.setSelLength(int(txtCastka.Text().size()));
        return;
    }
    if (amount <= 0) {
        refuse(tx("Částka platby musí být větší než 0."));
        return;
    }
    const bool automatic = autoNumbered();
    const qint64 typed = automatic ? 0 : qint64(std::floor(amountOf(txtPD.Text())));
    if (!automatic && typed == 0) {
        const documentEditor::NumberingPlace place = documentEditor::CashNumberingPlace(cKind == QLatin1String("P"));
        refuse(tx("Číslo dokladu musí být vyplněno.") + QStringLiteral("\r\n") +
               documentEditor::WhereNumberingIsSwitchedOn(place.page, place.numberingSwitch));
        return;
    }
    // The document and its payment row need a date.
    bool dateOk = false;
    const QDate date = modMain::ParseDateDMY(modMain::NormalizeDateInput(txtDatum.Text()), &dateOk);
    if (!dateOk) {
        refuse(tx("Zadejte platné datum dokladu."));
        txtDatum.SetFocus();
        return;
    }
    const QString question = cKind == QLatin1String("P") ? QStringLiteral("Vystavit a vytisknout nový příjmový doklad?")
                                                         : QStringLiteral("Vystavit a vytisknout nový výdajový doklad?");
    if (platform::messages().msgBox(modMain::TranslateText(question), platform::vbYesNo, Caption()) != platform::vbYes)
        return;

    invoicePayments::CashPayment p;
    p.invoice = nInter;
    p.kind = cKind;
    p.number = automatic ? 0 : qint32(typed);
    p.date = date;
    p.purpose = txtUcelPlatby.Text();
    p.currency = txtMena.Text();
    p.invoiceNumber = txtFa.Text();
    p.amount = amount;
    p.vat = vat;
    p.withVat = withVat;
    // The numbers are drawn inside the payment's transaction, so a failed payment takes none.
    invoicePayments::CashPaymentResult r;
    for (;;) {
        r = invoicePayments::writeCashPayment(p, platform::appClock().now().date());
        if (r.status != invoicePayments::CashPaymentResult::Locked)
            break;
        if (platform::messages().msgBox(tx("Při ukládání záznamu došlo k chybě") + QStringLiteral("\r\n") + r.error,
                                        platform::vbRetryCancel | platform::vbInformation, modMain::gAppTitle) != platform::vbRetry)
            return;
    }
    if (r.status == invoicePayments::CashPaymentResult::Duplicate) {
        platform::messages().msgBox(cashDocument::duplicateNumberText(r.number),
                                    platform::vbExclamation, Caption());
        return;
    }
    if (r.status != invoicePayments::CashPaymentResult::Written) {
        platform::messages().msgBox(tx("Při ukládání záznamu došlo k chybě") + QStringLiteral("\r\n") + r.error, platform::vbOKOnly,
                                    modMain::gAppTitle);
        return;
    }
    if (printDocument())
        printDocument()(r.inter);
    oInvoice.reset();
    if (frmFakturyPreVyf *o = modMain::LoadedInvoiceList(cKind == QLatin1String("P") ? QStringLiteral("V") : QStringLiteral("P")))
        o->cmdRef_Click();
    Unload();
}

void frmFakturyPrijDoklad::cmdKonec_Click() { Unload(); }

void frmFakturyPrijDoklad::Form_KeyDown(int &KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    editorkeys::DialogKeyDown(*this, KeyCode);
}
