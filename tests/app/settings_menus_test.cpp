// The settings, text and translation items of the main window and the setup wizard's
// settings step.

#include "mainwin_fixture.h"

#include "app/frmPruvodce.h"
#include "app/modCareSteps.h"
#include "rules/modMain_locks.h"
#include "app/modStartup.h"
#include "common/modMain.h"
#include "platform/forms/modaldriver.h"

#include <gtest/gtest.h>

using namespace mainwintest;
using platform::forms::Form;

namespace {

class SettingsMenusTest : public MainWindowTest {
};

} // namespace

TEST_F(SettingsMenusTest, TheItemsOpenTheirWindowsUnderTheirLocks)
{
    frmMain &w = open();
    platform::forms::ModalScript script;
    struct Item {
        const char *menu, *window, *code;
    } items[] = {{"mnuNastav", "frmNastav", "NA"},
                 {"mnuDefiniceTextu", "frmDefiniceTextu", "DT"},
                 {"mnuUpominky", "frmNastavUpominky", "DU"},
                 {"mnuLokalizaceFa", "frmLokalizacePrn", "LF"},
                 {"mnuLokalizaceApp", "frmLokalizaceApp", "LA"},
                 {"mnuVyfDefPol", "frmDefinicePolozek", "DP"},
                 {"mnuDofDefPol", "frmDefinicePolozek", "DP"},
                 {"mnuObjDefPol", "frmDefinicePolozek", "DP"},
                 {"mnuZakDefPol", "frmDefinicePolozek", "DP"}};
    for (const Item &i : items)
        expectOpensUnderLock(w, script, i.menu, i.window, i.code);
}

TEST_F(SettingsMenusTest, TheWizardsThirdStepOpensTheSettings)
{
    const modMain::LaterSteps later = modMain::laterSteps();
    const frmMain::Entries entries = frmMain::entries();
    const frmPruvodce::Steps steps = frmPruvodce::steps();
    modMain::InstallCareEntries();
    const auto showSettings = frmPruvodce::steps().showSettings;
    modMain::laterSteps() = later;
    frmMain::entries() = entries;
    frmPruvodce::steps() = steps;
    frmPruvodce::steps().showSettings = showSettings;
    open();
    platform::forms::ModalScript script;
    script.on(QStringLiteral("frmNastav"), [](Form &f) { f.Hide(); });
    frmPruvodce &p = *new frmPruvodce;
    p.Load();
    p.stepIndex = 2;
    EXPECT_TRUE(p.stepAvailable());
    p.cmdNext_Click();
    EXPECT_TRUE(script.opened().contains(QStringLiteral("frmNastav")));
    p.Unload();
    platform::forms::DoEvents();
    frmPruvodce::steps() = steps;
}
