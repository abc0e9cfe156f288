#pragma once

// What the DAO objects share inside platform/db: the connection, its statement cache
// and schema cache, the error mapping and the recording of DBEngine::Errors.

#include "dao.h"
#include "jetsql.h"
#include "locks.h"
#include "rownumber.h"

#include <sqlite3.h>

#include <QHash>
#include <QSet>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::db {

// The page cache of every connection on a data file, in KiB (SQLite's default is
// 2,000): a list's first page read again after a sort or a filter finds the file's pages
// in it instead of reading them through the kernel once more, and SQLite's sorter, which
// writes a sort larger than the page cache to temporary files, keeps a list's sort in
// memory. Another station's commit empties it, as any SQLite cache.
inline constexpr int kListReadCacheKiB = 32768;

// A connection of its own on the file with the program's functions, collation and waits.
sqlite3 *openStationConnection(const QString &path, int flags);
// Opens a connection on the file with the stand-in's settings: the Jet functions and
// collation, waiting for other stations' writes, extended error codes.
sqlite3 *openConnection(const QString &path, int flags);
// Runs the statements, raising the mapped DbError.
void exec(sqlite3 *db, const QString &sql);
// Reads that go together, made in one read transaction where none is open: on its
// own each read takes the file's shared lock and gives it back, a round of system
// calls (on a shared folder, of messages to the server) every time.
class ReadTogether {
public:
    explicit ReadTogether(sqlite3 *db) : db_(db), began_(sqlite3_get_autocommit(db) && sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK) {}
    ~ReadTogether()
    {
        if (began_ && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    ReadTogether(const ReadTogether &) = delete;
    ReadTogether &operator=(const ReadTogether &) = delete;

private:
    sqlite3 *db_;
    bool began_;
};

// The file as a URI that ATTACH opens read-only.
QString readOnlyUri(const QString &path);

// Commits of every connection of this process, counted by their commit hook.
uint64_t localCommits();

// The schema of a connection's own working tables (a private temporary file attached to
// it): what is made there changes nothing other stations share, and nothing that makes
// the connection's statements on the file's tables be prepared again.
inline constexpr const char *kWorkSchema = "work";
// A SELECT ... INTO rewritten for a schema in which its table is not (yet) there; its
// rewrite is kept by the statement's shape, as those of other statements are.
RewrittenStatement rewriteSelectIntoAnew(const QString &jetSql, const SchemaLookup &schema);
// A working table's name: tmp_... without regard to case.
bool isWorkingTableName(const QString &name);

struct ColumnLayout;
class ReadingConnections;

// One SQLite connection: the workspace's, shared with its databases and recordsets
// (a recordset may outlive its database object; the handle closes with the last).
struct Connection {
    sqlite3 *db = nullptr;
    ~Connection();

    // A prepared statement for `sql`, from the cache; it is reset (never left running)
    // by Statement's destructor, so no statement stays live between calls.
    sqlite3_stmt *prepare(const QString &sql);

    // Tables by "schema\nfolded name"; a table is dropped on this connection's DDL on it
    // (those of a schema on DDL that names no table, all on a failure that may come of
    // another station's) and looked up again from the file when missing. The main file's own tables come before its
    // working tables of the same name.
    std::shared_ptr<const TableInfo> table(const QString &schema, const QString &name);
    std::vector<QString> tableNames(const QString &schema);
    // Every table name of a schema in the file's order (SQLite's own tables too), read
    // again once the schema's version has moved (another station's DDL too) or the
    // schema is forgotten.
    QStringList tableNamesOf(const QString &schema);
    // The table (as table() found it) numbers its rows in the hidden row-number column.
    bool keepsRowNumbers(const TableInfo &t) const { return numbered_.contains(&t); }
    void forgetSchema()
    {
        tables_.clear();
        numbered_.clear();
        czechKeys.clear();
        names_.clear();
    }
    void forgetSchema(const QString &schema);
    // After this connection's DDL on one table: that table under any schema (a lookup in
    // the file may have found a working table of its name). The schema's names follow
    // its version, which every DDL moves.
    void forgetTable(const QString &name);

    int transactionLevel = 0;
    // The working-table schema is attached (the connection of a workspace's main file).
    bool hasWorkSchema = false;
    // The station's liveness table, which stays in the file for other stations to see;
    // once it is known, every other working table the connection creates is its own.
    QString stationTable;
    // The connections its list reads read on, kept between them (listread.h).
    std::shared_ptr<ReadingConnections> readers;
    // The result columns of the statements its recordsets read, by the statement's text.
    QHash<QString, std::shared_ptr<ColumnLayout>> layouts;
    // Whether the key of a table (as table() found it) compares the Czech way, once asked.
    QHash<const TableInfo *, bool> czechKeys;  // of tables_

private:
    struct Cached {
        QString sql;  // as asked, so that a statement found again needs no UTF-8 of its text
        sqlite3_stmt *stmt;
    };
    std::list<Cached> cache_;  // most recent first
    QHash<QString, std::list<Cached>::iterator> index_;
    QHash<QString, std::shared_ptr<const TableInfo>> tables_;
    QSet<const TableInfo *> numbered_;  // of tables_
    struct SchemaNames {
        int version = 0;  // the schema's version they were read at
        QStringList inOrder;
        QHash<QString, qsizetype> byFolded;  // ASCII letters folded, as COLLATE NOCASE compares
    };
    QHash<QString, SchemaNames> names_;  // by the schema's folded name
    const SchemaNames &schemaNames(const QString &schema);
    std::shared_ptr<const TableInfo> readTable(const QString &schema, const QString &name);
};

// A prepared statement in use: bound, stepped, and reset when it goes out of scope.
class Statement {
public:
    Statement(Connection &c, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    void bind(int index, const Variant &v);  // a value as stored (storageValue)
    void bindAll(const std::vector<Variant> &values);  // ?1, ?2, ... in order
    void bindText(int index, const QString &s);
    void bindInt(int index, int64_t v);
    bool step();  // true for a row, false when done; raises the mapped DbError
    sqlite3_stmt *get() const { return stmt_; }

private:
    Connection &conn_;
    sqlite3_stmt *stmt_;
    std::string texts_;  // the UTF-8 of the texts bindAll bound, kept until the reset
};

// The Jet error for the connection's last SQLite failure.
[[noreturn]] void raiseSqlite(sqlite3 *db, int rc, const QString &context = {});
int jetNumberForSqlite(sqlite3 *db, int rc, QString *detail);

// The test seam's call before a caller's statement runs.
void beforeStatement(const QString &statement);

// Runs a piece of a public method: a DbError leaving it is recorded in DBEngine::Errors.
void recordError(const DbError &e, const char *source);
template <class F>
auto guarded(const char *source, F &&f) -> decltype(f())
{
    try {
        return f();
    } catch (const DbError &e) {
        recordError(e, source);
        throw;
    }
}

QString quoteIdentifier(const QString &name);

// The INSERT of one new row of `table` (`ref`: its quoted schema and name) with the
// columns of these indexes bound ?1, ?2, ... in order; a Counter column not among them
// takes the next number and a Yes/No column False, as Jet fills a new row.
QString insertRowSql(const TableInfo &table, const QString &ref, const std::vector<int> &columns);

// The statement's verb at the top level (after a WITH clause) in capitals, and where it
// ends; empty when there is none.
QString topLevelVerb(const QString &sql, int *verbEnd);

struct SchemaView final : SchemaLookup {
    SchemaView(Connection &c, QString schema) : conn(c), schemaName(std::move(schema)) {}
    const TableInfo *findTable(const QString &name, const QString &schema) const override;
    QString defaultSchema() const override { return schemaName; }
    QString schemaForNewTable(const QString &name, bool selectInto) const override;
    bool keyComparedCzech(const TableInfo &table) const override;
    bool readKeyCollation(const TableInfo &table) const;
    Connection &conn;
    QString schemaName;
    mutable std::vector<std::shared_ptr<const TableInfo>> keep;  // alive while the view is
};

struct Workspace::Impl {
    std::shared_ptr<Connection> conn;
    QString user;
    QString password;
    std::vector<std::weak_ptr<Database>> databases;
    bool closed = false;
};

struct Database::Impl {
    std::shared_ptr<Connection> conn;
    std::weak_ptr<Workspace> workspace;
    Workspace *ws = nullptr;
    QString path;
    QString schema;
    QString locale;
    QString connect;
    QString password;  // kept as DAO takes it; SQLite has no use for it
    bool readOnly = false;
    std::unique_ptr<LockHolder> locks;
    long recordsAffected = 0;
    bool open = false;

    void checkOpen() const;
    // The lock holder of the file a schema name belongs to (this one's by default).
    LockHolder &locksFor(const QString &schema);
};

} // namespace platform::db
