#include "platform/core/sqlitesetup.h"

#include <sqlite3.h>

namespace platform {

void setUpSqlite()
{
    static const bool done = [] {
        // Without allocation statistics, which nothing reads: with them, each of SQLite's
        // allocations and frees took a lock of the whole process.
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        // Each file's page cache takes its pages as it reads them, instead of a block of
        // twenty made ready at its first read: the settings store and the working tables'
        // file read a few pages only.
        sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
        return true;
    }();
    (void)done;
}

} // namespace platform
