#include "documentList.h"

#include "common/modMain.h"
#include "common/runReported.h"
#include "platform/db/dao.h"
#include "platform/core/vberror.h"

#include <cmath>

using platform::Variant;

namespace documentList {

namespace {

QString lit(const QString &text) { return modMain::ToSqlLiteral(Variant(text)); }
QString tr(const char *text) { return modMain::TranslateText(QString::fromUtf8(text)); }
bool blank(const Variant &v) { return v.isNull() || v.isEmpty(); }

} // namespace

// ---- series --------------------------------------------------------------------------

QString AccessibleSeriesSql(const SeriesKind &kind, const QString &login)
{
    return QStringLiteral("select nazevrady as %1 from %2 where zakaz<>'Z' and '%3.'+nazevrady not in "
                          "(select kodfunkce from s_prist where login=")
               .arg(kind.column, kind.table, kind.rightPrefix) +
           lit(login) + QStringLiteral(") Order by Skupina, Tridit, NazevRady");
}

QString AccessibleSeriesLiterals(const QString &statement, const QString &title)
{
    QStringList names;
    modMain::RunReported(title, platform::vbOKOnly, [&] {
        auto rs = modMain::gDatabase->OpenRecordset(statement, platform::db::dbOpenSnapshot);
        for (; !rs->EOF(); rs->MoveNext())
            names << lit(rs->Fields(0).Value().toString());
    });
    return names.join(QLatin1Char(','));
}

QString SeriesCondition(const QString &cSeries, const QString &accessibleLiterals, const QString &column)
{
    if (cSeries.isEmpty())
        return {};
    if (cSeries == QLatin1String(" "))
        // "in ()" is no statement: no series to see lists no document.
        return accessibleLiterals.isEmpty() ? QStringLiteral("1=0")
                                            : column + QStringLiteral(" in (") + accessibleLiterals + QLatin1Char(')');
    return column + QLatin1Char('=') + lit(cSeries);
}

// ---- text search ---------------------------------------------------------------------

namespace {
QString likeAnywhere(const QString &text) { return lit(QLatin1Char('*') + text + QLatin1Char('*')); }
} // namespace

QString TextProbeSql(const LineSearch &k, const QString &seriesPart, const QString &text)
{
    return QStringLiteral("Select b.inter from ") + k.lines + QStringLiteral(" b, ") + k.heads + QStringLiteral(" a where a.") +
           k.sideColumn + QLatin1Char('=') + k.side + QStringLiteral(" and b.inter=a.inter ") + seriesPart +
           QStringLiteral(" and b.pozn like ") + likeAnywhere(text);
}

QString TextCondition(const LineSearch &k, const QString &text)
{
    return k.listKey + QStringLiteral(" in ( Select b.inter from ") + k.lines + QStringLiteral(" b, ") + k.heads +
           QStringLiteral(" a where a.") + k.sideColumn + QLatin1Char('=') + k.side +
           QStringLiteral(" and b.inter=a.inter and b.pozn like ") + likeAnywhere(text) + QStringLiteral(" )");
}

QString SearchText(const QString &text) { return tr("Text pořadí obsahuje '") + text + QLatin1Char('\''); }

// ---- cells ---------------------------------------------------------------------------

QDate DayOf(const Variant &v)
{
    static const QDate zero = platform::zeroDate();
    if (v.isDate()) {
        const double d = v.rawDouble();
        if (d == std::trunc(d) && std::fabs(d) < 3e6)
            return zero.addDays(qint64(d));
    }
    return v.toDate();
}

namespace {

// modMain::FormatDateDMY of the day; no day gives no text.
QString dateText(const QDate &d) { return d.isValid() ? modMain::FormatDateDMY(d) : QString(); }

} // namespace

QString FieldText(const Variant &value) { return blank(value) ? QString() : value.toString(); }

QString DateCell(const Variant &value) { return blank(value) ? QString() : dateText(DayOf(value)); }

bool IsSet(const Variant &value)
{
    try {
        return !blank(value) && value.toBool();
    } catch (const platform::VbError &) {
        return false;
    }
}

QString Amount(const Variant &value)
{
    if (blank(value))
        return {};
    // Through the exact amount: its 15 digits round a half as the ten-thousandths do.
    return modMain::FormatNumber(value.ccur().toDouble(), QStringLiteral("#0.00"));
}

namespace {
QString icText(const Variant &ico)
{
    try {
        return FieldText(ico).trimmed();
    } catch (const platform::VbError &) {
        return {};
    }
}
bool withoutIc(const QString &ico) { return ico.startsWith(QLatin1String("[[")); }
} // namespace

QString IcCell(const Variant &ico)
{
    const QString i = icText(ico);
    return withoutIc(i) ? tr("Bez IČ") : i;
}

QString DicCell(const Variant &ico, const Variant &dic) { return withoutIc(icText(ico)) ? QString() : FieldText(dic); }

std::function<QString()> InterKeyOf(platform::db::Recordset &rs)
{
    return [inter = rs.Fields(QStringLiteral("Inter"))] {
        try {
            return FieldText(inter.Value());
        } catch (const platform::VbError &) {
            return QString();
        }
    };
}

} // namespace documentList
