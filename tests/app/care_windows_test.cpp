#include "app_fixture.h"

#include "settings/frmLang.h"
#include "app/frmLogo.h"
#include "app/frmPruvodce.h"
#include "app/frmRegistraceSetup.h"
#include "common/modMain.h"
#include "platform/forms/modaldriver.h"
#include "platform/version.h"

#include <QPointer>
#include <QTest>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace apptest;
using testsupport::ScriptedServices;
using platform::forms::ModalScript;

namespace {

class CareWindowsTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        modMain::gProgramFolder = folder().path();
        modMain::gAppTitle = QStringLiteral("Tarvolin");
    }
    void TearDown() override
    {
        platform::forms::DoEvents();
        modMain::gDocLanguage = QStringLiteral("1");
        modMain::gAppTitle = QStringLiteral("Tarvolin");
        ProgramFolderTest::TearDown();
    }
    ScriptedServices services;
};

TEST_F(CareWindowsTest, LanguageListShowsTheCurrentAndTakesAChoice)
{
    modMain::gDocLanguage = QStringLiteral("3");
    QPointer<frmLang> f = new frmLang();
    f->Load();
    EXPECT_EQ(f->flg.TextMatrix(2, 0), QStringLiteral("X"));
    EXPECT_EQ(f->flg.TextMatrix(2, 2), QStringLiteral("Deutch"));
    EXPECT_TRUE(f->flg.TextMatrix(0, 0).isEmpty());
    // A borderless list whose four rows all stand whole in it: nothing to scroll to.
    f->Show();
    platform::forms::DoEvents();
    QWidget *window = f->windowWidget();
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window->size(), f->flg.widget()->size());
    auto *grid = qobject_cast<QAbstractScrollArea *>(f->flg.widget());
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
    f->flg.setRow(3);
    EXPECT_GE(f->flg.Height(), f->flg.CellTop() + f->flg.CellHeight());
    // Down the grid with the mouse, then Enter: the last row.
    for (double y : {10.0, 500.0, 900.0, 1300.0, 5000.0})
        f->flg_MouseMove(y);
    EXPECT_EQ(f->flg.Row(), 3);
    int enter = 13;
    f->flg_KeyPress(enter);
    EXPECT_EQ(modMain::gDocLanguage, QStringLiteral("4"));
    EXPECT_EQ(modMain::GetSettingValue(QStringLiteral("Lang"), QString()), QStringLiteral("4"));
    platform::forms::DoEvents();
    EXPECT_FALSE(f);

    // Esc or a letter: no choice.
    QPointer<frmLang> g = new frmLang();
    g->Load();
    g->flg_MouseMove(10);
    int esc = 27;
    g->flg_KeyPress(esc);
    EXPECT_EQ(modMain::gDocLanguage, QStringLiteral("4"));
    platform::forms::DoEvents();
    EXPECT_FALSE(g);
}

TEST_F(CareWindowsTest, AboutShowsTheVersionTheYearAndTheVariant)
{
    QPointer<frmLogo> f = new frmLogo();
    f->Load();
    EXPECT_EQ(f->lblVer.Caption(), QStringLiteral("Verze %1.%2.%3").arg(platform::kVersionMajor).arg(platform::kVersionMinor).arg(platform::kVersionBuild));
    EXPECT_TRUE(f->lblNotice.Caption().endsWith(QStringLiteral(" 2026")));
    EXPECT_EQ(f->lblAppName.Caption(), QStringLiteral("Tarvolin"));
    EXPECT_EQ(f->ZuqLink.Caption(), frmLogo::WebAddress(false));
    f->Show();
    QTest::keyClick(f->cmdOK.widget(), Qt::Key_A);
    EXPECT_FALSE(f->isUnloaded());
    QTest::keyClick(f->cmdOK.widget(), Qt::Key_Escape);
    EXPECT_TRUE(!f || f->isUnloaded());

    modMain::gAppTitle = QStringLiteral("Skelomar");
    QPointer<frmLogo> s = new frmLogo();
    s->Load();
    EXPECT_EQ(s->ZuqLink.Caption(), frmLogo::WebAddress(true));
    EXPECT_EQ(s->lblEmail.Caption(), frmLogo::EmailAddress(true));
    EXPECT_NE(frmLogo::WebAddress(true), frmLogo::WebAddress(false));
    s->ZuqLink.Click();
    EXPECT_EQ(services.opened, QStringList{frmLogo::WebAddress(true)});
    s->Unload();
}

TEST_F(CareWindowsTest, WizardWalksTheStepsAndStepsOfUnbuiltWindowsWait)
{
    frmPruvodce::steps() = {};
    // The steps ask the rights of a data file where nothing is denied.
    const QString file = folder().file(QStringLiteral("ZuqData.mdb"));
    apptest::makeDataFile(file);
    apptest::Station station(file, QStringLiteral("ST1"), QStringLiteral("admin"));
    station.enter();
    ModalScript script;
    QString heading;
    script.on<frmRegistraceSetup>([&](frmRegistraceSetup &e) {
        heading = e.txtNadpis.Text();
        e.cmdSkip.setValue(true);
    });
    QPointer<frmPruvodce> w = new frmPruvodce();
    w->Load();
    EXPECT_TRUE(w->lbl0.FontBold());
    EXPECT_FALSE(w->cmdBack.Enabled());
    w->cmdNext.setValue(true);
    EXPECT_EQ(script.opened(), QStringList{QStringLiteral("frmRegistraceSetup")});
    EXPECT_EQ(heading, QStringLiteral("Výmaz zkušebních dat"));
    EXPECT_EQ(w->stepIndex, 1);
    EXPECT_TRUE(w->lbl1.FontBold());
    EXPECT_FALSE(w->lbl0.FontBold());
    // The own-firm editor is not part of the program yet: the step can only be skipped.
    EXPECT_FALSE(w->cmdNext.Enabled());
    w->cmdSkip.setValue(true);
    w->cmdSkip.setValue(true);
    w->cmdSkip.setValue(true);
    w->cmdSkip.setValue(true);
    w->cmdSkip.setValue(true);
    EXPECT_EQ(w->stepIndex, 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(w->lbl(i).FontBold());
    EXPECT_TRUE(w->cmdBack.Enabled());
    w->cmdBack.setValue(true);
    EXPECT_TRUE(w->lbl4.FontBold());
    w->cmdNext.setValue(true);
    EXPECT_EQ(modMain::GetSettingValue(QStringLiteral("Wizard"), QStringLiteral("0")), QStringLiteral("1"));
    EXPECT_TRUE(w->isUnloaded());

    // Storno keeps the wizard for the next start.
    modMain::DeleteSettingValue(QStringLiteral("Wizard"));
    QPointer<frmPruvodce> again = new frmPruvodce();
    again->Load();
    again->cmdStorno.setValue(true);
    EXPECT_EQ(modMain::GetSettingValue(QStringLiteral("Wizard"), QStringLiteral("0")), QStringLiteral("0"));
}

} // namespace
