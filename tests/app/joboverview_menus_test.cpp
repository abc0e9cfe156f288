// The items of "Celkový přehled": each opens the job overview for its period and type,
// and the overview's popup offers its document items.

#include "mainwin_fixture.h"

#include "app/frmMenu1.h"
#include "frames/popups_env.h"
#include "app/unbuiltWindows.h"
#include "common/frmInputBox.h"
#include "common/mainWindowHooks.h"
#include "joboverview/frmCPrehled.h"
#include "platform/forms/modaldriver.h"

#include <gtest/gtest.h>

using namespace mainwintest;

TEST_F(MainWindowTest, JobOverviewItemsRunTheirPeriodAndType)
{
    frmMain &w = open(QStringLiteral("Skelomar"));
    platform::forms::ModalScript script;
    script.on<frmInputBox>([](frmInputBox &box) {
        box.txtOd.setText(QStringLiteral("01.02.2026"));
        box.cmdOK.setValue(true);
    });
    const struct {
        const char *item;
        int period, type;
    } items[] = {
        {"mnuCPrehledVse", 1, 0},  {"mnuCPrehledRok", 2, 0},  {"mnuCPrehledPol", 3, 0},  {"mnuCPrehledCtv", 4, 0},
        {"mnuCPrehledMesM", 5, 0}, {"mnuCPrehledMesA", 6, 0}, {"mnuCPrehledObd", 7, 0},  {"mnuCKPrehledVse", 1, 1},
        {"mnuCKPrehledRok", 2, 1}, {"mnuCKPrehledPol", 3, 1}, {"mnuCKPrehledCtv", 4, 1}, {"mnuCKPrehledMesM", 5, 1},
        {"mnuCKPrehledMesA", 6, 1}, {"mnuCKPrehledObd", 7, 1},
    };
    for (const auto &i : items) {
        const QString name = QString::fromLatin1(i.item);
        EXPECT_FALSE(mainwin::unbuiltMenuItems().contains(name)) << i.item;
        ASSERT_TRUE(w.menu(name).Enabled()) << i.item;
        w.menu(name).trigger();
        frmCPrehled *f = frmCPrehled::existing();
        ASSERT_TRUE(f) << i.item;
        EXPECT_EQ(f->Funkce(), i.period) << i.item;
        EXPECT_EQ(f->nTyp, i.type) << i.item;
    }
    EXPECT_EQ(script.opened().count(QStringLiteral("frmInputBox")), 2);
    EXPECT_TRUE(mainwin::showJobOverview);

    // Every document and text item of the overview's popup works.
    for (const char *name : {"Popup_CP_Zak1", "Popup_CP_Obj1", "Popup_CP_ObjAVD", "Popup_CP_Dof1", "Popup_CP_Vyf1",
                             "Popup_CP_VyfZVVD", "Popup_CP_Text", "mnuVyfiltrujCP"})
        EXPECT_FALSE(popups::unbuiltPopupItems().contains(QString::fromLatin1(name))) << name;
    frmCPrehled::existing()->Unload();
    platform::forms::DoEvents();
}
