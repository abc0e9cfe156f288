// A bank statement of 10,000 lines to one PDF file through the print window, beside a
// bare libharu program writing the same texts and lines, recorded once from the
// recording device. Prints the ratio and whether both files read back with the same
// pages and text.

#include "printing/documents/documentframe.h"
#include "printing/frmTisk.h"

#include <benchmark/benchmark.h>

#include "bare_engine.h"
#include "pdf_recording.h"
#include "pdf_compare.h"
#include "ratio_reporter.h"

#include <cstdio>
#include <vector>

namespace {

constexpr int kLines = 10000;
std::vector<PdfOp> g_ops;
QString g_out, g_programOut;

void makeData(platform::db::Database &db)
{
    db.Execute(QStringLiteral("INSERT INTO F_VypisA (Inter, CVypisu, DVypisu, Ucet, Nazev, SZustatek, DSZustatku, "
                              "NZustatek, Debet, Kredit, Mena, Kurz) VALUES (1, 12, #3/5/2024#, '2000145399/0800', "
                              "'Vlastní firma', 1234567.5, #3/4/2024#, 1235067.5, 500, 1000, 'Kč', 1)"));
    auto rs = db.OpenRecordset(QStringLiteral("F_VypisB"), platform::db::dbOpenTable);
    modMain::gWorkspace->BeginTrans();
    for (int i = 1; i <= kLines; ++i) {
        rs->AddNew();
        rs->Fields(QStringLiteral("Inter")) = 1;
        rs->Fields(QStringLiteral("Radek")) = platform::Variant::integer(qint16(i % 32000));
        rs->Fields(QStringLiteral("DSplatnosti")) = QDate(2024, 1 + i % 12, 1 + i % 28);
        rs->Fields(QStringLiteral("DUdaje")) = QStringLiteral("Platba %1").arg(i);
        rs->Fields(QStringLiteral("VS")) = QString::number(20240000 + i);
        rs->Fields(QStringLiteral("KS")) = QStringLiteral("0308");
        rs->Fields(QStringLiteral("SS")) = QString::number(i);
        rs->Fields(QStringLiteral("Castka")) = platform::Currency::fromDouble((i % 2 ? -1 : 1) * (100 + i % 900 + 0.45));
        rs->Fields(QStringLiteral("Protiucet")) = QStringLiteral("19-%1/0100").arg(100000 + i);
        rs->Fields(QStringLiteral("Doklad")) = QStringLiteral("D%1").arg(i);
        rs->Update();
    }
    modMain::gWorkspace->CommitTrans();
}

void setUp(frmTisk &f)
{
    f.nDocumentKind = printBankStatement;
    f.nDocInter = 1;
}

// The print window's statement and bare libharu writing what it drew, in turns; the
// window set up before each of its passes, outside the time.
void BM_InTurnsStatement(benchmark::State &state)
{
    frmTisk &f = frmTisk::instance();
    printInTurns(state, f, [&] { setUp(f); }, &frmTisk::RenderBankStatement, g_programOut, g_ops, g_out, "the statement stopped");
}
BENCHMARK(BM_InTurnsStatement)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(8.0);

} // namespace

int main(int argc, char **argv)
{
    PdfBenchRun run(argc, argv);
    g_out = run.file(QStringLiteral("out.pdf"));
    g_programOut = run.file(QStringLiteral("program.pdf"));
    makeData(run.createDatabase());
    modMain::gMakerName = QStringLiteral("Zuq software");
    modMain::gWebName = QStringLiteral("www.tarvolin.cz");
    documents::InstallPaymentDocumentRenderers();

    // The statement as the print window draws it, once.
    frmTisk &f = frmTisk::instance();
    setUp(f);
    const int pages = recordOnce(f, &frmTisk::RenderBankStatement, g_ops);
    if (pages < 0) {
        std::printf("the statement could not be recorded\n");
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    size_t texts = 0;
    for (const PdfOp &op : g_ops)
        texts += op.kind == PdfOp::Text;
    if (reporter.counter("BM_InTurnsStatement", "pairs") > 0 && printPdfComparison(g_programOut, g_out) &&
        !sameWork::failed()) {
        std::printf("\nbank statement of %d lines (%d pages, %zu texts), one PDF file; both sides write the same "
                    "texts and lines (the print window also reads the rows and lays them out):\n",
                    kLines, pages, texts);
        PrintInTurns(reporter, "BM_InTurnsStatement", "print window against bare libharu", 2);
    }
    return sameWork::exitStatus();
}
