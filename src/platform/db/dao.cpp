#include "dao_internal.h"
#include "stationtable.h"
#include "platform/core/sqlitesetup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <thread>

namespace platform::db {

namespace {

// Ordinary statements wait this long for another station's write, then fail with 3260.
constexpr int kBusyTimeoutMs = 4000;
constexpr int kStatementCacheSize = 96;
// Pages of the cache the quick check reads the file through.
constexpr int kQuickCheckCachePages = 16;

std::vector<ErrorInfo> &errorList()
{
    static std::vector<ErrorInfo> list;
    return list;
}

// A text as SQLite takes it. A lone surrogate (pasted into a search box) has no UTF-8
// form, and Qt writes it as "?", which a LIKE pattern reads as any character: it becomes
// the replacement character instead, which matches no stored text.
QByteArray utf8Of(const QString &s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (!c.isSurrogate())
            continue;
        if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        QString mended = s;
        for (qsizetype j = i; j < mended.size(); ++j) {
            if (!mended[j].isSurrogate())
                continue;
            if (mended[j].isHighSurrogate() && j + 1 < mended.size() && mended[j + 1].isLowSurrogate())
                ++j;
            else
                mended[j] = QChar::ReplacementCharacter;
        }
        return mended.toUtf8();
    }
    return s.toUtf8();
}

} // namespace

QString topLevelVerb(const QString &sql, int *verbEnd)
{
    static const QStringList verbs{QStringLiteral("SELECT"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE"),
                                   QStringLiteral("REPLACE"), QStringLiteral("CREATE"), QStringLiteral("DROP"), QStringLiteral("ALTER")};
    int depth = 0;
    for (int i = 0; i < sql.size();) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[') || c == QLatin1Char('`')) {
            const int close = sql.indexOf(c == QLatin1Char('[') ? QLatin1Char(']') : c, i + 1);
            if (close < 0)
                return {};
            i = close + 1;
            continue;
        }
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        if (c.isLetter() || c == QLatin1Char('_')) {
            int j = i;
            while (j < sql.size() && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_')))
                ++j;
            if (depth == 0) {
                // An ASCII word (SQLite's keywords) is compared where it stands; no verb is longer than 7.
                bool ascii = true;
                for (int k = i; ascii && k < j; ++k)
                    ascii = sql[k].unicode() < 0x80;
                if (ascii && j - i > 7) {
                    i = j;
                    continue;
                }
                if (ascii) {
                    char up[8];
                    for (int k = i; k < j; ++k) {
                        const char a = char(sql[k].unicode());
                        up[k - i] = a >= 'a' && a <= 'z' ? char(a - 32) : a;
                    }
                    const QLatin1String word(up, j - i);
                    for (const QString &v : verbs)
                        if (v == word) {
                            if (verbEnd)
                                *verbEnd = j;
                            return v;
                        }
                    i = j;
                    continue;
                }
                const QString w = sql.mid(i, j - i).toUpper();
                if (verbs.contains(w)) {
                    if (verbEnd)
                        *verbEnd = j;
                    return w;
                }
            }
            i = j;
            continue;
        }
        ++i;
    }
    return {};
}

namespace {

// Without fail-on-error, a row that breaks a key is skipped: the INSERT or UPDATE gets
// SQLite's OR IGNORE, which leaves value conversion errors (3163, 3349) failing.
QString withIgnoreOnConflict(const QString &sql)
{
    int end = 0;
    const QString verb = topLevelVerb(sql, &end);
    if (verb != QLatin1String("INSERT") && verb != QLatin1String("UPDATE"))
        return sql;
    static const QRegularExpression orAlready(QStringLiteral("^\\s+OR\\b"), QRegularExpression::CaseInsensitiveOption);
    if (orAlready.match(QStringView(sql).mid(end)).hasMatch())
        return sql;
    return sql.left(end) + QStringLiteral(" OR IGNORE") + sql.mid(end);
}

bool isDdl(StatementKind k)
{
    return k == StatementKind::CreateTable || k == StatementKind::AlterTable || k == StatementKind::DropTable
        || k == StatementKind::CreateIndex || k == StatementKind::DropIndex || k == StatementKind::SelectInto;
}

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

void exec(sqlite3 *db, const QString &sql)
{
    char *err = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    sqlite3_free(err);
    if (rc != SQLITE_OK)
        raiseSqlite(db, rc, sql);
}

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

// Reads the schema of a just opened or attached file (refusing a damaged one with
// 3343).
void readSchema(sqlite3 *db, const QString &schema)
{
    exec(db, QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(quoteIdentifier(schema)));
}

// Puts a file opened for writing in rollback-journal mode.
void settleJournal(sqlite3 *db, const QString &schema, bool readOnly)
{
    if (!readOnly)
        exec(db, QStringLiteral("PRAGMA %1.journal_mode=DELETE").arg(quoteIdentifier(schema)));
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

// ---------------------------------------------------------------- connection

Connection::~Connection()
{
    for (const Cached &c : cache_)
        sqlite3_finalize(c.stmt);
    if (db)
        sqlite3_close_v2(db);
}

sqlite3_stmt *Connection::prepare(const QString &sql)
{
    // The last statement again (line after line, from one cached rewrite) is the same
    // text, found without hashing it.
    if (!cache_.empty() && cache_.front().sql.constData() == sql.constData() && cache_.front().sql.size() == sql.size())
        return cache_.front().stmt;
    const auto it = index_.find(sql);
    if (it != index_.end()) {
        cache_.splice(cache_.begin(), cache_, it.value());
        return cache_.front().stmt;
    }
    const QByteArray utf8 = utf8Of(sql);
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v3(db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
    if (rc != SQLITE_OK) {
        if ((rc & 0xff) == SQLITE_ERROR)
            forgetSchema();  // another station may have dropped or changed a table we knew
        raiseSqlite(db, rc);
    }
    if (!stmt)
        throw DbError(jeterr::SyntaxErrorInStatement, sql);
    if (tail && *tail) {
        for (const char *p = tail; *p; ++p)
            if (!isspace(static_cast<unsigned char>(*p)) && *p != ';') {
                sqlite3_finalize(stmt);
                throw DbError(jeterr::SyntaxErrorInStatement, sql);
            }
    }
    cache_.push_front({sql, stmt});
    index_.insert(sql, cache_.begin());
    while (int(cache_.size()) > kStatementCacheSize) {
        index_.remove(cache_.back().sql);
        sqlite3_finalize(cache_.back().stmt);
        cache_.pop_back();
    }
    return stmt;
}

bool isWorkingTableName(const QString &name) { return name.startsWith(QLatin1String("tmp_"), Qt::CaseInsensitive); }

namespace {

// A name as COLLATE NOCASE compares it: ASCII letters folded, nothing else.
QString nocaseFolded(const QString &name)
{
    QString folded = name;
    char16_t *w = nullptr;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t u = name[i].unicode();
        if (u >= u'A' && u <= u'Z') {
            if (!w)
                w = reinterpret_cast<char16_t *>(folded.data());
            w[i] = char16_t(u + 32);
        }
    }
    return folded;
}

QString utf8At(sqlite3_stmt *st, int i)
{
    const char *text = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
    return QString::fromUtf8(text, sqlite3_column_bytes(st, i));
}

// "schema\nname" folded; ASCII names (all the program's) folded here in one piece.
QString tableKey(const QString &schema, const QString &name)
{
    QString key(schema.size() + 1 + name.size(), Qt::Uninitialized);
    char16_t *w = reinterpret_cast<char16_t *>(key.data());
    const auto fold = [&w](const QString &s) {
        for (const QChar c : s) {
            const char16_t u = c.unicode();
            if (u >= 0x80)
                return false;
            *w++ = (u >= u'A' && u <= u'Z') ? char16_t(u + 32) : u;
        }
        return true;
    };
    if (!fold(schema))
        return schema.toLower() + QLatin1Char('\n') + name.toCaseFolded();
    *w++ = u'\n';
    if (!fold(name))
        return schema.toLower() + QLatin1Char('\n') + name.toCaseFolded();
    return key;
}

} // namespace

std::shared_ptr<const TableInfo> Connection::table(const QString &schema, const QString &name)
{
    const QString key = tableKey(schema, name);
    if (const auto it = tables_.find(key); it != tables_.end())
        return it.value();
    // The schema's version, its names and the table's columns.
    const ReadTogether together(db);
    auto info = readTable(schema, name);
    if (!info && hasWorkSchema && schema.compare(QLatin1String("main"), Qt::CaseInsensitive) == 0 && isWorkingTableName(name))
        info = table(QLatin1String(kWorkSchema), name);
    if (info)
        tables_.insert(key, info);
    return info;
}

void Connection::forgetSchema(const QString &schema)
{
    names_.remove(nocaseFolded(schema));
    const QString prefix = schema.toLower() + QLatin1Char('\n');
    for (auto it = tables_.begin(); it != tables_.end();) {
        if (it.key().startsWith(prefix) || it.value()->schema.compare(schema, Qt::CaseInsensitive) == 0) {
            numbered_.remove(it.value().get());
            czechKeys.remove(it.value().get());
            it = tables_.erase(it);
        } else {
            ++it;
        }
    }
}


const Connection::SchemaNames &Connection::schemaNames(const QString &schema)
{
    const QString q = quoteIdentifier(schema);
    const QString key = nocaseFolded(schema);
    // Read before the names, so that a change between the two reads them again next
    // time. Of a schema not attached there is none, and the names' read fails as it should.
    std::optional<int> version;
    if (sqlite3_db_filename(db, utf8Of(schema).constData())) {
        Statement st(*this, QStringLiteral("PRAGMA %1.schema_version").arg(q));
        if (st.step())
            version = sqlite3_column_int(st.get(), 0);
    }
    if (const auto known = names_.constFind(key); known != names_.constEnd() && version && known->version == *version)
        return *known;
    SchemaNames names;
    names.version = version.value_or(0);
    Statement st(*this, QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type='table'").arg(q));
    while (st.step()) {
        QString name = utf8At(st.get(), 0);
        names.byFolded.insert(nocaseFolded(name), names.inOrder.size());
        names.inOrder << std::move(name);
    }
    return *names_.insert(key, std::move(names));
}

QStringList Connection::tableNamesOf(const QString &schema) { return schemaNames(schema).inOrder; }

void Connection::forgetTable(const QString &name)
{
    for (auto it = tables_.begin(); it != tables_.end();) {
        const QStringView asked = QStringView(it.key()).mid(it.key().indexOf(QLatin1Char('\n')) + 1);
        if (asked.compare(name, Qt::CaseInsensitive) == 0 || it.value()->name.compare(name, Qt::CaseInsensitive) == 0) {
            numbered_.remove(it.value().get());
            czechKeys.remove(it.value().get());
            it = tables_.erase(it);
        } else {
            ++it;
        }
    }
}

std::shared_ptr<const TableInfo> Connection::readTable(const QString &schema, const QString &name)
{
    QString trueName;
    {
        const SchemaNames &names = schemaNames(schema);
        const auto at = names.byFolded.constFind(nocaseFolded(name));
        if (at == names.byFolded.constEnd())
            return nullptr;
        trueName = names.inOrder[at.value()];
    }
    auto info = std::make_shared<TableInfo>();
    info->schema = schema;
    info->name = trueName;
    std::vector<std::pair<int, QString>> pk;
    bool numbered = false;
    {
        Statement st(*this, QStringLiteral("PRAGMA %1.table_xinfo(%2)").arg(quoteIdentifier(schema), quoteIdentifier(trueName)));
        while (st.step()) {
            QString column = utf8At(st.get(), 1);
            if (isRowNumberColumn(column)) {
                numbered = true;
                continue;
            }
            const QString declared = utf8At(st.get(), 2);
            bool known = false;
            ColumnInfo c = parseDeclaredType(declared, &known);
            if (!known) {
                // A column not declared the Jet way: its SQLite affinity decides.
                const QString up = declared.toUpper();
                c.type = up.contains(QLatin1String("INT")) ? JetType::Long
                    : (up.contains(QLatin1String("REAL")) || up.contains(QLatin1String("FLOA")) || up.contains(QLatin1String("DOUB"))) ? JetType::Double
                    : up.contains(QLatin1String("BLOB")) ? JetType::LongBinary
                    : JetType::Memo;
                c.size = 0;
            }
            c.name = std::move(column);
            c.declared = declared;
            c.notNull = sqlite3_column_int(st.get(), 3) != 0;
            if (const int k = sqlite3_column_int(st.get(), 5); k > 0)
                pk.emplace_back(k, c.name);
            info->columns.push_back(std::move(c));
        }
    }
    std::sort(pk.begin(), pk.end());
    for (const auto &[k, n] : pk)
        info->primaryKey << n;
    if (numbered)
        numbered_.insert(info.get());
    return info;
}

std::vector<QString> Connection::tableNames(const QString &schema)
{
    std::vector<QString> names;
    Statement st(*this, QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name")
                            .arg(quoteIdentifier(schema)));
    while (st.step())
        names.push_back(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0))));
    if (hasWorkSchema && schema.compare(QLatin1String("main"), Qt::CaseInsensitive) == 0) {
        const std::vector<QString> own = tableNames(QLatin1String(kWorkSchema));
        for (const QString &n : own)
            if (std::none_of(names.begin(), names.end(), [&](const QString &m) { return m.compare(n, Qt::CaseInsensitive) == 0; }))
                names.push_back(n);
        std::sort(names.begin(), names.end());
    }
    return names;
}

const TableInfo *SchemaView::findTable(const QString &name, const QString &schema) const
{
    auto t = conn.table(schema.isEmpty() ? schemaName : schema, name);
    if (!t)
        return nullptr;
    keep.push_back(t);
    return t.get();
}

// The index SQLite keeps for the primary key, and the collation of each of its columns.
bool SchemaView::keyComparedCzech(const TableInfo &table) const
{
    if (const auto known = conn.czechKeys.constFind(&table); known != conn.czechKeys.constEnd())
        return known.value();
    const bool czech = readKeyCollation(table);
    conn.czechKeys.insert(&table, czech);
    return czech;
}

bool SchemaView::readKeyCollation(const TableInfo &table) const
{
    const QString q = quoteIdentifier(table.schema.isEmpty() ? schemaName : table.schema);
    const auto text = [](Statement &st, int i) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), i)));
    };
    QString index;
    {
        Statement st(conn, QStringLiteral("PRAGMA %1.index_list(%2)").arg(q, quoteIdentifier(table.name)));
        while (st.step())
            if (text(st, 3) == QLatin1String("pk"))
                index = text(st, 1);
    }
    if (index.isEmpty())
        return false;
    Statement st(conn, QStringLiteral("PRAGMA %1.index_xinfo(%2)").arg(q, quoteIdentifier(index)));
    QStringList columns;
    while (st.step()) {
        if (sqlite3_column_int(st.get(), 5) == 0)
            continue;  // the row number, not a key column
        if (text(st, 4).compare(QLatin1String(kCzechCollation), Qt::CaseInsensitive) != 0)
            return false;
        columns << text(st, 2);
    }
    return columns == table.primaryKey;
}

QString SchemaView::schemaForNewTable(const QString &name, bool selectInto) const
{
    if (conn.hasWorkSchema && schemaName == QLatin1String("main") && isWorkingTableName(name)
        && (selectInto || (!conn.stationTable.isEmpty() && name.compare(conn.stationTable, Qt::CaseInsensitive) != 0)))
        return QLatin1String(kWorkSchema);
    return schemaName;
}

Statement::Statement(Connection &c, const QString &sql) : conn_(c), stmt_(c.prepare(sql)) {}

Statement::~Statement()
{
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

void Statement::bind(int index, const Variant &v)
{
    switch (v.type()) {
    case VarType::Empty: case VarType::Null: sqlite3_bind_null(stmt_, index); break;
    case VarType::String: bindText(index, v.rawString()); break;
    case VarType::Boolean: case VarType::Byte: case VarType::Integer: case VarType::Long: sqlite3_bind_int64(stmt_, index, v.rawInt()); break;
    case VarType::Currency: sqlite3_bind_double(stmt_, index, Currency::fromRaw(v.rawInt()).toDouble()); break;
    case VarType::Single: case VarType::Double: case VarType::Decimal: case VarType::Date: sqlite3_bind_double(stmt_, index, v.rawDouble()); break;
    }
}

namespace {

bool withoutSurrogates(const char16_t *p, qsizetype n)
{
    return std::none_of(p, p + n, [](char16_t c) { return QChar::isSurrogate(c); });
}

// The UTF-8 of a text without surrogates, written at w (room for 3 bytes a character);
// the end of what was written.
char *writeUtf8(const char16_t *p, qsizetype n, char *w)
{
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c < 0x80) {
            *w++ = char(c);
        } else if (c < 0x800) {
            *w++ = char(0xC0 | (c >> 6));
            *w++ = char(0x80 | (c & 0x3F));
        } else {
            *w++ = char(0xE0 | (c >> 12));
            *w++ = char(0x80 | ((c >> 6) & 0x3F));
            *w++ = char(0x80 | (c & 0x3F));
        }
    }
    return w;
}

} // namespace

void Statement::bindAll(const std::vector<Variant> &values)
{
    // The texts as UTF-8 in one buffer of the statement's, which lives past its reset:
    // one allocation for all of them instead of one of SQLite's a text.
    if (!texts_.empty())
        sqlite3_clear_bindings(stmt_);  // nothing bound still points into the old buffer
    size_t room = 0;
    for (const Variant &v : values)
        if (v.type() == VarType::String)
            room += 3 * size_t(v.rawString().size()) + 1;
    texts_.resize(room);
    char *w = texts_.data();
    for (size_t i = 0; i < values.size(); ++i) {
        const Variant &v = values[i];
        if (v.type() != VarType::String) {
            bind(int(i) + 1, v);
            continue;
        }
        const QString &s = v.rawString();
        const char16_t *p = reinterpret_cast<const char16_t *>(s.utf16());
        if (!withoutSurrogates(p, s.size())) {
            bindText(int(i) + 1, s);
            continue;
        }
        char *const start = w;
        w = writeUtf8(p, s.size(), w);
        sqlite3_bind_text64(stmt_, int(i) + 1, start, sqlite3_uint64(w - start), SQLITE_STATIC, SQLITE_UTF8);
    }
}

void Statement::bindText(int index, const QString &s)
{
    // A text without surrogates (nearly all) is written as UTF-8 straight into a buffer
    // that SQLite keeps, instead of a copy of a copy.
    const qsizetype n = s.size();
    const char16_t *p = reinterpret_cast<const char16_t *>(s.utf16());
    char *buffer = nullptr;
    if (withoutSurrogates(p, n) && (buffer = static_cast<char *>(sqlite3_malloc64(sqlite3_uint64(3 * n + 1))))) {
        char *const end = writeUtf8(p, n, buffer);
        sqlite3_bind_text64(stmt_, index, buffer, sqlite3_uint64(end - buffer), sqlite3_free, SQLITE_UTF8);
        return;
    }
    const QByteArray u = utf8Of(s);
    sqlite3_bind_text(stmt_, index, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

void Statement::bindInt(int index, int64_t v) { sqlite3_bind_int64(stmt_, index, v); }

bool Statement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    sqlite3 *db = sqlite3_db_handle(stmt_);
    QString detail;
    const int number = jetNumberForSqlite(db, rc, &detail);
    sqlite3_reset(stmt_);
    if (number == jeterr::NoSuchTable || number == jeterr::TooFewParameters)
        conn_.forgetSchema();
    throw DbError(number, detail);
}

// ---------------------------------------------------------------- errors

namespace {

// "NOT NULL constraint failed: T.col": Null in a key (3058) or in a required field (3314).
int notNullError(sqlite3 *db, const QString &message)
{
    const QString what = message.section(QLatin1Char(':'), 1).trimmed();
    const QString table = what.section(QLatin1Char('.'), 0, -2), column = what.section(QLatin1Char('.'), -1);
    int number = jeterr::RequiredNull;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT pk FROM pragma_table_info(?1) WHERE name=?2 COLLATE NOCASE", -1, &st, nullptr) == SQLITE_OK) {
        const QByteArray t = table.toUtf8(), c = column.toUtf8();
        sqlite3_bind_text(st, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, c.constData(), int(c.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) > 0)
            number = jeterr::NullInKey;
    }
    sqlite3_finalize(st);
    return number;
}

} // namespace

int jetNumberForSqlite(sqlite3 *db, int rc, QString *detail)
{
    const char *msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (const int n = jetNumberInSqlMessage(msg, detail))
        return n;
    const QString text = QString::fromUtf8(msg);
    if (detail)
        *detail = text;
    const int ext = db ? sqlite3_extended_errcode(db) : rc;
    switch (ext & 0xff) {
    case SQLITE_BUSY: case SQLITE_LOCKED:
        // Told in the stand-in's own words: the engine's English says nothing more.
        if (detail)
            detail->clear();
        return jeterr::Locked;
    case SQLITE_NOTADB: case SQLITE_CORRUPT:
        // The engine's English says nothing a user could act on.
        if (detail)
            detail->clear();
        return jeterr::DamagedFile;
    case SQLITE_FULL:
        // The engine's English names no more than the full disk that the text tells.
        if (detail)
            detail->clear();
        return jeterr::DiskFull;
    case SQLITE_READONLY: return jeterr::NotUpdatable;
    case SQLITE_CANTOPEN: return jeterr::CannotOpenFile;
    case SQLITE_CONSTRAINT:
        if (ext == SQLITE_CONSTRAINT_PRIMARYKEY || ext == SQLITE_CONSTRAINT_UNIQUE)
            return jeterr::DuplicateKey;
        if (ext == SQLITE_CONSTRAINT_NOTNULL)
            return notNullError(db, text);
        return jeterr::Unknown;
    case SQLITE_ERROR:
        if (text.startsWith(QLatin1String("no such table")))
            return jeterr::NoSuchTable;
        if (text.startsWith(QLatin1String("no such column")))
            return jeterr::TooFewParameters;
        if (text.contains(QLatin1String("already exists")))
            return jeterr::TableExists;
        if (text.startsWith(QLatin1String("duplicate column")))
            return jeterr::FieldExists;
        return jeterr::Unknown;
    default: return jeterr::Unknown;
    }
}

void raiseSqlite(sqlite3 *db, int rc, const QString &context)
{
    QString detail;
    const int n = jetNumberForSqlite(db, rc, &detail);
    Q_UNUSED(context);
    throw DbError(n, detail);
}

namespace {
std::function<void(const QString &)> &statementHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}
} // namespace

void beforeStatement(const QString &statement)
{
    if (statementHook())
        statementHook()(statement);
}

void setTestStatementHook(std::function<void(const QString &statement)> hook)
{
    statementHook() = std::move(hook);
}

void recordError(const DbError &e, const char *source)
{
    errorList() = {ErrorInfo{e.number(), e.description(), QString::fromLatin1(source)}};
}

QString quoteIdentifier(const QString &name)
{
    QString s = name;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// ---------------------------------------------------------------- engine

const std::vector<ErrorInfo> &DBEngine::Errors() { return errorList(); }
void DBEngine::clearErrors() { errorList().clear(); }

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

// ---------------------------------------------------------------- database

Database::Database() : d_(std::make_unique<Impl>()) {}

Database::~Database()
{
    try {
        Close();
    } catch (...) {
    }
}

void Database::Impl::checkOpen() const
{
    if (!open || !conn)
        throw DbError(jeterr::ObjectClosed, QStringLiteral("Database"));
}

LockHolder &Database::Impl::locksFor(const QString &s)
{
    if (!s.isEmpty() && s.compare(schema, Qt::CaseInsensitive) != 0 && ws)
        for (const auto &weak : ws->impl().databases)
            if (auto other = weak.lock(); other && other->isOpen() && other->schemaName().compare(s, Qt::CaseInsensitive) == 0)
                return *other->impl().locks;
    return *locks;
}

QString Database::Name() const { return d_->path; }

void Database::BackupTo(const QString &destination)
{
    guarded("DAO.Database", [&] {
        d_->checkOpen();
        const QString part = destination + QStringLiteral(".part");
        QFile::remove(part);
        {
            std::unique_ptr<sqlite3, int (*)(sqlite3 *)> dst(openConnection(part, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), sqlite3_close_v2);
            // A copy that fails is removed, never used: it needs no journal, only its one
            // sync once it is whole.
            sqlite3_exec(dst.get(), "PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr);
            const QByteArray schema = d_->schema.toUtf8();
            sqlite3_backup *b = sqlite3_backup_init(dst.get(), "main", d_->conn->db, schema.constData());
            if (!b) {
                dst.reset();
                QFile::remove(part);
                throw DbError(jeterr::CannotOpenFile, destination);
            }
            int rc;
            // Another station's write makes a step busy: wait for it, as statements do.
            for (int tries = 0; (rc = sqlite3_backup_step(b, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED; ++tries) {
                if (tries > 500)
                    break;
                sqlite3_sleep(10);
            }
            sqlite3_backup_finish(b);
            if (rc != SQLITE_DONE) {
                QString detail;
                const int n = jetNumberForSqlite(dst.get(), rc, &detail);
                dst.reset();
                QFile::remove(part);
                throw DbError(n, destination + QStringLiteral(": ") + detail);
            }
        }
        std::error_code ec;
        std::filesystem::rename(QFile::encodeName(part).toStdString(), QFile::encodeName(destination).toStdString(), ec);
        if (ec) {
            QFile::remove(part);
            throw DbError(jeterr::CannotOpenFile, destination);
        }
    });
}
QString Database::schemaName() const { return d_->schema; }
Workspace &Database::workspace() const { return *d_->ws; }
bool Database::isOpen() const { return d_->open; }
long Database::RecordsAffected() const { return d_->recordsAffected; }

void Database::Close()
{
    if (!d_->open)
        return;
    d_->open = false;
    d_->locks.reset();  // every lock of this connection on this file: open, edits, rows
    if (d_->conn && d_->schema != QLatin1String("main")) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(d_->conn->db, QStringLiteral("DETACH DATABASE %1").arg(quoteIdentifier(d_->schema)).toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK)
            sqlite3_step(st);  // inside a transaction it stays attached until the connection closes
        sqlite3_finalize(st);
        d_->conn->forgetSchema();
    }
    d_->conn.reset();
}

void Database::Execute(const QString &sql, int options)
{
    guarded("DAO.Database", [&] {
        d_->recordsAffected = 0;  // a failed statement affected nothing
        d_->checkOpen();
        beforeStatement(sql);
        Connection &c = *d_->conn;
        SchemaView view(c, d_->schema);
        const RewrittenStatement rw = rewriteJetSql(sql, view);
        if (rw.kind == StatementKind::Select)
            throw DbError(jeterr::CannotExecuteSelect);
        if (d_->readOnly)
            throw DbError(jeterr::NotUpdatable);

        // A table that another connection holds an edit lock in (a running station's own
        // table) is in use and cannot be dropped.
        LockHolder *dropLock = nullptr;
        const bool ownTable = rw.targetSchema == QLatin1String(kWorkSchema);  // no other station can hold it
        if (rw.kind == StatementKind::DropTable && !rw.targetTable.isEmpty() && !ownTable) {
            LockHolder &lk = d_->locksFor(rw.targetSchema);
            if (!lk.tryLock(rw.targetTable, LockHolder::Mode::Exclusive))
                throw DbError(jeterr::TableInUse, rw.targetTable);
            dropLock = &lk;
        }
        struct DropRelease {
            LockHolder *lk;
            QString name;
            ~DropRelease() { if (lk) lk->unlock(name, LockHolder::Mode::Exclusive); }
        } dropRelease{dropLock, rw.targetTable};

        const bool failOnError = options & dbFailOnError;
        const bool multi = rw.parts.size() > 1;
        if (multi)
            exec(c.db, QStringLiteral("SAVEPOINT dao_exec"));
        long affected = 0;
        try {
            std::vector<Variant> converted;
            for (const RewrittenStatement::Part &part : rw.parts) {
                // Literal values converted here, where they convert; else in SQL, which also fails as it should.
                const bool direct = convertedParams(part, converted);
                const QString &sql = direct ? part.directSql : part.sql;
                Statement st(c, failOnError ? sql : withIgnoreOnConflict(sql));
                st.bindAll(direct ? converted : part.params);
                while (st.step()) {
                }
                if (part.writesRows)
                    affected += long(sqlite3_changes(c.db));
            }
        } catch (const DbError &) {
            if (multi) {
                sqlite3_exec(c.db, "ROLLBACK TO dao_exec; RELEASE dao_exec", nullptr, nullptr, nullptr);
            }
            if (isDdl(rw.kind))
                c.forgetSchema();
            throw;
        }
        if (multi)
            exec(c.db, QStringLiteral("RELEASE dao_exec"));
        if (isDdl(rw.kind)) {
            if (rw.targetSchema.isEmpty())
                c.forgetSchema();
            else if (rw.targetTable.isEmpty())
                c.forgetSchema(rw.targetSchema);
            else
                c.forgetTable(rw.targetTable);
        }
        d_->recordsAffected = affected;
    });
}

namespace {

// The schema as it is, but for one table, which a SELECT ... INTO may then make anew.
struct WithoutTable final : SchemaLookup {
    WithoutTable(const SchemaView &v, const QString &n) : view(v), name(n) {}
    const TableInfo *findTable(const QString &table, const QString &schema) const override
    {
        return table.compare(name, Qt::CaseInsensitive) == 0 ? nullptr : view.findTable(table, schema);
    }
    QString defaultSchema() const override { return view.defaultSchema(); }
    QString schemaForNewTable(const QString &table, bool selectInto) const override { return view.schemaForNewTable(table, selectInto); }
    const SchemaView &view;
    const QString &name;
};

} // namespace

bool refillWorkingTable(Database &db, const QString &name, const QString &selectInto)
{
    Database::Impl &d = db.impl();
    d.checkOpen();
    Connection &c = *d.conn;
    if (d.readOnly || !c.hasWorkSchema || !isWorkingTableName(name))
        return false;
    const auto existing = c.table(d.schema, name);
    if (!existing || existing->schema != QLatin1String(kWorkSchema) || !c.keepsRowNumbers(*existing))
        return false;
    try {
        SchemaView view(c, d.schema);
        const RewrittenStatement rw = rewriteSelectIntoAnew(selectInto, WithoutTable(view, existing->name));
        if (rw.kind != StatementKind::SelectInto || rw.parts.size() != 2 || rw.targetSchema != QLatin1String(kWorkSchema)
            || rw.targetTable.compare(name, Qt::CaseInsensitive) != 0)
            return false;
        // The table is as the statement would make it when SQLite holds the very CREATE
        // the statement begins with (SQLite keeps it without the schema's name).
        QString made = rw.parts.front().sql;
        made.replace(quoteIdentifier(QLatin1String(kWorkSchema)) + QLatin1Char('.'), QString());
        {
            Statement st(c, QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE type='table' AND name=?1")
                                .arg(quoteIdentifier(QLatin1String(kWorkSchema))));
            st.bindText(1, existing->name);
            if (!st.step() || QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0))) != made)
                return false;
        }
        const QString table = quoteIdentifier(QLatin1String(kWorkSchema)) + QLatin1Char('.') + quoteIdentifier(existing->name);
        Statement(c, QStringLiteral("SAVEPOINT dao_refill")).step();
        try {
            Statement(c, QStringLiteral("DELETE FROM ") + table).step();
            Statement st(c, rw.parts.back().sql);
            st.bindAll(rw.parts.back().params);
            while (st.step()) {
            }
            d.recordsAffected = long(sqlite3_changes(c.db));
        } catch (const DbError &) {
            sqlite3_exec(c.db, "ROLLBACK TO dao_refill; RELEASE dao_refill", nullptr, nullptr, nullptr);
            return false;
        }
        Statement(c, QStringLiteral("RELEASE dao_refill")).step();
        return true;
    } catch (const DbError &) {
        return false;  // the caller's SELECT ... INTO meets the same error and reports it
    }
}

void remakeWorkingTable(Database &db, const QString &name, const QString &selectInto)
{
    if (refillWorkingTable(db, name, selectInto))
        return;
    try {
        db.Execute(QStringLiteral("DROP TABLE ") + name);
    } catch (const VbError &) {
        // absent the first time, and need not be there later either
    }
    db.Execute(selectInto, dbFailOnError);
}

int64_t Database::incrementCounter(const QString &table, const QString &column)
{
    return guarded("DAO.Database", [&]() -> int64_t {
        d_->checkOpen();
        Connection &c = *d_->conn;
        const auto t = c.table(d_->schema, table);
        if (!t)
            throw DbError(jeterr::NoSuchTable, table);
        const ColumnInfo *col = t->column(column);
        if (!col)
            throw DbError(jeterr::ItemNotFound, column);
        const QString q = quoteIdentifier(col->name);
        Statement st(c, QStringLiteral("UPDATE %1.%2 SET %3=%3+1 RETURNING %3-1")
                            .arg(quoteIdentifier(d_->schema), quoteIdentifier(t->name), q));
        if (!st.step())
            throw DbError(jeterr::NoCurrentRecord, table);
        if (sqlite3_column_type(st.get(), 0) == SQLITE_NULL)
            throw VbError(vberr::InvalidUse, QStringLiteral("Neplatné použití hodnoty Null"));
        const int64_t before = sqlite3_column_int64(st.get(), 0);
        while (st.step()) {
        }
        return before;
    });
}

QString insertRowSql(const TableInfo &table, const QString &ref, const std::vector<int> &columns)
{
    QStringList names, values;
    std::vector<bool> named(table.columns.size(), false);
    for (size_t i = 0; i < columns.size(); ++i) {
        names << quoteIdentifier(table.columns[size_t(columns[i])].name);
        values << QStringLiteral("?") + QString::number(i + 1);
        named[size_t(columns[i])] = true;
    }
    for (size_t i = 0; i < table.columns.size(); ++i) {
        const ColumnInfo &col = table.columns[i];
        if (col.counter && !named[i]) {
            names << quoteIdentifier(col.name);
            values << QStringLiteral("(SELECT coalesce(max(%1),0)+1 FROM %2)").arg(quoteIdentifier(col.name), ref);
        } else if (col.type == JetType::Boolean && !named[i]) {
            names << quoteIdentifier(col.name);
            values << QStringLiteral("0");
        }
    }
    return names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(ref)
                           : QStringLiteral("INSERT INTO %1(%2) VALUES(%3)").arg(ref, names.join(QLatin1Char(',')), values.join(QLatin1Char(',')));
}

// ---------------------------------------------------------------- row appender

struct RowAppender::Impl {
    std::shared_ptr<Connection> conn;
    std::shared_ptr<const TableInfo> table;
    std::vector<int> columns;
    QString sql;
    std::vector<Variant> converted;  // the row's values as stored, kept from row to row
};

RowAppender::RowAppender(Database &db, const QString &table, const QStringList &fields) : d_(std::make_unique<Impl>())
{
    guarded("DAO.Database", [&] {
        Database::Impl &dbi = db.impl();
        dbi.checkOpen();
        if (dbi.readOnly)
            throw DbError(jeterr::NotUpdatable);
        d_->conn = dbi.conn;
        d_->table = d_->conn->table(dbi.schema, table);
        if (!d_->table)
            throw DbError(jeterr::MissingInputTable, table);
        for (const QString &f : fields) {
            const ColumnInfo *col = d_->table->column(f);
            if (!col)
                throw DbError(jeterr::ItemNotFound, f);
            d_->columns.push_back(int(col - d_->table->columns.data()));
        }
        const QString ref = quoteIdentifier(d_->table->schema) + QLatin1Char('.') + quoteIdentifier(d_->table->name);
        d_->sql = insertRowSql(*d_->table, ref, d_->columns);
    });
}

RowAppender::~RowAppender() = default;

void RowAppender::append(const std::vector<Variant> &values)
{
    guarded("DAO.Database", [&] {
        if (values.size() != d_->columns.size())
            throw DbError(jeterr::InvalidArgument);
        d_->converted.resize(values.size());
        for (size_t i = 0; i < values.size(); ++i)
            d_->converted[i] = convertForColumn(values[i], d_->table->columns[size_t(d_->columns[i])]);
        Statement st(*d_->conn, d_->sql);
        st.bindAll(d_->converted);
        st.step();
    });
}

std::vector<TableDef> Database::TableDefs() const
{
    return guarded("DAO.Database", [&] {
        d_->checkOpen();
        std::vector<TableDef> defs;
        for (const QString &name : d_->conn->tableNames(d_->schema)) {
            const auto t = d_->conn->table(d_->schema, name);
            if (!t)
                continue;
            TableDef def{t->name, {}};
            for (const ColumnInfo &c : t->columns)
                def.fields.push_back(FieldDef{c.name, c.type, c.size, c.counter, c.declared});
            defs.push_back(std::move(def));
        }
        return defs;
    });
}

void setStationTable(Database &db, const QString &name)
{
    guarded("DAO.Database", [&] {
        db.impl().checkOpen();
        db.impl().conn->stationTable = name;
    });
}

bool Database::tableExists(const QString &name) const
{
    return guarded("DAO.Database", [&] {
        d_->checkOpen();
        return d_->conn->table(d_->schema, name) != nullptr;
    });
}

} // namespace platform::db
