// The overview's actions on one invoice: open it for update or viewing, delete it,
// export it into an exchange file and import one from such a file.
#include "frmFakturyPreVyf.h"

#include "frmFakturyAktVyf.h"
#include "invoiceActions.h"

#include "rules/modExchangeFile.h"
#include "rules/modMain_locks.h"
#include "common/modMain.h"
#include "platform/core/services.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"
#include "platform/forms/form.h"

using namespace platform::forms;
using modMain::xlate;

namespace {

constexpr int kYearColumn = 0;
constexpr int kNumberColumn = 2;

} // namespace

bool frmFakturyPreVyf::changeAllowed()
{
    QString why;
    try {
        why = invoiceActions::ChangeRefusal(keep_.smer);
    } catch (const platform::VbError &e) {
        why = e.description();
    }
    if (why.isEmpty())
        return true;
    platform::messages().msgBox(why, platform::vbExclamation, Caption());
    return false;
}

bool frmFakturyPreVyf::priceListRefused(qint32 inter)
{
    // The invoice's own kind: the job overview names invoices this window's rows do not show.
    bool priceList = false;
    try {
        auto rs = modMain::gDatabase->OpenRecordset(
            QStringLiteral("select TypFa from F_VyfA where Inter=") + QString::number(inter), platform::db::dbOpenSnapshot);
        priceList = !rs->EOF() && rs->Fields(0).Value().toString() == QLatin1String("K");
    } catch (const platform::VbError &) {
        return false;  // the editor tells what is wrong with the invoice
    }
    if (!priceList || frmFakturyAktVyf::StockKeepingOn())
        return false;
    platform::messages().msgBox(
        modMain::TranslatePrintText(QStringLiteral("Fakturu nelze zobrazit. Byla vystavena ve verzi se skladem")),
        platform::vbExclamation, Caption());
    return true;
}

void frmFakturyPreVyf::AktFa(qint32 pInter)
{
    if (!changeAllowed() || priceListRefused(pInter))
        return;
    // The lock goes with the editor, which releases it when it closes.
    if (!modMain::LockRecord(QStringLiteral("VF"), pInter))
        return;
    if (openEditor)
        openEditor(pInter, invoiceRecord::Update, keep_.smer);
}

void frmFakturyPreVyf::ProFa(qint32 pInter)
{
    if (priceListRefused(pInter))
        return;
    if (openEditor)
        openEditor(pInter, invoiceRecord::View, keep_.smer);
}

void frmFakturyPreVyf::cmdAkt_Click()
{
    if (hasDataRow())
        AktFa(currentInter());
}

void frmFakturyPreVyf::cmdPro_Click()
{
    if (hasDataRow())
        ProFa(currentInter());
}

void frmFakturyPreVyf::DelFa(qint32 pInter)
{
    if (!changeAllowed() || frmFakturyAktVyf::RefuseWhileOpenHere(pInter))
        return;
    if (!modMain::LockRecord(QStringLiteral("VF"), pInter))
        return;
    try {
        invoiceActions::DeleteInvoice(pInter, keep_.smer);
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(xlate("Při rušení faktury došlo k chybě.") + QStringLiteral("\r\n") + e.description(),
                                    platform::vbCritical, Caption());
    }
    modMain::UnlockRecord(pInter);
}

void frmFakturyPreVyf::cmdDel_Click()
{
    if (!hasDataRow() || !changeAllowed())
        return;
    const bool numbered = !flgGrid.TextMatrix(flgGrid.Row(), kNumberColumn).trimmed().isEmpty();
    const int answer =
        numbered ? platform::messages().msgBox(xlate("Faktura již byla vystavena. Opravdu zrušit."),
                                               platform::vbYesNo | platform::vbExclamation, Caption())
                 : platform::messages().msgBox(xlate("Opravdu zrušit fakturu?"), platform::vbYesNo | platform::vbQuestion,
                                               Caption());
    if (answer != platform::vbYes)
        return;
    DelFa(currentInter());
    // Also after a refused lock: the list shows what the data file holds now.
    cmdRef_Click();
    flgGrid.SetFocus();
}

void frmFakturyPreVyf::cmdExpFa_Click()
{
    if (!hasDataRow())
        return;
    const int row = flgGrid.Row();
    const QString inter = QString::number(currentInter());
    const QString name =
        invoiceActions::ExportFileName(flgGrid.TextMatrix(row, kYearColumn), flgGrid.TextMatrix(row, kNumberColumn));
    const QString title = xlate("Export faktury");
    auto failed = [&](const QString &why) {
        setMousePointer(vbDefault);
        platform::messages().msgBox(xlate("Chyba při exportu.") + QStringLiteral("\r\n") + why, platform::vbCritical, title);
    };
    const bool newFile = false, append = true;
    // A cancelled dialog ends silently; a file that could not be written is told.
    try {
        if (!modMain::ExportInvoicesToFile(QStringLiteral("select * from F_VyfA where inter=") + inter, name, newFile) ||
            !modMain::ExportInvoicesToFile(QStringLiteral("select * from F_VyfB where inter=") + inter, QString(), append)) {
            if (!modMain::gExchangeExportError.isEmpty())
                failed(modMain::gExchangeExportError);
            return;
        }
    } catch (const platform::VbError &e) {
        failed(e.description());
        return;
    }
    platform::messages().msgBox(xlate("Faktura byla úspěšně exportována."), platform::vbInformation, title);
}

void frmFakturyPreVyf::cmdImpFa_Click()
{
    if (!changeAllowed() || !modMain::ImportInvoicesFromFile())
        return;
    qint32 inter = 0;
    try {
        inter = modMain::AppendImportedInvoice();
    } catch (const platform::VbError &e) {
        setMousePointer(vbDefault);
        platform::messages().msgBox(xlate("Chyba při importu.") + QStringLiteral("\r\n") + e.description(),
                                    platform::vbCritical, xlate("Import faktur"));
        return;
    }
    if (inter == 0)
        return;
    platform::messages().msgBox(xlate("Faktura byla úspěšně importována."), platform::vbInformation,
                                xlate("Import faktury"));
    cmdRef_Click();
}
