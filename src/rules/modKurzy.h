#pragma once

// The central bank's daily exchange-rate list into F_Kurzy: one row per currency of
// the code list "mena", valid from the day after the list's date up to the next
// working day. A list is stored once; a second call for it writes nothing.

#include "platform/core/variant.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace modKurzy {

struct RateLine {
    QString zeme;
    QString mena;
    int mnozstvi = 0;
    QString kod;
    double kurz = 0;  // domestic currency for `mnozstvi` units
};

struct DailyList {
    QDate date;                   // the list's own date (first line)
    std::vector<RateLine> lines;  // every well-formed currency line
};

// Reads a list text. False with `error` when it does not begin with a date; a line
// whose amount or rate is no number is an error too (the whole list is refused).
bool ParseDailyList(const QString &text, DailyList &list, QString &error);
// The line of a currency: its code field, trimmed, equals the code (ignoring case).
const RateLine *FindCurrency(const DailyList &list, const QString &code);
// The last day a list's rates serve: the first working day on or after `from`.
QDate ValidUntil(const QDate &from);

// The rate of one unit of the currency `code` on `date`, from the first F_Kurzy row
// whose validity covers the date: its Kurz (Null counts as 1) divided by its
// Mnozstvi, since the bank quotes some currencies per 100 units. When no row covers
// the date, the one download of the list for `downloadDate` runs and the table is
// asked once more. Nothing when neither finds a row.
std::optional<double> RateOnDate(const QString &code, const QDate &date, const QDate &downloadDate);
// The same from the table alone, without the download.
std::optional<double> StoredRateOnDate(const QString &code, const QDate &date);

} // namespace modKurzy

namespace modMain {

// The download (today's list without a date). Switched off by S_Param.KurzyCNB; any
// failure is shown, logged and leaves the table as it was.
void LoadExchangeRates(const platform::Variant &requestedDate = platform::Variant());

} // namespace modMain
