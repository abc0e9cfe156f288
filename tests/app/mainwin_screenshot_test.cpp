#include "mainwin_fixture.h"

#include "common/modMain.h"

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <gtest/gtest.h>

using namespace mainwintest;

namespace {

class ScreenshotTest : public MainWindowTest {};

// Renders the frame with its menu bar and status bar, and one menu opened beside it,
// into pictures in the test's own folder.
TEST_F(ScreenshotTest, MainWindowRendersWithMenuBarAndStatusBar)
{
    frmMain &w = open();
    w.resize(800, 600);
    w.show();
    QApplication::processEvents();
    const QImage frame = w.grab().toImage();
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(frame.width(), 800);
    const QString out = folder().file(QStringLiteral("mainwin_frame.png"));
    EXPECT_TRUE(frame.save(out));
    QMenu *vyf = w.menu(QStringLiteral("mnuVyf")).menu();
    vyf->popup(w.mapToGlobal(QPoint(60, 20)));
    QApplication::processEvents();
    EXPECT_TRUE(vyf->grab().toImage().save(folder().file(QStringLiteral("mainwin_menu_vyf.png"))));
    vyf->hide();
}

} // namespace
