// 1,000 invoices of 20 lines at two rates with a logo, rendered to one PDF file
// through the print window (a bulk run: each invoice read, laid out and drawn), beside
// a bare libharu program that writes the same primitives, recorded once from the
// recording device. Prints the ratio.

#include "printing/frmTisk.h"
#include "printing/invoice/invoicerender.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "data/modData.h"
#include "platform/db/dao.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "ratio_reporter.h"
#include <hpdf.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kInvoices = 1000;
constexpr int kLines = 20;
constexpr double kK = 72 / 25.4;

// One drawing primitive of the recorded invoice.
struct Op {
    enum Kind { Text, Line, Box, Picture, Page };
    explicit Op(Kind k) : kind(k) {}
    Kind kind;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QByteArray text;  // CP1250
    int align = 0;
    double size = 0;
    bool bold = false;
    int style = 0;
};
std::vector<Op> g_ops;
QString g_logo, g_out;

// The recording device of the tests, keeping each primitive with its font.
class Recorder : public printing::RecordingDevice {
public:
    Recorder() : RecordingDevice(printing::deviceKindPdf) {}
    void writeText(const QString &text, int align) override
    {
        Op op(Op::Text);
        op.x1 = CurrentX();
        op.y1 = CurrentY();
        op.text = modMain::ToWindows1250(text);
        op.align = align;
        op.size = font().Size;
        op.bold = font().Bold;
        g_ops.push_back(op);
        RecordingDevice::writeText(text, align);
    }
    void Line(double x1, double y1, double x2, double y2, bool box, bool fill) override
    {
        Op op(box ? Op::Box : Op::Line);
        op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2, op.style = DrawStyle();
        g_ops.push_back(op);
        RecordingDevice::Line(x1, y1, x2, y2, box, fill);
    }
    void PaintPicture(const QImage &picture, const QString &file, double x, double y, double width,
                      double height) override
    {
        Op op(Op::Picture);
        op.x1 = x, op.y1 = y, op.x2 = width, op.y2 = height;
        g_ops.push_back(op);
        RecordingDevice::PaintPicture(picture, file, x, y, width, height);
    }
    void NewPage() override
    {
        g_ops.push_back(Op(Op::Page));
        RecordingDevice::NewPage();
    }
};

void makeData(platform::db::Database &db)
{
    modData::CreateNewStructures(db);
    db.Execute(QStringLiteral(
        "INSERT INTO F_VyfA (Inter, Rok, Smer, DruhFa, TypFa, FaRada, Faktura, Dph, Sleva, Mena, DomMena, DVystav, "
        "DDan, DSplat, FUhrady, Banka, Ucet, KodB, mNazev, mUlice, mMesto, mICO, mDIC, Nazev, Ulice, PSC, Mesto, ICO, "
        "DIC, ZalohaKc) VALUES (1, 2024, 'V', 'F', 'K', 'Řada', 'FV24-12', -1, 0, 'Kč', 'Kč', #3/10/2024#, "
        "#3/10/2024#, #3/24/2024#, 'převodem', 'Banka a.s.', '123456', '0100', 'Firma s.r.o.', 'Ulice 1', 'Praha', "
        "'12345678', 'CZ12345678', 'Odběratel a.s.', 'Dlouhá 2', '11000', 'Brno', '87654321', 'CZ87654321', 0)"));
    for (int i = 1; i <= kLines; ++i) {
        const int rate = i % 2 ? 21 : 12;
        db.Execute(QStringLiteral("INSERT INTO F_VyfB (Inter, Radek, Ident, Pozn, Mnozstvi, MJ, KcMJ, KcSleva, ProcDane, "
                                  "KcDan, Kc, Typ, PDP) VALUES (1, %1, 'K-%1', 'Položka číslo %1 – servisní práce', 2, "
                                  "'ks', 50, 50, %2, %3, 100, '', 0)")
                       .arg(i)
                       .arg(rate)
                       .arg(rate));
    }
    for (const char *sql : {
             "INSERT INTO S_CisB (Ciselnik, Tridit, Hodnota, Popis, Ext2) VALUES ('mena', 1, 'Kč', '1', '')",
             "INSERT INTO S_CisB (Ciselnik, Tridit, Hodnota, Ext2) VALUES ('dan', 1, '21', '2024')",
             "INSERT INTO S_CisB (Ciselnik, Tridit, Hodnota, Ext2) VALUES ('dan', 2, '12', '2024')",
             "INSERT INTO F_Majitel1 (Nazev, Dph) VALUES ('Firma s.r.o.', -1)",
             "select * into Tmp_RBB1 from F_VyfB Where Inter=1",
         })
        db.Execute(QString::fromUtf8(sql));
    db.Execute(QStringLiteral("INSERT INTO S_Param (Inter, JednotneLogo, Logo) VALUES (1, -1, ") +
               modMain::ToSqlLiteral(g_logo) + QLatin1Char(')'));
}

void BM_BareLibharu(benchmark::State &state)
{
    for (auto _ : state) {
        HPDF_Doc pdf = HPDF_New(nullptr, nullptr);
        HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
        HPDF_Font regular = HPDF_GetFont(pdf, "Helvetica", "CP1250");
        HPDF_Font bold = HPDF_GetFont(pdf, "Helvetica-Bold", "CP1250");
        HPDF_Image logo = HPDF_LoadJpegImageFromFile(pdf, g_logo.toLocal8Bit().constData());
        for (int doc = 0; doc < kInvoices; ++doc) {
            HPDF_Page page = HPDF_AddPage(pdf);
            HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
            HPDF_Page_SetLineWidth(page, 0.5);
            HPDF_Font current = nullptr;
            double currentSize = 0;
            int style = 0;
            for (const Op &op : g_ops) {
                switch (op.kind) {
                case Op::Page:
                    page = HPDF_AddPage(pdf);
                    HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
                    HPDF_Page_SetLineWidth(page, 0.5);
                    current = nullptr;
                    break;
                case Op::Text: {
                    HPDF_Font f = op.bold ? bold : regular;
                    if (f != current || op.size != currentSize) {
                        HPDF_Page_SetFontAndSize(page, f, HPDF_REAL(op.size));
                        current = f;
                        currentSize = op.size;
                    }
                    double x = 15 + op.x1 * kK;
                    if (op.align != 0) {
                        const double w = HPDF_Page_TextWidth(page, op.text.constData());
                        x -= op.align == 1 ? w : w / 2;
                    }
                    const double top = 826 - op.y1 * kK;
                    HPDF_Page_BeginText(page);
                    HPDF_Page_TextOut(page, HPDF_REAL(x), HPDF_REAL(top - HPDF_Font_GetAscent(f) * op.size / 1000),
                                      op.text.constData());
                    HPDF_Page_EndText(page);
                    break;
                }
                case Op::Line:
                case Op::Box:
                    if (op.style != style) {
                        const HPDF_UINT16 dash[] = {2};
                        HPDF_Page_SetDash(page, op.style == 2 ? dash : nullptr, op.style == 2 ? 1 : 0, op.style == 2 ? 1 : 0);
                        style = op.style;
                    }
                    if (op.kind == Op::Box) {
                        HPDF_Page_Rectangle(page, HPDF_REAL(15 + op.x1 * kK), HPDF_REAL(826 - op.y2 * kK),
                                            HPDF_REAL((op.x2 - op.x1) * kK), HPDF_REAL((op.y2 - op.y1) * kK));
                    } else {
                        HPDF_Page_MoveTo(page, HPDF_REAL(15 + op.x1 * kK), HPDF_REAL(826 - op.y1 * kK));
                        HPDF_Page_LineTo(page, HPDF_REAL(15 + op.x2 * kK), HPDF_REAL(826 - op.y2 * kK));
                    }
                    HPDF_Page_Stroke(page);
                    break;
                case Op::Picture:
                    HPDF_Page_DrawImage(page, logo, HPDF_REAL(15 + op.x1 * kK), HPDF_REAL(826 - (op.y1 + op.y2) * kK),
                                        HPDF_REAL(op.x2 * kK), HPDF_REAL(op.y2 * kK));
                    break;
                }
            }
        }
        HPDF_SaveToFile(pdf, g_out.toLocal8Bit().constData());
        HPDF_Free(pdf);
    }
}

void BM_PrintWindowPdf(benchmark::State &state)
{
    frmTisk &f = frmTisk::instance();
    for (auto _ : state) {
        f.nDocumentKind = printInvoices;
        f.nSubKind = 1;
        f.cCurrency.clear();
        f.aBulkList = invoiceprint::BulkList();
        for (int i = 0; i < kInvoices; ++i)
            f.aBulkList.addDocument(1);
        if (!f.oPdf)
            f.oPdf = std::make_unique<printing::clsPDF>();
        f.oPdf->NewPDF();
        f.SelectDevice(*f.oPdf);
        f.oPdf->NewPage();
        f.oPdf->setOrientation(1);
        if (!f.RenderInvoice())
            state.SkipWithError("the bulk run stopped");
        f.oPdf->SaveTo(g_out);
        f.oPdf->ClosePDF();
    }
}

BENCHMARK(BM_BareLibharu)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PrintWindowPdf)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("HOME", dir.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/config")).toUtf8());
    QApplication app(argc, argv);
    g_logo = dir.filePath(QStringLiteral("logo.jpg"));
    g_out = dir.filePath(QStringLiteral("out.pdf"));
    QImage logo(400, 140, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    logo.save(g_logo, "JPEG");

    const QString file = dir.filePath(QStringLiteral("ZuqData.mdb"));
    modMain::gWorkspace = platform::db::Workspace::create();
    modMain::gDatabase = modMain::gWorkspace->CreateDatabase(file);
    makeData(*modMain::gDatabase);
    modMain::gProgramFolder = dir.path() + QLatin1Char('/');
    modMain::gStation = QStringLiteral("B1");
    modMain::gDocLanguage = QStringLiteral("1");
    modMain::gHomeCurrency = QStringLiteral("Kč");
    invoiceprint::InstallInvoiceRenderer();

    // The invoice as the print window draws it, once.
    {
        frmTisk &f = frmTisk::instance();
        f.nDocumentKind = printInvoice;
        f.nSubKind = 1;
        f.nDocInter = 1;
        f.SetUpOptionsMenu();
        Recorder recorder;
        f.SelectDevice(recorder);
        if (!f.RenderInvoice()) {
            std::printf("the invoice could not be recorded\n");
            return 1;
        }
    }
    size_t texts = 0;
    for (const Op &op : g_ops)
        texts += op.kind == Op::Text;

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double bare = reporter.time("BM_BareLibharu");
    if (bare > 0) {
        std::printf("\n%d invoices of %d lines at two rates with a logo, one PDF file; both sides write the same %zu "
                    "texts and %zu other primitives per invoice (the print window also reads and lays out each one):\n",
                    kInvoices, kLines, texts, g_ops.size() - texts);
        std::printf("print window / bare libharu: %.2f in time, %.2f in processor time (aim 2)\n",
                    reporter.time("BM_PrintWindowPdf") / bare,
                    reporter.cpuTime("BM_PrintWindowPdf") / reporter.cpuTime("BM_BareLibharu"));
    }
    frmTisk::instance().Unload();
    modMain::gDatabase.reset();
    modMain::gWorkspace.reset();
    return 0;
}
