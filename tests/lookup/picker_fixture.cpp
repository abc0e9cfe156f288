#include "picker_fixture.h"

#include "platform/forms/flexgrid.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

using namespace platform::forms;

namespace pickertest {

namespace {
QWidget *viewport(FlexGrid &grid) { return static_cast<QAbstractScrollArea *>(grid.widget())->viewport(); }

QPoint cellPoint(FlexGrid &grid, int row, int col)
{
    return QPoint(int(grid.store().colSums().prefix(col)) + 3, int(grid.store().rowSums().prefix(row)) + 3);
}

void sendMouse(FlexGrid &grid, QEvent::Type type, const QPoint &p, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, p, viewport(grid)->mapToGlobal(p), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport(grid), &e);
}
} // namespace

void pressKey(FlexGrid &grid, int qtKey, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(grid.widget(), &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(grid.widget(), &release);
}

void typeText(FlexGrid &grid, const QString &text)
{
    for (QChar ch : text) {
        const int key = ch.isLetter() ? Qt::Key_A + (ch.toUpper().unicode() - 'A') : ch.unicode();
        pressKey(grid, ch.isLetter() && ch.toUpper().unicode() <= 'Z' ? key : Qt::Key_unknown, QString(ch));
    }
}

void clickHeader(FlexGrid &grid, int column, bool right)
{
    const QPoint p = cellPoint(grid, 0, column);
    const Qt::MouseButton b = right ? Qt::RightButton : Qt::LeftButton;
    sendMouse(grid, QEvent::MouseButtonPress, p, b, b);
    sendMouse(grid, QEvent::MouseButtonRelease, p, b, Qt::NoButton);
}

void clickCell(FlexGrid &grid, int row, int col)
{
    const QPoint p = cellPoint(grid, row, col);
    sendMouse(grid, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    sendMouse(grid, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
}

void doubleClick(FlexGrid &grid, int row, int col)
{
    const QPoint p = cellPoint(grid, row, col);
    sendMouse(grid, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    sendMouse(grid, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    sendMouse(grid, QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton);
    sendMouse(grid, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
}

QStringList gridRows(const FlexGrid &grid, int cols)
{
    QStringList out;
    for (int r = 1; r < grid.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < cols; ++c)
            cells << grid.TextMatrix(r, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QStringList visibleHeaders(const FlexGrid &grid)
{
    QStringList out;
    for (int c = 0; c < grid.Cols(); ++c)
        if (grid.ColWidth(c) > 0)
            out << grid.TextMatrix(0, c);
    return out;
}

} // namespace pickertest
