#include "platform/core/sqlitesetup.h"

#include <sqlite3.h>

namespace platform {

void setUpSqlite()
{
    // Without allocation statistics, which nothing reads: with them, each of SQLite's
    // allocations and frees took a lock of the whole process.
    static const bool done = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)done;
}

} // namespace platform
