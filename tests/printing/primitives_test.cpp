#include "printing/clsPDF.h"
#include "printing/printprimitives.h"

#include "common/modMain.h"
#include "scripted_services.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace printing;
using platform::Variant;

namespace {

struct Drawing {
    explicit Drawing(PrintDeviceKind kind) : dev(kind) { p.SelectDevice(dev); dev.font().Size = 10; }
    RecordingDevice dev;
    PrintPrimitives p;
};

struct OffsetGuard {
    explicit OffsetGuard(float v) { modMain::gPrintPictureOffset = v; }
    ~OffsetGuard() { modMain::gPrintPictureOffset = 0; }
};

} // namespace

TEST(SelectDevice, KindByNameAndFileNameEmptied)
{
    PrintPrimitives p;
    RecordingDevice printer(deviceKindPrinter), pic(deviceKindPreview), pdf(deviceKindPdf);
    p.cDocFileName = QStringLiteral("FA1");
    p.SelectDevice(pdf);
    EXPECT_EQ(p.nDeviceKind, deviceKindPdf);
    EXPECT_TRUE(p.cDocFileName.isEmpty());
    p.SelectDevice(printer);
    EXPECT_EQ(p.nDeviceKind, deviceKindPrinter);
    p.SelectDevice(pic);
    EXPECT_EQ(p.nDeviceKind, deviceKindPreview);
}

TEST(PrintText, NextLineRuleOnEveryDevice)
{
    // y -1 with step 0 stays on the line, step 5 goes five lower, step -1 one font line.
    for (PrintDeviceKind kind : {deviceKindPrinter, deviceKindPreview, deviceKindPdf}) {
        Drawing d(kind);
        d.p.PrintText(QStringLiteral("a"), 10, 0, 20);
        EXPECT_FLOAT_EQ(d.p.nLineY, 20);
        d.p.PrintText(QStringLiteral("b"), 50, 0, -1);
        EXPECT_FLOAT_EQ(d.p.nLineY, 20);
        d.p.PrintText(QStringLiteral("c"), 10, 5, -1);
        EXPECT_FLOAT_EQ(d.p.nLineY, 25);
        d.p.PrintText(Variant::null(), 10, -1, -1);
        const float line = kind == deviceKindPdf ? 10 / 2.8346457f : 4.0f;
        EXPECT_NEAR(d.p.nLineY, 25 + line, 1e-4) << kind;
        // After a text the printer and preview stand on the next line; the PDF stays.
        EXPECT_NEAR(d.dev.CurrentY(), kind == deviceKindPdf ? d.p.nLineY : d.p.nLineY + line, 1e-4);
    }
}

TEST(PrintText, AlignmentAndOffset)
{
    const OffsetGuard offset(3);
    Drawing preview(deviceKindPreview), pdf(deviceKindPdf);
    // "abc" is 6 mm wide at 10 points on the recording device.
    preview.p.PrintText(QStringLiteral("  abc "), 195, 0, 10, false, 0, false, 0, 1);
    pdf.p.PrintText(QStringLiteral("abc"), 195, 0, 10, false, 0, false, 0, 1);
    preview.p.PrintText(QStringLiteral("abc"), 100, 0, 20, false, 0, false, 0, 2);
    EXPECT_EQ(preview.dev.log, (QStringList{QStringLiteral("text 192.00,10.00 \"abc\""),
                                            QStringLiteral("text 100.00,20.00 \"abc\"")}));
    // The PDF aligns on the point itself: the text ends at 198.
    EXPECT_EQ(pdf.dev.log, QStringList{QStringLiteral("text 198.00,10.00 \"abc\" align 1")});
}

TEST(PrintText, MaxWidthPaddingBoldAndSize)
{
    Drawing d(deviceKindPreview);
    struct Case { const char *text; float maxWidth; quint8 pad; const char *written; };
    const Case cases[] = {
        {"abcdef", 5, 0, "ab"},            // longest beginning within 5 mm, no dots
        {"abcdef", 1, 0, ""},              // narrower than one character: nothing
        {"abcdef", 5, 3, "    abcdef"},    // a number column ignores the width; no number reads as 0
        {"125,50", 0, 6, "      125,50"},
        {"1 234 567", 0, 6, "1 234 567"},
        {"-12", 0, 4, "  -12"},
    };
    for (const Case &c : cases) {
        d.dev.log.clear();
        d.p.PrintText(QString::fromUtf8(c.text), 0, 0, 0, false, c.maxWidth, false, c.pad);
        ASSERT_EQ(d.dev.log.size(), 1);
        EXPECT_EQ(d.dev.log[0], QStringLiteral("text 0.00,0.00 \"%1\"").arg(QString::fromUtf8(c.written))) << c.text;
    }
    d.dev.font().Size = 8;
    d.p.PrintText(QStringLiteral("x"), 0, 0, 0, true);
    EXPECT_TRUE(d.dev.font().Bold);
    d.dev.font().Size = 14;
    d.p.PrintText(QStringLiteral("x"), 0, 0, 0, false, 0, true);
    EXPECT_DOUBLE_EQ(d.dev.font().Size, 14);
    EXPECT_FALSE(d.dev.font().Bold);
}

TEST(FitTextToWidth, Cases)
{
    Drawing d(deviceKindPreview);
    // Each character is 2 mm; ".." is 4 mm, so the text plus ".." must fit width - 4.
    struct Case { const char *text; double width; const char *result; };
    const Case cases[] = {
        {"abc  ", 10, "abc  "},       // fits: unchanged, trailing blanks kept
        {"abcdefgh", 12, "ab.."},     // 2 chars + ".." = 8 <= 8
        {"ab cdefgh", 13, "ab.."},    // the blank before the cut goes too
        {"      ", 4, ""},            // only blanks that do not fit
        {"abcdef", 3, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(d.p.FitTextToWidth(QString::fromUtf8(c.text), c.width), QString::fromUtf8(c.result)) << c.text;
}

TEST(FitTextToWidth, NoDeviceUsesThePrinter)
{
    RecordingDevice printer(deviceKindPrinter);
    PrintPrimitives p;
    p.systemPrinter = [&] { return &printer; };
    EXPECT_EQ(p.FitTextToWidth(QStringLiteral("abcdefgh"), 12), QStringLiteral("ab.."));
    EXPECT_EQ(p.oDevice, &printer);
}

TEST(WrapText, Cases)
{
    Drawing d(deviceKindPreview);  // 2 mm a character
    struct Case { const char *text; float width; QStringList lines; };
    const Case cases[] = {
        {"a\r\n\r\nb", 50, {"a", "", "b"}},
        {"   ", 50, {}},
        {"", 50, {}},
        {"aaa bbb ccc", 17, {"aaa bbb", "ccc"}},
        {"aaa bbb ccc", 15, {"aaa", "bbb ccc"}},     // the blank that ends the piece is not a break
        {"abcdefghij", 9, {"abcd", "efgh", "ij"}},   // a word wider than the width is cut inside
        {"fits", 50, {"fits"}},
        {"ab\r\n", 50, {"ab", ""}},
        {"abc", 1, {"a", "b", "c"}},                 // narrower than a character: one each, and it ends
    };
    for (const Case &c : cases) {
        QStringList lines{QString()};
        QString text = QString::fromUtf8(c.text);
        d.p.WrapText(text, c.width, lines);
        EXPECT_EQ(lines.mid(1), c.lines) << c.text;
        EXPECT_EQ(lines.value(0), QString());
    }
}

TEST(FormatAmount, GroupingOnlyWithTheSetting)
{
    testsupport::ScriptedServices services;
    modMain::gThousandsSeparator = false;
    EXPECT_EQ(PrintPrimitives::FormatAmount(1234567.5, QStringLiteral("#0.00"), true), QStringLiteral("1234567,50"));
    modMain::gThousandsSeparator = true;
    EXPECT_EQ(PrintPrimitives::FormatAmount(1234567.5, QStringLiteral("#0.00"), true).trimmed(),
              QStringLiteral("1 234 567,50"));
    EXPECT_EQ(PrintPrimitives::FormatAmount(1234567.5, QStringLiteral("#0.00"), false), QStringLiteral("1234567,50"));
    EXPECT_EQ(PrintPrimitives::FormatAmount(1234567, QStringLiteral("#0"), true).trimmed(), QStringLiteral("1 234 567"));
    modMain::gThousandsSeparator = false;
}

TEST(DrawLine, WidthsStylesOffsetAndRestore)
{
    const OffsetGuard offset(2);
    Drawing printer(deviceKindPrinter), preview(deviceKindPreview), pdf(deviceKindPdf);
    for (Drawing *d : {&printer, &preview, &pdf}) {
        d->dev.setDrawWidth(3);
        float x1 = 5, x2 = 195;
        d->p.DrawLine(x1, 10, x2, 10, 4);
        d->p.DrawLine(x1, 20, x2, 30, 4, true, false, 2);
        EXPECT_EQ(x1, 5);
        EXPECT_DOUBLE_EQ(d->dev.DrawWidth(), 3);
        EXPECT_EQ(d->dev.DrawStyle(), 0);
    }
    EXPECT_EQ(printer.dev.log, (QStringList{QStringLiteral("line 7.00,10.00 197.00,10.00 width 4.00 style 0"),
                                            QStringLiteral("box 7.00,20.00 197.00,30.00 width 1.00 style 2")}));
    EXPECT_EQ(preview.dev.log[0], QStringLiteral("line 7.00,10.00 197.00,10.00 width 1.00 style 0"));
    EXPECT_EQ(pdf.dev.log[1], QStringLiteral("box 7.00,20.00 197.00,30.00 width 0.50 style 2"));
    // Width 0 on the printer keeps the printer's own.
    printer.dev.log.clear();
    printer.p.DrawLine(0, 0, 1, 1, 0, true, true);
    EXPECT_EQ(printer.dev.log[0], QStringLiteral("fill 2.00,0.00 3.00,1.00 width 3.00 style 0"));
}

TEST(DrawPicture, PdfLeavesOutOnlyThePictureItCannotTake)
{
    Drawing pdf(deviceKindPdf), preview(deviceKindPreview);
    for (Drawing *d : {&pdf, &preview}) {
        d->p.cLogoFile = QStringLiteral("/x/LOGO.JPG");
        d->p.cStampFile = QStringLiteral("/x/stamp.bmp");
        d->p.DrawPicture(QImage(), 10, 10, 40, 14, d->p.cLogoFile);
        d->p.DrawPicture(QImage(), 150, 250, 30, 20, d->p.cStampFile);
    }
    EXPECT_EQ(pdf.dev.log, QStringList{QStringLiteral("picture /x/LOGO.JPG 10.00,10.00 40.00x14.00")});
    EXPECT_EQ(preview.dev.log.size(), 2);
}

TEST(FitSizeKeepAspect, Cases)
{
    struct Case { qint32 w, h, mw, mh, ew, eh; };
    const Case cases[] = {{400, 300, 200, 200, 200, 150}, {300, 400, 200, 200, 150, 200}, {100, 50, 200, 200, 100, 50},
                          {1000, 100, 200, 10, 100, 10}};
    for (const Case &c : cases) {
        qint32 w = c.w, h = c.h;
        modMain::FitSizeKeepAspect(w, h, c.mw, c.mh);
        EXPECT_EQ(w, c.ew);
        EXPECT_EQ(h, c.eh);
    }
}

// The printers are the seam's, not the machine's: a queue that is missing fails the
// job (it never goes to the default printer instead), and one that exists takes it.
TEST(PrinterDevice, AJobThePrinterCannotStartIsReported)
{
    testsupport::ScriptedServices seams;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    seams.printerQueues = QStringList{QStringLiteral("Kancelar")};
    seams.printerOutputFolder = dir.path();
    {
        PrinterDevice printer;
        printer.setPrinterName(QStringLiteral("Tarvolin-no-such-printer"));
        printer.writeText(QStringLiteral("x"), 0);
        printer.EndDoc();
        EXPECT_TRUE(printer.jobFailed());
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Kancelar.pdf"))));
    {
        PrinterDevice printer;  // the default printer
        printer.writeText(QStringLiteral("Tisk"), 0);
        printer.EndDoc();
        EXPECT_FALSE(printer.jobFailed());
    }
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("Kancelar.pdf"))).size(), 0);
}
