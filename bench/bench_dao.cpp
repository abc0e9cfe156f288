// Reading a 100,000-row table of 40 columns, every field of every row: through a DAO
// snapshot (by position and by name, as the program reads) and a dynaset moved through
// end to end (by name), beside the bare sqlite3 prepare/step loop over the same fields.
// Each side sums what it read the same way (a text its length and first character, a
// number its whole part); prints each recordset's ratio to the bare loop and whether
// its rows and sum are the bare loop's.

#include "platform/db/dao.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "ratio_reporter.h"
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <string>

using namespace platform;
using namespace platform::db;

namespace {

constexpr int kRows = 100000;
constexpr int kTexts = 14, kLongs = 10, kMoney = 10, kDates = 6;
constexpr int kCols = kTexts + kLongs + kMoney + kDates;

QString g_file;

void check(int rc, sqlite3 *db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

// The table as the program's files declare it: Jet type words with their affinity.
void makeFile(const QString &file)
{
    sqlite3 *db = nullptr;
    check(sqlite3_open(file.toUtf8().constData(), &db), db);
    QString ddl = QStringLiteral("CREATE TABLE Velka (");
    QString ins = QStringLiteral("INSERT INTO Velka VALUES (");
    for (int c = 0; c < kCols; ++c) {
        const QString word = c < kTexts ? QStringLiteral("VarChar(30)") : c < kTexts + kLongs ? QStringLiteral("Integer")
                           : c < kTexts + kLongs + kMoney ? QStringLiteral("Currency") : QStringLiteral("Datetime");
        ddl += QStringLiteral("%1C%2 %3").arg(c ? QStringLiteral(", ") : QString()).arg(c).arg(sqliteDeclaredType(word));
        ins += c ? QStringLiteral(",?") : QStringLiteral("?");
    }
    check(sqlite3_exec(db, (ddl + QLatin1Char(')')).toUtf8().constData(), nullptr, nullptr, nullptr), db);
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    sqlite3_stmt *st = nullptr;
    check(sqlite3_prepare_v2(db, (ins + QLatin1Char(')')).toUtf8().constData(), -1, &st, nullptr), db);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            if (c < kTexts) {
                const std::string s = "Text " + std::to_string(r * 7 + c) + (c % 3 ? " s.r.o." : "");
                sqlite3_bind_text(st, c + 1, s.c_str(), int(s.size()), SQLITE_TRANSIENT);
            } else if (c < kTexts + kLongs) {
                sqlite3_bind_int64(st, c + 1, r * 31 + c);
            } else if (c < kTexts + kLongs + kMoney) {
                sqlite3_bind_double(st, c + 1, (r % 1000) * 1.25 + c / 100.0);
            } else {
                sqlite3_bind_double(st, c + 1, 45000.0 + r % 2000 + 0.5);
            }
        }
        check(sqlite3_step(st), db);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
    // Opened once for writing, as the program's files are: the keyless table gets its row numbers.
    Workspace::create()->OpenDatabase(file)->Close();
}

// The table's own columns by name (not its hidden row number).
QByteArray bareSelect()
{
    QByteArray sql = "SELECT ";
    for (int c = 0; c < kCols; ++c)
        sql += (c ? ", C" : "C") + QByteArray::number(c);
    return sql + " FROM Velka";
}

void BM_BareSqlite(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    // The same threading mode as the DAO connections (each used by one thread).
    sqlite3_open_v2(g_file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    const QByteArray sql = bareSelect();
    int64_t sum = 0, rows = 0;
    for (auto _ : state) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        sum = 0;
        rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < kCols; ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER: sum += sqlite3_column_int64(st, c); break;
                case SQLITE_FLOAT: sum += int64_t(sqlite3_column_double(st, c)); break;
                case SQLITE_TEXT: {
                    const unsigned char *t = sqlite3_column_text(st, c);
                    sum += sqlite3_column_bytes(st, c) + t[0];
                    break;
                }
                default: break;
                }
            }
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_close(db);
    state.counters["rows"] = double(rows);
    state.counters["sum"] = double(sum);
}

void readAll(benchmark::State &state, int type, bool byName)
{
    auto ws = Workspace::create();
    auto db = ws->OpenDatabase(g_file);
    // The program names its fields with literals at each read; the same strings each row.
    QStringList names;
    for (int c = 0; c < kCols; ++c)
        names << QStringLiteral("c%1").arg(c);
    int64_t sum = 0, rows = 0;
    for (auto _ : state) {
        auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Velka"), type);
        sum = 0;
        rows = 0;
        while (!rs->EOF()) {
            ++rows;
            for (int c = 0; c < kCols; ++c) {
                const Variant v = byName ? rs->Fields(names[c]).Value() : rs->Fields(c).Value();
                if (v.isString())
                    sum += v.rawString().size() + (v.rawString().isEmpty() ? 0 : v.rawString()[0].unicode());
                else if (!v.isNull())
                    sum += int64_t(v.toDouble());
            }
            rs->MoveNext();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["rows"] = double(rows);
    state.counters["sum"] = double(sum);
}

void BM_DaoSnapshot(benchmark::State &state) { readAll(state, dbOpenSnapshot, false); }
void BM_DaoSnapshotByName(benchmark::State &state) { readAll(state, dbOpenSnapshot, true); }
void BM_DaoDynasetByName(benchmark::State &state) { readAll(state, dbOpenDynaset, true); }

BENCHMARK(BM_BareSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DaoSnapshot)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DaoSnapshotByName)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DaoDynasetByName)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Keeps each benchmark's time per iteration for the ratios.
} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    g_file = dir.filePath(QStringLiteral("Velka.mdb"));
    makeFile(g_file);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double bare = reporter.time("BM_BareSqlite");
    const char *const names[] = {"BM_DaoSnapshot/", "BM_DaoSnapshotByName", "BM_DaoDynasetByName"};
    for (const char *name : names)
        if (bare > 0 && reporter.time(name) > 0)
            sameWork::check(reporter.counter(name, "rows") == reporter.counter("BM_BareSqlite", "rows") &&
                                reporter.counter(name, "sum") == reporter.counter("BM_BareSqlite", "sum"),
                            std::string(name) + ": not the same rows or sum as the bare read");
    if (bare > 0 && !sameWork::failed()) {
        std::printf("\n%d rows x %d columns, every value of every row read on both sides, the same rows and sum.\n", kRows, kCols);
        std::printf("bare: one prepared SELECT of the table's columns by name, sqlite3_step and sqlite3_column_* of each column by index.\n");
        std::printf("DAO: OpenRecordset(\"SELECT * FROM Velka\"), MoveNext to EOF, Fields(...).Value() of each column.\n");
        const double bareCpu = reporter.cpuTime("BM_BareSqlite");
        auto ratios = [&](const char *what, const char *name, const char *note) {
            if (reporter.time(name) > 0)
                std::printf("%s / bare sqlite3: %.2f real time, %.2f processor time%s\n", what, reporter.time(name) / bare,
                            bareCpu > 0 ? reporter.cpuTime(name) / bareCpu : 0.0, note);
        };
        ratios("snapshot, by position", names[0], "");
        ratios("snapshot, by name    ", names[1], " (target 2)");
        ratios("dynaset, by name     ", names[2],
               " (target 3; each row read again from its table as it becomes current, many rows to a read)");
    }
    return sameWork::exitStatus();
}
