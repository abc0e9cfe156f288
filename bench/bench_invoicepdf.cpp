// 1,000 invoices of 20 lines at two rates with a logo, rendered to one PDF file
// through the print window (a bulk run: each invoice read, laid out and drawn), beside
// a bare program that reads each invoice's rows (its head, lines, rates, settings,
// exchange rate, currency, owner and customer) with prepared statements and writes the
// same primitives with libharu, recorded once from the recording device. Prints the ratio.

#include "printing/frmTisk.h"
#include "printing/invoice/invoicerender.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "data/modData.h"
#include "platform/db/dao.h"
#include "platform/db/jetsql.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "pdf_recording.h"
#include "ratio_reporter.h"
#include <hpdf.h>

#include <cstdio>
#include <sqlite3.h>
#include <iterator>
#include <vector>

namespace {

constexpr int kInvoices = 1000;
constexpr int kLines = 20;
std::vector<PdfOp> g_ops;
QString g_logo, g_out, g_file;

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

// The rows the print window reads for one invoice, as an expert reads them: one prepared
// statement each, bound with the invoice and stepped, every field of every row taken.
const char *const kBareReads[] = {
    "SELECT * FROM F_VyfA WHERE Inter=?1",
    "SELECT * FROM F_VyfB WHERE Inter=?1 ORDER BY Radek",
    "SELECT max(CAST(Ext2 AS REAL)) FROM S_CisB WHERE Ciselnik='dan' AND CAST(Ext2 AS REAL)<=2024",
    "SELECT DISTINCT ProcDane AS h FROM F_VyfB WHERE Inter=?1 UNION SELECT CAST(Hodnota AS REAL) FROM S_CisB "
    "WHERE Ciselnik='dan' AND CAST(Ext2 AS REAL)=2024 ORDER BY h",
    "SELECT DatumKurzuVyf FROM S_Param",
    "SELECT * FROM F_Kurzy WHERE Datum<=45361 AND DatumDo>=45361 AND Kod='Kč'",
    "SELECT * FROM S_CisB WHERE Ciselnik='mena' AND Hodnota='Kč'",
    "SELECT * FROM F_Majitel1",
    "SELECT * FROM F_Organ WHERE Ico=(SELECT Ico FROM F_VyfA WHERE Inter=?1)",
};

long stepAll(sqlite3_stmt *st)
{
    long sum = 0;
    const int cols = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < cols; ++c) {
            sqlite3_value *v = sqlite3_column_value(st, c);
            sum += sqlite3_value_type(v) == SQLITE_TEXT ? sqlite3_value_bytes(v) : sqlite3_value_int64(v);
        }
    sqlite3_reset(st);
    return sum;
}

void BM_BareReadAndLibharu(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(g_file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    platform::db::registerJetFunctions(db);  // the file's text columns name the Czech collation
    std::vector<sqlite3_stmt *> reads;
    for (const char *sql : kBareReads) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            sqlite3_close(db);
            return;
        }
        reads.push_back(st);
    }
    long sum = 0;
    for (auto _ : state) {
        HPDF_Doc pdf = HPDF_New(nullptr, nullptr);
        HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
        HPDF_Font regular = HPDF_GetFont(pdf, "Helvetica", "CP1250");
        HPDF_Font bold = HPDF_GetFont(pdf, "Helvetica-Bold", "CP1250");
        HPDF_Image logo = HPDF_LoadJpegImageFromFile(pdf, g_logo.toLocal8Bit().constData());
        for (int doc = 0; doc < kInvoices; ++doc) {
            for (sqlite3_stmt *st : reads) {
                if (sqlite3_bind_parameter_count(st) > 0)
                    sqlite3_bind_int(st, 1, 1);
                sum += stepAll(st);
            }
            drawRecorded(pdf, g_ops, regular, bold, logo, 15, 826);
        }
        HPDF_SaveToFile(pdf, g_out.toLocal8Bit().constData());
        HPDF_Free(pdf);
    }
    benchmark::DoNotOptimize(sum);
    for (sqlite3_stmt *st : reads)
        sqlite3_finalize(st);
    sqlite3_close(db);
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

BENCHMARK(BM_BareReadAndLibharu)->Unit(benchmark::kMillisecond)->MinTime(2.0);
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
    g_file = file;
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
    const double bare = reporter.time("BM_BareReadAndLibharu");
    if (bare > 0) {
        std::printf("\n%d invoices of %d lines at two rates with a logo, one PDF file; both sides read each invoice's "
                    "rows (the bare side with %zu prepared statements) and write the same %zu texts and %zu other "
                    "primitives per invoice (the print window also lays out each one):\n",
                    kInvoices, kLines, std::size(kBareReads), texts, g_ops.size() - texts);
        std::printf("print window / bare reads and libharu: %.2f in time, %.2f in processor time (aim 3)\n",
                    reporter.time("BM_PrintWindowPdf") / bare,
                    reporter.cpuTime("BM_PrintWindowPdf") / reporter.cpuTime("BM_BareReadAndLibharu"));
    }
    frmTisk::instance().Unload();
    modMain::gDatabase.reset();
    modMain::gWorkspace.reset();
    return 0;
}
