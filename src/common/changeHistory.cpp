#include "changeHistory.h"

#include "modMain.h"

#include "platform/core/services.h"
#include "platform/db/dao.h"

#include <QDateTime>

namespace modMain {

void AppendChangeHistory(platform::db::Database &db, int inter, const QString &popis)
{
    using platform::Variant;
    const QDateTime now = platform::appClock().now();
    db.Execute(QStringLiteral("Insert into S_Aktualizace (Inter, Login, Datum, Cas, Popis) values (") +
                   ToSqlLiteral(Variant(inter)) + QStringLiteral(", ") + ToSqlLiteral(Variant(gUserLogin.left(20))) +
                   QStringLiteral(", ") + ToSqlLiteral(Variant(now.date())) + QStringLiteral(", ") +
                   ToSqlLiteral(Variant(now.time().toString(QStringLiteral("hh:mm:ss")))) + QStringLiteral(", ") +
                   ToSqlLiteral(Variant(popis.left(200))) + QStringLiteral(")"),
               platform::db::dbFailOnError);
}

} // namespace modMain
