// The price-list overview over 100,000 items: opening it, a header sort (name) and a
// column filter (the name contains "rou"), each timed until every row is in the grid;
// beside each, the bare engine: the statement the window ran, as the engine rewrites it
// (its value conversions, Czech collation and LIKE), through sqlite3 directly, every
// field of every row read into a store as the grid's row store keeps them. The
// statements and both sides' rows are printed. The time to the first page painted is
// shown beside the opening. The header sort, the column filter, "Suma" and the
// type-ahead are also timed in turns beside an expert's code on the same values, a fresh
// whole list before each pass.
#include "common/modFilter.h"
#include "rules/stockKeeping.h"
#include "data/modData.h"
#include "platform/db/dao.h"
#include "platform/db/dao_internal.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/overview.h"
#include "warehouse/frmSkladCenikPre.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QRandomGenerator>

#include "bare_engine.h"
#include "overview_columns.h"
#include "ratio_reporter.h"
#include <cstdio>
#include <string>

using namespace platform::forms;

namespace {

constexpr int kItems = 100000;
QString g_file;
double g_firstPageMs = 0;

void makeFile(const QString &file)
{
    NewDataFile data(file);
    auto &ws = data.ws;
    auto &db = data.db;
    static const char *kinds[] = {"Šroub", "Matice", "Podložka", "Hřebík", "Vrut", "Kolík", "Nýt", "Čep"};
    static const char *materials[] = {"ocel", "nerez", "mosaz", "hliník", "plast"};
    QRandomGenerator rnd(20261217);
    ws->BeginTrans();
    for (int i = 0; i < kItems; ++i) {
        db->Execute(QStringLiteral("INSERT INTO M_Cenik (Ident, Nazev, MJ, CenaN, CenaS, CenaS2, CenaS3, Typ, Material, Ean13) "
                                   "VALUES ('K%1', '%2 M%3 %4', 'ks', %5, %6, %7, %8, 'spojovací', '%9', '859%1')")
                        .arg(i, 6, 10, QLatin1Char('0'))
                        .arg(QString::fromUtf8(kinds[rnd.bounded(8)]))
                        .arg(rnd.bounded(4, 20))
                        .arg(QString::fromUtf8(materials[rnd.bounded(5)]))
                        .arg(rnd.bounded(1000) / 10.0)
                        .arg(rnd.bounded(2000) / 10.0)
                        .arg(rnd.bounded(2000) / 10.0)
                        .arg(rnd.bounded(2000) / 10.0));
    }
    ws->CommitTrans();
}

struct Session : ProgramSession {
    Session() : ProgramSession(g_file) { modMain::gStockKeeping = true; }
};

// "Název" contains "rou".
struct RouAnswer : FilterAnswer {
    RouAnswer() : FilterAnswer(QStringLiteral("*"), QStringLiteral("rou")) {}
};

void paint(frmSkladCenikPre &w) { benchmark::DoNotOptimize(w.flgGrid.widget()->grab()); }

frmSkladCenikPre *openShown()
{
    auto *w = new frmSkladCenikPre;
    w->setMdiChild(false);
    w->Move(0, 0, 15000, 9000);
    w->Show();
    paint(*w);
    return w;
}

// Creation, load and show; the first page painted, then every row in the grid.
void BM_OpenOverview(benchmark::State &state)
{
    Session s;
    long rows = 0;
    double firstPage = 0;
    int opened = 0;
    double cpu = 0;  // of every thread: the list is read on one beside this
    for (auto _ : state) {
        QElapsedTimer clock;
        const double cpuFrom = processCpuMs();
        clock.start();
        QPointer<frmSkladCenikPre> w = openShown();
        firstPage += clock.nsecsElapsed() / 1e6;
        w->completeFill();
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        cpu += processCpuMs() - cpuFrom;
        ++opened;
        rows = w->flgGrid.Rows() - 1;
        w->Unload();
        // The closed window goes now, as the program's event loop would delete it.
        DoEvents();
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    g_firstPageMs = opened ? firstPage / opened : 0;
    state.counters["rows"] = double(rows);
    state.counters["first_page_ms"] = g_firstPageMs;
}

// A left click on the header "Název" (the order turns on every click), every row in.
void BM_HeaderSort(benchmark::State &state)
{
    Session s;
    QPointer<frmSkladCenikPre> w = openShown();
    w->completeFill();
    long rows = 0;
    double cpu = 0;  // of every thread: the list is read on one beside this
    double firstPage = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        const double cpuFrom = processCpuMs();
        clock.start();
        w->sortByColumn(1);
        paint(*w);
        firstPage += clock.nsecsElapsed() / 1e6;
        w->completeFill();
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        cpu += processCpuMs() - cpuFrom;
        rows = w->flgGrid.Rows() - 1;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["first_page_ms"] = benchmark::Counter(firstPage, benchmark::Counter::kAvgIterations);
    w->Unload();
    DoEvents();
    state.counters["rows"] = double(rows);
}

// The column filter from the header menu of "Název", its test query included, every row in.
void BM_ColumnFilter(benchmark::State &state)
{
    Session s;
    RouAnswer answer;
    QPointer<frmSkladCenikPre> w = openShown();
    w->completeFill();
    long rows = 0;
    double cpu = 0;  // of every thread: the list is read on one beside this
    for (auto _ : state) {
        QElapsedTimer clock;
        const double cpuFrom = processCpuMs();
        clock.start();
        w->headerMenu(1);
        paint(*w);
        w->completeFill();
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        cpu += processCpuMs() - cpuFrom;
        rows = w->flgGrid.Rows() - 1;
        state.PauseTiming();
        w->ZrusVyber();
        w->completeFill();
        state.ResumeTiming();
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    w->Unload();
    DoEvents();
    state.counters["rows"] = double(rows);
}

// A statement of the window and the same as the engine runs it, with its literals
// written into the text (the rewrite binds them); the window's rows beside. The header
// sort turns the order on every click: `turned` is the engine's statement of the next
// click.
struct Statement {
    const char *what, *program, *bare;
    QString jet;
    std::string engine;
    long windowRows = -1;
    std::string turned{};
};
Statement g_statements[] = {{"opened and filled", "BM_OpenOverview", "BM_BareOpen", {}, {}},
                            {"header sort       ", "BM_HeaderSort", "BM_BareSort", {}, {}},
                            {"column filter     ", "BM_ColumnFilter", "BM_BareFilter", {}, {}}};

// The window once through the three steps, taking the statement each ran.
void takeStatements()
{
    Session s;
    RouAnswer answer;
    QPointer<frmSkladCenikPre> w = openShown();
    auto take = [&](Statement &st) {
        w->completeFill();
        st.jet = w->NactiSelect();
        st.engine = engineSql(*s.db, st.jet);
        st.windowRows = w->flgGrid.Rows() - 1;
    };
    take(g_statements[0]);
    w->headerMenu(1);
    take(g_statements[2]);
    w->ZrusVyber();
    w->completeFill();
    w->sortByColumn(1);
    take(g_statements[1]);
    w->sortByColumn(1);
    w->completeFill();
    g_statements[1].turned = engineSql(*s.db, w->NactiSelect());
    w->Unload();
    DoEvents();
}

// Where the opening goes: the window's statement as a snapshot through DAO, then the
// same with the cells of every row as the grid gets them, on one thread.
void BM_DaoSnapshot(benchmark::State &state)
{
    Session s;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.db->OpenRecordset(g_statements[0].jet, platform::db::dbOpenSnapshot)->RecordCount());
}
void BM_DaoCells(benchmark::State &state)
{
    Session s;
    for (auto _ : state) {
        auto rs = s.db->OpenRecordset(g_statements[0].jet, platform::db::dbOpenSnapshot);
        pricelistpre::RowReader reader(*rs);
        for (; !rs->EOF(); rs->MoveNext())
            benchmark::DoNotOptimize(reader.cells());
    }
}

// ---- the grid's operations over the whole list, beside an expert's code on the same values

// The statement the window runs after `operation`, from a window of its own, as the engine runs it.
std::string statementAfter(const std::function<void(frmSkladCenikPre &)> &operation)
{
    Session s;
    RouAnswer answer;
    return StatementAfter<frmSkladCenikPre>(*s.db, openShown, operation, [](frmSkladCenikPre &w) { return w.NactiSelect(); });
}

constexpr int kPriceColumn = 3;

void listReadInTurns(benchmark::State &state, const std::function<void(frmSkladCenikPre &)> &operation)
{
    const std::string sql = statementAfter(operation);
    Session s;
    RouAnswer answer;
    FreshWindow<frmSkladCenikPre> fresh(openShown);
    runListReadInTurns<frmSkladCenikPre>(state, fresh, g_file, sql, operation, pricelistpre::kCodeColumn, "Ident");
}

// A click on the header "Název" up to the whole list in the grid, beside the sorted
// statement's rows read the row store's way.
void BM_InTurnsSort(benchmark::State &state)
{
    listReadInTurns(state, [](frmSkladCenikPre &w) { w.sortByColumn(pricelistpre::kNameColumn); });
}

// The column filter of "Název" (it contains "rou") up to its whole list in the grid,
// beside the filtered statement's rows read the row store's way.
void BM_InTurnsColumnFilter(benchmark::State &state)
{
    listReadInTurns(state, [](frmSkladCenikPre &w) { w.headerMenu(pricelistpre::kNameColumn); });
}

// The same click and filter beside an expert holding the list's values: the name's cells
// made, sorted (descending: the list stands by name, and the click turns it) or scanned
// for "rou".
void heldValuesInTurns(benchmark::State &state, const std::function<void(frmSkladCenikPre &)> &operation,
                       const std::function<bool(const QString &)> &kept)
{
    const std::string sql = statementAfter({});
    Session s;
    RouAnswer answer;
    FreshWindow<frmSkladCenikPre> fresh(openShown);
    runHeldValuesInTurns<frmSkladCenikPre>(state, fresh, g_file, sql, operation, pricelistpre::kNameColumn, "Nazev", bareText,
                                           true, kept);
}
void BM_InTurnsSortHeld(benchmark::State &state)
{
    heldValuesInTurns(state, [](frmSkladCenikPre &w) { w.sortByColumn(pricelistpre::kNameColumn); }, {});
}
void BM_InTurnsColumnFilterHeld(benchmark::State &state)
{
    heldValuesInTurns(state, [](frmSkladCenikPre &w) { w.headerMenu(pricelistpre::kNameColumn); }, likeFilter(QStringLiteral("*rou*")));
}

// "Suma" of the first price, beside the one column formatted by the price format and added.
void BM_InTurnsSum(benchmark::State &state)
{
    const std::string sql = statementAfter({});
    Session s;
    FreshWindow<frmSkladCenikPre> fresh(openShown);
    runColumnSumInTurns(
        state, fresh, g_file, sql, kPriceColumn, "CenaN",
        [](const BareCell &v) { return v.isNull() ? QString() : modMain::FormatNumber(numberOf(v), modMain::gPriceFormat); },
        overviewgrid::SumMode::Single);
}

// The type-ahead in the name column, found nowhere, beside the one column made and compared.
void BM_InTurnsTypeAhead(benchmark::State &state)
{
    const std::string sql = statementAfter({});
    Session s;
    FreshWindow<frmSkladCenikPre> fresh(openShown);
    runColumnTypeAheadInTurns(state, fresh, g_file, sql, "Nazev", bareText);
}

// Each of the three up to every row in the grid, in turns with the bare engine reading
// every field of every row of the statement the window ran into a store, as the grid's
// row store keeps them (the store keeps its memory from pass to pass, emptied outside
// the time; the connection stays open with its page cache); the header sort's passes
// read the order of the click they stand beside. Cleanup outside the time.
void wholeInTurns(benchmark::State &state, const Statement &st, const TurnSide &window)
{
    sqlite3 *db = openBare(g_file);
    BareStore store;
    size_t passes = 0;
    const std::string *sql = &st.engine;
    runSidesInTurns(state, window,
                    {[&] {
                         store.clear();
                         sql = st.turned.empty() || passes++ % 2 == 0 ? &st.engine : &st.turned;
                     },
                     [&] { return readRowsInto(db, sql->c_str(), store) == st.windowRows; }},
                    "the bare engine read other rows than the window");
    sqlite3_close(db);
}
void BM_InTurnsOpenWhole(benchmark::State &state)
{
    Session s;
    QPointer<frmSkladCenikPre> w;
    wholeInTurns(state, g_statements[0],
                 {{}, [&] {
                      w = openShown();
                      w->completeFill();
                      return true;
                  },
                  [&] {
                      w->Unload();
                      // The closed window goes now, as the program's event loop would delete it.
                      DoEvents();
                  }});
}
void BM_InTurnsSortWhole(benchmark::State &state)
{
    Session s;
    QPointer<frmSkladCenikPre> w = openShown();
    w->completeFill();
    wholeInTurns(state, g_statements[1], {{}, [&] {
                                              w->sortByColumn(1);
                                              paint(*w);
                                              w->completeFill();
                                              return true;
                                          }});
    w->Unload();
    DoEvents();
}
void BM_InTurnsFilterWhole(benchmark::State &state)
{
    Session s;
    RouAnswer answer;
    QPointer<frmSkladCenikPre> w = openShown();
    w->completeFill();
    wholeInTurns(state, g_statements[2],
                 {[&] {
                      w->ZrusVyber();
                      w->completeFill();
                  },
                  [&] {
                      w->headerMenu(1);
                      paint(*w);
                      w->completeFill();
                      return true;
                  }});
    w->Unload();
    DoEvents();
}

BENCHMARK(BM_OpenOverview)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_HeaderSort)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_ColumnFilter)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_DaoSnapshot)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DaoCells)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_InTurnsOpenWhole)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(4.0);
BENCHMARK(BM_InTurnsSortWhole)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(41);
BENCHMARK(BM_InTurnsFilterWhole)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(4.0);
BENCHMARK(BM_InTurnsSort)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);
BENCHMARK(BM_InTurnsColumnFilter)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);
BENCHMARK(BM_InTurnsSortHeld)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);
BENCHMARK(BM_InTurnsColumnFilterHeld)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);
BENCHMARK(BM_InTurnsSum)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);
BENCHMARK(BM_InTurnsTypeAhead)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

} // namespace

int main(int argc, char **argv)
{
    BenchmarkRun run(argc, argv);
    g_file = run.dataFile();
    std::fprintf(stderr, "making %d price-list items...\n", kItems);
    makeFile(g_file);
    takeStatements();
    for (const Statement &st : g_statements)
        benchmark::RegisterBenchmark(st.bare, [&st](benchmark::State &state) {
            runBareQuery(state, g_file, st.engine.c_str());
        })->Unit(benchmark::kMillisecond)->MinTime(2.0);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Statement &st : g_statements)
        if (reporter.time(st.program) > 0 && reporter.time(st.bare) > 0)
            sameWork::check(reporter.counter(st.bare, "rows") == st.windowRows,
                            std::string(st.what) + ": the window " + std::to_string(st.windowRows) + " rows, the bare engine " +
                                std::to_string(long(reporter.counter(st.bare, "rows"))));
    if (sameWork::failed())
        return sameWork::exitStatus();
    std::printf("\n%d items; each line: the overview until every row is in its grid, beside the bare engine reading "
                "every field of every row of the statement the window ran, as the engine runs it, into a store as the "
                "grid's row store keeps them (a number and a kind a cell, every text in one buffer):\n",
                kItems);
    const char *const pairs[] = {"BM_InTurnsOpenWhole", "BM_InTurnsSortWhole", "BM_InTurnsFilterWhole"};
    for (size_t i = 0; i < std::size(pairs); ++i)
        PrintInTurns(reporter, pairs[i], (std::string("  ") + g_statements[i].what + " against the bare query").c_str(), 1.3);
    if (g_firstPageMs > 0)
        std::printf("  first page painted after opening: %.1f ms (target 100 ms)\n", g_firstPageMs);
    if (const double page = reporter.counter("BM_HeaderSort", "first_page_ms"); page > 0)
        std::printf("  first page painted after a click on \"Název\": %.1f ms (target 100 ms)\n", page);
    const double open = reporter.time("BM_OpenOverview"), snapshot = reporter.time("BM_DaoSnapshot"),
                 cells = reporter.time("BM_DaoCells");
    // The window reads in the background while it writes cells, so the parts overlap there.
    if (open > 0 && snapshot > 0 && cells > 0)
        std::printf("  the opening's parts one after the other on one thread: the snapshot through DAO %.1f ms, "
                    "the cells of its rows %.1f ms (the window overlaps them on two threads)\n",
                    snapshot, cells - snapshot);
    std::printf("\nthe grid's operations over the whole list, in turns with an expert's code on the same values:\n");
    PrintOperationPairs(reporter, {{"BM_InTurnsSort", "a header sort of \"Název\" against its statement read the row store's way"},
                                   {"BM_InTurnsColumnFilter", "a column filter of \"Název\" against its statement read the row store's way"},
                                   {"BM_InTurnsSortHeld", "the same header sort against the list's values held, the one column sorted"},
                                   {"BM_InTurnsColumnFilterHeld", "the same column filter against the list's values held, the one column scanned"},
                                   {"BM_InTurnsSum", "\"Suma\" of the first price against the one column formatted and added"},
                                   {"BM_InTurnsTypeAhead", "a type-ahead found nowhere against the one column made and compared"}});
    std::printf("\nthe statements (the window's; the engine's), the rows of the window and of the bare engine:\n");
    for (const Statement &st : g_statements)
        std::printf("  %s %s\n  %*s %s\n  %*s rows %ld and %.0f\n", st.what, qPrintable(st.jet), 18, "",
                    st.engine.c_str(), 18, "", st.windowRows, reporter.counter(st.bare, "rows"));
    return sameWork::exitStatus();
}
