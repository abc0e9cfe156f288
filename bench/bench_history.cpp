// The change-history overview over 100,000 events: from its creation to the first
// page painted, a header click (sort by description) up to the page painted again, and
// a search in the descriptions (the test for one matching row and the list of every
// event of the matched documents) up to the page painted; each also on to its last row
// in the grid. Beside each, the bare engine: the same statements with the same order
// through sqlite3 directly, every field of every row read, with the same Czech
// collation: for a first page the statement with LIMIT of the page's rows, for a
// whole list the whole statement. The header sort, the column filter and the type-ahead
// are also timed in turns beside an expert's code on the same values, a fresh whole
// list before each pass (no column of the list is a number, so it has no "Suma").
// Prints the ratios at the end.
#include "common/modMain.h"
#include "common/modRegistry.h"
#include "common/overviewGrid.h"
#include "data/modData.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"
#include "platform/db/jetsql.h"
#include "platform/forms/flexgrid.h"
#include "settings/frmHistorieZmen.h"

#include "platform/forms/form.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "bare_engine.h"
#include "overview_columns.h"
#include "ratio_reporter.h"
#include <sqlite3.h>
#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr int kEvents = 100000;
QString g_file;
// One document in 4000 has an event with this word: 25 documents, about 100 events.
const QString kSearched = QStringLiteral("reklamace");

void makeFile(const QString &file)
{
    auto ws = platform::db::Workspace::create();
    auto db = ws->CreateDatabase(file);
    modData::CreateNewStructures(*db);
    static const char *logins[] = {"jana", "petr", "eva", "karel", "adam", "marie", "tomas", "lucie"};
    static const char *kinds[] = {"Faktura", "Objednávka", "Zakázka", "Příjmový doklad", "Výdajový doklad"};
    static const char *what[] = {"vystavení dokladu", "změna", "tisk", "platba", "změna položek"};
    QRandomGenerator rnd(20261217);
    ws->BeginTrans();
    for (int i = 0; i < kEvents; ++i) {
        const int inter = i / 4 + 1;
        const QString popis = QStringLiteral("%1 %2 - %3")
                                  .arg(QString::fromUtf8(kinds[inter % 5]))
                                  .arg(2026000 + inter)
                                  .arg(inter % 4000 == 0 && i % 4 == 1 ? kSearched : QString::fromUtf8(what[rnd.bounded(5)]));
        db->Execute(QStringLiteral("INSERT INTO S_Aktualizace (Inter, Login, Datum, Cas, Popis) VALUES (%1, '%2', %3, '%4', '%5')")
                        .arg(inter)
                        .arg(QString::fromLatin1(logins[rnd.bounded(8)]))
                        .arg(46000 + rnd.bounded(365))
                        .arg(QStringLiteral("%1:%2:%3")
                                 .arg(rnd.bounded(24), 2, 10, QLatin1Char('0'))
                                 .arg(rnd.bounded(60), 2, 10, QLatin1Char('0'))
                                 .arg(rnd.bounded(60), 2, 10, QLatin1Char('0')))
                        .arg(popis));
    }
    ws->CommitTrans();
    db->Close();
    ws->Close();
}

struct Session : ProgramSession {
    Session() : ProgramSession(g_file) {}
};

// The search's input box answers the searched word.
class SearchAnswer : public platform::InputService {
public:
    QString inputBox(const QString &, const QString &, const QString &) override { return kSearched; }
};

void paint(frmHistorieZmen &w) { benchmark::DoNotOptimize(w.flgGrid.widget()->grab()); }

QPointer<frmHistorieZmen> openWindow()
{
    QPointer<frmHistorieZmen> w = new frmHistorieZmen;
    w->setMdiChild(false);
    w->Move(0, 0, 15000, 9000);
    w->Show();
    return w;
}

// Creation, load and show up to the first page painted (whole: on to the last row).
void openHistory(benchmark::State &state, bool whole)
{
    Session s;
    long rows = 0;
    double cpu = 0;  // of every thread: the list is read on one beside this
    for (auto _ : state) {
        QElapsedTimer clock;
        const double cpuFrom = processCpuMs();
        clock.start();
        QPointer<frmHistorieZmen> w = openWindow();
        paint(*w);
        if (whole)
            w->completeFill();
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        cpu += processCpuMs() - cpuFrom;
        state.PauseTiming();
        w->completeFill();
        rows = w->flgGrid.Rows() - 1;
        w->Unload();
        // The closed window goes now, as the program's event loop would delete it.
        platform::forms::DoEvents();
        state.ResumeTiming();
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["rows"] = double(rows);
}
void BM_OpenHistory(benchmark::State &state) { openHistory(state, false); }
void BM_OpenHistoryWhole(benchmark::State &state) { openHistory(state, true); }

// A click on the header "Popis": ascending and descending in turn, as two clicks do.
void headerSort(benchmark::State &state, bool whole)
{
    Session s;
    QPointer<frmHistorieZmen> w = openWindow();
    paint(*w);
    w->completeFill();
    long rows = 0;
    double cpu = 0;  // of every thread: the list is read on one beside this
    for (auto _ : state) {
        QElapsedTimer clock;
        const double cpuFrom = processCpuMs();
        clock.start();
        w->sortByColumn(1);
        paint(*w);
        if (whole)
            w->completeFill();
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        cpu += processCpuMs() - cpuFrom;
        state.PauseTiming();
        w->completeFill();
        rows = w->flgGrid.Rows() - 1;
        state.ResumeTiming();
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    w->Unload();
    platform::forms::DoEvents();
    state.counters["rows"] = double(rows);
}
void BM_HeaderSort(benchmark::State &state) { headerSort(state, false); }
void BM_HeaderSortWhole(benchmark::State &state) { headerSort(state, true); }

// The search from its button up to the page painted (whole: on to the last row).
void search(benchmark::State &state, bool whole)
{
    Session s;
    auto previous = platform::setService(std::unique_ptr<platform::InputService>(new SearchAnswer));
    QPointer<frmHistorieZmen> w = openWindow();
    paint(*w);
    w->completeFill();
    long rows = 0;
    double cpu = 0;  // of every thread: the list is read on one beside this
    for (auto _ : state) {
        QElapsedTimer clock;
        const double cpuFrom = processCpuMs();
        clock.start();
        w->cmdHledat_Click();
        paint(*w);
        if (whole)
            w->completeFill();
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        cpu += processCpuMs() - cpuFrom;
        state.PauseTiming();
        w->completeFill();
        rows = w->flgGrid.Rows() - 1;
        state.ResumeTiming();
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    w->Unload();
    platform::forms::DoEvents();
    platform::setService(std::move(previous));
    state.counters["rows"] = double(rows);
}
void BM_Search(benchmark::State &state) { search(state, false); }
void BM_SearchWhole(benchmark::State &state) { search(state, true); }

// The bare engine: each statement SQLite runs, every field of every row read; for a
// first page the list's statement (the last) gets LIMIT of the page's rows.
void bare(benchmark::State &state, std::vector<std::string> statements, bool page)
{
    if (page)
        statements.back() += " LIMIT " + std::to_string(overviewgrid::kFirstPage);
    sqlite3 *db = openBare(g_file);
    long rows = 0;
    size_t turn = 0;
    for (auto _ : state) {
        // Alternating statements stand for alternating directions; the others run together.
        if (statements.size() == 2 && statements[0].find("DESC") != std::string::npos) {
            rows = readEveryRow(db, statements[turn++ % 2].c_str());
        } else {
            for (const std::string &sql : statements)
                rows = readEveryRow(db, sql.c_str());
        }
        if (rows < 0) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
    }
    sqlite3_close(db);
    state.counters["rows"] = double(rows);
}

const char *const kOpenSql = "SELECT * FROM S_Aktualizace ORDER BY Login COLLATE CZ, Popis COLLATE CZ, Datum, Cas COLLATE CZ";
// Ascending and descending in turn, as the two clicks; each statement has its own page.
void bareSort(benchmark::State &state, bool page)
{
    const std::string up = "SELECT * FROM S_Aktualizace ORDER BY Popis COLLATE CZ", down = up + " DESC";
    const std::string limit = page ? " LIMIT " + std::to_string(overviewgrid::kFirstPage) : std::string();
    bare(state, {down + limit, up + limit}, false);
}
// The engine's LIKE with its Czech letter case, as the rewritten statements call it.
const std::vector<std::string> kSearchSql = {
    "SELECT Inter FROM S_Aktualizace WHERE jet_like(Popis, '*reklamace*') LIMIT 1",
    "SELECT * FROM S_Aktualizace WHERE Inter IN (SELECT Inter FROM S_Aktualizace WHERE jet_like(Popis, "
    "'*reklamace*')) ORDER BY Login COLLATE CZ, Popis COLLATE CZ, Datum, Cas COLLATE CZ"};

void BM_BareOpenPage(benchmark::State &state) { bare(state, {kOpenSql}, true); }
void BM_BareOpen(benchmark::State &state) { bare(state, {kOpenSql}, false); }
void BM_BareSortPage(benchmark::State &state) { bareSort(state, true); }
void BM_BareSort(benchmark::State &state) { bareSort(state, false); }
void BM_BareSearchPage(benchmark::State &state) { bare(state, kSearchSql, true); }
void BM_BareSearch(benchmark::State &state) { bare(state, kSearchSql, false); }

// ---- the grid's operations over the whole list, beside an expert's code on the same values

frmHistorieZmen *openShown()
{
    QPointer<frmHistorieZmen> w = openWindow();
    paint(*w);
    return w.data();
}

// The login is "jana" (an eighth of the list).
struct LoginAnswer : FilterAnswer {
    LoginAnswer() : FilterAnswer(QStringLiteral("="), QStringLiteral("jana")) {}
};

// The statement the window runs after `operation`, from a window of its own, as the engine runs it.
std::string statementAfter(const std::function<void(frmHistorieZmen &)> &operation)
{
    Session s;
    LoginAnswer answer;
    return StatementAfter<frmHistorieZmen>(*s.db, openShown, operation, [](frmHistorieZmen &w) {
        modHistorieZmen::Selection sel = w.selection();
        return modHistorieZmen::BuildSelect(sel);
    });
}

void listReadInTurns(benchmark::State &state, const std::function<void(frmHistorieZmen &)> &operation)
{
    const std::string sql = statementAfter(operation);
    Session s;
    LoginAnswer answer;
    FreshWindow<frmHistorieZmen> fresh(openShown);
    runListReadInTurns<frmHistorieZmen>(state, fresh, g_file, sql, operation, modHistorieZmen::kInterColumn, "Inter");
}

// A click on the header "Popis" up to the whole list in the grid, beside the sorted
// statement's rows read into values.
void BM_InTurnsSort(benchmark::State &state)
{
    listReadInTurns(state, [](frmHistorieZmen &w) { w.sortByColumn(1); });
}

// The column filter of the login (it is "jana") up to its whole list in the grid,
// beside the filtered statement's rows read into values.
void BM_InTurnsColumnFilter(benchmark::State &state)
{
    listReadInTurns(state, [](frmHistorieZmen &w) { w.headerMenu(0); });
}

// The same click and filter beside an expert holding the list's values: the one column's
// cells made, sorted (ascending, as the first click sorts) or scanned for the login.
void heldValuesInTurns(benchmark::State &state, const std::function<void(frmHistorieZmen &)> &operation, int column,
                       const char *field, const std::function<bool(const QString &)> &kept)
{
    const std::string sql = statementAfter({});
    Session s;
    LoginAnswer answer;
    FreshWindow<frmHistorieZmen> fresh(openShown);
    runHeldValuesInTurns<frmHistorieZmen>(state, fresh, g_file, sql, operation, column, field, bareText, false, kept);
}
void BM_InTurnsSortHeld(benchmark::State &state)
{
    heldValuesInTurns(state, [](frmHistorieZmen &w) { w.sortByColumn(1); }, 1, "Popis", {});
}
void BM_InTurnsColumnFilterHeld(benchmark::State &state)
{
    heldValuesInTurns(state, [](frmHistorieZmen &w) { w.headerMenu(0); }, 0, "Login", [](const QString &login) {
        return platform::db::compareCzech(login, QStringLiteral("jana")) == 0;
    });
}

// The type-ahead in the login column, found nowhere, beside the one column made and compared.
void BM_InTurnsTypeAhead(benchmark::State &state)
{
    const std::string sql = statementAfter({});
    Session s;
    FreshWindow<frmHistorieZmen> fresh(openShown);
    runColumnTypeAheadInTurns(state, fresh, g_file, sql, "Login", bareText);
}

BENCHMARK(BM_BareOpenPage)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareOpen)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareSortPage)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareSort)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareSearchPage)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareSearch)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OpenHistory)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_OpenHistoryWhole)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_HeaderSort)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_HeaderSortWhole)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_Search)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_SearchWhole)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_InTurnsSort)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(11);
BENCHMARK(BM_InTurnsColumnFilter)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(11);
BENCHMARK(BM_InTurnsSortHeld)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(11);
BENCHMARK(BM_InTurnsColumnFilterHeld)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(11);
BENCHMARK(BM_InTurnsTypeAhead)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(11);

} // namespace

int main(int argc, char **argv)
{
    BenchmarkRun run(argc, argv);
    g_file = run.dataFile();
    std::fprintf(stderr, "making %d history events...\n", kEvents);
    makeFile(g_file);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names end with a blank so that "BM_OpenHistory" does not stand for "BM_OpenHistoryWhole".
    const struct {
        const char *what, *window, *bare;
        double target, ratio;  // in ms (0: none), and the ratio's
    } lines[] = {
        {"opened, first page painted   ", "BM_OpenHistory/", "BM_BareOpenPage", 100, 1.5},
        {"opened, whole list           ", "BM_OpenHistoryWhole", "BM_BareOpen/", 0, 1.3},
        {"header sort, page painted    ", "BM_HeaderSort/", "BM_BareSortPage", 100, 1.5},
        {"header sort, whole list      ", "BM_HeaderSortWhole", "BM_BareSort/", 0, 1.3},
        {"search, page painted         ", "BM_Search/", "BM_BareSearchPage", 0, 1.5},
        {"search, whole list           ", "BM_SearchWhole", "BM_BareSearch/", 0, 1.3},
    };
    // The window's rows are counted once its list is whole; a bare first page has at most
    // a page of them.
    for (const auto &l : lines) {
        if (reporter.time(l.bare) <= 0 || reporter.time(l.window) <= 0)
            continue;
        const double windowRows = reporter.counter(l.window, "rows"), bareRows = reporter.counter(l.bare, "rows");
        const bool page = std::string(l.bare).find("Page") != std::string::npos;
        const double expected = page ? std::min(windowRows, double(overviewgrid::kFirstPage)) : windowRows;
        sameWork::check(bareRows == expected, std::string(l.what) + ": the window " + std::to_string(long(windowRows)) +
                                                  " rows, the bare side " + std::to_string(long(bareRows)));
    }
    if (sameWork::failed())
        return sameWork::exitStatus();
    std::printf("\n%d history events; a first page beside the bare statements of the same order and condition with "
                "LIMIT %d, a whole list beside them whole, every field of every row read, the same rows on both sides:\n",
                kEvents, overviewgrid::kFirstPage);
    for (const auto &l : lines) {
        const double w = reporter.time(l.window), b = reporter.time(l.bare);
        if (b <= 0 || w <= 0)
            continue;
        // The bare side reads on its one thread: its processor time is that thread's.
        const double cpu = reporter.counter(l.window, "cpu_ms"), bareCpu = reporter.cpuTime(l.bare);
        std::printf("  %s %.1f ms%s, %.2f x the bare engine (%.1f ms; target %.1f x), processor time of every thread "
                    "%.2f x; rows: %.0f\n",
                    l.what, w, l.target > 0 ? " (target 100 ms)" : "", w / b, b, l.ratio, bareCpu > 0 ? cpu / bareCpu : 0.0,
                    reporter.counter(l.window, "rows"));
    }
    std::printf("the grid's operations over the whole list, in turns with an expert's code on the same values:\n");
    PrintOperationPairs(reporter, {{"BM_InTurnsSort", "a header sort of \"Popis\" against its statement read into values"},
                                   {"BM_InTurnsColumnFilter", "a column filter of the login against its statement read into values"},
                                   {"BM_InTurnsSortHeld", "the same header sort against the list's values held, the one column sorted"},
                                   {"BM_InTurnsColumnFilterHeld", "the same column filter against the list's values held, the one column scanned"},
                                   {"BM_InTurnsTypeAhead", "a type-ahead found nowhere against the one column made and compared"}});
    return sameWork::exitStatus();
}
