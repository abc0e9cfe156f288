// The invoice overview over 100,000 issued invoices: from its creation to the first
// page painted, the whole list in the grid, and a column filter (the currency is EUR,
// a fifth of the list) up to the page painted again; beside the bare engine: the
// grid's statement through sqlite3 directly, every field of every row read, with the
// same Czech collation. Both sides read the same rows in the same order; the output
// says whether their rows and fields agree. Prints the ratios at the end.
#include "common/modFilter.h"
#include "common/modMain.h"
#include "data/modData.h"
#include "invoices/frmFakturyPreVyf.h"
#include "invoices/invoiceList.h"
#include "platform/db/dao.h"
#include "platform/db/jetsql.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/overview.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

#include "bare_engine.h"
#include "overview_columns.h"
#include "ratio_reporter.h"
#include <sqlite3.h>
#include <algorithm>
#include <cstdio>

using namespace platform::forms;

namespace {

constexpr int kInvoices = 100000;
QString g_file;

void makeFile(const QString &file)
{
    NewDataFile data(file);
    auto &ws = data.ws;
    auto &db = data.db;
    static const char *names[] = {"Novák Stavby", "Svoboda Obchod", "Dvořák Servis", "Černý Doprava", "Procházka Elektro",
                                  "Kučera Textil", "Veselý Potraviny", "Horák Strojírna", "Šťastný Zahrady", "Říha Tiskárna"};
    static const char *currencies[] = {"Kč", "Kč", "EUR", "Kč", "Kč"};
    QRandomGenerator rnd(20261216);
    ws->BeginTrans();
    for (int i = 1; i <= kInvoices; ++i) {
        const int day = 1 + int(rnd.bounded(28)), month = 1 + int(rnd.bounded(12));
        db->Execute(QStringLiteral("INSERT INTO F_VyfA (Inter, Smer, Rok, Faktura, FaRada, VS, TypFa, DruhFa, PDP, Kc, "
                                   "KcDan, ZalohaKc, Zaplaceno, Mena, Kurz, Nazev, ICO, DIC, Ulice, Mesto, PSC, DVystav, "
                                   "DDan, DSplat, DUhraz, Pozn, FUhrady, AutKopie, Prikaz, Archiv) VALUES (%1, 'V', 2026, "
                                   "'%2', 'FV', '%2', 'S', 'F', False, %3, %4, 0, %5, '%6', 25, '%7 %8', '%9', 'CZ%9', "
                                   "'Dlouhá 12', 'Praha', '11000', #%10/%11/2026#, #%10/%11/2026#, #%10/%11/2026#, Null, "
                                   "'Fakturujeme Vám', 'Převodem', 'N', False, %12)")
                        .arg(i)
                        .arg(2026000000 + i)
                        .arg(1210 + i % 1000)
                        .arg(210 + i % 100)
                        .arg(i % 3 == 0 ? 0 : 1210 + i % 1000)
                        .arg(QString::fromUtf8(currencies[i % 5]))
                        .arg(QString::fromUtf8(names[rnd.bounded(10)]))
                        .arg(rnd.bounded(1000))
                        .arg(10000000 + i % 5000)
                        .arg(month)
                        .arg(day)
                        .arg(i % 20 == 0 ? QStringLiteral("True") : QStringLiteral("False")));
    }
    ws->CommitTrans();
}

struct Session : ProgramSession {
    Session() : ProgramSession(g_file) {}
};

// The currency is "EUR".
struct EurAnswer : FilterAnswer {
    EurAnswer() : FilterAnswer(QStringLiteral("="), QStringLiteral("EUR")) {}
};

void paint(frmFakturyPreVyf &w) { benchmark::DoNotOptimize(w.flgGrid.widget()->grab()); }

frmFakturyPreVyf::Keep g_keep;

// The issued invoices in a new overview window, up to its first page painted.
QPointer<frmFakturyPreVyf> shownOverview()
{
    QPointer<frmFakturyPreVyf> w = &frmFakturyPreVyf::of(g_keep);
    w->setMdiChild(false);
    w->Move(0, 0, 15000, 9000);
    w->ZobrazPrehled(QStringLiteral("V"), QString());
    paint(*w);
    w->tmrKopie.setEnabled(false);
    return w;
}

// Creation, load and show up to the first page painted (whole: on to the last row in
// the grid).
void openOverview(benchmark::State &state, bool whole)
{
    Session s;
    benchmarkOpening(state, whole, shownOverview);
}
void BM_OpenOverview(benchmark::State &state) { openOverview(state, false); }
void BM_WholeList(benchmark::State &state) { openOverview(state, true); }

// The column filter from the header menu of "Měna" up to the page painted.
void BM_ColumnFilter(benchmark::State &state)
{
    Session s;
    EurAnswer answer;
    QPointer<frmFakturyPreVyf> w = &frmFakturyPreVyf::of(g_keep);
    w->setMdiChild(false);
    w->Move(0, 0, 15000, 9000);
    w->ZobrazPrehled(QStringLiteral("V"), QString());
    w->tmrKopie.setEnabled(false);
    paint(*w);
    w->completeFill();
    long rows = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        w->headerMenu(11);
        paint(*w);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        state.PauseTiming();
        w->completeFill();
        rows = w->flgGrid.Rows() - 1;
        w->ZrusVyber();
        w->completeFill();
        state.ResumeTiming();
    }
    w->Unload();
    DoEvents();
    state.counters["rows"] = double(rows);
}

// The window's cell function over every row of the whole list: what an export or a
// search through every row makes, where a screen makes a page of it.
void BM_EveryRowCells(benchmark::State &state)
{
    Session s;
    QPointer<frmFakturyPreVyf> w = &frmFakturyPreVyf::of(g_keep);
    w->setMdiChild(false);
    w->ZobrazPrehled(QStringLiteral("V"), QString());
    w->tmrKopie.setEnabled(false);
    w->completeFill();
    const std::unique_ptr<platform::db::Recordset> rows = w->oList->Clone();
    invoiceList::RowReader reader(*rows, QDate(2026, 12, 28));
    long count = 0;
    for (auto _ : state) {
        count = 0;
        for (rows->MoveFirst(); !rows->EOF(); rows->MoveNext(), ++count)
            benchmark::DoNotOptimize(reader.cells());
    }
    w->Unload();
    DoEvents();
    state.counters["rows"] = double(count);
}

// The bare engine: the grid's statement as SQLite runs it, every field of every row read.
const char *const kBareSql =
    "SELECT a.Rok, a.FaRada, a.Faktura, a.VS, a.TypFa, a.DruhFa, a.PDP, a.Kc, a.KcDan, a.ZalohaKc, a.Zaplaceno, "
    "a.Mena, a.Nazev, a.Jmeno, a.DVystav, a.DDan, a.DSplat, a.DUhraz, a.Skupina, a.Pozn, a.FUhrady, a.Smlouva, a.KS, "
    "a.ZpDopravy, a.Baleni, a.ICO, a.DIC, a.Ulice, a.Mesto, a.PSC, a.AutKopie, a.Prikaz, a.Archiv, a.Inter "
    "FROM F_VyfA a LEFT OUTER JOIN F_VyfKopie c ON a.Inter = c.Inter WHERE a.Smer = 'V' COLLATE CZ "
    "ORDER BY a.Faktura COLLATE CZ DESC";

void BM_BareQuery(benchmark::State &state)
{
    runBareQuery(state, g_file, kBareSql);
    sqlite3 *db = nullptr;
    sqlite3_stmt *st = nullptr;
    sqlite3_open_v2(g_file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    platform::db::registerJetFunctions(db);
    sqlite3_prepare_v2(db, kBareSql, -1, &st, nullptr);
    state.counters["fields"] = st ? double(sqlite3_column_count(st)) : 0;
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// The whole list in the grid and the same rows read bare the row store's way, in turns.
void BM_InTurnsWholeRead(benchmark::State &state)
{
    Session s;
    runWholeListInTurns(state, g_file, kBareSql, shownOverview);
}

// ---- the grid's operations over the whole list, beside an expert's code on the same values

constexpr int kAmountColumn = 7;

// "Suma" of "Částka" over the whole list, beside the one column formatted and added.
void BM_InTurnsSum(benchmark::State &state)
{
    Session s;
    FreshWindow<frmFakturyPreVyf> fresh([] { return shownOverview().data(); });
    runAmountSumInTurns(state, fresh, g_file, kBareSql, kAmountColumn, "Kc");
}

// The type-ahead in the order's column (the series), found nowhere, beside the one column
// made and compared.
void BM_InTurnsTypeAhead(benchmark::State &state)
{
    Session s;
    FreshWindow<frmFakturyPreVyf> fresh([] { return shownOverview().data(); });
    runTextTypeAheadInTurns(state, fresh, g_file, kBareSql, "FaRada");
}

BENCHMARK(BM_BareQuery)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime();
BENCHMARK(BM_OpenOverview)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_WholeList)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_ColumnFilter)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_EveryRowCells)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_InTurnsWholeRead)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(6.0);
BENCHMARK(BM_InTurnsSum)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);
BENCHMARK(BM_InTurnsTypeAhead)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

} // namespace

int main(int argc, char **argv)
{
    BenchmarkRun run(argc, argv);
    g_file = run.dataFile();
    std::fprintf(stderr, "making %d invoices...\n", kInvoices);
    makeFile(g_file);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintOverviewRatios(reporter, kInvoices, "invoices");
    if (sameWork::failed())
        return sameWork::exitStatus();
    PrintInTurns(reporter, "BM_InTurnsWholeRead", "the whole list in the grid against the same rows read the row store's way", 1.3);
    PrintColumnPairs(reporter);
    {
        const double bareCpu = reporter.cpuTime("BM_BareQuery"), wholeCpu = reporter.counter("BM_WholeList", "cpu_ms");
        if (bareCpu > 0)
            std::printf("  processor time of every thread: the whole list %.1f ms, the bare loop %.1f ms, %.2f x\n",
                        wholeCpu, bareCpu, wholeCpu / bareCpu);
    }
    std::printf("  slowest round of the first page painted: %.1f ms (target below 100 ms in every round)\n",
                reporter.counter("BM_OpenOverview", "slowest_ms"));
    return sameWork::exitStatus();
}
