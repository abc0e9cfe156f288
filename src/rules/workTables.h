#pragma once

// What the settings editors share about their per-user working tables: a drop that
// passes over every error (the table is usually missing), and the statements that
// replace stored rows run in one transaction that a failure rolls back.

#include "platform/db/dao.h"

#include <QString>

namespace settingswork {

inline void DropQuietly(platform::db::Database &db, const QString &table)
{
    try {
        db.Execute(QStringLiteral("Drop table ") + table);
    } catch (const platform::VbError &) {
    }
}

template <class F>
void InTransaction(platform::db::Workspace &ws, F &&work)
{
    ws.BeginTrans();
    try {
        work();
        ws.CommitTrans();
    } catch (...) {
        try {
            ws.Rollback();
        } catch (const platform::VbError &) {
        }
        throw;
    }
}

} // namespace settingswork
