#pragma once

// Whether a file can serve as this program's data file, told before the program writes
// anything into it: another program's database or a damaged one is never taken.

#include "platform/db/dao.h"

#include <QString>
#include <QStringList>

namespace modData {

enum class DataFileProblem {
    None,            // the program's own data file, sound as far as it was checked
    NotADatabase,    // not an SQLite database: empty, another format, random bytes
    Foreign,         // a database without the program's base tables
    ForeignColumns,  // a database with tables of those names but not of their columns
    Damaged,         // the program's file with broken pages (or an unreadable schema)
};

// The tables every data file of the program has held since its first version.
const QStringList &BaseTables();

// Reads the file without writing a byte into it; SQLite's quick check of every page
// only with `quickCheck` (it holds other stations' writes back while it reads).
DataFileProblem CheckDataFile(const QString &path, bool quickCheck);
// What a check of the file (InspectFile's, or the one of its opening, asked for the
// columns of BaseTables()) found.
DataFileProblem ProblemOf(const platform::db::DBEngine::FileCheck &check);

} // namespace modData
