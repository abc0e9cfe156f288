#include "platform/core/systemprinter.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <optional>

namespace platform {

SystemPrinter::SystemPrinter() : printer_(QPrinter::HighResolution) { printer_.setFullPage(false); }

void SystemPrinter::setOutputFile(const QString &path)
{
    if (!path.isEmpty())
        printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setOutputFileName(path);
}

QString SystemPrinter::outputFile() const { return printer_.outputFileName(); }

void SystemPrinter::setLandscape(bool landscape)
{
    printer_.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void SystemPrinter::setPaperMm(double width, double height)
{
    if (width <= 0 || height <= 0) {
        if (before_) {
            printer_.setFullPage(false);
            printer_.setPageLayout(*before_);
            before_.reset();
        }
        return;
    }
    if (!before_)
        before_ = printer_.pageLayout();
    printer_.setFullPage(true);
    const QPageSize size(QSizeF(std::min(width, height), std::max(width, height)), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    printer_.setPageLayout(QPageLayout(size, width > height ? QPageLayout::Landscape : QPageLayout::Portrait,
                                       QMarginsF(), QPageLayout::Millimeter, QMarginsF()));
}

QRectF SystemPrinter::paintRectMm() const { return printer_.pageLayout().paintRect(QPageLayout::Millimeter); }

int SystemPrinter::resolution() const { return printer_.resolution(); }

void SystemPrinter::newPage() { printer_.newPage(); }

void SystemPrinter::abort() { printer_.abort(); }

QString systemDefaultPrinterName() { return QPrinterInfo::defaultPrinterName(); }

bool useSystemPrinter(QPrinter &printer, const QString &name)
{
    // Qt keeps the printer it had when asked for one that does not exist: a job
    // would go to the default printer instead of failing.
    const QString queue = name.isEmpty() ? QPrinterInfo::defaultPrinterName() : name;
    if (queue.isEmpty() || !QPrinterInfo::availablePrinterNames().contains(queue))
        return false;
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(queue);
    return printer.printerName() == queue;
}

DialogService::PrinterChoice systemPrintDialog(const QString &currentPrinter, bool jobOptions, const QString &proposedFile)
{
    QPrinter printer;
    // The file stands in the dialog's "Print to File (PDF)"; the printer stays the one offered.
    if (jobOptions && !proposedFile.isEmpty()) {
        printer.setOutputFileName(proposedFile);
        printer.setOutputFormat(QPrinter::NativeFormat);
    }
    if (!currentPrinter.isEmpty())
        printer.setPrinterName(currentPrinter);
    QPrintDialog dlg(&printer);
    DialogService::PrinterChoice c;
    if (!jobOptions) {
        if (dlg.exec() == QDialog::Accepted) {
            c.accepted = true;
            c.name = printer.printerName();
        }
        return c;
    }
    dlg.setOption(QAbstractPrintDialog::PrintToFile, true);
    dlg.setOption(QAbstractPrintDialog::PrintSelection, false);
    dlg.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dlg.exec() != QDialog::Accepted)
        return c;
    c.accepted = true;
    c.copies = std::max(1, printer.copyCount());
    // "Print to File (PDF)" leaves no printer name, only the file; a printer chosen
    // prints natively whatever file name the dialog kept.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        c.outputFile = printer.outputFileName();
    else
        c.name = printer.printerName();
    return c;
}

} // namespace platform
