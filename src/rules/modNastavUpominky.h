#pragma once

// The e-mail and reminder text definitions without a window: the user's working table
// of the definitions and its save.

#include "data/emailDefinition.h"

#include <QString>
#include <QStringList>

namespace platform::db {
class Database;
class Workspace;
}

namespace modNastavUpominky {

QString WorkTable();  // tmp_Upominky with the user's suffix
// Drops any old working table (errors passed over) and copies S_Upominky.
void CreateWorkTable(platform::db::Database &db);
// The names in name order; an empty table gets the definition "Základní definice" first.
QStringList FillNames(platform::db::Database &db);
bool NameExists(platform::db::Database &db, const QString &name);
// Nulls read as empty texts and unticked boxes.
Definition ReadDefinition(platform::db::Database &db, const QString &name);
// Writes into the row of the name, or adds the row when there is none. The subject and
// the sender lose their tabs and line breaks; the header and footer keep them.
void StoreDefinition(platform::db::Database &db, const QString &name, const Definition &d);
// Into the working table.
inline void InsertDefinition(platform::db::Database &db, const QString &name, const Definition &d)
{
    InsertDefinition(db, name, d, WorkTable());
}
void RenameDefinition(platform::db::Database &db, const QString &from, const QString &to);
void DeleteDefinition(platform::db::Database &db, const QString &name);
// Replaces S_Upominky by the working table in one transaction of ws; a failure rolls
// back and reaches the caller.
void SaveDefinitions(platform::db::Database &db, platform::db::Workspace &ws);

} // namespace modNastavUpominky
