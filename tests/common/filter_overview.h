#pragma once

// A small overview for the filter and sort tests: a grid over a fixture table read
// through the database stand-in, with the overview interface and the filter cycle.

#include "column_menu.h"
#include "common/modFilter.h"
#include "common/modMain.h"

#include "platform/db/dao.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"
#include "platform/forms/overview.h"

#include <functional>

namespace filtertest {

// Columns: 0 Cislo (text), 1 Nazev (text), 2 Castka (N), 3 Datum (D), 4 Zaplaceno (L),
// 5 Ident (text), 6 Skryty (hidden), 7 Poznamka (no source expression).
class TestOverview : public platform::forms::Form,
                     public platform::forms::OverviewWindow,
                     public modFilter::FilterTarget {
public:
    TestOverview(std::shared_ptr<platform::db::Database> db, QString restriction, QString name = "frmTestPrehled")
        : Form(name), grid(*this, QStringLiteral("flg")), label(*this, QStringLiteral("lblVyber")),
          db_(std::move(db)), restriction_(std::move(restriction))
    {
        setMdiChild(false);
        grid.setCols(8);
        grid.setRows(1);
        const QStringList headers = {"Číslo", "Název", "Částka", "Datum", "Zaplaceno", "Ident", "Skrytý", "Poznámka"};
        for (int c = 0; c < 8; ++c)
            grid.setTextMatrix(0, c, headers[c]);
        grid.setColWidth(6, 0);
        fill();
    }

    platform::forms::FlexGrid grid;
    platform::forms::Label label;
    modFilter::Selection selection;
    QString lastSql;
    QString order = QStringLiteral("Cislo");

    platform::forms::FlexGrid *flg() override { return &grid; }
    platform::forms::Label *lblVyber() override { return &label; }
    QString SrcPol(int column) override
    {
        static const QStringList src = {"Cislo", "Nazev", "Castka", "Datum", "Zaplaceno", "Ident", "Skryty", ""};
        return src.value(column);
    }
    QString columnKind(int column) override
    {
        static const QStringList kinds = {"", "", "N", "D", "L", "", "", ""};
        return kinds.value(column);
    }
    bool hasRows(const QString &condition) override
    {
        auto rs = db_->OpenRecordset(select(condition), platform::db::dbOpenSnapshot);
        return !rs->EOF();
    }
    void refill() override
    {
        const QString sortBy = platform::forms::filterSortState().gSortColumns;
        if (!sortBy.isEmpty())
            order = sortBy;
        fill();
    }
    void fill()
    {
        lastSql = select(selection.condition());
        auto rs = db_->OpenRecordset(lastSql, platform::db::dbOpenSnapshot);
        grid.setRows(1);
        for (; !rs->EOF(); rs->MoveNext()) {
            QStringList cells;
            for (int i = 0; i < 7; ++i) {
                const platform::Variant v = rs->Fields(i).Value();
                cells << (i == 3 && !v.isNull() ? modMain::FormatDateDMY(v.toDate()) : v.toString());
            }
            grid.AddItem(cells.join(QLatin1Char('\t')));
        }
    }
    void MinulyVyber() override { modFilter::PreviousSelection(selection, &label, *this); }
    void ZrusVyber() override { modFilter::CancelSelection(selection, &label, *this); }
    void Vyfiltruj() override { modFilter::CellFilter(*this, grid, selection, *this); }

    // The right click on a header cell.
    void headerClick(int column) { modFilter::HeaderMenu(*this, grid, column, selection, *this); }

    // Column 0 of the rows shown.
    QStringList numbers() const
    {
        QStringList out;
        for (int r = 1; r < grid.Rows(); ++r)
            out << grid.TextMatrix(r, 0);
        return out;
    }

private:
    QString select(const QString &condition) const
    {
        QString sql = QStringLiteral("SELECT Cislo, Nazev, Castka, Datum, Zaplaceno, Ident, Skryty FROM T");
        const QString where = modFilter::CombineWhere(restriction_, condition);
        if (!where.isEmpty())
            sql += QStringLiteral(" WHERE ") + where;
        return sql + QStringLiteral(" ORDER BY ") + order;
    }

    std::shared_ptr<platform::db::Database> db_;
    QString restriction_;
};

// The fixture table T: five rows of type A, one of type B.
inline void makeFixtureTable(platform::db::Database &dbRef)
{
    auto *db = &dbRef;
        db->Execute(QStringLiteral("CREATE TABLE T (Typ VarChar(1), Cislo VarChar(10), Nazev VarChar(50), "
                                   "Castka Currency, Datum Datetime, Zaplaceno Bit, Ident VarChar(20), "
                                   "Skryty VarChar(10))"));
        const char *rows[] = {
            "'A', '001', 'abc s.r.o.', 100, #3/5/2024#, True, '9', 'h'",
            "'A', '002', 'xabcx', 1000.5, #3/6/2024#, False, '12abc', 'h'",
            "'A', '003', 'a''b', 50, #1/1/2023#, False, '100', 'h'",
            "'A', '004', '  ', 2000, Null, False, 'abc', 'h'",
            "'A', '005', 'zeta', 0, #3/10/2024#, True, '', 'h'",
            "'B', '101', 'abc mimo', 100, #3/5/2024#, True, '1', 'h'",
        };
        for (const char *r : rows)
            db->Execute(QStringLiteral("INSERT INTO T (Typ, Cislo, Nazev, Castka, Datum, Zaplaceno, Ident, Skryty) "
                                       "VALUES (%1)").arg(QLatin1String(r)));
}

using ScriptedColumnMenu = testsupport::ScriptedColumnMenu;

} // namespace filtertest
