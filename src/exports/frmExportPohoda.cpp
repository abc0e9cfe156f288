#include "exports/frmExportPohoda.h"

#include "exports/pohodaExport.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/core/services.h"

using namespace platform::forms;

frmExportPohoda::frmExportPohoda()
    : DirectionExportWindow(QStringLiteral("frmExportPohoda"), QStringLiteral("Export faktur do systému Stormware Pohoda"))
{
}

void frmExportPohoda::ExportInvoices()
{
    setMousePointer(vbHourglass);
    DoEvents();
    const QDate today = platform::appClock().now().date();
    cFolder = modMain::gProgramFolder + QStringLiteral("pohoda/");
    if (!modMain::gFso.FolderExists(cFolder))
        modMain::gFso.CreateFolder(cFolder);
    cFile = cFolder + QStringLiteral("pohoda") + today.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".xml");
    pohodaExport::Options o;
    o.direction = cDirection;
    o.select = cSelect;
    o.from = dateFrom();
    o.to = dateTo();
    o.kindCodes = tickedKindCodes();
    o.file = cFile;
    o.today = today;
    o.application = modMain::gAppTitle;
    const exportCommon::Result r = pohodaExport::run(o);
    setMousePointer(vbDefault);
    reportResult(r, QStringLiteral("Export dat proveden do souboru"), cFile, Caption());
}
