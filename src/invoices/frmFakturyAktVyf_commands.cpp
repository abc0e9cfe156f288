// The editor's document commands: the issue of the number, OK, Save, Save and new,
// Print and E-mail, and the series combo.

#include "frmFakturyAktVyf.h"
#include "rules/userRights.h"
#include "rules/invoiceIssue.h"
#include "invoiceMail.h"
#include "invoicePrintDispatch.h"

#include "rules/modMain_locks.h"
#include "frames/popups_env.h"
#include "frames/popups_holder.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/waitwindows.h"
#include "printing/frmTisk.h"

#include "platform/core/services.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"

#include <QPointer>


using namespace platform::forms;

namespace {

QString tx(const char *s) { return modMain::TranslateText(QString::fromUtf8(s)); }
QString lit(const QString &s) { return modMain::ToSqlLiteral(platform::Variant(s)); }

const char *const kEmailItemsForSeveral[] = {"popVF_EmailFakturaJednotlive", "popVF_EmailFakturaSouhrnne",
                                             "popVF_PDFfakturaJednotlive", "popVF_PDFfakturaSouhrnne"};

} // namespace


void frmFakturyAktVyf::bindCommandEvents()
{
    FORMS_ON(cmdVystavit, Click);
    FORMS_ON(cmdVystavitT, Click);
    FORMS_ON(cmdOK, Click);
    FORMS_ON(cmdUlozit, Click);
    FORMS_ON(cmdUlozitAnova, Click);
    FORMS_ON(cmdTisk, Click);
    FORMS_ON(cmdEmal, Click);
    FORMS_ON(cmbFaRada, Click);
    // The e-mail menu lists the definitions the invoice overview fills; it waits for
    // the overview's follow-up commands as that overview's own e-mail items do.
    cmdEmal.setEnabled(popups::itemAllowed(QStringLiteral("cmdEmal")));
}

bool frmFakturyAktVyf::OpenHere(qint32 inter)
{
    for (Form *f : Form::loadedForms())
        if (auto *e = dynamic_cast<frmFakturyAktVyf *>(f); e && !e->isUnloaded() && e->nInter == inter)
            return true;
    return false;
}

bool frmFakturyAktVyf::RefuseWhileOpenHere(qint32 inter) { return modMain::RefuseRecordHeldHere(OpenHere(inter)); }

frmFakturyAktVyf *frmFakturyAktVyf::OpenNew(const QString &smer, const QString &rada)
{
    if (!modMain::SeriesAllowedAtClick(modMain::InvoiceSeriesPrefix(smer), rada, {}))
        return nullptr;
    QPointer<frmFakturyAktVyf> f = new frmFakturyAktVyf;
    f->setFunkce(Mode::New);
    f->setSmer(smer);
    f->setRada(rada);
    f->Show();
    return f && !f->isUnloaded() ? f.data() : nullptr;
}

// ---- the issue ----

void frmFakturyAktVyf::cmdVystavit_Click()
{
    const auto say = [this](const QString &text, int style) {
        platform::messages().msgBox(text, style | platform::vbOKOnly, Caption());
    };
    const bool fromSave = txtFa.Tag() == QLatin1String("Save");
    if (!fromSave) {
        if (!txtFa.Text().trimmed().isEmpty()) {
            say(tx("Faktura již byla vystavena."), platform::vbInformation);
            return;
        }
        if (bChanged) {
            if (platform::messages().msgBox(tx("Údaje byly změněny. Uložit změny a vystavit fakturu?"),
                                            platform::vbYesNo | platform::vbQuestion, Caption()) != platform::vbYes)
                return;
            cmdUlozit_Click();
            if (bChanged) {
                say(tx("Uložení změn neproběhlo. Nelze pokračovat."), platform::vbExclamation);
                return;
            }
        } else if (platform::messages().msgBox(tx("Vystavit fakturu?"), platform::vbYesNo | platform::vbQuestion, Caption()) !=
                   platform::vbYes) {
            return;
        }
        try {
            if (modMain::gDatabase
                    ->OpenRecordset(QStringLiteral("select * from F_VyfA Where Inter=") + QString::number(nInter),
                                    platform::db::dbOpenSnapshot)
                    ->EOF()) {
                say(tx("Údaje faktury nebyly dosud uloženy. Uložte změny a vystavení opakujte."), platform::vbInformation);
                return;
            }
        } catch (const platform::VbError &e) {
            say(tx("Při vystavení faktury došlo k chybě!") + QStringLiteral("\r\n") + e.description(), platform::vbExclamation);
            return;
        }
    }
    const QString series = cmbFaRada.Text();
    invoiceIssue::Result r;
    for (;;) {
        r = invoiceIssue::issue(Smer(), series, nInter, platform::appClock().now().date().year());
        if (r.status != invoiceIssue::Result::Locked)
            break;
        // Another station holds the file: asked before anything began.
        if (platform::messages().msgBox(tx("Při vystavení faktury došlo k chybě!") + QStringLiteral("\r\n") + r.error,
                                        platform::vbRetryCancel | platform::vbInformation, Caption()) != platform::vbRetry)
            return;
    }
    switch (r.status) {
    case invoiceIssue::Result::Issued:
        txtFa.setText(r.number);
        cmbFaRada.setLocked(true);
        cmbFaRada.setBackColor(systemColor(vbButtonFace));
        cmdVystavit.setVisible(false);
        cmdVystavitT.setVisible(false);
        break;
    case invoiceIssue::Result::SeriesMissing:
        say(tx("Číselná řada") + QStringLiteral(" ") + series + QStringLiteral(" ") +
                tx("nebyla nalezena v definici systému. Zkontrolujte nastavení parametrů"),
            platform::vbExclamation);
        break;
    case invoiceIssue::Result::Denied:
        say(tx("Číselná řada") + QStringLiteral(" ") + series + QStringLiteral(" ") +
                tx("není přihlášenému uživateli povolena. Faktura nebyla vystavena."),
            platform::vbExclamation);
        break;
    case invoiceIssue::Result::Taken:
        say(tx("Faktura s číslem") + QStringLiteral(" ") + r.number + QStringLiteral(" ") +
                tx("již existuje. Změňte číselnou řadu v parametrech systému."),
            platform::vbExclamation);
        break;
    case invoiceIssue::Result::Locked:
    case invoiceIssue::Result::Failed:
        say(tx("Při vystavení faktury došlo k chybě!") + QStringLiteral("\r\n") + r.error, platform::vbExclamation);
        break;
    }
}

void frmFakturyAktVyf::cmdVystavitT_Click()
{
    cmdVystavit.SetFocus();
    cmdVystavit_Click();
}

// ---- OK, Save, Save and new ----

void frmFakturyAktVyf::cmdOK_Click()
{
    SaveInvoice();
    if (bSaved)
        Unload();
}

void frmFakturyAktVyf::cmdUlozit_Click()
{
    SaveInvoice();
    if (!bSaved)
        return;
    SaveBox::ShowNotice();
    bChanged = false;
}

void frmFakturyAktVyf::cmbFaRada_Click() { bChanged = true; }

void frmFakturyAktVyf::cmdUlozitAnova_Click()
{
    cmdUlozit_Click();
    if (!bSaved)
        return;
    if (!PostToStock())
        return;
    bIsLoaded = false;
    cDomesticCurrency = modMain::gHomeCurrency;
    try {
        nInter = modMain::NextCounterValue(QStringLiteral("Inter"));
    } catch (const std::exception &e) {
        // The next invoice cannot be set up; the one saved stays saved.
        nInter = 0;
        setFunkce(Mode::New);
        failLoad(QString::fromUtf8(e.what()));
        return;
    }
    // No number for the next invoice: the window closes by its timer without questions.
    if (nInter == 0)
        tmrUnload.setEnabled(true);
    for (TextBox *t : {&txtFa, &txtPozn, &txtIcoOdb, &txtDicOdb, &txtIcDphOdb, &txtNazevOdb, &txtJmenoOdb, &txtUliceOdb,
                       &txtMestoOdb, &txtPscOdb, &txtStatOdb})
        t->setText(QString());
    chkPrijemce.setValue(vbUnchecked);
    const auto firstCode = [](const QString &list) {
        auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("select hodnota from S_CisB where ciselnik=") + lit(list) +
                                                        QStringLiteral(" order by tridit"),
                                                    platform::db::dbOpenSnapshot);
        return rs->EOF() ? QString() : rs->Fields(0).Value().toString();
    };
    txtKSymbol.setText(firstCode(QStringLiteral("ks")));
    txtFUhrady.setText(firstCode(QStringLiteral("formauhrady")));
    for (TextBox *t : {&txtKSmlouva, &txtDruhUctovani, &txtSkup, &txtBaleni, &txtZpDopr, &txtHmotnost})
        t->setText(QString());
    if (Smer() == QLatin1String("V")) {
        const QDate today = platform::appClock().now().date();
        txtDVystaveni.setText(modMain::FormatDateDMY(today));
        txtDUZP.setText(modMain::FormatDateDMY(today));
        txtDSplatnosti.setText(modMain::FormatDateDMY(today.addDays(nDueDays)));
    }
    txtZaloha.setText(QString());
    for (TextBox *t : {&txtZalKc, &txtZalZD, &txtZalD})
        t->setText(QStringLiteral("0.00"));
    for (int i : txtSkupina.indexes())
        txtSkupina(i).setText(QString());
    FillDefaultTexts();
    flg.setRows(1);
    cmdAdd_Click(0);
    RecalcTotals();
    ApplySeries();
    setFunkce(Mode::New);
    bChanged = false;
    bIsLoaded = true;
}

// ---- Print and E-mail ----

// Saves first when there are changes or the number waits for the first save.
void frmFakturyAktVyf::saveBeforeOutput()
{
    if (bChanged || (txtFa.Tag() == QLatin1String("Save") && txtFa.Text().trimmed().isEmpty()))
        cmdUlozit_Click();
}

bool frmFakturyAktVyf::storedOrSaved()
{
    if (!modMain::gDatabase
             ->OpenRecordset(QStringLiteral("select * from F_VyfA where Inter=") + modMain::ToSqlLiteral(platform::Variant(nInter)),
                             platform::db::dbOpenSnapshot)
             ->EOF())
        return true;
    cmdUlozit_Click();
    return bSaved;
}

void frmFakturyAktVyf::cmdTisk_Click()
{
    saveBeforeOutput();
    if (bChanged && !bSaved)
        return;
    if (!storedOrSaved())
        return;
    const auto say = [this](const char *text, int icon) {
        if (beepHook())
            beepHook()();
        else
            modMain::SoundBeep(400, 150);
        platform::messages().msgBox(tx(text), icon | platform::vbOKOnly, Caption());
    };
    const bool paymentDocument = txtDruhFa.Text() == tx("Doklad o přijetí platby");
    if (!txtFa.Text().trimmed().isEmpty() && Smer() == QLatin1String("V")) {
        const bool taxPointChecked = !paymentDocument && txtDruhFa.Text() != tx("Zálohová") && modMain::gVatPayer;
        const invoiceRecord::PrintDateCheck check = invoiceRecord::checkPrintDates(txtDVystaveni.Text(), txtDUZP.Text(), taxPointChecked);
        if (check == invoiceRecord::PrintDateCheck::NoIssueDate) {
            say("Datum vystavení musí být vyplněno.", platform::vbExclamation);
            return;
        }
        if (check == invoiceRecord::PrintDateCheck::TaxPointEarly)
            say("UPOZORNĚNÍ: Datum zdanitelného plnění předchází datum vystavení faktury o více jak 15 dní.",
                platform::vbInformation);
        if (check == invoiceRecord::PrintDateCheck::TaxPointAfterIssue) {
            say("Datum zdanitelného plnění nemůže být vyšší než datum vystavení.", platform::vbExclamation);
            return;
        }
    }
    try {
        invoicePrintDispatch::RebuildWorkingCopy(*modMain::gDatabase, nInter);
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation | platform::vbOKOnly, Caption());
        return;
    }
    if (paymentDocument)
        frmTisk::instance().TiskDDPP(nInter, true);
    else
        frmTisk::instance().TiskFaktury(1, nInter, QString(), true);
}

void frmFakturyAktVyf::cmdEmal_Click()
{
    if (!popups::entryPoints().issuedInvoiceList)
        return;
    saveBeforeOutput();
    if (!storedOrSaved())
        return;
    popups::PopupHolder *menu = popups::holder(QStringLiteral("frmMenu"));
    if (!menu)
        return;
    // The lists of definitions, also when the invoice overview has not filled them.
    try {
        invoiceMail::FillDefinitionMenus(invoiceMail::DefinitionNames());
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation, Caption());
        return;
    }
    MenuItem &popup = *menu->item(QStringLiteral("popVF_email"));
    popup.setTag(QString::number(nInter));
    for (const char *name : kEmailItemsForSeveral)
        menu->item(QString::fromLatin1(name))->setVisible(false);
    menu->show(*this, popup);
    popup.setTag(QString());
    for (const char *name : kEmailItemsForSeveral)
        menu->item(QString::fromLatin1(name))->setVisible(true);
}
