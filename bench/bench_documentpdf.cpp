// The postal submission sheet of a selection of 1,000 invoices (100 pages) into one PDF
// file through the print window, beside a bare libharu program writing the same texts
// and lines, recorded once from the recording device. Prints the ratio and whether both
// files read back with the same pages and text.

#include "printing/documents/mailandlogbook.h"
#include "printing/frmTisk.h"

#include <benchmark/benchmark.h>

#include "bare_engine.h"
#include "pdf_recording.h"
#include "pdf_compare.h"
#include "ratio_reporter.h"

#include <cstdio>
#include <vector>

namespace {

constexpr int kInvoices = 1000;
std::vector<PdfOp> g_ops;
QString g_out, g_programOut;
const QString kSelection = QStringLiteral("Select * From F_VyfA Where Smer='V' Order By Inter");

void makeData(platform::db::Database &db)
{
    db.Execute(QStringLiteral("INSERT INTO F_Majitel1 (Nazev, Ulice, Mesto) VALUES ('Naše firma s.r.o.', 'Dlouhá 5', "
                              "'Brno')"));
    auto rs = db.OpenRecordset(QStringLiteral("F_VyfA"), platform::db::dbOpenTable);
    modMain::gWorkspace->BeginTrans();
    for (int i = 1; i <= kInvoices; ++i) {
        rs->AddNew();
        rs->Fields(QStringLiteral("Inter")) = i;
        rs->Fields(QStringLiteral("Smer")) = QStringLiteral("V");
        rs->Fields(QStringLiteral("Rok")) = platform::Variant::integer(2026);
        rs->Fields(QStringLiteral("Faktura")) = QStringLiteral("FV26-%1").arg(i, 5, 10, QLatin1Char('0'));
        rs->Fields(QStringLiteral("ICO")) = QStringLiteral("%1").arg(10000000 + i % 300);
        rs->Fields(QStringLiteral("Nazev")) = QStringLiteral("Odběratel číslo %1 s.r.o.").arg(i);
        rs->Fields(QStringLiteral("Jmeno")) = i % 3 == 0 ? QStringLiteral("Oddělení nákupu") : QString();
        rs->Fields(QStringLiteral("Ulice")) = QStringLiteral("Žitná %1").arg(i % 90 + 1);
        rs->Fields(QStringLiteral("Mesto")) = QStringLiteral("Praha %1").arg(i % 10 + 1);
        rs->Fields(QStringLiteral("PSC")) = QStringLiteral("1%1").arg(i % 9000 + 1000);
        rs->Fields(QStringLiteral("Stat")) = QStringLiteral("Česká republika");
        rs->Update();
    }
    modMain::gWorkspace->CommitTrans();
}

void setUpSheet(frmTisk &f)
{
    f.nDocumentKind = printPostalSheet;
    f.nDocInter = 0;
    f.cParam1 = QString();
    f.cParam2 = kSelection;
}

// The print window's sheet and the bare libharu writing the same texts and lines, in
// turns; the window set up for the sheet before each of its passes, outside the time.
void BM_InTurnsSheet(benchmark::State &state)
{
    frmTisk &f = frmTisk::instance();
    printInTurns(state, f, [&] { setUpSheet(f); }, &frmTisk::RenderPostalSheet, g_programOut, g_ops, g_out, "the sheet stopped");
}
BENCHMARK(BM_InTurnsSheet)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(4.0);

} // namespace

int main(int argc, char **argv)
{
    PdfBenchRun run(argc, argv);
    g_out = run.file(QStringLiteral("out.pdf"));
    g_programOut = run.file(QStringLiteral("program.pdf"));
    makeData(run.createDatabase());
    documents::InstallMailAndLogBookRenderers();

    // The sheet as the print window draws it into a PDF, once; no preview asked, so
    // every invoice goes to its main address on both sides.
    setUpSheet(frmTisk::instance());
    const int pages = recordOnce(frmTisk::instance(), &frmTisk::RenderPostalSheet, g_ops);
    if (pages < 0) {
        std::printf("the sheet could not be recorded\n");
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    size_t texts = 0, lines = 0;
    for (const PdfOp &op : g_ops) {
        texts += op.kind == PdfOp::Text;
        lines += op.kind == PdfOp::Line || op.kind == PdfOp::Box;
    }
    if (reporter.counter("BM_InTurnsSheet", "pairs") > 0 && printPdfComparison(g_programOut, g_out) && !sameWork::failed()) {
        std::printf("\nThe postal submission sheet of %d invoices (%d pages, %zu texts, %zu lines) into one PDF file; "
                    "both sides write the same texts and lines, the bare side straight into libharu, the print window "
                    "also reading the selection and laying the sheet out:\n",
                    kInvoices, pages, texts, lines);
        PrintInTurns(reporter, "BM_InTurnsSheet", "print window against bare libharu", 3);
    }
    return sameWork::exitStatus();
}
