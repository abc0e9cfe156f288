// 1,000 invoices of 20 lines at two rates with a logo, each of its own number, customer
// and amounts, rendered to one PDF file through the print window (a bulk run: each
// invoice read, laid out and drawn), beside a bare program that reads each invoice's
// rows (its head, lines, rates, settings, exchange rate, currency, owner and customer)
// with prepared statements bound with that invoice and writes its primitives with
// libharu, recorded once from the bulk run on the recording device. Prints the ratio and
// whether both files read back with the same pages and text.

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

#include "bare_engine.h"
#include "pdf_recording.h"
#include "pdf_compare.h"
#include "ratio_reporter.h"
#include <hpdf.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sqlite3.h>
#include <iterator>
#include <vector>

namespace {

constexpr int kInvoices = 1000;
constexpr int kLines = 20;
std::vector<std::vector<PdfOp>> g_ops;  // of each invoice, in the bulk run's order
QString g_logo, g_out, g_programOut, g_file;

void makeData(platform::db::Database &db)
{
    modMain::gWorkspace->BeginTrans();
    for (int inv = 1; inv <= kInvoices; ++inv) {
        const QString ico = QString::number(87000000 + inv);
        db.Execute(QStringLiteral(
                       "INSERT INTO F_VyfA (Inter, Rok, Smer, DruhFa, TypFa, FaRada, Faktura, Dph, Sleva, Mena, DomMena, "
                       "DVystav, DDan, DSplat, FUhrady, Banka, Ucet, KodB, mNazev, mUlice, mMesto, mICO, mDIC, Nazev, Ulice, "
                       "PSC, Mesto, ICO, DIC, ZalohaKc) VALUES (%1, 2024, 'V', 'F', 'K', 'Řada', 'FV24-%1', -1, 0, 'Kč', "
                       "'Kč', #3/10/2024#, #3/10/2024#, #3/24/2024#, 'převodem', 'Banka a.s.', '123456', '0100', "
                       "'Firma s.r.o.', 'Ulice 1', 'Praha', '12345678', 'CZ12345678', 'Odběratel %1 a.s.', 'Dlouhá %1', "
                       "'11000', 'Brno', '%2', 'CZ%2', 0)")
                       .arg(inv)
                       .arg(ico));
        db.Execute(QStringLiteral("INSERT INTO F_Organ (ICO, Nazev) VALUES ('%1', 'Odběratel %2 a.s.')").arg(ico).arg(inv));
        for (int i = 1; i <= kLines; ++i) {
            const int rate = i % 2 ? 21 : 12;
            const int price = 50 + (inv * 7 + i) % 90;
            db.Execute(QStringLiteral("INSERT INTO F_VyfB (Inter, Radek, Ident, Pozn, Mnozstvi, MJ, KcMJ, KcSleva, ProcDane, "
                                      "KcDan, Kc, Typ, PDP) VALUES (%4, %1, 'K-%1', 'Položka číslo %1 – servisní práce', 2, "
                                      "'ks', %5, %5, %2, %3, %6, '', 0)")
                           .arg(i)
                           .arg(rate)
                           .arg(QString::number(2 * price * rate / 100.0, 'f', 2))
                           .arg(inv)
                           .arg(price)
                           .arg(2 * price));
        }
    }
    modMain::gWorkspace->CommitTrans();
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

void setUpBulkRun(frmTisk &f)
{
    f.nDocumentKind = printInvoices;
    f.nSubKind = 1;
    f.cCurrency.clear();
    f.aBulkList = invoiceprint::BulkList();
    for (int i = 1; i <= kInvoices; ++i)
        f.aBulkList.addDocument(i);
}

// The print window's bulk run of the invoices and the bare reads and libharu writing
// what it drew, in turns; the window set up before each of its passes, outside the time.
void BM_InTurnsBulkRun(benchmark::State &state)
{
    sqlite3 *db = openBare(g_file);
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
    frmTisk &f = frmTisk::instance();
    runSidesInTurns(state, {[&] { setUpBulkRun(f); }, [&] { return printWindowPdf(f, &frmTisk::RenderInvoice, g_programOut); }},
                    {{}, [&] {
        HPDF_Doc pdf = HPDF_New(nullptr, nullptr);
        HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
        HPDF_Font regular = HPDF_GetFont(pdf, "Helvetica", "CP1250");
        HPDF_Font bold = HPDF_GetFont(pdf, "Helvetica-Bold", "CP1250");
        HPDF_Image logo = HPDF_LoadJpegImageFromFile(pdf, g_logo.toLocal8Bit().constData());
        for (int doc = 0; doc < kInvoices; ++doc) {
            for (sqlite3_stmt *st : reads) {
                if (sqlite3_bind_parameter_count(st) > 0)
                    sqlite3_bind_int(st, 1, doc + 1);
                sum += stepAll(st);
            }
            drawRecorded(pdf, g_ops[size_t(doc)], regular, bold, logo, 15, 826);
        }
        HPDF_SaveToFile(pdf, g_out.toLocal8Bit().constData());
        HPDF_Free(pdf);
        return true;
    }}, "the bulk run stopped");
    benchmark::DoNotOptimize(sum);
    for (sqlite3_stmt *st : reads)
        sqlite3_finalize(st);
    sqlite3_close(db);
}

BENCHMARK(BM_InTurnsBulkRun)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(12);

} // namespace

int main(int argc, char **argv)
{
    PdfBenchRun run(argc, argv);
    g_logo = run.file(QStringLiteral("logo.jpg"));
    g_out = run.file(QStringLiteral("out.pdf"));
    g_programOut = run.file(QStringLiteral("program.pdf"));
    QImage logo(400, 140, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    logo.save(g_logo, "JPEG");

    g_file = run.file(QStringLiteral("ZuqData.mdb"));
    makeData(run.createDatabase());
    modMain::gStation = QStringLiteral("B1");
    modMain::gDocLanguage = QStringLiteral("1");
    modMain::gHomeCurrency = QStringLiteral("Kč");
    invoiceprint::InstallInvoiceRenderer();

    // The bulk run as the print window draws it, once, cut into its invoices at the page
    // breaks between them (an invoice fills one page).
    size_t texts = 0, others = 0;
    {
        frmTisk &f = frmTisk::instance();
        f.SetUpOptionsMenu();
        setUpBulkRun(f);
        std::vector<PdfOp> ops;
        PdfRecorder recorder(ops);
        f.SelectDevice(recorder);
        if (!f.RenderInvoice()) {
            std::printf("the bulk run could not be recorded\n");
            return 1;
        }
        g_ops.emplace_back();
        for (const PdfOp &op : ops) {
            if (op.kind == PdfOp::Page) {
                g_ops.emplace_back();
                continue;
            }
            (op.kind == PdfOp::Text ? texts : others) += 1;
            g_ops.back().push_back(op);
        }
        if (g_ops.size() != size_t(kInvoices)) {
            std::printf("the bulk run drew %zu pages, not one a invoice\n", g_ops.size());
            return 1;
        }
        // Each invoice its own: its number on its page.
        for (int i = 0; i < kInvoices; ++i) {
            const QByteArray number = "FV24-" + QByteArray::number(i + 1);
            if (std::none_of(g_ops[size_t(i)].begin(), g_ops[size_t(i)].end(),
                             [&](const PdfOp &op) {
                                 const qsizetype at = op.text.indexOf(number);
                                 const qsizetype end = at + number.size();
                                 return op.kind == PdfOp::Text && at >= 0 &&
                                        (end == op.text.size() || !std::isdigit(static_cast<unsigned char>(op.text[end])));
                             })) {
                std::printf("the page of invoice %d does not show its number\n", i + 1);
                return 1;
            }
        }
    }


    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.counter("BM_InTurnsBulkRun", "pairs") > 0 && printPdfComparison(g_programOut, g_out) && !sameWork::failed()) {
        std::printf("\n%d invoices of %d lines at two rates with a logo, each its own, one PDF file; both sides read each "
                    "invoice's rows (the bare side with %zu prepared statements bound with it) and write the same %zu texts "
                    "and %zu other primitives (the print window also lays out each one)\n",
                    kInvoices, kLines, std::size(kBareReads), texts, others);
        PrintInTurns(reporter, "BM_InTurnsBulkRun", "print window against bare reads and libharu", 3);
    }
    return sameWork::exitStatus();
}
