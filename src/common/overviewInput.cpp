#include "overviewInput.h"

#include "modMain_state.h"
#include "overviewGrid.h"

#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"
#include "platform/forms/picturebox.h"
#include "platform/forms/colour.h"

#include <algorithm>

using namespace platform::forms;

namespace overviewinput {


void ColourRows(FlexGrid &grid)
{
    if (!modMain::gColouredOverviews)
        return;
    const int saved = grid.FillStyle();
    const int row = grid.Row();
    grid.setFillStyle(flexFillRepeat);
    for (int r = 2; r < grid.Rows(); r += 2) {
        grid.setRow(r);
        grid.setCol(grid.FixedCols());
        grid.setRowSel(r);
        grid.setColSel(grid.Cols() - 1);
        grid.setCellBackColor(platform::forms::FromBgr(r % 10 == 0 ? modMain::gTenthRowColor : modMain::gEvenRowColor));
    }
    grid.setFillStyle(saved);
    if (row < grid.Rows())
        grid.setRow(row);
}

void ColourArchivedRows(FlexGrid &grid, const std::vector<bool> &archived)
{
    if (!modMain::gColouredOverviews)
        return;
    const int row = grid.Row(), col = grid.Col();
    const int saved = grid.FillStyle();
    grid.setFillStyle(flexFillRepeat);
    for (int r = grid.FixedRows(); r < grid.Rows() && r < int(archived.size()); ++r) {
        if (!archived[size_t(r)])
            continue;
        grid.setRow(r);
        grid.setCol(grid.FixedCols());
        grid.setRowSel(r);
        grid.setColSel(grid.Cols() - 1);
        grid.setCellForeColor(platform::forms::FromBgr(modMain::gArchiveForeColor));
    }
    grid.setFillStyle(saved);
    if (row < grid.Rows())
        grid.setRow(row);
    grid.setCol(col);
}

void RestoreCurrentRow(FlexGrid &grid, int found, int column, int topRow, bool activated)
{
    if (found > 0) {
        grid.setCol(column);
        grid.setRow(found);
        grid.setRowSel(found);
        grid.setTopRow(topRow < grid.Rows() ? topRow : 1);
        if (!grid.RowIsVisible(found))
            grid.setTopRow(found);
    } else if (!activated && grid.Rows() > 1) {
        grid.setRow(1);
        grid.setRowSel(1);
        grid.setTopRow(1);
    }
}

bool TypeAheadKey(Form &window, FlexGrid &grid, int keyAscii, QString &typed, int column)
{
    if (keyAscii == 27) {
        window.Unload();
        return false;
    }
    if (grid.Row() < 1 || grid.RowHeight(grid.Row()) == 0)
        return false;
    if (keyAscii == 13) {
        overviewgrid::JumpToTypedText(grid, column, typed);
        typed.clear();
    } else if (keyAscii == 8) {
        if (!typed.trimmed().isEmpty())
            typed.chop(1);
    } else {
        typed += QChar(keyAscii);
    }
    return true;
}

void HeaderTooltip(FlexGrid &grid, PictureBox &box, Label &label, const QStringList &tips, int &shownColumn, double x,
                   double y)
{
    if (grid.MouseRow() == 0 && grid.MouseCol() >= 0) {
        const int col = grid.MouseCol();
        if (col == shownColumn && box.Visible())
            return;
        label.setCaption(tips.value(col));
        box.Move(grid.Left() + x, grid.Top() + y + 225, label.Width() + 90, label.Height() + 90);
        box.ZOrder(0);
        box.setVisible(true);
        shownColumn = col;
    } else {
        box.setVisible(false);
        shownColumn = -1;
    }
}

void MakeClickedCellCurrent(FlexGrid &grid, int row, int column)
{
    if (row != grid.Row()) {
        grid.setRow(row);
        grid.setRowSel(row);
    }
    column = std::max(column, grid.FixedCols());
    if (column != grid.Col())
        grid.setCol(column);
}

void GridMouseDown(FlexGrid &grid, int button, bool menusAllowed, const GridMouseCommands &commands)
{
    const int row = grid.MouseRow();
    const int col = grid.MouseCol();
    if (button == 1 && row == 0) {
        commands.sort(col);
        return;
    }
    if (button != 2 || !menusAllowed)
        return;
    if (row == 0) {
        commands.headerMenu(col);
    } else if (row >= grid.FixedRows()) {
        MakeClickedCellCurrent(grid, row, col);
        commands.rowMenu();
    }
}

bool GridMouseUp(FlexGrid &grid, int button, overviewgrid::StagedFill *fill)
{
    if (button != 1 || grid.MouseRow() != 0 || grid.Rows() <= 1)
        return false;
    if (fill)
        fill->forgetKey();
    grid.setRow(1);
    grid.setRowSel(1);
    if (grid.MouseCol() < grid.FixedCols())
        grid.setCol(grid.FixedCols());
    return true;
}

} // namespace overviewinput
