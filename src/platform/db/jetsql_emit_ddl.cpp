// The emitter's DDL: tables, their columns, counters and indexes.

#include "jetsql_emitter.h"
#include "rownumber.h"

namespace platform::db::jetsql {

Emitter::Defined Emitter::columnDef(const ColumnDef &d)
{
    bool ok = false;
    const QString declared = sqliteDeclaredType(d.typeWord, &ok);
    if (!ok)
        throw DbError(jeterr::FieldDefinition, d.name + QLatin1Char(' ') + d.typeWord);
    Defined r;
    r.info = parseDeclaredType(declared);
    r.info.name = d.name;
    r.sql = quoted(d.name) + QLatin1Char(' ') + declared;
    if (isTextType(r.info.type))
        r.sql += QStringLiteral(" COLLATE CZ");
    if (r.info.type == JetType::Boolean)
        r.sql += QStringLiteral(" DEFAULT 0");  // Yes/No is never Null
    r.notNull = d.notNull;
    return r;
}

QString Emitter::counterTrigger(const QString &schemaName, const QString &tableName, const QString &col)
{
    const QString t = quoted(tableName), c = quoted(col);
    return QStringLiteral("CREATE TRIGGER ") + quoted(schemaName) + QLatin1Char('.')
           + quoted(tableName + QStringLiteral("__counter_") + col) + QStringLiteral(" AFTER INSERT ON ") + t
           + QStringLiteral(" FOR EACH ROW WHEN NEW.") + c + QStringLiteral(" IS NULL BEGIN UPDATE ") + t
           + QStringLiteral(" SET ") + c + QStringLiteral("=(SELECT coalesce(max(") + c + QStringLiteral("),0)+1 FROM ") + t
           + QStringLiteral(") WHERE rowid=NEW.rowid; END");
}

void Emitter::createTable(const Statement &st)
{
    tpl_.kind = StatementKind::CreateTable;
    tpl_.cacheable = false;
    if (schema_.findTable(st.table))
        throw DbError(jeterr::TableExists, st.table);
    const QString schemaName = schema_.schemaForNewTable(st.table, false);
    tpl_.targetTable = st.table;
    tpl_.targetSchema = schemaName;
    std::vector<Defined> defs;
    QStringList pk;
    std::vector<QStringList> uniques;
    for (const ColumnDef &d : st.columnDefs) {
        for (const Defined &o : defs)
            if (o.info.name.compare(d.name, Qt::CaseInsensitive) == 0)
                throw DbError(jeterr::FieldExists, d.name);
        defs.push_back(columnDef(d));
        if (d.primaryKey) {
            if (!pk.isEmpty())
                syntax(d.name);
            pk << d.name;
        }
        if (d.unique)
            uniques.push_back(QStringList{d.name});
    }
    auto known = [&](const QString &n) -> Defined * {
        for (Defined &d : defs)
            if (d.info.name.compare(n, Qt::CaseInsensitive) == 0)
                return &d;
        throw DbError(jeterr::TooFewParameters, n);
    };
    for (const TableConstraint &c : st.constraints) {
        for (const QString &n : c.columns)
            known(n);
        if (c.primaryKey) {
            if (!pk.isEmpty())
                syntax();
            pk = c.columns;
        } else {
            uniques.push_back(c.columns);
        }
    }
    // A key refuses Null, as in Jet (SQLite's keys other than the row number accept it).
    for (const QString &n : pk) {
        Defined *d = known(n);
        if (!d->info.counter)
            d->notNull = true;
    }
    newPart();
    *out_ += QStringLiteral("CREATE TABLE ") + quoted(schemaName) + QLatin1Char('.') + quoted(st.table) + QStringLiteral(" (");
    if (pk.isEmpty())  // the rows' own numbers, never given twice
        *out_ += QLatin1String(kRowNumberDefinition);
    for (size_t i = 0; i < defs.size(); ++i) {
        if (i || pk.isEmpty())
            *out_ += QLatin1Char(',');
        *out_ += defs[i].sql;
        if (defs[i].notNull)
            *out_ += QStringLiteral(" NOT NULL");
    }
    auto list = [&](const QStringList &names) {
        QString s;
        for (const QString &n : names) {
            if (!s.isEmpty())
                s += QLatin1Char(',');
            s += quoted(known(n)->info.name);
        }
        return s;
    };
    if (!pk.isEmpty())
        *out_ += QStringLiteral(",PRIMARY KEY (") + list(pk) + QLatin1Char(')');
    for (const QStringList &u : uniques)
        *out_ += QStringLiteral(",UNIQUE (") + list(u) + QLatin1Char(')');
    *out_ += QLatin1Char(')');
    for (const Defined &d : defs)
        if (d.info.counter)
            newPart().sql = counterTrigger(schemaName, st.table, d.info.name);
}

void Emitter::alterAdd(const Statement &st)
{
    tpl_.kind = StatementKind::AlterTable;
    tpl_.cacheable = false;
    const TableInfo *t = table(st.table, jeterr::NoSuchTable);
    setTarget(t);
    if (!st.constraints.empty())
        syntax(st.table);
    for (const ColumnDef &d : st.columnDefs) {
        if (t->column(d.name))
            throw DbError(jeterr::FieldExists, d.name);
        const Defined def = columnDef(d);
        newPart().sql = QStringLiteral("ALTER TABLE ") + qualified(t) + QStringLiteral(" ADD COLUMN ") + def.sql;
        if (def.info.counter) {
            const QString c = quoted(def.info.name);
            newPart().sql = QStringLiteral("UPDATE ") + qualified(t) + QStringLiteral(" AS \"t0\" SET ") + c
                            + QStringLiteral("=(SELECT count(*) FROM ") + qualified(t)
                            + QStringLiteral(" AS \"t1\" WHERE \"t1\".rowid<=\"t0\".rowid)");
            newPart().sql = counterTrigger(schemaOf(t), t->name, def.info.name);
        }
    }
}

void Emitter::alterDrop(const Statement &st)
{
    tpl_.kind = StatementKind::AlterTable;
    tpl_.cacheable = false;
    const TableInfo *t = table(st.table, jeterr::NoSuchTable);
    setTarget(t);
    const ColumnInfo *c = t->column(st.columns.front());
    if (!c)
        throw DbError(jeterr::ItemNotFound, st.columns.front());
    if (c->counter)
        newPart().sql = QStringLiteral("DROP TRIGGER IF EXISTS ") + quoted(schemaOf(t)) + QLatin1Char('.')
                        + quoted(t->name + QStringLiteral("__counter_") + c->name);
    newPart().sql = QStringLiteral("ALTER TABLE ") + qualified(t) + QStringLiteral(" DROP COLUMN ") + quoted(c->name);
}

void Emitter::dropTable(const Statement &st)
{
    tpl_.kind = StatementKind::DropTable;
    tpl_.cacheable = false;
    const TableInfo *t = table(st.table, jeterr::NoSuchTable);
    setTarget(t);
    newPart().sql = QStringLiteral("DROP TABLE ") + qualified(t);
}

void Emitter::createIndex(const Statement &st)
{
    tpl_.kind = StatementKind::CreateIndex;
    tpl_.cacheable = false;
    const TableInfo *t = table(st.table, jeterr::NoSuchTable);
    setTarget(t);
    QString sql = st.uniqueIndex ? QStringLiteral("CREATE UNIQUE INDEX ") : QStringLiteral("CREATE INDEX ");
    sql += quoted(schemaOf(t)) + QLatin1Char('.') + quoted(indexName(t, st.indexName)) + QStringLiteral(" ON ")
           + quoted(t->name) + QStringLiteral(" (");
    for (qsizetype i = 0; i < st.columns.size(); ++i) {
        const ColumnInfo *c = t->column(st.columns[i]);
        if (!c)
            throw DbError(jeterr::TooFewParameters, st.columns[i]);
        if (i)
            sql += QLatin1Char(',');
        sql += quoted(c->name);
        if (st.columnDesc[size_t(i)])
            sql += QStringLiteral(" DESC");
    }
    sql += QLatin1Char(')');
    newPart().sql = sql;
    if (st.where) {
        // SQLite takes no bound value here: the condition's literals stay in the text.
        Scope scope;
        Source src;
        src.table = t;
        src.alias = t->name;
        scope.sources.push_back(src);
        *out_ += QStringLiteral(" WHERE ");
        inlineLiterals_ = true;
        expr(*st.where, scope, false);
        inlineLiterals_ = false;
    }
}

void Emitter::dropIndex(const Statement &st)
{
    tpl_.kind = StatementKind::DropIndex;
    tpl_.cacheable = false;
    const TableInfo *t = table(st.table, jeterr::NoSuchTable);
    setTarget(t);
    newPart().sql = QStringLiteral("DROP INDEX ") + quoted(schemaOf(t)) + QLatin1Char('.') + quoted(indexName(t, st.indexName));
}

} // namespace platform::db::jetsql
