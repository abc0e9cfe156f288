// The frame as a user sees it: its start place, every top menu in view, and a child
// window larger than the frame still reachable.

#include "mainwin_fixture.h"

#include "app/frmLang.h"
#include "app/frmPruvodce.h"
#include "organisations/frmOrganizacePre.h"
#include "platform/forms/forms.h"
#include "platform/forms/lockkeys.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QStatusBar>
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
    const QRect avail = w.screen()->availableGeometry();
    // A window manager tells the frame's extents a little after the show.
    QTest::qWaitFor([&] { return w.frameGeometry().topLeft() == avail.topLeft(); }, 2000);
    EXPECT_EQ(w.frameGeometry().topLeft(), avail.topLeft());
    EXPECT_LE(w.frameGeometry().width(), avail.width() + 1);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
}

// Pictures to look at under a window manager (scripts/screenshots): the frame at its
// start with the setup wizard, with the organisation overview, and the language list.
TEST_F(LayoutTest, PicturesOfTheFrameAtItsStart)
{
    const QString out = qEnvironmentVariable("TARVOLIN_KEEP_PRINTS");
    if (out.isEmpty())
        GTEST_SKIP() << "TARVOLIN_KEEP_PRINTS names no folder";
    frmMain &w = open(QStringLiteral("Skelomar"));
    w.placeAtStart();
    w.show();
    auto settle = [] {
        for (int i = 0; i < 20; ++i) {
            QApplication::processEvents();
            QThread::msleep(50);
        }
    };
    auto picture = [&](const char *name) {
        settle();
        EXPECT_TRUE(w.screen()->grabWindow(0).save(out + QLatin1Char('/') + QLatin1String(name)));
    };
    platform::forms::ModalScript script;
    script.on(QStringLiteral("frmPruvodce"), [&](Form &wizard) {
        picture("frame_wizard.png");
        wizard.Unload();
    });
    modMain::ShowSetupWizard();
    frmOrganizacePre::instance().Show();
    picture("frame_overview.png");
    frmOrganizacePre::instance().Unload();
    platform::forms::DoEvents();
    frmLang::ShowOver(w.form().Left(), w.form().Top(), w.form().Width(), w.form().Height());
    picture("frame_language.png");
    platform::forms::DoEvents();
}

TEST_F(LayoutTest, TheLockKeyPanelsFollowTheKeyboard)
{
    frmMain &w = open();
    const QList<QLabel *> panels = w.statusBar()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(panels.size(), 7);
    auto shown = [&](int i) {
        const QString text = panels[i]->text();
        return (text.isEmpty() || panels[i]->isEnabled() ? text : text + QStringLiteral(" (grey)")).toStdString();
    };
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        // Nothing tells the state: the panels are empty.
        EXPECT_EQ(shown(2), "");
        EXPECT_EQ(shown(3), "");
        EXPECT_EQ(shown(4), "");
    } else if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        // The X server tells Caps Lock and Num Lock, nothing tells Insert.
        EXPECT_FALSE(panels[2]->text().isEmpty());
        EXPECT_FALSE(panels[3]->text().isEmpty());
        EXPECT_EQ(shown(4), "");
    }

    platform::forms::LockKeys keys;
    keys.capsLock = true;
    keys.numLock = false;
    platform::forms::setLockKeysSource([&keys] { return keys; });
    // A lock key released in any window shows at once.
    QWidget other;
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_CapsLock, Qt::NoModifier);
    QApplication::sendEvent(&other, &release);
    EXPECT_EQ(shown(2), "CAPS");
    EXPECT_EQ(shown(3), "NUM (grey)");
    EXPECT_EQ(shown(4), "");

    keys.capsLock = false;
    keys.numLock = true;
    keys.insert = true;
    QKeyEvent numRelease(QEvent::KeyRelease, Qt::Key_NumLock, Qt::NoModifier);
    QApplication::sendEvent(&other, &numRelease);
    EXPECT_EQ(shown(2), "CAPS (grey)");
    EXPECT_EQ(shown(3), "NUM");
    EXPECT_EQ(shown(4), "INS");
    platform::forms::setLockKeysSource(nullptr);
}
