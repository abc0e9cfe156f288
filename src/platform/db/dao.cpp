// The connection with its statement and schema caches, the prepared statement in use,
// and SQLite's errors told as Jet's.

#include "dao_internal.h"

#include <optional>

namespace platform::db {

namespace {

constexpr int kStatementCacheSize = 96;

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

const std::vector<ErrorInfo> &DBEngine::Errors() { return errorList(); }
void DBEngine::clearErrors() { errorList().clear(); }

} // namespace platform::db
