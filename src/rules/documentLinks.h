#pragma once

// The link rows of S_Vazby, which tie an issued or received invoice to a job or an
// order, and a job to an order: the invoice save, the order save and the link items
// of both write them here.

#include <QtGlobal>

namespace platform::db {
class Database;
}

namespace documentLinks {

// Writes the link row (vyf, dof, obj, zak), two of them 0, unless a row already ties
// the same two documents (the other columns are not compared). True when written.
bool WriteLink(platform::db::Database &db, qint32 vyf, qint32 dof, qint32 obj, qint32 zak);

} // namespace documentLinks
