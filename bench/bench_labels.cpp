// 1,000 standard barcode labels of one item on the default template (15 pages) through
// the label-sheet frame, in one run: into a PDF file through clsPDF, beside a bare
// libharu program writing the same bar boxes and texts on the same pages; and on the
// preview pages, beside a bare QPainter recording the same primitives into QPicture
// pages. The primitives of the bare sides are recorded once from the frame. Prints
// both ratios.

#include "printing/frmTisk.h"
#include "printing/labels/labelSheet.h"

#include "common/modMain.h"
#include "data/modData.h"
#include "data/modData_upgrade.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPicture>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "ratio_reporter.h"
#include <hpdf.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kLabels = 1000;
constexpr double kK = 72 / 25.4;
QString g_out;

struct Op {
    enum Kind { Text, Fill, Page } kind;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double size = 0;
    bool bold = false, white = false;
    int align = 0;
    QString text;
    QByteArray cp1250;
};

// The recording device, keeping each text with its font and each filled box.
class Recorder : public printing::RecordingDevice {
public:
    Recorder(printing::PrintDeviceKind kind, std::vector<Op> &ops) : RecordingDevice(kind), ops_(ops) {}
    void writeText(const QString &text, int align) override
    {
        Op op{Op::Text};
        op.x1 = CurrentX();
        op.y1 = CurrentY();
        op.size = font().Size;
        op.bold = font().Bold;
        op.align = align;
        op.text = text;
        op.cp1250 = modMain::ToWindows1250(text);
        ops_.push_back(op);
        RecordingDevice::writeText(text, align);
    }
    void FillBox(double x1, double y1, double x2, double y2, unsigned colour) override
    {
        Op op{Op::Fill};
        op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2, op.white = colour != 0;
        ops_.push_back(op);
    }
    void NewPage() override
    {
        ops_.push_back(Op{Op::Page});
        RecordingDevice::NewPage();
    }

private:
    std::vector<Op> &ops_;
};

std::vector<Op> g_pdfOps, g_previewOps;
int g_pages = 0;

class CountAnswer : public platform::InputService {
public:
    QString inputBox(const QString &, const QString &, const QString &) override { return QString::number(kLabels); }
};

void setUpRequest(frmTisk &f)
{
    f.nDocumentKind = printLabels;
    f.nSubKind = 0;
    f.cParam1 = QStringLiteral("A1");
    f.cParam2 = QString();
    f.nStartColumn = f.nStartRow = 0;
}

// The best simple libharu program for the recorded page: boxes filled, texts written
// with the built-in font, centred ones measured by libharu.
void drawBarePdf()
{
    HPDF_Doc pdf = HPDF_New(nullptr, nullptr);
    HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
    HPDF_Font regular = HPDF_GetFont(pdf, "Helvetica", "CP1250");
    HPDF_Font bold = HPDF_GetFont(pdf, "Helvetica-Bold", "CP1250");
    auto newPage = [&] {
        HPDF_Page p = HPDF_AddPage(pdf);
        HPDF_Page_SetSize(p, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
        return p;
    };
    HPDF_Page page = newPage();
    HPDF_Font current = nullptr;
    double currentSize = 0;
    bool white = false;
    for (const Op &op : g_pdfOps) {
        switch (op.kind) {
        case Op::Page:
            page = newPage();
            current = nullptr;
            white = false;
            break;
        case Op::Fill:
            if (op.white != white) {
                HPDF_Page_SetRGBFill(page, op.white ? 1 : 0, op.white ? 1 : 0, op.white ? 1 : 0);
                white = op.white;
            }
            // A run of boxes of one colour is one path, filled once.
            HPDF_Page_Rectangle(page, HPDF_REAL(op.x1 * kK), HPDF_REAL(842 - op.y2 * kK), HPDF_REAL((op.x2 - op.x1) * kK),
                                HPDF_REAL((op.y2 - op.y1) * kK));
            if (&op == &g_pdfOps.back() || (&op)[1].kind != Op::Fill || (&op)[1].white != op.white)
                HPDF_Page_Fill(page);
            break;
        case Op::Text: {
            if (white) {
                HPDF_Page_SetRGBFill(page, 0, 0, 0);
                white = false;
            }
            HPDF_Font f = op.bold ? bold : regular;
            if (f != current || op.size != currentSize) {
                HPDF_Page_SetFontAndSize(page, f, HPDF_REAL(op.size));
                current = f;
                currentSize = op.size;
            }
            double x = op.x1 * kK;
            if (op.align != 0) {
                const double w = HPDF_Page_TextWidth(page, op.cp1250.constData());
                x -= op.align == 1 ? w : w / 2;
            }
            HPDF_Page_BeginText(page);
            HPDF_Page_TextOut(page, HPDF_REAL(x), HPDF_REAL(842 - op.y1 * kK - HPDF_Font_GetAscent(f) * op.size / 1000),
                              op.cp1250.constData());
            HPDF_Page_EndText(page);
            break;
        }
        }
    }
    HPDF_SaveToFile(pdf, g_out.toLocal8Bit().constData());
    HPDF_Free(pdf);
}

// The best simple QPainter program: one picture a page, boxes filled and texts drawn
// in the font the preview uses, at the preview's units.
void drawBarePictures(std::vector<std::unique_ptr<QPicture>> &pages)
{
    constexpr double kUnits = 1000;  // the preview's units a millimetre
    pages.clear();
    pages.push_back(std::make_unique<QPicture>());
    auto painter = std::make_unique<QPainter>(pages.back().get());
    painter->setPen(Qt::NoPen);
    std::vector<QRectF> rects;
    double currentSize = 0;
    QFont font(printing::screenFontFamily(QStringLiteral("Arial CE")));
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    double ascent = 0;
    for (const Op &op : g_previewOps) {
        switch (op.kind) {
        case Op::Page:
            painter.reset();
            pages.push_back(std::make_unique<QPicture>());
            painter = std::make_unique<QPainter>(pages.back().get());
            painter->setPen(Qt::NoPen);
            currentSize = 0;
            break;
        case Op::Fill:
            // A run of boxes of one colour goes in as one record.
            rects.push_back(QRectF(QPointF(op.x1 * kUnits, op.y1 * kUnits), QPointF(op.x2 * kUnits, op.y2 * kUnits)));
            if (&op == &g_previewOps.back() || (&op)[1].kind != Op::Fill || (&op)[1].white != op.white) {
                painter->setBrush(op.white ? Qt::white : Qt::black);
                painter->drawRects(rects.data(), int(rects.size()));
                rects.clear();
            }
            break;
        case Op::Text:
            if (op.size != currentSize) {
                font.setPixelSize(int(std::lround(op.size * 25.4 / 72 * kUnits)));
                painter->setFont(font);
                ascent = QFontMetricsF(font).ascent();
                currentSize = op.size;
            }
            painter->setPen(Qt::black);
            painter->drawText(QPointF(op.x1 * kUnits, op.y1 * kUnits + ascent), op.text);
            painter->setPen(Qt::NoPen);
            break;
        }
    }
    painter.reset();
}

void BM_BareLibharu(benchmark::State &state)
{
    for (auto _ : state)
        drawBarePdf();
}

void BM_FramePdf(benchmark::State &state)
{
    frmTisk &f = frmTisk::instance();
    if (!f.oPdf)
        f.oPdf = std::make_unique<printing::clsPDF>();
    for (auto _ : state) {
        setUpRequest(f);
        f.oPdf->NewPDF();
        f.SelectDevice(*f.oPdf);
        f.oPdf->NewPage();
        if (!labels::RenderLabelsLayout0(f))
            state.SkipWithError("the labels stopped");
        f.oPdf->SaveTo(g_out);
        f.oPdf->ClosePDF();
    }
}

void BM_BareQPainter(benchmark::State &state)
{
    std::vector<std::unique_ptr<QPicture>> pages;
    for (auto _ : state) {
        drawBarePictures(pages);
        benchmark::DoNotOptimize(pages.back()->size());
    }
}

void BM_FramePreview(benchmark::State &state)
{
    frmTisk &f = frmTisk::instance();
    for (auto _ : state) {
        setUpRequest(f);
        f.SelectDevice(f.preview());
        if (!labels::RenderLabelsLayout0(f))
            state.SkipWithError("the labels stopped");
        benchmark::DoNotOptimize(f.preview().pageCount());
    }
}

BENCHMARK(BM_BareLibharu)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FramePdf)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareQPainter)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FramePreview)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The frame's primitives on a PDF device (the count asked) and, for the preview's
// bare side, on a printer-kind device, which lays texts out as the preview does
// (the preview itself would take the place of any recorder).
bool record()
{
    frmTisk &f = frmTisk::instance();
    setUpRequest(f);
    Recorder pdf(printing::deviceKindPdf, g_pdfOps);
    f.SelectDevice(pdf);
    if (!labels::RenderLabelsLayout0(f) || f.nLabelCount != kLabels)
        return false;
    g_pages = pdf.pages;
    frmTisk::makePrinter = [] {
        return std::unique_ptr<printing::OutputDevice>(new Recorder(printing::deviceKindPrinter, g_previewOps));
    };
    setUpRequest(f);
    f.SelectDevice(f.printer());
    return labels::RenderLabelsLayout0(f);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("HOME", dir.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/config")).toUtf8());
    QApplication app(argc, argv);
    g_out = dir.filePath(QStringLiteral("out.pdf"));

    modMain::gWorkspace = platform::db::Workspace::create();
    modMain::gDatabase = modMain::gWorkspace->CreateDatabase(dir.filePath(QStringLiteral("ZuqData.mdb")));
    modData::CreateNewStructures(*modMain::gDatabase);
    modMain::gDatabase->Execute(QStringLiteral("Delete * from S_Stitky"));
    modData::InsertStitku(*modMain::gDatabase, 0);
    modMain::gDatabase->Execute(
        QStringLiteral("Insert into M_Cenik (Ident, Nazev, Ean13) values ('A1', 'Šroub M8 pozinkovaný', '5901234123457')"));
    modMain::gProgramFolder = dir.path() + QLatin1Char('/');
    auto previous = platform::setService(std::unique_ptr<platform::InputService>(new CountAnswer));

    if (!record()) {
        std::printf("the labels could not be recorded\n");
        return 1;
    }
    size_t texts = 0, boxes = 0;
    for (const Op &op : g_pdfOps) {
        texts += op.kind == Op::Text;
        boxes += op.kind == Op::Fill;
    }

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%d labels of one item on the default standard template, %d pages, %zu texts and %zu bar boxes; "
                "both sides of each pair draw the same primitives (the frame also reads the template and the item, "
                "walks the sheet, builds each line and encodes each code):\n",
                kLabels, g_pages, texts, boxes);
    if (reporter.time("BM_BareLibharu") > 0)
        std::printf("PDF: frame on clsPDF / bare libharu %.2f in time, %.2f in processor time (aim 1.5)\n",
                    reporter.time("BM_FramePdf") / reporter.time("BM_BareLibharu"),
                    reporter.cpuTime("BM_FramePdf") / reporter.cpuTime("BM_BareLibharu"));
    if (reporter.time("BM_BareQPainter") > 0)
        std::printf("preview: frame on the preview pages / bare QPainter into QPicture pages %.2f in time, %.2f in "
                    "processor time (aim 1.5)\n",
                    reporter.time("BM_FramePreview") / reporter.time("BM_BareQPainter"),
                    reporter.cpuTime("BM_FramePreview") / reporter.cpuTime("BM_BareQPainter"));
    frmTisk::instance().Unload();
    platform::setService(std::move(previous));
    modMain::gDatabase.reset();
    modMain::gWorkspace.reset();
    return 0;
}
