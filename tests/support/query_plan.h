#pragma once

// SQLite's plan for a Jet statement as the engine runs it on a database, a line a step:
// the tests that pin a list's read along an index instead of a sort of every row.

#include "platform/db/dao.h"
#include "platform/db/dao_internal.h"
#include "platform/db/jetsql.h"

#include <QString>
#include <sqlite3.h>

namespace testsupport {

// `tail` goes after the statement as run, as a list's first page gets its LIMIT.
inline QString queryPlan(platform::db::Database &db, const QString &jetSql, const QString &tail = QString())
{
    auto &conn = *db.impl().conn;
    platform::db::SchemaView view(conn, QStringLiteral("main"));
    const platform::db::RewrittenStatement rw = platform::db::rewriteJetSql(jetSql, view);
    QString plan;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(conn.db, ("EXPLAIN QUERY PLAN " + rw.parts[0].sql + tail).toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        return QStringLiteral("refused: ") + QString::fromUtf8(sqlite3_errmsg(conn.db));
    for (size_t i = 0; i < rw.parts[0].params.size(); ++i) {
        const QByteArray v = rw.parts[0].params[i].toString().toUtf8();
        sqlite3_bind_text(st, int(i) + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    }
    while (sqlite3_step(st) == SQLITE_ROW)
        plan += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 3))) + QLatin1Char('\n');
    sqlite3_finalize(st);
    return plan;
}

} // namespace testsupport
