#include "mainwin_fixture.h"
#include "other_station.h"

#include "app/frmMenu.h"
#include "app/frmRegistraceSetup.h"
#include "rules/userRights.h"
#include "app/unbuiltWindows.h"
#include "invoices/frmFakturyPreVyf.h"
#include "orders/frmObjednavkyPre.h"
#include "platform/forms/flexgrid.h"
#include "shown_windows.h"
#include "common/modMain.h"
#include "platform/db/dao.h"
#include "platform/forms/modaldriver.h"

#include <gtest/gtest.h>

using namespace mainwintest;

namespace {

class RightsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The rights alone: no item is held back as unbuilt here.
        mainwin::unbuiltMenuItems().clear();
    }
    void deny(const QString &code)
    {
        exec(QStringLiteral("Insert into S_Prist (Login, KodFunkce) values ('jana', ") +
             modMain::ToSqlLiteral(platform::Variant(code)) + QStringLiteral(")"));
    }
    bool enabled(const char *name) { return window->menu(QString::fromLatin1(name)).Enabled(); }
};

TEST_F(RightsTest, DenialsDisableTheirItemsWhateverTheCaseAndBlanks)
{
    deny(QStringLiteral(" NavFak "));
    deny(QStringLiteral("navpd"));
    deny(QStringLiteral("VFExport"));
    deny(QStringLiteral("PlatbaFak"));
    deny(QStringLiteral("vf.A1"));
    open();
    EXPECT_FALSE(enabled("mnuNavVyf"));
    EXPECT_FALSE(enabled("mnuNavVyf1"));
    EXPECT_TRUE(enabled("mnuPreVyf"));
    // A denied new cash receipt takes the whole menu, overview included.
    EXPECT_FALSE(enabled("mnuPrijDoklNav"));
    EXPECT_FALSE(enabled("mnuPrijDokl"));
    EXPECT_TRUE(enabled("mnuVydDokl"));
    // A denied export stays disabled after the start-up's export step, in both places.
    EXPECT_FALSE(enabled("mnuVyfExportUcto"));
    EXPECT_EQ(window->menu(QStringLiteral("mnuVyfExportUcto")).Tag(), QStringLiteral("N"));
    EXPECT_FALSE(frmMenu::instance().item(QStringLiteral("mnuVyfExportUcto")).Enabled());
    EXPECT_TRUE(enabled("mnuDofExportUcto"));
    EXPECT_TRUE(frmMenu::instance().item(QStringLiteral("mnuDofExportUcto")).Enabled());
    // The popups of the holders see the same denials.
    EXPECT_FALSE(modMain::FunctionAllowed(QStringLiteral("navfak")));
    EXPECT_TRUE(modMain::FunctionAllowed(QStringLiteral("aktdof")));
}

TEST_F(RightsTest, ALoginWithAnApostropheFindsItsRows)
{
    station->leave();
    station->login = QStringLiteral("o'neil");
    station->enter();
    exec(QStringLiteral("Insert into S_Prist (Login, KodFunkce) values ('O''Neil', 'Udrzba')"));
    open();
    EXPECT_FALSE(enabled("mnuUdrzba"));
    EXPECT_TRUE(enabled("mnuZaloha"));
}

TEST_F(RightsTest, ADenialMadeOnAnotherStationCountsAtTheMenusNextCall)
{
    open();
    ASSERT_TRUE(enabled("mnuPreOrg"));
    ASSERT_TRUE(testsupport::RunOnAnotherStation(file, [](platform::db::Database &db) {
        db.Execute(QStringLiteral("Insert into S_Prist (Login, KodFunkce) values ('jana', 'ProOdb')"),
                   platform::db::dbFailOnError);
    }));
    // The menus keep what their last call set; a popup or a button asks now.
    EXPECT_TRUE(enabled("mnuPreOrg"));
    EXPECT_FALSE(modMain::FunctionAllowed(QStringLiteral("ProOdb")));
    // The next call, as the way back from the archive makes it, reads the denial.
    modMain::ApplyUserRights(0);
    EXPECT_FALSE(enabled("mnuPreOrg"));
}

TEST_F(RightsTest, ARightsQueryThatFailsDisablesEveryProtectedItem)
{
    exec(QStringLiteral("Drop table S_Prist"));
    open();
    for (const char *n : {"mnuNavOrg", "mnuPreOrg", "mnuNavVyf1", "mnuPreVyf", "mnuSkladUzaverka", "mnuUzi", "mnuZaloha",
                          "mnuObnova", "mnuUdrzba", "mnuKurzy", "mnuVyfExportUcto", "mnuDofExportUcto"})
        EXPECT_FALSE(enabled(n)) << n;
    EXPECT_FALSE(modMain::FunctionAllowed(QStringLiteral("aktdof")));
    // Items no denial can take stay usable.
    EXPECT_TRUE(enabled("mnuWCascade"));
    EXPECT_TRUE(enabled("mnuArchivni"));
}

TEST_F(RightsTest, ADeniedCommandDoesNothingOnAnyRoad)
{
    exec(QStringLiteral("Update S_Param set EvidenceSkladu=true"));
    deny(QStringLiteral("SklUI"));
    open();
    frmMain::MenuItem &closing = window->menu(QStringLiteral("mnuSkladUzaverka"));
    ASSERT_FALSE(closing.Enabled());
    // A call of the handler, as another window or a shortcut would make it.
    closing.trigger();
    // Through the menu bar's action (the keyboard road): a disabled action does not fire.
    closing.action()->trigger();
    EXPECT_TRUE(services.msgBoxes.empty());
    EXPECT_TRUE(cell(QStringLiteral("select uzaverka from s_param")).isEmpty());
}

TEST_F(RightsTest, ArchiveModeDisablesNewDocumentsAndBackRestoresThemButNotTheDenied)
{
    deny(QStringLiteral("AktDoF"));
    open();
    modMain::ApplyUserRights(1);
    for (const char *n : {"mnuNavOrg", "mnuNavVyf1", "mnuNavDof1", "mnuCis", "mnuZaloha", "mnuKnihaJizd"})
        EXPECT_FALSE(enabled(n)) << n;
    for (const char *n : {"mnuPreOrg", "mnuPreVyf", "mnuPreDof", "mnuBankaVypPre"})
        EXPECT_TRUE(enabled(n)) << n;
    EXPECT_FALSE(enabled("mnuPrijDokl"));
    modMain::ApplyUserRights(0);
    EXPECT_TRUE(enabled("mnuNavVyf1"));
    EXPECT_TRUE(enabled("mnuZaloha"));
    EXPECT_FALSE(enabled("mnuNavDof1"));
    // Once disabled the cash menus stay so for the run.
    EXPECT_FALSE(enabled("mnuPrijDokl"));
}

TEST_F(RightsTest, UnbuiltWindowsStayDisabledAfterRightsAndArchiveSwitch)
{
    // A single item and an array held back, whichever windows are built by now.
    mainwin::unbuiltMenuItems() = savedUnbuilt;
    mainwin::unbuiltMenuItems() << QStringLiteral("mnuVzoryObj") << QStringLiteral("mnuPreObj")
                                << QStringLiteral("mnuNavObjRada");
    open();
    EXPECT_FALSE(enabled("mnuVzoryObj"));
    EXPECT_FALSE(window->array(QStringLiteral("mnuNavObjRada"))(0).Enabled());
    modMain::ApplyUserRights(1);
    modMain::ApplyUserRights(0);
    EXPECT_FALSE(enabled("mnuVzoryObj"));
    EXPECT_FALSE(enabled("mnuPreObj"));
    modMain::BuildOrderSeriesMenus();
    EXPECT_FALSE(window->array(QStringLiteral("mnuNavObjRada"))(0).Enabled());
    // What is built stays usable.
    EXPECT_TRUE(enabled("mnuZaloha"));
    EXPECT_TRUE(enabled("mnuArchivni"));
}

// ---- numbering series ----

class SeriesTest : public RightsTest {
protected:
    void series(const QString &table, const QString &name, const QString &zakaz, int order, const QString &group = QStringLiteral("G"))
    {
        exec(QStringLiteral("Insert into ") + table + QStringLiteral(" (NazevRady, Skupina, Tridit, Zakaz, Cislo) values (") +
             modMain::ToSqlLiteral(platform::Variant(name)) + QStringLiteral(", ") +
             modMain::ToSqlLiteral(platform::Variant(group)) + QStringLiteral(", ") + QString::number(order) +
             QStringLiteral(", ") + (zakaz.isNull() ? QStringLiteral("Null") : modMain::ToSqlLiteral(platform::Variant(zakaz))) +
             QStringLiteral(", 0)"));
    }
    QStringList captions(const frmMain::MenuArray &a)
    {
        QStringList out;
        for (int i = a.LBound(); i <= a.UBound(); ++i)
            if (a.exists(i) && a(i).Visible())
                out << a(i).Caption();
        return out;
    }
};

TEST_F(SeriesTest, EmptyTableGetsTheBasicSeriesAsTheSingleItem)
{
    exec(QStringLiteral("Update S_Param set CislovatFa=true"));
    open();
    EXPECT_EQ(cell(QStringLiteral("select count(*) from s_farady")), QStringLiteral("1"));
    EXPECT_EQ(captions(window->array(QStringLiteral("mnuNavVyfRada"))), QStringList{QStringLiteral("Základní")});
    EXPECT_EQ(cell(QStringLiteral("select skupina from s_farady")), QStringLiteral("Vydané faktury"));
    // The build that makes it already finds it the one active series.
    EXPECT_EQ(cell(QStringLiteral("select zakaz from s_farady")), QStringLiteral("A"));
    EXPECT_TRUE(window->menu(QStringLiteral("mnuNavVyf1")).Visible());
    EXPECT_EQ(window->menu(QStringLiteral("mnuNavVyf1")).Caption(), QStringLiteral("Navedení - Základní"));
    // Built twice, never duplicated.
    modMain::BuildIssuedInvoiceSeriesMenus();
    EXPECT_EQ(window->array(QStringLiteral("mnuNavVyfRada")).count(), 1);
}

// Series that are only closed or stopped are no empty table: nothing is added and
// nothing is offered for new documents.
TEST_F(SeriesTest, OnlyInactiveSeriesGetNoBasicSeriesAndNothingToChoose)
{
    exec(QStringLiteral("Update S_Param set CislovatFa=true"));
    series(QStringLiteral("S_FaRady"), QStringLiteral("Z1"), QStringLiteral("Z"), 1);
    series(QStringLiteral("S_FaRady"), QStringLiteral("P1"), QStringLiteral("P"), 2);
    open();
    EXPECT_EQ(cell(QStringLiteral("select count(*) from s_farady")), QStringLiteral("2"));
    EXPECT_FALSE(window->array(QStringLiteral("mnuNavVyfRada"))(0).Enabled());
    EXPECT_EQ(window->array(QStringLiteral("mnuNavVyfRada")).count(), 1);
}

TEST_F(SeriesTest, SeriesListWithADeniedSeries)
{
    exec(QStringLiteral("Update S_Param set CislovatFa=true"));
    series(QStringLiteral("S_FaRady"), QStringLiteral("B2"), QStringLiteral("A"), 2);
    series(QStringLiteral("S_FaRady"), QStringLiteral("A1"), QString(), 1);
    series(QStringLiteral("S_FaRady"), QStringLiteral("Přehled"), QStringLiteral("A"), 3);
    series(QStringLiteral("S_FaRady"), QStringLiteral("P1"), QStringLiteral("P"), 4);
    series(QStringLiteral("S_FaRady"), QStringLiteral("Z1"), QStringLiteral("Z"), 5);
    deny(QStringLiteral("VF.B2"));
    open();
    frmMain &w = *window;
    EXPECT_TRUE(w.menu(QStringLiteral("mnuNavVyf")).Visible());
    EXPECT_FALSE(w.menu(QStringLiteral("mnuNavVyf1")).Visible());
    const QStringList offered = {QStringLiteral("A1"), QStringLiteral("Přehled")};
    EXPECT_EQ(captions(w.array(QStringLiteral("mnuNavVyfRada"))), offered);
    // The sibling arrays hold the same series at the same index.
    EXPECT_EQ(captions(frmMenu::instance().array(QStringLiteral("PopEO_NewVyfRada"))), offered);
    EXPECT_EQ(captions(frmMenu::instance().array(QStringLiteral("PopVF_KonFaRada"))), offered);
    EXPECT_EQ(frmMenu::instance().item(QStringLiteral("PopVF_KonFa")).Tag(), QStringLiteral("1"));
    EXPECT_EQ(captions(w.array(QStringLiteral("mnuPreVyfRada"))),
              (QStringList{QStringLiteral("Všechny přístupné faktury"), QStringLiteral("A1"), QStringLiteral("Přehled"),
                           QStringLiteral("P1")}));
    // The denied series is on no road: no item carries it.
    for (const frmMain::MenuArray *a : {&w.array(QStringLiteral("mnuNavVyfRada")), &w.array(QStringLiteral("Popup_NavVyf_Rada"))})
        EXPECT_FALSE(captions(*a).contains(QStringLiteral("B2")));
    // A series named like a program text keeps its caption through the translation.
    EXPECT_EQ(w.array(QStringLiteral("mnuNavVyfRada"))(1).Tag(), QStringLiteral("J"));
}

// "Všechny …" stood in the menu while the login could see every series; another station
// denies one of them since: the overview it opens lists the other series alone.
TEST_F(SeriesTest, TheOverviewOfEverySeriesLeavesOutOneDeniedSinceTheMenuWasMade)
{
    struct Kind {
        const char *array, *numbering, *table, *code, *document;
        std::function<platform::forms::FlexGrid *()> grid;
    };
    const auto shownGrid = [](auto *w) -> platform::forms::FlexGrid * {
        if (!w)
            return nullptr;
        w->completeFill();
        return &w->flgGrid;
    };
    const std::vector<Kind> kinds = {
        {"mnuPreVyfRada", "CislovatFa", "S_FaRady", "vf.B2",
         "Insert into F_VyfA (Inter, Smer, Rok, Faktura, FaRada, TypFa, DruhFa, Kc, ZalohaKc, Zaplaceno, Mena, Kurz, DVystav, "
         "DSplat, Archiv) values (%1, 'V', 2026, '%1', '%2', 'F', 'F', 100, 0, 0, 'Kč', 1, #12/10/2026#, #12/24/2026#, False)",
         [&] { return shownGrid(testsupport::shownWindow<frmFakturyPreVyf>()); }},
        {"mnuPreDofRada", "CislovatPFa", "S_PFaRady", "pf.B2",
         "Insert into F_VyfA (Inter, Smer, Rok, Faktura, FaRada, TypFa, DruhFa, Kc, ZalohaKc, Zaplaceno, Mena, Kurz, DVystav, "
         "DSplat, Archiv) values (%1, 'P', 2026, '%1', '%2', 'F', 'F', 100, 0, 0, 'Kč', 1, #12/10/2026#, #12/24/2026#, False)",
         [&] { return shownGrid(testsupport::shownWindow<frmFakturyPreVyf>()); }},
        {"mnuPreObjRada", "CislovatObj", "S_ObjRady", "ob.B2",
         "Insert into F_ObjA (Inter, Strana, Rok, Obj, ObjRada) values (%1, 1, 2026, '%1', '%2')",
         [&] { return shownGrid(testsupport::shownWindow<frmObjednavkyPre>()); }},
        {"mnuPreZakRada", "CislovatZak", "S_ZakRady", "za.B2",
         "Insert into F_ObjA (Inter, Strana, Rok, Obj, ObjRada) values (%1, 0, 2026, '%1', '%2')",
         [&] { return shownGrid(testsupport::shownWindow<frmObjednavkyPre>()); }},
    };
    for (const Kind &k : kinds) {
        SCOPED_TRACE(k.array);
        exec(QStringLiteral("Delete * from S_Prist"));
        exec(QStringLiteral("Update S_Param set %1=true").arg(QLatin1String(k.numbering)));
        series(QString::fromLatin1(k.table), QStringLiteral("A1"), QStringLiteral("A"), 1);
        series(QString::fromLatin1(k.table), QStringLiteral("B2"), QStringLiteral("A"), 2);
        exec(QString::fromUtf8(k.document).arg(QStringLiteral("501"), QStringLiteral("A1")));
        exec(QString::fromUtf8(k.document).arg(QStringLiteral("502"), QStringLiteral("B2")));
        open();
        window->resize(1366, 768);
        window->show();
        platform::forms::DoEvents();
        platform::forms::MenuItem &every = window->array(QString::fromLatin1(k.array))(0);
        ASSERT_TRUE(every.Caption().startsWith(QStringLiteral("Všechny ")) &&
                    !every.Caption().contains(QStringLiteral("přístupné")))
            << every.Caption().toStdString();
        const auto listed = [&] {
            every.action()->trigger();
            platform::forms::DoEvents();
            platform::forms::FlexGrid *g = k.grid();
            return g ? g->Rows() - g->FixedRows() : -1;
        };
        EXPECT_EQ(listed(), 2) << "both series while neither is denied";
        const QString code = QString::fromLatin1(k.code);
        ASSERT_TRUE(testsupport::RunOnAnotherStation(file, [code](platform::db::Database &db) {
            db.Execute(QStringLiteral("Insert into S_Prist (Login, KodFunkce) values ('jana', '%1')").arg(code),
                       platform::db::dbFailOnError);
        }));
        EXPECT_EQ(listed(), 1) << "the series denied since is left out";
        close();
        exec(QStringLiteral("Delete * from %1").arg(QLatin1String(k.table)));
        exec(QStringLiteral("Delete * from F_VyfA"));
        exec(QStringLiteral("Delete * from F_ObjA"));
    }
}

// The erase resets the numbering and its series: the menus show the plain item at once.
TEST_F(SeriesTest, ErasedInvoicesAndJobsLeaveTheMenusWithoutTheirSeries)
{
    exec(QStringLiteral("Update S_Param set CislovatFa=true, CislovatZak=true"));
    series(QStringLiteral("S_FaRady"), QStringLiteral("A1"), QStringLiteral("A"), 1);
    series(QStringLiteral("S_FaRady"), QStringLiteral("B2"), QStringLiteral("A"), 2);
    series(QStringLiteral("S_ZakRady"), QStringLiteral("Z1"), QStringLiteral("A"), 1);
    series(QStringLiteral("S_ZakRady"), QStringLiteral("Z2"), QStringLiteral("A"), 2);
    open();
    ASSERT_TRUE(window->menu(QStringLiteral("mnuNavVyf")).Visible());
    ASSERT_TRUE(window->menu(QStringLiteral("mnuNavZak")).Visible());
    std::array<bool, frmRegistraceSetup::AreaCount> ticked{};
    ticked[frmRegistraceSetup::Vyfa] = ticked[frmRegistraceSetup::Zakazky] = true;
    ASSERT_TRUE(modMain::EraseDataAreas(ticked));
    for (const char *kind : {"Vyf", "Zak"}) {
        const QString k = QString::fromLatin1(kind);
        EXPECT_FALSE(window->menu(QStringLiteral("mnuNav") + k).Visible()) << kind;
        EXPECT_TRUE(window->menu(QStringLiteral("mnuNav") + k + QStringLiteral("1")).Visible()) << kind;
        EXPECT_FALSE(captions(window->array(QStringLiteral("mnuNav") + k + QStringLiteral("Rada"))).contains(QStringLiteral("B2")));
        EXPECT_FALSE(captions(window->array(QStringLiteral("mnuNav") + k + QStringLiteral("Rada"))).contains(QStringLiteral("Z2")));
    }
    EXPECT_FALSE(modMain::gSeriesNumbering[0]);
    EXPECT_FALSE(modMain::gSeriesNumberingJobs);
}

TEST_F(SeriesTest, TheOnlyActiveSeriesDeniedLeavesItemZeroDisabled)
{
    exec(QStringLiteral("Update S_Param set CislovatObj=true"));
    series(QStringLiteral("S_ObjRady"), QStringLiteral("O1"), QStringLiteral("A"), 1);
    deny(QStringLiteral("ob.O1"));
    open();
    EXPECT_EQ(window->menu(QStringLiteral("mnuNavObj1")).Caption(), QStringLiteral("Navedení - O1"));
    const frmMain::MenuItem &item0 = window->array(QStringLiteral("mnuNavObjRada"))(0);
    EXPECT_FALSE(item0.Enabled());
    EXPECT_EQ(item0.Caption(), QStringLiteral("O1"));
}

TEST_F(SeriesTest, NotNumberedWithThreeSeriesUsesTheSingleItem)
{
    series(QStringLiteral("S_ZakRady"), QStringLiteral("Z3"), QStringLiteral("A"), 1, QStringLiteral("B"));
    series(QStringLiteral("S_ZakRady"), QStringLiteral("Z1"), QStringLiteral("A"), 2, QStringLiteral("A"));
    series(QStringLiteral("S_ZakRady"), QStringLiteral("Z2"), QStringLiteral("A"), 1, QStringLiteral("A"));
    open();
    EXPECT_TRUE(window->menu(QStringLiteral("mnuNavZak1")).Visible());
    EXPECT_EQ(window->menu(QStringLiteral("mnuNavZak1")).Caption(), QStringLiteral("Navedení"));
    EXPECT_EQ(captions(window->array(QStringLiteral("mnuNavZakRada"))),
              (QStringList{QStringLiteral("Z2"), QStringLiteral("Z1"), QStringLiteral("Z3")}));
}

} // namespace
