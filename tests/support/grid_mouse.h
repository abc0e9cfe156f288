#pragma once

// A click on a cell of a grid as the mouse gives it: press and release over the cell,
// so the grid's MouseRow and MouseCol name it in MouseDown. The cell is one of the
// grid's first page, scrolled to the top.

#include "platform/forms/flexgrid.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>

namespace testsupport {

inline void ClickCell(platform::forms::FlexGrid &grid, int row, int col, Qt::MouseButton button = Qt::LeftButton)
{
    QWidget *view = static_cast<QAbstractScrollArea *>(grid.widget())->viewport();
    const QPoint p(int(grid.store().colSums().prefix(col)) + 3, int(grid.store().rowSums().prefix(row)) + 3);
    QMouseEvent press(QEvent::MouseButtonPress, p, view->mapToGlobal(p), button, button, Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, view->mapToGlobal(p), button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &release);
}

} // namespace testsupport
