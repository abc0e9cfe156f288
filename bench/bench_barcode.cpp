// 1,000 EAN-13 and 1,000 Code 128 symbols, 70 a page, drawn by the barcode module on
// the PDF writer and saved, beside bare libharu filling the same rectangles and
// writing the same digit texts on the same pages. Prints the ratio and whether both
// files read back with the same pages and text.

#include "printing/clsPDF.h"
#include "printing/modBarcode.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "pdf_compare.h"
#include "ratio_reporter.h"
#include <hpdf.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kSymbols = 1000;  // of each kind
constexpr int kPerPage = 70;
constexpr float kK = 2.8346457f;

QString g_out, g_programOut;
std::vector<QString> g_ean, g_code128;

// Where symbol i of the run stands: 5 columns of 14 rows.
void place(int i, float &x, float &y)
{
    const int onPage = i % kPerPage;
    x = 5 + float(onPage % 5) * 40;
    y = 5 + float(onPage / 5) * 20;
}

// What the module draws, kept once for the bare side.
struct Capture : printing::OutputDevice {
    struct Fill { float x1, y1, x2, y2; bool white; };
    struct Text { float x, y; QByteArray cp1250; };
    std::vector<std::vector<Fill>> fills{1};
    std::vector<std::vector<Text>> texts{1};
    printing::clsPDF measure;
    Capture() { measure.NewPDF(); measure.NewPage(); }
    printing::PrintDeviceKind kind() const override { return printing::deviceKindPdf; }
    QString Name() const override { return QStringLiteral("pdf"); }
    double TextWidth(const QString &t) override { measure.font() = font(); return measure.TextWidth(t); }
    double TextHeight(const QString &) override { return font().Size / kK; }
    void writeText(const QString &t, int) override
    {
        texts.back().push_back({float(CurrentX()), float(CurrentY()), t.toLatin1()});
    }
    void Line(double, double, double, double, bool, bool) override {}
    void PaintPicture(const QImage &, const QString &, double, double, double, double) override {}
    void FillBox(double x1, double y1, double x2, double y2, unsigned colour) override
    {
        fills.back().push_back({float(x1), float(y1), float(x2), float(y2), colour != 0});
    }
    void AngledText(const QString &, double, double, int, double) override {}
    void NewPage() override { fills.emplace_back(); texts.emplace_back(); }
};

template <class Device>
void drawAll(Device &dev, bool newFirstPage)
{
    for (int i = 0; i < 2 * kSymbols; ++i) {
        if (i % kPerPage == 0 && (i > 0 || newFirstPage))
            dev.NewPage();
        float x, y, xb = 0, yb = 0;
        place(i, x, y);
        if (i < kSymbols) {
            dev.font().Size = 7;
            modBarcode::DrawEan13(dev, x, xb, y, yb, 1, 1, 10, 0.3f, g_ean[size_t(i)]);
        } else {
            dev.font().Size = 7;
            modBarcode::DrawCode128(dev, x, xb, y, yb, 1, 1, 10, 0.25f, g_code128[size_t(i - kSymbols)]);
        }
    }
}

Capture *g_capture = nullptr;

void BM_BareLibharu(benchmark::State &state)
{
    for (auto _ : state) {
        HPDF_Doc pdf = HPDF_New(nullptr, nullptr);
        HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
        HPDF_Font regular = HPDF_GetFont(pdf, "Helvetica", "CP1250");
        for (size_t p = 0; p < g_capture->fills.size(); ++p) {
            HPDF_Page page = HPDF_AddPage(pdf);
            HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
            for (const Capture::Fill &f : g_capture->fills[p]) {
                if (f.white)
                    HPDF_Page_SetRGBFill(page, 1, 1, 1);
                HPDF_Page_Rectangle(page, 15 + f.x1 * kK, 826 - f.y2 * kK, (f.x2 - f.x1) * kK, (f.y2 - f.y1) * kK);
                HPDF_Page_Fill(page);
                if (f.white)
                    HPDF_Page_SetRGBFill(page, 0, 0, 0);
            }
            HPDF_Page_SetFontAndSize(page, regular, 7);
            const float ascent = HPDF_Font_GetAscent(regular) * 7 / 1000.0f;
            for (const Capture::Text &t : g_capture->texts[p]) {
                HPDF_Page_BeginText(page);
                HPDF_Page_TextOut(page, 15 + t.x * kK, 826 - t.y * kK - ascent, t.cp1250.constData());
                HPDF_Page_EndText(page);
            }
        }
        HPDF_SaveToFile(pdf, g_out.toLocal8Bit().constData());
        HPDF_Free(pdf);
    }
}

void BM_BarcodeModulePdf(benchmark::State &state)
{
    printing::clsPDF pdf;
    for (auto _ : state) {
        pdf.NewPDF();
        drawAll(pdf, true);
        pdf.SaveTo(g_programOut);
        pdf.ClosePDF();
    }
}

BENCHMARK(BM_BareLibharu)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BarcodeModulePdf)->Unit(benchmark::kMillisecond)->MinTime(2.0);

QString eanOf(int n)
{
    QString d = QStringLiteral("859%1").arg(n, 9, 10, QLatin1Char('0'));
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += d[i].digitValue() * (i % 2 ? 3 : 1);
    return d + QString::number((10 - sum % 10) % 10);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    g_out = dir.filePath(QStringLiteral("out.pdf"));
    g_programOut = dir.filePath(QStringLiteral("program.pdf"));
    for (int i = 0; i < kSymbols; ++i) {
        g_ean.push_back(eanOf(i * 7919));
        g_code128.push_back(QStringLiteral("CZ-%1/%2").arg(2024 + i % 3).arg(i, 4, 10, QLatin1Char('0')));
    }
    Capture capture;
    drawAll(capture, false);
    g_capture = &capture;
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double bare = reporter.time("BM_BareLibharu");
    if (bare > 0 && reporter.time("BM_BarcodeModulePdf") > 0) {
        std::printf("\n%d EAN-13 and %d Code 128 symbols, %d a page, to PDF:\n", kSymbols, kSymbols, kPerPage);
        if (printPdfComparison(g_programOut, g_out) && !sameWork::failed())
            std::printf("barcode module / bare libharu: %.2f in time, %.2f in processor time\n",
                        reporter.time("BM_BarcodeModulePdf") / bare,
                        reporter.cpuTime("BM_BarcodeModulePdf") / reporter.cpuTime("BM_BareLibharu"));
    }
    return sameWork::exitStatus();
}
