#pragma once

namespace platform {

// SQLite's settings for the whole process, made once before the first connection opens:
// every opener calls this first.
void setUpSqlite();

} // namespace platform
