// The vehicle log book with 2,000 trips of one vehicle: the save (the vehicle row and
// every trip replaced, with the change-history row, in one transaction) and the fill of
// the trip grid with its summary. Beside the save, an expert's program writing the rows
// the save wrote (recorded once, with the values they ended with) once, by a prepared
// statement per table and kind of write, bound and stepped, in one transaction: the
// vehicle's old trips deleted by one statement, each trip inserted once; after a run of
// each from the same state the written tables are compared by a digest. Beside
// the fill, sqlite3 reading the trips and formatting the same texts; both sides' texts
// are compared after the runs. Between two saves the history goes, on both sides alike
// and outside the time.
#include "common/modMain.h"
#include "data/modData.h"
#include "logbook/frmKnihaJizd.h"
#include "logbook/modKnihaJizd.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"
#include "platform/db/dao_internal.h"
#include "platform/forms/form.h"

#include <QDate>
#include <QElapsedTimer>
#include <QPointer>
#include <benchmark/benchmark.h>

#include "bare_engine.h"
#include "ratio_reporter.h"
#include "written_rows.h"
#include <sqlite3.h>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kTrips = 2000;
QString g_file;

void makeFile(const QString &file)
{
    NewDataFile f(file);
    auto &db = *f.db;
    db.Execute(QStringLiteral("Insert into F_Vozidla (Inter, Vozidlo, Ridic, Spz, Palivo, Spotreba, PocStavKm) values "
                              "(1, 'Octavia', 'Jan Novák', '2B4 0815', 'Nafta', 6.5, 1000)"));
    f.ws->BeginTrans();
    const QDate first(2026, 1, 1);
    int km = 1000;
    for (int i = 1; i <= kTrips; ++i) {
        const QDate d = first.addDays(i * 360 / kTrips);
        const int driven = 20 + i % 180;
        db.Execute(QStringLiteral("Insert into F_KnihaJizd (Rok, InterV, Poradi, Datum, Ucel, Typ, Smer, Start, StartCas, "
                                  "StartStavKm, Cil, CilCas, CilStavKm, Ujeto, NakupPHM, Pozn) values (2026, 1, %1, %2, "
                                  "'servis', '%3', '%4', 'Brno', '7:30', %5, 'Praha %6', '10:00', %7, %8, %9, 'poznámka')")
                       .arg(i)
                       .arg(modMain::ToSqlLiteral(platform::Variant(d)))
                       .arg(i % 4 ? QStringLiteral("Služebně") : QStringLiteral("Soukromně"))
                       .arg(i % 3 ? QString() : QStringLiteral("a zpět"))
                       .arg(km)
                       .arg(i % 50)
                       .arg(km + driven)
                       .arg(driven)
                       .arg(i % 7 ? QStringLiteral("0") : QStringLiteral("45.5")));
        km += driven;
    }
    f.ws->CommitTrans();
}

struct Session : ProgramSession {
    Session() : ProgramSession(g_file)
    {
        modMain::gUserLogin = QStringLiteral("jana");
        modMain::gTempSuffix = QStringLiteral("jana");
    }
};

QPointer<frmKnihaJizd> openBook()
{
    QPointer<frmKnihaJizd> f = new frmKnihaJizd;
    f->Load();
    return f;
}

void closeBook(QPointer<frmKnihaJizd> &f)
{
    f->bChanged = false;
    f->Unload();
    platform::forms::DoEvents();
}

writtenRows::Recorded g_recorded;
// The trips' rows of the grid as each side filled it last.
std::vector<QStringList> g_windowGrid, g_bareGrid;

void dropHistoryOn(sqlite3 *db) { sqlite3_exec(db, "DELETE FROM S_Aktualizace", nullptr, nullptr, nullptr); }

bool save(frmKnihaJizd &f)
{
    f.bChanged = true;
    f.SaveLogBook();
    return f.bSaveOk;
}

// Reads the trips and writes the grid's texts: the date, the fields, the km and the
// litres, and the sums of the summary.
std::vector<QStringList> bareFill(sqlite3 *db)
{
    const QLocale czech(QLocale::Czech);
    std::vector<QStringList> grid;
    grid.reserve(kTrips);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM F_KnihaJizd WHERE InterV=1 ORDER BY Poradi", -1, &st, nullptr);
    int64_t business = 0, privateKm = 0;
    double fuel = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList cells;
        auto text = [st](int c) { return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c))); };
        const QDate d = QDate(1899, 12, 30).addDays(int64_t(sqlite3_column_double(st, 3)));
        const int64_t start = sqlite3_column_int64(st, 9), end = sqlite3_column_int64(st, 12);
        const double litres = sqlite3_column_double(st, 14);
        cells << d.toString(QStringLiteral("dd.MM.yy")) << text(4) << text(5) << text(7) << text(10) << text(6)
              << text(8) << QString::number(start) << text(11) << QString::number(end) << QString::number(end - start)
              << czech.toString(litres, 'g', 7) << text(15) << QStringLiteral("1") << QString::number(sqlite3_column_int(st, 2));
        (cells[2] == QLatin1String("Služebně") ? business : privateKm) += end - start;
        fuel += litres;
        grid.push_back(std::move(cells));
    }
    sqlite3_finalize(st);
    const QString summary = QString::number(grid.size()) + QString::number(business) + QString::number(privateKm) +
                            czech.toString(fuel) + czech.toString(fuel * 100 / double(business + privateKm), 'f', 2);
    benchmark::DoNotOptimize(summary);
    return grid;
}

// The save of the vehicle and its trips, and the bare side's plan of the same rows, in
// turns; the history goes before each, outside the time.
void BM_InTurnsSave(benchmark::State &state)
{
    Session s;
    QPointer<frmKnihaJizd> f = openBook();
    sqlite3 *conn = modMain::gDatabase->impl().conn->db;
    writtenRows::benchmarkInTurns(
        state, [&] { dropHistoryOn(conn); }, [&] { return save(*f); }, "the save failed", g_file, g_recorded.plan,
        dropHistoryOn);
    state.counters["rows"] = double(f->flg.Rows() - 1);
    closeBook(f);
}

// The fill of the grid with its summary, and the bare read and formatting of the same
// texts, in turns; both sides' last grids kept to compare.
void BM_InTurnsFill(benchmark::State &state)
{
    Session s;
    QPointer<frmKnihaJizd> f = openBook();
    sqlite3 *db = openBare(g_file);
    std::vector<QStringList> grid;
    runSidesInTurns(
        state, {{}, [&] {
                    f->nCurrentTab = 0;
                    f->tabAuto_Click();
                    return f->flg.Rows() > 1;
                }},
        {[&] { grid.clear(); }, [&] {
             grid = bareFill(db);
             return !grid.empty();
         }},
        "a side's grid is empty");
    sqlite3_close(db);
    g_bareGrid.swap(grid);
    g_windowGrid.clear();
    for (int r = 1; r < f->flg.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < f->flg.Cols(); ++c)
            cells << f->flg.TextMatrix(r, c);
        g_windowGrid.push_back(cells);
    }
    closeBook(f);
}

BENCHMARK(BM_InTurnsSave)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(4.0);
BENCHMARK(BM_InTurnsFill)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(4.0);

} // namespace

int main(int argc, char **argv)
{
    BenchmarkRun run(argc, argv);
    g_file = run.dataFile();
    std::fprintf(stderr, "making %d trips...\n", kTrips);
    makeFile(g_file);
    // The save's rows recorded from its second run (the first makes the working table).
    uint64_t bareDigest = 0;
    {
        Session session;
        QPointer<frmKnihaJizd> f = openBook();
        if (!save(*f))
            return 1;
        sqlite3 *conn = modMain::gDatabase->impl().conn->db;
        dropHistoryOn(conn);
        g_recorded = writtenRows::record(conn, g_file, [&] { return save(*f); });
        closeBook(f);
        if (!g_recorded.ok) {
            std::fprintf(stderr, "the save failed\n");
            return 1;
        }
        writtenRows::deleteAtOnce(g_recorded.plan, conn, "F_KnihaJizd", "InterV", 1);
        // The bare side once from other trips, one more of them, and another vehicle row:
        // the same rows?
        bareDigest = writtenRows::bareDigest(g_file, g_recorded, [](sqlite3 *db) {
            dropHistoryOn(db);
            sqlite3_exec(db,
                         "UPDATE F_KnihaJizd SET Ucel='x', Ujeto=Ujeto+1; "
                         "INSERT INTO F_KnihaJizd (Rok, InterV, Poradi, Ucel) VALUES (2026, 1, 9999, 'navíc'); "
                         "UPDATE F_Vozidla SET Vozidlo='x', Ridic='y', Spotreba=1",
                         nullptr, nullptr, nullptr);
        });
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%d trips of one vehicle, each beside the bare engine doing the same work. Of the save: ", kTrips);
    writtenRows::printPlan(g_recorded, bareDigest);
    if (!g_windowGrid.empty() && !g_bareGrid.empty()) {
        // The grid's trip columns are those the bare side formats; the window's columns after them are its own.
        size_t differ = 0, first = g_windowGrid.size();
        for (size_t r = 0; r < std::max(g_windowGrid.size(), g_bareGrid.size()); ++r) {
            const bool same = r < g_windowGrid.size() && r < g_bareGrid.size() &&
                              g_windowGrid[r].mid(0, int(g_bareGrid[r].size())) == g_bareGrid[r];
            if (!same && differ++ == 0)
                first = r;
        }
        if (sameWork::check(differ == 0, "the fill: the grids differ"))
            std::printf("  the fill: both sides' grids have the same %zu rows of the same texts\n", g_bareGrid.size());
        else
            std::printf("  the fill: the grids DIFFER in %zu rows (%zu and %zu rows); the first:\n    window: %s\n    bare:   %s\n",
                        differ, g_windowGrid.size(), g_bareGrid.size(),
                        first < g_windowGrid.size() ? qPrintable(g_windowGrid[first].join(QLatin1Char('|'))) : "",
                        first < g_bareGrid.size() ? qPrintable(g_bareGrid[first].join(QLatin1Char('|'))) : "");
    }
    PrintInTurns(reporter, "BM_InTurnsSave", "save of the vehicle and its trips against the bare engine", 3);
    PrintInTurns(reporter, "BM_InTurnsFill", "fill of the grid with the summary against the bare engine", 2);
    return sameWork::exitStatus();
}
