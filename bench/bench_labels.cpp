// 1,000 standard barcode labels of one item on the default template (15 pages) through
// the label-sheet frame, in one run: into a PDF file through clsPDF, beside a bare
// libharu program writing the same bar boxes and texts on the same pages; and on the
// preview pages, beside a bare QPainter recording the same primitives into QPicture
// pages. Then price labels of a selection of 1,000 items (31 pages) into a PDF file,
// beside bare sqlite3 reading the same rows and bare libharu writing the same
// primitives. The primitives of the bare sides are recorded once from the frame.
// Prints the three ratios, whether the PDF files of both sides read back with the same
// pages and text, and whether the preview has as many pages as the bare pictures.

#include "printing/clsPDF.h"
#include "printing/frmTisk.h"
#include "printing/labels/labelSheet.h"

#include "common/modMain.h"
#include "data/modData.h"
#include "data/modData_upgrade.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPicture>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "bare_engine.h"
#include "pdf_compare.h"
#include "ratio_reporter.h"
#include <hpdf.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kLabels = 1000;
constexpr double kK = 72 / 25.4;
// Where the PDF writer puts the sheet's corner, in points from the page's lower left.
constexpr double kLeft = 15, kTop = 842 - 15;
// The files of the labels and of the price labels, each side its own.
QString g_out, g_programOut, g_priceOut, g_priceProgramOut;
int g_previewPages = 0, g_barePictures = 0;

struct Op {
    enum Kind { Text, Fill, Turned, Page } kind;
    explicit Op(Kind k) : kind(k) {}
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double size = 0;
    bool bold = false, white = false;
    int align = 0;
    QString text;
    QByteArray cp1250;
};

// The recording device, keeping each text with its font and each filled box. On the
// PDF kind it measures texts as the PDF writer does, so that a text shortened to its
// room is shortened as in the frame's file.
class Recorder : public printing::RecordingDevice {
public:
    Recorder(printing::PrintDeviceKind kind, std::vector<Op> &ops) : RecordingDevice(kind), ops_(ops)
    {
        if (kind == printing::deviceKindPdf) {
            measure_ = std::make_unique<printing::clsPDF>();
            measure_->NewPDF();
            measure_->NewPage();
        }
    }
    double TextWidth(const QString &text) override
    {
        if (!measure_)
            return RecordingDevice::TextWidth(text);
        measure_->font() = font();
        return measure_->TextWidth(text);
    }
    void writeText(const QString &text, int align) override
    {
        Op op(Op::Text);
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
        Op op(Op::Fill);
        op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2, op.white = colour != 0;
        ops_.push_back(op);
    }
    void AngledText(const QString &text, double x, double y, int escapement, double size) override
    {
        Op op(Op::Turned);
        op.x1 = x, op.y1 = y, op.size = size, op.align = escapement;
        op.cp1250 = modMain::ToWindows1250(text);
        ops_.push_back(op);
    }
    void NewPage() override
    {
        ops_.push_back(Op(Op::Page));
        RecordingDevice::NewPage();
    }

private:
    std::vector<Op> &ops_;
    std::unique_ptr<printing::clsPDF> measure_;
};

std::vector<Op> g_pdfOps, g_previewOps, g_priceOps;
int g_pages = 0, g_pricePages = 0;
QString g_dataFile;
const QString kPriceSelection = QStringLiteral("Select * from M_Cenik where Ident Like 'C*' order by Ident");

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
void drawBarePdf(const std::vector<Op> &ops, const QString &out)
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
    for (const Op &op : ops) {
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
            HPDF_Page_Rectangle(page, HPDF_REAL(kLeft + op.x1 * kK), HPDF_REAL(kTop - op.y2 * kK), HPDF_REAL((op.x2 - op.x1) * kK),
                                HPDF_REAL((op.y2 - op.y1) * kK));
            if (&op == &ops.back() || (&op)[1].kind != Op::Fill || (&op)[1].white != op.white)
                HPDF_Page_Fill(page);
            break;
        case Op::Turned: {
            HPDF_Page_SetFontAndSize(page, regular, HPDF_REAL(op.size));
            current = regular;
            currentSize = op.size;
            const double a = op.align / 1800.0 * M_PI, ascent = HPDF_Font_GetAscent(regular) * op.size / 1000;
            HPDF_Page_BeginText(page);
            HPDF_Page_SetTextMatrix(page, HPDF_REAL(std::cos(a)), HPDF_REAL(std::sin(a)), HPDF_REAL(-std::sin(a)),
                                    HPDF_REAL(std::cos(a)), HPDF_REAL(kLeft + op.x1 * kK + ascent * std::sin(a)),
                                    HPDF_REAL(kTop - op.y1 * kK - ascent * std::cos(a)));
            HPDF_Page_ShowText(page, op.cp1250.constData());
            HPDF_Page_EndText(page);
            break;
        }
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
            double x = kLeft + op.x1 * kK;
            if (op.align != 0) {
                const double w = HPDF_Page_TextWidth(page, op.cp1250.constData());
                x -= op.align == 1 ? w : w / 2;
            }
            HPDF_Page_BeginText(page);
            HPDF_Page_TextOut(page, HPDF_REAL(x), HPDF_REAL(kTop - op.y1 * kK - HPDF_Font_GetAscent(f) * op.size / 1000),
                              op.cp1250.constData());
            HPDF_Page_EndText(page);
            break;
        }
        }
    }
    HPDF_SaveToFile(pdf, out.toLocal8Bit().constData());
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
        case Op::Turned:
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

void setUpPrices(frmTisk &f)
{
    f.nDocumentKind = printLabels;
    f.nSubKind = 108;
    f.cParam1 = QString();
    f.cParam2 = kPriceSelection;
    f.nStartColumn = f.nStartRow = 0;
}

// The frame's labels on clsPDF by `render` into `out`, set up by `setUp` outside the time.
TurnSide framePdf(frmTisk &f, void (*setUp)(frmTisk &), bool (*render)(frmTisk &), const QString &out)
{
    if (!f.oPdf)
        f.oPdf = std::make_unique<printing::clsPDF>();
    return {[&f, setUp] { setUp(f); }, [&f, render, out] {
                f.oPdf->NewPDF();
                f.SelectDevice(*f.oPdf);
                f.oPdf->NewPage();
                const bool drawn = render(f);
                f.oPdf->SaveTo(out);
                f.oPdf->ClosePDF();
                return drawn;
            }};
}

// Each pair in turns: the frame's side and the bare side drawing the same primitives.
void BM_InTurnsPdf(benchmark::State &state)
{
    runSidesInTurns(state, framePdf(frmTisk::instance(), setUpRequest, labels::RenderLabelsLayout0, g_programOut),
                    {{}, [] {
                         drawBarePdf(g_pdfOps, g_out);
                         return true;
                     }},
                    "the labels stopped");
}

void BM_InTurnsPreview(benchmark::State &state)
{
    frmTisk &f = frmTisk::instance();
    std::vector<std::unique_ptr<QPicture>> pages;
    runSidesInTurns(state,
                    {[&f] { setUpRequest(f); }, [&f] {
                         f.SelectDevice(f.preview());
                         return labels::RenderLabelsLayout0(f);
                     }},
                    {{}, [&] {
                         drawBarePictures(pages);
                         return !pages.empty();
                     }},
                    "the labels stopped");
    g_previewPages = f.preview().pageCount();
    g_barePictures = int(pages.size());
}

void BM_InTurnsPricePdf(benchmark::State &state)
{
    sqlite3 *db = openBare(g_dataFile);
    const QByteArray sql = "SELECT * FROM M_Cenik WHERE Ident LIKE 'C%' ORDER BY Ident";
    runSidesInTurns(state, framePdf(frmTisk::instance(), setUpPrices, labels::RenderLabelsLayout8, g_priceProgramOut),
                    {{}, [&] {
                         const bool read = readEveryRow(db, sql.constData()) == 1000;
                         drawBarePdf(g_priceOps, g_priceOut);
                         return read;
                     }},
                    "the labels stopped, or the bare side did not read the rows");
    sqlite3_close(db);
}

BENCHMARK(BM_InTurnsPdf)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(4.0);
BENCHMARK(BM_InTurnsPreview)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(4.0);
BENCHMARK(BM_InTurnsPricePdf)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(4.0);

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
    if (!labels::RenderLabelsLayout0(f))
        return false;
    setUpPrices(f);
    Recorder prices(printing::deviceKindPdf, g_priceOps);
    f.SelectDevice(prices);
    g_pricePages = 0;
    const bool ok = labels::RenderLabelsLayout8(f) && f.nLabelCount == 1000;
    g_pricePages = prices.pages;
    return ok;
}

// 1,000 items with a name, unit, price and EAN-13; the price labels show them all,
// the name also upright.
void makePriceItems()
{
    platform::db::Database &db = *modMain::gDatabase;
    modData::InsertStitku(db, 8);
    db.Execute(QStringLiteral("Update S_Stitky set Typ1='P', Pol1='1', Typ2='T', Pol2='Cena', Typ3='P', Pol3='3', "
                              "Typ4='P', Pol4='5', Typ5='P', Pol5='26', Typ6='P', Pol6='2' where Pozice=8"));
    auto rs = db.OpenRecordset(QStringLiteral("M_Cenik"), platform::db::dbOpenTable);
    modMain::gWorkspace->BeginTrans();
    for (int i = 1; i <= 1000; ++i) {
        QString ean = QStringLiteral("859%1").arg(i, 9, 10, QLatin1Char('0'));
        int sum = 0;
        for (int d = 0; d < 12; ++d)
            sum += ean[d].digitValue() * (d % 2 ? 3 : 1);
        ean += QString::number((10 - sum % 10) % 10);
        rs->AddNew();
        rs->Fields(QStringLiteral("Ident")) = QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0'));
        rs->Fields(QStringLiteral("Nazev")) = QStringLiteral("Vrut do dřeva %1 × 40 mm").arg(i % 8 + 3);
        rs->Fields(QStringLiteral("MJ")) = QStringLiteral("ks");
        rs->Fields(QStringLiteral("CenaS")) = 1.5 + i % 300;
        rs->Fields(QStringLiteral("Ean13")) = ean;
        rs->Update();
    }
    modMain::gWorkspace->CommitTrans();
}

} // namespace

int main(int argc, char **argv)
{
    BenchmarkRun run(argc, argv);
    g_dataFile = run.dataFile();
    const QString folder = QFileInfo(g_dataFile).absolutePath();
    g_out = folder + QStringLiteral("/out.pdf");
    g_programOut = folder + QStringLiteral("/program.pdf");
    g_priceOut = folder + QStringLiteral("/prices.pdf");
    g_priceProgramOut = folder + QStringLiteral("/program-prices.pdf");
    modMain::gWorkspace = platform::db::Workspace::create();
    modMain::gDatabase = modMain::gWorkspace->CreateDatabase(g_dataFile);
    modData::CreateNewStructures(*modMain::gDatabase);
    modMain::gDatabase->Execute(QStringLiteral("Delete * from S_Stitky"));
    modData::InsertStitku(*modMain::gDatabase, 0);
    modMain::gDatabase->Execute(
        QStringLiteral("Insert into M_Cenik (Ident, Nazev, Ean13) values ('A1', 'Šroub M8 pozinkovaný', '5901234123457')"));
    modMain::gProgramFolder = folder + QLatin1Char('/');
    makePriceItems();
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
    const bool pdf = reporter.counter("BM_InTurnsPdf", "pairs") > 0;
    const bool preview = reporter.counter("BM_InTurnsPreview", "pairs") > 0;
    const bool price = reporter.counter("BM_InTurnsPricePdf", "pairs") > 0;
    if (pdf)
        printPdfComparison(g_programOut, g_out);
    if (preview)
        sameWork::check(g_previewPages == g_barePictures, "the preview's pages " + std::to_string(g_previewPages) +
                                                              ", the bare pictures " + std::to_string(g_barePictures));
    if (price)
        printPdfComparison(g_priceProgramOut, g_priceOut);
    if (!sameWork::failed()) {
        std::printf("\n%d labels of one item on the default standard template, %d pages, %zu texts and %zu bar boxes; "
                    "both sides of each pair draw the same primitives (the frame also reads the template and the item, "
                    "walks the sheet, builds each line and encodes each code):\n",
                    kLabels, g_pages, texts, boxes);
        if (pdf)
            PrintInTurns(reporter, "BM_InTurnsPdf", "PDF: frame on clsPDF against bare libharu", 1.5);
        if (preview) {
            PrintInTurns(reporter, "BM_InTurnsPreview", "preview: frame on the preview pages against bare QPainter into QPicture pages", 1.5);
            std::printf("    the same %d pages\n", g_previewPages);
        }
        if (price)
            PrintInTurns(reporter, "BM_InTurnsPricePdf",
                         ("price labels of a selection of 1000 items, " + std::to_string(g_pricePages) +
                          " pages: frame on clsPDF against bare sqlite3 and libharu").c_str(),
                         1.5);
    }
    frmTisk::instance().Unload();
    platform::setService(std::move(previous));
    modMain::gDatabase.reset();
    modMain::gWorkspace.reset();
    return sameWork::exitStatus();
}
