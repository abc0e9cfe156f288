// The overview items of the orders and jobs menus open the overview of their side, and
// the overviews' entry points take the document an editor names.

#include "mainwin_fixture.h"

#include "app/unbuiltWindows.h"
#include "frames/popups_env.h"
#include "invoices/frmFakturyAktVyf.h"
#include "orders/frmObjednavkyAkt.h"
#include "orders/frmObjednavkyPre.h"

#include <type_traits>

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

// The take-over popup of the main window: an invoice of the chosen series from the
// current job, unlinked; in the haulage variant also the linked order and invoice of
// the active window's row.
TEST_F(OrderOverviewMenusTest, TheTakeOverPopupMakesTheDocumentsOfTheCurrentJob)
{
    exec(QStringLiteral("Update S_Param set CislovatFa=true"));
    for (const char *s : {"FA", "FB"})
        exec(QStringLiteral("Insert into S_FaRady (NazevRady, Skupina, Tridit, Zakaz, Cislo) values ('%1', 'G', 1, 'A', 0)")
                 .arg(QLatin1String(s)));
    exec(QStringLiteral("insert into F_ObjA (Inter, Strana, Rok, Obj, Nazev) values (40000, 0, 2026, '5', 'Alfa')"));
    using platform::forms::Form;
    // The one editor of the kind open now, closed; what it was opened with.
    auto take = [](auto *kind) -> QString {
        using Editor = std::remove_pointer_t<decltype(kind)>;
        QStringList seen;
        for (Form *f : Form::loadedForms())
            if (auto *e = dynamic_cast<Editor *>(f); e && !e->isUnloaded()) {
                if constexpr (std::is_same_v<Editor, frmFakturyAktVyf>)
                    seen << QStringLiteral("%1 %2 %3").arg(e->Smer(), e->Rada()).arg(e->Vazba());
                else
                    seen << QStringLiteral("%1 %2 %3").arg(e->Strana()).arg(e->Rada()).arg(e->Vazba());
                e->bChanged = false;
                e->Unload();
            }
        platform::forms::DoEvents();
        return seen.join(QLatin1Char(';'));
    };
    for (const char *title : {"Tarvolin", "Skelomar"}) {
        SCOPED_TRACE(title);
        const bool haulage = QLatin1String(title) == QLatin1String("Skelomar");
        frmMain &w = open(QString::fromLatin1(title));
        for (const char *item : {"Popup_NavVazebniObj", "Popup_NavVazebniVyf", "Popup_NavVyf1", "Popup_NavVyf_Rada"})
            EXPECT_FALSE(mainwin::unbuiltMenuItems().contains(QString::fromLatin1(item))) << item;
        EXPECT_EQ(w.menu(QStringLiteral("Popup_NavVazebniObj")).Visible(), haulage);
        EXPECT_EQ(w.menu(QStringLiteral("Popup_NavVazebniVyf")).Visible(), haulage);
        w.menu(QStringLiteral("mnuPreZak")).trigger();
        platform::forms::DoEvents();
        frmObjednavkyPre &jobs = modMain::gJobList();
        jobs.completeFill();
        ASSERT_EQ(jobs.flgGrid.Rows(), 2);
        jobs.flgGrid.setRow(1);

        // Two series: the sub-menu's element opens an invoice of its series, unlinked.
        auto &series = w.array(QStringLiteral("Popup_NavVyf_Rada"));
        ASSERT_TRUE(series.exists(1));
        EXPECT_EQ(series(1).Caption(), QStringLiteral("FB"));
        ASSERT_TRUE(series(1).Enabled());
        series(1).trigger();
        platform::forms::DoEvents();
        EXPECT_EQ(take(static_cast<frmFakturyAktVyf *>(nullptr)), QStringLiteral("V FB 0"));
        // The single item runs element 0.
        w.menu(QStringLiteral("Popup_NavVyf1")).Click();
        platform::forms::DoEvents();
        EXPECT_EQ(take(static_cast<frmFakturyAktVyf *>(nullptr)), QStringLiteral("V FA 0"));

        // The linked documents of the active window's row.
        jobs.Show();
        platform::forms::DoEvents();
        if (haulage) {
            w.menu(QStringLiteral("Popup_NavVazebniVyf")).Click();
        platform::forms::DoEvents();
        EXPECT_EQ(take(static_cast<frmFakturyAktVyf *>(nullptr)), QStringLiteral("V FA 40000"));
        w.menu(QStringLiteral("Popup_NavVazebniObj")).Click();
        platform::forms::DoEvents();
        EXPECT_EQ(take(static_cast<frmObjednavkyAkt *>(nullptr)), QStringLiteral("1  40000"));
        }

        jobs.Unload();
        platform::forms::DoEvents();
        close();
    }
}
