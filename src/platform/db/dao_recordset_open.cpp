// Opening recordsets: the statement's rewrite with the rowid of its table where it
// can take one, a table opened by name, and a list's first page read apart.

#include "dao_recordset_impl.h"

#include <QFile>
#include <QRegularExpression>

namespace platform::db {

namespace {

bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Calls word(start, end) for each word at the statement's top level (outside quotes,
// brackets and parentheses) until it returns false. False when a quote is left open.
template <class F>
bool forTopLevelWords(const QString &sql, F &&word)
{
    int depth = 0;
    for (int i = 0; i < sql.size();) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[') || c == QLatin1Char('`')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            i = sql.indexOf(close, i + 1);
            if (i < 0)
                return false;
            ++i;
            continue;
        }
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        if (isIdentChar(c)) {
            int j = i;
            while (j < sql.size() && isIdentChar(sql[j]))
                ++j;
            if (depth == 0 && !word(i, j))
                return true;
            i = j;
            continue;
        }
        ++i;
    }
    return true;
}

// Where a rewritten SELECT can take its table's rowid as one more column (at the end, so
// that ORDER BY by a column's place still holds): before its top-level FROM, when the top
// level has no DISTINCT, grouping, compound or aggregate; `from` is -1 when it cannot (a
// join or a subquery in FROM makes the rowid ambiguous or unknown, and its prepare
// fails). `end` is where the FROM clause ends: its WHERE, ORDER BY or LIMIT, or the end.
struct RowidPlace {
    int from = -1;
    int end = -1;
};

RowidPlace rowidInsertPoint(const QString &sql)
{
    RowidPlace place;
    bool possible = true;
    static constexpr QLatin1StringView words[]{QLatin1StringView("DISTINCT"), QLatin1StringView("GROUP"), QLatin1StringView("UNION"),
                                               QLatin1StringView("INTERSECT"), QLatin1StringView("EXCEPT"), QLatin1StringView("HAVING")};
    static constexpr QLatin1StringView aggregates[]{QLatin1StringView("COUNT"), QLatin1StringView("SUM"), QLatin1StringView("MIN"),
                                                    QLatin1StringView("MAX"), QLatin1StringView("AVG"), QLatin1StringView("TOTAL"),
                                                    QLatin1StringView("GROUP_CONCAT")};
    static constexpr QLatin1StringView afterFrom[]{QLatin1StringView("WHERE"), QLatin1StringView("ORDER"), QLatin1StringView("LIMIT"),
                                                   QLatin1StringView("WINDOW")};
    const auto isAny = [](QStringView w, const auto &list) {
        return std::any_of(std::begin(list), std::end(list), [w](QLatin1StringView x) {
            return x.size() == w.size() && w.compare(x, Qt::CaseInsensitive) == 0;
        });
    };
    const bool readable = forTopLevelWords(sql, [&](int i, int j) {
        const QStringView w = QStringView(sql).mid(i, j - i);
        int k = j;
        while (k < sql.size() && sql[k].isSpace())
            ++k;
        if (isAny(w, words) || (k < sql.size() && sql[k] == QLatin1Char('(') && isAny(w, aggregates))) {
            possible = false;
            return false;
        }
        if (place.from < 0 && w.size() == 4 && w.compare(QLatin1StringView("FROM"), Qt::CaseInsensitive) == 0)
            place.from = i;
        else if (place.from >= 0 && place.end < 0 && isAny(w, afterFrom))
            place.end = i;
        return true;
    });
    if (!readable || !possible || place.from < 0)
        return {};
    if (place.end < 0)
        place.end = int(sql.size());
    return place;
}

const QString kRowidAlias = QStringLiteral("dao_rowid_");

// By hand, not by a regular expression: PCRE refuses to match a text that is not valid
// UTF-16 (a lone surrogate typed into a search), and the statement would be taken for a
// table's name.
bool startsWithSelect(const QString &sql)
{
    qsizetype i = 0;
    while (i < sql.size() && sql[i] == QLatin1Char('('))
        ++i;
    while (i < sql.size() && sql[i].isSpace())
        ++i;
    if (QStringView(sql).mid(i, 6).compare(QLatin1String("SELECT"), Qt::CaseInsensitive) != 0)
        return false;
    i += 6;
    return i >= sql.size() || !(sql[i].isLetterOrNumber() || sql[i] == QLatin1Char('_'));
}

// Whether the statement has a LIMIT of its own at its top level.
bool hasTopLevelLimit(const QString &sql)
{
    bool limit = false;
    const bool readable = forTopLevelWords(sql, [&](int i, int j) {
        limit = sql.mid(i, j - i).compare(QLatin1String("LIMIT"), Qt::CaseInsensitive) == 0;
        return !limit;
    });
    return limit || !readable;  // unreadable: no page statement of ours
}

} // namespace

// ---------------------------------------------------------------- opening

std::unique_ptr<Recordset> Database::newRecordset(const SchemaLookup &schema, const QString &sql, const QString &source, int type, int options)
{
    RewrittenStatement rw = rewriteJetSql(sql, schema);
    if (rw.kind != StatementKind::Select || rw.parts.size() != 1)
        throw DbError(jeterr::SyntaxErrorInStatement, source);
    std::unique_ptr<Recordset> rs(new Recordset());
    Recordset::Impl &r = *rs->d_;
    r.db = shared_from_this();
    r.conn = d_->conn;
    r.type = type;
    r.options = options;
    r.resultTypes = rw.resultColumns;
    r.query = rw.parts.front();
    return rs;
}

std::unique_ptr<Recordset> Database::OpenRecordset(const QString &source, int type, int options)
{
    return guarded("DAO.Database", [&] {
        d_->checkOpen();
        beforeStatement(source);
        Connection &c = *d_->conn;
        SchemaView view(c, d_->schema);
        QString sql = source.trimmed();
        static const QRegularExpression plainName(QStringLiteral("^[\\w]+$"), QRegularExpression::UseUnicodePropertiesOption);
        if (!startsWithSelect(sql)) {
            if (!c.table(d_->schema, sql))
                throw DbError(jeterr::MissingInputTable, source);
            sql = QStringLiteral("SELECT * FROM ") + (plainName.match(sql).hasMatch() ? sql : QLatin1Char('[') + sql + QLatin1Char(']'));
        }
        std::unique_ptr<Recordset> rs = newRecordset(view, sql, source, (type == dbOpenSnapshot || type == dbOpenForwardOnly) ? dbOpenSnapshot : dbOpenDynaset, options);
        Recordset::Impl &r = *rs->d_;

        const RowidPlace place = r.type == dbOpenDynaset ? rowidInsertPoint(r.query.sql) : RowidPlace{};
        const int from = place.from;
        if (from > 0) {
            // The table of the rowid, as SQLite finds it in the statement's FROM clause: a
            // statement of that clause alone asks it, at a small part of the whole's cost.
            const QString rowidSql = QStringLiteral("SELECT _rowid_ ") + r.query.sql.mid(from, place.end - from);
            sqlite3_stmt *st = nullptr;
            try {
                st = c.prepare(rowidSql);
            } catch (const DbError &) {
                st = nullptr;  // a join or a view: the dynaset is read-only
            }
            const char *table = st ? sqlite3_column_table_name(st, 0) : nullptr;
            const char *dbName = st ? sqlite3_column_database_name(st, 0) : nullptr;
            if (table && dbName) {
                r.baseSchema = QString::fromUtf8(dbName);
                r.base = c.table(r.baseSchema, QString::fromUtf8(table));
                if (r.base) {
                    r.keyed = true;
                    r.rowNumbersKept = c.keepsRowNumbers(*r.base);
                    r.updatable = !(options & dbReadOnly) && !d_->readOnly;
                    // The rows by rowid and primary key, both read last.
                    const QStringList &pk = r.base->primaryKey;
                    r.keys.ncols = 1 + int(pk.size());
                    QString keyCols = QStringLiteral(", _rowid_ AS ") + kRowidAlias;
                    QString keySel = QStringLiteral("_rowid_");
                    for (qsizetype i = 0; i < pk.size(); ++i) {
                        keyCols += QStringLiteral(", %1 AS dao_key%2_").arg(quoteIdentifier(pk[i])).arg(i + 1);
                        keySel += QLatin1Char(',') + quoteIdentifier(pk[i]);
                    }
                    r.keyWhere = r.keyCondition(1);
                    r.keySelectColumns = QLatin1Char(',') + keySel;
                    r.keySelect = QStringLiteral("SELECT %1 FROM %2 WHERE _rowid_=?1").arg(keySel, r.baseRef());
                    r.query.sql = r.query.sql.left(from) + keyCols + QLatin1Char(' ') + r.query.sql.mid(from);
                }
            }
        }
        r.load();
        return rs;
    });
}

namespace {

// The statement of a list's first page where the caller gives a cheaper one than the
// list's own; refused at once if SQLite refuses it or its columns are not the list's.
RewrittenStatement::Part pageStatement(const SchemaLookup &schema, Connection &c, const QString &pageSource, int ncols)
{
    const RewrittenStatement rw = rewriteJetSql(pageSource, schema);
    if (rw.kind != StatementKind::Select || rw.parts.size() != 1)
        throw DbError(jeterr::SyntaxErrorInStatement, pageSource);
    Statement st(c, rw.parts.front().sql);
    if (sqlite3_column_count(st.get()) != ncols)
        throw DbError(jeterr::SyntaxErrorInStatement, pageSource);
    return rw.parts.front();
}

} // namespace

std::unique_ptr<Recordset> Database::OpenListRecordset(const QString &source, int firstPage, const QString &pageSource)
{
    return guarded("DAO.Database", [&] {
        d_->checkOpen();
        Connection &c = *d_->conn;
        // Inside a transaction the list shows the transaction's own writes: read here.
        std::vector<std::pair<QString, QString>> files;
        if (sqlite3_get_autocommit(c.db) && c.transactionLevel == 0) {
            Statement st(c, QStringLiteral("PRAGMA database_list"));
            while (st.step()) {
                const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 1)));
                const QString file = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 2)));
                if (name == QLatin1String("temp") || name == QLatin1String(kWorkSchema))
                    continue;
                if (file.isEmpty()) {
                    files.clear();
                    break;
                }
                files.emplace_back(name, file);
            }
        }
        const QString sql = source.trimmed();
        if (files.empty() || files.front().first != QLatin1String("main") || !startsWithSelect(sql))
            return OpenRecordset(source, dbOpenSnapshot);
        SchemaView view(c, d_->schema);
        std::unique_ptr<Recordset> rs = newRecordset(view, sql, source, dbOpenSnapshot, 0);
        Recordset::Impl &r = *rs->d_;
        // The station's own working tables are not in the file the readers open.
        if (r.query.sql.contains(quoteIdentifier(QLatin1String(kWorkSchema)) + QLatin1Char('.')))
            return OpenRecordset(source, dbOpenSnapshot);
        const QString ownPage = pageSource.trimmed();
        // A list with a limit of its own has no shorter first page: read here, whole.
        if (ownPage.isEmpty() && hasTopLevelLimit(r.query.sql))
            return OpenRecordset(source, dbOpenSnapshot);
        RewrittenStatement::Part page = r.query;
        if (!ownPage.isEmpty()) {
            {
                // Prepared here for its columns, and so that a refused statement fails at once.
                Statement st(c, r.query.sql);
                r.setUpColumns(st.get(), sqlite3_column_count(st.get()));
            }
            page = pageStatement(view, c, ownPage, r.store.ncols);
        }
        if (!hasTopLevelLimit(page.sql))
            page.sql += QStringLiteral(" LIMIT ") + QString::number(std::max(1, firstPage));
        {
            Statement st(c, page.sql);
            // The list's own statement with a limit has the list's columns: a refused
            // statement fails here, at once.
            if (ownPage.isEmpty())
                r.setUpColumns(st.get(), sqlite3_column_count(st.get()));
            // The whole list on its thread while the page is read here.
            Store room;
            reuseSpare(room);
            if (!c.readers)
                c.readers = std::make_shared<ReadingConnections>();
            r.reader = std::make_unique<ListRead>(c.readers, std::move(files), r.query, r.store.ncols, std::move(room));
            st.bindAll(page.params);
            while (st.step())
                r.store.appendRow(st.get(), 0);
        }
        // A short page of the list's own statement is the list; a page of its own may
        // leave out rows that come after it.
        if (ownPage.isEmpty() && long(r.store.rows()) < std::max(1, firstPage)) {
            r.stopReader();  // the page is the list
        } else {
            r.reader->waitHeld();
            r.reader->go();
        }
        r.settleRows(0);
        return rs;
    });
}

} // namespace platform::db
