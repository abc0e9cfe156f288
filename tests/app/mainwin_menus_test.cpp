#include "mainwin_fixture.h"

#include "app/frmMenu.h"
#include "common/modMain.h"
#include "organisations/frmOrganizacePre.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <gtest/gtest.h>

using namespace mainwintest;

namespace {

// name, caption, visible at start (Tarvolin, no warehouse, no marker file)
struct Expected {
    const char *name;
    const char *caption;
    bool visible;
};

void expectMenu(frmMain &w, const char *top, std::initializer_list<Expected> items)
{
    const frmMain::MenuItem &m = w.menu(QString::fromLatin1(top));
    std::vector<const frmMain::MenuItem *> children(m.children().begin(), m.children().end());
    ASSERT_EQ(children.size(), items.size()) << top;
    size_t i = 0;
    for (const Expected &e : items) {
        const frmMain::MenuItem &c = *children[i++];
        EXPECT_EQ(c.Name(), QString::fromLatin1(e.name)) << top << " #" << i;
        EXPECT_EQ(c.Caption(), QString::fromUtf8(e.caption)) << e.name;
        EXPECT_EQ(c.Visible(), e.visible) << e.name;
    }
}

class MenusTest : public MainWindowTest {};

TEST_F(MenusTest, TopLevelMenusInOrderWithTheVariantsMenus)
{
    for (const char *title : {"Tarvolin", "Skelomar"}) {
        frmMain &w = open(QString::fromLatin1(title));
        const bool skelomar = QLatin1String(title) == QLatin1String("Skelomar");
        const std::vector<std::tuple<const char *, const char *, bool>> expected = {
            {"mnuOdb", "&Organizace", true},        {"mnuVyf", "&Vydané faktury", true},
            {"mnuDof", "&Přijaté faktury", true},   {"mnuObj", "O&bjednávky", true},
            {"mnuZak", "&Zakázky", true},           {"mnuSklad", "Sk&lad", false},
            {"mnuCenik", "&Ceník", true},           {"mnuBanka", "B&anka", true},
            {"mnuCPrehled", "&Celkový přehled", skelomar}, {"mnuKnihaJizd", "K&niha jízd", true},
            {"mnuSys", "&Systém", true},            {"mnuWindow", "Fo&rmuláře", true},
            {"mnuAplikace", "O &programu", true},
        };
        std::vector<frmMain::MenuItem *> bar;
        for (auto *m : w.topMenus())
            if (!m->Name().startsWith(QLatin1String("Popup_")))
                bar.push_back(m);
        ASSERT_EQ(bar.size(), expected.size());
        for (size_t i = 0; i < bar.size(); ++i) {
            EXPECT_EQ(bar[i]->Name(), QString::fromLatin1(std::get<0>(expected[i])));
            EXPECT_EQ(bar[i]->Caption(), QString::fromUtf8(std::get<1>(expected[i])));
            EXPECT_EQ(bar[i]->Visible(), std::get<2>(expected[i])) << title << " " << std::get<0>(expected[i]);
        }
        close();
    }
}

TEST_F(MenusTest, DocumentMenus)
{
    // A firm with reverse charge: its reports show.
    exec(QStringLiteral("Update F_Majitel1 set PDP=1"));
    frmMain &w = open();
    expectMenu(w, "mnuOdb", {{"mnuNavOrg", "Navedení", true}, {"mnuPreOrg", "Přehled", true},
                             {"mnuPohlZav", "Pohledávky a závazky", true}, {"mo1", "-", false},
                             {"mnuOrgImport", "Import organizací", false}});
    expectMenu(w, "mnuVyf", {{"mnuNavVyf1", "Navedení", true}, {"mnuNavVyf", "Navedení", false},
                             {"mnuPreVyf", "Přehled", true}, {"mnuPreVyfR", "Přehled", false},
                             {"mnuPohledavky", "Kniha pohledávek", true}, {"mnuRozborFak", "Rozbor fakturace", true},
                             {"mnuVyfVykazPDP", "Výkaz o PDP", true}, {"mnuVyfExportUcto", "Export do účetnictví", true},
                             {"mnuVyfRazitko", "Tisk s razítkem", false}, {"m10", "-", true},
                             {"mnuPrijDokl", "Příjmové doklady", true}, {"m17", "-", true},
                             {"mnuVyfDefPol", "Definované položky", true}, {"mnuKurzy", "Kurzovní lístek", true}});
    expectMenu(w, "mnuRozborFak", {{"mnuRozFakS", "Souhrnná dle odběratelů", true}, {"mnuRozFakD", "Detailní dle odběratelů", true},
                                   {"mnuRozFakOdOb", "Dle odběratelů a období", true}, {"mnuRozFakSkOb", "Dle skupin a období", true},
                                   {"m23", "-", true}, {"mnuRozFakZbOd", "Dle zboží a odběratelů", true},
                                   {"mnuRozFakZbOb", "Dle zboží a období", true}, {"mnuRozFakOdZb", "Dle odběratelů a zboží", true},
                                   {"mnuRozFakSkZb", "Dle skupin a zboží", true}});
    expectMenu(w, "mnuVyfExportUcto", {{"mnuVyfExportMRP", "MRP účetní agendy (DOS)", true},
                                       {"mnuVyfExportMRPWin", "MRP účetní agendy (Win)", true},
                                       {"mnuVyfExportKastnerStereo", "Kastner Stereo", true},
                                       {"mnuVyfExportPohoda", "Stormware Pohoda", true}});
    expectMenu(w, "mnuDof", {{"mnuNavDof1", "Navedení", true}, {"mnuNavDof", "Navedení", false},
                             {"mnuPreDof", "Přehled", true}, {"mnuPreDofR", "Přehled", false},
                             {"mnuZavazky", "Kniha závazků", true}, {"mnuRozborDof", "Rozbor fakturace", true},
                             {"mnuDofVykazPDP", "Výkaz o PDP", true}, {"mnuDofExportUcto", "Export do účetnictví", true},
                             {"mnuDofRazitko", "Tisk s razítkem", false}, {"m18", "-", true},
                             {"mnuVydDokl", "Výdajové doklady", true}, {"m18x", "-", true},
                             {"mnuDofDefPol", "Definované položky", true}, {"mnuKurzyDof", "Kurzovní lístek", true}});
    expectMenu(w, "mnuObj", {{"mnuNavObj1", "Navedení", true}, {"mnuNavObj", "Navedení", false},
                             {"mnuPreObj", "Přehled objednávek", true}, {"mnuPreObjR", "Přehled objednávek", false},
                             {"mnuRozborObj", "Rozbor objednávek", true}, {"mnuObjRazitko", "Tisk s razítkem", false},
                             {"mo2", "-", true}, {"mnuObjDefPol", "Definované položky", true}});
    expectMenu(w, "mnuZak", {{"mnuNavZak1", "Navedení", true}, {"mnuNavZak", "Navedení", false},
                             {"mnuPreZak", "Přehled zakázek", true}, {"mnuPreZakR", "Přehled zakázek", false},
                             {"mnuRozborZak", "Rozbor zakázek", true}, {"mnuZakRazitko", "Tisk s razítkem", false},
                             {"mz2", "-", true}, {"mnuZakDefPol", "Definované položky", true}});
    expectMenu(w, "mnuBanka", {{"mnuBankaPri", "Příkazy", true}, {"mnuBankaVyp", "Výpisy", true}});
    expectMenu(w, "mnuBankaVyp", {{"mnuBankaVypNav", "Načtení", true}, {"mnuBankaVypPre", "Přehled", true}});
}

TEST_F(MenusTest, StockSystemWindowApplicationAndLogBookMenus)
{
    exec(QStringLiteral("Update S_Param set EvidenceSkladu=true"));
    frmMain &w = open(QStringLiteral("Skelomar"));
    EXPECT_TRUE(w.menu(QStringLiteral("mnuSklad")).Visible());
    EXPECT_FALSE(w.menu(QStringLiteral("mnuCenik")).Visible());
    expectMenu(w, "mnuSklad", {{"mnuSkladCenik", "Ceník", true}, {"m33", "-", true},
                               {"mnuSkladStav", "Stav položek skladu", true}, {"mnuSkladPrijem", "Příjem na sklad", true},
                               {"mnuSkladVydej", "Výdej ze skladu", true}, {"mnuSkladPohyby", "Přehled pohybů", true},
                               {"m34", "-", true}, {"mnuSkladUzaverka", "Uzávěrka skladu", true},
                               {"mnuSkladInventura", "Inventura skladu", true}, {"mnuSkladImport", "Import položek", true}});
    expectMenu(w, "mnuSys", {{"mnuMajitel", "Údaje majitele", true}, {"mnuUcty", "Účty majitelele", true},
                             {"mnuSysM3", "-", true}, {"mnuCis", "Parametry", true}, {"mnuDefinice", "Definice", true},
                             {"mnuUzi", "Uživatelé a přístupy", true}, {"mnuZmeny", "Historie změn dokladů", true},
                             {"mnuSysM1", "-", true}, {"mnuUdrzba", "Údržba dat", true}, {"mnuZaloha", "Záloha dat", true},
                             {"mnuObnova", "Obnova dat", true}, {"mnuSysM2", "-", true},
                             {"mnuArchivni", "Načíst archivní data", true}, {"mnuAktualni", "Načíst aktuální data", false}});
    expectMenu(w, "mnuCis", {{"mnuCisel", "Číselníky", true}, {"mnuNastav", "Nastavení", true},
                             {"mnuLokalizaceFa", "Lokalizace tisku", true}, {"mnuLokalizaceApp", "Lokalizace programu", true}});
    expectMenu(w, "mnuWindow", {{"mnuWCascade", "Kaskáda", true}, {"mnuWHorizontal", "Vodorovně", true},
                                {"mnuWVertical", "Svisle", true}});
    expectMenu(w, "mnuAplikace", {{"mnuHelp", "Nápověda", true}, {"mnuZobrazQuickHelp", "Zobrazovat rychlou nápovědu", true},
                                  {"mnuZobrazPruvodce", "Průvodce nastavení programu", true}, {"m16", "-", true},
                                  {"mnuNewVer", "Kontrola nové verze programu", true},
                                  {"mnuHistorie", "Historie změn programu", true}, {"mnuNamety", "Náměty a připomínky", true},
                                  {"mnuApl", "O programu", true}});
    expectMenu(w, "mnuKnihaJizd", {{"mnuKnihaJizdAkt", "Aktuální rok", true}, {"mnuKnihaJizdMin", "Minulá období", true},
                                   {"mkj01", "-", true}, {"mnuDefiniceCest", "Předdefinované cesty", true},
                                   {"mnuKnihaJizdCasy", "Používat časy", true}});
    EXPECT_TRUE(w.menu(QStringLiteral("mnuCPrehled")).Visible());
    EXPECT_FALSE(w.menu(QStringLiteral("mnuKnihaJizdCasy")).Checked());  // KJCasy left out of the row: No
    // The haulage link items after the issued-invoice build.
    EXPECT_TRUE(w.menu(QStringLiteral("Popup_NavVazebniObj")).Visible());
    EXPECT_TRUE(frmMenu::instance().item(QStringLiteral("PopObj_NajdiCP")).Visible());
}

TEST_F(MenusTest, MarkerFileShowsOrganisationImportAndStampFollowsSettings)
{
    folder().write(QStringLiteral("zuqcz175.inf"), QByteArray());
    exec(QStringLiteral("Update S_Param set JednotneLogo=true, Razitko='razitko.bmp'"));
    modMain::SaveSettingValue(QStringLiteral("DofRaz"), QString());
    frmMain &w = open();
    EXPECT_TRUE(w.menu(QStringLiteral("mo1")).Visible());
    EXPECT_TRUE(w.menu(QStringLiteral("mnuOrgImport")).Visible());
    for (const char *n : {"mnuVyfRazitko", "mnuDofRazitko", "mnuObjRazitko", "mnuZakRazitko"})
        EXPECT_TRUE(w.menu(QString::fromLatin1(n)).Visible()) << n;
    EXPECT_TRUE(w.menu(QStringLiteral("mnuVyfRazitko")).Checked());   // never stored
    EXPECT_FALSE(w.menu(QStringLiteral("mnuDofRazitko")).Checked());  // stored empty
    w.menu(QStringLiteral("mnuVyfRazitko")).trigger();
    EXPECT_FALSE(w.menu(QStringLiteral("mnuVyfRazitko")).Checked());
    EXPECT_EQ(modMain::GetSettingValue(QStringLiteral("VyfRaz"), QStringLiteral("?")), QStringLiteral("0"));
}

} // namespace

#include "rules/modMain_locks.h"
#include "common/modFilter.h"
#include "platform/db/dao.h"
#include "printing/frmTisk.h"
#include "platform/forms/modaldriver.h"
#include "platform/forms/overview.h"

namespace {

class CommandsTest : public MainWindowTest {};

TEST_F(CommandsTest, BuiltItemsOpenTheirWindowsAndRightsHoldOnThePopupRoad)
{
    frmMain &w = open();
    platform::forms::ModalScript script;
    script.on(QStringLiteral("frmQuickHelp"), [](platform::forms::Form &f) { f.Hide(); });
    script.on(QStringLiteral("frmOrganizaceAkt"), [](platform::forms::Form &f) { f.Hide(); });
    script.on(QStringLiteral("frmLogo"), [](platform::forms::Form &f) { f.Hide(); });
    w.menu(QStringLiteral("mnuNavOrg")).trigger();
    w.menu(QStringLiteral("mnuApl")).trigger();
    EXPECT_TRUE(script.opened().contains(QStringLiteral("frmOrganizaceAkt")));
    EXPECT_TRUE(script.opened().contains(QStringLiteral("frmLogo")));
    // The organisation overview opens as a child window of the main window.
    w.menu(QStringLiteral("mnuPreOrg")).trigger();
    {
        QPointer<frmOrganizacePre> pre = frmOrganizacePre::existing();
        ASSERT_TRUE(pre);
        EXPECT_TRUE(pre->isLoaded());
        EXPECT_TRUE(pre->subWindow());
        EXPECT_EQ(pre->Caption(), QStringLiteral("Přehled organizací"));
        pre->Unload();
        platform::forms::DoEvents();
    }
    // The organisation import opens modeless; its download waits for its timer.
    w.menu(QStringLiteral("mnuOrgImport")).trigger();
    {
        QPointer<platform::forms::Form> imp;
        for (platform::forms::Form *f : platform::forms::Form::loadedForms())
            if (f->Name() == QStringLiteral("frmOrganizaceImport"))
                imp = f;
        ASSERT_TRUE(imp);
        EXPECT_FALSE(imp->isModal());
        EXPECT_EQ(imp->Caption(), QStringLiteral("Import údajů"));
        EXPECT_EQ(platform::forms::mousePointer(), platform::forms::vbHourglass);
        imp->Unload();
        platform::forms::DoEvents();
        EXPECT_EQ(platform::forms::mousePointer(), platform::forms::vbDefault);
    }
    // The program's history and suggestions pages open in the user's browser.
    w.menu(QStringLiteral("mnuHistorie")).trigger();
    w.menu(QStringLiteral("mnuNamety")).trigger();
    ASSERT_EQ(services.opened.size(), 2);
    script.on(QStringLiteral("frmCiselnik"), [](platform::forms::Form &f) {
        // The code lists open under their function lock.
        EXPECT_EQ(apptest::countRows(modMain::gDatabase->Name(), QStringLiteral("select * from s_kont where aplkod='CI'")), 1);
        f.Hide();
    });
    services.msgBoxAnswers.enqueue(platform::vbOK);  // the editor's note on closing
    w.menu(QStringLiteral("mnuCisel")).trigger();
    EXPECT_TRUE(script.opened().contains(QStringLiteral("frmCiselnik")));
    // The print window reads the stamp switches' check marks.
    w.menu(QStringLiteral("mnuVyfRazitko")).setChecked(true);
    w.menu(QStringLiteral("mnuObjRazitko")).setChecked(false);
    EXPECT_TRUE(frmTisk::mainInvoiceStampTicked());
    EXPECT_FALSE(frmTisk::mainOrderStampTicked());

    // An overview's header menu: "Suma" disabled (a text column) is chosen and does nothing,
    // "Zrušit výběr" reaches the overview.
    struct Overview : platform::forms::Form, platform::forms::OverviewWindow {
        Overview() : Form(QStringLiteral("frmTestPre")) {}
        int sums = 0, cancels = 0;
        void Suma() override { ++sums; }
        void ZrusVyber() override { ++cancels; }
    } overview;
    platform::forms::filterSortState().gFilterForm = &overview;
    script.onPopup(QStringLiteral("Popup_Fce"), QStringLiteral("mnuSumaFlg"));
    w.popup(QStringLiteral("Název"), false);
    EXPECT_EQ(overview.sums, 0);
    EXPECT_EQ(w.menu(QStringLiteral("mnuPolozka")).Caption(), QStringLiteral("Název"));
    EXPECT_FALSE(w.menu(QStringLiteral("mnuMinulyVyber")).Enabled());
    script.onPopup(QStringLiteral("Popup_Fce"), QStringLiteral("mnuZrusVyber"));
    w.popup(QStringLiteral("Název"), true);
    EXPECT_EQ(overview.cancels, 1);
    platform::forms::filterSortState().gFilterForm = nullptr;
}

TEST_F(CommandsTest, ADeniedNewOrganisationOpensNothing)
{
    exec(QStringLiteral("Insert into S_Prist (Login, KodFunkce) values ('jana', 'AktOdb')"));
    frmMain &w = open();
    platform::forms::ModalScript script;
    w.menu(QStringLiteral("mnuNavOrg")).trigger();
    EXPECT_TRUE(script.opened().isEmpty());
}

} // namespace

namespace {

TEST_F(CommandsTest, WindowMenuArrangesTheChildWindows)
{
    frmMain &w = open();
    w.resize(800, 600);
    w.show();
    QPointer<platform::forms::Form> a = new platform::forms::Form(QStringLiteral("frmA"));
    QPointer<platform::forms::Form> b = new platform::forms::Form(QStringLiteral("frmB"));
    for (auto *f : {a.data(), b.data()}) {
        f->setMdiChild(true);
        f->Show();
    }
    w.menu(QStringLiteral("mnuWVertical")).trigger();
    EXPECT_EQ(a->subWindow()->y(), b->subWindow()->y());
    EXPECT_NE(a->subWindow()->x(), b->subWindow()->x());
    w.menu(QStringLiteral("mnuWHorizontal")).trigger();
    EXPECT_EQ(a->subWindow()->x(), b->subWindow()->x());
    EXPECT_NE(a->subWindow()->y(), b->subWindow()->y());
    a->Unload();
    b->Unload();
    platform::forms::DoEvents();
}

} // namespace
