#pragma once

// Qt's printers and print dialog, behind PrinterService, DialogService and the printing
// device.

#include "platform/core/services.h"

#include <QPageLayout>
#include <QPrinter>
#include <QRectF>

#include <optional>

namespace platform {

// One print job's printer at high resolution, the page without its margins.
class SystemPrinter {
public:
    SystemPrinter();
    SystemPrinter(const SystemPrinter &) = delete;
    SystemPrinter &operator=(const SystemPrinter &) = delete;

    QPrinter &printer() { return printer_; }
    QPaintDevice *device() { return &printer_; }
    // The job goes as PDF into this file; "" takes the file away again.
    void setOutputFile(const QString &path);
    QString outputFile() const;
    void setLandscape(bool landscape);
    // A sheet of this size in millimetres without margins, turned to landscape when it
    // is wider than high; 0 by 0 puts back the sheet the printer had before.
    void setPaperMm(double width, double height);
    QRectF paintRectMm() const;
    int resolution() const;
    void newPage();
    void abort();

private:
    QPrinter printer_;
    std::optional<QPageLayout> before_;
};

QString systemDefaultPrinterName();
// As PrinterService::usePrinter.
bool useSystemPrinter(QPrinter &printer, const QString &name);
// The print dialog on the current printer; with `jobOptions` it offers printing into a
// file, proposing `proposedFile`, and the copies, as DialogService::choosePrinter,
// without them the printer alone.
DialogService::PrinterChoice systemPrintDialog(const QString &currentPrinter, bool jobOptions, const QString &proposedFile);

} // namespace platform
