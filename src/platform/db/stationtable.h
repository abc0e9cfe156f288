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

} // namespace platform::db
