// The overviews' grid input: the mouse buttons on the header and the rows, and Esc.

#include "common/overviewInput.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/form.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <gtest/gtest.h>

using namespace platform::forms;

namespace {

class GridForm : public Form {
public:
    GridForm() : Form(QStringLiteral("frmOverviewInput")), flg(*this, QStringLiteral("flg"))
    {
        setMdiChild(false);
        setClientSize(6000, 3000);
        flg.Move(0, 0, 6000, 3000);
    }
    FlexGrid flg;
};

class OverviewInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = new GridForm;
        form->Show();
        fill(4, 4, 0);
        grid().MouseDown = [this](int button, int, double, double) {
            overviewinput::GridMouseDown(grid(), button, menus, commands);
        };
        grid().MouseUp = [this](int button, int, double, double) { overviewinput::GridMouseUp(grid(), button); };
    }
    void TearDown() override
    {
        if (form)
            form->Unload();
        DoEvents();
    }
    FlexGrid &grid() { return form->flg; }
    void fill(int rows, int cols, int fixedCols)
    {
        grid().setRows(rows);
        grid().setCols(cols);
        grid().setFixedRows(1);
        grid().setFixedCols(fixedCols);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                grid().setTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
        DoEvents();
    }
    // A press and a release of the button over a cell, as the mouse gives them.
    void click(int row, int col, Qt::MouseButton button)
    {
        QWidget *view = static_cast<QAbstractScrollArea *>(grid().widget())->viewport();
        const QPoint p(int(grid().store().colSums().prefix(col)) + 3, int(grid().store().rowSums().prefix(row)) + 3);
        QMouseEvent press(QEvent::MouseButtonPress, p, view->mapToGlobal(p), button, button, Qt::NoModifier);
        QApplication::sendEvent(view, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, p, view->mapToGlobal(p), button, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &release);
    }
    QString current() { return QStringLiteral("%1,%2").arg(grid().Row()).arg(grid().Col()); }

    QPointer<GridForm> form;
    bool menus = true;
    QStringList calls;
    overviewinput::GridMouseCommands commands{
        [this](int c) { calls << QStringLiteral("sort %1").arg(c); },
        [this](int c) { calls << QStringLiteral("header %1").arg(c); },
        [this] { calls << QStringLiteral("row %1").arg(current()); },
    };
};

} // namespace

TEST_F(OverviewInputTest, MouseButtonsOnTheHeaderAndTheRows)
{
    grid().setRow(3);
    grid().setCol(1);
    // A left click on the header sorts by its column; its release makes row 1 current.
    click(0, 2, Qt::LeftButton);
    EXPECT_EQ(calls, QStringList{"sort 2"});
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(grid().RowSel(), 1);
    // A right click: the header's menu of the column, or the row menu on the clicked cell.
    click(0, 3, Qt::RightButton);
    click(2, 3, Qt::RightButton);
    EXPECT_EQ(calls, (QStringList{"sort 2", "header 3", "row 2,3"}));
    // A left click on a data row is the grid's own.
    calls.clear();
    click(3, 0, Qt::LeftButton);
    EXPECT_EQ(calls, QStringList());
    EXPECT_EQ(current(), "3,0");

    // Where the window allows no menus, the right button does nothing; sorting stays.
    menus = false;
    click(0, 1, Qt::RightButton);
    click(2, 1, Qt::RightButton);
    click(0, 1, Qt::LeftButton);
    EXPECT_EQ(calls, QStringList{"sort 1"});
}

TEST_F(OverviewInputTest, FixedColumnsGiveTheFirstMovableOne)
{
    fill(4, 4, 2);
    grid().setRow(3);
    grid().setCol(2);
    click(2, 0, Qt::RightButton);
    EXPECT_EQ(calls, QStringList{"row 2,2"});
    grid().setCol(3);
    click(0, 1, Qt::LeftButton);
    EXPECT_EQ(current(), "1,2");
    // The current column fixed already: the clicked cell still moves it on.
    grid().setCol(0);
    overviewinput::MakeClickedCellCurrent(grid(), 3, 0);
    EXPECT_EQ(current(), "3,2");
}

TEST_F(OverviewInputTest, EscClosesAlsoAWindowWithoutDataRows)
{
    QString typed;
    int key = 'a';
    fill(1, 4, 0);
    EXPECT_FALSE(overviewinput::TypeAheadKey(*form, grid(), key, typed, 0));
    EXPECT_EQ(typed, QString()) << "no typing on the header";
    key = 27;
    overviewinput::TypeAheadKey(*form, grid(), key, typed, 0);
    DoEvents();
    EXPECT_TRUE(form.isNull() || form->isUnloaded());
}
