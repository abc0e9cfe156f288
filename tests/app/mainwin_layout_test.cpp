// The frame as a user sees it: its start place, every top menu in view, and a child
// window larger than the frame still reachable.

#include "mainwin_fixture.h"

#include "organisations/frmOrganizacePre.h"
#include "platform/forms/forms.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QThread>
#include <gtest/gtest.h>

using namespace mainwintest;
using platform::forms::Form;

namespace {

class LayoutTest : public MainWindowTest {};

struct WideChild : Form {
    WideChild() : Form(QStringLiteral("frmWide")) { Move(0, 0, 18000, 12000); }  // 1200 x 800 pixels
};

} // namespace

TEST_F(LayoutTest, AChildLargerThanTheFrameCanBeScrolledTo)
{
    frmMain &w = open();
    w.resize(800, 600);
    w.show();
    auto *child = new WideChild;
    child->Show();
    QApplication::processEvents();
    QMdiArea *area = w.mdiArea();
    EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    EXPECT_GT(area->horizontalScrollBar()->maximum(), 0);
    child->Unload();
    platform::forms::DoEvents();
}

TEST_F(LayoutTest, EveryTopMenuStandsInTheBarAtTheStartWidth)
{
    frmMain &w = open(QStringLiteral("Skelomar"));
    QMenuBar *bar = w.menuBar();
    int shown = 0;
    for (QAction *a : bar->actions())
        shown += a->isVisible();
    EXPECT_GE(shown, 12);
    // On a screen of 1366 pixels the frame starts wide enough for the whole bar.
    const int needed = w.menuBarWidth();
    EXPECT_GT(needed, 800);
    EXPECT_LE(needed, 1366 - 16);
    w.resize(needed, 600);
    w.show();
    QApplication::processEvents();
    for (QAction *a : bar->actions()) {
        if (!a->isVisible())
            continue;
        SCOPED_TRACE(a->text().toStdString());
        const QRect r = bar->actionGeometry(a);
        EXPECT_FALSE(r.isEmpty());
        EXPECT_LE(r.right(), bar->width());
    }

    // At the start the frame's corner is the work area's: the title bar is on the screen.
    w.hide();
    w.placeAtStart();
    w.show();
    QApplication::processEvents();
    const QRect avail = w.screen()->availableGeometry();
    EXPECT_EQ(w.frameGeometry().topLeft(), avail.topLeft());
    EXPECT_LE(w.frameGeometry().width(), avail.width() + 1);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowMaximizeButtonHint);

    // To look at under a window manager: the frame at its start with the organisation overview.
    if (qEnvironmentVariableIsSet("TARVOLIN_KEEP_PRINTS")) {
        frmOrganizacePre::instance().Show();
        for (int i = 0; i < 20; ++i) {
            QApplication::processEvents();
            QThread::msleep(50);
        }
        w.screen()->grabWindow(0).save(qEnvironmentVariable("TARVOLIN_KEEP_PRINTS") + QStringLiteral("/frame_start.png"));
        frmOrganizacePre::instance().Unload();
        platform::forms::DoEvents();
    }
}
