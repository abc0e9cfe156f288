// The overviews of bank statements and of payment orders over 100,000 documents each of
// this year: from the window's creation to the first page painted, and on to the whole
// list in the grid; beside the bare engine reading the same rows, an expert's statement
// (every column, this year's dates by their range, in the list's order) stepped through
// sqlite3 with every field of every row read: its first 200 rows (the page the overview
// reads first) and the whole list, the whole list also in turns, read the row store's
// way. Both sides read the same rows and fields (the rows' count, fields and internal
// numbers), or the run fails.
#include "cashbank/frmPrikazyPre.h"
#include "cashbank/frmVypisyPre.h"
#include "cashbank/moneyOverview.h"
#include "common/modMain.h"
#include "platform/db/dao.h"
#include "platform/db/dao_internal.h"
#include "platform/db/jetsql.h"
#include "platform/forms/flexgrid.h"

#include <QElapsedTimer>
#include <QPointer>
#include <benchmark/benchmark.h>

#include "bare_engine.h"
#include "ratio_reporter.h"
#include <sqlite3.h>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

using namespace platform::forms;

namespace {

constexpr int kDocuments = 100000;
constexpr int kFirstPage = 200;
QString g_file;
int g_year = 0;

double dayNumber(const QDate &d) { return double(QDate(1899, 12, 30).daysTo(d)); }

void makeFile(const QString &file)
{
    NewDataFile data(file);
    sqlite3 *db = data.db->impl().conn->db;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *statement = nullptr, *order = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO F_VypisA (Inter, CVypisu, DVypisu, Ucet, Nazev, SZustatek, DSZustatku, NZustatek, Kredit, "
                       "Debet, Kurz, Rok, Mena, Parovani) VALUES (?1, ?2, ?3, '0000123457/0100', 'Firma s.r.o.', ?4, ?5, ?6, "
                       "?7, ?8, 1, ?9, 'Kč', ?10)",
                       -1, &statement, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO F_PrikazA (Inter, PredUcet, Ucet, KodB, Banka, Kc, DNaKdy, Pozn) VALUES (?1, '19', ?2, "
                       "'0100', 'Komerční banka, a.s.', ?3, ?4, ?5)",
                       -1, &order, nullptr);
    const QDate first(g_year, 1, 1);
    double balance = 100000;
    for (int i = 1; i <= kDocuments; ++i) {
        const QDate d = first.addDays(i * 365 / (kDocuments + 1));
        const double credit = 1000 + (i * 37) % 90000 / 100.0, debit = 500 + (i * 53) % 70000 / 100.0;
        sqlite3_bind_int(statement, 1, i);
        sqlite3_bind_int(statement, 2, i);
        sqlite3_bind_double(statement, 3, dayNumber(d));
        sqlite3_bind_double(statement, 4, balance);
        sqlite3_bind_double(statement, 5, dayNumber(d.addDays(-1)));
        balance += credit - debit;
        sqlite3_bind_double(statement, 6, balance);
        sqlite3_bind_double(statement, 7, credit);
        sqlite3_bind_double(statement, 8, debit);
        sqlite3_bind_int(statement, 9, g_year);
        const std::string report = "Ř. 1 - Spárování platby proběhlo úspěšně.\r\nŘ. 2 - VS nebyl nalezen.\r\n";
        sqlite3_bind_text(statement, 10, report.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_bind_int(order, 1, i);
        const std::string account = std::to_string(1000000 + i % 5000);
        sqlite3_bind_text(order, 2, account.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(order, 3, credit);
        sqlite3_bind_double(order, 4, dayNumber(d));
        const std::string note = "Úhrada faktur dodavatelů " + std::to_string(i);
        sqlite3_bind_text(order, 5, note.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(order);
        sqlite3_reset(order);
    }
    sqlite3_finalize(statement);
    sqlite3_finalize(order);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

struct Session : ProgramSession {
    Session() : ProgramSession(g_file) {}
};

// One overview: its window, the column of its internal numbers and the bare statement.
struct Overview {
    const char *name;
    MoneyOverview &(*window)();
    void (*show)(MoneyOverview &);
    int keyColumn;
    std::string bareSql;  // the whole list; the first page adds a limit
};

MoneyOverview &statements() { return frmVypisyPre::instance(); }
MoneyOverview &orders() { return frmPrikazyPre::instance(); }
void showStatements(MoneyOverview &w) { static_cast<frmVypisyPre &>(w).ShowFromMenu(); }
void showOrders(MoneyOverview &w) { static_cast<frmPrikazyPre &>(w).ShowFromMenu(); }

std::vector<Overview> g_overviews;

MoneyOverview *openWindow(const Overview &o)
{
    MoneyOverview *w = &o.window();
    w->setMdiChild(false);
    w->Move(0, 0, 15000, 9000);
    o.show(*w);
    return w;
}

void openOverview(benchmark::State &state, bool whole)
{
    const Overview &o = g_overviews[size_t(state.range(0))];
    Session s;
    benchmarkOpening(state, whole, [&o] {
        QPointer<MoneyOverview> w = openWindow(o);
        benchmark::DoNotOptimize(w->flgGrid.widget()->grab());
        return w;
    });
}
void BM_OpenOverview(benchmark::State &state) { openOverview(state, false); }
void BM_WholeList(benchmark::State &state) { openOverview(state, true); }

void bareRead(benchmark::State &state, bool firstPage)
{
    const Overview &o = g_overviews[size_t(state.range(0))];
    const std::string sql = firstPage ? o.bareSql + " LIMIT " + std::to_string(kFirstPage) : o.bareSql;
    runBareQuery(state, g_file, sql.c_str());
    sqlite3 *db = openBare(g_file);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    state.counters["fields"] = st ? double(sqlite3_column_count(st)) : 0;
    sqlite3_finalize(st);
    sqlite3_close(db);
}
void BM_BareFirstPage(benchmark::State &state) { bareRead(state, true); }
void BM_BareQuery(benchmark::State &state) { bareRead(state, false); }

// The whole list in the grid and the bare read of the whole list the row store's way in
// turns, each pass of the one beside a pass of the other.
void BM_InTurnsWholeList(benchmark::State &state)
{
    const Overview &o = g_overviews[size_t(state.range(0))];
    Session s;
    runWholeListInTurns(
        state, g_file, o.bareSql.c_str(),
        [&o] {
            QPointer<MoneyOverview> w = openWindow(o);
            benchmark::DoNotOptimize(w->flgGrid.widget()->grab());
            return w;
        });
}

BENCHMARK(BM_BareFirstPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0)->MeasureProcessCPUTime();
BENCHMARK(BM_BareQuery)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime();
BENCHMARK(BM_OpenOverview)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_WholeList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_InTurnsWholeList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(6.0);

// The internal numbers of the grid's rows and of the bare statement's, each sorted: the
// same rows whatever the order of documents of one date.
bool sameRows(const Overview &o)
{
    std::vector<int64_t> grid, bare;
    {
        Session s;
        QPointer<MoneyOverview> w = openWindow(o);
        w->completeFill();
        for (int r = 1; r < w->flgGrid.Rows(); ++r)
            grid.push_back(w->flgGrid.TextMatrix(r, o.keyColumn).toLongLong());
        w->Unload();
        DoEvents();
    }
    sqlite3 *db = openBare(g_file);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, o.bareSql.c_str(), -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW)
        bare.push_back(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    std::sort(grid.begin(), grid.end());
    std::sort(bare.begin(), bare.end());
    return grid == bare;
}

} // namespace

int main(int argc, char **argv)
{
    BenchmarkRun run(argc, argv);
    g_file = run.dataFile();
    g_year = QDate::currentDate().year();
    const std::string from = std::to_string(int64_t(dayNumber(QDate(g_year, 1, 1))));
    g_overviews = {
        {"bank statements", statements, showStatements, 10,
         "SELECT * FROM F_VypisA WHERE DVypisu >= " + from + " ORDER BY DVypisu DESC"},
        {"payment orders", orders, showOrders, 7, "SELECT * FROM F_PrikazA WHERE DNaKdy >= " + from + " ORDER BY DNaKdy DESC"},
    };
    std::fprintf(stderr, "making %d bank statements and %d payment orders...\n", kDocuments, kDocuments);
    makeFile(g_file);
    bool same[2] = {sameRows(g_overviews[0]), sameRows(g_overviews[1])};
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (size_t i = 0; i < g_overviews.size(); ++i) {
        const std::string arg = "/" + std::to_string(i);
        const double gridRows = reporter.counter("BM_WholeList" + arg, "rows");
        const double bareRows = reporter.counter("BM_BareQuery" + arg, "rows");
        const double gridFields = reporter.counter("BM_WholeList" + arg, "fields");
        const double bareFields = reporter.counter("BM_BareQuery" + arg, "fields");
        sameWork::check(same[i], std::string(g_overviews[i].name) + ": the grid's internal numbers are not the bare read's");
        if (reporter.time("BM_WholeList" + arg) > 0 && reporter.time("BM_BareQuery" + arg) > 0)
            sameWork::check(gridRows == bareRows && gridFields == bareFields,
                            std::string(g_overviews[i].name) + ": the grid " + std::to_string(long(gridRows)) + " rows of " +
                                std::to_string(long(gridFields)) + " fields, the bare read " +
                                std::to_string(long(bareRows)) + " rows of " + std::to_string(long(bareFields)) + " fields");
    }
    if (sameWork::failed())
        return sameWork::exitStatus();
    for (size_t i = 0; i < g_overviews.size(); ++i) {
        const Overview &o = g_overviews[i];
        const std::string arg = "/" + std::to_string(i);
        const double open = reporter.time("BM_OpenOverview" + arg), whole = reporter.time("BM_WholeList" + arg);
        const double barePage = reporter.time("BM_BareFirstPage" + arg), bare = reporter.time("BM_BareQuery" + arg);
        std::printf("\n%d %s of this year, the same rows (by their internal numbers) on both sides:\n", kDocuments, o.name);
        if (barePage > 0)
            std::printf("  overview opened, first page painted: %.1f ms (target 100 ms); the bare read of its first %d rows "
                        "%.2f ms\n",
                        open, kFirstPage, barePage);
        if (bare > 0)
            std::printf("  the whole list in the grid: %.1f ms, %.2f x the bare read of the whole list (%.1f ms), one after "
                        "the other\n",
                        whole, whole / bare, bare);
        const double bareCpu = reporter.cpuTime("BM_BareQuery" + arg), wholeCpu = reporter.counter("BM_WholeList" + arg, "cpu_ms");
        if (bareCpu > 0)
            std::printf("  processor time of every thread: the whole list %.1f ms, the bare read %.1f ms, %.2f x\n", wholeCpu,
                        bareCpu, wholeCpu / bareCpu);
        PrintInTurns(reporter, "BM_InTurnsWholeList" + arg, "the whole list in the grid against the bare read of the whole list", 1.3);
    }
    return sameWork::exitStatus();
}
