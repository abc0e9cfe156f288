#pragma once

// What the list overviews share about their grid: the fill from the list's recordset
// (the first page at once, the rest in short slices through the event loop after that
// page has been painted, so a long list shows without waiting for its last row and the
// window answers meanwhile), the type-ahead jump and the count.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

namespace platform {
class VbError;
}
namespace platform::db {
class Recordset;
}
namespace platform::forms {
class Control;
class FlexGrid;
class Form;
class Label;
}

namespace overviewgrid {

// The rows of a list's first page: written at once, and read first when the list is read
// in the background.
inline constexpr int kFirstPage = 200;

class StagedFill {
public:
    // lastMatchWins: several rows may share the key, and the last of them is the one found.
    StagedFill(QObject &owner, platform::forms::FlexGrid &grid, bool lastMatchWins);

    // Cuts the grid to its header row and fills it from the recordset's position, with
    // cellsOf(rs) the cell function of a recordset's current row. The rows of a
    // snapshot (of a list read once the whole result is in) are handed to the grid as a
    // row source over a clone of the recordset, each row's cells made when first read
    // (FlexGrid::setRowSource), and the fill then ends; rowWritten is not called for
    // them. A list read in the background (OpenListRecordset) has its first page
    // written now and its rows written as they arrive, in slices of at most kSliceMs on
    // the following turns of the event loop (true: rows wait, the first page is drawn),
    // until the whole result is handed on. `finished` runs once every row is in, with
    // drawing still suspended. A failing read ends the fill with the rows read so far;
    // one in the background is told (or calls `failed` instead, when set, and not
    // `finished`). The row whose keyOf equals `key` is found.
    // A new start drops the slices still waiting.
    using CellsOf = std::function<std::function<QStringList()>(platform::db::Recordset &)>;
    bool start(platform::db::Recordset *rs, const CellsOf &cellsOf, const QString &key, int firstPage = kFirstPage);
    // Writes the waiting rows now, waiting for a read in the background; nothing when none wait.
    void complete();
    // Drops the slices still waiting; the rows written stay.
    void stop();
    // The user has put the cursor on a row while rows still arrive: the end of this fill
    // leaves it there and no longer looks for the row of the key (found() is -1).
    void forgetKey();
    bool keyForgotten() const { return keyForgotten_; }
    bool pending() const { return pending_; }
    // The grid row of the key, or -1; the number of rows written.
    int found() const { return found_; }
    int filled() const { return filled_; }
    // The recordset's position of the first data row.
    long origin() const { return origin_; }

    // The key of a recordset's current row read from its values, as the key cell shows
    // it: rows are searched for the key by it, without making any row's cells. Unset,
    // no row is found.
    std::function<std::function<QString()>(platform::db::Recordset &)> keyOf;
    // One cell of a recordset's current row by its column, by the rule of cellsOf: the
    // rows handed to the grid make a column read row after row cell by cell
    // (FlexGrid::readColumn). Unset, a cell is made with its row.
    std::function<std::function<QString(int column)>(platform::db::Recordset &)> cellOf;

    std::function<void()> finished;
    std::function<void(const platform::VbError &)> failed;
    // After each row is written (its grid row), while the recordset still stands on it:
    // the formats of the row.
    std::function<void(int row)> rowWritten;

    // The longest slice of the fill between two turns of the event loop, and how many
    // rows are written between looks at the clock.
    static constexpr int kSliceMs = 40;
    static constexpr int kSliceCheckRows = 8;
    // How often a fill waiting for a read in the background looks for its rows.
    static constexpr int kPollMs = 3;

private:
    bool fillRows(int limit);
    // Whether the recordset's current row has the key sought.
    bool keyMatches() const;
    // The rows from the recordset's position on given to the grid as a row source; false
    // where the recordset has no clone (a dynaset), and the rows are written as ever.
    bool handRows();
    bool takeArrived(bool wait);
    void scheduleSlice(int delayMs = 0);
    void fillSlice();
    void finish();

    QObject &owner_;
    platform::forms::FlexGrid &grid_;
    bool lastMatchWins_;
    platform::db::Recordset *rs_ = nullptr;
    std::function<QStringList()> cells_;
    std::function<QString()> rowKey_;
    CellsOf cellsOf_;
    QString key_;
    bool pending_ = false;
    bool keyForgotten_ = false;
    unsigned generation_ = 0;
    int found_ = -1;
    int filled_ = 0;
    long origin_ = 0;
};

// A row's cells made column by column by the rule of one cell, cell(column), for the
// columns 0 .. count - 1: a window's row and a column read alone come from one rule.
template <typename Cell> QStringList CellsByColumn(int count, Cell &&cell)
{
    QStringList cells(count);
    QString *out = cells.data();
    for (int c = 0; c < count; ++c)
        out[c] = cell(c);
    return cells;
}

// The type-ahead jump: the first data row whose cell in the column begins with the
// typed text, letter case aside, becomes current and is scrolled into view; then the
// warning tone sounds, found or not.
void JumpToTypedText(platform::forms::FlexGrid &grid, int column, const QString &typed);

// The current column moved right past the fixed and hidden columns, to the last at most.
void SkipHiddenColumns(platform::forms::FlexGrid &grid);

// With coloured overviews on, the grid in the overviews' background colour.
void UseOverviewBackground(platform::forms::FlexGrid &grid);

// The common layout of a list overview on resizing: the grid over the width (at least
// 11815 twips) and down to the labels, the right button frame at the right edge.
// Returns the height left for the controls under the grid (the window height, at
// least 3000, less the title bar); the window places its own buttons from it.
double LayoutOverview(platform::forms::Form &window, platform::forms::FlexGrid &grid, platform::forms::Control &rightButtons,
                      platform::forms::Label &count, platform::forms::Label &selection);

// An overview at its designed client width (twips), and wider by what its grid needs
// for every column it shows whole there without the vertical scroll bar to show whole
// beside the bar too, the columns as they stand, scrolled to the first; gridWidth is the
// grid's width at the designed width. So the window shows no column more without the bar
// than the designed width does. A window given another width since the last fit (by the
// user, or to the frame's room) keeps it; fitted holds the outer width of the last fit.
// A window shown in the frame is fitted no wider than the frame's area reaches.
void FitWidthToColumns(platform::forms::Form &window, const platform::forms::FlexGrid &grid, double designed,
                       double gridWidth, double &fitted);

// How a column sum adds: in single precision, as the old overviews did, in double
// precision, or exactly to the ten-thousandth (a Currency total).
enum class SumMode { Single, Double, Exact };
// The column sum: the leading numbers of the cells (a comma read as a point; a cell
// without one counts 0) added by the mode, as "0.00" with the regional separator.
QString ColumnSum(const QStringList &cells, SumMode mode = SumMode::Single);
// "Suma" of an overview: the sum of the column over the data rows in the window
// frmSuma, captioned with the column's header, shown modally.
void ShowColumnSum(platform::forms::FlexGrid &grid, int column, const QString &caption, SumMode mode = SumMode::Single);

// True while the grid has a row under its header row; otherwise "Žádný záznam" is told,
// titled with the window's caption.
bool HasDataRow(const platform::forms::FlexGrid &grid, const QString &title);

// "Počet záznamů:" with the number of data rows, and the selection caption after it.
void ShowCount(platform::forms::Label &count, platform::forms::Label &selection, int rows);

} // namespace overviewgrid
