#pragma once

// What the lookup pickers show, without a window: the grid layout of each kind, the
// queries of every list and the cell texts of a record. The windows frmZobrazCis
// and frmDoFCis only put these into their grids.

#include "PickerKind.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace invoicePayments {
class DueRoundings;
}

namespace platform::db {
class Database;
class Recordset;
}
namespace platform::forms {
class FlexGrid;
}

namespace lookup {

inline constexpr int kPickerCols = 16;
inline constexpr int kNoSortColumn = 99;

struct PickerColumn {
    QString caption;
    int width = 0;      // twips; 0 hides the column
    int alignment = 1;  // flexAlignLeftCenter
};

// The grid layout of one kind, set when the window loads.
struct PickerLayout {
    bool known = false;    // false for a kind outside 0 to 11: nothing is laid out
    int windowWidth = 0;   // outer width in twips; 0 keeps the designed size
    std::array<PickerColumn, kPickerCols> columns;
    QStringList sortExpressions;  // one per sortable column from 0 (aRazeni)
    QString defaultOrder;
    int sortedColumn = kNoSortColumn;
    int previewColumn = 0;
};

// seriesColumn: whether column 1 of the document kinds (the series) is shown.
PickerLayout pickerLayout(int kind, bool seriesColumn);

// The series column of kinds 2 to 5 is shown when the main window offers two or
// more series of the document type and documents of that type are numbered by series:
// the run's count of the main window's new-document menu (modMain::gSeriesOffered...),
// or the kind's series table when there is no main window.
bool seriesColumnShown(int kind);

// ---- the lists of frmZobrazCis --------------------------------------------------------

// " order by x[ desc]", or empty for no order.
QString sortClause(const QString &order, bool ascending);

struct SourceState {
    bool chkO = false;
    bool chkD = true;
    bool chkA = false;
    QString filter;      // cDruh, exactly as passed
    QString login;       // the user's login for the series rights
    int year = 0;        // the current calendar year
    bool hasDenials = false;  // the user has denied series of the kind
    QString defaultSeries;    // the series a document without one counts in; empty: none
};

// The caption (Czech, untranslated) of the kind's list, empty for an unknown kind.
QString listCaption(int kind);
// The rights query of kinds 2 to 5: the denied series of the kind for the login.
QString rightsQuery(int kind, const QString &login);
// The series table of kinds 2 to 5; empty for the other kinds.
QString seriesTableOf(int kind);
// The list query of kinds 0 to 5 and 7 to 10 with the sort clause appended; empty for
// the other kinds.
QString listQuery(int kind, const SourceState &state, const QString &sort);

// The invoice-item kinds 6 and 11 list the price list with the defined items, one of
// the two, or the defined items alone.
enum class ItemList { Combined, PriceList, Defined };
ItemList itemListFor(bool chkO, bool chkD);
QString itemQuery(int kind, ItemList list, const QString &sort);

struct ItemLayout {
    std::vector<PickerColumn> columns;  // the header cells the list writes (0 to n)
    std::array<int, kPickerCols> widths{};
    QStringList sortExpressions;
    int previewColumn = -1;  // -1: the list does not change it
};
ItemLayout itemLayout(int kind, ItemList list);

// Turns the records of one list into grid rows; field places are looked up once.
class RowMaker {
public:
    // itemList is used by kinds 6 and 11 only.
    RowMaker(int kind, platform::db::Recordset &rs, ItemList itemList = ItemList::Combined);
    // The cells of the current record, in column order. With thumbnails the preview
    // cell of an item with a picture holds the carriage return alone.
    QStringList cells(bool thumbnails = false);
    // Kinds 6 and 11: the picture file of the current record (empty when none).
    QString pictureFile() const { return pictureFile_; }

private:
    enum class Format { Plain, Trimmed, Money, Date, Price, Quantity, CompanyId, Preview };
    struct Cell {
        int field = -1;  // -1: an empty cell
        Format format = Format::Plain;
        QString constant;
    };
    platform::db::Recordset &rs_;
    std::vector<Cell> cells_;
    int pictureField_ = -1;
    int netOf_ = -1;   // the amount cell of the document kinds, shown without its tax
    int netTax_ = -1;
    QString pictureFile_;
    QString previewMark_;
};

// The picker's fill: the rows of the open recordset into the grid below its header.
// Returns the number of rows; pictureFiles (when given) gets one entry per added row;
// onPicture is called for each added row that names a picture file.
int fillGrid(platform::forms::FlexGrid &grid, RowMaker &maker, platform::db::Recordset &rs,
             QStringList *pictureFiles = nullptr, bool thumbnails = false,
             const std::function<void(int row, const QString &file)> &onPicture = {});

// ---- frmDoFCis ------------------------------------------------------------------------

inline constexpr int kInvoiceCols = 18;

struct InvoiceColumn {
    QString caption;
    int width = 0;
    int alignment = 1;
    QString filterExpression;
    QString kind;    // "N", "D" or "" (text)
    QString source;  // what SrcPol answers
};
const std::array<InvoiceColumn, kInvoiceCols> &invoiceColumns();

// The base query of the unpaid received invoices, widened by the two check boxes.
QString invoiceBaseQuery(bool includePaid, bool includeOrdered);
inline const QString kInvoiceOrder = QStringLiteral(" Order by DSplat");
// The 18 cells of one invoice record.
QStringList invoiceCells(platform::db::Recordset &rs, const invoicePayments::DueRoundings &roundings);

} // namespace lookup
