#pragma once

// What the list overviews share beside their fill: the row colours, the current row
// found again after a fill, the type-ahead keys, the header tooltip and the grid's
// mouse buttons.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace platform::forms {
class FlexGrid;
class Form;
class Label;
class PictureBox;
}

namespace overviewgrid {
class StagedFill;
}

namespace overviewinput {

// With coloured overviews on: every even data row in the even-row colour, every tenth
// in the tenth-row colour; the current row stays.
void ColourRows(platform::forms::FlexGrid &grid);
// With coloured overviews on: the rows marked (archived documents, by grid row) in the
// archive text colour, over the movable columns; the current cell stays.
void ColourArchivedRows(platform::forms::FlexGrid &grid, const std::vector<bool> &archived);

// After a fill: the row found again (above 0) is current in the remembered column,
// the remembered top row kept where it still exists and the row scrolled into view;
// without one, the first fill of a window (not yet activated) starts at row 1.
void RestoreCurrentRow(platform::forms::FlexGrid &grid, int found, int column, int topRow, bool activated);

// A key typed into the grid: Esc closes the window (also one with no data row), Enter
// jumps to the typed text in the column (and empties it), Backspace takes its last
// character back, any other key is added. True when the typed text changed (the
// caller shows it in the main window's status bar). Only Esc works on the header row
// or a hidden row.
bool TypeAheadKey(platform::forms::Form &window, platform::forms::FlexGrid &grid, int keyAscii, QString &typed,
                  int column);

// The header tooltip: over the header row the full caption of the column under the
// mouse, 225 twips below it; elsewhere hidden. shownColumn remembers the column shown.
void HeaderTooltip(platform::forms::FlexGrid &grid, platform::forms::PictureBox &box, platform::forms::Label &label,
                   const QStringList &tips, int &shownColumn, double x, double y);

// A right click on a data row makes the clicked cell current (a fixed column gives
// the first movable one).
void MakeClickedCellCurrent(platform::forms::FlexGrid &grid, int row, int column);

// The window's own commands that the grid's mouse buttons call, with the column
// under the mouse.
struct GridMouseCommands {
    std::function<void(int column)> sort;
    std::function<void(int column)> headerMenu;
    std::function<void()> rowMenu;
};

// A button pressed on the grid: the left one on the header sorts by the column under
// the mouse; the right one, where the window allows its menus, opens the header menu
// of that column or, on a data row, makes the clicked cell current and opens the row
// menu.
void GridMouseDown(platform::forms::FlexGrid &grid, int button, bool menusAllowed, const GridMouseCommands &commands);

// The left button released over the header (after a sort): row 1 is current, in the
// first movable column when released over a fixed one; rows of the sort's fill that
// arrive after the release leave it there. True when it moved the cursor.
bool GridMouseUp(platform::forms::FlexGrid &grid, int button, overviewgrid::StagedFill *fill = nullptr);

} // namespace overviewinput
