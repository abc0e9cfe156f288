#pragma once

#include <QString>

namespace platform::db {
class Database;
}

namespace modMain {

// Appends one event to the change history: the document's internal number, the
// logged-in user, today and the time as "hh:mm:ss"; the description is cut to what
// the column holds. Every editor records its changes through this one writer.
void AppendChangeHistory(platform::db::Database &db, int inter, const QString &popis);

} // namespace modMain
