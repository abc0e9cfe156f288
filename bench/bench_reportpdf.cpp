// The list reports over a year's 10,000 invoices of 5 lines each, of 1,000 companies in
// two currencies, each to one PDF file through the print window (the invoice list, the
// book of receivables with its invoices, the receivables and payables with their
// rebuild, the detailed turnover by customer and the sales by customer and goods),
// beside a bare libharu program writing the same texts and lines, recorded once from
// the recording device. Prints the ratio of each; the receivables and payables also as
// the first print after a change of one invoice.

#include "printing/frmTisk.h"
#include "printing/reports/reports.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "data/modData.h"
#include "platform/db/dao.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "bare_engine.h"
#include "pdf_recording.h"
#include "pdf_compare.h"
#include "ratio_reporter.h"
#include <hpdf.h>

#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr int kInvoices = 10000;
constexpr int kCompanies = 1000;
constexpr int kLines = 5;
constexpr int kItems = 300;
std::map<int, std::vector<PdfOp>> g_ops;
QString g_out;
const QString kList = QStringLiteral("Select a.*, c.inter as Kopie  From f_vyfa a Left Outer Join f_vyfkopie c on "
                                     "a.inter=c.inter Where smer='V' and rok>=2024 Order By Faktura Desc");

void makeData(platform::db::Database &db)
{
    auto rs = db.OpenRecordset(QStringLiteral("F_VyfA"), platform::db::dbOpenTable);
    modMain::gWorkspace->BeginTrans();
    for (int i = 1; i <= kInvoices; ++i) {
        const int company = i % kCompanies;
        rs->AddNew();
        rs->Fields(QStringLiteral("Inter")) = i;
        rs->Fields(QStringLiteral("Smer")) = QString::fromLatin1(i % 10 == 0 ? "P" : "V");
        rs->Fields(QStringLiteral("Rok")) = platform::Variant::integer(2024);
        rs->Fields(QStringLiteral("Faktura")) = QStringLiteral("FV24-%1").arg(i, 5, 10, QLatin1Char('0'));
        rs->Fields(QStringLiteral("ICO")) = company % 97 == 0 ? QStringLiteral("[[%1]]").arg(company)
                                                               : QStringLiteral("%1").arg(10000000 + company);
        rs->Fields(QStringLiteral("Nazev")) = QStringLiteral("Odběratel číslo %1 s.r.o.").arg(company);
        rs->Fields(QStringLiteral("Mena")) = company % 5 == 0 ? QStringLiteral("EUR") : QStringLiteral("Kč");
        rs->Fields(QStringLiteral("Kc")) = platform::Currency::fromDouble(1000 + (i % 700) + 0.45);
        rs->Fields(QStringLiteral("KcDan")) = platform::Currency::fromDouble(173.55);
        rs->Fields(QStringLiteral("ZalohaKc")) = platform::Currency::fromDouble(0);
        rs->Fields(QStringLiteral("Zaplaceno")) = platform::Currency::fromDouble(i % 3 == 0 ? 500 : 0);
        rs->Fields(QStringLiteral("DVystav")) = QDate(2024, 1 + i % 12, 1 + i % 28);
        rs->Fields(QStringLiteral("DSplat")) = QDate(2024, 1 + i % 12, 1 + i % 28).addDays(14);
        rs->Fields(QStringLiteral("DDan")) = QDate(2024, 1 + i % 12, 1 + i % 28);
        rs->Fields(QStringLiteral("TypFa")) = QStringLiteral("K");
        rs->Fields(QStringLiteral("DruhFa")) = QStringLiteral("F");
        rs->Update();
    }
    auto lines = db.OpenRecordset(QStringLiteral("F_VyfB"), platform::db::dbOpenTable);
    for (int i = 1; i <= kInvoices; ++i) {
        for (int r = 1; r <= kLines; ++r) {
            lines->AddNew();
            lines->Fields(QStringLiteral("Inter")) = i;
            lines->Fields(QStringLiteral("Radek")) = platform::Variant::integer(qint16(r));
            lines->Fields(QStringLiteral("Ident")) = QStringLiteral("Z%1").arg((i * 7 + r) % kItems, 4, 10, QLatin1Char('0'));
            lines->Fields(QStringLiteral("Mnozstvi")) = double(r);
            lines->Fields(QStringLiteral("Kc")) = platform::Currency::fromDouble(200 + r + 0.09);
            lines->Fields(QStringLiteral("KcDan")) = platform::Currency::fromDouble(34.71);
            lines->Fields(QStringLiteral("NakupniCena")) = 150.5;
            lines->Update();
        }
    }
    for (int i = 0; i < kItems; ++i)
        db.Execute(QStringLiteral("Insert Into M_Cenik (Ident, Nazev, MJ) Values ('Z%1', 'Zboží číslo %1', 'ks')")
                       .arg(i, 4, 10, QLatin1Char('0')));
    for (int c = 0; c < kCompanies; ++c)
        if (c % 97 != 0)
            db.Execute(QStringLiteral("Insert Into F_Organ (ICO, Nazev) Values ('%1', 'Odběratel číslo %2 s.r.o.')")
                           .arg(10000000 + c)
                           .arg(c));
    modMain::gWorkspace->CommitTrans();
}

void setUpReport(frmTisk &f, int type)
{
    f.nDocumentKind = printSqlReport;
    f.nSubKind = quint8(type);
    f.cSql = type == 1 || type == 4 ? kList : QString();
    f.DefNadpis = type == 1   ? QStringLiteral("Přehled faktur")
                  : type == 4 ? QStringLiteral("Kniha pohledávek")
                  : type == 8 ? QStringLiteral("Neuhrazené pohledávky a závazky")
                              : QStringLiteral("Rozbor fakturace v období od 1.1.2024 do 31.12.2024");
    // The year, as the analysis dialog passes it: the detailed turnover by customer and
    // the sales by customer and goods.
    f.cParam1 = QStringLiteral("1.1.2024");
    f.cParam2 = QStringLiteral("31.12.2024");
    f.cParam3 = type == 9;
    f.cParam4 = type == 9 ? QStringLiteral("V") : QStringLiteral("VOdZb");
}

// The report through the print window and bare libharu writing what it drew, in turns;
// the window set up for the report before each of its passes, outside the time.
void BM_InTurnsReport(benchmark::State &state)
{
    frmTisk &f = frmTisk::instance();
    const int type = int(state.range(0));
    const QString bareOut = g_out + QStringLiteral(".bare.pdf");
    printInTurns(state, f, [&] { setUpReport(f, type); }, &frmTisk::RenderSqlReport, g_out, g_ops[type], bareOut,
                 "the report stopped");
}

// Report 8 as a user meets it: the first print after a change of one invoice (its payment,
// changed outside the time), so that the table of the sums is written again, beside bare
// libharu in turns (runInTurns), wall and processor time. The payment goes to and fro, so
// the bare side writes what the print window drew for the same payment, recorded once for
// each; the last files of both are compared, and the payment goes back after the runs.
void BM_InTurnsAfterChange(benchmark::State &state)
{
    frmTisk &f = frmTisk::instance();
    const int type = int(state.range(0));
    const auto pay = [](bool p) {
        modMain::gDatabase->Execute(QStringLiteral("Update F_VyfA Set Zaplaceno=%1 Where Inter=1").arg(p ? 100 : 0),
                                    platform::db::dbFailOnError);
    };
    // Recorded paid last, so that the first pass, unpaid, is a change too.
    std::vector<PdfOp> paidOps;
    pay(true);
    setUpReport(f, type);
    if (recordOnce(f, &frmTisk::RenderSqlReport, paidOps) < 0) {
        pay(false);
        state.SkipWithError("the report stopped");
        return;
    }
    const std::vector<PdfOp> *opsOf[2] = {&g_ops[type], &paidOps};
    const QString bareOut = g_out + QStringLiteral(".bare.pdf");
    long programPasses = 0, barePasses = 0;
    bool stopped = false;
    auto program = [&] {
        const bool paid = ++programPasses % 2 == 0;
        pay(paid);
        setUpReport(f, type);
        return timedPass([&] { stopped = !printWindowPdf(f, &frmTisk::RenderSqlReport, g_out) || stopped; });
    };
    auto bare = [&] {
        const bool paid = ++barePasses % 2 == 0;
        return timedPass([&] { writeRecordedPdf(*opsOf[paid], bareOut); });
    };
    runInTurns(state, program, bare);
    pay(false);
    if (stopped)
        state.SkipWithError("the report stopped");
    else if (!printPdfComparison(g_out, bareOut))
        state.SkipWithError("the print after a change and the bare side wrote other pages or text");
}

BENCHMARK(BM_InTurnsReport)->Arg(1)->Arg(4)->Arg(8)->Arg(9)->Arg(22)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(8.0);
BENCHMARK(BM_InTurnsAfterChange)->Arg(8)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

} // namespace

int main(int argc, char **argv)
{
    PdfBenchRun run(argc, argv);
    g_out = run.file(QStringLiteral("out.pdf"));
    makeData(run.createDatabase());
    modMain::gStation = QStringLiteral("B1");
    modMain::gTempSuffix = QStringLiteral("B1");
    modMain::gHomeCurrency = QStringLiteral("Kč");
    modMain::gMakerName = QStringLiteral("Zuq software");
    modMain::gWebName = QStringLiteral("www.tarvolin.cz");
    reports::InstallReportRenderer();

    // Each report as the print window draws it, once.
    size_t pages[23] = {};
    for (int type : {1, 4, 8, 9, 22}) {
        frmTisk &f = frmTisk::instance();
        setUpReport(f, type);
        const int drawn = recordOnce(f, &frmTisk::RenderSqlReport, g_ops[type]);
        if (drawn < 0) {
            std::printf("report %d could not be recorded\n", type);
            return 1;
        }
        pages[type] = size_t(drawn);
    }

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Both sides' files once more, each its own, read back and compared, before any ratio.
    for (int type : {1, 4, 8, 9, 22}) {
        const std::string arg = "/" + std::to_string(type);
        if (reporter.counter("BM_InTurnsReport" + arg, "pairs") <= 0)
            continue;
        const QString bareFile = run.file(QStringLiteral("bare_%1.pdf").arg(type));
        const QString programFile = run.file(QStringLiteral("program_%1.pdf").arg(type));
        writeRecordedPdf(g_ops[type], bareFile);
        frmTisk &f = frmTisk::instance();
        setUpReport(f, type);
        printWindowPdf(f, &frmTisk::RenderSqlReport, programFile);
        std::printf("report %d:", type);
        printPdfComparison(programFile, bareFile);
    }
    if (sameWork::failed())
        return sameWork::exitStatus();
    std::printf("\n%d invoices of %d lines, of %d companies in two currencies, one PDF file a report; both sides write the same "
                "texts and lines (the print window also reads, groups and lays them out):\n",
                kInvoices, kLines, kCompanies);
    for (int type : {1, 4, 8, 9, 22}) {
        const std::string arg = "/" + std::to_string(type);
        if (reporter.counter("BM_InTurnsReport" + arg, "pairs") <= 0)
            continue;
        size_t texts = 0;
        for (const PdfOp &op : g_ops[type])
            texts += op.kind == PdfOp::Text;
        // Report 8 writes its table of sums only when they changed: the print after a change
        // is the one a user makes, a rerun on the same data writes nothing.
        const bool rerun = type == 8;
        std::printf("report %d (%zu pages, %zu texts)%s:\n", type, pages[type], texts, rerun ? ", rerun on unchanged data" : "");
        PrintInTurns(reporter, "BM_InTurnsReport" + arg, "  print window against bare libharu", 3);
        if (rerun)
            PrintInTurns(reporter, "BM_InTurnsAfterChange" + arg, "  the first print after a change of one invoice", 3);
    }
    return sameWork::exitStatus();
}
