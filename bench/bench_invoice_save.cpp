// Saving a stored 50-line price-list invoice and issuing its goods from stock (three lots
// of one piece for each item), beside an expert's program that writes the same rows with
// a prepared statement per table and kind of write (bound and stepped) in the program's
// own transactions. The rows are those the program wrote, recorded once (SQLite's update
// and commit hooks) with the values they ended with; after one run of each side from the
// same state the written tables of both are compared by a digest. Between two runs the
// lots get their pieces back and the issue goes, on both sides alike and outside the time.
#include "bare_engine.h"

#include "common/modMain_state.h"
#include "common/stockKeeping.h"
#include "data/modData.h"
#include "invoices/frmFakturyAktVyf.h"
#include "platform/db/dao_internal.h"
#include "platform/db/jetsql.h"
#include "warehouse/modStockLedger.h"

#include "platform/db/rownumber.h"

#include <QFile>
#include <QPointer>

#include "ratio_reporter.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kLines = 50;
QString g_file;
QPointer<frmFakturyAktVyf> g_editor;

const char *const kRestock[] = {
    "UPDATE M_SkladB SET VydejMJ = 0, ZasobaMJ = PrijemMJ, VydejKC = 0, ZasobaKC = PrijemKC",
    "UPDATE M_SkladA SET VydejMJ = 0, ZasobaMJ = PrijemMJ, VydejKC = 0, ZasobaKC = PrijemKC, ZbyvaVydatMJ = 0",
    "DELETE FROM M_PohybC",
    "DELETE FROM M_PohybB WHERE Inter IN (SELECT Inter FROM M_PohybA WHERE PV = 'V')",
    "DELETE FROM M_PohybA WHERE PV = 'V'",
    "DELETE FROM S_Aktualizace",
};

void restock()
{
    for (const char *sql : kRestock)
        modMain::gDatabase->Execute(QString::fromLatin1(sql), platform::db::dbFailOnError);
}

QString item(int i) { return QStringLiteral("I%1").arg(i, 2, 10, QLatin1Char('0')); }

void makeFile()
{
    auto ws = platform::db::Workspace::create();
    auto db = ws->CreateDatabase(g_file);
    modData::CreateNewStructures(*db);
    db->Close();
    ws->Close();
    ProgramSession s(g_file);
    const auto exec = [](const QString &sql) { modMain::gDatabase->Execute(sql, platform::db::dbFailOnError); };
    exec(QStringLiteral("insert into S_Param (Inter, CenikDPH, EvidenceSkladu, PrijDoklad, VydDoklad) values (1000, False, True, 1, 1)"));
    exec(QStringLiteral("insert into S_CisB (Ciselnik, Tridit, Hodnota, Ext2) values ('dan', 1, '21', '2024')"));
    exec(QStringLiteral("insert into S_CisB (Ciselnik, Tridit, Hodnota) values ('mena', 1, 'Kč')"));
    exec(QStringLiteral("insert into F_VyfA (Inter, Rok, Smer, TypFa, DruhFa, Dph, Mena, Faktura) values "
                        "(1, 2026, 'V', 'K', 'F', True, 'Kč', 'FV1')"));
    for (int i = 1; i <= kLines; ++i) {
        exec(QStringLiteral("insert into M_Cenik (Ident, Nazev, mj, CenaS, CenaN) values ('%1', 'Zboží %1', 'ks', 20, 6)").arg(item(i)));
        exec(QStringLiteral("insert into F_VyfB (Inter, Radek, Ident, Pozn, Mnozstvi, MJ, KcMJ, KcMJDan, KcSleva, ProcDane, KcDan, Kc) "
                            "values (1, %1, '%2', 'Zboží %2', 3, 'ks', 20, 24.2, 20, 21, 12.6, 60)")
                 .arg(i)
                 .arg(item(i)));
        for (double price : {5.0, 6.0, 7.0})
            if (!modStockLedger::postReceipt({QDate(2026, 1, 1), {}, {}, {}}, {{item(i), 1, price, std::nullopt, QStringLiteral("ks")}})
                     .ok())
                std::exit(1);
    }
}

bool saveAndIssue()
{
    frmFakturyAktVyf &f = *g_editor;
    f.bChanged = true;
    f.SaveInvoice();
    return f.bSaved && f.PostStockIssue();
}

// What one run of the program wrote: per transaction, the rows of the data file's tables
// (by rowid) it inserted, updated or deleted, in the order it first touched them.
struct Touch {
    std::string table;
    int64_t rowid;
    int op;
};
std::vector<std::vector<Touch>> g_written(1);

void onUpdate(void *, int op, const char *schema, const char *table, sqlite3_int64 rowid)
{
    if (std::strcmp(schema, "main") == 0)
        g_written.back().push_back({table, rowid, op});
}

int onCommit(void *)
{
    if (!g_written.back().empty())
        g_written.emplace_back();
    return 0;
}

struct Column {
    std::string name;
    bool rowNumber;
};

std::vector<Column> columnsOf(sqlite3 *db, const std::string &table)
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

std::vector<std::string> keyOf(sqlite3 *db, const std::string &table)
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
OwnedRow readRow(sqlite3 *db, const std::string &table, const std::vector<std::string> &names, int64_t rowid)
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

// One write of the bare side: a prepared statement of the plan and the values it binds.
struct Write {
    int statement;
    OwnedRow values;
};

struct BarePlan {
    std::vector<std::string> sql;                 // the prepared statements
    std::vector<std::vector<Write>> transactions;  // in the program's order
    size_t rows = 0;
};

// The bare side's writes: per transaction the rows the program deleted (by key, or by
// rowid in a keyless table), then those it inserted and those it updated, each with the
// values it ended with. `before` holds the file as it was before the program's run.
BarePlan planWrites(sqlite3 *before, sqlite3 *after)
{
    BarePlan plan;
    std::map<std::string, int> statementOf;
    const auto statement = [&](const std::string &sql) {
        const auto [it, made] = statementOf.emplace(sql, int(plan.sql.size()));
        if (made)
            plan.sql.push_back(sql);
        return it->second;
    };
    std::set<std::pair<std::string, int64_t>> written;  // an earlier transaction's insert or update with the last values
    for (const std::vector<Touch> &tx : g_written) {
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
                    id.values.push_back(nullptr);
                    sqlite3_stmt *st = nullptr;
                    sqlite3_prepare_v2(before, "SELECT ?1", -1, &st, nullptr);
                    sqlite3_bind_int64(st, 1, t.rowid);
                    sqlite3_step(st);
                    id.values[0] = sqlite3_value_dup(sqlite3_column_value(st, 0));
                    sqlite3_finalize(st);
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
                sqlite3_stmt *st = nullptr;
                sqlite3_prepare_v2(before, "SELECT ?1", -1, &st, nullptr);
                sqlite3_bind_int64(st, 1, t.rowid);
                sqlite3_step(st);
                now.values.push_back(sqlite3_value_dup(sqlite3_column_value(st, 0)));
                sqlite3_finalize(st);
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

// The tables the program wrote, every column but the hidden row number, in a stable order.
uint64_t digest(sqlite3 *db)
{
    std::set<std::string> tables;
    for (const auto &tx : g_written)
        for (const Touch &t : tx)
            tables.insert(t.table);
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

BarePlan g_plan;

sqlite3 *openBare()
{
    sqlite3 *db = nullptr;
    sqlite3_open(g_file.toUtf8().constData(), &db);
    platform::db::registerJetFunctions(db);
    sqlite3_busy_timeout(db, 4000);
    return db;
}

// The plan's writes, each transaction begun as the program begins its own.
bool writePlan(sqlite3 *db, const std::vector<sqlite3_stmt *> &statements)
{
    for (const std::vector<Write> &tx : g_plan.transactions) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const Write &w : tx) {
            sqlite3_stmt *st = statements[size_t(w.statement)];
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

std::vector<sqlite3_stmt *> preparePlan(sqlite3 *db)
{
    std::vector<sqlite3_stmt *> statements;
    for (const std::string &sql : g_plan.sql) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "SQLite refused %s: %s\n", sql.c_str(), sqlite3_errmsg(db));
        statements.push_back(st);
    }
    return statements;
}

void BM_SaveAndIssue(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        restock();
        state.ResumeTiming();
        if (!saveAndIssue()) {
            state.SkipWithError("the save or the issue failed");
            break;
        }
    }
}
BENCHMARK(BM_SaveAndIssue)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BarePreparedWrites(benchmark::State &state)
{
    sqlite3 *db = openBare();
    const std::vector<sqlite3_stmt *> statements = preparePlan(db);
    for (auto _ : state) {
        state.PauseTiming();
        for (const char *sql : kRestock)
            sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        state.ResumeTiming();
        if (!writePlan(db, statements)) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
    }
    for (sqlite3_stmt *st : statements)
        sqlite3_finalize(st);
    sqlite3_close(db);
}
BENCHMARK(BM_BarePreparedWrites)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    BenchmarkRun run(argc, argv);
    g_file = run.dataFile();
    makeFile();
    ProgramSession session(g_file);
    modMain::gPriceFormat = QStringLiteral("#0.00");
    modMain::gDefaultVatRate = 21;
    modMain::gUserLogin = QStringLiteral("admin");
    modMain::gStation = QStringLiteral("BENCH");
    modMain::gTempSuffix = QStringLiteral("admin");
    modMain::gStockKeeping = true;
    g_editor = new frmFakturyAktVyf;
    g_editor->setFunkce(invoiceRecord::Update);
    g_editor->setSmer(QStringLiteral("V"));
    g_editor->Aktualizace(1);
    g_editor->Load();
    // The second run recorded (the first makes the working table that later saves empty
    // and fill again): the rows the program wrote for the save and the issue, and how.
    sqlite3 *conn = modMain::gDatabase->impl().conn->db;
    restock();
    if (!saveAndIssue())
        return 1;
    restock();
    const QString beforeFile = run.dataFile() + QStringLiteral(".before");
    {
        sqlite3 *copy = nullptr;
        sqlite3_open(beforeFile.toUtf8().constData(), &copy);
        sqlite3_backup *b = sqlite3_backup_init(copy, "main", conn, "main");
        sqlite3_backup_step(b, -1);
        sqlite3_backup_finish(b);
        sqlite3_close(copy);
    }
    sqlite3_update_hook(conn, onUpdate, nullptr);
    sqlite3_commit_hook(conn, onCommit, nullptr);
    const bool ok = saveAndIssue();
    sqlite3_update_hook(conn, nullptr, nullptr);
    sqlite3_commit_hook(conn, nullptr, nullptr);
    if (!ok) {
        std::fprintf(stderr, "the save or the issue failed\n");
        return 1;
    }
    if (g_written.back().empty())
        g_written.pop_back();
    const uint64_t programDigest = digest(conn);
    {
        sqlite3 *before = nullptr;
        sqlite3_open_v2(beforeFile.toUtf8().constData(), &before, SQLITE_OPEN_READONLY, nullptr);
        platform::db::registerJetFunctions(before);
        g_plan = planWrites(before, conn);
        sqlite3_close(before);
        QFile::remove(beforeFile);
    }
    // The bare side once from the same state: the same rows?
    uint64_t bareDigest = 0;
    {
        restock();
        sqlite3 *db = openBare();
        std::vector<sqlite3_stmt *> statements = preparePlan(db);
        if (!writePlan(db, statements))
            std::fprintf(stderr, "the bare writes failed: %s\n", sqlite3_errmsg(db));
        bareDigest = digest(db);
        for (sqlite3_stmt *st : statements)
            sqlite3_finalize(st);
        sqlite3_close(db);
    }

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double program = reporter.time("BM_SaveAndIssue");
    const double bare = reporter.time("BM_BarePreparedWrites");
    std::printf("\n%d-line price-list invoice saved and issued over 3 lots per item. The bare side writes the same %zu "
                "rows with %zu prepared statements in the program's %zu transactions; after one run of each from the same "
                "state the written tables %s by digest.\n",
                kLines, g_plan.rows, g_plan.sql.size(), g_plan.transactions.size(),
                programDigest == bareDigest ? "are the same" : "DIFFER");
    if (bare > 0)
        std::printf("  save and issue: %.1f ms, %.2f x the bare prepared writes (%.1f ms), aim 2 x; processor time %.2f x\n",
                    program, program / bare, bare,
                    reporter.cpuTime("BM_SaveAndIssue") / reporter.cpuTime("BM_BarePreparedWrites"));
    g_editor->bChanged = false;
    g_editor->Unload();
    return 0;
}
