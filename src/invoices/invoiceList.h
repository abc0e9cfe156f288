#pragma once

// The invoice overview without its window: the 35 columns of the grid, the list
// statement and its conditions (series, book, text search, due copies), the cells of
// a row and the layout on resizing. frmFakturyPreVyf only holds and shows them.

#include "rules/documentList.h"

#include "platform/core/variant.h"
#include "platform/db/dao.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

namespace invoicePayments {
class DueRoundings;
}

namespace invoiceList {

inline constexpr int kColumns = 35;
inline constexpr int kFixedColumns = 3;
inline constexpr int kTypeColumn = 4;
inline constexpr int kKindColumn = 5;
inline constexpr int kLeftColumn = 10;
inline constexpr int kArchiveColumn = 33;
inline constexpr int kInterColumn = 34;

struct ColumnSpec {
    QString caption;    // Czech base text (column 7 without " s daní")
    QString tip;        // header tip other than the caption; empty: the caption
    QString expression; // SQL over F_VyfA: header order and selections
    QString kind;       // "" text, "N" number, "D" date, "L" yes/no
    QString sortKey;    // what the multi-column sort dialog offers
};
const std::vector<ColumnSpec> &Columns();

// The days after the due date as SQL (column 18).
QString DaysOverdueExpression();

// What the default widths and alignments depend on.
struct LayoutSettings {
    bool issued = true;        // Smer "V"
    bool allPeriods = false;   // chkAllFa ticked
    bool vatPayer = true;
    bool reverseCharge = false;
    bool seriesColumn = false; // more than one series item and series numbering on
};
QString Caption(int column, bool vatPayer);
int DefaultWidth(int column, const LayoutSettings &s);
// flexAlignLeftCenter, flexAlignRightCenter or flexAlignCenterCenter; -1 for 33 and 34.
int Alignment(int column, bool issued);

// The list state that the statement is built from.
struct ListQuery {
    QString smer = QStringLiteral("V");
    bool allPeriods = false;
    int currentYear = 0;
    QString cSelect, cFrom, cOrderBy;
    int nSortColumn = 1;
    bool bSortAscending = false;
    QString cColumnCondition, cBookCondition, cSeriesCondition, cTextCondition, cExtraCondition;
    QString cSelectionText, cSearchText;
};

// The list statement; an empty order becomes the default (Faktura descending, sort
// column 1), empty select and from parts the defaults. caption receives lblVyber's text.
QString NactiSelect(ListQuery &q, QString *caption = nullptr);
// The statement as the grid reads it: the default select part narrowed to the
// columns that the cells show.
QString GridStatement(const QString &listSql);
// The first rows of the grid's statement, found by their keys first: SQLite then sorts
// the key and the order's values only, not every row's 34 columns, and reads the
// columns of those rows alone. Empty where the grid reads a statement of its own
// select part or in no order (its own first rows are as cheap).
QString GridPageStatement(ListQuery q, int rows);

// The series the login may see in the direction, as the statement lists them.
QString AccessibleSeriesSql(const QString &smer, const QString &login);

// ---- the book of receivables and payables -----------------------------------------
// Empty when neither due-date box is ticked (nothing to search for).
QString BookCondition(const QString &ico, bool notYetDue, bool overdue, int days, const QDate &today);
// The number at the start of the days box, "0" when none.
QString DaysText(const QString &typed);
// The total left to pay as lblPohledavky shows it: "#0.00", a blank, the currency.
QString OpenTotalText(double total, const QString &homeCurrency);

// ---- the due automatic copies ------------------------------------------------------
QString CopiesProbeSql(const QDate &today, const QString &seriesCondition);
QString CopiesCondition(const QDate &today);

// ---- the search in line texts ------------------------------------------------------
// The invoices of the direction searched.
documentList::LineSearch InvoiceLineSearch(const QString &smer);
QString TextProbeSql(const QString &smer, const QString &seriesPart, const QString &text);
QString TextCondition(const QString &smer, const QString &text);

// ---- cells -------------------------------------------------------------------------
// The days after the due date of cell 18; empty where a needed value is missing.
QString DaysOverdue(const QDate &today, const platform::Variant &due, const platform::Variant &lastPayment,
                    const platform::Variant &left);

// The fields a row of the list is read from, in the order the grid's statement reads them.
namespace field {
enum : int {
    Rok, FaRada, Faktura, VS, TypFa, DruhFa, PDP, Kc, KcDan, ZalohaKc, Zaplaceno, Mena, Nazev, Jmeno, DVystav, DDan,
    DSplat, DUhraz, Skupina, Pozn, FUhrady, Smlouva, KS, ZpDopravy, Baleni, ICO, DIC, Ulice, Mesto, PSC, AutKopie,
    Prikaz, Archiv, Inter, Count
};
} // namespace field
using RowValues = std::array<platform::Variant, field::Count>;

// The 35 cells of a row from its values; a value that cannot be written gives an empty
// cell, never a lost row.
// With the code list's roundings the amount due is the printout's.
QStringList Cells(const RowValues &values, const QDate &today,
                  const invoicePayments::DueRoundings *roundings = nullptr);

// Reads the values of the current record of a list recordset into its cells.
class RowReader {
public:
    RowReader(platform::db::Recordset &rs, const QDate &today);
    QStringList cells();
    // One cell by the rule of cells(), reading only the fields of its column.
    QString cell(int column);

private:
    // The field's value, Null where it cannot be read.
    platform::Variant value(int f) const;
    QDate today_;
    std::shared_ptr<const invoicePayments::DueRoundings> roundings_;
    // Found by name once, not again in every row.
    std::vector<platform::db::Field> fields_;
};

// ---- layout ------------------------------------------------------------------------
struct Layout {
    double gridWidth, gridHeight, bookWidth, cmdVyberLeft, chkAllFaLeft, chkAllFaTop, fraRBtnLeft, labelsTop,
        fraLBtnTop;
};
Layout LayoutFor(double width, double height, double captionHeight, double gridTop);

} // namespace invoiceList
