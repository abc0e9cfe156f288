#include "exports/frmExportMRPWin.h"

#include "exports/mrpWinExport.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/core/services.h"

using namespace platform::forms;

frmExportMRPWin::frmExportMRPWin()
    : DirectionExportWindow(QStringLiteral("frmExportMRPWin"), QStringLiteral("Export faktur do systému MRP (Win)"))
{
}

void frmExportMRPWin::ExportInvoices()
{
    setMousePointer(vbHourglass);
    DoEvents();
    cFolder = modMain::gProgramFolder + QStringLiteral("mrp/");
    if (!modMain::gFso.FolderExists(cFolder))
        modMain::gFso.CreateFolder(cFolder);
    if (!cSelect.isEmpty())
        cSelect = exportCommon::fromPart(cSelect);
    mrpWinExport::Options o;
    o.direction = cDirection;
    o.select = cSelect;
    o.from = dateFrom();
    o.to = dateTo();
    o.kindCodes = tickedKindCodes();
    o.folder = cFolder;
    const exportCommon::Result r = mrpWinExport::run(o);
    setMousePointer(vbDefault);
    reportResult(r, QStringLiteral("Export dat proveden do adresáře"), cFolder);
}
