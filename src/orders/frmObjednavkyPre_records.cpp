// The overview's actions on one document: open it for update or viewing, delete it,
// find it in the job overview and bring archived documents back.
#include "frmObjednavkyPre.h"

#include "frmObjednavkyAkt.h"

#include "rules/modArchive.h"
#include "rules/modMain_locks.h"
#include "common/modMain.h"
#include "rules/stockKeeping.h"
#include "rules/userRights.h"
#include "common/mainWindowHooks.h"
#include "platform/core/services.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"

using namespace platform::forms;

namespace {

// An editor of this station has the document open: the station's own lock lets a
// delete through, so it is asked here.
bool openHere(qint32 inter)
{
    for (Form *f : Form::loadedForms())
        if (auto *e = dynamic_cast<frmObjednavkyAkt *>(f); e && !e->isUnloaded() && e->nInter == inter)
            return true;
    return false;
}

} // namespace

bool frmObjednavkyPre::priceListRefused(qint32 inter, bool always)
{
    // The job overview's instance is never shown: its grid says nothing.
    if (!always && !IsLoaded())
        return false;
    // The document's own kind: the job overview names documents other than this window's
    // current row once "Najdi v přehledu" has shown it.
    bool priceList = false;
    try {
        auto rs = modMain::gDatabase->OpenRecordset(
            QStringLiteral("select TypObj from F_ObjA where Inter=") + QString::number(inter), platform::db::dbOpenSnapshot);
        priceList = !rs->EOF() && rs->Fields(0).Value().toString() == QLatin1String("K");
    } catch (const platform::VbError &) {
        return false;  // the editor tells what is wrong with the document
    }
    if (!priceList || modMain::gStockKeeping)
        return false;
    platform::messages().msgBox(
        modMain::TranslatePrintText(QStringLiteral("Doklad nelze zobrazit. Byl vystaven ve verzi se skladem")),
        platform::vbExclamation, Caption());
    return true;
}

void frmObjednavkyPre::AktObj(qint32 pInter)
{
    if (!changeAllowed() || priceListRefused(pInter, false))
        return;
    // The lock goes with the editor, which releases it when it closes.
    if (!modMain::LockRecord(QStringLiteral("AO"), pInter))
        return;
    if (openEditor)
        openEditor(pInter, orderRecord::Update);
}

void frmObjednavkyPre::ProObj(qint32 pInter)
{
    if (priceListRefused(pInter, false))
        return;
    if (openEditor)
        openEditor(pInter, orderRecord::View);
}

void frmObjednavkyPre::cmdAkt_Click()
{
    if (hasDataRow())
        AktObj(currentInter());
}

void frmObjednavkyPre::cmdPro_Click()
{
    if (hasDataRow())
        ProObj(currentInter());
}

void frmObjednavkyPre::flg_DblClick()
{
    if (!hasDataRow() || priceListRefused(currentInter(), true))
        return;
    // Without the right now, as without it at the opening: the document is viewed.
    if (!cmdAkt.Enabled() || !modMain::FunctionAllowed(changeRight())) {
        cmdPro_Click();
        return;
    }
    const qint32 inter = currentInter();
    if (!modMain::LockRecord(QStringLiteral("AO"), inter))
        return;
    if (openEditor)
        openEditor(inter, orderRecord::Update);
}

void frmObjednavkyPre::DelObj(qint32 pInter)
{
    if (!changeAllowed() || modMain::RefuseRecordHeldHere(openHere(pInter)))
        return;
    if (!modMain::LockRecord(QStringLiteral("AO"), pInter))
        return;
    try {
        orderList::DeleteDocument(pInter, keep_.strana);
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbCritical, Caption());
    }
    modMain::UnlockRecord(pInter);
}

void frmObjednavkyPre::cmdDel_Click()
{
    if (!hasDataRow() || !changeAllowed())
        return;
    const QString question = QStringLiteral("Opravdu zrušit ") +
                             (keep_.strana == 0 ? QStringLiteral("zakázku") : QStringLiteral("objednávku")) +
                             QLatin1Char('?');
    if (platform::messages().msgBox(modMain::TranslateText(question), platform::vbYesNo, Caption()) != platform::vbYes)
        return;
    DelObj(currentInter());
    // Also after a refused lock: the list shows what the data file holds now.
    cmdRef_Click();
}

void frmObjednavkyPre::NajdiCP()
{
    if (!hasDataRow())
        return;
    // One hook for the invoice and the order overviews, set by the job overview.
    if (mainwin::showJobOverview)
        mainwin::showJobOverview(8, currentInter(), 0);
}

void frmObjednavkyPre::ObnovObj(bool AllRec)
{
    completeFill();
    std::unique_ptr<platform::db::Recordset> rs;
    QString sql;
    if (AllRec) {
        q_.cArchiveFilter = QStringLiteral("archiv=true");
        sql = orderList::BuildSelectSql(q_);
        q_.cArchiveFilter.clear();
    } else {
        if (!hasDataRow())
            return;
        sql = QStringLiteral("Select * from f_obja where inter=") + QString::number(currentInter());
    }
    try {
        rs = modMain::gDatabase->OpenRecordset(sql, platform::db::dbOpenSnapshot);
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbOKOnly, Caption());
        return;
    }
    modMain::RestoreFromArchive(QStringLiteral("f_obja"), *rs);
    rs.reset();
    cmdRef_Click();
}
