#pragma once

// "Suma" and the type-ahead of the invoice and order overviews over their whole list,
// each beside an expert's code on the same values: the list's rows read bare, the one
// field the column shows formatted cell after cell by the overviews' own rule for it.

#include "bare_engine.h"
#include "common/overviewGrid.h"
#include "invoices/invoiceList.h"
#include "ratio_reporter.h"

#include <QStringList>
#include <cstdio>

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
            texts << invoiceList::Amount(platform::Variant(numberOf(bare.at(r, f))));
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
            if (invoiceList::FieldText(value).startsWith(typed, Qt::CaseInsensitive))
                return r;
        }
        return -1L;
    });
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
