// The change-history overview over 100,000 events: from its creation to the first
// page painted, a header click (sort by description) up to the page painted again, and
// a search in the descriptions (the test for one matching row and the list of every
// event of the matched documents) up to the page painted; each also on to its last row
// in the grid. Beside each, the bare engine: the same statements with the same order
// through sqlite3 directly, every field of every row read the row store's way, with the
// same Czech collation: for a first page the statement with LIMIT of the page's rows,
// for a whole list the whole statement. The header sort, the column filter and the
// type-ahead are also timed in turns beside an expert's code on the same values, a fresh
// whole list before each pass (no column of the list is a number, so it has no "Suma").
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

// The bare engine's pass: each statement SQLite runs, every field of every row read into
// a store of its own, as the grid's row store keeps its list's (the stores keep their
// memory from pass to pass, emptied by `reset` outside the time; the connection stays
// open with its page cache); for a first page the list's statement (the last)
// gets LIMIT of the page's rows. `inTurn`: the statements stand for the orders of clicks
// that turn it, one a pass in the order of the clicks; otherwise all run in each pass.
struct BarePass {
    BarePass(std::vector<std::string> statements, bool page, bool inTurn = false)
        : statements_(std::move(statements)), inTurn_(inTurn)
    {
        if (page)
            statements_.back() += " LIMIT " + std::to_string(overviewgrid::kFirstPage);
        db_ = openBare(g_file);
        stores_.resize(statements_.size());
    }
    ~BarePass() { sqlite3_close(db_); }
    void reset()
    {
        for (BareStore &s : stores_)
            s.clear();
    }
    bool operator()()
    {
        if (inTurn_) {
            const size_t i = turn_++ % statements_.size();
            rows = readRowsInto(db_, statements_[i].c_str(), stores_[i]);
            return rows >= 0;
        }
        bool read = true;
        for (size_t i = 0; i < statements_.size(); ++i) {
            rows = readRowsInto(db_, statements_[i].c_str(), stores_[i]);
            read = read && rows >= 0;
        }
        return read;
    }
    long rows = 0;

private:
    std::vector<std::string> statements_;
    bool inTurn_;
    sqlite3 *db_ = nullptr;
    size_t turn_ = 0;
    std::vector<BareStore> stores_;
};

const char *const kOpenSql = "SELECT * FROM S_Aktualizace ORDER BY Login COLLATE CZ, Popis COLLATE CZ, Datum, Cas COLLATE CZ";
// Ascending and descending in turn, as the two clicks (the first sorts ascending); each
// statement has its own page.
std::vector<std::string> sortSql(bool page)
{
    const std::string up = "SELECT * FROM S_Aktualizace ORDER BY Popis COLLATE CZ", down = up + " DESC";
    const std::string limit = page ? " LIMIT " + std::to_string(overviewgrid::kFirstPage) : std::string();
    return {up + limit, down + limit};
}
// The engine's LIKE with its Czech letter case, as the rewritten statements call it.
const std::vector<std::string> kSearchSql = {
    "SELECT Inter FROM S_Aktualizace WHERE jet_like(Popis, '*reklamace*') LIMIT 1",
    "SELECT * FROM S_Aktualizace WHERE Inter IN (SELECT Inter FROM S_Aktualizace WHERE jet_like(Popis, "
    "'*reklamace*')) ORDER BY Login COLLATE CZ, Popis COLLATE CZ, Datum, Cas COLLATE CZ"};

// The window's side and the bare statements in turns. The window's pass is `operation`
// up to the page painted (whole: on to the last row); after it, outside the time, its
// list is filled whole and its rows counted ("rows"; the bare side's last pass's
// "bare_rows"), and where `closed` the window closes.
void historyInTurns(benchmark::State &state, const std::function<void(QPointer<frmHistorieZmen> &)> &operation,
                    QPointer<frmHistorieZmen> w, bool whole, bool closed, BarePass bare)
{
    long rows = 0;
    runSidesInTurns(state,
                    {{},
                     [&] {
                         operation(w);
                         paint(*w);
                         if (whole)
                             w->completeFill();
                         return true;
                     },
                     [&] {
                         w->completeFill();
                         rows = w->flgGrid.Rows() - 1;
                         if (closed) {
                             w->Unload();
                             // The closed window goes now, as the program's event loop would delete it.
                             platform::forms::DoEvents();
                         }
                     }},
                    {[&] { bare.reset(); }, [&] { return bare(); }}, "a bare statement failed");
    if (w) {
        w->Unload();
        platform::forms::DoEvents();
    }
    state.counters["rows"] = double(rows);
    state.counters["bare_rows"] = double(bare.rows);
}

// Creation, load and show up to the first page painted (whole: on to the last row).
void openHistory(benchmark::State &state, bool whole)
{
    Session s;
    historyInTurns(
        state, [](QPointer<frmHistorieZmen> &w) { w = openWindow(); }, {}, whole, true, BarePass({kOpenSql}, !whole));
}

// A window open on its whole list.
QPointer<frmHistorieZmen> openWhole()
{
    QPointer<frmHistorieZmen> w = openWindow();
    paint(*w);
    w->completeFill();
    return w;
}

// A click on the header "Popis": ascending and descending in turn, as two clicks do.
void headerSort(benchmark::State &state, bool whole)
{
    Session s;
    historyInTurns(state, [](QPointer<frmHistorieZmen> &w) { w->sortByColumn(1); }, openWhole(), whole, false,
                   BarePass(sortSql(!whole), false, true));
}

// The search from its button up to the page painted (whole: on to the last row).
void search(benchmark::State &state, bool whole)
{
    Session s;
    auto previous = platform::setService(std::unique_ptr<platform::InputService>(new SearchAnswer));
    historyInTurns(state, [](QPointer<frmHistorieZmen> &w) { w->cmdHledat_Click(); }, openWhole(), whole, false,
                   BarePass(kSearchSql, !whole));
    platform::setService(std::move(previous));
}

void BM_InTurnsOpenPage(benchmark::State &state) { openHistory(state, false); }
void BM_InTurnsOpenWhole(benchmark::State &state) { openHistory(state, true); }
void BM_InTurnsHeaderSortPage(benchmark::State &state) { headerSort(state, false); }
void BM_InTurnsHeaderSortWhole(benchmark::State &state) { headerSort(state, true); }
void BM_InTurnsSearchPage(benchmark::State &state) { search(state, false); }
void BM_InTurnsSearchWhole(benchmark::State &state) { search(state, true); }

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
// statement's rows read the row store's way.
void BM_InTurnsSort(benchmark::State &state)
{
    listReadInTurns(state, [](frmHistorieZmen &w) { w.sortByColumn(1); });
}

// The column filter of the login (it is "jana") up to its whole list in the grid,
// beside the filtered statement's rows read the row store's way.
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

BENCHMARK(BM_InTurnsOpenPage)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_InTurnsOpenWhole)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(41);
BENCHMARK(BM_InTurnsHeaderSortPage)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_InTurnsHeaderSortWhole)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(41);
BENCHMARK(BM_InTurnsSearchPage)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_InTurnsSearchWhole)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_InTurnsSort)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);
BENCHMARK(BM_InTurnsColumnFilter)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);
BENCHMARK(BM_InTurnsSortHeld)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);
BENCHMARK(BM_InTurnsColumnFilterHeld)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);
BENCHMARK(BM_InTurnsTypeAhead)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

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
    const struct {
        const char *what, *pair;
        bool page;
        double ratio;
    } lines[] = {
        {"opened, first page painted (target 100 ms)", "BM_InTurnsOpenPage", true, 1.5},
        {"opened, whole list", "BM_InTurnsOpenWhole", false, 1.3},
        {"header sort, page painted (target 100 ms)", "BM_InTurnsHeaderSortPage", true, 1.5},
        {"header sort, whole list", "BM_InTurnsHeaderSortWhole", false, 1.3},
        {"search, page painted", "BM_InTurnsSearchPage", true, 1.5},
        {"search, whole list", "BM_InTurnsSearchWhole", false, 1.3},
    };
    // The window's rows are counted once its list is whole; a bare first page has at most
    // a page of them.
    for (const auto &l : lines) {
        if (reporter.counter(l.pair, "pairs") <= 0)
            continue;
        const double windowRows = reporter.counter(l.pair, "rows"), bareRows = reporter.counter(l.pair, "bare_rows");
        const double expected = l.page ? std::min(windowRows, double(overviewgrid::kFirstPage)) : windowRows;
        sameWork::check(bareRows == expected, std::string(l.what) + ": the window " + std::to_string(long(windowRows)) +
                                                  " rows, the bare side " + std::to_string(long(bareRows)));
    }
    if (sameWork::failed())
        return sameWork::exitStatus();
    std::printf("\n%d history events; a first page beside the bare statements of the same order and condition with "
                "LIMIT %d, a whole list beside them whole, every field of every row read the row store's way, the same rows "
                "on both sides:\n",
                kEvents, overviewgrid::kFirstPage);
    for (const auto &l : lines)
        PrintInTurns(reporter, l.pair, l.what, l.ratio);
    std::printf("the grid's operations over the whole list, in turns with an expert's code on the same values:\n");
    PrintOperationPairs(reporter, {{"BM_InTurnsSort", "a header sort of \"Popis\" against its statement read the row store's way"},
                                   {"BM_InTurnsColumnFilter", "a column filter of the login against its statement read the row store's way"},
                                   {"BM_InTurnsSortHeld", "the same header sort against the list's values held, the one column sorted"},
                                   {"BM_InTurnsColumnFilterHeld", "the same column filter against the list's values held, the one column scanned"},
                                   {"BM_InTurnsTypeAhead", "a type-ahead found nowhere against the one column made and compared"}});
    return sameWork::exitStatus();
}
