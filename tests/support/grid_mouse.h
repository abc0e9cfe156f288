#pragma once

// A click on a cell of a grid as the mouse gives it: press and release over the cell,
// so the grid's MouseRow and MouseCol name it in MouseDown. The cell is one of the
// grid's first page, scrolled to the top.

#include "platform/forms/flexgrid.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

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

// The middle of a part of the scroll bar (an arrow, the thumb, a page beside it) as the
// bar draws it now: where a click on that part goes.
inline QPoint ScrollBarPart(QScrollBar &bar, QStyle::SubControl part)
{
    QStyleOptionSlider opt;
    opt.initFrom(&bar);
    opt.subControls = QStyle::SC_All;
    opt.orientation = bar.orientation();
    opt.minimum = bar.minimum();
    opt.maximum = bar.maximum();
    opt.sliderPosition = bar.sliderPosition();
    opt.sliderValue = bar.value();
    opt.singleStep = bar.singleStep();
    opt.pageStep = bar.pageStep();
    if (bar.orientation() == Qt::Horizontal)
        opt.state |= QStyle::State_Horizontal;
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, &bar).center();
}

} // namespace testsupport
