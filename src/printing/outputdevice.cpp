#include "outputdevice.h"

#include "platform/core/systemprinter.h"
#include "platform/core/services.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPicture>
#include <cmath>
#include <utility>

namespace printing {

namespace {

// Painters work in micrometres, so that fonts get exact pixel sizes and measuring
// does not depend on the resolution of the device.
constexpr double kUnitsPerMm = 1000;

QFont qfontOf(const DeviceFont &f)
{
    QFont q(screenFontFamily(f.Name));
    q.setPixelSize(std::max(1, int(std::lround(f.Size * 25.4 / 72 * kUnitsPerMm))));
    q.setBold(f.Bold);
    q.setItalic(f.Italic);
    q.setUnderline(f.Underline);
    q.setKerning(false);
    q.setHintingPreference(QFont::PreferNoHinting);
    return q;
}

QString fmt(double v)
{
    return QString::number(std::round(v * 100) / 100, 'f', 2);
}

} // namespace

QString screenFontFamily(const QString &programFontName)
{
    const QString n = programFontName.trimmed().toLower();
    if (n.isEmpty() || n == QLatin1String("arial ce") || n == QLatin1String("arial") || n == QLatin1String("ms sans serif"))
        return QStringLiteral("Liberation Sans");
    if (n == QLatin1String("arial narrow"))
        return QStringLiteral("Liberation Sans Narrow");
    return programFontName;
}

// ---- PainterDevice ---------------------------------------------------------------

const QFont &PainterDevice::qfont()
{
    const bool same = qfont_ && madeFor_.Name == font_.Name && madeFor_.Size == font_.Size &&
                      madeFor_.Bold == font_.Bold && madeFor_.Italic == font_.Italic &&
                      madeFor_.Underline == font_.Underline;
    if (!same) {
        qfont_ = std::make_unique<QFont>(qfontOf(font_));
        metrics_ = std::make_unique<QFontMetricsF>(*qfont_);
        madeFor_ = font_;
    }
    return *qfont_;
}

const QFontMetricsF &PainterDevice::metrics()
{
    qfont();
    return *metrics_;
}

void PainterDevice::prepare(QPainter &p)
{
    // A font set again unchanged would be recorded again on every preview page.
    const QFont &f = qfont();
    if (p.font() != f)
        p.setFont(f);
}

double PainterDevice::TextWidth(const QString &text)
{
    return fromMm(metrics().horizontalAdvance(text) / kUnitsPerMm);
}

double PainterDevice::TextHeight(const QString &)
{
    return fromMm(metrics().height() / kUnitsPerMm);
}

void PainterDevice::writeText(const QString &text, int)
{
    const double lineHeight = TextHeight(QString());
    if (QPainter *p = painter()) {
        prepare(*p);
        p->setPen(Qt::black);
        p->drawText(QPointF(toMm(x_) * kUnitsPerMm, toMm(y_) * kUnitsPerMm + metrics().ascent()), text);
    }
    x_ = 0;
    y_ += lineHeight;
}

void PainterDevice::Line(double x1, double y1, double x2, double y2, bool box, bool fill)
{
    QPainter *p = painter();
    if (!p)
        return;
    const double widthUnits = std::max(1.0, drawWidth_) / pixelsPerMm() * kUnitsPerMm;
    QPen pen(Qt::black, widthUnits, drawStyle_ == 2 ? Qt::DotLine : Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    p->setPen(pen);
    const QPointF a(toMm(x1) * kUnitsPerMm, toMm(y1) * kUnitsPerMm), b(toMm(x2) * kUnitsPerMm, toMm(y2) * kUnitsPerMm);
    if (!box) {
        p->setBrush(Qt::NoBrush);
        p->drawLine(a, b);
    } else {
        p->setBrush(fill ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
        p->drawRect(QRectF(a, b).normalized());
    }
}

void PainterDevice::PaintPicture(const QImage &picture, const QString &, double x, double y, double width,
                                 double height)
{
    QPainter *p = painter();
    if (!p || picture.isNull())
        return;
    const QRectF target(toMm(x) * kUnitsPerMm, toMm(y) * kUnitsPerMm, toMm(width) * kUnitsPerMm,
                        toMm(height) * kUnitsPerMm);
    p->drawImage(target, picture);
}

void PainterDevice::FillBox(double x1, double y1, double x2, double y2, unsigned colour)
{
    QPainter *p = painter();
    if (!p)
        return;
    const QRectF r(QPointF(toMm(x1) * kUnitsPerMm, toMm(y1) * kUnitsPerMm),
                   QPointF(toMm(x2) * kUnitsPerMm, toMm(y2) * kUnitsPerMm));
    p->fillRect(r.normalized(), QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)));
}

void PainterDevice::FillBoxes(const std::vector<Box> &boxes, unsigned colour)
{
    QPainter *p = painter();
    if (!p || boxes.empty())
        return;
    std::vector<QRectF> rects;
    rects.reserve(boxes.size());
    for (const Box &b : boxes)
        rects.push_back(QRectF(QPointF(toMm(b.x1) * kUnitsPerMm, toMm(b.y1) * kUnitsPerMm),
                               QPointF(toMm(b.x2) * kUnitsPerMm, toMm(b.y2) * kUnitsPerMm))
                            .normalized());
    // One command for all of them: a page of barcodes records a command a symbol.
    p->save();
    p->setPen(Qt::NoPen);
    p->setBrush(QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)));
    p->drawRects(rects.data(), int(rects.size()));
    p->restore();
}

void PainterDevice::AngledText(const QString &text, double x, double y, int escapement, double size)
{
    QPainter *p = painter();
    if (!p || text.isEmpty())
        return;
    DeviceFont turned;
    turned.Name = QString();
    turned.Size = size;
    const QFont f = qfontOf(turned);
    p->save();
    p->setFont(f);
    p->setPen(Qt::black);
    p->translate(toMm(x) * kUnitsPerMm, toMm(y) * kUnitsPerMm);
    // The painter turns clockwise, the escapement counter-clockwise.
    p->rotate(-escapement / 10.0);
    p->drawText(QPointF(0, QFontMetricsF(f).ascent()), text);
    p->restore();
}

// ---- PreviewDocument ---------------------------------------------------------------

PreviewDocument::PreviewDocument()
{
    pages_.push_back(std::make_unique<QPicture>());
    setPageSizeMm(widthMm_, heightMm_);
}

PreviewDocument::~PreviewDocument()
{
    closePainter();
}

void PreviewDocument::closePainter()
{
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

void PreviewDocument::startDocument(double widthMm, double heightMm)
{
    closePainter();
    pages_.clear();
    pages_.push_back(std::make_unique<QPicture>());
    current_ = 0;
    widthMm_ = widthMm;
    heightMm_ = heightMm;
    setPageSizeMm(widthMm, heightMm);
}

void PreviewDocument::NewPage()
{
    closePainter();
    pages_.push_back(std::make_unique<QPicture>());
    current_ = int(pages_.size()) - 1;
}

int PreviewDocument::pageCount() const
{
    return int(pages_.size());
}

void PreviewDocument::selectPage(int index)
{
    if (index < 0 || index >= pageCount() || index == current_)
        return;
    closePainter();
    current_ = index;
}

QPainter *PreviewDocument::painter()
{
    if (!painter_) {
        // A page drawn on again keeps what it holds: replay it first.
        auto fresh = std::make_unique<QPicture>();
        painter_ = std::make_unique<QPainter>(fresh.get());
        painter_->setRenderHint(QPainter::Antialiasing, false);
        if (!pages_[current_]->isNull())
            painter_->drawPicture(0, 0, *pages_[current_]);
        pages_[current_] = std::move(fresh);
    }
    return painter_.get();
}

qint64 PreviewDocument::recordedBytes() const
{
    qint64 n = 0;
    for (const auto &p : pages_)
        n += p->size();
    return n;
}

QImage PreviewDocument::pageImage(int index, double dotsPerInch) const
{
    const double pxPerMm = dotsPerInch / 25.4;
    QImage img(std::max(1, int(std::lround(widthMm_ * pxPerMm))), std::max(1, int(std::lround(heightMm_ * pxPerMm))),
               QImage::Format_RGB32);
    img.fill(Qt::white);
    if (index < 0 || index >= pageCount())
        return img;
    const QPicture *page = pages_[index].get();
    if (index == current_ && painter_) {
        // The page being drawn: end its recording so that it can be replayed.
        auto *self = const_cast<PreviewDocument *>(this);
        self->closePainter();
        page = pages_[index].get();
    }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(pxPerMm / kUnitsPerMm, pxPerMm / kUnitsPerMm);
    p.drawPicture(0, 0, *page);
    return img;
}

// ---- PrinterDevice -------------------------------------------------------------------

PrinterDevice::PrinterDevice() : printer_(std::make_unique<platform::SystemPrinter>())
{
    found_ = platform::printers().usePrinter(printer_->printer(), QString());
    updatePageSize();
}

PrinterDevice::~PrinterDevice()
{
    KillDoc();
}

QString PrinterDevice::printerName() const
{
    return name_;
}

void PrinterDevice::setPrinterName(const QString &name)
{
    if (!painter_) {
        name_ = name;
        // A file chosen for an earlier job is no part of this printer.
        printer_->setOutputFile(QString());
        found_ = platform::printers().usePrinter(printer_->printer(), name);
    }
    updatePageSize();
}

void PrinterDevice::setOutputFile(const QString &path)
{
    if (!painter_) {
        name_.clear();
        found_ = false;
        printer_->setOutputFile(path);
    }
    updatePageSize();
}

bool PrinterDevice::printsIntoFile() const
{
    return !printer_->outputFile().isEmpty();
}

void PrinterDevice::usePaper(double widthMm, double heightMm)
{
    if (!painter_) {
        if (!paperOrientation_)
            paperOrientation_ = Orientation();
        printer_->setPaperMm(widthMm, heightMm);
        OutputDevice::setOrientation(widthMm > heightMm ? 2 : 1);
    }
    updatePageSize();
}

void PrinterDevice::ownPaperBack()
{
    if (!paperOrientation_)
        return;
    printer_->setPaperMm(0, 0);
    OutputDevice::setOrientation(*paperOrientation_);
    paperOrientation_.reset();
    updatePageSize();
}

void PrinterDevice::setOrientation(int o)
{
    OutputDevice::setOrientation(o);
    if (!painter_)
        printer_->setLandscape(o == 2);
    updatePageSize();
}

void PrinterDevice::updatePageSize()
{
    const QRectF r = printer_->paintRectMm();
    setPageSizeMm(r.width(), r.height());
}

double PrinterDevice::printableHeightMm() const
{
    return printer_->paintRectMm().height();
}

double PrinterDevice::pixelsPerMm() const
{
    return printer_->resolution() / 25.4;
}

QPainter *PrinterDevice::painter()
{
    if (!painter_) {
        if (failed_)
            return nullptr;
        // A job into a file needs no printer.
        if (!found_ && printer_->outputFile().isEmpty()) {
            failed_ = true;
            return nullptr;
        }
        auto p = std::make_unique<QPainter>();
        if (!p->begin(printer_->device())) {
            failed_ = true;
            return nullptr;
        }
        const double scale = printer_->resolution() / 25.4 / kUnitsPerMm;
        p->scale(scale, scale);
        painter_ = std::move(p);
    }
    return painter_.get();
}

void PrinterDevice::NewPage()
{
    if (painter_)
        printer_->newPage();
}

void PrinterDevice::EndDoc()
{
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
    ownPaperBack();
}

void PrinterDevice::KillDoc()
{
    if (painter_) {
        printer_->abort();
        painter_->end();
        painter_.reset();
    }
    ownPaperBack();
}

// ---- RecordingDevice -------------------------------------------------------------------

QString RecordingDevice::Name() const
{
    switch (kind_) {
    case deviceKindPreview: return QStringLiteral("pic");
    case deviceKindPdf: return QStringLiteral("pdf");
    default: return QString();
    }
}

double RecordingDevice::TextWidth(const QString &text)
{
    return text.size() * font_.Size * 0.2 * (font_.Bold ? 1.1 : 1.0) * unit();
}

double RecordingDevice::TextHeight(const QString &)
{
    return kind_ == deviceKindPdf ? double(float(font_.Size) / 2.8346457f) : font_.Size * 0.4 * unit();
}

void RecordingDevice::writeText(const QString &text, int align)
{
    QString line = QStringLiteral("text %1,%2 \"%3\"").arg(fmt(x_), fmt(y_), text);
    if (kind_ == deviceKindPdf)
        line += QStringLiteral(" align %1").arg(align);
    if (font_.Bold)
        line += QStringLiteral(" bold");
    log << line;
    if (movesToNextLine()) {
        y_ += TextHeight(QString());
        x_ = 0;
    }
}

void RecordingDevice::Line(double x1, double y1, double x2, double y2, bool box, bool fill)
{
    log << QStringLiteral("%1 %2,%3 %4,%5 width %6 style %7")
               .arg(box ? (fill ? QStringLiteral("fill") : QStringLiteral("box")) : QStringLiteral("line"), fmt(x1),
                    fmt(y1), fmt(x2), fmt(y2), fmt(drawWidth_))
               .arg(drawStyle_);
}

void RecordingDevice::PaintPicture(const QImage &, const QString &file, double x, double y, double width,
                                   double height)
{
    log << QStringLiteral("picture %1 %2,%3 %4x%5").arg(file, fmt(x), fmt(y), fmt(width), fmt(height));
}

void RecordingDevice::FillBox(double x1, double y1, double x2, double y2, unsigned colour)
{
    log << QStringLiteral("fillbox %1,%2 %3,%4 colour %5")
               .arg(fmt(x1), fmt(y1), fmt(x2), fmt(y2), QString::number(colour, 16).toUpper());
}

void RecordingDevice::AngledText(const QString &text, double x, double y, int escapement, double size)
{
    log << QStringLiteral("angled %1,%2 esc %3 size %4 \"%5\"").arg(fmt(x), fmt(y)).arg(escapement).arg(size).arg(text);
}

void RecordingDevice::setOrientation(int o)
{
    OutputDevice::setOrientation(o);
    if ((o == 2) == (scaleWidth < scaleHeight))
        std::swap(scaleWidth, scaleHeight);
}

void RecordingDevice::NewPage()
{
    ++pages;
    log << QStringLiteral("page");
}

void RecordingDevice::EndDoc()
{
    log << QStringLiteral("end");
}

void RecordingDevice::KillDoc()
{
    log << QStringLiteral("kill");
}

} // namespace printing
