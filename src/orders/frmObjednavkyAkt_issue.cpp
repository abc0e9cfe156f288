// The issue of an order's or job's number from its series: the window's questions and
// messages around the numbering core the invoices use, and the number field's offer to
// drop a series once numbering of the side is switched off.

#include "frmObjednavkyAkt.h"

#include "common/modMain.h"
#include "common/modMain_state.h"

#include "platform/core/services.h"
#include "platform/db/dao.h"

using namespace platform::forms;
using namespace orderRecord;

namespace {

QString tx(const QString &s) { return modMain::TranslateText(s); }
QString tx(const char *s) { return modMain::TranslateText(QString::fromUtf8(s)); }
QString u(const char *s) { return QString::fromUtf8(s); }

} // namespace

void frmObjednavkyAkt::bindIssueEvents()
{
    FORMS_ON(cmdVystavit, Click);
    FORMS_ON(cmdVystavitT, Click);
    FORMS_ON(txtObj, GotFocus);
}

invoiceIssue::Result frmObjednavkyAkt::issueNumber()
{
    return invoiceIssue::issue(issueKind(nStrana_), txtObjRada.Text(), nInter, platform::appClock().now().date().year());
}

void frmObjednavkyAkt::issueFailed(const QString &error)
{
    platform::messages().msgBox(tx(u("Při vystavení ") + sideWord(nStrana_) + u(" došlo k chybě!")) + QStringLiteral("\r\n") +
                                    error,
                                platform::vbCritical | platform::vbOKOnly, Caption());
}

void frmObjednavkyAkt::showIssued(const invoiceIssue::Result &r)
{
    using invoiceIssue::Result;
    const auto warn = [this](const QString &text) {
        platform::messages().msgBox(text, platform::vbExclamation | platform::vbOKOnly, Caption());
    };
    const QString series = txtObjRada.Text();
    switch (r.status) {
    case Result::Issued:
        txtObj.setText(r.number);
        cmbObjRada.setLocked(true);
        cmbObjRada.setBackColor(systemColor(vbButtonFace));
        cmdVystavit.setVisible(false);
        cmdVystavitT.setVisible(false);
        break;
    case Result::SeriesMissing:
        warn(tx("Číselná řada") + QStringLiteral(" ") + series + QStringLiteral(" ") +
             tx("nebyla nalezena v definici systému. Zkontrolujte nastavení parametrů"));
        break;
    case Result::Denied:
        warn(tx("Číselná řada") + QStringLiteral(" ") + series + QStringLiteral(" ") +
             tx(u("není přihlášenému uživateli povolena. ") + sideNoun(nStrana_) + u(" nebyla vystavena.")));
        break;
    case Result::Taken:
        warn(tx(sideNoun(nStrana_) + u(" s číslem")) + QStringLiteral(" ") + r.number + QStringLiteral(" ") +
             tx("již existuje. Změňte číselnou řadu v parametrech systému."));
        break;
    case Result::Locked:
    case Result::Failed:
        issueFailed(r.error);
        break;
    }
}

void frmObjednavkyAkt::cmdVystavit_Click()
{
    const bool job = nStrana_ == Job;
    const QString accusative = job ? u("zakázku") : u("objednávku");
    // A document numbered at its save is numbered without questions.
    if (txtObj.Tag() != QLatin1String("Save")) {
        if (!txtObj.Text().isEmpty()) {
            platform::messages().msgBox(tx(sideNoun(nStrana_) + u(" již byla vystavena.")),
                                        platform::vbInformation | platform::vbOKOnly, Caption());
            return;
        }
        if (bChanged) {
            if (platform::messages().msgBox(tx(u("Údaje byly změněny. Uložit změny a vystavit ") + accusative + u("?")),
                                            platform::vbYesNo, Caption()) != platform::vbYes)
                return;
            cmdUlozit_Click();
            if (bChanged) {
                platform::messages().msgBox(tx("Uložení změn neproběhlo. Nelze pokračovat."),
                                            platform::vbExclamation | platform::vbOKOnly, Caption());
                return;
            }
        } else if (platform::messages().msgBox(tx(u("Vystavit ") + accusative + u("?")), platform::vbYesNo, Caption()) !=
                   platform::vbYes) {
            return;
        }
        try {
            if (modMain::gDatabase
                    ->OpenRecordset(QStringLiteral("select * from F_ObjA where Inter=") + QString::number(nInter),
                                    platform::db::dbOpenSnapshot)
                    ->EOF()) {
                platform::messages().msgBox(
                    tx(u("Údaje ") + sideWord(nStrana_) + u(" nebyly dosud uloženy. Uložte změny a vystavení opakujte.")),
                    platform::vbInformation | platform::vbOKOnly, Caption());
                return;
            }
        } catch (const platform::VbError &e) {
            issueFailed(e.description());
            return;
        }
    }
    invoiceIssue::Result r;
    for (;;) {
        r = issueNumber();
        if (r.status != invoiceIssue::Result::Locked)
            break;
        // Another station holds the file: asked before anything began.
        if (platform::messages().msgBox(tx(u("Při vystavení ") + sideWord(nStrana_) + u(" došlo k chybě!")) +
                                            QStringLiteral("\r\n") + r.error,
                                        platform::vbRetryCancel | platform::vbInformation, Caption()) != platform::vbRetry)
            return;
    }
    showIssued(r);
}

void frmObjednavkyAkt::cmdVystavitT_Click()
{
    // The focus moves first, so an open cell editor commits its value; a hidden issue
    // button (a template's frame) cannot take it, this button does instead.
    if (cmdVystavit.Visible() && cmdVystavit.Enabled() && fraLBtn.Visible())
        cmdVystavit.SetFocus();
    else
        cmdVystavitT.SetFocus();
    cmdVystavit_Click();
}

void frmObjednavkyAkt::txtObj_GotFocus()
{
    if (!bIsLoaded || txtObjRada.Text().isEmpty() || seriesNumbered())
        return;
    if (platform::messages().msgBox(tx("Automatické číslování bylo vypnuto.") + QStringLiteral("\r\n") +
                                        tx("Zrušit nastavenou řadu?"),
                                    platform::vbYesNo | platform::vbQuestion, modMain::gAppTitle) != platform::vbYes)
        return;
    cmbObjRada.Clear();
    cmbObjRada.setLocked(true);
    cmbObjRada.setBackColor(systemColor(vbButtonFace));
    // Without numbering the combo is never shown, so the save takes the series from
    // here; emptied, it is dropped and not offered again.
    txtObjRada.setText(QString());
    bChanged = true;
}
