#pragma once

// What the benchmarks share: the program's run state over a data file, and the bare
// engine's side of a ratio (a statement through sqlite3 directly, every field of every
// row read).

#include "rules/modMain_care.h"
#include "common/gridCellEditor.h"
#include "common/modFilter.h"
#include "common/modMain.h"
#include "common/modRegistry.h"
#include "common/waitwindows.h"
#include "data/modData.h"
#include "platform/forms/forms.h"
#include "platform/forms/modaldriver.h"
#include "platform/forms/overview.h"
#include "platform/db/dao.h"
#include "platform/db/dao_internal.h"
#include "platform/db/jetsql.h"
#include "platform/db/listread.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <ctime>
#include <fstream>
#include <functional>
#include <type_traits>
#include <vector>

// The run of a benchmark program: offscreen, with a home and a registry stand-in of its
// own in a temporary folder, which also holds the data file.
class BenchmarkRun {
public:
    BenchmarkRun(int &argc, char **argv)
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("HOME", dir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/config")).toUtf8());
        app = std::make_unique<QApplication>(argc, argv);
        modMain::gInstallRegKey = QStringLiteral("Software\\Zuq\\Tarvolin\\bench\\");
        modRegistry::CreateRegistryKey(QStringLiteral("Instalace"), platform::Variant(QStringLiteral("1")));
    }
    ~BenchmarkRun() { modMain::RemovePrivateTempFolder(); }
    QString dataFile() const { return dir.filePath(QStringLiteral("ZuqData.mdb")); }

private:
    QTemporaryDir dir;
    std::unique_ptr<QApplication> app;
};

// The data file as the program's database for one benchmark.
struct ProgramSession {
    explicit ProgramSession(const QString &file)
    {
        ws = platform::db::Workspace::create();
        db = ws->OpenDatabase(file);
        modMain::gWorkspace = ws;
        modMain::gDatabase = db;
    }
    ~ProgramSession()
    {
        modMain::gDatabase.reset();
        modMain::gWorkspace.reset();
    }
    std::shared_ptr<platform::db::Workspace> ws;
    std::shared_ptr<platform::db::Database> db;
};

// A new data file with the program's tables, open in its own workspace.
struct NewDataFile {
    explicit NewDataFile(const QString &file)
    {
        ws = platform::db::Workspace::create();
        db = ws->CreateDatabase(file);
        modData::CreateNewStructures(*db);
    }
    ~NewDataFile()
    {
        db->Close();
        ws->Close();
    }
    std::shared_ptr<platform::db::Workspace> ws;
    std::shared_ptr<platform::db::Database> db;
};

// The column menu of an overview's header answered with one filter (operator and
// value), for as long as it lives.
class FilterAnswer : public modFilter::ColumnMenu {
public:
    FilterAnswer(QString op, QString value) : op_(std::move(op)), value_(std::move(value)) { modFilter::setColumnMenu(this); }
    ~FilterAnswer() override { modFilter::setColumnMenu(nullptr); }
    void popup(const QString &, bool) override
    {
        auto &s = platform::forms::filterSortState();
        s.gFilterRefine = false;
        s.gFilterOperator = op_;
        s.gFilterValue = value_;
    }

private:
    QString op_, value_;
};

// Runs the statement and hands every field of every row to `value`, one call into the
// statement a value as the program's reader makes; the number of rows, or -1 when SQLite
// refuses the statement.
template <typename F> long forEveryValue(sqlite3 *db, const char *sql, F &&value)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        return -1;
    long rows = 0;
    const int cols = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < cols; ++c)
            value(sqlite3_column_value(st, c));
    }
    sqlite3_finalize(st);
    return rows;
}

// Runs the statement and reads every field of every row; the number of rows, or -1
// when SQLite refuses the statement.
inline long readEveryRow(sqlite3 *db, const char *sql)
{
    int64_t sum = 0;
    const long rows = forEveryValue(db, sql, [&sum](sqlite3_value *v) {
        switch (sqlite3_value_type(v)) {
        case SQLITE_TEXT: sum += sqlite3_value_bytes(v) + *sqlite3_value_text(v); break;
        case SQLITE_INTEGER: sum += sqlite3_value_int64(v); break;
        case SQLITE_FLOAT: sum += int64_t(sqlite3_value_double(v)); break;
        default: break;
        }
    });
    benchmark::DoNotOptimize(sum);
    return rows;
}

// A field as the bare side keeps it: its kind (SQLite's storage class) and its 8 bytes,
// a text's or a blob's bytes where they lie in the store.
struct BareCell {
    int kind = SQLITE_NULL;
    uint64_t bits = 0;
    const char *bytes = nullptr;
    bool isNull() const { return kind == SQLITE_NULL; }
    bool hasBytes() const { return kind == SQLITE_TEXT || kind == SQLITE_BLOB; }
    int64_t integer() const
    {
        int64_t i;
        std::memcpy(&i, &bits, 8);
        return i;
    }
    double real() const
    {
        double d;
        std::memcpy(&d, &bits, 8);
        return d;
    }
    // A text's or a blob's bytes; none for another kind.
    std::string_view text() const { return hasBytes() ? std::string_view(bytes, size_t(bits >> 32)) : std::string_view(); }
};

// A list's rows as the bare side keeps them, the way the grid's row store keeps its own:
// a kind and 8 bytes a cell, a number in its bytes, a text or a blob as its offset and
// length in one buffer that holds the bytes of every text one after another. Emptied,
// its buffers keep their memory for the next read.
struct BareStore {
    int ncols = 0;
    long rows = 0;
    std::vector<uint64_t> cells;
    std::vector<uint8_t> kinds;
    std::vector<char> text;
    void clear()
    {
        rows = 0;
        cells.clear();
        kinds.clear();
        text.clear();
    }
    BareCell at(long row, int col) const
    {
        const size_t i = size_t(row) * size_t(ncols) + size_t(col);
        BareCell c{kinds[i], cells[i], nullptr};
        if (c.hasBytes())
            c.bytes = text.data() + (c.bits & 0xffffffffu);
        return c;
    }
};

// The statement's rows read into the store, every field of every row, row after row,
// after the rows it holds (of the same columns); the number of rows read, or -1 when
// SQLite refuses the statement or fails in a step, or its texts pass the 4 GiB offsets
// hold.
inline long readRowsInto(sqlite3 *db, const char *sql, BareStore &store)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        return -1;
    const int cols = sqlite3_column_count(st);
    if (store.rows > 0 && store.ncols != cols) {
        sqlite3_finalize(st);
        return -1;
    }
    store.ncols = cols;
    long rows = 0;
    int stepped;
    while ((stepped = sqlite3_step(st)) == SQLITE_ROW) {
        for (int c = 0; c < cols; ++c) {
            sqlite3_value *v = sqlite3_column_value(st, c);
            const int t = sqlite3_value_type(v);
            uint64_t cell = 0;
            switch (t) {
            case SQLITE_INTEGER: {
                const int64_t i = sqlite3_value_int64(v);
                std::memcpy(&cell, &i, 8);
                break;
            }
            case SQLITE_FLOAT: {
                const double d = sqlite3_value_double(v);
                std::memcpy(&cell, &d, 8);
                break;
            }
            case SQLITE_TEXT: case SQLITE_BLOB: {
                const char *b = t == SQLITE_TEXT ? reinterpret_cast<const char *>(sqlite3_value_text(v))
                                                 : static_cast<const char *>(sqlite3_value_blob(v));
                const size_t n = size_t(sqlite3_value_bytes(v));
                if (store.text.size() + n > 0xffffffffu) {
                    sqlite3_finalize(st);
                    return -1;
                }
                cell = uint64_t(store.text.size()) | (uint64_t(n) << 32);
                store.text.insert(store.text.end(), b, b + n);
                break;
            }
            default: break;
            }
            store.cells.push_back(cell);
            store.kinds.push_back(uint8_t(t));
        }
        ++rows;
    }
    sqlite3_finalize(st);
    store.rows += rows;
    return stepped == SQLITE_DONE ? rows : -1;
}

// The bare read into a store as a benchmark: the store keeps its memory from pass to
// pass, emptied outside the timing; the rows in "rows".
inline void runBareRead(benchmark::State &state, sqlite3 *db, const char *sql)
{
    BareStore store;
    for (auto _ : state) {
        state.PauseTiming();
        store.clear();
        state.ResumeTiming();
        if (readRowsInto(db, sql, store) < 0) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
    }
    state.counters["rows"] = double(store.rows);
}

// The page cache every connection of the program has on a data file, given to a bare
// connection: the same pages kept in memory on both sides.
inline void useProgramPageCache(sqlite3 *db)
{
    const std::string cache = "PRAGMA main.cache_size=-" + std::to_string(platform::db::kListReadCacheKiB);
    sqlite3_exec(db, cache.c_str(), nullptr, nullptr, nullptr);
}

// A read-only connection of the bare side on a file as the program's list reads open
// theirs: with the program's functions and Czech collation, without SQLite's own locking,
// with the program's page cache.
inline sqlite3 *openBare(const QString &file)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    platform::db::registerJetFunctions(db);
    useProgramPageCache(db);
    return db;
}

// The bare engine's side of a ratio as a benchmark: the statement on the data file
// through sqlite3, with the program's functions and Czech collation, every field of
// every row read; the rows read in the counter "rows".
inline void runBareQuery(benchmark::State &state, const QString &file, const char *sql)
{
    sqlite3 *db = openBare(file);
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

// A Jet statement as the engine runs it on the database, with its bound values written
// into the text (the rewrite binds them).
inline std::string engineSql(platform::db::Database &db, const QString &jet)
{
    auto &d = db.impl();
    platform::db::SchemaView view(*d.conn, d.schema);
    const auto rw = platform::db::rewriteJetSql(jet, view);
    const QString &sql = rw.parts.front().sql;
    const auto &params = rw.parts.front().params;
    const auto literal = [&](size_t i) {
        const platform::Variant &v = params[i];
        if (v.isNull() || v.isEmpty())
            return QStringLiteral("NULL");
        if (v.isNumber())
            return QString::number(v.toDouble(), 'g', 17);
        return QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    };
    // Each parameter, "?" (the next) or "?N", outside quoted texts and names.
    QString out;
    QChar quote;
    size_t next = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('?')) {
            qsizetype j = i + 1;
            while (j < sql.size() && sql[j].isDigit())
                ++j;
            const size_t k = j > i + 1 ? size_t(sql.mid(i + 1, j - i - 1).toLongLong()) - 1 : next;
            next = k + 1;
            out += k < params.size() ? literal(k) : QStringLiteral("NULL");
            i = j - 1;
            continue;
        }
        out += c;
    }
    return out.toStdString();
}

// The middle value of the times (the mean of the two middle ones for an even count).
inline double medianOf(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The processor time of every thread of the process, in milliseconds: a list is read
// on a thread beside the one that fills the grid.
inline double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// A pass of one side of a ratio: its wall time in nanoseconds and the processor time of
// every thread of the process meanwhile, in milliseconds.
struct TimedPass {
    qint64 wallNs = 0;
    double cpuMs = 0;
};

// Times `f` on the wall clock and in processor time.
template <class F> TimedPass timedPass(F &&f)
{
    const double cpuFrom = processCpuMs();
    QElapsedTimer clock;
    clock.start();
    f();
    TimedPass p;
    p.wallNs = clock.nsecsElapsed();
    p.cpuMs = processCpuMs() - cpuFrom;
    return p;
}

// Both sides of a ratio timed in turns within one benchmark: one pass of each per
// iteration, the side that goes first alternating. The machine's own speed wanders over
// seconds, so two benchmarks run one after the other each meet a level of their own;
// passes side by side meet the same. `program` and `bare` each run one pass and return
// its wall time in nanoseconds, or a TimedPass with its processor time too (the
// program's side keeps its cleanup out of it). Counters: each side's median in
// milliseconds, the median of the pairs' ratios, the pairs; with processor times the
// same of those ("program_cpu_ms", "bare_cpu_ms", "cpu_pair_ratio").
template <class Program, class Bare>
void runInTurns(benchmark::State &state, Program program, Bare bare)
{
    const auto asPass = [](auto r) {
        if constexpr (std::is_same_v<decltype(r), TimedPass>)
            return r;
        else
            return TimedPass{qint64(r), -1};
    };
    std::vector<double> programMs, bareMs, ratios, programCpu, bareCpu, cpuRatios;
    bool programFirst = true;
    for (auto _ : state) {
        TimedPass p, b;
        if (programFirst) {
            p = asPass(program());
            b = asPass(bare());
        } else {
            b = asPass(bare());
            p = asPass(program());
        }
        programFirst = !programFirst;
        programMs.push_back(double(p.wallNs) / 1e6);
        bareMs.push_back(double(b.wallNs) / 1e6);
        ratios.push_back(b.wallNs > 0 ? double(p.wallNs) / double(b.wallNs) : 0);
        if (p.cpuMs >= 0 && b.cpuMs >= 0) {
            programCpu.push_back(p.cpuMs);
            bareCpu.push_back(b.cpuMs);
            cpuRatios.push_back(b.cpuMs > 0 ? p.cpuMs / b.cpuMs : 0);
        }
        state.SetIterationTime(double(p.wallNs + b.wallNs) / 1e9);
        if (state.error_occurred())
            break;  // a side failed
    }
    state.counters["program_ms"] = medianOf(programMs);
    state.counters["bare_ms"] = medianOf(bareMs);
    state.counters["pair_ratio"] = medianOf(ratios);
    state.counters["pairs"] = double(programMs.size());
    if (!programCpu.empty()) {
        state.counters["program_cpu_ms"] = medianOf(programCpu);
        state.counters["bare_cpu_ms"] = medianOf(bareCpu);
        state.counters["cpu_pair_ratio"] = medianOf(cpuRatios);
    }
}

// A side of a pair for runSidesInTurns: `reset` brings it to where its pass starts,
// outside the time (none: nothing to bring back); `run` is the pass, true on success;
// `after` finishes what the pass left running (a list still read on its thread), outside
// the time too, before the other side's pass.
struct TurnSide {
    std::function<void()> reset{};
    std::function<bool()> run{};
    std::function<void()> after{};
};

// Two sides that each reset and run timed in turns (runInTurns, wall and processor
// time); a pass that fails stops the pairs and fails the benchmark with `failure`.
inline void runSidesInTurns(benchmark::State &state, const TurnSide &program, const TurnSide &bare, const char *failure)
{
    const auto pass = [&](const TurnSide &side) {
        if (state.error_occurred())
            return TimedPass{};
        if (side.reset)
            side.reset();
        bool ok = false;
        const TimedPass p = timedPass([&] { ok = side.run(); });
        if (side.after)
            side.after();
        if (!ok)
            state.SkipWithError(failure);
        return p;
    };
    runInTurns(state, [&] { return pass(program); }, [&] { return pass(bare); });
}

// A bare pass of a whole list for runInTurns: the statement's rows read on an open
// connection into `store`, every field of every row kept, as the grid's row store keeps
// its list's; the store is emptied before the clock starts and keeps its memory. Its
// time in nanoseconds, and the rows it read in `rows` (-1: refused).
inline qint64 timedBarePass(sqlite3 *db, const char *sql, BareStore &store, long &rows)
{
    store.clear();
    QElapsedTimer clock;
    clock.start();
    rows = readRowsInto(db, sql, store);
    return clock.nsecsElapsed();
}

// The whole list of an overview in the grid beside the same rows read bare into a store
// as the grid's row store keeps them, in turns, wall and processor time (runInTurns). The
// store keeps its memory from pass to pass, emptied outside the timing, as the program's
// list read fills the memory the last one left: neither side's time is the kernel's
// handing out of fresh pages, which on a busy machine varies more than the reads
// themselves. The bare connection stays open with its page cache from pass to pass. `open`
// makes a new window and shows it up to its first page painted; the program's pass goes
// on to the last row in the grid. Both sides' rows and fields are counted ("rows",
// "bare_rows", "fields", "bare_fields"); where they differ the benchmark fails.
template <class Open>
void runWholeListInTurns(benchmark::State &state, const QString &file, const char *sql, Open open)
{
    sqlite3 *db = openBare(file);
    long gridRows = 0, bareRows = 0;
    int gridFields = 0, bareFields = 0;
    auto program = [&] {
        decltype(open()) w;
        const TimedPass p = timedPass([&] {
            w = open();
            w->completeFill();
        });
        gridRows = w->flgGrid.Rows() - 1;
        gridFields = w->oList ? w->oList->fieldCount() : 0;
        w->Unload();
        platform::forms::DoEvents();
        return p;
    };
    BareStore store;
    auto bare = [&] {
        store.clear();
        const TimedPass p = timedPass([&] { bareRows = readRowsInto(db, sql, store); });
        bareFields = bareRows > 0 ? store.ncols : 0;
        return p;
    };
    runInTurns(state, program, bare);
    sqlite3_close(db);
    state.counters["rows"] = double(gridRows);
    state.counters["bare_rows"] = double(bareRows);
    state.counters["fields"] = double(gridFields);
    state.counters["bare_fields"] = double(bareFields);
    if (gridRows != bareRows || gridFields != bareFields)
        state.SkipWithError("the grid and the bare read read different rows or fields");
}

// A list's rows as the bare side reads them (a store as the grid's row store keeps
// them), and the columns' names.
struct BareRows : BareStore {
    std::vector<std::string> names;
    int column(const char *name) const
    {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name)
                return int(i);
        return -1;
    }
};

// The columns' names of the statement, none when SQLite refuses it.
inline std::vector<std::string> columnNames(sqlite3 *db, const char *sql)
{
    std::vector<std::string> names;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    for (int c = 0; st && c < sqlite3_column_count(st); ++c)
        names.emplace_back(sqlite3_column_name(st, c));
    sqlite3_finalize(st);
    return names;
}

// The statement's rows and its columns' names, read on a connection of its own.
inline BareRows readBareRows(const QString &file, const char *sql)
{
    BareRows b;
    sqlite3 *db = openBare(file);
    b.names = columnNames(db, sql);
    readRowsInto(db, sql, b);
    sqlite3_close(db);
    return b;
}

inline double numberOf(const BareCell &v)
{
    if (v.kind == SQLITE_FLOAT)
        return v.real();
    if (v.kind == SQLITE_INTEGER)
        return double(v.integer());
    return 0;
}

// The overview window of an operation's pass: a new one each pass (`open` makes it and
// shows it), its first page painted and its whole list read, no other text of the list
// made yet.
template <class Window> struct FreshWindow {
    explicit FreshWindow(std::function<Window *()> open) : open_(std::move(open)) {}
    ~FreshWindow() { close(); }
    void ready()
    {
        close();
        w = open_();
        benchmark::DoNotOptimize(w->flgGrid.widget()->grab());
        w->completeFill();
    }
    void close()
    {
        if (w) {
            w->Unload();
            platform::forms::DoEvents();
        }
    }
    QPointer<Window> w;

private:
    std::function<Window *()> open_;
};

// A grid operation of an overview beside an expert's code on the same values, in turns
// (runInTurns, wall and processor time). Before each of its passes `ready` brings the
// window to where the operation starts (its list freshly read, no text of it made yet),
// outside the timing; `program` runs the operation, `bare` the expert's code; then
// `programResult` and `bareResult`, outside the timing too, give what each came to
// (the rows' order, a sum's text, the row found). "same" counts 1 where the last passes
// of both came to the same; otherwise the benchmark fails. A side that times itself
// (up to a window shown, not on to what its closing does) gives `timed` in place of `run`.
template <class Result> struct OperationSide {
    std::function<void()> run{};
    std::function<Result()> result{};
    std::function<TimedPass()> timed{};
};
template <class Result>
void runOperationInTurns(benchmark::State &state, const std::function<void()> &ready, const OperationSide<Result> &program,
                         const OperationSide<Result> &bare)
{
    runInTurns(
        state,
        [&] {
            ready();
            return program.timed ? program.timed() : timedPass(program.run);
        },
        [&] { return bare.timed ? bare.timed() : timedPass(bare.run); });
    const bool same = program.result() == bare.result();
    state.counters["same"] = same ? 1 : 0;
    if (!same)
        state.SkipWithError("the program and the expert's code came to different results");
}

// "Suma" of a column over an overview's whole list, up to the sum shown, beside `expert`,
// which gives the sum's text from the values; in turns. The overview, active again once
// the sum's window closes, then reads its list again, as on any activation: that read
// is waited for outside the time, so that it runs into no pass of the expert's.
template <class Window>
void runSumInTurns(benchmark::State &state, FreshWindow<Window> &fresh, int column, const std::function<QString()> &expert)
{
    platform::forms::ModalScript script;
    QString shown, sum;
    TimedPass untilShown;
    double cpuFrom = 0;
    QElapsedTimer clock;
    script.on<frmSuma>([&](frmSuma &f) {
        untilShown.wallNs = clock.nsecsElapsed();
        untilShown.cpuMs = processCpuMs() - cpuFrom;
        shown = f.txt.Text();
    });
    runOperationInTurns<QString>(
        state, [&] { fresh.ready(); },
        {{},
         [&] { return shown; },
         [&] {
             fresh.w->nSloupecV = column;
             cpuFrom = processCpuMs();
             clock.start();
             fresh.w->Suma();
             platform::forms::DoEvents();
             fresh.w->completeFill();
             return untilShown;
         }},
        {[&] { sum = expert(); }, [&] { return sum; }});
}

// The type-ahead of `typed` and Enter in an overview's whole list, beside `expert`, which
// gives the index of the first row whose cell begins with it, -1 for none (the first row
// then stays current); in turns.
template <class Window>
void runTypeAheadInTurns(benchmark::State &state, FreshWindow<Window> &fresh, const QString &typed,
                         const std::function<long()> &expert)
{
    // The warning tone after the jump is the user's to hear, not work to time.
    gridcell::GridCellEditor::beepHook() = [] {};
    long found = -1;
    runOperationInTurns<long>(
        state, [&] { fresh.ready(); },
        {[&] {
             for (const QChar ch : typed) {
                 int key = ch.unicode();
                 fresh.w->flg_KeyPress(key);
             }
             int enter = 13;
             fresh.w->flg_KeyPress(enter);
         },
         [&] { return long(fresh.w->flgGrid.Row()); }},
        {[&] { found = expert(); }, [&] { return found < 0 ? 1L : found + 1; }});
    gridcell::GridCellEditor::beepHook() = nullptr;
}

// An overview's opening as a benchmark timed by hand: `open` makes a new window and
// shows it up to its first page painted; `whole`, on to the last row in the grid. The
// rows, the fields of its list, the processor time of every thread and the slowest
// round are counted.
template <class Open>
void benchmarkOpening(benchmark::State &state, bool whole, Open open)
{
    long rows = 0;
    int fields = 0;
    double cpu = 0;
    double slowest = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        const double cpuFrom = processCpuMs();
        clock.start();
        auto w = open();
        if (whole)
            w->completeFill();
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        cpu += processCpuMs() - cpuFrom;
        slowest = std::max(slowest, clock.nsecsElapsed() / 1e6);
        w->completeFill();
        rows = w->flgGrid.Rows() - 1;
        fields = w->oList ? w->oList->fieldCount() : 0;
        w->Unload();
        // The closed window goes now, as the program's event loop would delete it.
        platform::forms::DoEvents();
    }
    state.counters["rows"] = double(rows);
    state.counters["fields"] = double(fields);
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["slowest_ms"] = slowest;
}

// Memory as the kernel counts it for this process, in KiB: the resident set now
// ("VmRSS") or its peak since the last resetMemoryPeak() ("VmHWM").
inline long memoryKiB(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string name;
    long kib = -1;
    while (status >> name) {
        if (name == std::string(field) + ":") {
            status >> kib;
            break;
        }
        status.ignore(4096, '\n');
    }
    return kib;
}
// Hands what malloc holds free back to the kernel and starts a new peak from the
// resident set now; false where the kernel refuses the reset.
inline bool resetMemoryPeak()
{
    malloc_trim(0);
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.close();
    return bool(clear);
}
