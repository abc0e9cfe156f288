// The organisation picker over 100,000 organisations: from the call of Zobraz to its
// first page painted (the picker reads and fills its whole list before it shows), and a
// type-ahead search in the shown list; beside the bare engine: the same SELECT through
// sqlite3 directly, every field of every row read, with the same Czech collation.
// Prints the ratios and both sides' rows at the end; the search has no bare side and
// is given in time.
#include "common/modMain.h"
#include "common/modRegistry.h"
#include "data/modData.h"
#include "lookup/frmZobrazCis.h"
#include "lookup/pickerTone.h"
#include "platform/db/dao.h"
#include "platform/db/jetsql.h"
#include "platform/forms/flexgrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "bare_engine.h"
#include "ratio_reporter.h"
#include <sqlite3.h>
#include <chrono>
#include <cstdio>
#include <map>

using namespace platform::forms;

namespace {

constexpr int kOrganisations = 100000;
QString g_file;

// Names such as "Novák Stavby s.r.o.", mixed so that the order by name has work to do.
void makeFile(const QString &file)
{
    auto ws = platform::db::Workspace::create();
    auto db = ws->CreateDatabase(file);
    modData::CreateNewStructures(*db);
    static const char *first[] = {"Novák", "Svoboda", "Dvořák", "Černý", "Procházka", "Kučera", "Veselý", "Horák",
                                  "Němec", "Pokorný", "Šťastný", "Žižka", "Adámek", "Čapek", "Říha", "Ondráček"};
    static const char *second[] = {"Stavby", "Obchod", "Servis", "Doprava", "Elektro", "Textil", "Potraviny",
                                   "Strojírna", "Účetnictví", "Zahrady", "Autodíly", "Tiskárna"};
    static const char *form[] = {"s.r.o.", "a.s.", "v.o.s.", "", "spol. s r.o."};
    QRandomGenerator rnd(20261216);
    ws->BeginTrans();
    for (int i = 0; i < kOrganisations; ++i) {
        const QString name = QStringLiteral("%1 %2 %3 %4")
                                 .arg(QString::fromUtf8(first[rnd.bounded(16)]), QString::fromUtf8(second[rnd.bounded(12)]))
                                 .arg(rnd.bounded(1000))
                                 .arg(QString::fromUtf8(form[rnd.bounded(5)]));
        const char *kind = i % 3 == 0 ? "" : i % 3 == 1 ? "O" : "D";
        db->Execute(QStringLiteral("INSERT INTO F_Organ (ICO, Nazev, Druh, Archiv, Mesto, Ulice) VALUES ('%1', '%2', "
                                   "'%3', %4, 'Praha', 'Dlouhá 12')")
                        .arg(10000000 + i)
                        .arg(name)
                        .arg(QLatin1String(kind))
                        .arg(i % 20 == 0 ? QStringLiteral("True") : QStringLiteral("False")));
    }
    ws->CommitTrans();
    db->Close();
    ws->Close();
}

struct Session : ProgramSession {
    Session() : ProgramSession(g_file) {}
};

// Zobraz up to the first page painted, in one opening per iteration.
void BM_OpenOrganisationPicker(benchmark::State &state)
{
    Session s;
    long rows = 0;
    for (auto _ : state) {
        ModalScript script;
        QElapsedTimer clock;
        double seconds = 0;
        script.on("frmZobrazCis", [&](Form &form) {
            auto &f = static_cast<frmZobrazCis &>(form);
            benchmark::DoNotOptimize(f.flg.widget()->grab());
            seconds = clock.nsecsElapsed() / 1e9;
            rows = f.flg.Rows() - 1;
        });
        QPointer<frmZobrazCis> f = new frmZobrazCis;
        clock.start();
        f->Zobraz(PickerKind::Organisation, PickerFilter::Customers, 400, 300, true);
        state.SetIterationTime(seconds);
        if (f)
            f->Unload();
        DoEvents();
    }
    state.counters["rows"] = double(rows);
}

// One search typed into the shown list (a few letters and Enter), with the page
// painted after it; the tone that follows every search is left out.
void BM_TypeAhead(benchmark::State &state)
{
    Session s;
    ModalScript script;
    static const char *prefixes[] = {"Žižka Z", "Novák S", "Ondráček Účet", "Adámek A", "Říha T", "Veselý Dop"};
    int found = 0, searches = 0;
    script.on("frmZobrazCis", [&](Form &form) {
        auto &f = static_cast<frmZobrazCis &>(form);
        int n = 0;
        for (auto _ : state) {
            const QString text = QString::fromUtf8(prefixes[n++ % 6]);
            QElapsedTimer clock;
            clock.start();
            for (QChar ch : text) {
                int key = ch.unicode();
                f.flg_KeyPress(key);
            }
            int enter = vbKeyReturn;
            f.flg_KeyPress(enter);
            benchmark::DoNotOptimize(f.flg.widget()->grab());
            state.SetIterationTime(clock.nsecsElapsed() / 1e9);
            ++searches;
            found += f.flg.TextMatrix(f.flg.Row(), 1).startsWith(text, Qt::CaseInsensitive) ? 1 : 0;
            f.flg.setRow(1);
        }
    });
    QPointer<frmZobrazCis> f = new frmZobrazCis;
    f->Zobraz(PickerKind::Organisation, PickerFilter::Customers, 400, 300, true);
    if (f)
        f->Unload();
    DoEvents();
    state.counters["found"] = searches ? double(found) / searches : 0;
}

// The same SELECT through DAO alone (no window).
void BM_DaoQuery(benchmark::State &state)
{
    Session s;
    long rows = 0;
    for (auto _ : state) {
        auto rs = s.db->OpenRecordset(QStringLiteral("Select ico, nazev from f_organ where  archiv=false and  "
                                                     "(druh='' or druh='O')  order by nazev"),
                                      platform::db::dbOpenSnapshot);
        rs->MoveLast();
        rows = rs->RecordCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

// The bare engine: the statement SQLite runs, every field of every row read.
void BM_BareQuery(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(g_file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    platform::db::registerJetFunctions(db);
    useProgramPageCache(db);
    const char *sql =
        "SELECT ICO, Nazev FROM F_Organ WHERE Archiv=0 AND (Druh='' COLLATE CZ OR Druh='O' COLLATE CZ) ORDER BY Nazev "
        "COLLATE CZ";
    long rows = 0;
    for (auto _ : state) {
        rows = readEveryRow(db, sql);
        if (rows < 0) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
    }
    sqlite3_close(db);
    state.counters["rows"] = double(rows);
}

BENCHMARK(BM_BareQuery)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DaoQuery)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OpenOrganisationPicker)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_TypeAhead)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);

} // namespace

int main(int argc, char **argv)
{
    // The picker keeps its view settings in the registry stand-in: a folder of the run's own.
    BenchmarkRun run(argc, argv);
    lookup::beepOverride = [] {};
    // The first opening's tip, switched off as a user does once.
    modMain::SaveSettingValue(QStringLiteral("QuickHelp10"), QStringLiteral("1"));
    g_file = run.dataFile();
    std::fprintf(stderr, "making %d organisations...\n", kOrganisations);
    makeFile(g_file);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double bare = reporter.time("BM_BareQuery");
    const double bareRows = reporter.counter("BM_BareQuery", "rows");
    for (const char *name : {"BM_DaoQuery", "BM_OpenOrganisationPicker"})
        if (bare > 0 && reporter.time(name) > 0)
            sameWork::check(reporter.counter(name, "rows") == bareRows,
                            std::string(name) + ": " + std::to_string(long(reporter.counter(name, "rows"))) +
                                " rows, the bare query " + std::to_string(long(bareRows)));
    if (bare > 0 && !sameWork::failed()) {
        std::printf("\n%d organisations, the customers' list (two thirds) ordered by name, %.0f rows on each side:\n",
                    kOrganisations, bareRows);
        std::printf("DAO query          / bare sqlite3: %.2f\n", reporter.time("BM_DaoQuery") / bare);
        std::printf("picker first page  / bare sqlite3: %.2f\n", reporter.time("BM_OpenOrganisationPicker") / bare);
        std::printf("type-ahead search in the shown list: %.3f ms, %.0f %% of the searches on a row of their "
                    "prefix\n",
                    reporter.time("BM_TypeAhead"), 100 * reporter.counter("BM_TypeAhead", "found"));
    }
    return sameWork::exitStatus();
}
