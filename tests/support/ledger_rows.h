#pragma once

// Reading the stock tables back in tests: rows as texts, and the whole ledger to
// compare before and after a refused or unchanged document.

#include "common/modMain_state.h"
#include "platform/db/dao.h"
#include "query_plan.h"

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

// SQLite's plan for a Jet statement on gDatabase as the engine runs it.
inline QString queryPlan(const QString &jetSql, const QString &tail = QString())
{
    return testsupport::queryPlan(*modMain::gDatabase, jetSql, tail);
}

} // namespace stocktest
