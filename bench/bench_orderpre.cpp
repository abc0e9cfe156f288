// The order overview over 100,000 orders: from its creation to the first page painted,
// the whole list in the grid, and a column filter (the currency is EUR, a fifth of the
// list) up to the page painted again; beside the bare engine: the grid's statement
// through sqlite3 directly, every field of every row read, with the same Czech
// collation. Both sides read the same rows in the same order; the output
// says whether their rows and fields agree. The whole list is also timed in turns with
// the bare loop reading the rows the row store's way, a pass of each
// side by side, since the machine's speed wanders over
// seconds, and so are "Suma" and the type-ahead beside an expert's code on the same
// values. Prints the ratios at the end.
#include "common/modFilter.h"
#include "common/modMain.h"
#include "data/modData.h"
#include "orders/frmObjednavkyPre.h"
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
#include <cstdio>
#include <ctime>

using namespace platform::forms;

namespace {

constexpr int kOrders = 100000;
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
    for (int i = 1; i <= kOrders; ++i) {
        const int day = 1 + int(rnd.bounded(28)), month = 1 + int(rnd.bounded(12));
        db->Execute(QStringLiteral("INSERT INTO F_ObjA (Inter, Strana, Rok, Obj, ObjRada, Stav, TypObj, PDP, Kc, KcDan, "
                                   "Mena, Kurz, Nazev, ICO, DIC, Ulice, Mesto, PSC, Prijeti, Termin, Pozn, Text1, Text2, "
                                   "Archiv) VALUES (%1, 1, 2026, '%2', 'OB', 'Otevřeno', 'Z', False, %3, %4, '%5', 25, "
                                   "'%6 %7', '%8', 'CZ%8', 'Dlouhá 12', 'Praha', '11000', #%9/%10/2026#, %11, "
                                   "'Objednáváme u Vás', 'Praha', 'Brno', %12)")
                        .arg(i)
                        .arg(2026000000 + i)
                        .arg(1210 + i % 1000)
                        .arg(210 + i % 100)
                        .arg(QString::fromUtf8(currencies[i % 5]))
                        .arg(QString::fromUtf8(names[rnd.bounded(10)]))
                        .arg(rnd.bounded(1000))
                        .arg(10000000 + i % 5000)
                        .arg(month)
                        .arg(day)
                        .arg(i % 7 == 0 ? QStringLiteral("Null") : QStringLiteral("#%1/%2/2026#").arg(month).arg(day))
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

void paint(frmObjednavkyPre &w) { benchmark::DoNotOptimize(w.flgGrid.widget()->grab()); }

frmObjednavkyPre::Keep g_keep;

// The orders of side 1 in a new overview window, up to its first page painted.
QPointer<frmObjednavkyPre> shownOverview()
{
    QPointer<frmObjednavkyPre> w = &frmObjednavkyPre::of(g_keep);
    w->setMdiChild(false);
    w->Move(0, 0, 15000, 9000);
    w->ZobrazPrehled(QStringLiteral("1"), QString());
    paint(*w);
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
    QPointer<frmObjednavkyPre> w = shownOverview();
    w->completeFill();
    long rows = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        w->headerMenu(9);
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

// The bare engine: the grid's statement as SQLite runs it, every field of every row read.
const char *const kBareSql =
    "SELECT Rok, ObjRada, Obj, Stav, TypObj, PDP, Kc, KcDan, Mena, Nazev, Prijeti, Termin, Pozn, ICO, DIC, Ulice, "
    "Mesto, PSC, Text1, Text2, Archiv, Inter FROM F_ObjA WHERE Strana = 1 ORDER BY Obj COLLATE CZ DESC";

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

// The whole list and the bare loop reading its rows the row store's way in turns, each
// pass of the one beside a pass of the other.
void BM_InTurnsWholeList(benchmark::State &state)
{
    Session s;
    sqlite3 *db = openBare(g_file);
    long gridRows = 0, bareRows = 0;
    auto program = [&] {
        QElapsedTimer clock;
        clock.start();
        QPointer<frmObjednavkyPre> w = shownOverview();
        w->completeFill();
        const qint64 t = clock.nsecsElapsed();
        gridRows = w->flgGrid.Rows() - 1;
        w->Unload();
        DoEvents();
        return t;
    };
    BareStore store;
    runInTurns(state, program, [&] { return timedBarePass(db, kBareSql, store, bareRows); });
    // The rows in the same order too: the orders' numbers, row by row, in the grid's
    // column that holds them.
    std::vector<QString> numbers;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, kBareSql, -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW)
        numbers.push_back(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 2))));
    sqlite3_finalize(st);
    sqlite3_close(db);
    QPointer<frmObjednavkyPre> w = shownOverview();
    w->completeFill();
    bool sameOrder = false;
    for (int c = 0; c < w->flgGrid.Cols() && !sameOrder && !numbers.empty(); ++c) {
        sameOrder = w->flgGrid.Rows() - 1 == long(numbers.size());
        for (int r = 1; sameOrder && r < w->flgGrid.Rows(); ++r)
            sameOrder = w->flgGrid.TextMatrix(r, c) == numbers[size_t(r - 1)];
    }
    w->Unload();
    DoEvents();
    state.counters["same_order"] = sameOrder ? 1 : 0;
    if (gridRows != bareRows)
        state.SkipWithError("the grid and the bare loop read different rows");
    else if (!sameOrder)
        state.SkipWithError("the grid's rows are not in the bare loop's order");
}

// The whole list in the grid and the same rows read bare the row store's way, in turns.
void BM_InTurnsWholeRead(benchmark::State &state)
{
    Session s;
    runWholeListInTurns(state, g_file, kBareSql, shownOverview);
}

// ---- the grid's operations over the whole list, beside an expert's code on the same values

constexpr int kAmountColumn = 6;

// "Suma" of "Částka" over the whole list, beside the one column formatted and added.
void BM_InTurnsSum(benchmark::State &state)
{
    Session s;
    FreshWindow<frmObjednavkyPre> fresh([] { return shownOverview().data(); });
    runAmountSumInTurns(state, fresh, g_file, kBareSql, kAmountColumn, "Kc");
}

// The type-ahead in the order's column (the order's number), found nowhere, beside the one column
// made and compared.
void BM_InTurnsTypeAhead(benchmark::State &state)
{
    Session s;
    FreshWindow<frmObjednavkyPre> fresh([] { return shownOverview().data(); });
    runTextTypeAheadInTurns(state, fresh, g_file, kBareSql, "Obj");
}

BENCHMARK(BM_BareQuery)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime();
BENCHMARK(BM_OpenOverview)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_WholeList)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_ColumnFilter)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_InTurnsWholeList)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(6.0);
BENCHMARK(BM_InTurnsWholeRead)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(6.0);
BENCHMARK(BM_InTurnsSum)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);
BENCHMARK(BM_InTurnsTypeAhead)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

} // namespace

int main(int argc, char **argv)
{
    BenchmarkRun run(argc, argv);
    g_file = run.dataFile();
    std::fprintf(stderr, "making %d orders...\n", kOrders);
    makeFile(g_file);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintOverviewRatios(reporter, kOrders, "orders");
    if (sameWork::failed())
        return sameWork::exitStatus();
    PrintInTurns(reporter, "BM_InTurnsWholeList", "the whole list in the grid", 1.3);
    PrintInTurns(reporter, "BM_InTurnsWholeRead", "the whole list in the grid against the same rows read the row store's way", 1.3);
    PrintColumnPairs(reporter);
    {
        const double bareCpu = reporter.cpuTime("BM_BareQuery"), wholeCpu = reporter.counter("BM_WholeList", "cpu_ms");
        if (bareCpu > 0)
            std::printf("  processor time of every thread: the whole list %.1f ms, the bare loop %.1f ms, %.2f x\n",
                        wholeCpu, bareCpu, wholeCpu / bareCpu);
    }
    return sameWork::exitStatus();
}
