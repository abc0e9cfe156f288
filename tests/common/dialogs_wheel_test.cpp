#include "common/modMain.h"
#include "common/modMouse.h"
#include "scripted_services.h"

#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"
#include "platform/forms/overview.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace platform::forms;

namespace {

class GridWindow : public Form, public OverviewWindow {
public:
    explicit GridWindow(const QString &name) : Form(name), grid(*this, "flg")
    {
        setMdiChild(false);
        Move(0, 0, 6000, 4500);
        grid.Move(0, 0, 5800, 4000);
        grid.setCols(2);
        grid.setRows(201);
        for (int r = 1; r < 201; ++r)
            grid.setTextMatrix(r, 1, QString::number(r));
        Show();
        DoEvents();
    }
    FlexGrid *flg() override { return &grid; }
    FlexGrid grid;
};

class EditorWindow : public Form {
public:
    EditorWindow() : Form("frmFakturaAkt"), vsc(*this, "vsc"), items(*this, "flgPol"), text(*this, "txtPopis", -1, true)
    {
        setMdiChild(false);
        Move(0, 0, 8000, 6000);
        vsc.Move(7600, 0, 255, 5000);
        vsc.setMin(0);
        vsc.setMax(200);
        vsc.setLargeChange(250);
        vsc.setValue(100);
        items.Move(0, 3000, 7000, 1500);
        items.setRows(50);
        text.Move(0, 0, 3000, 1500);
        Show();
        DoEvents();
    }
    VScrollBar vsc;
    FlexGrid items;
    TextBox text;
};

// One wheel notch (or part of one) on a widget, as the window system delivers it.
void wheel(QWidget *w, int delta)
{
    QWheelEvent e(QPointF(10, 10), w->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

QWidget *viewport(FlexGrid &g) { return static_cast<QAbstractScrollArea *>(g.widget())->viewport(); }

class WheelTest : public ::testing::Test {
protected:
    void SetUp() override { modMouse::InstallWheelFilter(); }
    void TearDown() override
    {
        modMain::gMouseWheelForced = false;
        modMouse::UnhookMouseWheel();
        modMain::gWheelScrollsForm = false;
    }
};

} // namespace

TEST_F(WheelTest, GridsIgnoreTheWheelUnlessTheirWindowIsHooked)
{
    auto &w = *new GridWindow("frmPrehled");
    w.grid.setTopRow(10);
    wheel(viewport(w.grid), -120);
    EXPECT_EQ(w.grid.TopRow(), 10);  // the option is off: no hook, no scrolling

    modMouse::HookMouseWheel(w, modMouse::GridMode);
    modMain::gWheelScrollsForm = true;
    wheel(viewport(w.grid), -120);
    EXPECT_EQ(w.grid.TopRow(), 12);  // two rows, not Qt's own step on top
    w.grid.setTopRow(2);
    wheel(viewport(w.grid), 120);
    EXPECT_EQ(w.grid.TopRow(), 1);
    // Small steps of a touchpad add up to one notch.
    w.grid.setTopRow(10);
    wheel(viewport(w.grid), -60);
    EXPECT_EQ(w.grid.TopRow(), 10);
    wheel(viewport(w.grid), -60);
    EXPECT_EQ(w.grid.TopRow(), 12);
    // Past the last row the grid stays where it can.
    w.grid.setTopRow(200);
    const int last = w.grid.TopRow();
    wheel(viewport(w.grid), -120);
    EXPECT_EQ(w.grid.TopRow(), last);

    // While the activity flag is off, the wheel passes untouched and the grid still keeps still.
    modMain::gWheelScrollsForm = false;
    w.grid.setTopRow(10);
    wheel(viewport(w.grid), -120);
    EXPECT_EQ(w.grid.TopRow(), 10);
    w.Unload();
    DoEvents();
}

TEST_F(WheelTest, OnlyTheLastHookedWindowScrolls)
{
    auto &a = *new GridWindow("frmPrehledA");
    auto &b = *new GridWindow("frmPrehledB");
    modMain::gWheelScrollsForm = true;
    modMouse::HookMouseWheel(a, modMouse::GridMode);
    modMouse::HookMouseWheel(b, modMouse::GridMode);
    EXPECT_EQ(modMouse::hookedWindow(), &b);
    a.grid.setTopRow(10);
    b.grid.setTopRow(10);
    wheel(viewport(a.grid), -120);
    wheel(viewport(b.grid), -120);
    EXPECT_EQ(a.grid.TopRow(), 10);
    EXPECT_EQ(b.grid.TopRow(), 12);
    modMouse::UnhookMouseWheel();
    EXPECT_EQ(modMouse::hookedWindow(), nullptr);
    wheel(viewport(b.grid), -120);
    EXPECT_EQ(b.grid.TopRow(), 12);
    // A window that goes is forgotten.
    modMouse::HookMouseWheel(a, modMouse::GridMode);
    a.Unload();
    DoEvents();
    EXPECT_EQ(modMouse::hookedWindow(), nullptr);
    b.Unload();
    DoEvents();
}

TEST_F(WheelTest, EditorsMoveTheirScrollBarByHalfALargeChange)
{
    auto &e = *new EditorWindow;
    modMouse::HookMouseWheel(e, modMouse::ScrollBarMode);
    modMain::gWheelScrollsForm = true;
    wheel(e.windowWidget(), 120);
    EXPECT_EQ(e.vsc.Value(), 0);    // 100 - 125, not below the minimum
    e.vsc.setValue(100);
    wheel(e.vsc.widget(), -120);
    EXPECT_EQ(e.vsc.Value(), 200);  // 100 + 125, not above the maximum
    e.vsc.setLargeChange(25);
    e.vsc.setValue(100);
    wheel(e.windowWidget(), -120);
    EXPECT_EQ(e.vsc.Value(), 112);  // 12.5 rounds to the even neighbour
    wheel(e.windowWidget(), 120);
    EXPECT_EQ(e.vsc.Value(), 100);  // 112 - 12.5 = 99.5 -> 100

    // Over the item grid the editor turns the flag off: the scroll bar keeps still.
    modMain::gWheelScrollsForm = false;
    wheel(viewport(e.items), -120);
    EXPECT_EQ(e.vsc.Value(), 100);
    EXPECT_EQ(e.items.TopRow(), 1);
    e.Unload();
    DoEvents();
}

TEST_F(WheelTest, OverviewsHookThemselvesOnlyWithTheOptionOn)
{
    auto &w = *new GridWindow("frmPrehled");
    w.grid.setTopRow(10);
    modMouse::OverviewActivated(w);
    EXPECT_EQ(modMouse::hookedWindow(), nullptr);
    wheel(viewport(w.grid), -120);
    EXPECT_EQ(w.grid.TopRow(), 10);

    modMain::gMouseWheelForced = true;
    modMouse::OverviewActivated(w);
    EXPECT_EQ(modMouse::hookedWindow(), &w);
    EXPECT_TRUE(modMain::gWheelScrollsForm);
    wheel(viewport(w.grid), -120);
    EXPECT_EQ(w.grid.TopRow(), 12);
    modMouse::OverviewDeactivated();
    EXPECT_EQ(modMouse::hookedWindow(), nullptr);
    w.Unload();
    DoEvents();
}
