#pragma once

// A station's working tables (names beginning "tmp_") live in its connection's own
// schema, so that making and dropping them changes nothing the stations share: those
// made by SELECT ... INTO always, those made by CREATE TABLE once the station has named
// its liveness table (tmp_<station>) here, the one CREATE TABLE that stays in the file,
// where other stations look for it. Statements, TableDefs and DROP TABLE see the
// working tables under their names as before.

#include "dao.h"

namespace platform::db {

void setStationTable(Database &db, const QString &name);

// Where the station's own working table `name` is just as `selectInto` (SELECT ... INTO
// name ...) would make it anew, empties it and fills it as that statement would, which
// changes no schema (no statement is prepared again, no table read again); false, with
// nothing changed, where it is not (missing, in the data file, other columns) or the
// fill fails, for the caller to drop and make it as ever.
bool refillWorkingTable(Database &db, const QString &name, const QString &selectInto);
// The working table `name` as `selectInto` makes it: refilled in place where it can be,
// else dropped (where it is there) and made by the statement, whose failure is raised.
void remakeWorkingTable(Database &db, const QString &name, const QString &selectInto);

} // namespace platform::db
