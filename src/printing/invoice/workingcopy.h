#pragma once

// The station's copy of an invoice's lines, which the invoice printout reads: the
// overview, the editor and the bulk run all make it the same way.

#include "common/modMain_state.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"

#include <QString>

namespace invoiceprint {

// "Tmp_RB" followed by the station name.
inline QString WorkingCopyName() { return QStringLiteral("Tmp_RB") + modMain::gStation; }

// Makes the copy anew: the old copy is dropped (a missing one is no error), the copy is
// made from F_VyfB; an error of the copy is thrown.
inline void RebuildWorkingCopy(platform::db::Database &db, qint32 inter)
{
    try {
        db.Execute(QStringLiteral("Drop table ") + WorkingCopyName());
    } catch (const platform::VbError &) {
        // The station may have no copy yet.
    }
    db.Execute(QStringLiteral("select * into ") + WorkingCopyName() + QStringLiteral(" from F_VyfB Where Inter=") +
                   QString::number(inter),
               platform::db::dbFailOnError);
}

} // namespace invoiceprint
