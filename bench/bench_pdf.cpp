// 1,000 pages of a typical invoice page (80 text runs, 20 lines and boxes, a logo)
// written to a PDF file through the print window's primitives on clsPDF, beside a
// bare libharu program that writes the same primitives. Prints the ratio and whether
// both files read back with the same pages and text.

#include "printing/clsPDF.h"
#include "printing/printprimitives.h"

#include "common/modMain.h"

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "pdf_compare.h"
#include "ratio_reporter.h"
#include <hpdf.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kPages = 1000;
constexpr float kK = 2.8346457f;

struct TextRun {
    QString text;
    QByteArray cp1250;
    float x, y, size;
    bool bold;
    int align;
};
struct Rule {
    float x1, y1, x2, y2;
    bool box;
};

std::vector<TextRun> g_texts;
std::vector<Rule> g_rules;
QString g_logo, g_out, g_programOut;

void makePage()
{
    auto add = [](const QString &t, float x, float y, float size, bool bold, int align) {
        g_texts.push_back({t, modMain::ToWindows1250(t), x, y, size, bold, align});
    };
    add(QStringLiteral("FAKTURA - DAŇOVÝ DOKLAD"), 195, 10, 14, true, 1);
    add(QStringLiteral("č. 2026000123"), 195, 17, 10, false, 1);
    const char *head[] = {"Dodavatel:", "Zuq s.r.o.", "Náměstí Míru 12", "120 00 Praha 2", "IČ: 12345678",
                          "DIČ: CZ12345678", "Odběratel:", "Žluťoučký kůň a.s.", "Příčná 5", "602 00 Brno",
                          "IČ: 87654321", "DIČ: CZ87654321", "Datum vystavení: 16.12.2026", "Datum splatnosti: 30.12.2026",
                          "DUZP: 16.12.2026", "Forma úhrady: převodem", "Banka: 123456789/0800", "VS: 2026000123"};
    for (int i = 0; i < 18; ++i)
        add(QString::fromUtf8(head[i]), i < 12 ? (i < 6 ? 10 : 110) : 10 + (i - 12) % 2 * 100, 25 + (i % 6) * 5 + (i >= 12 ? 40 : 0),
            9, i == 0 || i == 6, 0);
    for (int r = 0; r < 15; ++r) {
        const float y = 105 + r * 6;
        add(QStringLiteral("Položka číslo %1 – servisní práce").arg(r + 1), 10, y, 9, false, 0);
        add(QStringLiteral("%1,00").arg(r + 1), 120, y, 9, false, 1);
        add(QStringLiteral("ks"), 123, y, 9, false, 0);
        add(QStringLiteral("%1 250,50").arg(r + 1), 195, y, 9, false, 1);
    }
    while (g_texts.size() < 80)
        add(QStringLiteral("Celkem k úhradě"), 150, 200 + float(g_texts.size() - 80) * 5, 10, true, 2);
    for (int i = 0; i < 20; ++i)
        g_rules.push_back(i < 16 ? Rule{10, 102.0f + i * 6, 195, 102.0f + i * 6, false}
                                 : Rule{10.0f + (i - 16) * 46, 20, 50.0f + (i - 16) * 46, 60, true});
}

void BM_BareLibharu(benchmark::State &state)
{
    for (auto _ : state) {
        HPDF_Doc pdf = HPDF_New(nullptr, nullptr);
        HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
        HPDF_Font regular = HPDF_GetFont(pdf, "Helvetica", "CP1250");
        HPDF_Font bold = HPDF_GetFont(pdf, "Helvetica-Bold", "CP1250");
        HPDF_Image logo = HPDF_LoadJpegImageFromFile(pdf, g_logo.toLocal8Bit().constData());
        for (int p = 0; p < kPages; ++p) {
            HPDF_Page page = HPDF_AddPage(pdf);
            HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
            HPDF_Page_DrawImage(page, logo, 15 + 10 * kK, 826 - 10 * kK - 14 * kK, 40 * kK, 14 * kK);
            HPDF_Font current = nullptr;
            float currentSize = 0;
            for (const TextRun &t : g_texts) {
                HPDF_Font f = t.bold ? bold : regular;
                if (f != current || t.size != currentSize) {
                    HPDF_Page_SetFontAndSize(page, f, t.size);
                    current = f;
                    currentSize = t.size;
                }
                double x = 15 + t.x * kK;
                if (t.align != 0) {
                    const double w = HPDF_Page_TextWidth(page, t.cp1250.constData());
                    x -= t.align == 1 ? w : w / 2;
                }
                const double top = 826 - t.y * kK;
                HPDF_Page_BeginText(page);
                HPDF_Page_TextOut(page, x, top - HPDF_Font_GetAscent(f) * t.size / 1000, t.cp1250.constData());
                HPDF_Page_EndText(page);
            }
            HPDF_Page_SetLineWidth(page, 0.5);
            for (const Rule &r : g_rules) {
                if (r.box) {
                    HPDF_Page_Rectangle(page, 15 + r.x1 * kK, 826 - r.y2 * kK, (r.x2 - r.x1) * kK, (r.y2 - r.y1) * kK);
                } else {
                    HPDF_Page_MoveTo(page, 15 + r.x1 * kK, 826 - r.y1 * kK);
                    HPDF_Page_LineTo(page, 15 + r.x2 * kK, 826 - r.y2 * kK);
                }
                HPDF_Page_Stroke(page);
            }
        }
        HPDF_SaveToFile(pdf, g_out.toLocal8Bit().constData());
        HPDF_Free(pdf);
    }
}

void BM_PrintWindowPdf(benchmark::State &state)
{
    printing::clsPDF pdf;
    printing::PrintPrimitives drawing;
    drawing.cLogoFile = g_logo;
    for (auto _ : state) {
        pdf.NewPDF();
        drawing.SelectDevice(pdf);
        for (int p = 0; p < kPages; ++p) {
            pdf.NewPage();
            drawing.DrawPicture(QImage(), 10, 10, 40, 14, g_logo);
            for (const TextRun &t : g_texts) {
                pdf.font().Size = t.size;
                drawing.PrintText(t.text, t.x, 0, t.y, t.bold, 0, false, 0, t.align);
            }
            for (const Rule &r : g_rules)
                drawing.DrawLine(r.x1, r.y1, r.x2, r.y2, 0, r.box);
        }
        pdf.SaveTo(g_programOut);
        pdf.ClosePDF();
    }
}

BENCHMARK(BM_BareLibharu)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_PrintWindowPdf)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    g_logo = dir.filePath(QStringLiteral("logo.jpg"));
    g_out = dir.filePath(QStringLiteral("out.pdf"));
    g_programOut = dir.filePath(QStringLiteral("program.pdf"));
    QImage logo(400, 140, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    logo.save(g_logo, "JPEG");
    makePage();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double bare = reporter.time("BM_BareLibharu");
    if (bare > 0 && reporter.time("BM_PrintWindowPdf") > 0) {
        std::printf("\n%d invoice pages (%zu texts, %zu lines and boxes, a logo) to PDF:\n", kPages, g_texts.size(),
                    g_rules.size());
        if (printPdfComparison(g_programOut, g_out) && !sameWork::failed())
            std::printf("print window / bare libharu: %.2f in time, %.2f in processor time\n",
                        reporter.time("BM_PrintWindowPdf") / bare,
                        reporter.cpuTime("BM_PrintWindowPdf") / reporter.cpuTime("BM_BareLibharu"));
    }
    return sameWork::exitStatus();
}
