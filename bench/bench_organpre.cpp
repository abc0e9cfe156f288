// The organisation overview over 100,000 organisations: from its creation to the
// first page painted, and a column filter (the town contains "rno", a fifth of the
// list) up to the page painted again; beside the bare engine: the overview's
// statement through sqlite3 directly, every field of every row read, with the same
// Czech collation. Prints the ratios at the end.
#include "common/modFilter.h"
#include "common/modMain.h"
#include "common/modRegistry.h"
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

void BM_BareQuery(benchmark::State &state) { bareQuery(state, "SELECT * FROM F_Organ ORDER BY Nazev COLLATE CZ"); }
void BM_BareFilterQuery(benchmark::State &state)
{
    // The engine's LIKE with its Czech letter case, as the rewritten filter calls it.
    bareQuery(state, "SELECT * FROM F_Organ WHERE jet_like(Mesto, '*rno*') ORDER BY Nazev COLLATE CZ");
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
void BM_BareColumns(benchmark::State &state) { bareQuery(state, "SELECT ICO, DIC, IcDph, Druh, Sdani, Nazev, Jmeno, Ulice, Mesto, PSC, Stat, Telefon, Fax, Mobil, EMail, Sleva, Splatnost, PredUcet, Ucet, KodB, Archiv FROM F_Organ ORDER BY Nazev COLLATE CZ"); }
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
BENCHMARK(BM_DaoOpenOnly)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DaoIterateOnly)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DaoColumns)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_BareColumns)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DaoDynaset)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DaoSnapshot)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_BareQuery)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareFilterQuery)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OpenOverview)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_ColumnFilter)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    BenchmarkRun run(argc, argv);
    g_file = run.dataFile();
    std::fprintf(stderr, "making %d organisations...\n", kOrganisations);
    makeFile(g_file);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double bare = reporter.time("BM_BareQuery");
    const double bareColumns = reporter.time("BM_BareColumns");
    const double bareFilter = reporter.time("BM_BareFilterQuery");
    const double open = reporter.time("BM_OpenOverview");
    const double filter = reporter.time("BM_ColumnFilter");
    std::printf("\n%d organisations:\n", kOrganisations);
    if (open > 0) {
        std::printf("  first page painted after the click: %.1f ms (target 150 ms)\n", open);
        std::printf("  longest turn of the event loop while the rest fills: %.1f ms (target 100 ms)\n",
                    reporter.counter("BM_OpenOverview", "longest_turn_ms"));
    }
    if (open > 0 && bareColumns > 0) {
        const double all = reporter.counter("BM_OpenOverview", "all_rows_ms");
        std::printf("  whole fill: %.1f ms, %.2f x the bare query over the same columns (%.1f ms; target 1.5)\n", all,
                    all / bareColumns, bareColumns);
        std::printf("    both sides: the overview's 21 columns of all %d rows ordered by name in the Czech collation,\n"
                    "    every value read; the overview also turns each into its cell text and writes it into the grid\n",
                    kOrganisations);
    }
    if (bare > 0)
        std::printf("  (every column of the table, bare: %.1f ms)\n", bare);
    if (bareFilter > 0)
        std::printf("  column filter and repaint:   %.1f ms (target 300 ms), %.2f x the bare filter query (%.1f ms;\n"
                    "    both sides the engine's own LIKE over the city)\n",
                    filter, filter / bareFilter, bareFilter);
    return 0;
}
