// The overview items of the orders and jobs menus open the overview of their side, and
// the overviews' entry points take the document an editor names.

#include "mainwin_fixture.h"

#include "app/unbuiltWindows.h"
#include "app/popups_env.h"
#include "orders/frmObjednavkyPre.h"

#include <gtest/gtest.h>

using namespace mainwintest;

namespace {

class OrderOverviewMenusTest : public MainWindowTest {};

} // namespace

TEST_F(OrderOverviewMenusTest, OverviewItemsOpenTheOverviewOfTheirSide)
{
    frmMain &w = open(QStringLiteral("Skelomar"));
    exec(QStringLiteral("insert into F_ObjA (Inter, Strana, Rok, Obj) values (40000, 0, 2026, '5')"));
    struct Case {
        const char *item;
        quint8 side;
        const char *caption;
    } cases[] = {{"mnuPreZak", 0, "Přehled zakázek"}, {"mnuPreObj", 1, "Přehled objednávek"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_FALSE(mainwin::unbuiltMenuItems().contains(QString::fromLatin1(c.item)));
        ASSERT_TRUE(w.menu(QString::fromLatin1(c.item)).Enabled());
        w.menu(QString::fromLatin1(c.item)).trigger();
        platform::forms::DoEvents();
        frmObjednavkyPre &o = c.side == 0 ? modMain::gJobList() : modMain::gOrderList();
        EXPECT_TRUE(o.IsLoaded());
        EXPECT_EQ(o.Strana(), c.side);
        EXPECT_EQ(o.Caption(), QString::fromUtf8(c.caption));
    }
    // The series item of all jobs lists every series.
    auto &series = w.array(QStringLiteral("mnuPreZakRada"));
    ASSERT_TRUE(series.exists(0));
    series.Click(0);
    platform::forms::DoEvents();
    modMain::gJobList().completeFill();
    EXPECT_EQ(modMain::gJobList().flgGrid.Rows(), 2);

    // A new job saved in the editor is named to the job overview, as the editor does.
    ASSERT_TRUE(popups::entryPoints().jobList && popups::entryPoints().orderList);
    popups::entryPoints().jobList()->setProperty("nNajdiId", 40000);
    EXPECT_EQ(modMain::gJobList().nNajdiId, 40000);
    popups::entryPoints().orderList()->setProperty("nNajdiId", 7);
    EXPECT_EQ(modMain::gOrderList().nNajdiId, 7);
    modMain::gJobList().nNajdiId = modMain::gOrderList().nNajdiId = 0;
    modMain::gJobList().Unload();
    modMain::gOrderList().Unload();
    platform::forms::DoEvents();
}
