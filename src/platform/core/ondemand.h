#pragma once

// The parts of the stand-ins that the program loads at their first use: each is a
// library of its own in the program folder, linked to the Qt library it needs, so
// that a start maps neither Qt Network (and the Kerberos and proxy libraries it
// brings) nor Qt's printing support. A part holds only Qt code and hands plain
// values across; its entries are C functions, looked up by name.

#include "platform/core/loadedlibrary.h"
#include "platform/core/services.h"

#include <QRectF>

class QPaintDevice;
class QPrinter;

namespace platform::ondemand {

// ---- the network part: HTTP through Qt Network -------------------------------------

inline constexpr char kNetworkPart[] = "libtarvolin-network.so";
inline constexpr const char *kNetworkEntries[] = {"tarvolinHttpSend", "tarvolinHttpGetStream"};
// A GET (body null) or a POST of `body`, as HttpService::get and post.
using HttpSend = HttpResponse(const QString &url, const QByteArray *body, const QString &contentType, int timeoutMs);
using HttpGetStream = HttpStreamResult(const HttpStreamRequest &request);

// ---- the printing part: Qt's printers and print dialog ----------------------------

inline constexpr char kPrintingPart[] = "libtarvolin-printsupport.so";
inline constexpr const char *kPrintingEntries[] = {"tarvolinDefaultPrinterName", "tarvolinUsePrinter",
                                                   "tarvolinPrintDialog", "tarvolinNewPrinter"};

// One print job's printer at high resolution, the page without its margins.
class SystemPrinter {
public:
    virtual ~SystemPrinter() = default;
    virtual QPrinter &printer() = 0;
    virtual QPaintDevice *device() = 0;
    // The job goes as PDF into this file; "" takes the file away again.
    virtual void setOutputFile(const QString &path) = 0;
    virtual QString outputFile() const = 0;
    virtual void setLandscape(bool landscape) = 0;
    // A sheet of this size in millimetres without margins, turned to landscape when it
    // is wider than high; 0 by 0 puts back the sheet the printer had before.
    virtual void setPaperMm(double width, double height) = 0;
    virtual QRectF paintRectMm() const = 0;
    virtual int resolution() const = 0;
    virtual void newPage() = 0;
    virtual void abort() = 0;
};

using DefaultPrinterName = QString();
// As PrinterService::usePrinter.
using UsePrinter = bool(QPrinter &printer, const QString &name);
// The print dialog on the current printer; with `jobOptions` it offers printing into a
// file, proposing `proposedFile`, and the copies, as DialogService::choosePrinter,
// without them the printer alone.
using PrintDialog = DialogService::PrinterChoice(const QString &currentPrinter, bool jobOptions,
                                                 const QString &proposedFile);
using NewPrinter = SystemPrinter *();

// The part, loaded at the first call; its error() says why it cannot serve.
const LoadedLibrary &networkPart();
const LoadedLibrary &printingPart();
// The Czech message for a part that cannot be loaded.
QString partMissing(const LoadedLibrary &part, const char *file);

} // namespace platform::ondemand
