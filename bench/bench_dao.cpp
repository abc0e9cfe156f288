// Reading a 100,000-row table of 40 columns, every field of every row: through a DAO
// snapshot (by position and by name, as the program reads) and a dynaset moved through
// end to end (by name), beside the bare sqlite3 prepare/step loop over the same fields.
// Each side sums what it read the same way (a text its length and first character, a
// number its whole part); prints each recordset's ratio to the bare loop and whether
// its rows and sum are the bare loop's.

#include "platform/db/dao.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "bare_engine.h"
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

// Every value of every row read: its rows and a sum of its values.
struct ReadAll {
    int64_t rows = 0, sum = 0;
};

ReadAll bareRead(sqlite3 *db, const QByteArray &sql)
{
    ReadAll r;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++r.rows;
        for (int c = 0; c < kCols; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: r.sum += sqlite3_column_int64(st, c); break;
            case SQLITE_FLOAT: r.sum += int64_t(sqlite3_column_double(st, c)); break;
            case SQLITE_TEXT: {
                const unsigned char *t = sqlite3_column_text(st, c);
                r.sum += sqlite3_column_bytes(st, c) + t[0];
                break;
            }
            default: break;
            }
        }
    }
    sqlite3_finalize(st);
    return r;
}

ReadAll daoRead(Database &db, int type, bool byName, const QStringList &names)
{
    ReadAll r;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Velka"), type);
    while (!rs->EOF()) {
        ++r.rows;
        for (int c = 0; c < kCols; ++c) {
            const Variant v = byName ? rs->Fields(names[c]).Value() : rs->Fields(c).Value();
            if (v.isString())
                r.sum += v.rawString().size() + (v.rawString().isEmpty() ? 0 : v.rawString()[0].unicode());
            else if (!v.isNull())
                r.sum += int64_t(v.toDouble());
        }
        rs->MoveNext();
    }
    return r;
}

// DAO's read and the bare one in turns; both sides' last rows and sums as counters.
void readInTurns(benchmark::State &state, int type, bool byName)
{
    sqlite3 *bare = nullptr;
    // The same threading mode as the DAO connections (each used by one thread).
    sqlite3_open_v2(g_file.toUtf8().constData(), &bare, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    useProgramPageCache(bare);
    const QByteArray sql = bareSelect();
    auto ws = Workspace::create();
    auto db = ws->OpenDatabase(g_file);
    // The program names its fields with literals at each read; the same strings each row.
    QStringList names;
    for (int c = 0; c < kCols; ++c)
        names << QStringLiteral("c%1").arg(c);
    ReadAll dao, plain;
    runSidesInTurns(state, {{}, [&] {
                                dao = daoRead(*db, type, byName, names);
                                return dao.rows > 0;
                            }},
                    {{}, [&] {
                         plain = bareRead(bare, sql);
                         return plain.rows > 0;
                     }},
                    "a side read no rows");
    sqlite3_close(bare);
    state.counters["rows"] = double(dao.rows);
    state.counters["sum"] = double(dao.sum);
    state.counters["bare_rows"] = double(plain.rows);
    state.counters["bare_sum"] = double(plain.sum);
}

void BM_InTurnsSnapshot(benchmark::State &state) { readInTurns(state, dbOpenSnapshot, false); }
void BM_InTurnsSnapshotByName(benchmark::State &state) { readInTurns(state, dbOpenSnapshot, true); }
void BM_InTurnsDynasetByName(benchmark::State &state) { readInTurns(state, dbOpenDynaset, true); }

BENCHMARK(BM_InTurnsSnapshot)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);
BENCHMARK(BM_InTurnsSnapshotByName)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);
BENCHMARK(BM_InTurnsDynasetByName)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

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
    const char *const names[] = {"BM_InTurnsSnapshot/", "BM_InTurnsSnapshotByName", "BM_InTurnsDynasetByName"};
    for (const char *name : names)
        if (reporter.counter(name, "pairs") > 0)
            sameWork::check(reporter.counter(name, "rows") == reporter.counter(name, "bare_rows") &&
                                reporter.counter(name, "sum") == reporter.counter(name, "bare_sum"),
                            std::string(name) + ": not the same rows or sum as the bare read");
    if (!sameWork::failed()) {
        std::printf("\n%d rows x %d columns, every value of every row read on both sides, the same rows and sum.\n", kRows, kCols);
        std::printf("bare: one prepared SELECT of the table's columns by name, sqlite3_step and sqlite3_column_* of each column by index.\n");
        std::printf("DAO: OpenRecordset(\"SELECT * FROM Velka\"), MoveNext to EOF, Fields(...).Value() of each column.\n");
        PrintInTurns(reporter, names[0], "snapshot, by position, against bare sqlite3", 0);
        PrintInTurns(reporter, names[1], "snapshot, by name, against bare sqlite3", 2);
        PrintInTurns(reporter, names[2],
                     "dynaset, by name, against bare sqlite3 (each row read again from its table as it becomes current, many "
                     "rows to a read)",
                     3);
    }
    return sameWork::exitStatus();
}
