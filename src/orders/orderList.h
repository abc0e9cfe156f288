#pragma once

// The orders and jobs overview without its window: the 23 columns of the grid, the list
// statement of a selection, the cells of a row, the layout on resizing and the delete
// of a document. frmObjednavkyPre only holds and shows them.

#include "rules/documentList.h"
#include "platform/core/variant.h"
#include "platform/db/dao.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace orderList {

inline constexpr int kColumns = 23;
inline constexpr int kFixedColumns = 2;
inline constexpr int kNumberColumn = 2;
inline constexpr int kTypeColumn = 4;
inline constexpr int kArchiveColumn = 21;
inline constexpr int kInterColumn = 22;

struct ColumnSpec {
    QString expression; // SQL over F_ObjA: header order and selections; empty for 21 and 22
    QString kind;       // "" text, "M" memo, "N" number, "D" date
    QString sortKey;    // what the multi-column sort dialog offers
};
const std::vector<ColumnSpec> &Columns();

// What the captions and default widths depend on.
struct LayoutSettings {
    int side = 1;              // 0 jobs, 1 orders
    bool allPeriods = true;    // chkAllObj ticked
    bool vatPayer = true;
    bool seriesColumn = false; // series numbering on and more than one series offered
    bool haulage = false;      // the Skelomar variant shows the loading texts
};
// The Czech header of a column (before translation); empty for 21 and 22.
QString Caption(int column, int side, bool vatPayer);
// The header tip: the caption, or the explanation of "T" and "P" (translated).
QString Tip(int column, int side, bool vatPayer);
int DefaultWidth(int column, const LayoutSettings &s);
// flexAlignLeftCenter or flexAlignRightCenter; -1 for 21 and 22 (the grid's default).
int Alignment(int column);

// The list state the statement is built from.
struct ListQuery {
    int side = 1;
    bool allPeriods = true;
    int currentYear = 0;
    QString cFilter, cFilterLabel, cSearch, cSearchLabel, cSeriesFilter, cArchiveFilter;
    QString cOrderBy;
    int nSortCol = kNumberColumn;
    bool bSortAsc = false;
};

// The list statement; an empty order becomes the default (Obj descending, sort column
// 2). caption receives lblVyber's text.
QString BuildSelectSql(ListQuery &q, QString *caption = nullptr);
// The statement as the grid reads it: the fields the cells show, not every column.
QString GridStatement(const QString &listSql);
// The first rows of the grid's statement, found by their keys first.
QString GridPageStatement(ListQuery q, int rows);
// A statement answering whether the list with this column condition has a row.
QString ProbeSql(ListQuery q, const QString &condition);

// The series the login may see and the condition of a series choice, as the invoice
// overview has them, over the side's series table.
QString AccessibleSeriesSql(int side, const QString &login);
QString SeriesFilter(const QString &cRada, const QString &accessibleLiterals);

// The line search over the side's documents (the list names the key "inter").
documentList::LineSearch LineSearchOf(int side);

// The fields a row of the list is read from, in the order the grid's statement reads them.
namespace field {
enum : int {
    Rok, ObjRada, Obj, Stav, TypObj, PDP, Kc, KcDan, Mena, Nazev, Prijeti, Termin, Pozn, ICO, DIC, Ulice, Mesto, PSC,
    Text1, Text2, Archiv, Inter, Count
};
} // namespace field
using RowValues = std::array<platform::Variant, field::Count>;

// The 23 cells of a row, each set on its own: a value that cannot be written gives an
// empty cell, and a tab in a text stays inside its cell.
QStringList Cells(const RowValues &values);

class RowReader {
public:
    explicit RowReader(platform::db::Recordset &rs);
    QStringList cells();
    // One cell by the rule of cells(), reading only the fields of its column.
    QString cell(int column);

private:
    // The field's value, Null where it cannot be read.
    platform::Variant value(int f) const;
    std::vector<platform::db::Field> fields_;
};

struct Layout {
    double gridWidth, gridHeight, fraRBtnLeft, chkAllObjLeft, chkAllObjTop, labelsTop, fraLBtnTop;
};
Layout LayoutFor(double width, double height, double captionHeight);

// Deletes the document's head, lines and links (by Obj for an order, by Zak for a job)
// in one transaction. A failure rolls back and throws.
void DeleteDocument(qint32 inter, int side);

} // namespace orderList
