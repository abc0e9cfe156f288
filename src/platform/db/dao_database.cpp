// The open database: its backup, Execute, the working tables made again, counters,
// and the row appender.

#include "dao_internal.h"
#include "dao_recordset_impl.h"
#include "listread.h"
#include "stationtable.h"

#include "platform/core/filewrite.h"
#include "platform/core/partfile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace platform::db {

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

} // namespace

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
        // What killed backups left in the folder goes; the copy is written as a part of its own.
        platform::PartFile part(destination);
        if (!part.made())
            throw DbError(jeterr::CannotOpenFile, destination + QStringLiteral(": ") + part.why());
        {
            std::unique_ptr<sqlite3, int (*)(sqlite3 *)> dst(openConnection(part.path(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), sqlite3_close_v2);
            // A copy that fails is removed, never used: it needs no journal, only its one
            // sync once it is whole.
            sqlite3_exec(dst.get(), "PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr);
            const QByteArray schema = d_->schema.toUtf8();
            sqlite3_backup *b = sqlite3_backup_init(dst.get(), "main", d_->conn->db, schema.constData());
            if (!b)
                throw DbError(jeterr::CannotOpenFile, destination);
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
                // A full disk has no detail of its own: the brackets name the copy alone.
                throw DbError(n, detail.isEmpty() ? destination : destination + QStringLiteral(": ") + detail);
            }
        }
        QString why;
        if (!part.replaceDestination(why))
            throw platform::copyFailure(destination, why);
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
    if (d_->conn && d_->conn->readers)
        d_->conn->readers->closeFile(d_->schema);  // nothing of this station holds the file any more
    letGoSpare();  // a closed list's memory waits for the next read of an open file only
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
