#pragma once

// The receivables rebuild as a station does it, shared by the receivables test and its
// second station, a process of its own (report_station).

#include "printing/reports/reports.h"

#include "platform/core/vberror.h"
#include "platform/db/dao.h"

namespace stationtest {

// A station that finds the file locked past the wait tries again, as its user would.
inline std::vector<reports::OpenCurrency> rebuildRetrying(platform::db::Database &db, const QString &suffix)
{
    for (int attempt = 0;; ++attempt) {
        try {
            return reports::RebuildOpenAmounts(db, suffix);
        } catch (const platform::VbError &e) {
            if (e.number() != 3260 || attempt == 5)
                throw;
        }
    }
}

} // namespace stationtest
