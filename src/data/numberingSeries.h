#pragma once

// The numbering series of the documents: what a document stored without one counts in.

#include "platform/db/dao.h"

#include <QString>

namespace numberingSeries {

// The default series of a series table (S_FaRady, S_PFaRady, S_ObjRady, S_ZakRady): the
// first active one in the order the new-document menus list them, the one a new document
// takes; empty when the table has no active series.
QString DefaultSeries(platform::db::Database &db, const QString &seriesTable);

} // namespace numberingSeries
