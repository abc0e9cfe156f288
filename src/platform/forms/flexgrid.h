#pragma once

// The FlexGrid: the grid of every overview and item list, with the old grid's
// vocabulary. The cells, formats, row heights and column widths live in the grid's
// own store (flexgrid_store.h); the widget paints only the rows in view, so a grid
// of 100,000 rows fills at the cost of its strings and hides rows (height 0) at
// next to no cost.
//
// Sizes are twips (15 twips = 1 pixel) and read back as written. Rows and columns
// count from 0; the first FixedRows rows and FixedCols columns are the fixed
// (header) cells. The current cell is (Row, Col); the selection reaches from it to
// (RowSel, ColSel).
//
// Events, in this order:
// - every move of the current cell, by key, by mouse or from code (Row, Col):
//   LeaveCell (the old cell still current), RowColChange, EnterCell, then SelChange;
//   a change of RowSel / ColSel alone gives SelChange;
// - a left press: MouseDown, the move above, MouseUp, Click (DblClick on a double
//   click); MouseRow / MouseCol already name the pressed cell in MouseDown. A press
//   on a header cell selects its whole column (a fixed column's cell: the row) unless
//   AllowBigSelection is off; a right press moves nothing;
// - keys: KeyDown, KeyPress, KeyUp from the control base; the navigation keys move
//   the current cell after KeyDown unless KeyDown set KeyCode to 0;
// - Scroll when TopRow or LeftCol changes, also from code.
//
// Keyboard: arrows, Home / End (first / last column), PgUp / PgDn (a page),
// Ctrl+Home / Ctrl+End (first / last cell) move the current cell over the visible
// rows and columns, skipping hidden ones; with Shift they extend the selection.
//
// Wrong indexes raise VbError: 30009 "Invalid Row value", 30010 "Invalid Col value",
// 381 "Subscript out of range".

#include "platform/forms/control.h"
#include "platform/forms/flexgrid_store.h"

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace platform::forms {

enum FillStyleSettings : int { flexFillSingle = 0, flexFillRepeat = 1 };
enum TabBehaviorSettings : int { flexTabControls = 0, flexTabCells = 1 };
enum FocusRectSettings : int { flexFocusNone = 0, flexFocusLight = 1, flexFocusHeavy = 2 };
enum SelectionModeSettings : int { flexSelectionFree = 0, flexSelectionByRow = 1, flexSelectionByColumn = 2 };
enum HighLightSettings : int { flexHighlightNever = 0, flexHighlightAlways = 1, flexHighlightWithFocus = 2 };
enum MergeCellsSettings : int {
    flexMergeNever = 0, flexMergeFree = 1, flexMergeRestrictRows = 2, flexMergeRestrictColumns = 3,
    flexMergeRestrictAll = 4,
};
enum AlignmentSettings : int {
    flexAlignLeftTop = 0, flexAlignLeftCenter = 1, flexAlignLeftBottom = 2, flexAlignCenterTop = 3,
    flexAlignCenterCenter = 4, flexAlignCenterBottom = 5, flexAlignRightTop = 6, flexAlignRightCenter = 7,
    flexAlignRightBottom = 8, flexAlignGeneral = 9,
};
enum PictureAlignmentSettings : int {
    flexPicAlignLeftTop = 0, flexPicAlignLeftCenter = 1, flexPicAlignLeftBottom = 2, flexPicAlignCenterTop = 3,
    flexPicAlignCenterCenter = 4, flexPicAlignCenterBottom = 5, flexPicAlignRightTop = 6,
    flexPicAlignRightCenter = 7, flexPicAlignRightBottom = 8, flexPicAlignStretch = 9, flexPicAlignTile = 10,
};
enum GridLineSettings : int { flexGridNone = 0, flexGridFlat = 1, flexGridInset = 2, flexGridRaised = 3 };
enum ScrollBarsSettings : int {
    flexScrollBarNone = 0, flexScrollBarHorizontal = 1, flexScrollBarVertical = 2, flexScrollBarBoth = 3,
};
enum BorderStyleSettings : int { flexBorderNone = 0, flexBorderSingle = 1 };

class FlexGridView;

class FlexGrid : public Control {
public:
    FlexGrid(Container &parent, const QString &name, int index = -1);
    ~FlexGrid() override;

    // ---- size and contents
    int Rows() const { return store_.rows(); }
    void setRows(int n);
    int Cols() const { return store_.cols(); }
    void setCols(int n);
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int n);
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int n);

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    // Bulk fill: the texts of one row from column firstCol on.
    void setRowTexts(int row, const QStringList &texts, int firstCol = 0);
    // The same, the texts moved into the cells (the list keeps its length and gets what
    // the cells held).
    void setRowTexts(int row, QStringList &&texts, int firstCol = 0);
    // The same from `count` texts in place, from the first column on.
    void moveRowTexts(int row, QString *texts, int count);
    // The rows firstRow .. firstRow + count - 1 made from the rows 0 .. count - 1 of a
    // source when first read (see FlexGridStore::setRowSource).
    void setRowSource(int firstRow, int count, FlexGridStore::RowSource cells, FlexGridStore::CellSource cell = {});
    // The column is about to be read row after row (FlexGridStore::readColumn).
    void readColumn(int col) const { store_.readColumn(col); }
    // Appends a row (or inserts it at index) with the tab-separated cell texts.
    void AddItem(const QString &item, int index = -1);
    void RemoveItem(int index);
    // Empties every cell's text, picture and format; the sizes stay.
    void Clear();
    // Sorts the rows below the fixed ones by the text of one column, ignoring case;
    // equal texts keep their order. Whole rows move, with their formats and heights,
    // so a hidden row stays hidden. The current cell keeps its row number.
    void SortRowsByText(int col, bool ascending);
    // The same move of whole rows, in the order of a compare of two row numbers
    // (true: the first goes before the second); rows that compare equal keep their order.
    void SortRowsBy(const std::function<bool(int rowA, int rowB)> &before);
    // The same move of whole rows by a number of each row (keys[row], for every row of
    // the grid), rising or falling; rows with equal numbers keep their order. Returns the
    // rows' former numbers in their new order, from the first row below the fixed ones.
    std::vector<int> SortRowsByKeys(const std::vector<double> &keys, bool ascending);

    // ---- rows and columns
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);  // 0 hides the column; -1 the default
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips); // 0 hides the row; -1 the default
    int RowHeightMin() const { return store_.rowHeightMin(); }
    void setRowHeightMin(int twips);
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);
    // The scroll bars the grid may show (each only while its contents need it), and
    // its border.
    void setScrollBars(int bars);
    // The room a vertical scroll bar takes beside the cells, in twips.
    static int VerticalScrollBarWidth();
    void setBorderStyle(int style);
    // Whether the row (column) is shown, wholly or in part, in the grid's window.
    bool RowIsVisible(int row) const;
    bool ColIsVisible(int col) const;

    // ---- current cell and selection
    int Row() const { return row_; }
    void setRow(int row);
    int Col() const { return col_; }
    void setCol(int col);
    int RowSel() const { return rowSel_; }
    void setRowSel(int row);
    int ColSel() const { return colSel_; }
    void setColSel(int col);
    int TopRow() const { return topRow_; }
    void setTopRow(int row);
    int LeftCol() const { return leftCol_; }
    void setLeftCol(int col);
    // The current cell's place in twips of the grid's client area.
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const;
    int CellHeight() const;

    // ---- the current cell (every selected cell when FillStyle is flexFillRepeat)
    QString Text() const;
    void setText(const QString &text);
    // An invalid colour reads "not set" and resets the cell to the grid's colour.
    QColor CellBackColor() const;
    void setCellBackColor(const QColor &c);
    QColor CellForeColor() const;
    void setCellForeColor(const QColor &c);
    bool CellFontBold() const;
    void setCellFontBold(bool on);
    bool CellFontItalic() const;
    void setCellFontItalic(bool on);
    // -1 (not set: the column's alignment) or an AlignmentSettings value.
    int CellAlignment() const;
    void setCellAlignment(int alignment);
    QPixmap CellPicture() const;
    void setCellPicture(const QPixmap &picture);
    int CellPictureAlignment() const;
    void setCellPictureAlignment(int alignment);

    // ---- behaviour and look
    int FillStyle() const { return fillStyle_; }
    void setFillStyle(int v) { fillStyle_ = v; }
    int FocusRect() const { return focusRect_; }
    void setFocusRect(int v);
    // flexTabCells: Tab and Shift+Tab move the current cell over the visible cells,
    // row by row; from the last cell (back: the first) the focus moves on.
    int TabBehavior() const { return tabBehavior_; }
    void setTabBehavior(int v) { tabBehavior_ = v; }
    // Moves the current cell to the next visible cell (back: the one before), on to
    // the next row at a row's end; false when there is none.
    bool TabToCell(bool back);
    int SelectionMode() const { return selectionMode_; }
    void setSelectionMode(int v);
    // Whether a press on a header cell selects its whole column (a fixed column's cell:
    // its row); when off, such a press leaves the current cell and the selection.
    bool AllowBigSelection() const { return allowBigSelection_; }
    void setAllowBigSelection(bool v) { allowBigSelection_ = v; }
    int MergeCells() const { return mergeCells_; }
    void setMergeCells(int v);
    bool MergeCol(int col) const;
    void setMergeCol(int col, bool on);
    void setMergeRow(int row, bool on);
    // The cells drawn as one with (row, col) under the merge settings.
    struct CellRange { int row1, col1, row2, col2; };
    CellRange MergedRange(int row, int col) const;
    bool WordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    // False: nothing is drawn until it is set True again.
    bool Redraw() const { return redraw_; }
    void setRedraw(bool on);

    QColor BackColorSel() const { return backColorSel_; }
    void setBackColorSel(const QColor &c);

    // The cell under the mouse at its last move or press.
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }

    // ---- events (see the order above)
    std::function<void()> RowColChange;
    std::function<void()> EnterCell;
    std::function<void()> LeaveCell;
    std::function<void()> SelChange;
    std::function<void()> Scroll;

    bool handleEvent(QWidget *watched, QEvent *e) override;
    // The translation walk: the header row (row 0), one text per column.
    void rewriteTexts(const TextRewriter &fn) override;

    // The store, for code that reads many cells at once (exports, sums).
    const FlexGridStore &store() const { return store_; }

private:
    friend class FlexGridView;
    enum class Via { Code, Key, Mouse };

    void checkRow(int row, int error = 381) const;
    void checkCol(int col, int error = 381) const;
    void changeSelection(int row, int col, int rowSel, int colSel, Via how);
    CellRange selection() const;
    bool mergesDown(int upper, int lower, int col) const;
    bool mergesRight(int row, int left, int right) const;
    template <typename F> void forTargetCells(F &&f);
    // The format edit on the cells forTargetCells gives.
    template <typename E> void editTargetFormats(E &&edit);
    void clampCurrent();
    void contentChanged();
    void layoutChanged();
    void repaint();
    void ensureVisible(int row, int col);
    void navigate(int keyCode, int shift);
    void pressAt(int x, int y, int shift, bool drag);
    // Cell under a viewport position (pixels), clamped to the grid.
    std::pair<int, int> cellAt(int x, int y) const;
    int rowY(int row) const;  // viewport pixels
    int colX(int col) const;
    int nextVisibleRow(int from, int step) const;
    int nextVisibleCol(int from, int step) const;
    int firstVisibleRow() const { return nextVisibleRow(fixedRows_ - 1, 1); }
    int lastVisibleRow() const { return nextVisibleRow(Rows(), -1); }
    int firstVisibleCol() const { return nextVisibleCol(fixedCols_ - 1, 1); }
    int lastVisibleCol() const { return nextVisibleCol(Cols(), -1); }
    void scrolled();
    void horizontalAction(int action);
    void horizontalReleased();
    int horizontalOffset(int col) const;
    void updateScrollRanges();
    void syncLayout();
    long long maxTopOffset(const PrefixSums &sums, int fixed, int available) const;

    FlexGridStore store_;
    FlexGridView *view_ = nullptr;
    int fixedRows_ = 0;
    int fixedCols_ = 0;
    int row_ = 0, col_ = 0, rowSel_ = 0, colSel_ = 0;
    int topRow_ = 0, leftCol_ = 0;
    int mouseRow_ = 0, mouseCol_ = 0;
    int fillStyle_ = flexFillSingle;
    int focusRect_ = flexFocusLight;
    int tabBehavior_ = flexTabControls;
    int selectionMode_ = flexSelectionFree;
    bool allowBigSelection_ = true;
    int highLight_ = flexHighlightAlways;
    int mergeCells_ = flexMergeNever;
    int gridLines_ = flexGridFlat;
    bool redraw_ = true;
    bool wordWrap_ = false;
    bool layoutDirty_ = true;
    bool layoutQueued_ = false;
    bool inScrollUpdate_ = false;
    QColor backColorFixed_;
    QColor foreColorFixed_;
    QColor backColorSel_;
    QColor foreColorSel_;
    QColor backColorBkg_;
    QColor gridColor_;
};

} // namespace platform::forms
