#include "keystore.h"
#include "sqlitesetup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <algorithm>
#include <memory>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kBusyTimeoutMs = 3000;

// The connection and transaction of this thread's open batches.
struct BatchState {
    int depth = 0;
    QString path;
    sqlite3 *db = nullptr;
    bool writing = false;  // its transaction is begun
    bool ownsDb = false;   // the batch closes it (it is no longer the kept one)
};

BatchState &batch()
{
    thread_local BatchState b;
    return b;
}

// The prepared statements of this thread's connections, by their text: a start makes
// some hundred calls of a handful of statements, and preparing each anew was most of
// their cost. A statement is reset at the end of each use, so it holds no lock between
// calls; one in use is not handed out again (a second user prepares its own).
struct CachedStatement {
    sqlite3 *db;
    const char *sql;
    sqlite3_stmt *st;
    bool inUse;
};

using StatementCache = std::vector<std::unique_ptr<CachedStatement>>;
StatementCache &cachedStatements();  // the thread's, kept with its connection

// Closes a connection of the store, its cached statements first.
void closeStore(sqlite3 *db)
{
    auto &cache = cachedStatements();
    for (auto it = cache.begin(); it != cache.end();) {
        if ((*it)->db == db) {
            sqlite3_finalize((*it)->st);
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
    sqlite3_close(db);
}

// The store holds the proxy's and the data file's passwords: only its owner may read it,
// a store made before this rule included. SQLite gives its journal the same mode.
void keepToOwner(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && (st.st_mode & 077))
        ::fchmod(fd, st.st_mode & 0700);
    ::close(fd);
}

sqlite3 *openStore(const QString &path, bool create)
{
    if (create) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        keepToOwner(path);
    }
    setUpSqlite();
    sqlite3 *db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    static const char *schema =
        "CREATE TABLE IF NOT EXISTS keys(fold TEXT PRIMARY KEY, path TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS vals(key TEXT NOT NULL, fold TEXT NOT NULL, name TEXT NOT NULL,"
        " kind INTEGER NOT NULL, text TEXT, number INTEGER, PRIMARY KEY(key, fold));";
    if (create && sqlite3_exec(db, schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

// The thread's connection to the store, kept between calls: a start reads some twenty
// settings, and opening the file for each was a good part of their cost. It serves only
// while the path still names the very file it has open, with the same permissions; an
// idle connection holds no lock, and each call's statements see what other programs
// (another instance of the program) committed meanwhile.
class KeptConnection {
public:
    ~KeptConnection() { drop(); }

    StatementCache statements;  // of this connection and of a batch's it handed over

    sqlite3 *get(const QString &path, bool create)
    {
        if (db_ && path == path_ && sameFile(path))
            return db_;
        drop();
        db_ = openStore(path, create);
        if (!db_)
            return nullptr;
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) != 0)
            st = {};  // serves this call only: the next one opens again
        path_ = path;
        dev_ = st.st_dev;
        ino_ = st.st_ino;
        mode_ = st.st_mode;
        return db_;
    }

private:
    bool sameFile(const QString &path) const
    {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 && st.st_dev == dev_ && st.st_ino == ino_ && st.st_mode == mode_;
    }
    void drop()
    {
        if (!db_)
            return;
        BatchState &b = batch();
        if (b.db == db_)
            b.ownsDb = true;  // the open batch still writes on it; its end closes it
        else
            closeStore(db_);
        db_ = nullptr;
        path_.clear();
    }
    sqlite3 *db_ = nullptr;
    QString path_;
    dev_t dev_ = 0;
    ino_t ino_ = 0;
    mode_t mode_ = 0;
};

KeptConnection &kept()
{
    thread_local KeptConnection k;
    return k;
}

StatementCache &cachedStatements() { return kept().statements; }

// The connection of one call: the thread's kept one, or within a batch the batch's.
class Connection {
public:
    explicit Connection(const QString &path, bool create)
    {
        BatchState &b = batch();
        if (b.depth > 0 && b.db && b.path == path) {
            db_ = b.db;
            inBatch_ = true;
            return;
        }
        db_ = kept().get(path, create);
        if (db_ && b.depth > 0 && !b.db) {
            b.db = db_;
            b.path = path;
            inBatch_ = true;
        }
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    bool ok() const { return db_ != nullptr; }
    sqlite3 *db() const { return db_; }

    // A write of one call: its own transaction, or a savepoint in the batch's.
    bool beginWrite()
    {
        if (!inBatch_)
            return sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        BatchState &b = batch();
        if (!b.writing) {
            if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
                return false;
            b.writing = true;
        }
        return sqlite3_exec(db_, "SAVEPOINT keystore_call", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    bool endWrite(bool good)
    {
        if (!inBatch_) {
            if (good && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK)
                return true;
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
        if (!good)
            sqlite3_exec(db_, "ROLLBACK TO keystore_call", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "RELEASE keystore_call", nullptr, nullptr, nullptr);
        return good;
    }

private:
    sqlite3 *db_ = nullptr;
    bool inBatch_ = false;
};

class Statement {
public:
    // sql is a literal: its address names it in the cache.
    Statement(sqlite3 *db, const char *sql)
    {
        StatementCache &cache = cachedStatements();
        const auto found = std::find_if(cache.begin(), cache.end(), [&](const auto &c) { return c->db == db && c->sql == sql; });
        if (found != cache.end() && !(*found)->inUse) {
            cached_ = found->get();
            cached_->inUse = true;
            st_ = cached_->st;
            return;
        }
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st_, nullptr) != SQLITE_OK || !st_)
            return;
        if (found == cache.end()) {
            cache.push_back(std::make_unique<CachedStatement>(CachedStatement{db, sql, st_, true}));
            cached_ = cache.back().get();
        }
        // else the cached one is in use: this one is prepared for this use only
    }
    ~Statement()
    {
        if (!cached_) {
            sqlite3_finalize(st_);
            return;
        }
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
        cached_->inUse = false;
    }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool ok() const { return st_ != nullptr; }
    Statement &bind(int i, const QString &s)
    {
        const QByteArray u = s.toUtf8();
        sqlite3_bind_text(st_, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement &bind(int i, qint64 v)
    {
        sqlite3_bind_int64(st_, i, v);
        return *this;
    }
    Statement &bindNull(int i)
    {
        sqlite3_bind_null(st_, i);
        return *this;
    }
    int step() { return st_ ? sqlite3_step(st_) : SQLITE_ERROR; }
    QString text(int col) const
    {
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st_, col));
        return p ? QString::fromUtf8(p, sqlite3_column_bytes(st_, col)) : QString();
    }
    qint64 integer(int col) const { return sqlite3_column_int64(st_, col); }
    sqlite3_stmt *raw() const { return st_; }

private:
    sqlite3_stmt *st_ = nullptr;
    CachedStatement *cached_ = nullptr;  // its entry in the cache; none: finalized at the end
};

QString fold(const QString &s) { return s.toCaseFolded(); }

// The value of a row of "SELECT kind, text, number".
RegistryValue valueOf(const Statement &st)
{
    return st.integer(0) == RegistryValue::Number ? RegistryValue::ofNumber(qint32(st.integer(2))) : RegistryValue::ofText(st.text(1));
}

bool keyExistsIn(sqlite3 *db, const QString &key)
{
    if (key.isEmpty())
        return true;  // the root itself
    Statement st(db, "SELECT 1 FROM keys WHERE fold = ?1");
    st.bind(1, fold(key));
    return st.step() == SQLITE_ROW;
}

// Whether the key exists (the root always does) and its value of that name, in one
// statement: a read or an unchanged write is one statement, one read of the store.
// Its one row: key found, then "SELECT name, kind, text, number" of the value, Nulls
// where there is none.
constexpr const char *kKeyAndValue =
    "SELECT ?1 = '' OR EXISTS(SELECT 1 FROM keys WHERE fold = ?1), v.name, v.kind, v.text, v.number"
    " FROM (SELECT 1) LEFT JOIN vals v ON v.key = ?1 AND v.fold = ?2";

struct KeyAndValue {
    bool keyFound = false;
    bool valueFound = false;
    QString name;       // as written
    qint64 kind = 0;    // as stored
    qint64 number = 0;  // as stored
    RegistryValue value;
};

bool readKeyAndValue(sqlite3 *db, const QString &foldedKey, const QString &name, KeyAndValue &out)
{
    Statement st(db, kKeyAndValue);
    st.bind(1, foldedKey).bind(2, fold(name));
    if (st.step() != SQLITE_ROW)
        return false;
    out.keyFound = st.integer(0) != 0;
    out.valueFound = sqlite3_column_type(st.raw(), 2) != SQLITE_NULL;
    if (out.valueFound) {
        out.name = st.text(1);
        out.kind = st.integer(2);
        out.number = st.integer(4);
        out.value = st.integer(2) == RegistryValue::Number ? RegistryValue::ofNumber(qint32(st.integer(4)))
                                                           : RegistryValue::ofText(st.text(3));
    }
    return true;
}

} // namespace

QString KeyStore::currentUserPath()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/Zuq/registry.sqlite");
}

KeyStore::KeyStore(qint32 root, QString path) : root_(root), path_(std::move(path)) {}

QString KeyStore::normalizeKey(const QString &key)
{
    QString k = key;
    while (k.startsWith(QLatin1Char('\\')))
        k.remove(0, 1);
    while (k.endsWith(QLatin1Char('\\')))
        k.chop(1);
    return k;
}

int KeyStore::createKey(const QString &key)
{
    if (root_ != HKEY_CURRENT_USER)
        return regerr::InvalidHandle;
    const QString k = normalizeKey(key);
    Connection c(path_.isEmpty() ? currentUserPath() : path_, true);
    if (!c.ok())
        return regerr::AccessDenied;
    if (k.isEmpty())
        return regerr::Success;
    if (keyExistsIn(c.db(), k))
        return regerr::Success;  // nothing to write
    if (!c.beginWrite())
        return regerr::AccessDenied;
    bool good = true;
    const QStringList parts = k.split(QLatin1Char('\\'));
    QString path;
    for (const QString &p : parts) {
        path = path.isEmpty() ? p : path + QLatin1Char('\\') + p;
        Statement st(c.db(), "INSERT OR IGNORE INTO keys(fold, path) VALUES(?1, ?2)");
        st.bind(1, fold(path)).bind(2, path);
        good = good && st.step() == SQLITE_DONE;
    }
    return c.endWrite(good) ? regerr::Success : regerr::AccessDenied;
}

bool KeyStore::keyExists(const QString &key) const
{
    if (root_ != HKEY_CURRENT_USER)
        return false;
    const QString k = normalizeKey(key);
    Connection c(path_.isEmpty() ? currentUserPath() : path_, true);
    return c.ok() && keyExistsIn(c.db(), k);
}

int KeyStore::readValue(const QString &key, const QString &name, RegistryValue &out, bool *keyFound) const
{
    if (keyFound)
        *keyFound = false;
    if (root_ != HKEY_CURRENT_USER)
        return regerr::InvalidHandle;
    const QString k = normalizeKey(key);
    Connection c(path_.isEmpty() ? currentUserPath() : path_, true);
    if (!c.ok())
        return regerr::AccessDenied;
    KeyAndValue found;
    if (!readKeyAndValue(c.db(), fold(k), name, found) || !found.keyFound)
        return regerr::NotFound;
    if (keyFound)
        *keyFound = true;
    if (!found.valueFound)
        return regerr::NotFound;
    out = found.value;
    return regerr::Success;
}

int KeyStore::readValues(const QString &key, const QStringList &names, std::vector<std::optional<RegistryValue>> &out) const
{
    out.assign(size_t(names.size()), std::nullopt);
    if (root_ != HKEY_CURRENT_USER)
        return regerr::InvalidHandle;
    const QString k = normalizeKey(key);
    Connection c(path_.isEmpty() ? currentUserPath() : path_, true);
    if (!c.ok())
        return regerr::AccessDenied;
    // One read transaction: the store's lock taken once, not for every value.
    const bool own = sqlite3_get_autocommit(c.db()) && sqlite3_exec(c.db(), "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    int result = regerr::NotFound;
    if (keyExistsIn(c.db(), k)) {
        result = regerr::Success;
        const QString folded = fold(k);
        for (qsizetype i = 0; i < names.size(); ++i) {
            Statement st(c.db(), "SELECT kind, text, number FROM vals WHERE key = ?1 AND fold = ?2");
            st.bind(1, folded).bind(2, fold(names[i]));
            if (st.step() == SQLITE_ROW)
                out[size_t(i)] = valueOf(st);
        }
    }
    if (own)
        sqlite3_exec(c.db(), "COMMIT", nullptr, nullptr, nullptr);
    return result;
}

int KeyStore::writeValue(const QString &key, const QString &name, const RegistryValue &value, bool *keyFound)
{
    if (keyFound)
        *keyFound = false;
    if (root_ != HKEY_CURRENT_USER)
        return regerr::InvalidHandle;
    const QString k = normalizeKey(key);
    Connection c(path_.isEmpty() ? currentUserPath() : path_, true);
    if (!c.ok())
        return regerr::AccessDenied;
    KeyAndValue stored;
    if (!readKeyAndValue(c.db(), fold(k), name, stored) || !stored.keyFound)
        return regerr::NotFound;
    if (keyFound)
        *keyFound = true;
    // A start writes back the settings it read: a value stored as it stands is not
    // written again, so an unchanged setting costs no transaction and no sync.
    if (stored.valueFound && stored.name == name && stored.kind == value.kind &&
        (value.kind == RegistryValue::Number ? stored.number == value.number : stored.value.text == value.text))
        return regerr::Success;
    if (!c.beginWrite())
        return regerr::AccessDenied;
    bool good;
    {
        Statement st(c.db(), "INSERT OR REPLACE INTO vals(key, fold, name, kind, text, number) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
        st.bind(1, fold(k)).bind(2, fold(name)).bind(3, name).bind(4, qint64(value.kind));
        if (value.kind == RegistryValue::Number)
            st.bindNull(5).bind(6, qint64(value.number));
        else
            st.bind(5, value.text).bindNull(6);
        good = st.step() == SQLITE_DONE;
    }
    return c.endWrite(good) ? regerr::Success : regerr::AccessDenied;
}

int KeyStore::deleteValue(const QString &key, const QString &name)
{
    if (root_ != HKEY_CURRENT_USER)
        return regerr::InvalidHandle;
    const QString k = normalizeKey(key);
    Connection c(path_.isEmpty() ? currentUserPath() : path_, true);
    if (!c.ok())
        return regerr::AccessDenied;
    if (!keyExistsIn(c.db(), k))
        return regerr::NotFound;
    if (!c.beginWrite())
        return regerr::AccessDenied;
    bool good, found = false;
    {
        Statement st(c.db(), "DELETE FROM vals WHERE key = ?1 AND fold = ?2");
        st.bind(1, fold(k)).bind(2, fold(name));
        good = st.step() == SQLITE_DONE;
        found = good && sqlite3_changes(c.db()) > 0;
    }
    if (!c.endWrite(good))
        return regerr::AccessDenied;
    return found ? regerr::Success : regerr::NotFound;
}

int KeyStore::deleteKey(const QString &key)
{
    if (root_ != HKEY_CURRENT_USER)
        return regerr::InvalidHandle;
    const QString k = normalizeKey(key);
    if (k.isEmpty())
        return regerr::AccessDenied;
    Connection c(path_.isEmpty() ? currentUserPath() : path_, true);
    if (!c.ok())
        return regerr::AccessDenied;
    if (!keyExistsIn(c.db(), k))
        return regerr::NotFound;
    const QString f = fold(k);
    // The key and everything below it; the prefix is compared as text, not as a pattern.
    if (!c.beginWrite())
        return regerr::AccessDenied;
    bool good;
    {
        Statement v(c.db(), "DELETE FROM vals WHERE key = ?1 OR substr(key, 1, length(?2)) = ?2");
        v.bind(1, f).bind(2, f + QLatin1Char('\\'));
        Statement s(c.db(), "DELETE FROM keys WHERE fold = ?1 OR substr(fold, 1, length(?2)) = ?2");
        s.bind(1, f).bind(2, f + QLatin1Char('\\'));
        good = v.step() == SQLITE_DONE && s.step() == SQLITE_DONE;
    }
    return c.endWrite(good) ? regerr::Success : regerr::AccessDenied;
}

KeyStore::Batch::Batch() { ++batch().depth; }

KeyStore::Batch::~Batch() { commit(); }

bool KeyStore::Batch::commit()
{
    if (!open_)
        return true;
    open_ = false;
    BatchState &b = batch();
    if (--b.depth > 0)
        return true;
    bool good = true;
    if (b.db) {
        if (b.writing) {
            // The commit waits for readers of other programs (the busy timeout).
            good = sqlite3_exec(b.db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
            if (!good)
                sqlite3_exec(b.db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        if (b.ownsDb)
            closeStore(b.db);
    }
    b = BatchState{};
    return good;
}

QStringList KeyStore::valueNames(const QString &key) const
{
    QStringList out;
    if (root_ != HKEY_CURRENT_USER)
        return out;
    const QString k = normalizeKey(key);
    Connection c(path_.isEmpty() ? currentUserPath() : path_, true);
    if (!c.ok())
        return out;
    Statement st(c.db(), "SELECT name FROM vals WHERE key = ?1 ORDER BY rowid");
    st.bind(1, fold(k));
    while (st.step() == SQLITE_ROW)
        out << st.text(0);
    return out;
}

} // namespace platform
