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

#include "pdf_recording.h"
#include "ratio_reporter.h"
#include <hpdf.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kInvoices = 1000;
constexpr int kLines = 20;
std::vector<PdfOp> g_ops;
QString g_logo, g_out;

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
        for (int doc = 0; doc < kInvoices; ++doc)
            drawRecorded(pdf, g_ops, regular, bold, logo, 15, 826);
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
        PdfRecorder recorder(g_ops);
        f.SelectDevice(recorder);
        if (!f.RenderInvoice()) {
            std::printf("the invoice could not be recorded\n");
            return 1;
        }
    }
    size_t texts = 0;
    for (const PdfOp &op : g_ops)
        texts += op.kind == PdfOp::Text;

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
