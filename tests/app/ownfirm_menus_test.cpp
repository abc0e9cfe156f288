// The own-firm, own-account and exchange-rate items of the main window and the
// setup wizard's own-firm step.

#include "mainwin_fixture.h"

#include "app/frmPruvodce.h"
#include "app/modCareSteps.h"
#include "rules/modMain_locks.h"
#include "app/modStartup.h"
#include "app/unbuiltWindows.h"
#include "common/modMain.h"
#include "platform/forms/modaldriver.h"
#include "settings/frmHistorieZmen.h"
#include "settings/frmMajitel.h"
#include "settings/frmNastav.h"

#include <gtest/gtest.h>

using namespace mainwintest;
using platform::forms::Form;

namespace {

class OwnFirmMenusTest : public MainWindowTest {
};

} // namespace

TEST_F(OwnFirmMenusTest, TheItemsOpenTheirWindowsUnderTheirLocks)
{
    exec(QStringLiteral("Update F_Majitel1 set Ico='1', Nazev='Firma', Dph=1, PDP=1"));
    frmMain &w = open();
    platform::forms::ModalScript script;
    struct Item {
        const char *menu, *window, *code;
    } items[] = {{"mnuMajitel", "frmMajitel", "AM"},
                 {"mnuUcty", "frmMajitelUcty", "UM"},
                 {"mnuKurzy", "frmKurzovniListek", "KL"},
                 {"mnuKurzyDof", "frmKurzovniListek", "KL"}};
    for (const Item &i : items)
        expectOpensUnderLock(w, script, i.menu, i.window, i.code);

    // Each save shows or hides both reverse-charge reports.
    for (int pdp : {platform::forms::vbUnchecked, platform::forms::vbChecked}) {
        script.on<frmMajitel>([pdp](frmMajitel &f) {
            f.chkPDP.setValue(pdp);
            f.cmdOK_Click();
        });
        w.menu(QStringLiteral("mnuMajitel")).trigger();
        platform::forms::DoEvents();
        EXPECT_EQ(w.menu(QStringLiteral("mnuVyfVykazPDP")).Visible(), pdp == platform::forms::vbChecked);
        EXPECT_EQ(w.menu(QStringLiteral("mnuDofVykazPDP")).Visible(), pdp == platform::forms::vbChecked);
    }
    EXPECT_TRUE(services.msgBoxes.empty());
}

TEST_F(OwnFirmMenusTest, TheSettingsWindowsSaveShowsOrHidesTheReverseChargeReports)
{
    exec(QStringLiteral("Update F_Majitel1 set Ico='1', Nazev='Firma', Dph=1, PDP=1"));
    frmMain &w = open();
    platform::forms::ModalScript script;
    for (int pdp : {platform::forms::vbUnchecked, platform::forms::vbChecked}) {
        script.once(QStringLiteral("frmNastav"), [pdp](Form &f) {
            auto &n = static_cast<frmNastav &>(f);
            n.chkPDP.setValue(pdp);
            n.cmdOK.setValue(true);
        });
        w.menu(QStringLiteral("mnuNastav")).trigger();
        platform::forms::DoEvents();
        EXPECT_EQ(w.menu(QStringLiteral("mnuVyfVykazPDP")).Visible(), pdp == platform::forms::vbChecked);
        EXPECT_EQ(w.menu(QStringLiteral("mnuDofVykazPDP")).Visible(), pdp == platform::forms::vbChecked);
    }
}

TEST_F(OwnFirmMenusTest, TheWizardsSecondStepOpensTheOwnFirm)
{
    // Only the wizard's step of the program's entries: the start-up's others stay out.
    const modMain::LaterSteps later = modMain::laterSteps();
    const frmMain::Entries entries = frmMain::entries();
    const frmPruvodce::Steps steps = frmPruvodce::steps();
    modMain::InstallCareEntries();
    const auto showOwnFirm = frmPruvodce::steps().showOwnFirm;
    modMain::laterSteps() = later;
    frmMain::entries() = entries;
    frmPruvodce::steps() = steps;
    frmPruvodce::steps().showOwnFirm = showOwnFirm;
    open();
    platform::forms::ModalScript script;
    script.on<frmMajitel>([](frmMajitel &f) { f.Hide(); });
    frmPruvodce &p = *new frmPruvodce;
    p.Load();
    p.stepIndex = 1;
    EXPECT_TRUE(p.stepAvailable());
    p.cmdNext_Click();
    EXPECT_TRUE(script.opened().contains(QStringLiteral("frmMajitel")));
    EXPECT_EQ(p.stepIndex, 2);
    p.Unload();
    platform::forms::DoEvents();
    frmPruvodce::steps() = steps;
}

TEST_F(OwnFirmMenusTest, TheUsersItemHoldsItsLockAndTheHistoryOpensOnce)
{
    frmMain &w = open();
    platform::forms::ModalScript script;
    long held = -1;
    script.on(QStringLiteral("frmUzivatele"), [&](Form &f) {
        held = locks("AU");
        f.Hide();
    });
    ASSERT_TRUE(w.menu(QStringLiteral("mnuUzi")).Enabled());
    services.msgBoxAnswers.enqueue(platform::vbOK);  // "Změny se projeví po restartu programu"
    w.menu(QStringLiteral("mnuUzi")).trigger();
    platform::forms::DoEvents();
    EXPECT_EQ(held, 1);
    EXPECT_EQ(locks("AU"), 0) << "released on closing";

    ASSERT_TRUE(w.menu(QStringLiteral("mnuZmeny")).Enabled());
    const long kontRows = apptest::countRows(file, QStringLiteral("select * from s_kont"));
    w.menu(QStringLiteral("mnuZmeny")).trigger();
    platform::forms::DoEvents();
    frmHistorieZmen *first = frmHistorieZmen::existing();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->WindowState(), platform::forms::vbMaximized);
    EXPECT_EQ(apptest::countRows(file, QStringLiteral("select * from s_kont")), kontRows) << "no lock taken";
    w.menu(QStringLiteral("mnuZmeny")).trigger();
    platform::forms::DoEvents();
    EXPECT_EQ(frmHistorieZmen::existing(), first) << "one instance";
    first->Unload();
    platform::forms::DoEvents();
}
