#include "jetsql_fixture.h"

#include "platform/db/rownumber.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::db;

namespace jetsqltest {

namespace {

QString text(sqlite3_stmt *st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL: return QStringLiteral("NULL");
    case SQLITE_INTEGER: return QString::number(sqlite3_column_int64(st, i));
    case SQLITE_FLOAT: return QString::number(sqlite3_column_double(st, i), 'g', 15);
    default: return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)));
    }
}

void bind(sqlite3_stmt *st, int i, const Variant &v)
{
    const QVariant s = storageValue(v);
    if (!s.isValid() || s.isNull())
        sqlite3_bind_null(st, i);
    else if (s.typeId() == QMetaType::QString) {
        const QByteArray u = s.toString().toUtf8();
        sqlite3_bind_text(st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    } else if (s.typeId() == QMetaType::Double)
        sqlite3_bind_double(st, i, s.toDouble());
    else
        sqlite3_bind_int64(st, i, s.toLongLong());
}

std::vector<QStringList> exec(sqlite3 *db, const QString &sql, const std::vector<Variant> &params)
{
    sqlite3_stmt *st = nullptr;
    const QByteArray u = sql.toUtf8();
    if (sqlite3_prepare_v2(db, u.constData(), int(u.size()), &st, nullptr) != SQLITE_OK)
        throw DbError(jeterr::Unknown, QString::fromUtf8(sqlite3_errmsg(db)) + QStringLiteral(" in ") + sql);
    for (size_t i = 0; i < params.size(); ++i)
        bind(st, int(i + 1), params[i]);
    std::vector<QStringList> rows;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        QStringList row;
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            row << text(st, i);
        rows.push_back(row);
    }
    if (rc != SQLITE_DONE) {
        const QString msg = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(st);
        QString detail;
        if (const int n = jetNumberInSqlMessage(msg.toUtf8().constData(), &detail))
            throw VbError(n, detail);
        throw DbError(jeterr::Unknown, msg + QStringLiteral(" in ") + sql);
    }
    sqlite3_finalize(st);
    return rows;
}

} // namespace

const TableInfo *PragmaSchema::findTable(const QString &name, const QString &) const
{
    // Read afresh each time; earlier answers stay valid while the rewrite holds them.
    const QString key = name.toLower();
    const auto found = exec(db_, QStringLiteral("SELECT name FROM \"%1\".sqlite_master WHERE type='table' AND lower(name)=lower(?1)")
                                     .arg(schema_), {Variant(name)});
    if (found.empty())
        return nullptr;
    auto t = std::make_unique<TableInfo>();
    t->schema = schema_;
    t->name = found[0][0];
    sqlite3_stmt *st = nullptr;
    const QByteArray sql = QStringLiteral("PRAGMA \"%1\".table_info(\"%2\")").arg(schema_, t->name).toUtf8();
    sqlite3_prepare_v2(db_, sql.constData(), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        if (isRowNumberColumn(text(st, 1)))
            continue;
        ColumnInfo c = parseDeclaredType(text(st, 2));
        c.name = text(st, 1);
        c.notNull = sqlite3_column_int(st, 3) != 0;
        if (sqlite3_column_int(st, 5))
            t->primaryKey << c.name;
        t->columns.push_back(c);
    }
    sqlite3_finalize(st);
    tables_.push_back(std::move(t));
    return tables_.back().get();
}

JetDb::JetDb()
{
    sqlite3_open(":memory:", &db);
    registerJetFunctions(db);
    schema.setDb(db);
}

JetDb::~JetDb() { sqlite3_close(db); }

std::vector<QStringList> JetDb::run(const QString &jetSql)
{
    last = rewriteJetSql(jetSql, schema);
    std::vector<QStringList> rows;
    for (const auto &part : last.parts)
        rows = exec(db, part.sql, part.params);
    // An exact Currency sum comes as ten-thousandths: shown as the amount.
    for (size_t c = 0; c < last.resultColumns.size(); ++c)
        if (last.resultColumns[c].tenThousandths)
            for (QStringList &row : rows)
                if (row.size() > qsizetype(c) && row[c] != QLatin1String("NULL"))
                    row[c] = Currency::fromRaw(row[c].toLongLong()).toInvariantString();
    return rows;
}

QString JetDb::value(const QString &jetSql)
{
    const auto rows = run(jetSql);
    if (rows.size() != 1 || rows[0].size() != 1) {
        ADD_FAILURE() << "not one value: " << jetSql.toStdString();
        return {};
    }
    return rows[0][0];
}

int JetDb::error(const QString &jetSql)
{
    try {
        run(jetSql);
    } catch (const VbError &e) {
        return e.number();
    }
    return 0;
}

std::vector<QStringList> JetDb::raw(const QString &sql) { return exec(db, sql, {}); }

} // namespace jetsqltest
