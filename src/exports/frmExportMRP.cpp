#include "exports/frmExportMRP.h"

#include "exports/mrpDosExport.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/core/services.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

using namespace platform::forms;

frmExportMRP::frmExportMRP()
    : DirectionExportWindow(QStringLiteral("frmExportMRP"), QStringLiteral("Export faktur do systému MRP (DOS)")),
      converters_(std::make_shared<Converters>())
{
    cDirection = QStringLiteral("V");
}

bool frmExportMRP::FindConverter()
{
    if (!mrpDosExport::converterPath(modMain::gProgramFolder).isEmpty())
        return true;
    platform::messages().msgBox(modMain::TranslateText(QStringLiteral("Modul pro export dat do MPR nebyl nalezen. V "
                                                                      "případě zájmu kontaktujte výrobce programu.")),
                                platform::vbInformation, modMain::gAppTitle);
    return false;
}

void frmExportMRP::Run()
{
    QPointer<frmExportMRP> f = new frmExportMRP;
    f->Show(vbModal);
    if (f)
        f->Unload();
}

void frmExportMRP::Open()
{
    if (FindConverter())
        Run();
}

void frmExportMRP::Converters::deleteFiles() const
{
    for (const QString &name : mrpDosExport::fileNames())
        modMain::gFso.DeleteFile(folder + name, true);
}

void frmExportMRP::Form_Load()
{
    DirectionExportWindow::Form_Load();
    if (cFolder.isEmpty()) {
        const QString converter = mrpDosExport::converterPath(modMain::gProgramFolder);
        cFolder = converter.isEmpty() ? modMain::gProgramFolder + QStringLiteral("mrp/")
                                      : QFileInfo(converter).absolutePath() + QLatin1Char('/');
    }
    converters_->folder = cFolder;
}

void frmExportMRP::ExportInvoices()
{
    setMousePointer(vbHourglass);
    DoEvents();
    mrpDosExport::Options o;
    o.from = dateFrom();
    o.to = dateTo();
    o.kindCodes = tickedKindCodes();
    o.folder = cFolder;
    const exportCommon::Result r = mrpDosExport::run(o);
    setMousePointer(vbDefault);
    // Nothing new to take in: the converter would import the earlier files again.
    if (!r.error.isEmpty() || r.invoices == 0) {
        reportResult(r, QString(), QString());
        return;
    }
    const QString converter = mrpDosExport::converterPath(modMain::gProgramFolder);
    std::shared_ptr<Converters> c = converters_;
    ++c->running;
    const bool started = !converter.isEmpty() &&
                         platform::processes().startWatched(converter, {}, modMain::gProgramFolder, [c] {
                             if (--c->running == 0 && c->deleteWhenEnded)
                                 c->deleteFiles();
                         });
    bStartFailed = !started;
    if (!started)
        --c->running;
    if (started) {
        reportResult(r, QStringLiteral("Export dat proveden do adresáře"), QDir::toNativeSeparators(cFolder));
    } else {
        platform::messages().msgBox(
            modMain::TranslateText(QStringLiteral("Soubory pro MRP jsou zapsány, ale převodní program nelze spustit:")) +
                QStringLiteral("\r\n") +
                QDir::toNativeSeparators(converter.isEmpty() ? cFolder + QStringLiteral("expmrp.exe") : converter) +
                QStringLiteral("\r\n") + modMain::TranslateText(QStringLiteral("Soubory zůstávají v adresáři")) +
                QLatin1Char(' ') + QDir::toNativeSeparators(cFolder),
            platform::vbExclamation, modMain::gAppTitle);
        reportChangedCharacters(r);
    }
}

void frmExportMRP::Form_Unload(int &Cancel)
{
    (void)Cancel;
    // Files the converter could not take stay for the user to hand over.
    if (bStartFailed)
        return;
    if (converters_->running > 0)
        converters_->deleteWhenEnded = true;
    else
        converters_->deleteFiles();
}
