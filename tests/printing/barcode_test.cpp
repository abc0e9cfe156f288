#include "printing/modBarcode.h"

#include "printing/clsPDF.h"
#include "printing/outputdevice.h"

#include "common/modMain.h"
#include "platform/core/vberror.h"
#include "scripted_services.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace printing;
using namespace modBarcode;

namespace {

QString s(const char *utf8) { return QString::fromUtf8(utf8); }

struct OffsetGuard {
    explicit OffsetGuard(float v) { modMain::gPrintPictureOffset = v; }
    ~OffsetGuard() { modMain::gPrintPictureOffset = 0; }
};

QString valuesText(const std::vector<int> &v)
{
    QStringList parts;
    for (int n : v)
        parts << QString::number(n);
    return parts.join(QLatin1Char(' '));
}

enum Symbol { ean13, upcA, code128 };

quint8 draw(OutputDevice &dev, Symbol sym, float &x, float &xBound, float &y, float &yBound, int align,
            int orientation, float h, float mw, const QString &text)
{
    switch (sym) {
    case ean13: return DrawEan13(dev, x, xBound, y, yBound, align, orientation, h, mw, text);
    case upcA: return DrawUpcA(dev, x, xBound, y, yBound, align, orientation, h, mw, text);
    default: return DrawCode128(dev, x, xBound, y, yBound, align, orientation, h, mw, text);
    }
}

// The boxes of a recording as {x1, y1, x2, y2}, and the texts with their points.
struct Box { double x1, y1, x2, y2; QString colour; };
std::vector<Box> boxes(const RecordingDevice &dev)
{
    static const QRegularExpression re(QStringLiteral("^fillbox ([-\\d.]+),([-\\d.]+) ([-\\d.]+),([-\\d.]+) colour (\\w+)$"));
    std::vector<Box> out;
    for (const QString &line : dev.log)
        if (const auto m = re.match(line); m.hasMatch())
            out.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                           m.captured(4).toDouble(), m.captured(5)});
    return out;
}
QStringList texts(const RecordingDevice &dev)
{
    QStringList out;
    for (const QString &line : dev.log)
        if (!line.startsWith(QLatin1String("fillbox")))
            out << line;
    return out;
}

} // namespace

TEST(Code128, SetPlans)
{
    // L any non-digit, D any digit.
    for (const auto &[text, plan] : {std::pair{"12345678", "CCCCCCCC"}, {"abc", "BBB"}, {"a12b", "BBBB"},
                                     {"a123", "BBCC"}, {"12345", "CCCCB"}, {"a12345b", "BCCCCBB"},
                                     {"a12345", "BBCCCC"}, {"a12b34c", "BBBBCCB"}, {"7", "B"}, {"K1", "BB"},
                                     {"12AB", "CCBB"}, {"PO-77", "BBBCC"}, {"ab12cd34", "BBBBBBCC"},
                                     {"CZ-2024/0815", "BBBCCCCBCCCC"}})
        EXPECT_EQ(BuildCode128Modes(s(text)), s(plan)) << text;
    EXPECT_EQ(BuildCode128Modes(s("a\tb")), QString());
    EXPECT_EQ(BuildCode128Modes(s("Žluť")), QString());
}

TEST(Code128, ValuesWithSwitchesAndCheck)
{
    for (const auto &[text, values] :
         {std::pair{"K1", "104 43 17 78"}, {"12AB", "105 12 100 33 34 37"}, {"PO-77", "104 48 47 13 99 77 36"},
          {"AB", "104 33 34 102"}, {"12", "105 12 14"}, {"123", "105 12 100 19 65"}, {"A123", "104 33 17 99 23 45"}})
        EXPECT_EQ(valuesText(Code128Values(s(text), BuildCode128Modes(s(text)))), s(values)) << text;
    EXPECT_EQ(Code128Values(s("ab12cd34"), BuildCode128Modes(s("ab12cd34"))).back(), 72);
    EXPECT_EQ(Code128Values(s("CZ-2024/0815"), BuildCode128Modes(s("CZ-2024/0815"))).back(), 6);
}

TEST(Code128, EverySymbolIsElevenModulesWithEvenBars)
{
    for (int v = 0; v <= 105; ++v) {
        const QString e = Code128Elements({v}).left(6);
        int all = 0, bars = 0;
        for (int i = 0; i < 6; ++i) {
            all += e[i].digitValue();
            bars += i % 2 == 0 ? e[i].digitValue() : 0;
        }
        EXPECT_EQ(all, 11) << v;
        EXPECT_EQ(bars % 2, 0) << v;
    }
}

TEST(Barcode, ResultsOfBadTexts)
{
    struct Case { Symbol sym; QString text; int result; };
    const QString long82(82, QLatin1Char('A'));
    for (const Case &c : {Case{code128, QString(), 1}, {code128, s("   "), 1}, {code128, long82, 0},
                          {code128, long82 + QLatin1Char('A'), 2}, {code128, s("aé"), 3}, {code128, s("a\tb"), 3},
                          {code128, s("  a b  "), 0}, {ean13, s(" "), 1}, {ean13, s("590123412345"), 2},
                          {ean13, s("59012341234A7"), 3}, {ean13, s(" 5901234123457 "), 0}, {upcA, s(""), 1},
                          {upcA, s("0421000052644"), 2}, {upcA, s("04210000526A"), 3}}) {
        RecordingDevice dev;
        float x = 5, xb = 0, y = 5, yb = 0;
        EXPECT_EQ(draw(dev, c.sym, x, xb, y, yb, 1, 1, 10, 0.3f, c.text), c.result) << c.text.toStdString();
        EXPECT_EQ(dev.log.isEmpty(), c.result != 0) << c.text.toStdString();
    }
}

TEST(Barcode, CheckDigits)
{
    struct Case { Symbol sym; const char *text; };
    for (const Case &c : {Case{ean13, "5901234123457"}, {ean13, "8591234567893"}, {ean13, "9788024736013"},
                          {upcA, "042100005264"}, {upcA, "012345678905"}}) {
        QString wrong = s(c.text);
        wrong[wrong.size() - 1] = QChar(u'0' + (wrong.back().digitValue() + 1) % 10);
        for (const auto &[text, result] : {std::pair{s(c.text), 0}, {wrong, 5}}) {
            RecordingDevice dev;
            float x = 5, xb = 0, y = 5, yb = 0;
            EXPECT_EQ(draw(dev, c.sym, x, xb, y, yb, 1, 1, 10, 0.3f, text), result) << text.toStdString();
            EXPECT_EQ(dev.log.isEmpty(), result != 0);
        }
    }
}

TEST(Barcode, UndefinedOrientationOrAlignmentIsAnError)
{
    struct Case { Symbol sym; int align; int orientation; };
    for (const Case &c : {Case{code128, 1, 3}, {code128, 1, 5}, {code128, 0, 1}, {code128, 4, 4}, {code128, 3, 2},
                          {ean13, 1, 2}, {ean13, 4, 1}, {upcA, 1, 4}}) {
        RecordingDevice dev;
        float x = 5, xb = 0, y = 5, yb = 0;
        const QString text = c.sym == upcA ? s("042100005264") : s("5901234123457");
        try {
            draw(dev, c.sym, x, xb, y, yb, c.align, c.orientation, 10, 0.3f, text);
            ADD_FAILURE() << "no error for " << c.sym << " " << c.align << " " << c.orientation;
        } catch (const platform::VbError &e) {
            EXPECT_EQ(e.number(), 5);
        }
        EXPECT_TRUE(dev.log.isEmpty());
    }
}

TEST(Barcode, EanAndUpcGeometry)
{
    // Module 0.3 mm, bars 10 mm from y 20; 95 modules are 28.5 mm.
    struct Case { Symbol sym; int align; float x, xBound; float xAfter; double firstBar; };
    for (const Case &c : {Case{ean13, 1, 10, 70, 10, 11.5}, {ean13, 2, 10, 70, 25.75f, 26.5},
                          {ean13, 2, 10, 0, 10, 10.75}, {ean13, 3, 10, 70, 41.5f, 43},
                          {upcA, 1, 10, 70, 10, 11.5}, {upcA, 2, 10, 70, 25.75f, 27.25}, {upcA, 3, 10, 70, 41.5f, 43}}) {
        SCOPED_TRACE(testing::Message() << c.sym << " align " << c.align);
        RecordingDevice dev;
        dev.font().Size = 7;
        float x = c.x, xb = c.xBound, y = 20, yb = 0;
        ASSERT_EQ(draw(dev, c.sym, x, xb, y, yb, c.align, 1, 10, 0.3f,
                       c.sym == ean13 ? s("5901234123457") : s("042100005264")),
                  0);
        EXPECT_FLOAT_EQ(x, c.xAfter);
        const auto b = boxes(dev);
        ASSERT_FALSE(b.empty());
        EXPECT_NEAR(b.front().x1, c.firstBar, 0.006);
        EXPECT_NEAR(b.back().x2, c.firstBar + 28.5, 0.006);
        const QStringList t = texts(dev);
        const double s0 = c.sym == ean13 && c.align == 2 ? c.xAfter - 0.75 : c.xAfter;
        ASSERT_EQ(t.size(), c.sym == ean13 ? 3 : 4);
        EXPECT_EQ(t[0], QStringLiteral("text %1,30.00 \"%2\"").arg(s0, 0, 'f', 2).arg(c.sym == ean13 ? s("5") : s("0")));
        if (c.sym == ean13) {
            // Written back: the right edge of the last bar and the lower guard end.
            EXPECT_NEAR(xb, c.firstBar + 28.5, 1e-4);
            EXPECT_FLOAT_EQ(yb, 31.5f);
            // Six digits of 1.4 mm centred between modules 4 and 43.
            EXPECT_EQ(t[1], QStringLiteral("text %1,30.00 \"901234\"").arg(c.firstBar + (1.2 + 12.9) / 2 - 4.2, 0, 'f', 2));
        } else {
            EXPECT_FLOAT_EQ(xb, c.xBound);
            EXPECT_FLOAT_EQ(yb, 0);
            EXPECT_EQ(t[1], QStringLiteral("text %1,30.00 \"42100\"").arg(c.firstBar + (3.3 + 12.9) / 2 - 3.5, 0, 'f', 2));
            EXPECT_EQ(t[3], QStringLiteral("text %1,30.00 \"4\"").arg(c.firstBar + 28.7, 0, 'f', 2));
        }
    }
}

TEST(Barcode, UpcIsTheEanWithALeadingZeroAndLongerOuterBars)
{
    RecordingDevice upc, ean;
    float x = 10, xb = 0, y = 20, yb = 0;
    ASSERT_EQ(DrawUpcA(upc, x, xb, y, yb, 1, 1, 10, 0.3f, s("042100005264")), 0);
    x = 10;
    ASSERT_EQ(DrawEan13(ean, x, xb, y, yb, 1, 1, 10, 0.3f, s("0042100005264")), 0);
    const auto u = boxes(upc), e = boxes(ean);
    ASSERT_EQ(u.size(), e.size());
    int longBars = 0, longEan = 0;
    for (size_t i = 0; i < u.size(); ++i) {
        EXPECT_DOUBLE_EQ(u[i].x1, e[i].x1);
        longBars += u[i].y2 > 30.1;
        longEan += e[i].y2 > 30.1;
        // Modules 1-10, 47, 49 and 86-95 reach down 1.5 mm.
        const int module = int(std::lround((u[i].x1 - 11.5) / 0.3)) + 1;
        EXPECT_EQ(u[i].y2 > 30.1, module <= 10 || module == 47 || module == 49 || module >= 86) << module;
    }
    EXPECT_EQ(longEan, 6);
    EXPECT_GT(longBars, 6);
}

TEST(Barcode, Code128Geometry)
{
    // "12": 105 12 14 and the stop, 46 modules; at 0.5 mm the symbol is 23 mm.
    RecordingDevice dev;
    dev.font().Size = 10;  // the recording's text is 2 mm a character
    float x = 5, xb = 70, y = 20, yb = 0;
    ASSERT_EQ(DrawCode128(dev, x, xb, y, yb, 2, 1, 8, 0.5f, s("12")), 0);
    EXPECT_FLOAT_EQ(x, 26);
    const auto b = boxes(dev);
    ASSERT_EQ(b.size(), 25u);
    EXPECT_NEAR(b.front().x1, 26, 1e-6);
    EXPECT_NEAR(b.back().x2, 49, 1e-6);
    for (size_t i = 0; i < b.size(); ++i)
        EXPECT_EQ(b[i].colour, i % 2 == 0 ? QStringLiteral("0") : QStringLiteral("FFFFFF"));
    EXPECT_EQ(texts(dev), QStringList{QStringLiteral("text 35.50,28.50 \"12\"")});

    // Alignment 3 ends at the bound; a text wider than the symbol never starts left of 0.
    RecordingDevice end;
    end.font().Size = 10;
    x = 0, xb = 23;
    ASSERT_EQ(DrawCode128(end, x, xb, y, yb, 3, 1, 8, 0.5f, s("12 long text")), 0);
    EXPECT_EQ(texts(end).value(0).left(10), QStringLiteral("text 0.00,"));

    // Orientation 4: bars only; alignment 2 with no bound stays.
    RecordingDevice bars;
    x = 5, xb = 0;
    ASSERT_EQ(DrawCode128(bars, x, xb, y, yb, 2, 4, 8, 0.5f, s("12")), 0);
    EXPECT_FLOAT_EQ(x, 5);
    EXPECT_EQ(boxes(bars).size(), 25u);
    EXPECT_TRUE(texts(bars).isEmpty());
}

TEST(Barcode, Code128TurnedUpwardsKeepsItsTextBesideItsBars)
{
    // The recording's text is 0.2 mm a character and point; 23 mm of bars for "12".
    struct Case { int align; float yBound; const char *text; double size; float offset; double yStart; const char *turned; };
    for (const Case &c : {Case{1, 0, "12", 10, 0, 60, "angled 18.50,50.50 esc -2700 size 8 \"12\""},
                          {2, 10, "12", 10, 0, 46.5, "angled 18.50,37.00 esc -2700 size 8 \"12\""},
                          {1, 0, "12 and a long text", 40, 0, 60, "angled 18.50,60.00 esc -2700 size 8 \"12 and a long text\""},
                          {1, 0, "12", 10, 3, 60, "angled 18.50,50.50 esc -2700 size 8 \"12\""}}) {
        OffsetGuard offset(c.offset);
        RecordingDevice dev;
        dev.font().Size = c.size;
        float x = 10, xb = 0, y = 60, yb = c.yBound;
        ASSERT_EQ(DrawCode128(dev, x, xb, y, yb, c.align, 2, 8, 0.5f, s(c.text)), 0);
        EXPECT_FLOAT_EQ(y, float(c.yStart));
        const auto b = boxes(dev);
        ASSERT_FALSE(b.empty());
        // Bars lie across from x, stacked upwards from y; the print offset moves neither them nor their text.
        EXPECT_DOUBLE_EQ(b.front().x1, 10);
        EXPECT_DOUBLE_EQ(b.front().x2, 18);
        EXPECT_NEAR(b.front().y1, c.yStart, 0.006);
        EXPECT_NEAR(b.front().y2, c.yStart - 1, 0.006);
        EXPECT_EQ(texts(dev), QStringList{s(c.turned)});
    }
}

// Every symbol on every device comes back from a real reader.
class BarcodeScan : public ::testing::Test {
protected:
    // Draws the symbols of the table on one page of the device; what a reader must find.
    static QStringList drawAll(OutputDevice &dev)
    {
        struct Case { Symbol sym; int orientation; float x, y, mw, h; const char *text; const char *read; };
        static const Case cases[] = {
            {ean13, 1, 15, 10, 0.23f, 15, "5901234123457", "5901234123457"},
            {ean13, 1, 15, 40, 0.3f, 15, "8591234567893", "8591234567893"},
            {upcA, 1, 15, 70, 0.3f, 15, "042100005264", "042100005264"},
            {code128, 1, 95, 10, 0.3f, 12, "CZ-2024/0815", "CZ-2024/0815"},
            {code128, 4, 95, 40, 0.3f, 12, "ab12cd34", "ab12cd34"},
            {code128, 1, 95, 70, 0.23f, 12, "12AB", "12AB"},
            {code128, 2, 160, 100, 0.3f, 12, "PO-77", "PO-77"},
            // A wrong check digit draws nothing.
            {ean13, 1, 60, 95, 0.3f, 15, "5901234123458", nullptr},
        };
        QStringList read;
        for (const Case &c : cases) {
            dev.font().Size = c.sym == code128 ? 10 : 7;
            float x = c.x, xb = 0, y = c.y, yb = 0;
            const quint8 r = draw(dev, c.sym, x, xb, y, yb, 1, c.orientation, c.h, c.mw, s(c.text));
            EXPECT_EQ(r, c.read ? 0 : 5) << c.text;
            if (c.read)
                read << s(c.read);
        }
        read.sort();
        return read;
    }

    QStringList scan(const QString &image)
    {
        QProcess p;
        p.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Supca.enable"), image});
        EXPECT_TRUE(p.waitForFinished(60000));
        QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        lines.sort();
        return lines;
    }

    QString pdfPage(const QString &pdf)
    {
        const QString base = dir.filePath(QFileInfo(pdf).completeBaseName());
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-gray"), QStringLiteral("-png"),
                           QStringLiteral("-singlefile"), QStringLiteral("-W"), QString::number(kArea.width()),
                           QStringLiteral("-H"), QString::number(kArea.height()), pdf, base});
        return base + QStringLiteral(".png");
    }

    // The symbols stand in the top 190 × 110 mm of the page: at 600 dpi only that is read.
    static inline const QRect kArea{0, 0, 4488, 2598};
    testsupport::ScriptedServices services;
    QTemporaryDir dir;
};

TEST_F(BarcodeScan, OnThePdf)
{
    clsPDF pdf;
    ASSERT_TRUE(pdf.NewPDF());
    pdf.NewPage();
    const QStringList expected = drawAll(pdf);
    ASSERT_TRUE(pdf.SaveTo(dir.filePath(QStringLiteral("pdf.pdf"))));
    EXPECT_EQ(scan(pdfPage(dir.filePath(QStringLiteral("pdf.pdf")))), expected);
}

TEST_F(BarcodeScan, OnThePrinter)
{
    PrinterDevice printer;
    printer.setOutputFile(dir.filePath(QStringLiteral("printer.pdf")));
    const QStringList expected = drawAll(printer);
    printer.EndDoc();
    EXPECT_EQ(scan(pdfPage(dir.filePath(QStringLiteral("printer.pdf")))), expected);
}

TEST_F(BarcodeScan, OnThePreview)
{
    PreviewDocument preview;
    preview.startDocument(210, 297);
    const QStringList expected = drawAll(preview);
    const QString png = dir.filePath(QStringLiteral("preview.png"));
    ASSERT_TRUE(preview.pageImage(0, 600).copy(kArea).convertToFormat(QImage::Format_Grayscale8).save(png));
    EXPECT_EQ(scan(png), expected);
}

TEST(Barcode, TurnedTextTakesThePrintOffset)
{
    OffsetGuard offset(2);
    RecordingDevice dev;
    float x = 10;
    DrawAngledText(dev, s("Cena"), x, 5, -900, 6);
    EXPECT_FLOAT_EQ(x, 10) << "the caller's x stays";
    EXPECT_EQ(dev.log, QStringList{s("angled 12.00,5.00 esc -900 size 6 \"Cena\"")});
}
