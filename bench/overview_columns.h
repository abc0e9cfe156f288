#pragma once

// The grid's operations of the list overviews over their whole list ("Suma", the
// type-ahead, a header sort and a column filter), each beside an expert's code on the
// same values: the list's rows read bare, the one field the column shows formatted
// cell after cell by the overviews' own rule for it; an operation that reads the list
// again beside its statement's rows read into values, and beside the expert holding the
// list's values.

#include "bare_engine.h"
#include "common/overviewGrid.h"
#include "rules/documentList.h"
#include "platform/db/jetsql_text.h"
#include "platform/forms/flexgrid.h"
#include "ratio_reporter.h"

#include <QStringList>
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
            const auto *text = std::get_if<std::string>(&bare.at(r, f));
            const platform::Variant value = text ? platform::Variant(QString::fromStdString(*text)) : platform::Variant::null();
            if (documentList::FieldText(value).startsWith(typed, Qt::CaseInsensitive))
                return r;
        }
        return -1L;
    });
}

// A field of the bare side as an overview's plain cell shows it: a text trimmed, a
// number by the program's text of it, a Null empty.
inline QString bareText(const BareValue &v)
{
    if (const auto *text = std::get_if<std::string>(&v))
        return QString::fromStdString(*text).trimmed();
    if (const auto *i = std::get_if<int64_t>(&v))
        return QString::number(*i);
    if (const auto *d = std::get_if<double>(&v))
        return platform::Variant(*d).toString();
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
                         int column, const char *field, const std::function<QString(const BareValue &)> &cellText,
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
                               const std::function<QString(const BareValue &)> &cellText)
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
// statement's rows into values. Both sides' rows are compared by the grid's column
// `keyColumn` and the field `keyField` it shows.
template <class Window>
void runListReadInTurns(benchmark::State &state, FreshWindow<Window> &fresh, const QString &file, const std::string &sql,
                        const std::function<void(Window &)> &operation, int keyColumn, const char *keyField)
{
    BareRows read;
    const int key = readBareRows(file, sql.c_str()).column(keyField);
    runOperationInTurns<std::vector<QString>>(
        state, [&] { fresh.ready(); },
        {[&] {
             operation(*fresh.w);
             fresh.w->completeFill();
         },
         [&] { return gridColumnTexts(fresh.w->flgGrid, keyColumn); }},
        {[&] { read = readBareRows(file, sql.c_str()); },
         [&] {
             std::vector<QString> keys;
             for (long r = 0; r < read.rows; ++r)
                 keys.push_back(bareText(read.at(r, key)));
             return keys;
         }});
}

// A header sort or a column filter that reads the list again, beside an expert who holds
// the list's values (the list as it opens, read bare once, outside the timing): the one
// column's cells made from the field `field` by `cellText`, then the pairs of text and
// row sorted by the program's Czech comparison (`kept` unset; `descending` as the click
// sorts) or scanned for the cells `kept` takes, in the list's order. Both sides come to
// the column's texts in the grid's order, top to bottom.
template <class Window>
void runHeldValuesInTurns(benchmark::State &state, FreshWindow<Window> &fresh, const QString &file, const std::string &sql,
                          const std::function<void(Window &)> &operation, int column, const char *field,
                          const std::function<QString(const BareValue &)> &cellText, bool descending,
                          const std::function<bool(const QString &)> &kept = {})
{
    const BareRows held = readBareRows(file, sql.c_str());
    const int f = held.column(field);
    std::vector<std::pair<QString, long>> pairs;
    runOperationInTurns<std::vector<QString>>(
        state, [&] { fresh.ready(); },
        {[&] {
             operation(*fresh.w);
             fresh.w->completeFill();
         },
         [&] { return gridColumnTexts(fresh.w->flgGrid, column); }},
        {[&] {
             pairs.clear();
             pairs.reserve(size_t(held.rows));
             for (long r = 0; r < held.rows; ++r) {
                 QString text = cellText(held.at(r, f));
                 if (!kept || kept(text))
                     pairs.emplace_back(std::move(text), r);
             }
             if (!kept)
                 std::stable_sort(pairs.begin(), pairs.end(), [descending](const auto &a, const auto &b) {
                     const int c = platform::db::compareCzech(a.first, b.first);
                     return descending ? c > 0 : c < 0;
                 });
         },
         [&] {
             std::vector<QString> texts;
             for (const auto &p : pairs)
                 texts.push_back(p.first.trimmed());
             return texts;
         }});
}

// The filter's test of a cell as the program's LIKE makes it: `pattern` ("*rno*")
// folded once, each cell folded and matched.
inline std::function<bool(const QString &)> likeFilter(const QString &pattern)
{
    return [folded = pattern.toCaseFolded()](const QString &text) {
        return platform::db::jetsql::jetLikeFolded(text.toCaseFolded(), folded);
    };
}

// Each pair's line after the runs (target 2 x), and whether its sides came to the same.
inline void PrintOperationPairs(const RatioReporter &reporter, const std::vector<std::pair<const char *, const char *>> &pairs)
{
    for (const auto &[name, what] : pairs)
        PrintInTurns(reporter, name, what, 2);
    for (const auto &[name, what] : pairs)
        if (reporter.counter(name, "pairs") > 0)
            std::printf("    %s: both sides came to %s\n", name, reporter.counter(name, "same") > 0 ? "the same" : "DIFFERENT results");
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
