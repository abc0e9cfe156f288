#pragma once

#include "common/modMain_state.h"
#include "platform/db/dao.h"

#include <QStringList>

namespace ordertest {

// The rows of S_Vazby as "vyf,dof,obj,zak" in the order they were written.
inline QString LinkRows()
{
    QStringList rows;
    auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("select vyf, dof, obj, zak from S_Vazby order by Inter"),
                                                platform::db::dbOpenSnapshot);
    for (; !rs->EOF(); rs->MoveNext())
        rows << QStringLiteral("%1,%2,%3,%4")
                    .arg(rs->Fields(0).Value().toInt64())
                    .arg(rs->Fields(1).Value().toInt64())
                    .arg(rs->Fields(2).Value().toInt64())
                    .arg(rs->Fields(3).Value().toInt64());
    return rows.join(QLatin1Char('|'));
}

} // namespace ordertest
