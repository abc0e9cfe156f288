// The cash receipts overview over 100,000 documents: from its creation to the first
// page painted, the whole list in the grid, its peak memory, and a header sort of the
// amount column; beside the bare engine: the overview's statement through sqlite3
// directly, every field of every row read (once only read, once kept in a vector of
// values), a string per cell of the same texts, and a std::stable_sort of the same
// amount keys over the same rows. Both sides read the same rows, and both sort the same
// click sequence (ascending, descending, ...) from the list's own order, each click
// sorting the order the one before left; the output says whether the rows and the
// orders agree.
#include "cashbank/frmPrijDokladPre.h"
#include "cashbank/moneyOverview.h"
#include "common/modMain.h"
#include "platform/db/dao.h"
#include "platform/db/jetsql.h"
#include "common/overviewGrid.h"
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
    benchmarkOpening(state, whole, [] {
        QPointer<frmPrijDokladPre> w = openWindow();
        paint(*w);
        return w;
    });
}
void BM_OpenOverview(benchmark::State &state) { openOverview(state, false); }
void BM_WholeList(benchmark::State &state) { openOverview(state, true); }

QPointer<frmPrijDokladPre> openWhole()
{
    QPointer<frmPrijDokladPre> w = openWindow();
    w->completeFill();
    // The activation reads the list again: the sorts below sort the whole of it.
    w->Form_Activate();
    w->completeFill();
    return w;
}

// A click on the header of "Částka": the grid's own rows sorted by amount, the
// direction turning at each click.
void BM_HeaderSort(benchmark::State &state)
{
    Session s;
    QPointer<frmPrijDokladPre> w = openWhole();
    long rows = 0;
    for (auto _ : state) {
        w->sortByColumn(6);
        rows = w->flgGrid.Rows() - 1;
    }
    w->Unload();
    DoEvents();
    state.counters["rows"] = double(rows);
}

// The numbers of the grid's documents, top to bottom, after `clicks` clicks on "Částka".
std::vector<QString> programOrder(int clicks)
{
    Session s;
    QPointer<frmPrijDokladPre> w = openWhole();
    for (int i = 0; i < clicks; ++i)
        w->sortByColumn(6);
    std::vector<QString> numbers;
    for (int r = 1; r < w->flgGrid.Rows(); ++r)
        numbers.push_back(w->flgGrid.TextMatrix(r, 0).trimmed());
    w->Unload();
    DoEvents();
    return numbers;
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

// The same statement's rows read bare the row store's way.
void BM_BareRead(benchmark::State &state)
{
    sqlite3 *db = openBare(g_file);
    runBareRead(state, db, kBareSql);
    sqlite3_close(db);
}

// The whole list in the grid and the same rows read bare the row store's way, in turns.
void BM_InTurnsWholeRead(benchmark::State &state)
{
    Session s;
    runWholeListInTurns(state, g_file, kBareSql, [] {
        QPointer<frmPrijDokladPre> w = openWindow();
        paint(*w);
        return w;
    });
}

// The bare side's list for the sort: the amounts as doubles and the numbers, in the
// list's order.
struct BareList {
    std::vector<double> keys;
    std::vector<int64_t> numbers;
};

BareList bareList()
{
    BareList l;
    sqlite3 *db = openBare(g_file);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT Kc, Doklad FROM F_PrijDoklad WHERE Smer = 'P' COLLATE CZ ORDER BY Doklad DESC", -1, &st,
                       nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        l.keys.push_back(sqlite3_column_double(st, 0));
        l.numbers.push_back(sqlite3_column_int64(st, 1));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return l;
}

// One click of the bare side: the order the click before left, stable-sorted by amount.
void bareClick(const std::vector<double> &keys, std::vector<int> &order, bool &ascending)
{
    ascending = !ascending;
    const bool up = ascending;
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return up ? keys[size_t(a)] < keys[size_t(b)] : keys[size_t(a)] > keys[size_t(b)]; });
}

void BM_BareSort(benchmark::State &state)
{
    const BareList list = bareList();
    std::vector<int> order(list.keys.size());
    std::iota(order.begin(), order.end(), 0);
    bool ascending = false;
    for (auto _ : state) {
        bareClick(list.keys, order, ascending);
        benchmark::DoNotOptimize(order.data());
    }
    state.counters["rows"] = double(list.keys.size());
}

// The same clicks on both sides in turns: the grid's rows and the bare keys' order, each
// sorted from the order its own click before left.
void BM_InTurnsHeaderSort(benchmark::State &state)
{
    Session s;
    QPointer<frmPrijDokladPre> w = openWhole();
    const BareList list = bareList();
    std::vector<int> order(list.keys.size());
    std::iota(order.begin(), order.end(), 0);
    bool ascending = false;
    runSidesInTurns(
        state, {{}, [&] {
                    w->sortByColumn(6);
                    return w->flgGrid.Rows() - 1 == long(list.keys.size());
                }},
        {{}, [&] {
             bareClick(list.keys, order, ascending);
             return true;
         }},
        "the grid's rows are not the bare list's");
    w->Unload();
    DoEvents();
}

// ---- the grid's operations over the whole list, beside an expert's code on the same values

// The expert's texts of one column, as the overview's cells write it.
std::vector<QString> amountTexts(const BareRows &b, int col)
{
    std::vector<QString> t(size_t(b.rows));
    for (long r = 0; r < b.rows; ++r)
        if (!b.at(r, col).isNull())
            t[size_t(r)] = modMain::FormatNumber(numberOf(b.at(r, col)), QStringLiteral("#0.00"));
    return t;
}
QString numberText(const BareCell &v) { return QString::number(int64_t(numberOf(v))); }

// The grid's document numbers, top to bottom.
std::vector<QString> gridNumbers(FlexGrid &g)
{
    std::vector<QString> numbers;
    for (int r = 1; r < g.Rows(); ++r)
        numbers.push_back(g.TextMatrix(r, 0).trimmed());
    return numbers;
}

constexpr int kAmountColumn = 6;

// A first click on the header of "Částka": the grid's rows sorted by the amounts it
// shows, ascending. The expert formats the one column, reads its keys and sorts pairs.
void BM_InTurnsFirstSort(benchmark::State &state)
{
    Session s;
    const BareRows bare = readBareRows(g_file, kBareSql);
    const int kc = bare.column("Kc"), number = bare.column("Doklad");
    FreshWindow<frmPrijDokladPre> fresh(openWindow);
    std::vector<long> order;
    runOperationInTurns<std::vector<QString>>(
        state, [&] { fresh.ready(); },
        {[&] { fresh.w->sortByColumn(kAmountColumn); }, [&] { return gridNumbers(fresh.w->flgGrid); }},
        {[&] {
             const std::vector<QString> texts = amountTexts(bare, kc);
             std::vector<std::pair<double, long>> keyed(texts.size());
             for (size_t r = 0; r < texts.size(); ++r)
                 keyed[r] = {moneyOverview::AmountValue(texts[r]), long(r)};
             std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
             order.resize(keyed.size());
             for (size_t i = 0; i < keyed.size(); ++i)
                 order[i] = keyed[i].second;
         },
         [&] {
             std::vector<QString> numbers;
             for (long r : order)
                 numbers.push_back(numberText(bare.at(r, number)));
             return numbers;
         }});
}

// "Suma" of "Částka" over the whole list. The expert formats the one column and adds it
// by the same rule.
void BM_InTurnsSum(benchmark::State &state)
{
    Session s;
    const BareRows bare = readBareRows(g_file, kBareSql);
    const int kc = bare.column("Kc");
    FreshWindow<frmPrijDokladPre> fresh(openWindow);
    runSumInTurns(state, fresh, kAmountColumn, [&] {
        const std::vector<QString> texts = amountTexts(bare, kc);
        return overviewgrid::ColumnSum(QStringList(texts.begin(), texts.end()), overviewgrid::SumMode::Double);
    });
}

// The type-ahead of a text no cell of the order's column begins with: every row looked
// at. The expert formats the one column's cells one after another and compares them.
void BM_InTurnsTypeAhead(benchmark::State &state)
{
    Session s;
    const BareRows bare = readBareRows(g_file, kBareSql);
    const int storno = bare.column("Storno");
    FreshWindow<frmPrijDokladPre> fresh(openWindow);
    const QString typed = QStringLiteral("X");
    runTypeAheadInTurns(state, fresh, typed, [&] {
        for (long r = 0; r < bare.rows; ++r)
            if (platform::Variant(numberOf(bare.at(r, storno)) != 0).toString().startsWith(typed, Qt::CaseInsensitive))
                return r;
        return -1L;
    });
}

// The column filter of "Firma" (a fifth of the list) from the header menu up to the whole
// filtered list in the grid. The expert reads the rows of the statement the window runs for
// it (its "=" on a text is a LIKE of what begins so) the row store's way, on a connection
// that stays open with its page cache.
void BM_InTurnsColumnFilter(benchmark::State &state)
{
    Session s;
    FilterAnswer answer(QStringLiteral("="), QStringLiteral("Novák Stavby"));
    // The statement the window runs for the filter, as the engine runs it.
    std::string filterStatement;
    {
        QPointer<frmPrijDokladPre> w = openWindow();
        w->completeFill();
        w->headerMenu(11);
        w->completeFill();
        filterStatement = engineSql(*s.db, w->lastStatement);
        w->Unload();
        platform::forms::DoEvents();
    }
    std::printf("  the column filter's statement: %s\n", filterStatement.c_str());
    const char *const filterSql = filterStatement.c_str();
    FreshWindow<frmPrijDokladPre> fresh(openWindow);
    sqlite3 *db = openBare(g_file);
    BareRows filtered;
    filtered.names = columnNames(db, filterSql);
    const int number = filtered.column("Doklad");
    runOperationInTurns<std::vector<QString>>(
        state, [&] { fresh.ready(); },
        {[&] {
             fresh.w->headerMenu(11);
             fresh.w->completeFill();
         },
         [&] { return gridNumbers(fresh.w->flgGrid); }},
        {{},
         [&] {
             std::vector<QString> numbers;
             for (long r = 0; r < filtered.rows; ++r)
                 numbers.push_back(numberText(filtered.at(r, number)));
             return numbers;
         },
         [&] {
             // Emptied outside the time, its memory kept, as the program's list read fills the last one's.
             filtered.clear();
             return timedPass([&] { readRowsInto(db, filterSql, filtered); });
         }});
    sqlite3_close(db);
}

// Peak memory of the overview with its whole list in the grid and its first page
// painted, once and with the list read again at once (a refill while the last one is
// whole), beside a model of the same texts that holds a string for every cell; each
// figure is the peak of the resident set over what it was before that side began (the
// program's side the window's first opening in the run, with all it sets up for good).
struct MemoryFigures {
    long oneFill = -1, readAgain = -1, model = -1;
    long rows = 0, cells = 0;
};

MemoryFigures measureMemory()
{
    MemoryFigures m;
    Session s;
    QString texts;  // every data cell's text, each ended by a unit separator
    {
        if (!resetMemoryPeak())
            return m;
        const long base = memoryKiB("VmRSS");
        QPointer<frmPrijDokladPre> w = openWindow();
        w->completeFill();
        paint(*w);
        m.oneFill = memoryKiB("VmHWM") - base;
        w->refill();
        w->completeFill();
        paint(*w);
        m.readAgain = memoryKiB("VmHWM") - base;
        FlexGrid &g = w->flgGrid;
        m.rows = g.Rows() - 1;
        for (int r = 1; r < g.Rows(); ++r)
            for (int c = 0; c < g.Cols(); ++c)
                texts += g.TextMatrix(r, c) + QChar(0x1f);
        w->Unload();
        DoEvents();
    }
    texts.squeeze();
    resetMemoryPeak();
    const long base = memoryKiB("VmRSS");
    {
        std::vector<QString> model;
        const QChar *p = texts.constData(), *end = p + texts.size();
        while (p < end) {
            const QChar *cell = p;
            while (*p != QChar(0x1f))
                ++p;
            model.emplace_back(cell, p - cell);  // a string of its own, as a grid of texts holds it
            ++p;
        }
        m.cells = long(model.size());
        m.model = memoryKiB("VmHWM") - base;
    }
    return m;
}

BENCHMARK(BM_BareQuery)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime();
BENCHMARK(BM_BareRead)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime();
BENCHMARK(BM_OpenOverview)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_WholeList)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_BareSort)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_HeaderSort)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_InTurnsHeaderSort)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(4.0);
BENCHMARK(BM_InTurnsWholeRead)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(6.0);
BENCHMARK(BM_InTurnsFirstSort)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);
BENCHMARK(BM_InTurnsSum)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);
BENCHMARK(BM_InTurnsTypeAhead)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);
BENCHMARK(BM_InTurnsColumnFilter)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

} // namespace

int main(int argc, char **argv)
{
    BenchmarkRun run(argc, argv);
    g_file = run.dataFile();
    std::fprintf(stderr, "making %d cash documents...\n", kDocuments);
    makeFile(g_file);
    // First of all: no list of an earlier window is kept for this one's rows.
    const MemoryFigures memory = measureMemory();
    // Three clicks on each side from the list's order: the same rows in the same order?
    constexpr int kClicks = 3;
    bool sameOrder = false;
    {
        const std::vector<QString> program = programOrder(kClicks);
        const BareList list = bareList();
        std::vector<int> order(list.keys.size());
        std::iota(order.begin(), order.end(), 0);
        bool ascending = false;
        for (int i = 0; i < kClicks; ++i)
            bareClick(list.keys, order, ascending);
        sameOrder = program.size() == order.size();
        for (size_t i = 0; sameOrder && i < order.size(); ++i)
            sameOrder = program[i] == QString::number(list.numbers[size_t(order[i])]);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    {
        const double gridRows = reporter.counter("BM_WholeList", "rows"), bareRows = reporter.counter("BM_BareQuery", "rows");
        const double gridFields = reporter.counter("BM_WholeList", "fields");
        const double bareFields = reporter.counter("BM_BareQuery", "fields");
        if (reporter.time("BM_WholeList") > 0 && reporter.time("BM_BareQuery") > 0 &&
            sameWork::check(gridRows == bareRows && gridFields == bareFields,
                            "the grid and the bare loop read other rows or fields"))
            std::printf("both sides read the same %.0f rows of %.0f fields\n", gridRows, gridFields);
        if (reporter.time("BM_HeaderSort") > 0 && reporter.time("BM_BareSort") > 0)
            sameWork::check(sameOrder, "the header sort: after " + std::to_string(kClicks) +
                                           " clicks from the list's order the rows are in another order than the bare sort's");
    }
    if (sameWork::failed())
        return sameWork::exitStatus();
    const double bare = reporter.time("BM_BareQuery");
    const double bareRead = reporter.time("BM_BareRead");
    const double open = reporter.time("BM_OpenOverview");
    const double whole = reporter.time("BM_WholeList");
    const double bareSort = reporter.time("BM_BareSort");
    const double sort = reporter.time("BM_HeaderSort");
    std::printf("\n%d cash receipts:\n", kDocuments);
    std::printf("  overview opened, first page painted: %.1f ms (target 100 ms)\n", open);
    std::printf("  bare sqlite3 step loop over the overview's statement, every field read: %.1f ms\n", bare);
    if (bare > 0)
        std::printf("  the whole list in the grid: %.1f ms, one after the other with the bare loop (the ratio in turns below)\n",
                    whole);
    if (bareSort > 0)
        std::printf("  header sort of the amounts, a click: %.1f ms, a bare std::stable_sort of the same keys over the order "
                    "the click before left %.1f ms, one after the other (the ratio in turns below); after %d clicks from "
                    "the list's order both sides' rows are in the same order\n",
                    sort, bareSort, kClicks);
    {
        const double bareCpu = reporter.cpuTime("BM_BareQuery"), wholeCpu = reporter.counter("BM_WholeList", "cpu_ms");
        if (bareCpu > 0)
            std::printf("  processor time of every thread: the whole list %.1f ms, the bare loop %.1f ms, %.2f x\n",
                        wholeCpu, bareCpu, wholeCpu / bareCpu);
        const double bareReadCpu = reporter.cpuTime("BM_BareRead");
        if (bareRead > 0 && bareReadCpu > 0)
            std::printf("  the same rows read bare the row store's way (8 bytes and a kind a field, every text in one buffer): "
                        "%.1f ms, %.1f ms of processor time; the whole list %.2f x that, %.2f x in processor time\n",
                        bareRead, bareReadCpu, whole / bareRead, wholeCpu / bareReadCpu);
    }
    PrintInTurns(reporter, "BM_InTurnsHeaderSort", "a click on \"Částka\" against a bare std::stable_sort of the same keys", 2);
    PrintInTurns(reporter, "BM_InTurnsWholeRead", "the whole list in the grid against the same rows read the row store's way", 1.3);
    PrintInTurns(reporter, "BM_InTurnsFirstSort", "a first header sort of \"Částka\" against the one column formatted and its pairs sorted", 2);
    PrintInTurns(reporter, "BM_InTurnsSum", "\"Suma\" of \"Částka\" against the one column formatted and added", 2);
    PrintInTurns(reporter, "BM_InTurnsTypeAhead", "a type-ahead found nowhere against the one column formatted and compared", 2);
    PrintInTurns(reporter, "BM_InTurnsColumnFilter", "a column filter to its whole list against its statement read the row store's way", 1.3);
    for (const char *name : {"BM_InTurnsFirstSort", "BM_InTurnsSum", "BM_InTurnsTypeAhead", "BM_InTurnsColumnFilter"})
        if (reporter.counter(name, "pairs") > 0)
            std::printf("    %s: both sides came to the same\n", name);
    if (memory.model > 0) {
        std::printf("  peak memory over %ld rows (%ld cells): the whole list in the grid, first page painted, %.1f MB, "
                    "%.2f x a string-per-cell model of the same texts (%.1f MB; target 0.8 x); read again at once %.1f MB, %.2f x\n",
                    memory.rows, memory.cells, memory.oneFill / 1024.0, double(memory.oneFill) / double(memory.model),
                    memory.model / 1024.0, memory.readAgain / 1024.0, double(memory.readAgain) / double(memory.model));
    } else {
        std::printf("  peak memory not measured: the kernel refused to reset the peak\n");
    }
    return sameWork::exitStatus();
}
