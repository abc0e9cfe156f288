// The stock menu: the receipt and issue windows, the stock closing, which ends a
// stock period, and the start of a stocktaking.

#include "app/frmMain.h"
#include "rules/modArchive.h"
#include "rules/modMain_locks.h"

#include "common/modMain.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"
#include "warehouse/frmSkladCenikPre.h"
#include "warehouse/frmSkladImport.h"
#include "warehouse/frmSkladInventura.h"
#include "warehouse/frmSkladPohyby.h"
#include "warehouse/frmSkladStav.h"
#include "warehouse/frmSkladPrijem.h"
#include "warehouse/frmSkladVydej.h"
#include "rules/modStockLedger.h"
#include "warehouse/stockLocks.h"

using namespace modMain;
using platform::Variant;

void frmMain::mnuSkladUzaverka_Click()
{
    const QString title = TranslateText(QStringLiteral("Uzávěrka skladu"));
    if (RefuseInArchive(title))
        return;
    if (platform::messages().msgBox(
            TranslateText(QStringLiteral("Provést uzávěrku ?")) + QStringLiteral("\r\n") +
                TranslateText(QStringLiteral("Příjmové a výdajové doklady vystavené do dnešního dne včetně, již nebude možné opravovat.")),
            platform::vbYesNo, title) != platform::vbYes)
        return;
    if (stocklocks::RefusedWhileOthersWork({"SP", "SV", "SI"}, title))
        return;
    // The closing runs only under its own lock: a second station closing at the same
    // moment is refused by the lock service.
    if (!EnterFunction(QStringLiteral("SU"), title, false))
        return;
    platform::forms::setMousePointer(platform::forms::vbHourglass);
    try {
        gWorkspace->BeginTrans();
        try {
            modStockLedger::closePeriod(platform::appClock().today());
            gWorkspace->CommitTrans();
        } catch (...) {
            gWorkspace->Rollback();
            throw;
        }
    } catch (const platform::VbError &e) {
        LeaveFunction(QStringLiteral("SU"), title);
        platform::forms::setMousePointer(platform::forms::vbDefault);
        platform::messages().msgBox(
            TranslateText(QStringLiteral("Při provádění uzávěrky došlo k chybě. Uzávěrka nebyla provedena.")) +
                QStringLiteral("\r\n") + e.description(),
            platform::vbOKOnly, gAppTitle);
        return;
    }
    LeaveFunction(QStringLiteral("SU"), title);
    platform::forms::setMousePointer(platform::forms::vbDefault);
    platform::messages().msgBox(TranslateText(QStringLiteral("Uzávěrka skladu byla provedena.")), platform::vbInformation, title);
}

void frmMain::mnuSkladInventura_Click()
{
    const QString title = TranslateText(QStringLiteral("Inventura skladu"));
    if (RefuseInArchive(title))
        return;
    if (stocklocks::RefusedWhileOthersWork({"SP", "SV", "SU"}, title))
        return;
    // The lock comes before the working table: rows left there belong to a stocktaking
    // that no live station runs any more, and only then may they go.
    if (!EnterFunction(QStringLiteral("SI"), title, false))
        return;
    try {
        auto rs = gDatabase->OpenRecordset(QStringLiteral("Select * from M_Inventura"), platform::db::dbOpenSnapshot);
        if (!rs->EOF()) {
            rs.reset();
            if (platform::messages().msgBox(
                    TranslateText(QStringLiteral("V inventuře skladu pracuje jiný uživatel. Pokud budete pokračovat data budou "
                                                 "přepsána. POKRAČOVAT?")),
                    platform::vbYesNo | platform::vbExclamation, title) != platform::vbYes) {
                LeaveFunction(QStringLiteral("SI"), title);
                return;
            }
            gDatabase->Execute(QStringLiteral("Delete * from M_Inventura"), platform::db::dbFailOnError);
        }
    } catch (const platform::VbError &e) {
        LeaveFunction(QStringLiteral("SI"), title);
        platform::messages().msgBox(e.description(), platform::vbCritical, title);
        return;
    }
    if (entries().showStocktaking)
        entries().showStocktaking();
    else
        LeaveFunction(QStringLiteral("SI"), title);
}

void frmMain::connectStockHandlers()
{
    onClick(QStringLiteral("mnuSkladPrijem"), [this] { mnuSkladPrijem_Click(); });
    onClick(QStringLiteral("mnuSkladVydej"), [this] { mnuSkladVydej_Click(); });
    onClick(QStringLiteral("mnuSkladPohyby"), [] { frmSkladPohyby::instance().Show(); });
    onClick(QStringLiteral("mnuSkladStav"), [] { frmSkladStav::instance().Show(); });
    // One price-list overview, from the stock menu or, without stock keeping, its own.
    for (const char *name : {"mnuSkladCenik", "mnuCenik"})
        onClick(QString::fromLatin1(name), [] { frmSkladCenikPre::instance().Show(); });
    onClick(QStringLiteral("mnuSkladImport"), [] { frmSkladImport::Run(); });
    if (!entries().showStocktaking)
        entries().showStocktaking = [] { frmSkladInventura::instance().Show(); };
}

void frmMain::mnuSkladPrijem_Click() { frmSkladPrijem::Open(StockEditMode::New); }

void frmMain::mnuSkladVydej_Click() { frmSkladVydej::Open(StockEditMode::New); }
