#pragma once

// The drawing half of the print window: the text, line and picture primitives that
// every renderer calls on the current device, with the text cursor, the horizontal
// print offset (modMain::gPrintPictureOffset) and the device differences hidden.

#include "outputdevice.h"

#include "platform/core/variant.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

namespace printing {

class PrintPrimitives {
public:
    virtual ~PrintPrimitives() = default;

    // ---- the device ----
    PrintDeviceKind nDeviceKind = deviceKindPreview;
    OutputDevice *oDevice = nullptr;
    float nLineY = 0;
    QString cDocFileName;
    QStringList aWrappedLines{QString()};
    QString cLogoFile, cStampFile;

    // Makes the device current; its name tells the kind ("pic" preview, "pdf" PDF,
    // anything else the printer); the document file name is emptied.
    void SelectDevice(OutputDevice &device);

    // ---- text ----
    // One text; see the argument list of the print window. Nothing is reported.
    void PrintText(const platform::Variant &text, float x, float lineStep, float y, bool bBold = false,
                   float maxWidth = 0, bool bRestoreSize = false, quint8 padDigits = 0, int align = 0,
                   bool bItalic = false);
    float RightAlignedX(const QString &text, float x);
    float CentredX(const QString &text, float x);
    // Writes at the device's current point (left-aligned on the PDF).
    void PrintAtCursor(const QString &text);
    // The text shortened with ".." to fit the width, or unchanged when it fits.
    QString FitTextToWidth(const QString &text, double width);
    // Appends the lines of the text, no wider than the width, to `lines`.
    void WrapText(QString &text, float width, QStringList &lines);
    // The value in the pattern, in digit groups when asked and the setting is on,
    // without blanks before or after it.
    static QString FormatAmount(const platform::Variant &value, const QString &format, bool bGroupThousands);

    // ---- lines and pictures ----
    void DrawLine(float x1, float y1, float x2, float y2, float drawWidth = 0, bool bBox = false, bool bFill = false,
                  int drawStyle = 0);
    void DrawPicture(const QImage &picture, float x, float y, float width, float height, const QString &fileName);

    // The system printer, made the device by FitTextToWidth when none is selected.
    std::function<OutputDevice *()> systemPrinter;

protected:
    OutputDevice &device();
    static QString textOf(const platform::Variant &v);
};

// Lines of a text for a PDF, measured on the PDF object in its current font, with
// the same rule as the print window's wrapping.
void wrapTextOn(OutputDevice &device, QString text, double width, QStringList &lines);

} // namespace printing

namespace printing {
class clsPDF;
}

namespace modMain {

// The lines of a text for a PDF document, measured with the PDF object's TextWidth
// in the font the caller has set on it; appended to `lines`.
void WrapTextForPdf(const QString &text, float width, QStringList &lines, printing::clsPDF &pdf);

// Shrinks a width and height to fit the box, keeping the proportions; a pair that
// fits is never enlarged. Results are rounded half to even.
void FitSizeKeepAspect(qint32 &width, qint32 &height, qint32 maxWidth, qint32 maxHeight);

} // namespace modMain

namespace platform::db {
class Recordset;
}

namespace modMain {

// The text of one of the four invoice columns of an e-mail text definition (slot 1
// to 4): its caption in the print language, ": " and the value; empty for code 999.
QString BuildItemDetailText(qint16 slot, platform::db::Recordset &definition, platform::db::Recordset &invoice);

} // namespace modMain
