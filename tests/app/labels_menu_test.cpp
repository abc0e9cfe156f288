// The label designer's item of the main window: its lock and the label-print menus
// it rebuilds.

#include "mainwin_fixture.h"

#include "app/frmMenu1.h"
#include "rules/modMain_locks.h"
#include "frames/popups_holder.h"
#include "app/unbuiltWindows.h"
#include "platform/forms/menu.h"
#include "platform/forms/modaldriver.h"
#include "settings/frmStitky.h"

#include <gtest/gtest.h>

using namespace mainwintest;

namespace {

class LabelsMenuTest : public MainWindowTest {
protected:
    long locks() { return apptest::countRows(file, QStringLiteral("select * from s_kont where aplkod='DS'")); }
    QStringList menuCaptions(const char *array)
    {
        platform::forms::MenuArray &m = *frmMenu1::instance().popups().array(QString::fromLatin1(array));
        QStringList out;
        for (int i = m.LBound(); i <= m.UBound(); ++i)
            if (m.exists(i) && m(i).Visible())
                out << m(i).Caption() + QLatin1Char('/') + m(i).Tag();
        return out;
    }
};

} // namespace

TEST_F(LabelsMenuTest, TheDesignerOpensUnderItsLockAndASaveRebuildsTheMenus)
{
    frmMain &w = open();
    EXPECT_FALSE(mainwin::unbuiltMenuItems().contains(QStringLiteral("mnuDefiniceStitku")));
    platform::forms::ModalScript script;
    long held = -1;
    script.on<frmStitky>([&](frmStitky &f) {
        held = locks();
        f.tabStitky.setTabCaption(2, QStringLiteral("Moje A"));
        f.bChanged = true;
        f.cmdOK_Click();
    });
    w.menu(QStringLiteral("mnuDefiniceStitku")).trigger();
    platform::forms::DoEvents();
    EXPECT_EQ(held, 1) << "open under the lock";
    EXPECT_EQ(locks(), 0) << "released on closing";
    const QStringList a = menuCaptions("Popup_EanA");
    ASSERT_EQ(a.size(), 9) << a.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(a[1], QStringLiteral("Moje A/1"));
    EXPECT_EQ(menuCaptions("Popup_EanO").value(8), QStringLiteral("Štítek - H/108"));
    for (const auto &m : services.msgBoxes)
        ADD_FAILURE() << m.text.toStdString();
}

TEST_F(LabelsMenuTest, ASecondStationIsRefused)
{
    open();
    // Another station holds the designer; this one steps aside while it takes it.
    station->leave();
    apptest::Station other(file, QStringLiteral("PC9"), QStringLiteral("petr"));
    other.registerStation();
    const bool taken =
        as(other, [] { return modMain::EnterFunction(QStringLiteral("DS"), QStringLiteral("Definice štítků")); });
    station->enter();
    ASSERT_TRUE(taken);
    platform::forms::ModalScript script;
    services.msgBoxAnswers.enqueue(platform::vbOK);
    window->menu(QStringLiteral("mnuDefiniceStitku")).trigger();
    platform::forms::DoEvents();
    EXPECT_FALSE(script.opened().contains(QStringLiteral("frmStitky")));
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_TRUE(services.msgBoxes[0].text.contains(QStringLiteral("PC9"))) << services.msgBoxes[0].text.toStdString();
}
