#include "settings/modTextGrids.h"

#include "common/modMain.h"
#include "platform/core/variant.h"
#include "platform/db/dao.h"
#include "rules/workTables.h"

using platform::Variant;
using platform::db::Database;
using platform::db::Workspace;
using platform::db::dbFailOnError;
using platform::db::dbOpenSnapshot;

namespace modTextGrids {

namespace {

QString lit(const QString &s) { return modMain::ToSqlLiteral(Variant(s)); }
QString numberLit(const QString &s) { return modMain::ToSqlLiteral(Variant(s.trimmed().isEmpty() ? QStringLiteral("0") : s), true); }

} // namespace

std::vector<GridColumn> Columns(GridKind kind)
{
    switch (kind) {
    case GridKind::PrintTexts:
        return {{"Základ", 3800, false, 150},
                {"Česky", 3800, false, 150},
                {"Anglicky", 3800, false, 150},
                {"Německy", 3800, false, 150},
                {"Slovensky", 3800, false, 150}};
    case GridKind::AppTexts:
        // The columns hold 255 characters.
        return {{"Položka", 3800, false, 255}, {"Změna", 3800, false, 255}};
    case GridKind::ItemTemplates:
        return {{"Název", 6000, false, 100}, {"Množství", 1200, true, 15}, {"MJ", 1000, false, 10}, {"Cena", 1200, true, 15}};
    }
    return {};
}

std::vector<GridRow> ReadRows(Database &db, GridKind kind)
{
    const char *sql = kind == GridKind::PrintTexts ? "select Zaklad, p1, p2, p3, p4 from S_LokalizacePrn order by Zaklad"
                      : kind == GridKind::AppTexts ? "select Zaklad, Preklad from S_LokalizaceApp order by Zaklad"
                                                   : "select Nazev, Mnozstvi, MJ, Cena from F_Polozky order by Nazev";
    std::vector<GridRow> rows;
    auto rs = db.OpenRecordset(QString::fromLatin1(sql), dbOpenSnapshot);
    const int cols = int(Columns(kind).size());
    for (; !rs->EOF(); rs->MoveNext()) {
        GridRow r;
        for (int c = 0; c < cols; ++c) {
            const Variant v = rs->Fields(c).Value();
            if (kind == GridKind::ItemTemplates && (c == 1 || c == 3))
                r.cells << modMain::FormatNumber(v.isNull() ? 0.0 : v.toDouble(),
                                                 c == 1 ? modMain::gQuantityFormat : modMain::gPriceFormat);
            else
                r.cells << (v.isNull() ? QString() : v.toString().trimmed());
        }
        r.status = kind == GridKind::ItemTemplates ? QString::fromLatin1(RowStatus::New) : QString::fromLatin1(RowStatus::Stored);
        r.stored = true;
        rows.push_back(r);
    }
    return rows;
}

QString CommittedCell(GridKind kind, int col, const QString &text)
{
    if (kind != GridKind::ItemTemplates || (col != 1 && col != 3))
        return text;
    QString t = text;
    return modMain::FormatNumericText(t, col == 1 ? modMain::gQuantityFormat : modMain::gPriceFormat);
}

QString NewBaseText(const QString &answer) { return answer.trimmed().left(150); }

QStringList NewRowCells(GridKind kind, const QString &baseText)
{
    switch (kind) {
    case GridKind::PrintTexts: return {baseText, QString(), QString(), QString(), QString()};
    case GridKind::AppTexts: return {QString(), QString()};
    case GridKind::ItemTemplates: return {QString(), QStringLiteral("0,00"), QString(), QStringLiteral("0,00")};
    }
    return {};
}

bool SaveRows(Database &db, Workspace &ws, GridKind kind, std::vector<GridRow> &rows, SaveFailure &failure)
{
    int current = -1;
    try {
        settingswork::InTransaction(ws, [&] {
            if (kind == GridKind::PrintTexts) {
                for (current = 0; current < int(rows.size()); ++current) {
                    const GridRow &r = rows[size_t(current)];
                    const QString key = lit(r.cells.value(0).trimmed());
                    if (r.status == QLatin1String(RowStatus::Updated))
                        db.Execute(QStringLiteral("Update S_LokalizacePrn set p1=%1, p2=%2, p3=%3, p4=%4 where Zaklad=")
                                           .arg(lit(r.cells.value(1)), lit(r.cells.value(2)), lit(r.cells.value(3)),
                                                lit(r.cells.value(4))) +
                                       key,
                                   dbFailOnError);
                    else if (r.status == QLatin1String(RowStatus::New))
                        db.Execute(QStringLiteral("Insert into S_LokalizacePrn (Zaklad, p1, p2, p3, p4) values (%1, %2, %3, %4, %5)")
                                       .arg(lit(r.cells.value(0)), lit(r.cells.value(1)), lit(r.cells.value(2)),
                                            lit(r.cells.value(3)), lit(r.cells.value(4))),
                                   dbFailOnError);
                    else if (r.status == QLatin1String(RowStatus::Deleted) && r.stored)
                        db.Execute(QStringLiteral("Delete * from S_LokalizacePrn where Zaklad=") + key, dbFailOnError);
                }
                return;
            }
            current = -1;
            db.Execute(kind == GridKind::AppTexts ? QStringLiteral("Delete * from S_LokalizaceApp")
                                                  : QStringLiteral("Delete * from F_Polozky"),
                       dbFailOnError);
            for (current = 0; current < int(rows.size()); ++current) {
                const GridRow &r = rows[size_t(current)];
                if (r.status == QLatin1String(RowStatus::Deleted))
                    continue;
                if (kind == GridKind::AppTexts)
                    db.Execute(QStringLiteral("Insert into S_LokalizaceApp (Zaklad, Preklad) values (%1, %2)")
                                   .arg(lit(r.cells.value(0)), lit(r.cells.value(1))),
                               dbFailOnError);
                else
                    db.Execute(QStringLiteral("Insert into F_Polozky (Nazev, Mnozstvi, MJ, Cena) values (%1, %2, %3, %4)")
                                   .arg(lit(r.cells.value(0)), numberLit(r.cells.value(1)), lit(r.cells.value(2)),
                                        numberLit(r.cells.value(3))),
                               dbFailOnError);
            }
        });
    } catch (const platform::VbError &e) {
        failure.row = current;
        failure.description = e.description();
        return false;
    }
    if (kind == GridKind::PrintTexts) {
        for (GridRow &r : rows) {
            r.stored = r.status != QLatin1String(RowStatus::Deleted);
            r.status = QString::fromLatin1(RowStatus::Stored);
        }
    }
    return true;
}

} // namespace modTextGrids
