#include "settings/modHistorieZmen.h"

#include "common/modFilter.h"
#include "common/modMain.h"
#include "common/overviewGrid.h"

#include "platform/db/dao.h"

namespace modHistorieZmen {

using platform::Variant;

namespace {

QString likeAnywhere(const QString &text)
{
    return modMain::ToSqlLiteral(Variant(QLatin1Char('*') + text + QLatin1Char('*')));
}

QString trimmed(const Variant &v) { return v.isNull() ? QString() : v.toString().trimmed(); }

} // namespace

const Column &ColumnAt(int column)
{
    static const Column columns[kColumns] = {
        {QStringLiteral("Uživatel"), QStringLiteral("login"), QStringLiteral("Login"), 2000},
        {QStringLiteral("Popis"), QStringLiteral("popis"), QStringLiteral("Popis"), 6000},
        {QStringLiteral("Datum"), QStringLiteral("datum"), QStringLiteral("Datum"), 2000},
        {QStringLiteral("Čas"), QStringLiteral("cas"), QStringLiteral("Cas"), 2000},
        {QString(), QString(), QString(), 0},
    };
    static const Column none;
    return column >= 0 && column < kColumns ? columns[column] : none;
}

QString DefaultOrder() { return QStringLiteral("login, popis, datum, cas"); }

QString BuildSelect(Selection &s, QString *caption)
{
    if (s.cOrder.isEmpty()) {
        s.cOrder = DefaultOrder();
        s.nOrderColumn = 0;
        s.bOrderAscending = true;
    }
    if (s.cSelect.isEmpty())
        s.cSelect = QStringLiteral("Select * ");
    if (s.cFrom.isEmpty())
        s.cFrom = QStringLiteral(" From s_aktualizace ");
    if (caption)
        *caption = modFilter::SelectionCaption(s.cFilterCaption, s.cSearchCaption);
    return modFilter::ListStatement(s.cSelect, s.cFrom, s.cFilter, s.cSearch, s.cOrder, s.bOrderAscending);
}

QString SearchTestSql(const QString &text)
{
    // One row answers whether any matches.
    return QStringLiteral("Select Top 1 Inter from s_aktualizace where Popis like ") + likeAnywhere(text);
}

QString ProbeSql(const Selection &s, const QString &filter)
{
    return modFilter::ListStatement(QStringLiteral("Select Top 1 Inter "), QStringLiteral(" From s_aktualizace "), filter,
                                    s.cSearch, QString(), true);
}

QString SearchCondition(const QString &text)
{
    return QStringLiteral("Inter in (Select Inter from s_aktualizace where Popis like ") + likeAnywhere(text) +
           QLatin1Char(')');
}

QString SearchCaption(const QString &text)
{
    return modMain::TranslateText(QStringLiteral("Popis obsahuje '")) + text + QLatin1Char('\'');
}

RowReader::RowReader(platform::db::Recordset &rs)
    : rs_(rs), inter_(rs.Fields(QStringLiteral("Inter")).ordinal()), login_(rs.Fields(QStringLiteral("Login")).ordinal()),
      datum_(rs.Fields(QStringLiteral("Datum")).ordinal()), cas_(rs.Fields(QStringLiteral("Cas")).ordinal()),
      popis_(rs.Fields(QStringLiteral("Popis")).ordinal())
{
}

QStringList RowReader::cells()
{
    return overviewgrid::CellsByColumn(kColumns, [this](int c) { return cell(c); });
}

QString RowReader::cell(int column)
{
    switch (column) {
    case 0: return trimmed(rs_[login_]);
    case 1: return trimmed(rs_[popis_]);
    case 2: {
        const Variant day = rs_[datum_];
        return day.isNull() || day.isEmpty() ? QString() : modMain::FormatDateDMY(day.toDate());
    }
    case 3: return trimmed(rs_[cas_]);
    case kInterColumn: return key();
    default: return {};
    }
}

QString RowReader::key() { return trimmed(rs_[inter_]); }

} // namespace modHistorieZmen
