#pragma once

// The grid's operations of the list overviews over their whole list ("Suma", the
// type-ahead, a header sort and a column filter), each beside an expert's code on the
// same values: the list's rows read bare, the one field the column shows formatted
// cell after cell by the overviews' own rule for it; an operation that reads the list
// again beside its statement's rows read the row store's way, and beside the expert
// holding the list's values.

#include "bare_engine.h"
#include "common/overviewGrid.h"
#include "rules/documentList.h"
#include "platform/db/jetsql_text.h"
#include "platform/forms/flexgrid.h"
#include "ratio_reporter.h"

#include <QStringList>
#include <unicode/ucol.h>
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// "Suma" of the amount column (from the field `field`): the expert formats it and adds
// it by the same rule.
template <class Window>
void runAmountSumInTurns(benchmark::State &state, FreshWindow<Window> &fresh, const QString &file, const char *sql,
                         int column, const char *field)
{
    const BareRows bare = readBareRows(file, sql);
    const int f = bare.column(field);
    runSumInTurns(state, fresh, column, [&] {
        QStringList texts;
        for (long r = 0; r < bare.rows; ++r)
            texts << documentList::Amount(platform::Variant(numberOf(bare.at(r, f))));
        return overviewgrid::ColumnSum(texts, overviewgrid::SumMode::Double);
    });
}

// The type-ahead of a text no cell of the sorted column (a text field) begins with:
// every row looked at. The expert makes the one column's cells one after another and
// compares them.
template <class Window>
void runTextTypeAheadInTurns(benchmark::State &state, FreshWindow<Window> &fresh, const QString &file, const char *sql,
                             const char *field)
{
    const BareRows bare = readBareRows(file, sql);
    const int f = bare.column(field);
    const QString typed = QStringLiteral("X");
    runTypeAheadInTurns(state, fresh, typed, [&] {
        for (long r = 0; r < bare.rows; ++r) {
            const BareCell cell = bare.at(r, f);
            const std::string_view text = cell.text();
            const platform::Variant value = cell.hasBytes() ? platform::Variant(QString::fromUtf8(text.data(), qsizetype(text.size())))
                                                            : platform::Variant::null();
            if (documentList::FieldText(value).startsWith(typed, Qt::CaseInsensitive))
                return r;
        }
        return -1L;
    });
}

// A field of the bare side as an overview's plain cell shows it: a text trimmed, a
// number by the program's text of it, a Null empty.
inline QString bareText(const BareCell &v)
{
    if (v.hasBytes()) {
        const std::string_view text = v.text();
        return QString::fromUtf8(text.data(), qsizetype(text.size())).trimmed();
    }
    if (v.kind == SQLITE_INTEGER)
        return QString::number(v.integer());
    if (v.kind == SQLITE_FLOAT)
        return platform::Variant(v.real()).toString();
    return {};
}

// The texts of a grid's column, top to bottom, trimmed.
inline std::vector<QString> gridColumnTexts(const platform::forms::FlexGrid &g, int column)
{
    std::vector<QString> texts;
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        texts.push_back(g.TextMatrix(r, column).trimmed());
    return texts;
}

// "Suma" of a column whose cells the expert makes from the field `field` by `cellText`
// and adds by the overview's rule; the statement `sql` gives the overview's rows.
template <class Window>
void runColumnSumInTurns(benchmark::State &state, FreshWindow<Window> &fresh, const QString &file, const std::string &sql,
                         int column, const char *field, const std::function<QString(const BareCell &)> &cellText,
                         overviewgrid::SumMode mode)
{
    const BareRows bare = readBareRows(file, sql.c_str());
    const int f = bare.column(field);
    runSumInTurns(state, fresh, column, [&] {
        QStringList texts;
        for (long r = 0; r < bare.rows; ++r)
            texts << cellText(bare.at(r, f));
        return overviewgrid::ColumnSum(texts, mode);
    });
}

// The type-ahead of a text no cell of the sorted column begins with, the expert making
// that column's cells from the field `field` by `cellText` one after another.
template <class Window>
void runColumnTypeAheadInTurns(benchmark::State &state, FreshWindow<Window> &fresh, const QString &file,
                               const std::string &sql, const char *field,
                               const std::function<QString(const BareCell &)> &cellText)
{
    const BareRows bare = readBareRows(file, sql.c_str());
    const int f = bare.column(field);
    const QString typed = QStringLiteral("X");
    runTypeAheadInTurns(state, fresh, typed, [&] {
        for (long r = 0; r < bare.rows; ++r)
            if (cellText(bare.at(r, f)).startsWith(typed, Qt::CaseInsensitive))
                return r;
        return -1L;
    });
}

// The statement a window runs after `operation` (unset: as it opens), from a window of
// its own that `open` shows, as the engine runs it; `statementOf` gives the window's.
template <class Window>
std::string StatementAfter(platform::db::Database &db, const std::function<Window *()> &open,
                           const std::function<void(Window &)> &operation, const std::function<QString(Window &)> &statementOf)
{
    QPointer<Window> w = open();
    w->completeFill();
    if (operation)
        operation(*w);
    w->completeFill();
    const std::string sql = engineSql(db, statementOf(*w));
    w->Unload();
    platform::forms::DoEvents();
    return sql;
}

// An operation that reads the list again by a statement of its own (a header sort, a
// column filter) up to its whole list in the grid, beside the expert reading that
// statement's rows into a store as the grid's row store keeps them, on a connection of
// its own that stays open with its page cache, as the station's reading connection
// does. The expert's store keeps its memory from pass to pass, emptied outside the
// time, as the program's list read fills the memory the last one left. The program's
// pass is all the user waits for, from the click to the last row, whatever it reads on
// the way (a first page of its own included). Both sides' rows are compared by the
// grid's column `keyColumn` and the field `keyField` it shows. The counter "reread"
// marks the pair for its aim (PrintOperationPairs).
template <class Window>
void runListReadInTurns(benchmark::State &state, FreshWindow<Window> &fresh, const QString &file, const std::string &sql,
                        const std::function<void(Window &)> &operation, int keyColumn, const char *keyField)
{
    BareStore read;
    sqlite3 *db = openBare(file);
    BareRows named;
    named.names = columnNames(db, sql.c_str());
    const int key = named.column(keyField);
    long rows = 0;
    runOperationInTurns<std::vector<QString>>(
        state, [&] { fresh.ready(); },
        {[&] {
             operation(*fresh.w);
             fresh.w->completeFill();
         },
         [&] { return gridColumnTexts(fresh.w->flgGrid, keyColumn); }},
        {{},
         [&] {
             std::vector<QString> keys;
             for (long r = 0; r < read.rows; ++r)
                 keys.push_back(bareText(read.at(r, key)));
             return keys;
         },
         [&] {
             read.clear();
             const TimedPass whole = timedPass([&] { rows = readRowsInto(db, sql.c_str(), read); });
             if (rows < 0)
                 state.SkipWithError("the bare engine refused the statement");
             return whole;
         }});
    sqlite3_close(db);
    state.counters["reread"] = 1;
}

// The Czech order as the program's collation sets it up (ICU "cs", secondary strength,
// blanks not ignorable), opened by the expert on its own.
inline UCollator *expertCzechCollator()
{
    static UCollator *const coll = [] {
        UErrorCode status = U_ZERO_ERROR;
        UCollator *c = ucol_open("cs", &status);
        ucol_setStrength(c, UCOL_SECONDARY);
        ucol_setAttribute(c, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
        if (U_FAILURE(status))
            qFatal("ICU: no Czech collation (%s)", u_errorName(status));
        return c;
    }();
    return coll;
}

// A text's collation key in that order: two texts compare as their keys' bytes do.
inline std::string czechSortKey(QStringView text)
{
    const auto *chars = reinterpret_cast<const UChar *>(text.utf16());
    std::string key(size_t(text.size()) * 3 + 8, '\0');
    int32_t n = ucol_getSortKey(expertCzechCollator(), chars, int32_t(text.size()), reinterpret_cast<uint8_t *>(key.data()),
                                int32_t(key.size()));
    if (size_t(n) > key.size()) {
        key.resize(size_t(n));
        n = ucol_getSortKey(expertCzechCollator(), chars, int32_t(text.size()), reinterpret_cast<uint8_t *>(key.data()),
                            int32_t(key.size()));
    }
    key.resize(size_t(n > 0 ? n - 1 : 0));  // the closing zero byte off
    return key;
}

// The held column's cells as the expert makes them: each cell's text made from the field
// `f` by `cellText` and put after the one before in one buffer, a cell being a view of its
// part; only the cells `kept` takes (all, unset), in the list's order. One buffer, so that
// a sort's comparisons read texts lying together wherever the heap has room, and the
// expert's time does not hang on where the program's last pass left free memory.
struct HeldCells {
    QString texts;
    std::vector<qsizetype> ends;
    std::vector<QStringView> cells;
};

inline void makeHeldCells(HeldCells &out, const BareRows &held, int f, const std::function<QString(const BareCell &)> &cellText,
                          const std::function<bool(const QString &)> &kept)
{
    out.texts.resize(0);
    out.ends.clear();
    for (long r = 0; r < held.rows; ++r) {
        const QString text = cellText(held.at(r, f));
        if (!kept || kept(text)) {
            out.texts += text;
            out.ends.push_back(out.texts.size());
        }
    }
    out.cells.clear();
    out.cells.reserve(out.ends.size());
    qsizetype from = 0;
    for (const qsizetype end : out.ends) {
        out.cells.emplace_back(out.texts.constData() + from, end - from);
        from = end;
    }
}

// The expert's two ways to sort the held column's cells, stable (`descending` as the
// click sorts): each cell's Czech collation key made once and the keys' bytes compared,
// or the cells compared by the program's own Czech comparison, whose ASCII fast path
// wins where the texts differ early in plain letters and digits.
enum class HeldSort { Keys, Compare };

inline void sortHeldCells(std::vector<QStringView> &cells, HeldSort way, bool descending)
{
    if (way == HeldSort::Compare) {
        std::stable_sort(cells.begin(), cells.end(), [descending](QStringView a, QStringView b) {
            return descending ? platform::db::compareCzech(b, a) < 0 : platform::db::compareCzech(a, b) < 0;
        });
        return;
    }
    struct Keyed {
        QStringView text;
        std::string key;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(cells.size());
    for (const QStringView c : cells)
        keyed.push_back({c, czechSortKey(c)});
    std::stable_sort(keyed.begin(), keyed.end(),
                     [descending](const Keyed &a, const Keyed &b) { return descending ? b.key < a.key : a.key < b.key; });
    for (size_t i = 0; i < keyed.size(); ++i)
        cells[i] = keyed[i].text;
}

// The texts of the held cells, top to bottom, trimmed as the grid's are read.
inline std::vector<QString> heldCellTexts(const std::vector<QStringView> &cells)
{
    std::vector<QString> texts;
    texts.reserve(cells.size());
    for (const QStringView c : cells)
        texts.push_back(c.trimmed().toString());
    return texts;
}

// Which of the two ways is the faster on these cells: both run in turns, 5 passes each,
// outside the pairs' timing; both must come to the same order, or the benchmark fails.
// Counters "keys_ms" and "compare_ms" (the medians) and "by_keys" (1 when the keys won).
inline bool fasterHeldSort(benchmark::State &state, const std::vector<QStringView> &cells, bool descending, HeldSort &faster)
{
    std::vector<double> keysMs, compareMs;
    std::vector<QString> byKeys, byCompare;
    for (int pass = 0; pass < 10; ++pass) {
        const HeldSort way = pass % 2 ? HeldSort::Keys : HeldSort::Compare;
        std::vector<QStringView> sorted = cells;
        QElapsedTimer clock;
        clock.start();
        sortHeldCells(sorted, way, descending);
        (way == HeldSort::Keys ? keysMs : compareMs).push_back(double(clock.nsecsElapsed()) / 1e6);
        (way == HeldSort::Keys ? byKeys : byCompare) = heldCellTexts(sorted);
    }
    state.counters["keys_ms"] = medianOf(keysMs);
    state.counters["compare_ms"] = medianOf(compareMs);
    faster = medianOf(keysMs) <= medianOf(compareMs) ? HeldSort::Keys : HeldSort::Compare;
    state.counters["by_keys"] = faster == HeldSort::Keys ? 1 : 0;
    if (byKeys != byCompare) {
        state.SkipWithError("the expert's two sorts (by collation keys, by the Czech comparison) came to different orders");
        return false;
    }
    return true;
}

// A header sort or a column filter that reads the list again, beside an expert who holds
// the list's values (the list as it opens, read bare once, outside the timing): the one
// column's cells made from the field `field` by `cellText` (makeHeldCells), then, to sort
// (`kept` unset), sorted stable (`descending` as the click sorts) the faster of the
// expert's two ways (fasterHeldSort); to filter, the cells `kept` takes, in the list's
// order. Both sides come to the column's texts in the grid's order, top to bottom, and a
// run whose sides differ fails.
template <class Window>
void runHeldValuesInTurns(benchmark::State &state, FreshWindow<Window> &fresh, const QString &file, const std::string &sql,
                          const std::function<void(Window &)> &operation, int column, const char *field,
                          const std::function<QString(const BareCell &)> &cellText, bool descending,
                          const std::function<bool(const QString &)> &kept = {})
{
    const BareRows held = readBareRows(file, sql.c_str());
    const int f = held.column(field);
    HeldSort way = HeldSort::Keys;
    HeldCells made;
    if (!kept) {
        makeHeldCells(made, held, f, cellText, {});
        if (!fasterHeldSort(state, made.cells, descending, way))
            return;
    }
    runOperationInTurns<std::vector<QString>>(
        state, [&] { fresh.ready(); },
        {[&] {
             operation(*fresh.w);
             fresh.w->completeFill();
         },
         [&] { return gridColumnTexts(fresh.w->flgGrid, column); }},
        {[&] {
             makeHeldCells(made, held, f, cellText, kept);
             if (!kept)
                 sortHeldCells(made.cells, way, descending);
         },
         [&] { return heldCellTexts(made.cells); }});
}

// The filter's test of a cell as the program's LIKE makes it: `pattern` ("*rno*")
// folded once, each cell folded and matched.
inline std::function<bool(const QString &)> likeFilter(const QString &pattern)
{
    return [folded = pattern.toCaseFolded()](const QString &text) {
        return platform::db::jetsql::jetLikeFolded(text.toCaseFolded(), folded);
    };
}

// Each pair's line after the runs, and whether its sides came to the same. A sort or a
// filter against its statement read bare has the target of a whole list, 1.3 x; "Suma"
// and the type-ahead, 2 x. A sort or a filter against the list's values held has no
// target: the window reads its list again, as another station's rows must appear, and
// that statement alone is several times the held column's sort or scan: its figure is
// told beside the others, not judged.
inline void PrintOperationPairs(const RatioReporter &reporter, const std::vector<std::pair<const char *, const char *>> &pairs)
{
    const auto held = [](const std::string &name) { return name.size() > 4 && name.compare(name.size() - 4, 4, "Held") == 0; };
    for (const auto &[name, what] : pairs)
        PrintInTurns(reporter, name, what, held(name) ? 0 : reporter.counter(name, "reread") > 0 ? 1.3 : 2);
    for (const auto &[name, what] : pairs)
        if (reporter.counter(name, "pairs") > 0)
            std::printf("    %s: both sides came to %s\n", name, reporter.counter(name, "same") > 0 ? "the same" : "DIFFERENT results");
    for (const auto &[name, what] : pairs)
        if (reporter.counter(name, "keys_ms") > 0)
            std::printf("    %s: the expert sorts by collation keys in %.1f ms, by the Czech comparison in %.1f ms (the same "
                        "order); timed by %s\n",
                        name, reporter.counter(name, "keys_ms"), reporter.counter(name, "compare_ms"),
                        reporter.counter(name, "by_keys") > 0 ? "the keys" : "the comparison");
}

// The lines of both pairs after the runs, and whether each pair's sides came to the same.
inline void PrintColumnPairs(const RatioReporter &reporter)
{
    PrintInTurns(reporter, "BM_InTurnsSum", "\"Suma\" of \"Částka\" against the one column formatted and added", 2);
    PrintInTurns(reporter, "BM_InTurnsTypeAhead", "a type-ahead found nowhere against the one column formatted and compared", 2);
    for (const char *name : {"BM_InTurnsSum", "BM_InTurnsTypeAhead"})
        if (reporter.counter(name, "pairs") > 0)
            std::printf("    %s: both sides came to %s\n", name, reporter.counter(name, "same") > 0 ? "the same" : "DIFFERENT results");
}
