// Opening and checking a file: the connection's settings, the check of its schema, the
// row numbers of keyless tables, the working tables' schema; the engine's compact,
// inspection and repair, and the workspace that opens databases and runs transactions.

#include "dao_internal.h"
#include "platform/core/sqlitesetup.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <random>
#include <thread>

namespace platform::db {

namespace {

// Ordinary statements wait this long for another station's write, then fail with 3260.
constexpr int kBusyTimeoutMs = 4000;
// Pages of the cache the quick check reads the file through.
constexpr int kQuickCheckCachePages = 16;

// A file that is not an SQLite database is refused before SQLite sees it, so nothing
// is ever written into it.
void checkHeader(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(jeterr::CannotOpenFile, path);
    const QByteArray head = f.read(16);
    if (head != QByteArray("SQLite format 3\0", 16))
        throw DbError(jeterr::NotADatabase, QFileInfo(path).fileName());
}

QString passwordIn(const QString &connect)
{
    static const QRegularExpression re(QStringLiteral("(?:^|;)\\s*pwd\\s*=([^;]*)"), QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(connect);
    return m.hasMatch() ? m.captured(1) : QString();
}
} // namespace

void exec(sqlite3 *db, const QString &sql)
{
    char *err = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    sqlite3_free(err);
    if (rc != SQLITE_OK)
        raiseSqlite(db, rc, sql);
}

namespace {

// Another station's write holds the file: try again after a short random sleep, up to
// the statement's wait. SQLite's own handler sleeps ever longer between tries, so a
// station writing in a tight loop gets back in first every time and starves the others.
int busyWait(void *, int tries)
{
    using Clock = std::chrono::steady_clock;
    thread_local Clock::time_point started;
    thread_local std::minstd_rand random{std::random_device{}()};
    const Clock::time_point now = Clock::now();
    if (tries == 0)
        started = now;
    else if (now - started >= std::chrono::milliseconds(kBusyTimeoutMs))
        return 0;
    // Tens of microseconds at first, at most 1.5 ms once the wait goes on.
    const int ceiling = std::min(1500, 60 + 40 * tries);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(20, ceiling)(random)));
    return 1;
}

std::atomic<uint64_t> commitCount{0};

int countCommit(void *)
{
    commitCount.fetch_add(1, std::memory_order_relaxed);
    return 0;  // the commit goes on
}

} // namespace

// Opens a connection on the file with the stand-in's settings: the Jet functions and
// collation, waiting for other stations' writes, extended error codes.
sqlite3 *openConnection(const QString &path, int flags)
{
    setUpSqlite();
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        throw DbError(jeterr::CannotOpenFile, path);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_handler(db, &busyWait, nullptr);
    registerJetFunctions(db);
    sqlite3_commit_hook(db, &countCommit, nullptr);
    return db;
}

namespace {

// Reads the schema of a just opened or attached file (refusing a damaged one with
// 3343).
void readSchema(sqlite3 *db, const QString &schema)
{
    exec(db, QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(quoteIdentifier(schema)));
}

// Puts a file opened for writing in rollback-journal mode, and gives the file the
// connection's page cache of a list.
void settleJournal(sqlite3 *db, const QString &schema, bool readOnly)
{
    if (!readOnly)
        exec(db, QStringLiteral("PRAGMA %1.journal_mode=DELETE").arg(quoteIdentifier(schema)));
    exec(db, QStringLiteral("PRAGMA %1.cache_size=-%2").arg(quoteIdentifier(schema)).arg(kListReadCacheKiB));
}

// SQLite's quick check of every page of a file's schema. The pages pass through a
// small cache, whose memory serves page after page, instead of filling the
// connection's cache with the whole file; the cache's size is given back after.
bool passesQuickCheck(sqlite3 *db, const QString &schema)
{
    const QString q = quoteIdentifier(schema);
    sqlite3_stmt *st = nullptr;
    std::optional<int> kept;
    if (sqlite3_prepare_v2(db, QStringLiteral("PRAGMA %1.cache_size").arg(q).toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        kept = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    if (kept)
        exec(db, QStringLiteral("PRAGMA %1.cache_size=%2").arg(q).arg(kQuickCheckCachePages));
    bool sound = false;
    if (sqlite3_prepare_v2(db, QStringLiteral("PRAGMA %1.quick_check(1)").arg(q).toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        sound = qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), "ok") == 0;
    sqlite3_finalize(st);
    if (kept)
        exec(db, QStringLiteral("PRAGMA %1.cache_size=%2").arg(q).arg(*kept));
    return sound;
}

QStringList column0(sqlite3 *db, const QString &sql, const QString &arg);

// The column names of those of the asked tables that the schema has.
void readColumnsOf(sqlite3 *db, const QString &schema, const QStringList &tables, DBEngine::FileCheck &out)
{
    for (const QString &table : tables)
        if (out.tables.contains(table, Qt::CaseInsensitive))
            out.columns[table] = column0(db, QStringLiteral("SELECT name FROM pragma_table_info(?1, '%1')").arg(schema), table);
}

// The tables of a file's schema and, with `quickCheck`, SQLite's quick check of its
// pages; nothing is written.
DBEngine::FileCheck inspectSchema(sqlite3 *db, const QString &schema, bool quickCheck, const QStringList &columnsOf)
{
    DBEngine::FileCheck out;
    const QString q = quoteIdentifier(schema);
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(db, QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type='table'").arg(q).toUtf8().constData(), -1,
                                &st, nullptr);
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            out.tables << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    // A journal left by a station that died mid-write needs a writer to roll it back:
    // the file is taken as it is, the first writable opening mends it.
    if ((rc & 0xff) == SQLITE_READONLY || (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
        return out;
    if (rc != SQLITE_DONE && rc != SQLITE_OK)
        raiseSqlite(db, rc);
    readColumnsOf(db, schema, columnsOf, out);
    out.determined = true;
    out.sound = !quickCheck || passesQuickCheck(db, schema);
    return out;
}

// The same through the connection of an opening, whose reading of the table names then
// serves its keyless tables and its table lookups.
DBEngine::FileCheck inspectSchema(Connection &c, const QString &schema, bool quickCheck, const QStringList &columnsOf)
{
    DBEngine::FileCheck out;
    try {
        out.tables = c.tableNamesOf(schema);
    } catch (const DbError &e) {
        // SQLite's busy, locked and read-only answers, as above.
        if (e.number() == jeterr::Locked || e.number() == jeterr::NotUpdatable)
            return out;
        throw;
    }
    readColumnsOf(c.db, schema, columnsOf, out);
    out.determined = true;
    out.sound = !quickCheck || passesQuickCheck(c.db, schema);
    return out;
}

QString textAt(sqlite3_stmt *st, int i) { return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i))); }

QStringList column0(sqlite3 *db, const QString &sql, const QString &arg)
{
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr);
    if (rc != SQLITE_OK)
        raiseSqlite(db, rc);
    const QByteArray a = arg.toUtf8();
    sqlite3_bind_text(st, 1, a.constData(), int(a.size()), SQLITE_TRANSIENT);
    QStringList out;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        out << textAt(st, 0);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        raiseSqlite(db, rc);
    return out;
}

// Whether SQLite keeps a primary key of the table in an index (origin "pk"): any key but
// a row-number alias (INTEGER PRIMARY KEY). Told at a fraction of the cost of reading the
// table's columns, by the pragma itself (its table-valued form prepares it anew for
// each table anyway).
bool keyIndexed(sqlite3 *db, const QString &schema, const QString &table)
{
    const QByteArray sql = QStringLiteral("PRAGMA %1.index_list(%2)").arg(quoteIdentifier(schema), quoteIdentifier(table)).toUtf8();
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> owned(st, sqlite3_finalize);
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            if (qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(st, 3)), "pk") == 0)
                return true;
    if (rc != SQLITE_DONE)
        raiseSqlite(db, rc);
    return false;
}

// The keyless ones of a schema's tables, whose rowids SQLite may give again (made
// before their rows were numbered, or outside the stand-in).
QStringList tablesWithoutRowNumbers(sqlite3 *db, const QString &schema, const QStringList &tables)
{
    const QByteArray s = schema.toUtf8();
    sqlite3_stmt *keyed = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT 1 FROM pragma_table_info(?1, ?2) WHERE pk>0", -1, &keyed, nullptr);
    if (rc != SQLITE_OK)
        raiseSqlite(db, rc);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> owned(keyed, sqlite3_finalize);
    sqlite3_bind_text(keyed, 2, s.constData(), int(s.size()), SQLITE_STATIC);
    const ReadTogether together(db);
    QStringList out;
    for (const QString &name : tables) {
        if (name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            continue;  // SQLite's own
        const QByteArray n = name.toUtf8();
        // A table keyed by the row-number column is known so without reading its columns,
        // which for every table of the file was a good part of an opening's time; one
        // keyed otherwise mostly by its key's index.
        int key = 0;
        if ((sqlite3_table_column_metadata(db, s.constData(), n.constData(), kRowNumberColumn, nullptr, nullptr, nullptr, &key, nullptr) ==
                 SQLITE_OK &&
             key) ||
            keyIndexed(db, schema, name))
            continue;
        sqlite3_bind_text(keyed, 1, n.constData(), int(n.size()), SQLITE_STATIC);
        rc = sqlite3_step(keyed);
        sqlite3_reset(keyed);
        if (rc == SQLITE_DONE)
            out << name;
        else if (rc != SQLITE_ROW)
            raiseSqlite(db, rc);
    }
    return out;
}

// Gives each such table of the file the hidden row-number column: the rows are copied
// with their rowids (open dynasets of other stations keep their rows), the indexes and
// triggers made again from their stored text. On a connection of its own, where the
// file is "main", so that the stored texts run as they stand.
void numberRows(const QString &path)
{
    std::unique_ptr<sqlite3, int (*)(sqlite3 *)> conn(openConnection(path, SQLITE_OPEN_READWRITE), sqlite3_close_v2);
    sqlite3 *db = conn.get();
    exec(db, QStringLiteral("BEGIN IMMEDIATE"));
    try {
        const QStringList tables = column0(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"), {});
        for (const QString &name : tablesWithoutRowNumbers(db, QStringLiteral("main"), tables)) {
            const QString table = column0(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type='table' AND name=?1"), name).value(0);
            const QStringList others = column0(
                db, QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name=?1 AND type IN ('index','trigger') AND sql IS NOT NULL"), name);
            QStringList columns;
            for (const QString &c : column0(db, QStringLiteral("SELECT name FROM pragma_table_info(?1)"), name))
                columns << quoteIdentifier(c);
            // The column definitions follow the first parenthesis outside quotes.
            int open = -1;
            for (int i = 0; i < table.size() && open < 0; ++i) {
                const QChar c = table[i];
                if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
                    i = table.indexOf(c == QLatin1Char('[') ? QLatin1Char(']') : c, i + 1);
                    if (i < 0)
                        break;
                } else if (c == QLatin1Char('(')) {
                    open = i;
                }
            }
            if (open < 0 || columns.isEmpty())
                throw DbError(jeterr::Unknown, name);
            const QString t = quoteIdentifier(name), copy = quoteIdentifier(name + QStringLiteral("__rows"));
            exec(db, QStringLiteral("CREATE TABLE %1 (%2,%3").arg(copy, QLatin1String(kRowNumberDefinition), table.mid(open + 1)));
            exec(db, QStringLiteral("INSERT INTO %1 (%2,%3) SELECT _rowid_,%3 FROM %4")
                         .arg(copy, quoteIdentifier(QLatin1String(kRowNumberColumn)), columns.join(QLatin1Char(',')), t));
            exec(db, QStringLiteral("DROP TABLE %1").arg(t));
            exec(db, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(copy, t));
            for (const QString &sql : others)
                exec(db, sql);
        }
        exec(db, QStringLiteral("COMMIT"));
    } catch (const DbError &) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// A file opened for writing numbers the rows of its keyless tables once. A failure
// (another station holding the file past the wait) leaves the tables as they were, to
// be numbered on a later open; their rows are then written only while unchanged.
void numberRowsOnOpen(Connection &c, const QString &schema, const QString &path)
{
    try {
        if (tablesWithoutRowNumbers(c.db, schema, c.tableNamesOf(schema)).isEmpty())
            return;
        numberRows(path);
    } catch (const DbError &) {
    }
    c.forgetSchema();
}

// The connection's working tables go to a private temporary file, kept in memory while
// small. Its journal stays in memory: a transaction over the data file and it then
// commits as the data file's alone (no journal naming both files), and a rolled-back
// one leaves it as it was, as it does the file.
void attachWorkSchema(Connection &c)
{
    const QString q = quoteIdentifier(QLatin1String(kWorkSchema));
    exec(c.db, QStringLiteral("ATTACH DATABASE '' AS %1").arg(q));
    exec(c.db, QStringLiteral("PRAGMA %1.journal_mode=MEMORY").arg(q));
    exec(c.db, QStringLiteral("PRAGMA %1.synchronous=OFF").arg(q));
    c.hasWorkSchema = true;
}

QString attachName(sqlite3 *db, const QString &path)
{
    QString base;
    for (const QChar c : QFileInfo(path).completeBaseName().toLower())
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_'))
            base += c;
    if (base.isEmpty() || base[0].isDigit())
        base.prepend(QStringLiteral("db_"));
    QStringList taken{QStringLiteral("main"), QStringLiteral("temp")};
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA database_list", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            taken << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1))).toLower();
    sqlite3_finalize(st);
    QString name = base;
    for (int n = 2; taken.contains(name); ++n)
        name = base + QString::number(n);
    return name;
}

} // namespace

sqlite3 *openStationConnection(const QString &path, int flags) { return openConnection(path, flags); }

QString readOnlyUri(const QString &path) { return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro"); }

uint64_t localCommits() { return commitCount.load(std::memory_order_relaxed); }

// ---------------------------------------------------------------- engine

void DBEngine::CompactDatabase(const QString &source, const QString &destination, const QString &, int, const QString &)
{
    guarded("DAO.DBEngine", [&] {
        if (!QFileInfo::exists(source))
            throw DbError(jeterr::FileNotFound, source);
        if (QFileInfo::exists(destination))
            throw DbError(jeterr::DatabaseExists, destination);
        ExclusiveFileUse care(source);
        checkHeader(source);
        std::unique_ptr<sqlite3, int (*)(sqlite3 *)> db(openConnection(source, SQLITE_OPEN_READONLY), sqlite3_close_v2);
        readSchema(db.get(), QStringLiteral("main"));
        sqlite3_stmt *st = nullptr;
        int rc = sqlite3_prepare_v2(db.get(), "VACUUM INTO ?1", -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            const QByteArray dst = QFile::encodeName(destination);
            sqlite3_bind_text(st, 1, dst.constData(), int(dst.size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(st);
        }
        if (rc != SQLITE_DONE) {
            QString detail;
            const int n = jetNumberForSqlite(db.get(), rc, &detail);
            sqlite3_finalize(st);
            QFile::remove(destination);
            throw DbError(n, detail);
        }
        sqlite3_finalize(st);
    });
}

namespace {

// Copies every readable row of a damaged file into `target` (a new file), table by
// table; a table stops at its first unreadable row, an index that no longer holds
// (duplicates) is left out.
void salvage(sqlite3 *src, const QString &target)
{
    std::unique_ptr<sqlite3, int (*)(sqlite3 *)> dst(openConnection(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), sqlite3_close_v2);
    exec(dst.get(), QStringLiteral("PRAGMA journal_mode=DELETE"));
    std::vector<std::pair<QString, QString>> tables;  // name, sql
    QStringList indexes;
    {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(src, "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", -1, &st, nullptr) != SQLITE_OK)
            raiseSqlite(src, SQLITE_CORRUPT);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString type = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
            const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
            const QString sql = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 2)));
            if (type == QLatin1String("table"))
                tables.emplace_back(name, sql);
            else
                indexes << sql;
        }
        sqlite3_finalize(st);
    }
    exec(dst.get(), QStringLiteral("BEGIN"));
    for (const auto &[name, sql] : tables) {
        exec(dst.get(), sql);
        sqlite3_stmt *rd = nullptr;
        if (sqlite3_prepare_v2(src, QStringLiteral("SELECT * FROM %1").arg(quoteIdentifier(name)).toUtf8().constData(), -1, &rd, nullptr) != SQLITE_OK) {
            sqlite3_finalize(rd);
            continue;
        }
        const int n = sqlite3_column_count(rd);
        QString ins = QStringLiteral("INSERT INTO %1 VALUES(").arg(quoteIdentifier(name));
        for (int i = 0; i < n; ++i)
            ins += (i ? QStringLiteral(",?") : QStringLiteral("?"));
        ins += QLatin1Char(')');
        sqlite3_stmt *wr = nullptr;
        sqlite3_prepare_v2(dst.get(), ins.toUtf8().constData(), -1, &wr, nullptr);
        while (wr && sqlite3_step(rd) == SQLITE_ROW) {
            for (int i = 0; i < n; ++i)
                sqlite3_bind_value(wr, i + 1, sqlite3_column_value(rd, i));
            sqlite3_step(wr);
            sqlite3_reset(wr);
        }
        sqlite3_finalize(wr);
        sqlite3_finalize(rd);
    }
    for (const QString &sql : indexes) {
        char *err = nullptr;
        sqlite3_exec(dst.get(), sql.toUtf8().constData(), nullptr, nullptr, &err);
        sqlite3_free(err);
    }
    exec(dst.get(), QStringLiteral("COMMIT"));
}

} // namespace

DBEngine::FileCheck DBEngine::InspectFile(const QString &path, bool quickCheck, const QStringList &columnsOf)
{
    FileCheck out;
    guarded("DAO.DBEngine", [&] {
        if (!QFileInfo::exists(path))
            throw DbError(jeterr::FileNotFound, path);
        checkHeader(path);
        std::unique_ptr<sqlite3, int (*)(sqlite3 *)> db(openConnection(path, SQLITE_OPEN_READONLY), sqlite3_close_v2);
        out = inspectSchema(db.get(), QStringLiteral("main"), quickCheck, columnsOf);
    });
    return out;
}

void DBEngine::RepairDatabase(const QString &path)
{
    guarded("DAO.DBEngine", [&] {
        if (!QFileInfo::exists(path))
            throw DbError(jeterr::FileNotFound, path);
        ExclusiveFileUse care(path);
        checkHeader(path);
        bool sound = false;
        {
            std::unique_ptr<sqlite3, int (*)(sqlite3 *)> db(openConnection(path, SQLITE_OPEN_READWRITE), sqlite3_close_v2);
            sqlite3_stmt *st = nullptr;
            if (sqlite3_prepare_v2(db.get(), "PRAGMA integrity_check(1)", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
                sound = qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), "ok") == 0;
            sqlite3_finalize(st);
            if (sound) {
                exec(db.get(), QStringLiteral("PRAGMA journal_mode=DELETE"));
                exec(db.get(), QStringLiteral("VACUUM"));
                return;
            }
            const QString target = path + QStringLiteral(".repair");
            QFile::remove(target);
            try {
                salvage(db.get(), target);
            } catch (...) {
                QFile::remove(target);
                throw;
            }
        }
        const QString target = path + QStringLiteral(".repair");
        if (::rename(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) != 0) {
            QFile::remove(target);
            throw DbError(jeterr::CannotOpenFile, path);
        }
        QFile::remove(path + QStringLiteral("-journal"));
    });
}

// ---------------------------------------------------------------- workspace

Workspace::Workspace() : d_(std::make_unique<Impl>()) {}

Workspace::~Workspace()
{
    try {
        Close();
    } catch (...) {
    }
}

std::shared_ptr<Workspace> Workspace::create(const QString &user, const QString &password)
{
    std::shared_ptr<Workspace> ws(new Workspace());
    ws->d_->user = user;
    ws->d_->password = password;
    return ws;
}

int Workspace::transactionLevel() const { return d_->conn ? d_->conn->transactionLevel : 0; }

struct OpenCheck {
    bool quickCheck = false;
    std::function<bool(const DBEngine::FileCheck &)> accept;
    QStringList columnsOf;
};

std::shared_ptr<Database> openInWorkspace(Workspace &ws, Workspace::Impl &w, const QString &givenPath, bool exclusive,
                                          bool readOnly, const QString &connect, bool create, const QString &locale,
                                          const OpenCheck *check)
{
    if (w.closed)
        throw DbError(jeterr::ObjectClosed, QStringLiteral("Workspace"));
    const QString path = QFileInfo(givenPath).absoluteFilePath();
    if (create) {
        if (QFileInfo::exists(path))
            throw DbError(jeterr::DatabaseExists, givenPath);
        if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
            throw DbError(jeterr::CannotOpenFile, givenPath);
        // The new file gets its first page on its own connection; then it opens (or is
        // attached) like any other.
        std::unique_ptr<sqlite3, int (*)(sqlite3 *)> fresh(openConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), sqlite3_close_v2);
        exec(fresh.get(), QStringLiteral("PRAGMA journal_mode=DELETE"));
        exec(fresh.get(), QStringLiteral("PRAGMA user_version=0"));
    } else {
        if (!QFileInfo::exists(path))
            throw DbError(jeterr::FileNotFound, givenPath);
        checkHeader(path);
    }

    auto locks = std::make_unique<LockHolder>(path);
    if (!locks->tryLock(kOpenLock, exclusive ? LockHolder::Mode::Exclusive : LockHolder::Mode::Shared)) {
        // No lock folder where the file lies (a folder we may not write) is no sharing conflict.
        const QFileInfo folder(LockHolder::lockFolder(path));
        if (!folder.isDir() || !folder.isWritable())
            throw DbError(jeterr::CannotOpenFile, folder.filePath());
        throw DbError(jeterr::FileInUse, QFileInfo(path).fileName());
    }

    // Databases of the workspace share its connection; with none left open it starts afresh.
    bool anyOpen = false;
    for (const auto &weak : w.databases)
        if (auto d = weak.lock(); d && d->isOpen())
            anyOpen = true;
    if (!anyOpen) {
        w.conn.reset();
        w.databases.clear();
    }

    QString schema;
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (!w.conn) {
        auto conn = std::make_shared<Connection>();
        conn->db = openConnection(path, flags);
        schema = QStringLiteral("main");
        try {
            readSchema(conn->db, schema);
            // The check reads the schema the connection has just read, before any write.
            if (check && !check->accept(inspectSchema(*conn, schema, check->quickCheck, check->columnsOf)))
                return nullptr;
            settleJournal(conn->db, schema, readOnly);
        } catch (const DbError &e) {
            throw DbError(e.number() == jeterr::Locked || e.number() == jeterr::DamagedFile ? e.number() : jeterr::NotADatabase,
                          QFileInfo(path).fileName());
        }
        if (!readOnly)
            numberRowsOnOpen(*conn, schema, path);
        attachWorkSchema(*conn);
        w.conn = conn;
    } else {
        if (w.conn->transactionLevel > 0)
            throw DbError(jeterr::Locked, QStringLiteral("ATTACH"));
        schema = attachName(w.conn->db, path);
        QString target = path;
        if (readOnly)
            target = readOnlyUri(path);
        sqlite3_stmt *st = nullptr;
        int rc = sqlite3_prepare_v2(w.conn->db, QStringLiteral("ATTACH DATABASE ?1 AS %1").arg(quoteIdentifier(schema)).toUtf8().constData(), -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            const QByteArray t = target.toUtf8();
            sqlite3_bind_text(st, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(st);
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            raiseSqlite(w.conn->db, rc);
        try {
            readSchema(w.conn->db, schema);
            if (check && !check->accept(inspectSchema(*w.conn, schema, check->quickCheck, check->columnsOf))) {
                exec(w.conn->db, QStringLiteral("DETACH DATABASE %1").arg(quoteIdentifier(schema)));
                return nullptr;
            }
            settleJournal(w.conn->db, schema, readOnly);
        } catch (const DbError &e) {
            exec(w.conn->db, QStringLiteral("DETACH DATABASE %1").arg(quoteIdentifier(schema)));
            throw DbError(e.number() == jeterr::Locked || e.number() == jeterr::DamagedFile ? e.number() : jeterr::NotADatabase,
                          QFileInfo(path).fileName());
        }
        if (!readOnly)
            numberRowsOnOpen(*w.conn, schema, path);
    }

    std::shared_ptr<Database> db(new Database());
    Database::Impl &d = db->impl();
    d.conn = w.conn;
    d.ws = &ws;
    d.workspace = ws.weak_from_this();
    d.path = path;
    d.schema = schema;
    d.locale = locale;
    d.connect = connect;
    d.password = passwordIn(connect);
    d.readOnly = readOnly;
    d.locks = std::move(locks);
    d.open = true;
    w.databases.push_back(db);
    return db;
}

std::shared_ptr<Database> Workspace::OpenDatabase(const QString &path, bool exclusive, bool readOnly, const QString &connect)
{
    return guarded("DAO.Workspace", [&] { return openInWorkspace(*this, *d_, path, exclusive, readOnly, connect, false, {}, nullptr); });
}

std::shared_ptr<Database> Workspace::OpenCheckedDatabase(const QString &path, const QString &connect, bool quickCheck,
                                                         const std::function<bool(const DBEngine::FileCheck &)> &accept,
                                                         const QStringList &columnsOf)
{
    const OpenCheck check{quickCheck, accept, columnsOf};
    return guarded("DAO.Workspace", [&] { return openInWorkspace(*this, *d_, path, false, false, connect, false, {}, &check); });
}

std::shared_ptr<Database> Workspace::CreateDatabase(const QString &path, const QString &locale, int)
{
    return guarded("DAO.Workspace", [&] {
        return openInWorkspace(*this, *d_, path, false, false, passwordIn(locale).isEmpty() ? QString() : locale, true, locale, nullptr);
    });
}

void Workspace::BeginTrans()
{
    guarded("DAO.Workspace", [&] {
        if (!d_->conn)
            throw DbError(jeterr::ObjectClosed, QStringLiteral("Workspace"));
        Connection &c = *d_->conn;
        if (c.transactionLevel == 0) {
            // Stations waiting for the write lock say so by a shared lock beside the file; one
            // that has just committed lets a waiter in first (up to 200 ms), so that a station
            // saving in a tight loop cannot keep the others out until their wait runs out.
            std::unique_ptr<LockHolder> turn;
            for (const auto &weak : d_->databases)
                if (auto db = weak.lock(); db && db->isOpen() && db->schemaName() == QLatin1String("main") && !db->impl().readOnly) {
                    turn = std::make_unique<LockHolder>(db->Name());
                    break;
                }
            const QString waiting = QStringLiteral("write.waiting");
            if (turn) {
                for (int polite = 0; polite < 400 && turn->heldElsewhere(waiting); ++polite)
                    std::this_thread::sleep_for(std::chrono::microseconds(500));
                turn->tryLock(waiting, LockHolder::Mode::Shared);
            }
            // The write lock at the begin: a deferred transaction that has read cannot take
            // it while another station commits (SQLite refuses at once, without the wait).
            beforeStatement(QStringLiteral("BEGIN"));
            exec(c.db, QStringLiteral("BEGIN IMMEDIATE"));
            c.transactionLevel = 1;
            return;
        }
        exec(c.db, QStringLiteral("SAVEPOINT dao_trans_%1").arg(c.transactionLevel + 1));
        ++c.transactionLevel;
    });
}

// Every outermost begin takes the write lock now; kept for the callers' names.
void Workspace::BeginTransImmediate() { BeginTrans(); }

void Workspace::CommitTrans()
{
    guarded("DAO.Workspace", [&] {
        if (!d_->conn || d_->conn->transactionLevel == 0)
            throw DbError(jeterr::NotInTransaction);
        const int level = d_->conn->transactionLevel;
        if (level == 1)
            beforeStatement(QStringLiteral("COMMIT"));
        exec(d_->conn->db, level == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE dao_trans_%1").arg(level));  // 3260 leaves it open
        d_->conn->transactionLevel = level - 1;
    });
}

void Workspace::Rollback()
{
    guarded("DAO.Workspace", [&] {
        if (!d_->conn || d_->conn->transactionLevel == 0)
            throw DbError(jeterr::NotInTransaction);
        const int level = d_->conn->transactionLevel;
        if (level == 1)
            beforeStatement(QStringLiteral("ROLLBACK"));
        if (sqlite3_get_autocommit(d_->conn->db)) {
            // SQLite has rolled the whole transaction back itself (a full disk, an I/O
            // error): nothing is left to undo at any level.
            d_->conn->transactionLevel = 0;
            d_->conn->forgetSchema();
            return;
        }
        if (level == 1) {
            exec(d_->conn->db, QStringLiteral("ROLLBACK"));
        } else {
            exec(d_->conn->db, QStringLiteral("ROLLBACK TO dao_trans_%1").arg(level));
            exec(d_->conn->db, QStringLiteral("RELEASE dao_trans_%1").arg(level));
        }
        d_->conn->transactionLevel = level - 1;
        d_->conn->forgetSchema();  // a rolled-back DDL
    });
}

void Workspace::Close()
{
    if (d_->closed)
        return;
    if (d_->conn && d_->conn->transactionLevel > 0) {
        // DAO rolls back what is not committed when the workspace closes.
        sqlite3_exec(d_->conn->db, "ROLLBACK", nullptr, nullptr, nullptr);
        d_->conn->transactionLevel = 0;
    }
    for (const auto &weak : d_->databases)
        if (auto d = weak.lock())
            d->Close();
    d_->databases.clear();
    d_->conn.reset();
    d_->closed = true;
}

} // namespace platform::db
