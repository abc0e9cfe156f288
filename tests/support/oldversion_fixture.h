#pragma once

// Data files as an older version of the program left them, for the upgrade's tests.
// No file of an older version exists on this platform, so a fixture is the current
// schema with the settings row at the older version, the legacy tables that such a
// file still holds and the rows a test gives.

#include "platform/core/variant.h"
#include "platform/db/dao.h"

#include <QString>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace testsupport {

using Row = std::vector<std::pair<QString, platform::Variant>>;

class OldVersionFile {
public:
    // Creates the file at `path` in its own workspace: the schema, and unless `version`
    // is empty one S_Param row with Verze = version.
    OldVersionFile(const QString &path, const QString &version);
    // The same with the tables of a file that reaches only the first `markers` version
    // markers (modData::VersionMarkers()): the tables and columns of the later ones left
    // out; 0 gives the oldest structure.
    OldVersionFile(const QString &path, const QString &version, size_t markers);
    ~OldVersionFile();

    platform::db::Database &db() { return *db_; }
    const QString &path() const { return path_; }

    // Legacy tables of old files: K_OPodminky (jazyk, popis), S_Masky1 to S_Masky4,
    // F_VyObjA, F_VyObjB, F_Katalog, M_Sklady.
    OldVersionFile &withLegacyTables();
    OldVersionFile &insert(const QString &table, const Row &row);
    OldVersionFile &exec(const QString &sql);
    OldVersionFile &dropTable(const QString &table);
    // Closes the file (and its workspace), so the program can open it.
    void close();

private:
    QString path_;
    std::shared_ptr<platform::db::Workspace> ws_;
    std::shared_ptr<platform::db::Database> db_;
};

// A statement on a closed file as another program writes it, past the program's rules
// (a text longer than its column): straight through SQLite, without the program's
// collations, so nothing that needs them.
void writeOutside(const QString &path, const QString &sql);

// Every table of a database with its rows, each row its values as text with their kind,
// the rows sorted: two snapshots are equal when the files hold the same data.
using Snapshot = std::map<QString, std::vector<QString>>;
Snapshot snapshotOf(platform::db::Database &db);
Snapshot snapshotOf(const QString &path);
// Table name -> its columns with their declared types, in order.
std::map<QString, QStringList> schemaOf(platform::db::Database &db);

} // namespace testsupport
