// The organisation overview over 100,000 organisations: from its creation to the
// first page painted, and a column filter (the town contains "rno", a fifth of the
// list) up to the page painted again, each also on to its last row; beside the bare
// engine: the overview's own statement as the engine runs it, through sqlite3 directly,
// every field of every row read, with the same Czech collation and LIKE (a first page
// beside the statement with LIMIT of the page's rows, a whole fill beside the whole
// statement). The header sort, the column filter, "Suma" and the type-ahead are also
// timed in turns beside an expert's code on the same values, a fresh whole list before
// each pass. Prints the ratios at the end.
#include "common/modFilter.h"
#include "common/modMain.h"
#include "common/modRegistry.h"
#include "common/overviewGrid.h"
#include "data/modData.h"
#include "organisations/frmOrganizacePre.h"
#include "organisations/modOrganPre.h"
#include "platform/db/dao.h"
#include "platform/db/jetsql.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/overview.h"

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
#include <cstdio>
#include <map>

using namespace platform::forms;

namespace {

constexpr int kOrganisations = 100000;
QString g_file;

void makeFile(const QString &file)
{
    NewDataFile data(file);
    auto &ws = data.ws;
    auto &db = data.db;
    static const char *first[] = {"Novák", "Svoboda", "Dvořák", "Černý", "Procházka", "Kučera", "Veselý", "Horák",
                                  "Němec", "Pokorný", "Šťastný", "Žižka", "Adámek", "Čapek", "Říha", "Ondráček"};
    static const char *second[] = {"Stavby", "Obchod", "Servis", "Doprava", "Elektro", "Textil", "Potraviny",
                                   "Strojírna", "Účetnictví", "Zahrady", "Autodíly", "Tiskárna"};
    static const char *towns[] = {"Praha", "Brno", "Ostrava", "Plzeň", "Olomouc"};
    QRandomGenerator rnd(20261216);
    ws->BeginTrans();
    for (int i = 0; i < kOrganisations; ++i) {
        const QString name = QStringLiteral("%1 %2 %3")
                                 .arg(QString::fromUtf8(first[rnd.bounded(16)]), QString::fromUtf8(second[rnd.bounded(12)]))
                                 .arg(rnd.bounded(1000));
        db->Execute(QStringLiteral("INSERT INTO F_Organ (ICO, DIC, Nazev, Druh, Archiv, Sdani, Mesto, Ulice, PSC, "
                                   "Telefon, EMail, Sleva, Splatnost) VALUES ('%1', 'CZ%1', '%2', '%3', %4, True, "
                                   "'%5', 'Dlouhá 12', '11000', '+420 601 000 000', 'info@firma.cz', %6, 14)")
                        .arg(10000000 + i)
                        .arg(name)
                        .arg(QLatin1String(i % 3 == 0 ? "" : i % 3 == 1 ? "O" : "D"))
                        .arg(i % 20 == 0 ? QStringLiteral("True") : QStringLiteral("False"))
                        .arg(QString::fromUtf8(towns[i % 5]))
                        .arg(i % 4 == 0 ? QStringLiteral("2.5") : QStringLiteral("0")));
    }
    ws->CommitTrans();
}

struct Session : ProgramSession {
    Session() : ProgramSession(g_file) {}
};

void paint(frmOrganizacePre &w) { benchmark::DoNotOptimize(w.flgGrid.widget()->grab()); }

// Creation, load and show up to the first page painted (the iteration's time); then the
// rest of the fill as the window runs it, in slices through the event loop: the longest
// turn of the loop meanwhile (the frame cannot answer for that long) and the whole fill.
void BM_OpenOverview(benchmark::State &state)
{
    Session s;
    long rows = 0;
    double whole = 0, longestTurn = 0;
    int opened = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QPointer<frmOrganizacePre> w = new frmOrganizacePre;
        w->setMdiChild(false);
        w->Move(0, 0, 15000, 9000);
        w->Show();
        paint(*w);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        while (w->fillPending()) {
            QElapsedTimer turn;
            turn.start();
            QCoreApplication::processEvents();
            longestTurn = std::max(longestTurn, turn.nsecsElapsed() / 1e6);
        }
        whole += clock.nsecsElapsed() / 1e6;
        ++opened;
        rows = w->flgGrid.Rows() - 1;
        w->Unload();
        // The closed window goes now, as the program's event loop would delete it.
        DoEvents();
    }
    state.counters["rows"] = double(rows);
    state.counters["all_rows_ms"] = opened ? whole / opened : 0;
    state.counters["longest_turn_ms"] = longestTurn;
}

// The keys (IČ, the grid's first column) of the filter's first page as the overview
// shows it, and as the bare statement gives them; compared at the end.
QStringList g_programPageKeys, g_barePageKeys;

// The column filter from the header menu of "Město" up to the page painted.
void BM_ColumnFilter(benchmark::State &state)
{
    Session s;
    FilterAnswer answer(QStringLiteral("*"), QStringLiteral("rno"));
    QPointer<frmOrganizacePre> w = new frmOrganizacePre;
    w->setMdiChild(false);
    w->Move(0, 0, 15000, 9000);
    w->Show();
    paint(*w);
    w->completeFill();
    long rows = 0;
    double whole = 0;
    int filters = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        w->headerMenu(7);
        paint(*w);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        w->completeFill();
        whole += clock.nsecsElapsed() / 1e6;
        ++filters;
        rows = w->flgGrid.Rows() - 1;
        if (g_programPageKeys.isEmpty())
            for (int r = 1; r <= std::min<long>(rows, overviewgrid::kFirstPage); ++r)
                g_programPageKeys << w->flgGrid.TextMatrix(r, 0);
        state.PauseTiming();
        w->ZrusVyber();
        w->completeFill();
        state.ResumeTiming();
    }
    w->Unload();
    DoEvents();
    state.counters["rows"] = double(rows);
    state.counters["all_rows_ms"] = filters ? whole / filters : 0;
}

void bareQuery(benchmark::State &state, const char *sql) { runBareQuery(state, g_file, sql); }

// The overview's statements as the engine runs them, opened and after the column filter:
// taken from a window before the runs.
std::string g_openSql, g_filterSql;
std::string firstPage(const std::string &sql) { return sql + " LIMIT " + std::to_string(overviewgrid::kFirstPage); }

void takeStatements()
{
    Session s;
    FilterAnswer answer(QStringLiteral("*"), QStringLiteral("rno"));
    QPointer<frmOrganizacePre> w = new frmOrganizacePre;
    w->setMdiChild(false);
    w->Show();
    w->completeFill();
    auto statement = [&] {
        modOrganPre::Selection sel = w->selection();
        return engineSql(*s.db, modOrganPre::GridStatement(modOrganPre::BuildSelect(sel, nullptr)));
    };
    g_openSql = statement();
    w->headerMenu(7);
    w->completeFill();
    g_filterSql = statement();
    w->Unload();
    DoEvents();
}

void BM_BareQuery(benchmark::State &state) { bareQuery(state, "SELECT * FROM F_Organ ORDER BY Nazev COLLATE CZ"); }
void BM_BarePage(benchmark::State &state) { bareQuery(state, firstPage(g_openSql).c_str()); }
// The filter's statement calls the engine's LIKE with its Czech letter case.
void BM_BareFilterQuery(benchmark::State &state) { bareQuery(state, g_filterSql.c_str()); }
void BM_BareFilterPage(benchmark::State &state)
{
    bareQuery(state, firstPage(g_filterSql).c_str());
    if (!g_barePageKeys.isEmpty())
        return;
    sqlite3 *db = openBare(g_file);
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, firstPage(g_filterSql).c_str(), -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            g_barePageKeys << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))).trimmed();
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// The overview's statement through DAO, every field of the grid read.
void daoQuery(benchmark::State &state, const QString &sql, int type)
{
    Session s;
    long rows = 0;
    for (auto _ : state) {
        auto rs = s.db->OpenRecordset(sql, type);
        modOrganPre::RowReader reader(*rs, false);
        rows = 0;
        for (; !rs->EOF(); rs->MoveNext()) {
            benchmark::DoNotOptimize(reader.row());
            ++rows;
        }
    }
    state.counters["rows"] = double(rows);
}
void BM_DaoDynaset(benchmark::State &state)
{
    daoQuery(state, QStringLiteral("Select * From f_organ Order By Nazev"), platform::db::dbOpenDynaset);
}
void BM_DaoSnapshot(benchmark::State &state)
{
    daoQuery(state, QStringLiteral("Select * From f_organ Order By Nazev"), platform::db::dbOpenSnapshot);
}
void BM_DaoColumns(benchmark::State &state)
{
    daoQuery(state, QStringLiteral("Select ICO, DIC, IcDph, Druh, Sdani, Nazev, Jmeno, Ulice, Mesto, PSC, Stat, Telefon, Fax, Mobil, EMail, Sleva, Splatnost, PredUcet, Ucet, KodB, Archiv From f_organ Order By Nazev"), platform::db::dbOpenSnapshot);
}
void BM_BareColumns(benchmark::State &state) { bareQuery(state, g_openSql.c_str()); }
void BM_DaoOpenOnly(benchmark::State &state)
{
    Session s;
    for (auto _ : state) {
        auto rs = s.db->OpenRecordset(modOrganPre::GridStatement(QStringLiteral("Select * From f_organ Order By Nazev")), platform::db::dbOpenSnapshot);
        benchmark::DoNotOptimize(rs->EOF());
    }
}
void BM_DaoIterateOnly(benchmark::State &state)
{
    Session s;
    for (auto _ : state) {
        auto rs = s.db->OpenRecordset(modOrganPre::GridStatement(QStringLiteral("Select * From f_organ Order By Nazev")), platform::db::dbOpenSnapshot);
        long n = 0;
        for (; !rs->EOF(); rs->MoveNext()) ++n;
        benchmark::DoNotOptimize(n);
    }
}
// ---- the grid's operations over the whole list, beside an expert's code on the same values

frmOrganizacePre *openShown()
{
    auto *w = new frmOrganizacePre;
    w->setMdiChild(false);
    w->Move(0, 0, 15000, 9000);
    w->Show();
    paint(*w);
    return w;
}

// The statement the window runs after `operation`, from a window of its own, as the engine runs it.
std::string statementAfter(const std::function<void(frmOrganizacePre &)> &operation)
{
    Session s;
    FilterAnswer answer(QStringLiteral("*"), QStringLiteral("rno"));
    return StatementAfter<frmOrganizacePre>(*s.db, openShown, operation, [](frmOrganizacePre &w) {
        modOrganPre::Selection sel = w.selection();
        return modOrganPre::GridStatement(modOrganPre::BuildSelect(sel, nullptr));
    });
}

constexpr int kTownColumn = 7, kDiscountColumn = 14;

// The whole fill in the grid and the overview's statement read bare the row store's
// way, every field, in turns.
void BM_InTurnsWholeFill(benchmark::State &state)
{
    Session s;
    runWholeListInTurns(state, g_file, g_openSql.c_str(), [] { return QPointer<frmOrganizacePre>(openShown()); });
}

// The column filter of "Město" up to its first page painted, and the filter's
// statement's first page stepped bare, in turns; the filtered list filled whole, the
// filter cleared and the list filled again outside the time.
void BM_InTurnsFilterPage(benchmark::State &state)
{
    Session s;
    FilterAnswer answer(QStringLiteral("*"), QStringLiteral("rno"));
    QPointer<frmOrganizacePre> w = openShown();
    w->completeFill();
    sqlite3 *db = openBare(g_file);
    const std::string page = firstPage(g_filterSql);
    runSidesInTurns(
        state,
        {[&] {
             w->ZrusVyber();
             w->completeFill();
         },
         [&] {
             w->headerMenu(kTownColumn);
             paint(*w);
             return w->flgGrid.Rows() > 1;
         },
         [&] { w->completeFill(); }},
        {{}, [&] { return readEveryRow(db, page.c_str()) > 0; }}, "the filter's first page is empty");
    sqlite3_close(db);
    w->Unload();
    DoEvents();
}

void listReadInTurns(benchmark::State &state, const std::function<void(frmOrganizacePre &)> &operation)
{
    const std::string sql = statementAfter(operation);
    Session s;
    FilterAnswer answer(QStringLiteral("*"), QStringLiteral("rno"));
    FreshWindow<frmOrganizacePre> fresh(openShown);
    runListReadInTurns<frmOrganizacePre>(state, fresh, g_file, sql, operation, modOrganPre::kKeyColumn, "ICO");
}

// A click on the header "Město" up to the whole list in the grid, beside the sorted
// statement's rows read the row store's way.
void BM_InTurnsSort(benchmark::State &state)
{
    listReadInTurns(state, [](frmOrganizacePre &w) { w.sortByColumn(kTownColumn); });
}

// The column filter of "Město" (it contains "rno") up to its whole list in the grid,
// beside the filtered statement's rows read the row store's way.
void BM_InTurnsColumnFilter(benchmark::State &state)
{
    listReadInTurns(state, [](frmOrganizacePre &w) { w.headerMenu(kTownColumn); });
}

// The same click and filter beside an expert holding the list's values: the town's cells
// made, sorted (ascending, as the first click sorts) or scanned for "rno".
void heldValuesInTurns(benchmark::State &state, const std::function<void(frmOrganizacePre &)> &operation,
                       const std::function<bool(const QString &)> &kept)
{
    const std::string sql = statementAfter({});
    Session s;
    FilterAnswer answer(QStringLiteral("*"), QStringLiteral("rno"));
    FreshWindow<frmOrganizacePre> fresh(openShown);
    runHeldValuesInTurns<frmOrganizacePre>(state, fresh, g_file, sql, operation, kTownColumn, "Mesto", bareText, false, kept);
}
void BM_InTurnsSortHeld(benchmark::State &state)
{
    heldValuesInTurns(state, [](frmOrganizacePre &w) { w.sortByColumn(kTownColumn); }, {});
}
void BM_InTurnsColumnFilterHeld(benchmark::State &state)
{
    heldValuesInTurns(state, [](frmOrganizacePre &w) { w.headerMenu(kTownColumn); }, likeFilter(QStringLiteral("*rno*")));
}

// "Suma" of "Sleva %", beside the one column formatted as the overview shows a number and added.
void BM_InTurnsSum(benchmark::State &state)
{
    const std::string sql = statementAfter({});
    Session s;
    FreshWindow<frmOrganizacePre> fresh(openShown);
    runColumnSumInTurns(
        state, fresh, g_file, sql, kDiscountColumn, "Sleva",
        [](const BareCell &v) { return v.isNull() ? QString() : modMain::DisplayNumberText(numberOf(v)); },
        overviewgrid::SumMode::Single);
}

// The type-ahead in the name column, found nowhere, beside the one column made and compared.
void BM_InTurnsTypeAhead(benchmark::State &state)
{
    const std::string sql = statementAfter({});
    Session s;
    FreshWindow<frmOrganizacePre> fresh(openShown);
    runColumnTypeAheadInTurns(state, fresh, g_file, sql, "Nazev", bareText);
}

BENCHMARK(BM_DaoOpenOnly)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DaoIterateOnly)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DaoColumns)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_BareColumns)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DaoDynaset)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DaoSnapshot)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_BareQuery)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BarePage)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_BareFilterPage)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_BareFilterQuery)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OpenOverview)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_ColumnFilter)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_InTurnsWholeFill)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(6.0);
BENCHMARK(BM_InTurnsFilterPage)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(4.0);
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
    std::fprintf(stderr, "making %d organisations...\n", kOrganisations);
    makeFile(g_file);
    takeStatements();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto sameRows = [&](const char *program, const char *bareName, const char *what) {
        if (reporter.time(program) > 0 && reporter.time(bareName) > 0)
            sameWork::check(reporter.counter(program, "rows") == reporter.counter(bareName, "rows"),
                            std::string(what) + ": the window " + std::to_string(long(reporter.counter(program, "rows"))) +
                                " rows, the bare statement " + std::to_string(long(reporter.counter(bareName, "rows"))));
    };
    sameRows("BM_OpenOverview", "BM_BareColumns", "the whole fill");
    sameRows("BM_ColumnFilter", "BM_BareFilterQuery", "the column filter's whole list");
    if (reporter.time("BM_ColumnFilter") > 0 && reporter.time("BM_BareFilterPage") > 0)
        sameWork::check(!g_programPageKeys.isEmpty() && g_programPageKeys == g_barePageKeys,
                        "the column filter's first page: its keys differ from the bare page's");
    if (sameWork::failed())
        return sameWork::exitStatus();
    const double bare = reporter.time("BM_BareQuery");
    const double barePage = reporter.time("BM_BarePage");
    const double bareColumns = reporter.time("BM_BareColumns");
    const double bareFilter = reporter.time("BM_BareFilterQuery");
    const double bareFilterPage = reporter.time("BM_BareFilterPage");
    const double open = reporter.time("BM_OpenOverview");
    const double filter = reporter.time("BM_ColumnFilter");
    std::printf("\n%d organisations; each beside the overview's own statement as the engine runs it (a first page beside it\n"
                "with LIMIT %d, a whole fill beside it whole), every value read; the overview also turns each into its cell\n"
                "text and writes it into the grid:\n    %s\n    %s\n",
                kOrganisations, overviewgrid::kFirstPage, g_openSql.c_str(), g_filterSql.c_str());
    if (open > 0) {
        std::printf("  first page painted after the click: %.1f ms (target 100 ms)", open);
        if (barePage > 0)
            std::printf(", %.2f x the bare first page (%.2f ms)", open / barePage, barePage);
        std::printf("\n  longest turn of the event loop while the rest fills: %.1f ms (target 100 ms)\n",
                    reporter.counter("BM_OpenOverview", "longest_turn_ms"));
    }
    if (open > 0 && bareColumns > 0)
        std::printf("  whole fill: %.1f ms, the bare statement %.1f ms, one after the other (the ratio in turns below)\n",
                    reporter.counter("BM_OpenOverview", "all_rows_ms"), bareColumns);
    if (bare > 0)
        std::printf("  (every column of the table, bare: %.1f ms)\n", bare);
    if (filter > 0 && bareFilterPage > 0)
        std::printf("  column filter, page painted: %.1f ms (target 100 ms), the bare filter's first page %.2f ms, its %lld "
                    "keys in order equal to the bare page's\n",
                    filter, bareFilterPage, static_cast<long long>(g_programPageKeys.size()));
    if (filter > 0 && bareFilter > 0) {
        const double all = reporter.counter("BM_ColumnFilter", "all_rows_ms");
        std::printf("  column filter, whole list:   %.1f ms, %.2f x the bare filter statement (%.1f ms)\n", all, all / bareFilter,
                    bareFilter);
    }
    PrintInTurns(reporter, "BM_InTurnsWholeFill", "the whole fill against the overview's statement read bare the row store's way", 1.3);
    PrintInTurns(reporter, "BM_InTurnsFilterPage", "the column filter's first page painted against its statement's page bare", 1.5);
    std::printf("the grid's operations over the whole list, in turns with an expert's code on the same values:\n");
    PrintOperationPairs(reporter, {{"BM_InTurnsSort", "a header sort of \"Město\" against its statement read the row store's way"},
                                   {"BM_InTurnsColumnFilter", "a column filter of \"Město\" against its statement read the row store's way"},
                                   {"BM_InTurnsSortHeld", "the same header sort against the list's values held, the one column sorted"},
                                   {"BM_InTurnsColumnFilterHeld", "the same column filter against the list's values held, the one column scanned"},
                                   {"BM_InTurnsSum", "\"Suma\" of \"Sleva %\" against the one column formatted and added"},
                                   {"BM_InTurnsTypeAhead", "a type-ahead found nowhere against the one column made and compared"}});
    return sameWork::exitStatus();
}
