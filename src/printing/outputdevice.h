#pragma once

// The output devices of the print window. Every document is drawn through one
// contract in the device's unit (millimetres from the top left corner, y growing
// downwards; the grid listing alone draws in twips on the printer and the preview),
// whether it lands on the printer, a preview page, a PDF file or, in tests, a log.
// Text widths come from the back end that draws.

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPaintDevice;
class QPicture;
namespace platform {
class SystemPrinter;
}

namespace printing {

// frmTisk.nDeviceKind
enum PrintDeviceKind : int { deviceKindPrinter = 0, deviceKindPreview = 1, deviceKindPdf = 2 };

struct DeviceFont {
    QString Name = QStringLiteral("Arial CE");
    double Size = 10;  // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
};

enum DeviceScale : int { scaleMillimetres = 6, scaleTwips = 1 };

class OutputDevice {
public:
    virtual ~OutputDevice() = default;

    virtual PrintDeviceKind kind() const = 0;
    // "pic" for a preview page, "pdf" for the PDF document, empty for the printer.
    virtual QString Name() const = 0;

    DeviceFont &font() { return font_; }
    const DeviceFont &font() const { return font_; }

    virtual double CurrentX() const { return x_; }
    virtual void setCurrentX(double v) { x_ = v; }
    virtual double CurrentY() const { return y_; }
    virtual void setCurrentY(double v) { y_ = v; }

    virtual double TextWidth(const QString &text) = 0;
    // A text is never narrower than its beginning (no kerning pulls letters together),
    // so a wrap may look for a line's end by halving.
    virtual bool widthNeverShrinks() const { return false; }
    // Printer and preview: the line height of the font; PDF: the font size in mm.
    virtual double TextHeight(const QString &text) = 0;

    // Writes at the current point. Printer and preview ignore the alignment and move
    // to the start of the next line afterwards; the PDF aligns the text on the
    // current point (0 left, 1 right, 2 centred) and stays.
    virtual void writeText(const QString &text, int align) = 0;
    bool movesToNextLine() const { return kind() != deviceKindPdf; }

    // Printer and preview: pixels of the device; PDF: points.
    virtual double DrawWidth() const { return drawWidth_; }
    virtual void setDrawWidth(double w) { drawWidth_ = w; }
    virtual int DrawStyle() const { return drawStyle_; }
    virtual void setDrawStyle(int s) { drawStyle_ = s; }

    // A line, the outline of a box, or a filled box between two corners.
    virtual void Line(double x1, double y1, double x2, double y2, bool box, bool fill) = 0;
    // A picture stretched into the rectangle; the PDF draws the file (JPEG only).
    virtual void PaintPicture(const QImage &picture, const QString &file, double x, double y, double width,
                              double height) = 0;
    // A box filled in the colour (&HBBGGRR) with no outline, so that a barcode bar
    // keeps its exact width; what is painted white stays white on every device.
    virtual void FillBox(double x1, double y1, double x2, double y2, unsigned colour) = 0;
    // Boxes of one colour that do not overlap, each as FillBox draws it; a device may
    // draw them as one command (the bars of a barcode).
    struct Box { double x1, y1, x2, y2; };
    virtual void FillBoxes(const std::vector<Box> &boxes, unsigned colour)
    {
        for (const Box &b : boxes)
            FillBox(b.x1, b.y1, b.x2, b.y2, colour);
    }
    // Text in the default face at the size (points), turned by the escapement (tenths
    // of a degree, counter-clockwise) about the top left corner of its unturned cell.
    virtual void AngledText(const QString &text, double x, double y, int escapement, double size) = 0;

    virtual void NewPage() {}
    virtual void EndDoc() {}
    virtual void KillDoc() {}
    // The printer could not start a job since this was last cleared.
    virtual bool jobFailed() const { return false; }
    virtual void clearJobFailed() {}

    // Printer and preview: the drawing unit and the drawing area in it.
    virtual int ScaleMode() const { return scaleMillimetres; }
    virtual void setScaleMode(int) {}
    virtual double ScaleWidth() const { return 210; }
    virtual double ScaleHeight() const { return 297; }
    // 1 portrait, 2 landscape.
    virtual int Orientation() const { return orientation_; }
    virtual void setOrientation(int o) { orientation_ = o; }

protected:
    DeviceFont font_;
    double x_ = 0, y_ = 0;
    double drawWidth_ = 1;
    int drawStyle_ = 0;
    int orientation_ = 1;
};

// The font of the screen and the printer for a font name of the program.
QString screenFontFamily(const QString &programFontName);

// Printer and preview pages: drawing with QPainter in the device's scale, with
// Liberation Sans for "Arial CE" and "MS Sans Serif". One class serves both: the
// preview records each page as a picture (vector commands, turned into an image
// only when shown), the printer paints on the QPrinter.
class PainterDevice : public OutputDevice {
public:
    // Twips per millimetre.
    static constexpr double kTwipsPerMm = 1440.0 / 25.4;

    double TextWidth(const QString &text) override;
    double TextHeight(const QString &text) override;
    void writeText(const QString &text, int align) override;
    void Line(double x1, double y1, double x2, double y2, bool box, bool fill) override;
    void PaintPicture(const QImage &picture, const QString &file, double x, double y, double width,
                      double height) override;
    void FillBox(double x1, double y1, double x2, double y2, unsigned colour) override;
    void FillBoxes(const std::vector<Box> &boxes, unsigned colour) override;
    void AngledText(const QString &text, double x, double y, int escapement, double size) override;
    int ScaleMode() const override { return scaleMode_; }
    void setScaleMode(int m) override { scaleMode_ = m == scaleTwips ? scaleTwips : scaleMillimetres; }
    double ScaleWidth() const override { return fromMm(pageWidthMm_); }
    double ScaleHeight() const override { return fromMm(pageHeightMm_); }

protected:
    // The painter of the current page, or null when there is none.
    virtual QPainter *painter() = 0;
    void setPageSizeMm(double w, double h) { pageWidthMm_ = w; pageHeightMm_ = h; }
    double pageHeightMm() const { return pageHeightMm_; }
    double toMm(double v) const { return scaleMode_ == scaleTwips ? v / kTwipsPerMm : v; }
    double fromMm(double v) const { return scaleMode_ == scaleTwips ? v * kTwipsPerMm : v; }
    // Device pixels per millimetre, for line widths given in pixels.
    virtual double pixelsPerMm() const = 0;

private:
    void prepare(QPainter &p);
    // The Qt font of font_ and its metrics, made again only when font_ changes.
    const QFont &qfont();
    const QFontMetricsF &metrics();
    DeviceFont madeFor_;
    std::unique_ptr<QFont> qfont_;
    std::unique_ptr<QFontMetricsF> metrics_;
    int scaleMode_ = scaleMillimetres;
    double pageWidthMm_ = 210, pageHeightMm_ = 297;
};

// The preview: a document of pages, each kept as recorded drawing commands, so a
// long listing costs little memory; a page becomes an image only when shown.
class PreviewDocument : public PainterDevice {
public:
    PreviewDocument();
    ~PreviewDocument() override;

    PrintDeviceKind kind() const override { return deviceKindPreview; }
    QString Name() const override { return QStringLiteral("pic"); }

    // Unloads every page and starts page 0 again, of the given size in millimetres.
    void startDocument(double widthMm, double heightMm);
    // A new page of the size of page 0 becomes the page drawn on.
    void NewPage() override;
    int pageCount() const;
    // Makes an existing page the one drawn on.
    void selectPage(int index);
    double pageWidthMm() const { return widthMm_; }
    double pageHeightMm() const { return heightMm_; }
    // The page as a picture at the given resolution, on white.
    QImage pageImage(int index, double dotsPerInch = 96) const;
    // The memory the recorded pages take.
    qint64 recordedBytes() const;

protected:
    QPainter *painter() override;
    double pixelsPerMm() const override { return 96 / 25.4; }

private:
    void closePainter();
    std::vector<std::unique_ptr<QPicture>> pages_;
    std::unique_ptr<QPainter> painter_;
    int current_ = 0;
    double widthMm_ = 11970 / kTwipsPerMm, heightMm_ = 16900 / kTwipsPerMm;  // the portrait sheet
};

// The system printer (CUPS through QPrinter, reached through the printer seam): a
// print job starts with the first drawing and ends with EndDoc; KillDoc abandons it.
// A printer that does not exist makes the job fail, never print elsewhere.
class PrinterDevice : public PainterDevice {
public:
    PrinterDevice();
    ~PrinterDevice() override;
    PrintDeviceKind kind() const override { return deviceKindPrinter; }
    QString Name() const override { return QString(); }

    QString printerName() const;
    void setPrinterName(const QString &name);
    // The next job goes as PDF into this file instead of to a printer.
    void setOutputFile(const QString &path);
    bool printsIntoFile() const;
    // The next job on a sheet of this size without margins (a file of an envelope's
    // size); the end of the job puts the printer's own sheet back.
    void usePaper(double widthMm, double heightMm);
    void setOrientation(int o) override;
    void NewPage() override;
    void EndDoc() override;
    void KillDoc() override;
    // Resets the scale to the default unit, millimetres here.
    void resetScale() { setScaleMode(scaleMillimetres); }
    // The printable height in millimetres.
    double printableHeightMm() const;
    bool jobFailed() const override { return failed_; }
    void clearJobFailed() override { failed_ = false; }

protected:
    QPainter *painter() override;
    double pixelsPerMm() const override;

private:
    void updatePageSize();
    void ownPaperBack();
    std::unique_ptr<platform::SystemPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    QString name_;
    bool found_ = false;
    bool failed_ = false;
    std::optional<int> paperOrientation_;  // while a sheet of usePaper: the orientation before it
};

// Logs every primitive in millimetres, with a fixed text metric, for tests. It acts
// as the printer or preview (moving to the next line after a text) or as the PDF.
class RecordingDevice : public OutputDevice {
public:
    explicit RecordingDevice(PrintDeviceKind kind = deviceKindPreview) : kind_(kind) {}
    PrintDeviceKind kind() const override { return kind_; }
    QString Name() const override;

    // Each character is size × 0.2 mm wide (bold × 1.1); a line is size × 0.4 mm high
    // on printer and preview, size / 2.8346457 mm in PDF.
    double TextWidth(const QString &text) override;
    double TextHeight(const QString &text) override;
    void writeText(const QString &text, int align) override;
    void Line(double x1, double y1, double x2, double y2, bool box, bool fill) override;
    void PaintPicture(const QImage &picture, const QString &file, double x, double y, double width,
                      double height) override;
    void FillBox(double x1, double y1, double x2, double y2, unsigned colour) override;
    void AngledText(const QString &text, double x, double y, int escapement, double size) override;
    void NewPage() override;
    void EndDoc() override;
    void KillDoc() override;
    // Turning the sheet puts its longer side across for landscape, as a printer does.
    void setOrientation(int o) override;
    double ScaleWidth() const override { return scaleWidth * unit(); }
    double ScaleHeight() const override { return scaleHeight * unit(); }
    // In twips the fixed metric is scaled as well.
    int ScaleMode() const override { return scale_; }
    void setScaleMode(int m) override { scale_ = m == scaleTwips ? scaleTwips : scaleMillimetres; }

    QStringList log;
    double scaleWidth = 210, scaleHeight = 297;  // millimetres
    int pages = 1;

private:
    double unit() const { return scale_ == scaleTwips ? 1440.0 / 25.4 : 1.0; }
    PrintDeviceKind kind_;
    int scale_ = scaleMillimetres;
};

} // namespace printing
