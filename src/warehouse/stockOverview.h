#pragma once

// What the stock overviews share: their column tables, the filter cycle of one grid,
// the header ordering, the header tooltip, the type-ahead keys, the row colours, the
// column sum and the printed listing.

#include "common/modFilter.h"

#include "platform/forms/flexgrid.h"
#include "platform/core/variant.h"
#include "platform/core/vberror.h"
#include "platform/forms/forms.h"
#include "platform/forms/overview.h"
#include "platform/forms/picturebox.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform::db {
class Recordset;
}

namespace stockOverview {

struct ColumnDef {
    const char *caption;
    const char *source;    // what a filter or a header click puts into the SQL
    const char *kind;      // "N" number, "D" date, "" text
    const char *sortName;  // SrcPol
    int width;
    int align;
    bool money = false;    // the caption ends with the domestic currency
    const char *tip = nullptr;  // the header tooltip where it is not the caption
};

QString tx(const char *text);
// One field of column col of a table of n columns; empty outside the table.
QString columnField(const ColumnDef *cols, int n, int col, const char *ColumnDef::*field);
QString textOf(const platform::Variant &v);
double numberOf(const platform::Variant &v);
QString quantityText(const platform::Variant &v);
QString priceText(const platform::Variant &v);
QString dateText(const platform::Variant &v);
QString currencySuffix();
QString countCaption(const platform::forms::FlexGrid &g);

// Captions, widths and alignments; an alignment below 0 keeps the grid's own.
// Returns the header tooltips: the caption as written, or the column's own tip.
QStringList setupColumns(platform::forms::FlexGrid &g, const ColumnDef *cols, int count);

std::unique_ptr<platform::db::Recordset> read(const QString &sql);
// The rows of the statement `build` makes; none under a selection in force asks whether
// to give the selection up, and Yes reads them again without it.
std::unique_ptr<platform::db::Recordset> readSelected(platform::forms::Form &window, modFilter::Selection &selection,
                                                      const std::function<QString()> &build);

// How a field shows in a cell; a Null is an empty cell, but for ZeroPrice a 0.
enum class Shows { Text, Quantity, Price, ZeroPrice, Date };
struct CellField {
    const char *field;
    Shows shows;
};
// The cells of the recordset's current record, its fields looked up once.
std::function<QStringList()> rowReader(platform::db::Recordset &rs, std::vector<CellField> cells);
// One cell of them alone.
std::function<QString()> cellReader(platform::db::Recordset &rs, CellField cell);
// The cell of the current record by its column, reading only that column's field.
std::function<QString(int column)> columnReader(platform::db::Recordset &rs, std::vector<CellField> cells);

// With coloured overviews on: the rows from the second on coloured by their number
// (every tenth, the other even ones); the grid's background is overviewgrid's.
void colourRows(platform::forms::FlexGrid &g);

// The header tooltip box of a window: shown below the point where the pointer entered
// a header cell, kept while it moves inside that cell, hidden off the header.
struct HeaderTip {
    platform::forms::PictureBox picFlgToolTip;
    platform::forms::Label lblFlgToolTip;
    explicit HeaderTip(platform::forms::Form &window);
    void mouseMove(platform::forms::FlexGrid &g, const QStringList &tips, double x, double y);
};

// The keys of an overview grid, none on a header or hidden row: Escape closes the
// window; with typeAhead, Enter runs find and the other keys edit the typed text
// (shown in the main window's status bar, one text for every overview).
void gridKeyPress(platform::forms::Form &window, platform::forms::FlexGrid &g, int key, bool typeAhead,
                  const std::function<void()> &find);
// The jump to the first row of the column beginning with the typed text, which is
// emptied then.
void findTypedRow(platform::forms::FlexGrid &g, int column);
QString typedText();
// The filter cycle of one grid: the selection, the columns' kinds, the statement
// built with the selection in force, and the refill in a new order.
struct GridTarget : modFilter::FilterTarget {
    platform::forms::Form &window;
    modFilter::Selection &selection;
    std::function<QString(int)> kind;
    std::function<QString()> build;
    std::function<void(const QString &)> setOrder;
    std::function<void()> fill;

    GridTarget(platform::forms::Form &w, modFilter::Selection &s) : window(w), selection(s) {}
    QString columnKind(int column) override { return kind(column); }
    bool hasRows(const QString &condition) override;
    void refill() override;
};

// A target whose order is `order` (ascending after a new order from the sort dialog).
void bindTarget(GridTarget &t, std::function<QString(int)> kind, std::function<QString()> build, QString &order, bool &ascending,
                std::function<void()> fill);
// A header click: the column last clicked turns the direction round, another orders by it.
void clickOrder(int col, const QString &source, int &sortCol, bool &ascending, QString &order);
// A left press on a header orders by its column (onHeader); a right press on a data row
// makes the cell current (then onRow), on a header it opens the column menu, with
// "Vyhledat v textu" where the grid has a search and "Suma" on a number column.
void gridMouseDown(platform::forms::OverviewWindow &window, platform::forms::FlexGrid &g, int button, modFilter::Selection &selection,
                   GridTarget &target, int &menuColumn, bool searchable, const std::function<void(int)> &onHeader,
                   const std::function<void()> &onRow = {});

// The text search into a grid's second slot: the typed text between "*" as a pattern;
// `testQuery` and `condition` are completed by the pattern's literal. Nothing found:
// the message and both slot texts emptied. Returns whether the slot took the search.
struct Search {
    const char *prompt;
    const char *testQuery;
    const char *condition;
    const char *descriptionPrefix;
};
bool runSearch(platform::forms::Form &window, const Search &search, QString &slot, QString &slotCaption);

// Every activation but the first reloads; then the wheel is hooked (with the option on)
// and the first grid takes the focus. The closing window lets the wheel go.
void activate(platform::forms::Form &window, platform::forms::OverviewWindow &overview, bool &loaded, platform::forms::FlexGrid &first);
void releaseWheel(platform::forms::Form &window);

// The sum of a column's cells in the sum window.
void showSum(platform::forms::FlexGrid &g, int col);
// The grid printed as a listing under the window's caption.
void printListing(platform::forms::Form &window, platform::forms::FlexGrid &g);
// A selection the engine refuses is said in a message under the window's caption.
void tellError(platform::forms::Form &window, const platform::VbError &e);

} // namespace stockOverview
