#pragma once

// The hidden row number of a keyless table: SQLite's rowid under a name of its own,
// declared AUTOINCREMENT so that a deleted row's number is never given to a newcomer
// (SQLite gives a deleted largest rowid to the next insert). Never listed among the
// table's fields nor by SELECT *.

#include <QString>

namespace platform::db {

inline constexpr char kRowNumberColumn[] = "dao_row_";
inline constexpr char kRowNumberDefinition[] = "\"dao_row_\" INTEGER PRIMARY KEY AUTOINCREMENT";
inline bool isRowNumberColumn(const QString &name) { return name.compare(QLatin1String(kRowNumberColumn), Qt::CaseInsensitive) == 0; }

} // namespace platform::db
