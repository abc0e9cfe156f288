#pragma once

// The item grid both document editors hold (the invoice's and the order's): the lines'
// arithmetic on the cells through invoiceCalc, the current-line summary, the rows that
// loading, appending and inserting make, the removal's search, and the in-cell editor
// with its one set of rules (limits, placement, the price-list checks, Enter, the
// commit that normalises, looks up and recomputes, the pickers). What a window does its
// own way it passes in as Rules.

#include "rules/invoiceCalc.h"

#include "common/gridCellEditor.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace platform::db {
class Database;
class Recordset;
}
namespace platform::forms {
class CheckBox;
class ComboBox;
class CommandButton;
class FlexGrid;
class Frame;
class Label;
class OptionButton;
class TextBox;
class VScrollBar;
}

namespace itemGrid {

// The controls of the items group, the same in both windows.
struct Controls {
    platform::forms::FlexGrid &flg;
    platform::forms::TextBox &txtEdit;
    platform::forms::TextBox &txtEditMulti;
    platform::forms::ComboBox &cmbList;
    platform::forms::ComboBox &cmbEdit;
    platform::forms::CommandButton &cmdCis;
    platform::forms::CheckBox &chkSleva;
    platform::forms::CheckBox &chkRozbalTexty;
    platform::forms::OptionButton &optBD;
    platform::forms::OptionButton &optVD;
    platform::forms::Label &lblS;
    platform::forms::Label &lblZD;
    platform::forms::Label &lblD;
    platform::forms::Label &lblC;
};

// What a window decides itself.
struct Rules {
    std::function<invoiceCalc::LineSettings()> settings;
    // The title of the window's messages.
    std::function<QString()> caption;
    std::function<bool()> viewOnly;
    // Type K ("Zboží z ceníku") and type S ("Služby").
    std::function<bool()> priceListDocument;
    std::function<bool()> services;
    // The VAT-rate column refused by the window's mode: its message, or nothing.
    std::function<std::optional<QString>()> vatRefusal;
    // The date whose year chooses the VAT rates of the list.
    std::function<QString()> vatDate;
    // The pattern of a typed unit price.
    std::function<QString()> typedPriceFormat;
    // The pattern of a price the picker button brings.
    std::function<QString()> pickedPriceFormat;
    // The picker kind of the button (sale prices or the purchase price).
    std::function<int()> buttonPicker;
    // An item picked from an empty code or text cell takes the sale price, as a typed code does.
    std::function<bool()> pickTakesSalePrice;
    // A typed code takes the purchase price, as the picker shows it (unset: the sale price).
    std::function<bool()> typedCodeTakesPurchasePrice;
    // The window's RecalcLine: the line, then its summary and the totals.
    std::function<void(int row)> recalcLine;
    std::function<void()> changed;
    std::function<void()> beep;
    bool *advanceColumn = nullptr;
    bool *commitOnLostFocus = nullptr;
    bool *priceListWithVat = nullptr;
};

// The discount box's neighbours under the grid.
struct DiscountControls {
    platform::forms::TextBox &txtSleva;
    platform::forms::Label &lblMenaSleva;
    platform::forms::Label &lblCp;
    bool withVat = true;
    // The header discount box left (it normalises the percent).
    std::function<void()> headerDiscountLeft;
};

// The scrolled head around the items group.
struct ScrolledGroup {
    platform::forms::Frame &fraPosuvnik;
    platform::forms::Frame &fraHlava;
    platform::forms::Frame &nextFoldBar;
    platform::forms::Frame &group;
    platform::forms::VScrollBar &vsc;
};

// How stored lines are written into cells.
struct FillFormats {
    QString price;      // unit prices and the discounted price
    QString vatAmount;  // the line's VAT
    bool reverseCharge = false;  // the rate column shows PDP
};

// The cells of a new line of kind 0 (item), 1 (text) or 2 (note).
struct NewLine {
    int kind = 0;
    QString quantity;
    QString unit;
    QString price;
    QString discount;
    QString rate;
    QString amount;  // the VAT and the base
    QString inter;
    QString line;
};

// The new line's VAT rate: "0" without VAT, else the year's default, else the
// reduced rate for services and the basic one for goods.
QString NewLineRate(bool withoutVat, bool services, float defaultRate, float basicRate, float reducedRate);
// The new line's discount: the header percent "#0.00" while discounts are on, else "0".
QString NewLineDiscount(bool discountsOn, const QString &headerPercent);
QStringList NewLineCells(const NewLine &n);

// The line kinds' marks in the text cell.
QString KindOf(int index);

// Where a document's lines are stored: the table, the cell each row's number is
// written into first (it is the line's Radek: removed rows leave gaps), and whether
// the table has the purchase price (stored as 0).
struct LineTable {
    QString table;
    int numberCol;
    bool purchasePrice;
};
// Stores the grid's shown rows as lines of Inter `key` in the save's transaction,
// one column table for every editor; with reverse charge the rate goes to PDP.
void WriteLines(platform::db::Database &db, platform::forms::FlexGrid &flg, const LineTable &t, qint64 key, bool stored,
                bool reverseCharge);

class ItemGrid {
public:
    ItemGrid(const Controls &c, Rules r);
    // The window's rules, given once the window is made.
    void setRules(Rules r) { r_ = std::move(r); }

    // Binds the grid's and the editors' events.
    void bind();

    invoiceCalc::Row rowCells(int row) const;
    // Writes the computed cells of a line; false for the header and removed rows.
    bool RecalcLine(int row);
    // The totals of the rows shown.
    invoiceCalc::Totals SumTotals(const QString &rateText) const;
    // The current line's summary labels; nothing on a removed line.
    void ShowCurrentLine();

    // A text or note row's look from `firstCol` on: grey, the amounts emptied, the mark.
    void MarkTextRow(int row, const QString &kind, int firstCol = 1);
    int MeasuredRowHeight(int row) const;
    // Appends one row per record (cell by cell) with its look and height.
    void FillRows(platform::db::Recordset &rs, const FillFormats &f);
    // Appends or inserts (before `at`) a row of cells; the new row's number.
    int AddRow(const QStringList &cells, int at = -1);
    // The shown row nearest to r: upwards first, then downwards, else the header.
    int NearestShownRow(int r) const;
    // Gives every shown row its content height or 260, and the header 500.
    void ExpandRows(bool expanded);

    // ---- the switches ----
    // A price-entry option clicked (`other`: the option of the mode in force): Yes
    // recomputes the current line and lays the grid out again (true); No selects
    // `other` again.
    bool PriceEntryClicked(platform::forms::OptionButton &other, bool &ignoreClicks,
                           const std::function<void()> &layout);
    // The discount box clicked: unticking asks and zeroes every item line's discount;
    // false when the user kept the discounts. Then the box's neighbours and the layout.
    bool DiscountsClicked(const DiscountControls &d, bool &ignoreClicks, const std::function<void()> &layout);

    // ---- the in-cell editor ----
    gridcell::GridCellEditor &editor() { return editor_; }
    bool isEditing() const;
    // A key typed (or 32 for a double click) on the grid.
    void StartEdit(int keyAscii, bool doubleClick);
    // The unit list (1) or the VAT rates of the year (2).
    void FillCellList(int kind);
    void CommitCellEdit();
    void EditorLostFocus();
    // The grid got the focus: the items group scrolls into view (its bottom 100 twips
    // above the viewport's), then an open editor commits.
    void GridGotFocus(const ScrolledGroup &g);
    // A mouse button let go on the grid: the selection is the current cell.
    void CollapseSelection();
    // Looks the code up in the price list and fills the line; false when missing.
    bool TakePriceListItem(int row, const QString &code);
    // The picker button: an item or a template into the current row.
    void PickIntoRow();

private:
    gridcell::CellEditorRules editorRules();
    std::optional<QString> commitText(int row, int col, const QString &typed);
    void pickForEmptyCell(int row, int col);
    void editTextLine(int row, int keyAscii, bool doubleClick);
    bool priceListMismatch() const;
    void sayPriceListMismatch() const;
    void beep() const;

    Controls c_;
    Rules r_;
    gridcell::GridCellEditor editor_;
    // The commit of the focus going to the picker button, whose own picker follows.
    bool committingForButton_ = false;
};

} // namespace itemGrid
