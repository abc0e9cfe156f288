#include "numberingSeries.h"

namespace numberingSeries {

QString DefaultSeries(platform::db::Database &db, const QString &seriesTable)
{
    auto rs = db.OpenRecordset(QStringLiteral("select nazevrady from ") + seriesTable +
                                   QStringLiteral(" where zakaz='A' order by Skupina, Tridit, NazevRady"),
                               platform::db::dbOpenSnapshot);
    if (rs->EOF())
        return {};
    const platform::Variant v = rs->Fields(0).Value();
    return v.isNull() || v.isEmpty() ? QString() : v.toString();
}

} // namespace numberingSeries
