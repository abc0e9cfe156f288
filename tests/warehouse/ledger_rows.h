#pragma once

// Reading the stock tables back in tests: rows as texts, and the whole ledger to
// compare before and after a refused or unchanged document.

#include "common/modMain_state.h"
#include "platform/db/dao.h"
#include "platform/db/dao_internal.h"
#include "platform/db/jetsql.h"

#include <QStringList>
#include <sqlite3.h>

namespace stocktest {

// The rows of a statement on gDatabase, each row's values joined by blanks.
inline QStringList rowTexts(const QString &sql)
{
    QStringList out;
    auto rs = modMain::gDatabase->OpenRecordset(sql, platform::db::dbOpenSnapshot);
    for (; !rs->EOF(); rs->MoveNext()) {
        QStringList row;
        for (int i = 0; i < rs->fieldCount(); ++i)
            row << rs->Fields(i).Value().toString();
        out << row.join(QLatin1Char(' '));
    }
    return out;
}

// Every row of the ledger's tables (and of the others named).
inline QStringList ledgerTexts(std::initializer_list<const char *> more = {})
{
    QStringList all;
    for (const char *t : {"M_SkladA", "M_SkladB", "M_PohybA", "M_PohybB", "M_PohybC"})
        all << rowTexts(QStringLiteral("SELECT * FROM ") + QLatin1String(t));
    for (const char *t : more)
        all << rowTexts(QStringLiteral("SELECT * FROM ") + QLatin1String(t));
    return all;
}

// SQLite's plan for a Jet statement on gDatabase as the engine runs it (with `tail`
// after it, as a list's first page gets its LIMIT), a line a step.
inline QString queryPlan(const QString &jetSql, const QString &tail = QString())
{
    auto &conn = *modMain::gDatabase->impl().conn;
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

} // namespace stocktest
