#pragma once

// The version of a data file (the main file or the archive): what its settings row
// records, and where that tells no version, what the file's own tables show. A file is
// taken for the oldest version only when its tables are that old: the conversion from
// the oldest version, run over a newer file, adds again what the file already holds.

#include "platform/db/dao.h"

#include <QString>
#include <vector>

namespace modData {

// A table (or a column of it) that the conversion to a version adds and that files of
// every older version lack: a file that has it is of that version at least.
struct VersionMarker {
    int major;
    int minor;
    const char *table;
    const char *column;  // empty: the table itself
};
// In the order of their versions, the newest last.
const std::vector<VersionMarker> &VersionMarkers();

struct DataVersionReading {
    enum class Result {
        Recorded,       // the settings row's version (or its number without dots)
        FromStructure,  // none recorded: the newest version the tables show
        Unknown,        // none recorded and the tables match no version
    };
    Result result = Result::Unknown;
    QString version;  // the data version: "1.0.0" for the oldest structure
    QString stored;   // what the settings row holds, in words
    QString reason;   // Unknown: why
    // The log line of a version taken from the structure: what was read, what taken.
    QString logLine() const;
    // Unknown: the sentence that tells the file's version cannot be read, and why.
    QString unreadable(const QString &file) const;
};

// Reads without writing; an error of the engine ends as Unknown with its description.
DataVersionReading ReadDataVersion(platform::db::Database &db);

} // namespace modData
