// Posting stock documents through the ledger, beside bare sqlite3 statements (prepared
// once) that read the same lots and write the same rows in one transaction each:
// an issue of 3 pieces taking 3 lots of an item with 100,000 lots, (a) all of them with
// stock, (b) all but the last 10 empty; the same issue from an item of 10 lots; and a
// receipt of one line. Between two issues the 3 lots get their piece back, on both sides
// alike and outside the time. Before the runs each side posts the three issues and the
// receipt on a copy of its own of the same file, and the tables the ledger wrote are
// compared by digest.

#include "common/modMain_state.h"
#include "data/modData.h"
#include "platform/db/dao.h"
#include "platform/db/dao_internal.h"
#include "platform/db/jetsql.h"
#include "rules/modStockLedger.h"

#include <QDate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "ratio_reporter.h"
#include "written_rows.h"
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

using namespace platform::db;
using namespace modStockLedger;

namespace {

constexpr int kLots = 100000;
QString g_file;

void check(int rc, sqlite3 *db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

sqlite3 *openBare()
{
    sqlite3 *db = nullptr;
    check(sqlite3_open(g_file.toUtf8().constData(), &db), db);
    registerJetFunctions(db);  // the schema's text columns name the Czech collation
    useProgramPageCache(db);
    sqlite3_busy_timeout(db, 4000);
    return db;
}

void exec(sqlite3 *db, const char *sql) { check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db); }

// Items A (100,000 lots, each 1 piece), B (100,000 lots, the last 10 with 1 piece),
// C (10 lots, each 1 piece) and R (no lot yet, for the receipts).
void makeFile()
{
    {
        auto ws = Workspace::create();
        auto db = ws->CreateDatabase(g_file);
        modData::CreateNewStructures(*db);
        db->Execute(QStringLiteral("INSERT INTO S_Param (Inter, PrijDoklad, VydDoklad) VALUES (1, 1, 1)"), dbFailOnError);
        db->Close();
        ws->Close();
    }
    sqlite3 *db = openBare();
    exec(db, "BEGIN");
    sqlite3_stmt *lot = nullptr;
    check(sqlite3_prepare_v2(db, "INSERT INTO M_SkladB (Ident, Radek, StavMJ, PrijemMJ, VydejMJ, ZasobaMJ, StavKC, PrijemKC, VydejKC, ZasobaKC, Cena) "
                                 "VALUES (?1, ?2, 0, 1, ?3, ?4, 0, ?5, ?6, ?7, ?5)", -1, &lot, nullptr), db);
    const auto addLots = [&](const char *item, int count, int withStock) {
        double stock = 0;
        for (int r = 1; r <= count; ++r) {
            const bool full = r > count - withStock;
            const double price = 10 + r % 7;
            sqlite3_bind_text(lot, 1, item, -1, SQLITE_STATIC);
            sqlite3_bind_int(lot, 2, r);
            sqlite3_bind_double(lot, 3, full ? 0 : 1);
            sqlite3_bind_double(lot, 4, full ? 1 : 0);
            sqlite3_bind_double(lot, 5, price);
            sqlite3_bind_double(lot, 6, full ? 0 : price);
            sqlite3_bind_double(lot, 7, full ? price : 0);
            check(sqlite3_step(lot), db);
            sqlite3_reset(lot);
            stock += full ? 1 : 0;
        }
        const QString totals = QStringLiteral("INSERT INTO M_SkladA (Ident, StavMJ, PrijemMJ, VydejMJ, ZasobaMJ, StavKC, PrijemKC, VydejKC, ZasobaKC, "
                                              "CenaPr, ZbyvaVydatMJ) VALUES ('%1', 0, %2, %3, %4, 0, 0, 0, 0, 0, 0)")
                                   .arg(QLatin1String(item))
                                   .arg(count)
                                   .arg(count - stock)
                                   .arg(stock);
        exec(db, totals.toUtf8().constData());
    };
    addLots("A", kLots, kLots);
    addLots("B", kLots, 10);
    addLots("C", 10, 10);
    exec(db, "INSERT INTO M_SkladA (Ident, StavMJ, PrijemMJ, VydejMJ, ZasobaMJ, StavKC, PrijemKC, VydejKC, ZasobaKC, CenaPr, ZbyvaVydatMJ) "
             "VALUES ('R', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
    sqlite3_finalize(lot);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// Gives the 3 lots that an issue took their piece back (outside the time).
class Restock {
public:
    Restock() : db_(openBare())
    {
        check(sqlite3_prepare_v2(db_, "UPDATE M_SkladB SET VydejMJ = VydejMJ - 1, ZasobaMJ = 1, VydejKC = VydejKC - Cena, ZasobaKC = Cena "
                                      "WHERE Ident = ?1 AND ZasobaMJ = 0 AND Radek > ?2 AND Radek <= ?2 + 3", -1, &st_, nullptr), db_);
    }
    ~Restock()
    {
        sqlite3_finalize(st_);
        sqlite3_close(db_);
    }
    void operator()(const char *item, int firstLot)
    {
        sqlite3_bind_text(st_, 1, item, -1, SQLITE_STATIC);
        sqlite3_bind_int(st_, 2, firstLot - 1);
        check(sqlite3_step(st_), db_);
        sqlite3_reset(st_);
    }

private:
    sqlite3 *db_;
    sqlite3_stmt *st_ = nullptr;
};

// The first lot the issue of each item takes.
int firstLot(const char *item) { return item[0] == 'B' ? kLots - 9 : 1; }

// The same reads and writes with statements prepared once.
class Bare {
public:
    Bare() : db_(openBare())
    {
        const char *sql[] = {
            "BEGIN IMMEDIATE",
            "COMMIT",
            "UPDATE S_Param SET Inter = Inter + 1 RETURNING Inter - 1",
            "SELECT Doklad FROM M_PohybA WHERE PV = ?1 ORDER BY Doklad DESC LIMIT 1",
            "SELECT ZasobaMJ FROM M_SkladA WHERE Ident = ?1",
            "SELECT Radek, ZasobaMJ, Cena FROM M_SkladB WHERE Ident = ?1 AND ZasobaMJ > 0 AND Radek > ?2 ORDER BY Radek LIMIT 8",
            "UPDATE M_SkladB SET VydejMJ = VydejMJ + ?3, ZasobaMJ = ZasobaMJ - ?3, VydejKC = VydejKC + ?4, ZasobaKC = ZasobaKC - ?4 WHERE Ident = ?1 AND Radek = ?2",
            "INSERT INTO M_PohybC (Inter, Radek, RadekSkladu, Mnozstvi) VALUES (?1, ?2, ?3, ?4)",
            "UPDATE M_SkladA SET VydejMJ = VydejMJ + ?2, ZasobaMJ = ZasobaMJ - ?2, VydejKC = VydejKC + ?3, ZasobaKC = ZasobaKC - ?3, Vydej = ?4 WHERE Ident = ?1",
            "UPDATE M_SkladA SET CenaPr = ZasobaKC / ZasobaMJ WHERE Ident = ?1 AND ZasobaMJ <> 0",
            "INSERT INTO M_PohybB (Inter, Radek, Ident, Mnozstvi, MJ, Cena, Faktura, RadekSkladu) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
            "INSERT INTO M_PohybA (Inter, Doklad, Datum, PV, ICO, Faktura, Cena, Pozn) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
            "UPDATE M_SkladA SET PrijemMJ = PrijemMJ + ?2, ZasobaMJ = ZasobaMJ + ?2, PrijemKC = PrijemKC + ?3, ZasobaKC = ZasobaKC + ?3, Prijem = ?4 WHERE Ident = ?1",
            "SELECT Radek FROM M_SkladB WHERE Ident = ?1 ORDER BY Radek DESC LIMIT 1",
            "INSERT INTO M_SkladB (Ident, Radek, StavMJ, PrijemMJ, VydejMJ, ZasobaMJ, StavKC, PrijemKC, VydejKC, ZasobaKC, Cena) VALUES (?1, ?2, 0, ?3, 0, ?3, 0, ?4, 0, ?4, ?5)",
        };
        for (const char *s : sql) {
            sqlite3_stmt *st = nullptr;
            check(sqlite3_prepare_v3(db_, s, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr), db_);
            st_.push_back(st);
        }
    }
    ~Bare()
    {
        for (sqlite3_stmt *st : st_)
            sqlite3_finalize(st);
        sqlite3_close(db_);
    }
    enum { Begin, Commit, Counter, Doklad, Totals, Lots, Lot, Consumed, Issued, Average, Line, Head, Received, LastLot, NewLot };

    // Binds, steps to the end and resets; returns the first row's first column.
    template <class... A>
    double run(int which, A... args)
    {
        sqlite3_stmt *st = st_[size_t(which)];
        int i = 0;
        (bind(st, ++i, args), ...);
        double first = 0;
        int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW)
            first = sqlite3_column_double(st, 0);
        while (rc == SQLITE_ROW)
            rc = sqlite3_step(st);
        check(rc, db_);
        sqlite3_reset(st);
        return first;
    }
    sqlite3_stmt *statement(int which) { return st_[size_t(which)]; }

    void issue(const char *item)
    {
        const double day = 46366;  // 10.12.2026 as Jet counts days, the document's date
        run(Begin);
        const int inter = int(run(Counter));
        run(Totals, item);
        double rest = 3, w = 0;
        int after = 0;
        std::vector<std::pair<int, double>> taken;
        while (rest > 0) {
            sqlite3_stmt *st = statement(Lots);
            bind(st, 1, item);
            bind(st, 2, after);
            std::vector<std::tuple<int, double, double>> batch;
            while (sqlite3_step(st) == SQLITE_ROW)
                batch.emplace_back(sqlite3_column_int(st, 0), sqlite3_column_double(st, 1), sqlite3_column_double(st, 2));
            sqlite3_reset(st);
            if (batch.empty())
                break;
            for (const auto &[lot, inLot, price] : batch) {
                if (rest <= 0)
                    break;
                const double g = std::min(inLot, rest);
                run(Lot, item, lot, g, price * g);
                run(Consumed, inter, 1, lot, g);
                w = double(std::llround((w + price * g) * 10000)) / 10000;
                rest -= g;
                after = lot;
            }
        }
        run(Issued, item, 3.0, w, today_);
        run(Average, item);
        run(Line, inter, 1, item, 3.0, "ks", w, "", 0);
        const int doklad = int(run(Doklad, "V")) + 1;
        run(Head, inter, doklad, day, "V", "", "", w, "");
        run(Commit);
    }
    void receipt()
    {
        const double day = 46366;
        run(Begin);
        const int inter = int(run(Counter));
        const int doklad = int(run(Doklad, "P")) + 1;
        run(Received, "R", 3.0, 37.5, today_);
        run(Average, "R");
        const int lot = int(run(LastLot, "R")) + 1;
        run(NewLot, "R", lot, 3.0, 37.5, 12.5);
        run(Line, inter, 1, "R", 3.0, "ks", 12.5, "FA-1", lot);
        run(Head, inter, doklad, day, "P", "12345678", "FA-1", 37.5, "");
        run(Commit);
    }

private:
    static void bind(sqlite3_stmt *st, int i, int v) { sqlite3_bind_int(st, i, v); }
    static void bind(sqlite3_stmt *st, int i, double v) { sqlite3_bind_double(st, i, v); }
    static void bind(sqlite3_stmt *st, int i, const char *v) { sqlite3_bind_text(st, i, v, -1, SQLITE_STATIC); }
    sqlite3 *db_;
    std::vector<sqlite3_stmt *> st_;
    // An item's last receipt and issue are the day of posting, as Jet counts days.
    const double today_ = double(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
};

// The pairs in turns, each side on a connection of its own: an issue restocked after it
// outside the time, a receipt as it comes.
struct LedgerSession {
    LedgerSession()
    {
        modMain::gWorkspace = Workspace::create();
        modMain::gDatabase = modMain::gWorkspace->OpenDatabase(g_file);
    }
    ~LedgerSession()
    {
        modMain::gDatabase->Close();
        modMain::gDatabase.reset();
        modMain::gWorkspace.reset();
    }
};
TurnSide ledgerIssueSide(const char *item, Restock &restock)
{
    return {{}, [item] {
                return postIssue({QDate(2026, 12, 10), {}, {}, {}},
                                 {StockLine{QString::fromLatin1(item), 3, 0, std::nullopt, QStringLiteral("ks")}})
                    .ok();
            },
            [item, &restock] { restock(item, firstLot(item)); }};
}
void issueInTurns(benchmark::State &state, const char *item)
{
    LedgerSession session;
    Restock restock;
    Bare bare;
    runSidesInTurns(state, ledgerIssueSide(item, restock),
                    {{}, [&] {
                         bare.issue(item);
                         return true;
                     },
                     [&] { restock(item, firstLot(item)); }},
                    "issue not posted");
}
void BM_InTurnsIssueAllStocked(benchmark::State &s) { issueInTurns(s, "A"); }
void BM_InTurnsIssueLastTenStocked(benchmark::State &s) { issueInTurns(s, "B"); }
// The ledger's issue from an item of 100,000 lots, the last 10 stocked, against one from
// an item of 10 lots.
void BM_InTurnsIssueManyLots(benchmark::State &state)
{
    LedgerSession session;
    Restock restock;
    runSidesInTurns(state, ledgerIssueSide("B", restock), ledgerIssueSide("C", restock), "issue not posted");
}
void BM_InTurnsReceipt(benchmark::State &state)
{
    LedgerSession session;
    Bare bare;
    runSidesInTurns(state,
                    {{}, [] {
                         return postReceipt({QDate(2026, 12, 10), QStringLiteral("12345678"), QStringLiteral("FA-1"), {}},
                                            {StockLine{QStringLiteral("R"), 3, 12.5, std::nullopt, QStringLiteral("ks")}})
                             .ok();
                     }},
                    {{}, [&] {
                         bare.receipt();
                         return true;
                     }},
                    "receipt not posted");
}
BENCHMARK(BM_InTurnsIssueAllStocked)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_InTurnsIssueLastTenStocked)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_InTurnsIssueManyLots)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_InTurnsReceipt)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

// The same documents posted by each side on a copy of its own of the file: the tables
// the ledger wrote and the digest of each side's.
struct Written {
    std::set<std::string> tables;
    std::set<std::string> differ;  // "table=digest" of the program's tables the bare side left otherwise
    uint64_t program = 0, bare = 0;
};

Written postBothSides(const QTemporaryDir &dir)
{
    const QString original = g_file;
    const QString programFile = dir.filePath(QStringLiteral("program.mdb")), bareFile = dir.filePath(QStringLiteral("bare.mdb"));
    {
        sqlite3 *db = openBare();
        writtenRows::copyFile(db, programFile);
        writtenRows::copyFile(db, bareFile);
        sqlite3_close(db);
    }
    Written w;
    g_file = programFile;
    modMain::gWorkspace = Workspace::create();
    modMain::gDatabase = modMain::gWorkspace->OpenDatabase(g_file);
    {
        sqlite3 *conn = modMain::gDatabase->impl().conn->db;
        writtenRows::Recorder recorder(conn);
        const StockHead issue{QDate(2026, 12, 10), {}, {}, {}};
        bool ok = true;
        for (const char *item : {"A", "B", "C"})
            ok = ok && postIssue(issue, {StockLine{QString::fromLatin1(item), 3, 0, std::nullopt, QStringLiteral("ks")}}).ok();
        ok = ok && postReceipt({QDate(2026, 12, 10), QStringLiteral("12345678"), QStringLiteral("FA-1"), {}},
                               {StockLine{QStringLiteral("R"), 3, 12.5, std::nullopt, QStringLiteral("ks")}})
                       .ok();
        recorder.stop();
        w.tables = writtenRows::tablesOf(recorder.written);
        if (ok)
            w.program = writtenRows::digest(conn, w.tables);
        for (const std::string &t : w.tables)
            w.differ.insert(t + "=" + std::to_string(writtenRows::digest(conn, {t})));  // what the bare side leaves alike goes
    }
    modMain::gDatabase->Close();
    modMain::gDatabase.reset();
    modMain::gWorkspace.reset();
    g_file = bareFile;
    {
        Bare bare;
        for (const char *item : {"A", "B", "C"})
            bare.issue(item);
        bare.receipt();
    }
    sqlite3 *db = openBare();
    w.bare = writtenRows::digest(db, w.tables);
    for (const std::string &t : w.tables)
        w.differ.erase(t + "=" + std::to_string(writtenRows::digest(db, {t})));
    sqlite3_close(db);
    g_file = original;
    return w;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    g_file = dir.filePath(QStringLiteral("ZuqData.mdb"));
    makeFile();
    const Written written = postBothSides(dir);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::string tables;
    for (const std::string &t : written.tables)
        tables += (tables.empty() ? "" : ", ") + t;
    std::printf("\nOne document a transaction; both sides read the same lots and write the same rows: after the three "
                "issues and the receipt on copies of the same file the tables the ledger wrote (%s) %s by digest.\n",
                tables.c_str(), written.program && written.program == written.bare ? "are the same" : "DIFFER");
    for (const std::string &t : written.differ)
        std::printf("  the bare side left %s otherwise\n", t.substr(0, t.find('=')).c_str());
    if (!sameWork::check(written.program && written.program == written.bare,
                         "the tables the ledger and the bare side wrote differ by digest"))
        return sameWork::exitStatus();
    // Each side's time is mostly its commit's wait for the disk: the processor time beside it.
    PrintInTurns(reporter, "BM_InTurnsIssueAllStocked", "issue of 3 lots, 100,000 lots all stocked, against bare sqlite3", 3);
    PrintInTurns(reporter, "BM_InTurnsIssueLastTenStocked", "issue of 3 lots, 100,000 lots, last 10 stocked, against bare sqlite3", 3);
    PrintInTurns(reporter, "BM_InTurnsReceipt", "receipt of one line against bare sqlite3", 3);
    PrintInTurns(reporter, "BM_InTurnsIssueManyLots",
                 "issue, 100,000 lots, last 10 stocked, against an item of 10 lots (the same ledger)", 1.5);
    return sameWork::exitStatus();
}
