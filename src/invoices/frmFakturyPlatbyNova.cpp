#include "frmFakturyPlatbyNova.h"

#include "rules/invoicePayments.h"

#include "common/editorKeys.h"
#include "common/frmKalendar.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"

using namespace platform::forms;
using platform::Variant;
using invoicePayments::amountOf;

namespace {

QString tx(const char *text) { return modMain::TranslateText(QString::fromUtf8(text)); }

double valueOf(const Variant &v) { return v.isNull() || v.isEmpty() ? 0.0 : v.toDouble(); }

} // namespace

frmFakturyPlatbyNova::frmFakturyPlatbyNova()
    : Form(QStringLiteral("frmFakturyPlatbyNova")), lblFa(*this, QStringLiteral("lblFa")), lblKc(*this, QStringLiteral("lblKc")),
      lblZaloha(*this, QStringLiteral("lblZaloha")), lblZaplaceno(*this, QStringLiteral("lblZaplaceno")),
      lblZbyva(*this, QStringLiteral("lblZbyva")), lblNova(*this, QStringLiteral("lblNova")),
      lblDPlatby(*this, QStringLiteral("lblDPlatby")), lblPozn(*this, QStringLiteral("lblPozn")),
      txtFa(*this, QStringLiteral("txtFa")), txtKc(*this, QStringLiteral("txtKc")), txtZaloha(*this, QStringLiteral("txtZaloha")),
      txtZaplaceno(*this, QStringLiteral("txtZaplaceno")), txtZbyva(*this, QStringLiteral("txtZbyva")),
      txtNova(*this, QStringLiteral("txtNova")), txtDPlatby(*this, QStringLiteral("txtDPlatby")),
      txtPozn(*this, QStringLiteral("txtPozn")), cmdZaplaceno(*this, QStringLiteral("cmdZaplaceno")),
      cmdZaplacenoPul(*this, QStringLiteral("cmdZaplacenoPul")), picOd(*this, QStringLiteral("picOd")),
      cmdSave(*this, QStringLiteral("cmdSave")), cmdKonec(*this, QStringLiteral("cmdKonec"))
{
    setMdiChild(false);
    setFixedBorder(true);
    setKeyPreview(true);
    setClientSize(5400, 3720);
    setCaption(QStringLiteral("Nová platba"));
    const struct { Label *l; const char *caption; TextBox *box; bool editable; } rows[] = {
        {&lblFa, "Faktura", &txtFa, false},
        {&lblKc, "Celková částka", &txtKc, false},
        {&lblZaloha, "Zálohově zaplaceno", &txtZaloha, false},
        {&lblZaplaceno, "Zaplaceno", &txtZaplaceno, false},
        {&lblZbyva, "Zbývá zaplatit", &txtZbyva, false},
        {&lblNova, "Nová platba", &txtNova, true},
        {&lblDPlatby, "Datum úhrady", &txtDPlatby, true},
        {&lblPozn, "Poznámka", &txtPozn, true},
    };
    double top = 120;
    for (const auto &r : rows) {
        r.l->setCaption(QString::fromUtf8(r.caption));
        r.l->Move(120, top + 30, 1700, 255);
        r.box->Move(1860, top, r.box == &txtPozn ? 3420 : 1700, 315);
        if (!r.editable) {
            r.box->setLocked(true);
            r.box->setBackColor(QColor(240, 240, 240));
            r.box->setTabStop(false);
        }
        if (r.box != &txtFa && r.box != &txtPozn && r.box != &txtDPlatby)
            r.box->setAlignment(vbRightJustify);
        top += 390;
    }
    txtDPlatby.setMaxLength(10);
    txtPozn.setMaxLength(80);
    cmdZaplaceno.setCaption(QStringLiteral("100%"));
    cmdZaplaceno.setToolTipText(QStringLiteral("Zaplaceno vše"));
    cmdZaplaceno.Move(3660, 120 + 5 * 390, 750, 315);
    cmdZaplacenoPul.setCaption(QStringLiteral("50%"));
    cmdZaplacenoPul.setToolTipText(QStringLiteral("Zaplacena polovina"));
    cmdZaplacenoPul.Move(4470, 120 + 5 * 390, 750, 315);
    picOd.Move(3660, 120 + 6 * 390, 315, 315);
    picOd.setPicture(frmKalendar::Picture());
    cmdSave.setCaption(QStringLiteral("&Uložit"));
    cmdSave.Move(2940, 3240, 1100, 375);
    cmdKonec.setCaption(QStringLiteral("&Konec"));
    cmdKonec.Move(4180, 3240, 1100, 375);
    txtNova.GotFocus = [this] {
        txtNova.setSelStart(0);
        txtNova.setSelLength(10);
    };
    txtDPlatby.GotFocus = [this] {
        txtDPlatby.setSelStart(0);
        txtDPlatby.setSelLength(10);
    };
    FORMS_ON(txtNova, LostFocus);
    FORMS_ON(txtDPlatby, LostFocus);
    FORMS_ON(cmdZaplaceno, Click);
    FORMS_ON(cmdZaplacenoPul, Click);
    FORMS_ON(picOd, Click);
    FORMS_ON(cmdSave, Click);
    FORMS_ON(cmdKonec, Click);
}

void frmFakturyPlatbyNova::Zaplat(qint32 inter, bool firstPayment)
{
    Load();
    modMain::TranslateForm(*this);
    nInter = inter;
    bOK = false;
    auto head = modMain::gDatabase->OpenRecordset(QStringLiteral("Select * from f_vyfa where inter=") + QString::number(inter),
                                                  platform::db::dbOpenSnapshot);
    double paid = 0;
    if (!firstPayment) {
        auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("Select sum(platba) as zaplaceno from ") +
                                                        invoicePayments::workTable(),
                                                    platform::db::dbOpenSnapshot);
        if (!rs->EOF())
            paid = valueOf(rs->Fields(0).Value());
    }
    double kc = 0, advance = 0;
    cSmer = QStringLiteral("V");
    if (!head->EOF()) {
        const Variant smer = head->Fields(QStringLiteral("Smer")).Value();
        if (!smer.isNull() && !smer.toString().trimmed().isEmpty())
            cSmer = smer.toString();
        kc = valueOf(head->Fields(QStringLiteral("Kc")).Value());
        advance = valueOf(head->Fields(QStringLiteral("ZalohaKc")).Value());
        const Variant mena = head->Fields(QStringLiteral("Mena")).Value();
        nRounding = invoicePayments::dueRounding(kc, advance, mena.isNull() ? QString() : mena.toString());
        const Variant fa = head->Fields(QStringLiteral("Faktura")).Value();
        txtFa.setText(fa.isNull() ? QString() : fa.toString());
    }
    txtZaloha.setText(invoicePayments::amountText(advance));
    txtZaplaceno.setText(invoicePayments::amountText(paid));
    txtZbyva.setText(invoicePayments::amountText(kc + nRounding - advance - paid));
    txtKc.setText(invoicePayments::amountText(kc));
    txtNova.setText(txtZbyva.Text());
    if (cSmer == QLatin1String("P")) {
        lblZaplaceno.setCaption(tx("Uhrazeno"));
        lblZbyva.setCaption(tx("Zbývá uhradit"));
        lblNova.setCaption(tx("Nová úhrada"));
    }
    txtDPlatby.setText(modMain::FormatDateDMY(platform::appClock().now().date()));
    Show(vbModal);
}

void frmFakturyPlatbyNova::Form_Activate() { txtNova.SetFocus(); }

void frmFakturyPlatbyNova::txtNova_LostFocus() { txtNova.setText(invoicePayments::normalisedAmount(txtNova.Text())); }

void frmFakturyPlatbyNova::txtDPlatby_LostFocus() { txtDPlatby.setText(modMain::NormalizeDateInput(txtDPlatby.Text())); }

void frmFakturyPlatbyNova::cmdZaplaceno_Click() { txtNova.setText(txtZbyva.Text()); }

void frmFakturyPlatbyNova::cmdZaplacenoPul_Click() { txtNova.setText(invoicePayments::halfOfRemaining(txtZbyva.Text())); }

void frmFakturyPlatbyNova::picOd_Click()
{
    frmKalendar::Run(txtDPlatby);
    txtDPlatby_LostFocus();
}

void frmFakturyPlatbyNova::cmdSave_Click()
{
    const double remaining = invoicePayments::remainingAfter(amountOf(txtKc.Text()) + nRounding, amountOf(txtZaloha.Text()),
                                                             amountOf(txtZaplaceno.Text()), amountOf(txtNova.Text()));
    if (remaining < 0) {
        platform::messages().msgBox(invoicePayments::overpaymentText(cSmer, false), platform::vbInformation, Caption());
        txtNova.SetFocus();
        txtNova.setSelStart(0);
        txtNova.setSelLength(int(txtNova.Text().size()));
        return;
    }
    // A payment without a date would leave the invoice's date of payment empty.
    bool ok = false;
    modMain::ParseDateDMY(modMain::NormalizeDateInput(txtDPlatby.Text()), &ok);
    if (!ok) {
        platform::messages().msgBox(tx("Zadejte platné datum úhrady."), platform::vbInformation, Caption());
        txtDPlatby.SetFocus();
        return;
    }
    bOK = true;
    Hide();
}

void frmFakturyPlatbyNova::cmdKonec_Click()
{
    bOK = false;
    Hide();
}

void frmFakturyPlatbyNova::Form_KeyDown(int &KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    editorkeys::DialogKeyDown(*this, KeyCode);
}
