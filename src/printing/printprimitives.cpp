#include "printprimitives.h"

#include "clsPDF.h"
#include "common/modMain.h"

#include "platform/core/vbformat.h"

#include <cmath>

using platform::Variant;

namespace printing {

namespace {

QString trimBlanks(const QString &s)
{
    int b = 0, e = s.size();
    while (b < e && s[b] == QLatin1Char(' '))
        ++b;
    while (e > b && s[e - 1] == QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}

QString trimTrailingBlanks(QString s)
{
    while (!s.isEmpty() && s.back() == QLatin1Char(' '))
        s.chop(1);
    return s;
}

} // namespace

void PrintPrimitives::SelectDevice(OutputDevice &dev)
{
    const QString name = dev.Name();
    if (name == QLatin1String("pdf"))
        nDeviceKind = deviceKindPdf;
    else if (name == QLatin1String("pic"))
        nDeviceKind = deviceKindPreview;
    else
        nDeviceKind = deviceKindPrinter;
    oDevice = &dev;
    cDocFileName.clear();
}

OutputDevice &PrintPrimitives::device()
{
    if (!oDevice && systemPrinter)
        oDevice = systemPrinter();
    return *oDevice;
}

QString PrintPrimitives::textOf(const Variant &v)
{
    if (v.isNull() || v.isEmpty())
        return QString();
    return trimBlanks(v.toString());
}

float PrintPrimitives::RightAlignedX(const QString &text, float x)
{
    return x - float(device().TextWidth(text));
}

float PrintPrimitives::CentredX(const QString &text, float x)
{
    return x - float(device().TextWidth(text)) / 2;
}

void PrintPrimitives::PrintText(const Variant &value, float x, float lineStep, float y, bool bBold, float maxWidth,
                                bool bRestoreSize, quint8 padDigits, int align, bool bItalic)
{
    OutputDevice &dev = device();
    QString text = textOf(value);
    const double size = dev.font().Size;
    dev.font().Bold = bBold;
    dev.font().Italic = bItalic;

    float line = y;
    if (y < 0)
        line = lineStep >= 0 ? nLineY + lineStep : nLineY + float(dev.TextHeight(QString()));
    nLineY = line;
    dev.setCurrentY(line);

    const bool pdf = nDeviceKind == deviceKindPdf;
    auto placeStart = [&](const QString &measured) {
        if (pdf) {
            dev.setCurrentX(x);
            return;
        }
        switch (align) {
        case 0: dev.setCurrentX(x); break;
        case 1: dev.setCurrentX(RightAlignedX(measured, x)); break;
        case 2: dev.setCurrentX(CentredX(measured, x)); break;
        default: break;  // the text starts wherever the current point is
        }
    };

    if (padDigits > 0) {
        placeStart(text);
        const double whole = std::floor(modMain::LeadingNumber(text));
        const int digits = QString::number(qint64(whole)).size();
        if (digits < padDigits)
            text = QString(2 * (padDigits - digits), QLatin1Char(' ')) + text;
    } else {
        if (maxWidth > 0 && dev.TextWidth(text) > maxWidth) {
            int n = text.size();
            while (n > 0 && dev.TextWidth(text.left(n)) > maxWidth)
                --n;
            text = text.left(n);
        }
        placeStart(text);
    }
    if (modMain::gPrintPictureOffset != 0)
        dev.setCurrentX(dev.CurrentX() + modMain::gPrintPictureOffset);
    dev.writeText(text, align);
    if (bRestoreSize)
        dev.font().Size = size;
}

void PrintPrimitives::PrintAtCursor(const QString &text)
{
    device().writeText(text, 0);
}

QString PrintPrimitives::FitTextToWidth(const QString &text, double width)
{
    OutputDevice &dev = device();
    if (dev.TextWidth(text) <= width)
        return text;
    const double dots = dev.TextWidth(QStringLiteral(".."));
    QString t = trimTrailingBlanks(text);
    for (;;) {
        t.chop(1);
        t = trimTrailingBlanks(t);
        if (t.isEmpty())
            return QString();
        if (dev.TextWidth(t + QStringLiteral("..")) <= width - dots)
            break;
    }
    return t + QStringLiteral("..");
}

namespace {

// Where the line that starts the piece ends: at its last blank before its last
// character, else before its last character, else after its one character.
void breakPiece(const QString &piece, int &start, QStringList &lines)
{
    int blank = -1;
    for (int i = piece.size() - 2; i >= 0; --i) {
        if (piece[i] == QLatin1Char(' ')) {
            blank = i;
            break;
        }
    }
    if (blank >= 0) {
        lines << piece.left(blank);
        start += blank + 1;
    } else if (piece.size() > 1) {
        lines << piece.left(piece.size() - 1);
        start += piece.size() - 1;
    } else {
        // One character wider than the width: it gets a line of its own.
        lines << piece;
        start += 1;
    }
}

} // namespace

void wrapTextOn(OutputDevice &dev, QString text, double width, QStringList &lines)
{
    text = trimBlanks(text);
    if (text.isEmpty())
        return;
    // Each line ends before the shortest piece from its start that is wider than the
    // width. Where a longer text is never narrower, that piece is found by halving
    // instead of measuring every length in turn.
    const bool halve = dev.widthNeverShrinks();
    const QStringList paragraphs = text.split(QStringLiteral("\r\n"));
    for (const QString &para : paragraphs) {
        int start = 0;  // first character of the current line
        if (halve) {
            auto wider = [&](int length) { return dev.TextWidth(para.mid(start, length)) > width; };
            while (start < para.size()) {
                int hi = int(para.size()) - start;
                if (!wider(hi))
                    break;
                int lo = 1;
                while (lo < hi) {
                    const int mid = lo + (hi - lo) / 2;
                    if (wider(mid))
                        hi = mid;
                    else
                        lo = mid + 1;
                }
                breakPiece(para.mid(start, lo), start, lines);
            }
        } else {
            int length = 1;
            while (start + length - 1 < para.size()) {
                const QString piece = para.mid(start, length);
                if (dev.TextWidth(piece) > width) {
                    breakPiece(piece, start, lines);
                    length = 1;
                } else {
                    ++length;
                }
            }
        }
        const QString rest = para.mid(start);
        if (!rest.isEmpty() || para.isEmpty())
            lines << rest;
    }
}

void PrintPrimitives::WrapText(QString &text, float width, QStringList &lines)
{
    text = trimBlanks(text);
    wrapTextOn(device(), text, width, lines);
}

QString PrintPrimitives::FormatAmount(const Variant &value, const QString &format, bool bGroupThousands)
{
    // The empty digit groups of a grouping pattern leave blanks before the first digit;
    // an amount joined into a text or measured for its box must not carry them.
    if (!bGroupThousands || !modMain::gThousandsSeparator)
        return trimBlanks(platform::vbFormat(value, format));
    int dot = format.indexOf(QLatin1Char('.'));
    if (dot < 0)
        dot = format.indexOf(QLatin1Char(','));
    const QString decimals = dot >= 0 ? format.mid(dot) : QString();
    return trimBlanks(platform::vbFormat(value, QStringLiteral("### ### ### ##0") + decimals));
}

void PrintPrimitives::DrawLine(float x1, float y1, float x2, float y2, float drawWidth, bool bBox, bool bFill,
                               int drawStyle)
{
    OutputDevice &dev = device();
    const double oldWidth = dev.DrawWidth();
    const int oldStyle = dev.DrawStyle();
    switch (nDeviceKind) {
    case deviceKindPdf: dev.setDrawWidth(0.5); break;
    case deviceKindPreview: dev.setDrawWidth(1); break;
    default:
        if (drawWidth > 0)
            dev.setDrawWidth(drawWidth);
        break;
    }
    if (drawStyle != dev.DrawStyle())
        dev.setDrawStyle(drawStyle);
    if (drawStyle != 0 && nDeviceKind != deviceKindPdf)
        dev.setDrawWidth(1);
    if (modMain::gPrintPictureOffset != 0) {
        x1 += modMain::gPrintPictureOffset;
        x2 += modMain::gPrintPictureOffset;
    }
    dev.Line(x1, y1, x2, y2, bBox, bBox && bFill);
    dev.setDrawWidth(oldWidth);
    dev.setDrawStyle(oldStyle);
}

static bool blocksPdfPicture(const QString &file)
{
    const QString t = file.trimmed().toLower();
    return !t.isEmpty() && !t.contains(QLatin1String("jpg")) && !t.contains(QLatin1String("jpeg"));
}

void PrintPrimitives::DrawPicture(const QImage &picture, float x, float y, float width, float height,
                                  const QString &fileName)
{
    OutputDevice &dev = device();
    if (modMain::gPrintPictureOffset != 0)
        x += modMain::gPrintPictureOffset;
    if (nDeviceKind == deviceKindPdf) {
        // Only the picture that is not a JPEG file is left out; the other still prints.
        if (blocksPdfPicture(fileName))
            return;
        dev.PaintPicture(picture, fileName, x, y, width, height);
        return;
    }
    dev.PaintPicture(picture, fileName, x, y, width, height);
}

} // namespace printing

namespace modMain {

void WrapTextForPdf(const QString &text, float width, QStringList &lines, printing::clsPDF &pdf)
{
    printing::wrapTextOn(pdf, text, width, lines);
}

void FitSizeKeepAspect(qint32 &width, qint32 &height, qint32 maxWidth, qint32 maxHeight)
{
    const float ratio = float(width) / float(height);
    auto even = [](double v) { return qint32(std::nearbyint(v)); };  // default rounding: half to even
    if (width > maxWidth) {
        width = maxWidth;
        if (maxWidth / ratio > maxHeight) {
            height = maxHeight;
            width = even(maxHeight * ratio);
        } else {
            height = even(maxWidth / ratio);
        }
    } else if (height > maxHeight) {
        height = maxHeight;
        if (maxHeight * ratio > maxWidth) {
            width = maxWidth;
            height = even(maxWidth / ratio);
        } else {
            width = even(maxHeight * ratio);
        }
    }
}

} // namespace modMain
