#pragma once

// What the overviews of invoices, orders, jobs and cash documents share without a
// window: their cells' texts of a field, the key by which a list finds a row again,
// and the conditions of a series choice and of the search in line texts.

#include "platform/core/variant.h"
#include "platform/db/dao.h"

#include <QDate>
#include <QString>
#include <functional>

namespace documentList {

// ---- series ------------------------------------------------------------------------
// The series of a document kind: its table, the prefix of its right codes and the
// series column of its heads.
struct SeriesKind {
    QString table, rightPrefix, column;
};
// The series the login may see, hidden ones left out, as the statement lists them.
QString AccessibleSeriesSql(const SeriesKind &kind, const QString &login);
// The series the statement lists, as the literals SeriesCondition takes; none when the
// statement fails, which is told under the title.
QString AccessibleSeriesLiterals(const QString &statement, const QString &title);
// The condition of a series choice: "" all series, " " the accessible series (given as
// their literals), any other text that one series. No accessible series: a condition
// no document meets.
QString SeriesCondition(const QString &cSeries, const QString &accessibleLiterals,
                        const QString &column = QStringLiteral("farada"));

// ---- the search in line texts ------------------------------------------------------
// The documents searched: head and line tables, the side column and its literal, and
// how the list statement names the head's key.
struct LineSearch {
    QString heads, lines, sideColumn, side, listKey;
};
// seriesPart: "", " and a.farada=..." or " and a.farada in (...)".
QString TextProbeSql(const LineSearch &kind, const QString &seriesPart, const QString &text);
QString TextCondition(const LineSearch &kind, const QString &text);
QString SearchText(const QString &text);

// ---- cells -------------------------------------------------------------------------
// "#0.00": two decimals, halves away from zero, the regional separator; empty for Null.
QString Amount(const platform::Variant &value);
// A field as its cell shows it (a number as its digits), a day as dd.mm.yyyy; empty
// for Null.
QString FieldText(const platform::Variant &value);
QString DateCell(const platform::Variant &value);
// The day of a value as the date cells read it: a whole day number without the trip
// through a date and time.
QDate DayOf(const platform::Variant &value);
// A yes/no field as its cell shows it: "A" when set; Null, empty or unreadable is not set.
bool IsSet(const platform::Variant &value);
// The partner's company ID cell and tax ID cell: a company ID in "[[" is none, "Bez IČ"
// with no tax ID; one that cannot be read is empty, and the tax ID stays.
QString IcCell(const platform::Variant &ico);
QString DicCell(const platform::Variant &ico, const platform::Variant &dic);

// The Inter cell of the recordset's current row from its value, as the cells write it
// (the key by which the invoice and order overviews find a row again).
std::function<QString()> InterKeyOf(platform::db::Recordset &rs);

} // namespace documentList
