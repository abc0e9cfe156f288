// The frame as a user sees it: its start place, every top menu in view, and a child
// window larger than the frame still reachable.

#include "mainwin_fixture.h"

#include "settings/frmLang.h"
#include "app/frmPruvodce.h"
#include "app/modStartup.h"
#include "common/modMain.h"
#include "organisations/frmOrganizacePre.h"
#include "settings/frmStitky.h"
#include "warehouse/stockDocumentWindow.h"
#include "platform/forms/forms.h"
#include "platform/forms/lockkeys.h"
#include "platform/forms/menubar.h"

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

// On an 800-pixel screen, the smallest the program is laid out for, and on a wide one,
// every top menu of both variants is one click away: the bar wraps into further rows
// instead of hiding menus behind Qt's extension button.
TEST_F(LayoutTest, EveryTopMenuStandsInTheBarAtTheStartWidth)
{
    for (const char *title : {"Skelomar", "Tarvolin"}) {
        for (int width : {800, 1366}) {
            SCOPED_TRACE(testing::Message() << title << " at " << width);
            close();
            frmMain &w = open(QString::fromLatin1(title));
            auto *bar = dynamic_cast<platform::forms::WrappingMenuBar *>(w.menuBar());
            ASSERT_NE(bar, nullptr);
            w.resize(width, 600);
            w.show();
            QApplication::processEvents();
            int shown = 0;
            int lowest = 0;
            for (QAction *a : bar->allMenus()) {
                if (!a->isVisible())
                    continue;
                ++shown;
                SCOPED_TRACE(a->text().toStdString());
                QMenuBar *row = bar->barOf(a);
                ASSERT_NE(row, nullptr);
                const QRect r = row->actionGeometry(a);
                EXPECT_FALSE(r.isEmpty());
                EXPECT_LE(r.right(), row->width());
                EXPECT_TRUE(row->isVisible());
                // A row lies inside the bar, and the bar above the child windows' area.
                const QRect inBar(row->mapTo(bar, r.topLeft()), r.size());
                EXPECT_TRUE(bar->rect().contains(inBar));
                lowest = std::max(lowest, bar->mapTo(&w, inBar.bottomLeft()).y());
            }
            EXPECT_GE(shown, std::string(title) == "Skelomar" ? 12 : 11);
            EXPECT_LT(lowest, w.mdiArea()->geometry().top());
            EXPECT_EQ(bar->rowCount() > 1, bar->singleRowWidth() > width);
        }
    }
    close();
    frmMain &w = open(QStringLiteral("Skelomar"));
    // On a screen of 1366 pixels the frame starts wide enough for the whole bar.
    const int needed = w.menuBarWidth();
    EXPECT_GT(needed, 800);
    EXPECT_LE(needed, 1366 - 16);

    // At the start the frame's corner is the work area's: the title bar is on the screen.
    w.show();
    QApplication::processEvents();
    w.hide();
    w.placeAtStart();
    w.show();
    const QRect avail = w.screen()->availableGeometry();
    // A window manager tells the frame's extents a little after the show.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.frameGeometry().topLeft() == avail.topLeft(); }, 20000));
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
    // The windows lay themselves out with the caption's height, as the start measures it.
    const qint16 savedCaption = modMain::gCaptionHeight, savedTool = modMain::gToolCaptionHeight;
    modMain::MeasureCaptionHeights();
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
    // The settings window with its row of tabs, the goods receipt and the invoice overview.
    script.on(QStringLiteral("frmNastav"), [&](Form &f) {
        picture("frame_settings.png");
        f.Unload();
    });
    w.menu(QStringLiteral("mnuNastav")).trigger();
    platform::forms::DoEvents();
    for (const char *item : {"mnuSkladPrijem", "mnuPreVyf"}) {
        const auto before = Form::loadedForms();
        w.menu(QString::fromLatin1(item)).trigger();
        picture(item == std::string("mnuPreVyf") ? "frame_invoices.png" : "frame_receipt.png");
        for (Form *f : Form::loadedForms())
            if (std::find(before.begin(), before.end(), f) == before.end()) {
                if (auto *doc = dynamic_cast<StockDocumentWindow *>(f))
                    doc->bChanged = false;
                f->Unload();
            }
        platform::forms::DoEvents();
    }
    // The label designer's size page, the log book with its summary (on an empty book it
    // first asks for a vehicle) and a new invoice's head.
    for (int i = 0; i < 4; ++i)
        services.msgBoxAnswers << platform::vbOK;
    script.on(QStringLiteral("frmStitky"), [&](Form &f) {
        auto &d = static_cast<frmStitky &>(f);
        d.tabFunkce.setSelectedIndex(2);
        picture("frame_label_sizes.png");
        d.Unload();
    });
    w.menu(QStringLiteral("mnuDefiniceStitku")).trigger();
    platform::forms::DoEvents();
    script.on(QStringLiteral("frmKnihaJizd"), [&](Form &f) {
        picture("frame_logbook.png");
        f.Unload();
    });
    w.menu(QStringLiteral("mnuKnihaJizdAkt")).trigger();
    platform::forms::DoEvents();
    {
        const auto before = Form::loadedForms();
        w.menu(QStringLiteral("mnuNavVyf1")).trigger();
        picture("frame_new_invoice.png");
        for (Form *f : Form::loadedForms())
            if (std::find(before.begin(), before.end(), f) == before.end())
                f->Unload();
        platform::forms::DoEvents();
    }
    modMain::gCaptionHeight = savedCaption;
    modMain::gToolCaptionHeight = savedTool;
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
