#include "documentLinks.h"

#include "common/modMain.h"

#include "platform/db/dao.h"

#include <QStringList>

namespace documentLinks {

namespace {
QString number(qint32 n) { return QString::number(n); }
} // namespace

bool WriteLink(platform::db::Database &db, qint32 vyf, qint32 dof, qint32 obj, qint32 zak)
{
    QStringList where;
    const std::pair<const char *, qint32> columns[] = {{"vyf", vyf}, {"dof", dof}, {"obj", obj}, {"zak", zak}};
    for (const auto &[name, value] : columns)
        if (value != 0)
            where << QString::fromLatin1(name) + QStringLiteral("=") + modMain::ToSqlLiteral(platform::Variant(int(value)));
    if (!db.OpenRecordset(QStringLiteral("select * from s_vazby where ") + where.join(QStringLiteral(" and ")),
                          platform::db::dbOpenSnapshot)
             ->EOF())
        return false;
    db.Execute(QStringLiteral("insert into s_vazby ( vyf, dof, obj, zak ) values ( ") + number(vyf) +
                   QStringLiteral(", ") + number(dof) + QStringLiteral(", ") + number(obj) + QStringLiteral(", ") +
                   number(zak) + QStringLiteral(" )"),
               platform::db::dbFailOnError);
    return true;
}

} // namespace documentLinks
