#pragma once

// The station's copy of a document's lines, which its printout reads: the invoice
// overview, the editors and the bulk run all make it the same way.

#include "common/modMain_state.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"
#include "platform/db/stationtable.h"

#include <QString>

namespace invoiceprint {

// "Tmp_RB" followed by the station name.
inline QString WorkingCopyName() { return QStringLiteral("Tmp_RB") + modMain::gStation; }

// Makes the copy anew: the old copy is dropped (a missing one is no error), the copy is
// made from the line table (an invoice's F_VyfB, an order's F_ObjB); an error of the
// copy is thrown.
inline void RebuildWorkingCopy(platform::db::Database &db, qint32 inter, const QString &lineTable = QStringLiteral("F_VyfB"))
{
    const QString copy = QStringLiteral("select * into ") + WorkingCopyName() + QStringLiteral(" from ") + lineTable +
                         QStringLiteral(" Where Inter=") + QString::number(inter);
    // A copy of the same columns is emptied and filled again: a bulk run makes no table per document.
    if (platform::db::refillWorkingTable(db, WorkingCopyName(), copy))
        return;
    try {
        db.Execute(QStringLiteral("Drop table ") + WorkingCopyName());
    } catch (const platform::VbError &) {
        // The station may have no copy yet.
    }
    db.Execute(copy, platform::db::dbFailOnError);
}

} // namespace invoiceprint
