#pragma once

// The bare side of the save benchmarks: the rows the program wrote in one run, recorded
// with SQLite's update and commit hooks, written again by an expert's prepared
// statements (one per table and kind of write, bound and stepped) in the program's own
// transactions, and a digest of the written tables to compare both sides' results.

#include "platform/db/jetsql.h"
#include "platform/db/rownumber.h"

#include "bare_engine.h"
#include "ratio_reporter.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace writtenRows {

// A row of the data file's tables (by rowid) a run inserted, updated or deleted.
struct Touch {
    std::string table;
    int64_t rowid;
    int op;
};

// What one run of the program wrote: per transaction the rows it touched, in the order
// it first touched them. Records while it lives.
class Recorder {
public:
    explicit Recorder(sqlite3 *db) : db_(db)
    {
        sqlite3_update_hook(db_, onUpdate, this);
        sqlite3_commit_hook(db_, onCommit, this);
    }
    ~Recorder() { stop(); }
    void stop()
    {
        if (!db_)
            return;
        sqlite3_update_hook(db_, nullptr, nullptr);
        sqlite3_commit_hook(db_, nullptr, nullptr);
        db_ = nullptr;
        if (written.back().empty())
            written.pop_back();
    }
    std::vector<std::vector<Touch>> written{1};

private:
    static void onUpdate(void *self, int op, const char *schema, const char *table, sqlite3_int64 rowid)
    {
        if (std::strcmp(schema, "main") == 0)
            static_cast<Recorder *>(self)->written.back().push_back({table, rowid, op});
    }
    static int onCommit(void *self)
    {
        auto &w = static_cast<Recorder *>(self)->written;
        if (!w.back().empty())
            w.emplace_back();
        return 0;
    }
    sqlite3 *db_;
};

struct Column {
    std::string name;
    bool rowNumber;
};

inline std::vector<Column> columnsOf(sqlite3 *db, const std::string &table)
{
    std::vector<Column> cols;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, ("SELECT name FROM pragma_table_xinfo('" + table + "')").c_str(), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const std::string n = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
        cols.push_back({n, platform::db::isRowNumberColumn(QString::fromStdString(n))});
    }
    sqlite3_finalize(st);
    return cols;
}

inline std::vector<std::string> keyOf(sqlite3 *db, const std::string &table)
{
    std::vector<std::pair<int, std::string>> pk;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, ("SELECT pk, name FROM pragma_table_info('" + table + "') WHERE pk > 0").c_str(), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        pk.emplace_back(sqlite3_column_int(st, 0), reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    std::sort(pk.begin(), pk.end());
    std::vector<std::string> names;
    for (const auto &[k, n] : pk)
        if (!platform::db::isRowNumberColumn(QString::fromStdString(n)))
            names.push_back(n);
    return names;
}

// A row's values as SQLite holds them.
struct OwnedRow {
    std::vector<sqlite3_value *> values;
    OwnedRow() = default;
    OwnedRow(const OwnedRow &) = delete;
    OwnedRow(OwnedRow &&o) noexcept : values(std::move(o.values)) {}
    OwnedRow &operator=(OwnedRow &&o) noexcept
    {
        std::swap(values, o.values);
        return *this;
    }
    ~OwnedRow()
    {
        for (sqlite3_value *v : values)
            sqlite3_value_free(v);
    }
};

// The columns `names` of the row at `rowid`; empty when there is none.
inline OwnedRow readRow(sqlite3 *db, const std::string &table, const std::vector<std::string> &names, int64_t rowid)
{
    std::string sql = "SELECT ";
    for (size_t i = 0; i < names.size(); ++i)
        sql += (i ? ",\"" : "\"") + names[i] + "\"";
    sql += " FROM \"" + table + "\" WHERE rowid=?1";
    sqlite3_stmt *st = nullptr;
    OwnedRow row;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        return row;
    sqlite3_bind_int64(st, 1, rowid);
    if (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < int(names.size()); ++c)
            row.values.push_back(sqlite3_value_dup(sqlite3_column_value(st, c)));
    sqlite3_finalize(st);
    return row;
}

inline sqlite3_value *integerValue(sqlite3 *db, int64_t v)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT ?1", -1, &st, nullptr);
    sqlite3_bind_int64(st, 1, v);
    sqlite3_step(st);
    sqlite3_value *out = sqlite3_value_dup(sqlite3_column_value(st, 0));
    sqlite3_finalize(st);
    return out;
}

// One write of the bare side: a prepared statement of the plan and the values it binds.
struct Write {
    int statement;
    OwnedRow values;
};

struct Plan {
    std::vector<std::string> sql;                 // the prepared statements
    std::vector<std::vector<Write>> transactions;  // in the program's order
    size_t rows = 0;
};

// The bare side's writes: per transaction the rows the program deleted (by key, or by
// rowid in a keyless table), then those it inserted and those it updated, each with the
// values it ended with. `before` holds the file as it was before the program's run,
// `after` as the run left it.
inline Plan planWrites(const std::vector<std::vector<Touch>> &touched, sqlite3 *before, sqlite3 *after)
{
    Plan plan;
    std::map<std::string, int> statementOf;
    const auto statement = [&](const std::string &sql) {
        const auto [it, made] = statementOf.emplace(sql, int(plan.sql.size()));
        if (made)
            plan.sql.push_back(sql);
        return it->second;
    };
    std::set<std::pair<std::string, int64_t>> written;  // an earlier transaction's insert or update with the last values
    for (const std::vector<Touch> &tx : touched) {
        if (tx.empty())
            continue;
        std::vector<Write> deletes, inserts, updates;
        std::set<std::pair<std::string, int64_t>> seen;
        for (const Touch &t : tx) {
            if (!seen.insert({t.table, t.rowid}).second)
                continue;
            std::vector<std::string> data;
            for (const Column &c : columnsOf(after, t.table))
                if (!c.rowNumber)
                    data.push_back(c.name);
            const std::vector<std::string> key = keyOf(after, t.table);
            OwnedRow old = readRow(before, t.table, key.empty() ? data : key, t.rowid);
            OwnedRow now = readRow(after, t.table, data, t.rowid);
            const bool wasThere = !old.values.empty() && !written.count({t.table, t.rowid});
            if (wasThere && (now.values.empty() || t.op == SQLITE_DELETE || t.op == SQLITE_INSERT)) {
                std::string sql = "DELETE FROM \"" + t.table + "\" WHERE ";
                if (key.empty()) {
                    sql += "rowid=?1";
                    OwnedRow id;
                    id.values.push_back(integerValue(before, t.rowid));
                    old = std::move(id);
                } else {
                    for (size_t i = 0; i < key.size(); ++i)
                        sql += (i ? " AND \"" : "\"") + key[i] + "\"=?" + std::to_string(i + 1);
                }
                deletes.push_back({statement(sql), std::move(old)});
            }
            if (now.values.empty())
                continue;
            if (wasThere && t.op == SQLITE_UPDATE) {
                std::string sql = "UPDATE \"" + t.table + "\" SET ";
                for (size_t i = 0; i < data.size(); ++i)
                    sql += (i ? ",\"" : "\"") + data[i] + "\"=?" + std::to_string(i + 1);
                sql += " WHERE rowid=?" + std::to_string(data.size() + 1);
                now.values.push_back(integerValue(before, t.rowid));
                updates.push_back({statement(sql), std::move(now)});
            } else if (!written.count({t.table, t.rowid})) {
                std::string sql = "INSERT INTO \"" + t.table + "\" (";
                std::string marks;
                for (size_t i = 0; i < data.size(); ++i) {
                    sql += (i ? ",\"" : "\"") + data[i] + "\"";
                    marks += (i ? ",?" : "?") + std::to_string(i + 1);
                }
                sql += ") VALUES (" + marks + ")";
                inserts.push_back({statement(sql), std::move(now)});
            }
            written.insert({t.table, t.rowid});
        }
        std::vector<Write> all;
        for (auto *part : {&deletes, &inserts, &updates})
            for (Write &w : *part)
                all.push_back(std::move(w));
        plan.rows += all.size();
        plan.transactions.push_back(std::move(all));
    }
    return plan;
}

// The plan's deletes of `table`, one statement a row, made one statement that deletes
// every row whose `column` is `value`, where the first of them stood: an expert replacing
// a document's rows deletes them at once. The rows written stay counted.
inline void deleteAtOnce(Plan &plan, sqlite3 *db, const std::string &table, const std::string &column, int64_t value)
{
    const std::string prefix = "DELETE FROM \"" + table + "\" WHERE ";
    int statement = -1;
    for (size_t i = 0; i < plan.sql.size(); ++i)
        if (plan.sql[i].compare(0, prefix.size(), prefix) == 0) {
            statement = int(i);
            plan.sql[i] = prefix + "\"" + column + "\"=?1";
            break;
        }
    for (std::vector<Write> &tx : plan.transactions) {
        const auto first = std::find_if(tx.begin(), tx.end(), [&](const Write &w) { return w.statement == statement; });
        if (first == tx.end())
            continue;
        OwnedRow key;
        key.values.push_back(integerValue(db, value));
        first->values = std::move(key);
        tx.erase(std::remove_if(first + 1, tx.end(), [&](const Write &w) { return w.statement == statement; }), tx.end());
    }
}

// The tables a run touched.
inline std::set<std::string> tablesOf(const std::vector<std::vector<Touch>> &touched)
{
    std::set<std::string> tables;
    for (const auto &tx : touched)
        for (const Touch &t : tx)
            tables.insert(t.table);
    return tables;
}

// The rows of the tables, every column but the hidden row number, in a stable order.
inline uint64_t digest(sqlite3 *db, const std::set<std::string> &tables)
{
    uint64_t h = 1469598103934665603ull;
    const auto mix = [&](const void *p, size_t n) {
        for (size_t i = 0; i < n; ++i)
            h = (h ^ static_cast<const unsigned char *>(p)[i]) * 1099511628211ull;
    };
    for (const std::string &t : tables) {
        std::string cols;
        int n = 0;
        for (const Column &c : columnsOf(db, t))
            if (!c.rowNumber)
                cols += (n++ ? ",\"" : "\"") + c.name + "\"";
        std::string order;
        for (int i = 1; i <= n; ++i)
            order += (i > 1 ? "," : "") + std::to_string(i);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, ("SELECT " + cols + " FROM \"" + t + "\" ORDER BY " + order).c_str(), -1, &st, nullptr);
        mix(t.data(), t.size());
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < n; ++c) {
                const int type = sqlite3_column_type(st, c);
                mix(&type, sizeof type);
                if (type == SQLITE_INTEGER) {
                    const int64_t v = sqlite3_column_int64(st, c);
                    mix(&v, 8);
                } else if (type == SQLITE_FLOAT) {
                    const double v = sqlite3_column_double(st, c);
                    mix(&v, 8);
                } else if (type != SQLITE_NULL) {
                    mix(sqlite3_column_blob(st, c), size_t(sqlite3_column_bytes(st, c)));
                }
            }
        sqlite3_finalize(st);
    }
    return h;
}

// A read-write connection of the bare side, with the program's functions, collation and
// page cache.
inline sqlite3 *openWriter(const QString &file)
{
    sqlite3 *db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    platform::db::registerJetFunctions(db);
    useProgramPageCache(db);
    sqlite3_busy_timeout(db, 4000);
    return db;
}

// A copy of the connection's data file, to plan the writes against the state before.
inline void copyFile(sqlite3 *from, const QString &to)
{
    sqlite3 *copy = nullptr;
    sqlite3_open(to.toUtf8().constData(), &copy);
    sqlite3_backup *b = sqlite3_backup_init(copy, "main", from, "main");
    sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    sqlite3_close(copy);
}

// The plan's statements prepared on the connection.
class Prepared {
public:
    Prepared(sqlite3 *db, const Plan &plan)
    {
        for (const std::string &sql : plan.sql) {
            sqlite3_stmt *st = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
                std::fprintf(stderr, "SQLite refused %s: %s\n", sql.c_str(), sqlite3_errmsg(db));
            statements.push_back(st);
        }
    }
    ~Prepared()
    {
        for (sqlite3_stmt *st : statements)
            sqlite3_finalize(st);
    }
    Prepared(const Prepared &) = delete;
    Prepared &operator=(const Prepared &) = delete;
    std::vector<sqlite3_stmt *> statements;
};

// The plan's writes, each transaction begun as the program begins its own.
inline bool writePlan(sqlite3 *db, const Plan &plan, const Prepared &prepared)
{
    for (const std::vector<Write> &tx : plan.transactions) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const Write &w : tx) {
            sqlite3_stmt *st = prepared.statements[size_t(w.statement)];
            for (size_t i = 0; i < w.values.values.size(); ++i)
                sqlite3_bind_value(st, int(i) + 1, w.values.values[i]);
            const int rc = sqlite3_step(st);
            sqlite3_reset(st);
            if (rc != SQLITE_DONE) {
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                return false;
            }
        }
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
    }
    return true;
}

// One recorded run of the program and the bare side's plan for the same writes.
struct Recorded {
    bool ok = false;                 // the program's run succeeded
    Plan plan;
    std::set<std::string> tables;    // the tables it wrote
    uint64_t programDigest = 0;      // of those tables as the run left them
};

// Runs `run` (true on success) on the program's connection `conn` of `file`, recording
// what it wrote, and plans the bare writes against a copy of the file made before.
template <class Run>
Recorded record(sqlite3 *conn, const QString &file, Run run)
{
    Recorded r;
    const QString beforeFile = file + QStringLiteral(".before");
    copyFile(conn, beforeFile);
    Recorder recorder(conn);
    r.ok = run();
    recorder.stop();
    if (r.ok) {
        r.tables = tablesOf(recorder.written);
        r.programDigest = digest(conn, r.tables);
        sqlite3 *before = nullptr;
        sqlite3_open_v2(beforeFile.toUtf8().constData(), &before, SQLITE_OPEN_READONLY, nullptr);
        platform::db::registerJetFunctions(before);
        r.plan = planWrites(recorder.written, before, conn);
        sqlite3_close(before);
    }
    std::remove(beforeFile.toLocal8Bit().constData());
    return r;
}

// The bare side once on its own connection of `file`, from the state `reset` leaves:
// the digest of the tables the program wrote (0 when a write failed).
template <class Reset>
uint64_t bareDigest(const QString &file, const Recorded &r, Reset reset)
{
    sqlite3 *db = openWriter(file);
    reset(db);
    uint64_t d = 0;
    {
        Prepared prepared(db, r.plan);
        if (writePlan(db, r.plan, prepared))
            d = digest(db, r.tables);
        else
            std::fprintf(stderr, "the bare writes failed: %s\n", sqlite3_errmsg(db));
    }
    sqlite3_close(db);
    return d;
}

// The program's side (`reset` outside the time, then `run`, which must give true) and
// the bare side (the plan's writes on a connection of its own to `file`, `resetOn` on
// that connection outside the time) timed in turns (runSidesInTurns).
template <class Reset, class Run, class ResetOn>
void benchmarkInTurns(benchmark::State &state, Reset reset, Run run, const char *failure, const QString &file,
                      const Plan &plan, ResetOn resetOn)
{
    sqlite3 *db = openWriter(file);
    {
        const Prepared statements(db, plan);
        runSidesInTurns(state, {reset, run}, {[&] { resetOn(db); }, [&] { return writePlan(db, plan, statements); }},
                        failure);
    }
    sqlite3_close(db);
}

// What the bare side writes and whether both sides' rows agree, for the summary; where
// they do not, the run fails (sameWork).
inline void printPlan(const Recorded &r, uint64_t bareDigest)
{
    const bool same = bareDigest != 0 && r.programDigest == bareDigest;
    std::printf("The bare side writes the same %zu rows with %zu prepared statements in the program's %zu transaction(s); "
                "after one run of each from the same state the written tables %s by digest.\n",
                r.plan.rows, r.plan.sql.size(), r.plan.transactions.size(), same ? "are the same" : "DIFFER");
    sameWork::check(same, "the tables written by the two sides differ by digest");
}

// The rest of a save benchmark's run once its editor is loaded: the save (`run`, true
// on success) once from the state `reset` leaves, as it makes the working tables that
// later saves empty and fill again, then recorded into `recorded` from that state
// again, its plan then given to `expert` (to write as an expert would, the same rows);
// the bare side once from the same state to compare; the benchmarks (`program` times
// both sides in turns, benchmarkInTurns); the summary after `title` with the ratio of
// `what`. 1, `failure` told, when a save failed.
template <class Reset, class Run, class ResetOn>
int runSaveBenchmarks(int &argc, char **argv, sqlite3 *conn, const QString &file, Recorded &recorded, Reset reset,
                      Run run, ResetOn resetOn, const char *failure, const char *program, const std::string &title,
                      const char *what, const std::function<void(Plan &, sqlite3 *)> &expert = {})
{
    reset();
    if (!run()) {
        std::fprintf(stderr, "%s\n", failure);
        return 1;
    }
    reset();
    recorded = record(conn, file, run);
    if (!recorded.ok) {
        std::fprintf(stderr, "%s\n", failure);
        return 1;
    }
    if (expert)
        expert(recorded.plan, conn);
    const uint64_t bare = bareDigest(file, recorded, resetOn);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%s ", title.c_str());
    printPlan(recorded, bare);
    PrintInTurns(reporter, program, (std::string(what) + " against the bare prepared writes").c_str(), 2);
    return sameWork::exitStatus();
}

} // namespace writtenRows
