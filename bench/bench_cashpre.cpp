// The cash receipts overview over 100,000 documents: from its creation to the first
// page painted, the whole list in the grid, and a header sort of the amount column;
// beside the bare engine: the overview's statement through sqlite3 directly, every
// field of every row read, and a std::stable_sort of the same amount keys over the
// same rows. Both sides read the same rows; the output says whether they agree.
#include "cashbank/frmPrijDokladPre.h"
#include "cashbank/moneyOverview.h"
#include "common/modMain.h"
#include "platform/db/dao.h"
#include "platform/db/jetsql.h"
#include "platform/forms/flexgrid.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

#include "bare_engine.h"
#include "ratio_reporter.h"
#include <sqlite3.h>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <numeric>

using namespace platform::forms;

namespace {

// The processor time of every thread of the process, in milliseconds: the list is read
// and its cells made on threads beside the one that fills the grid.
double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

constexpr int kDocuments = 100000;
QString g_file;

void makeFile(const QString &file)
{
    NewDataFile data(file);
    auto &ws = data.ws;
    auto &db = data.db;
    static const char *names[] = {"Novák Stavby", "Svoboda Obchod", "Dvořák Servis", "Černý Doprava", "Procházka Elektro"};
    QRandomGenerator rnd(20261218);
    ws->BeginTrans();
    for (int i = 1; i <= kDocuments; ++i) {
        const int day = 1 + int(rnd.bounded(28)), month = 1 + int(rnd.bounded(12));
        db->Execute(QStringLiteral("INSERT INTO F_PrijDoklad (Inter, Smer, Doklad, Datum, Ucel, Mena, Kc, KcDan, Faktura, "
                                   "ICO, DIC, Nazev, Jmeno, Ulice, Mesto, PSC, Dph, Storno) VALUES (%1, 'P', %1, "
                                   "#%2/%3/2026#, 'Tržba %1', 'Kč', %4, %5, 'F%1', '%6', 'CZ%6', '%7', 'Jan', "
                                   "'Dlouhá 12', 'Praha', '11000', True, %8)")
                        .arg(i)
                        .arg(month)
                        .arg(day)
                        .arg(double(rnd.bounded(2000000)) / 100.0 - 1000.0, 0, 'f', 2)
                        .arg(double(rnd.bounded(40000)) / 100.0, 0, 'f', 2)
                        .arg(10000000 + i % 5000)
                        .arg(QString::fromUtf8(names[rnd.bounded(5)]))
                        .arg(i % 50 == 0 ? QStringLiteral("True") : QStringLiteral("False")));
    }
    ws->CommitTrans();
}

struct Session : ProgramSession {
    Session() : ProgramSession(g_file) {}
};

void paint(frmPrijDokladPre &w) { benchmark::DoNotOptimize(w.flgGrid.widget()->grab()); }

frmPrijDokladPre *openWindow()
{
    frmPrijDokladPre *w = &modMain::gCashReceiptList();
    w->setMdiChild(false);
    w->Move(0, 0, 15000, 9000);
    w->ShowFromMenu();
    return w;
}

void openOverview(benchmark::State &state, bool whole)
{
    Session s;
    long rows = 0;
    int fields = 0;
    double cpu = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        const double cpuFrom = processCpuMs();
        clock.start();
        QPointer<frmPrijDokladPre> w = openWindow();
        paint(*w);
        if (whole)
            w->completeFill();
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        cpu += processCpuMs() - cpuFrom;
        w->completeFill();
        rows = w->flgGrid.Rows() - 1;
        fields = w->oList ? w->oList->fieldCount() : 0;
        w->Unload();
        DoEvents();
    }
    state.counters["rows"] = double(rows);
    state.counters["fields"] = double(fields);
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}
void BM_OpenOverview(benchmark::State &state) { openOverview(state, false); }
void BM_WholeList(benchmark::State &state) { openOverview(state, true); }

// A click on the header of "Částka": the grid's own rows sorted by amount.
void BM_HeaderSort(benchmark::State &state)
{
    Session s;
    QPointer<frmPrijDokladPre> w = openWindow();
    w->completeFill();
    // The activation reads the list again: the sorts below sort the whole of it.
    w->Form_Activate();
    w->completeFill();
    long rows = 0;
    for (auto _ : state) {
        w->sortByColumn(6);
        rows = w->flgGrid.Rows() - 1;
    }
    w->Unload();
    DoEvents();
    state.counters["rows"] = double(rows);
}

const char *const kBareSql =
    "SELECT * FROM F_PrijDoklad WHERE Smer = 'P' COLLATE CZ ORDER BY Doklad DESC";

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

// The bare sort: the amounts as doubles, a permutation stable-sorted by them.
void BM_BareSort(benchmark::State &state)
{
    std::vector<double> keys;
    {
        sqlite3 *db = nullptr;
        sqlite3_stmt *st = nullptr;
        sqlite3_open_v2(g_file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        platform::db::registerJetFunctions(db);
        sqlite3_prepare_v2(db, "SELECT Kc FROM F_PrijDoklad WHERE Smer = 'P' ORDER BY Doklad DESC", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            keys.push_back(sqlite3_column_double(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    bool ascending = false;
    for (auto _ : state) {
        ascending = !ascending;
        std::vector<int> order(keys.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return ascending ? keys[size_t(a)] < keys[size_t(b)] : keys[size_t(a)] > keys[size_t(b)];
        });
        benchmark::DoNotOptimize(order.data());
    }
    state.counters["rows"] = double(keys.size());
}

BENCHMARK(BM_BareQuery)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime();
BENCHMARK(BM_OpenOverview)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_WholeList)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_BareSort)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_HeaderSort)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    BenchmarkRun run(argc, argv);
    g_file = run.dataFile();
    std::fprintf(stderr, "making %d cash documents...\n", kDocuments);
    makeFile(g_file);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double bare = reporter.time("BM_BareQuery");
    const double open = reporter.time("BM_OpenOverview");
    const double whole = reporter.time("BM_WholeList");
    const double bareSort = reporter.time("BM_BareSort");
    const double sort = reporter.time("BM_HeaderSort");
    std::printf("\n%d cash receipts:\n", kDocuments);
    std::printf("  overview opened, first page painted: %.1f ms (target 300 ms)\n", open);
    std::printf("  bare sqlite3 step loop over the overview's statement, every field read: %.1f ms\n", bare);
    if (bare > 0)
        std::printf("  the whole list in the grid: %.1f ms, %.2f x the bare loop (target 1.5 x)\n", whole, whole / bare);
    if (bareSort > 0)
        std::printf("  header sort of the amounts: %.1f ms, %.2f x a bare std::stable_sort of the same keys (target 2 x)\n",
                    sort, sort / bareSort);
    {
        const double bareCpu = reporter.cpuTime("BM_BareQuery"), wholeCpu = reporter.counter("BM_WholeList", "cpu_ms");
        if (bareCpu > 0)
            std::printf("  processor time of every thread: the whole list %.1f ms, the bare loop %.1f ms, %.2f x\n",
                        wholeCpu, bareCpu, wholeCpu / bareCpu);
    }
    const double gridRows = reporter.counter("BM_WholeList", "rows"), bareRows = reporter.counter("BM_BareQuery", "rows");
    const double gridFields = reporter.counter("BM_WholeList", "fields");
    const double bareFields = reporter.counter("BM_BareQuery", "fields");
    if (gridRows == bareRows && gridFields == bareFields)
        std::printf("  both sides read the same %.0f rows of %.0f fields\n", gridRows, gridFields);
    else
        std::printf("  NOT the same work: the grid %.0f rows of %.0f fields, the bare loop %.0f rows of %.0f fields\n",
                    gridRows, gridFields, bareRows, bareFields);
    return 0;
}
