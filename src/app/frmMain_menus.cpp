// The design of the main window's menus: every item with its name, caption, access
// key and state before the load, in menu order.

#include "app/frmMain.h"
#include "common/modMain_state.h"
#include "rules/userRights.h"

#include <QMenuBar>
#include <cstring>

namespace {

// Depth 0 is a top-level menu or popup; "h" hidden, "d" disabled, "c" checked,
// "a" an item array (element 0 with the caption) under the item above it.
struct DesignItem {
    int depth;
    const char *name;
    const char *caption;
    const char *flags;
};

const DesignItem kDesign[] = {
    {0, "mnuOdb", "&Organizace", ""},
    {1, "mnuNavOrg", "Navedení", ""},
    {1, "mnuPreOrg", "Přehled", ""},
    {1, "mnuPohlZav", "Pohledávky a závazky", ""},
    {1, "mo1", "-", "h"},
    {1, "mnuOrgImport", "Import organizací", "h"},

    {0, "mnuVyf", "&Vydané faktury", ""},
    {1, "mnuNavVyf1", "Navedení", ""},
    {1, "mnuNavVyf", "Navedení", "h"},
    {2, "mnuNavVyfRada", "Základní", "a"},
    {1, "mnuPreVyf", "Přehled", ""},
    {1, "mnuPreVyfR", "Přehled", "h"},
    {2, "mnuPreVyfRada", "Všechny faktury", "a"},
    {1, "mnuPohledavky", "Kniha pohledávek", ""},
    {1, "mnuRozborFak", "Rozbor fakturace", ""},
    {2, "mnuRozFakS", "Souhrnná dle odběratelů", ""},
    {2, "mnuRozFakD", "Detailní dle odběratelů", ""},
    {2, "mnuRozFakOdOb", "Dle odběratelů a období", ""},
    {2, "mnuRozFakSkOb", "Dle skupin a období", ""},
    {2, "m23", "-", ""},
    {2, "mnuRozFakZbOd", "Dle zboží a odběratelů", ""},
    {2, "mnuRozFakZbOb", "Dle zboží a období", ""},
    {2, "mnuRozFakOdZb", "Dle odběratelů a zboží", ""},
    {2, "mnuRozFakSkZb", "Dle skupin a zboží", ""},
    {1, "mnuVyfVykazPDP", "Výkaz o PDP", ""},
    {1, "mnuVyfExportUcto", "Export do účetnictví", "d"},
    {2, "mnuVyfExportMRP", "MRP účetní agendy (DOS)", ""},
    {2, "mnuVyfExportMRPWin", "MRP účetní agendy (Win)", ""},
    {2, "mnuVyfExportKastnerStereo", "Kastner Stereo", ""},
    {2, "mnuVyfExportPohoda", "Stormware Pohoda", ""},
    {1, "mnuVyfRazitko", "Tisk s razítkem", "hc"},
    {1, "m10", "-", ""},
    {1, "mnuPrijDokl", "Příjmové doklady", ""},
    {2, "mnuPrijDoklNav", "Navedení dokladu", ""},
    {2, "mnuPrijDoklPreh", "Přehled dokladů", ""},
    {1, "m17", "-", ""},
    {1, "mnuVyfDefPol", "Definované položky", ""},
    {1, "mnuKurzy", "Kurzovní lístek", ""},

    {0, "mnuDof", "&Přijaté faktury", ""},
    {1, "mnuNavDof1", "Navedení", ""},
    {1, "mnuNavDof", "Navedení", "h"},
    {2, "mnuNavDofRada", "Základní", "a"},
    {1, "mnuPreDof", "Přehled", ""},
    {1, "mnuPreDofR", "Přehled", "h"},
    {2, "mnuPreDofRada", "Všechny faktury", "a"},
    {1, "mnuZavazky", "Kniha závazků", ""},
    {1, "mnuRozborDof", "Rozbor fakturace", ""},
    {2, "mnuRozDofS", "Souhrnná fakturace", ""},
    {2, "mnuRozDofD", "Detailní fakturace", ""},
    {1, "mnuDofVykazPDP", "Výkaz o PDP", ""},
    {1, "mnuDofExportUcto", "Export do účetnictví", "d"},
    {2, "mnuDofExportMRPWin", "MRP účetní agendy (Win)", ""},
    {2, "mnuDofExportKastnerStereo", "Kastner Stereo", ""},
    {2, "mnuDofExportPohoda", "Stormware Pohoda", ""},
    {1, "mnuDofRazitko", "Tisk s razítkem", "hc"},
    {1, "m18", "-", ""},
    {1, "mnuVydDokl", "Výdajové doklady", ""},
    {2, "mnuVydDoklNav", "Navedení dokladu", ""},
    {2, "mnuVydDoklPreh", "Přehled dokladů", ""},
    {1, "m18x", "-", ""},
    {1, "mnuDofDefPol", "Definované položky", ""},
    {1, "mnuKurzyDof", "Kurzovní lístek", ""},

    {0, "mnuObj", "O&bjednávky", ""},
    {1, "mnuNavObj1", "Navedení", ""},
    {1, "mnuNavObj", "Navedení", "h"},
    {2, "mnuNavObjRada", "Základní", "a"},
    {1, "mnuPreObj", "Přehled objednávek", ""},
    {1, "mnuPreObjR", "Přehled objednávek", "h"},
    {2, "mnuPreObjRada", "Všechny objednávky", "a"},
    {1, "mnuRozborObj", "Rozbor objednávek", ""},
    {2, "mnuRozObjS", "Souhrnný dle dodavatelů", ""},
    {2, "mnuRozObjD", "Detailní dle dodavatelů", ""},
    {2, "mnuRozObjDoOb", "Dle dodavatelů a období", ""},
    {2, "m31", "-", ""},
    {2, "mnuRozObjZbDo", "Dle zboží a dodavatelů", ""},
    {2, "mnuRozObjZbOb", "Dle zboží a období", ""},
    {2, "mnuRozObjDoZb", "Dle dodavatelů a zboží", ""},
    {1, "mnuObjRazitko", "Tisk s razítkem", "hc"},
    {1, "mo2", "-", ""},
    {1, "mnuObjDefPol", "Definované položky", ""},

    {0, "mnuZak", "&Zakázky", ""},
    {1, "mnuNavZak1", "Navedení", ""},
    {1, "mnuNavZak", "Navedení", "h"},
    {2, "mnuNavZakRada", "Základní", "a"},
    {1, "mnuPreZak", "Přehled zakázek", ""},
    {1, "mnuPreZakR", "Přehled zakázek", "h"},
    {2, "mnuPreZakRada", "Všechny zakázky", "a"},
    {1, "mnuRozborZak", "Rozbor zakázek", ""},
    {2, "mnuRozZakS", "Souhrnný dle odběratelů", ""},
    {2, "mnuRozZakD", "Detailní dle odběratelů", ""},
    {2, "mnuRozZakOdOb", "Dle odběratelů a období", ""},
    {2, "m41", "-", ""},
    {2, "mnuRozZakZbOd", "Dle zboží a odběratelů", ""},
    {2, "mnuRozZakZbOb", "Dle zboží a období", ""},
    {2, "mnuRozZakOdZb", "Dle odběratelů a zboží", ""},
    {1, "mnuZakRazitko", "Tisk s razítkem", "hc"},
    {1, "mz2", "-", ""},
    {1, "mnuZakDefPol", "Definované položky", ""},

    {0, "mnuSklad", "Sk&lad", ""},
    {1, "mnuSkladCenik", "Ceník", ""},
    {1, "m33", "-", ""},
    {1, "mnuSkladStav", "Stav položek skladu", ""},
    {1, "mnuSkladPrijem", "Příjem na sklad", ""},
    {1, "mnuSkladVydej", "Výdej ze skladu", ""},
    {1, "mnuSkladPohyby", "Přehled pohybů", ""},
    {1, "m34", "-", ""},
    {1, "mnuSkladUzaverka", "Uzávěrka skladu", ""},
    {1, "mnuSkladInventura", "Inventura skladu", ""},
    {1, "mnuSkladImport", "Import položek", "d"},

    {0, "mnuCenik", "&Ceník", ""},

    {0, "mnuBanka", "B&anka", ""},
    {1, "mnuBankaPri", "Příkazy", ""},
    {2, "mnuNavPri", "Navedení", ""},
    {2, "mnuPrePri", "Přehled", ""},
    {1, "mnuBankaVyp", "Výpisy", ""},
    {2, "mnuBankaVypNav", "Načtení", ""},
    {2, "mnuBankaVypPre", "Přehled", ""},

    {0, "mnuCPrehled", "&Celkový přehled", "h"},
    {1, "mnuCPrehledVse", "Všechny záznamy", ""},
    {1, "mnuCPrehledRok", "Roční přehled", ""},
    {1, "mnuCPrehledPol", "Pololetní přehled", ""},
    {1, "mnuCPrehledCtv", "Čtvrtletní přehled", ""},
    {1, "mnuCPrehledMesM", "Minulý měsíc", ""},
    {1, "mnuCPrehledMesA", "Aktuální měsíc", ""},
    {1, "mnuCPrehledObd", "Za období", ""},
    {1, "mCP", "-", ""},
    {1, "mnuCKPrehledVse", "Kontrola - všechny záznamy", ""},
    {1, "mnuCKPrehledRok", "Kontrola - roční přehled", ""},
    {1, "mnuCKPrehledPol", "Kontrola - pololetní přehled", ""},
    {1, "mnuCKPrehledCtv", "Kontrola - čtvrtletní přehled", ""},
    {1, "mnuCKPrehledMesM", "Kontrola - minulý měsíc", ""},
    {1, "mnuCKPrehledMesA", "Kontrola - aktuální měsíc", ""},
    {1, "mnuCKPrehledObd", "Kontrola - za období", ""},

    {0, "mnuKnihaJizd", "K&niha jízd", ""},
    {1, "mnuKnihaJizdAkt", "Aktuální rok", ""},
    {1, "mnuKnihaJizdMin", "Minulá období", ""},
    {1, "mkj01", "-", ""},
    {1, "mnuDefiniceCest", "Předdefinované cesty", ""},
    {1, "mnuKnihaJizdCasy", "Používat časy", "c"},

    {0, "mnuSys", "&Systém", ""},
    {1, "mnuMajitel", "Údaje majitele", ""},
    {1, "mnuUcty", "Účty majitelele", ""},
    {1, "mnuSysM3", "-", ""},
    {1, "mnuCis", "Parametry", ""},
    {2, "mnuCisel", "Číselníky", ""},
    {2, "mnuNastav", "Nastavení", ""},
    {2, "mnuLokalizaceFa", "Lokalizace tisku", ""},
    {2, "mnuLokalizaceApp", "Lokalizace programu", ""},
    {1, "mnuDefinice", "Definice", ""},
    {2, "mnuDefiniceTextu", "Definice textů", ""},
    {2, "mnuUpominky", "Definice e-mailů", ""},
    {2, "mnuDefiniceStitku", "Definice štítků", ""},
    {2, "mnuVzoryVyf", "Vzory vydaných a přijatých faktur", ""},
    {2, "mnuVzoryObj", "Vzory objednávek a zakázek", ""},
    {1, "mnuUzi", "Uživatelé a přístupy", ""},
    {1, "mnuZmeny", "Historie změn dokladů", ""},
    {1, "mnuSysM1", "-", ""},
    {1, "mnuUdrzba", "Údržba dat", ""},
    {1, "mnuZaloha", "Záloha dat", ""},
    {1, "mnuObnova", "Obnova dat", ""},
    {1, "mnuSysM2", "-", ""},
    {1, "mnuArchivni", "Načíst archivní data", ""},
    {1, "mnuAktualni", "Načíst aktuální data", "h"},

    {0, "mnuWindow", "Fo&rmuláře", ""},
    {1, "mnuWCascade", "Kaskáda", ""},
    {1, "mnuWHorizontal", "Vodorovně", ""},
    {1, "mnuWVertical", "Svisle", ""},

    {0, "mnuAplikace", "O &programu", ""},
    {1, "mnuHelp", "Nápověda", ""},
    {1, "mnuZobrazQuickHelp", "Zobrazovat rychlou nápovědu", ""},
    {1, "mnuZobrazPruvodce", "Průvodce nastavení programu", ""},
    {1, "m16", "-", ""},
    {1, "mnuNewVer", "Kontrola nové verze programu", ""},
    {1, "mnuHistorie", "Historie změn programu", ""},
    {1, "mnuNamety", "Náměty a připomínky", ""},
    {1, "mnuApl", "O programu", ""},

    // Popups that other windows show over themselves; never in the menu bar.
    {0, "Popup_NavVyf", "Navádění faktur", "h"},
    {1, "Popup_NavVazebniObj", "Převzít údaje do vazební objednávky", "h"},
    {1, "Popup_NavVazebniVyf", "Převzít údaje do vazební faktury", "h"},
    {1, "Popup_NavVyf_m1", "-", "h"},
    {1, "Popup_NavVyf1", "Převzít údaje do faktury", "h"},
    {1, "Popup_NavVyfR", "Převzít údaje do faktury", ""},
    {2, "Popup_NavVyf_Rada", "Nečíslované", "a"},
    {0, "Popup_NavObj", "Navádění objednávek", "h"},
    {1, "Popup_NavObj_Rada", "Nečíslované", "a"},
    {0, "Popup_NavZak", "Navádění zakázek", "h"},
    {1, "Popup_NavZak_Rada", "Nečíslované", "a"},
    {0, "Popup_Vzory", "Vzory", "h"},
    {1, "PopVzory_akt", "Aktualizace vzoru", ""},
    {1, "PopVzory_pro", "Prohlížení vzoru", ""},
    {1, "PopVzory_zru", "Zrušení vzoru", ""},
    {0, "Popup_Fce", "Funkce", "h"},
    {1, "mnuPolozka", "Položka", "d"},
    {1, "m6", "-", ""},
    {1, "mnuVyber", "Vybrat", ""},
    {1, "mnuUpravVyber", "Upravit výběr", ""},
    {1, "mnuMinulyVyber", "Minulý výběr", ""},
    {1, "mnuZrusVyber", "Zrušit výběr", ""},
    {1, "mnuVyhledat", "Vyhledat v textu", ""},
    {1, "mnuTridit", "Třídit více sloupců", ""},
    {1, "m81", "-", ""},
    {1, "mnuHideCol", "Skrýt sloupec", ""},
    {1, "mnuSirkyFlg", "Obnovit šířku sloupců", ""},
    {1, "m7", "-", ""},
    {1, "mnuSumaFlg", "Suma", "d"},
    {1, "mnuTiskFlg", "Tisk přehledu", ""},
    {1, "mnuTiskVykaz", "Tisk výkazu", "h"},
    {1, "mnuTiskFaHr", "Hromadný tisk faktur", "h"},
    {1, "mnuExportFlg", "Export přehledu", ""},
    {2, "mnuExportFlgTXT", "Export do TXT", ""},
    {2, "mnuExportFlgCSV", "Export do CSV", ""},
    {2, "mnuExportFlgXLS", "Export do Excel", ""},
    {2, "mnuExportFlgOOc", "Export do Open Office", ""},
    {1, "mnuObnovFlg", "Obnovení přehledu", ""},
};

} // namespace

void frmMain::buildMenus()
{
    std::vector<MenuItem *> parents;
    for (const DesignItem &d : kDesign) {
        const QString name = QString::fromLatin1(d.name);
        const QString caption = QString::fromUtf8(d.caption);
        auto flag = [&d](char f) { return std::strchr(d.flags, f) != nullptr; };
        parents.resize(size_t(d.depth));
        if (flag('a')) {
            auto a = std::make_unique<MenuArray>(*parents.back(), name, caption);
            arrays_[name] = a.get();
            ownedArrays_.push_back(std::move(a));
            continue;
        }
        std::unique_ptr<MenuItem> m = d.depth == 0 ? std::make_unique<MenuItem>(*form_, name, caption)
                                                   : std::make_unique<MenuItem>(*parents.back(), name, caption);
        if (flag('h'))
            m->setVisible(false);
        if (flag('d'))
            m->setEnabled(false);
        if (flag('c'))
            m->setChecked(true);
        items_[name] = m.get();
        if (d.depth == 0)
            top_.push_back(m.get());
        parents.push_back(m.get());
        owned_.push_back(std::move(m));
    }
    // The menu bar holds the menus; the popups stay out of it.
    for (MenuItem *m : top_)
        if (!m->Name().startsWith(QLatin1String("Popup_")))
            menuBar()->addAction(m->action());
}

frmMain::MenuItem &frmMain::menu(const QString &name) const
{
    auto it = items_.find(name);
    if (it == items_.end())
        qFatal("frmMain has no menu item %s", qPrintable(name));
    return *it->second;
}

frmMain::MenuArray &frmMain::array(const QString &name) const
{
    auto it = arrays_.find(name);
    if (it == arrays_.end())
        qFatal("frmMain has no menu array %s", qPrintable(name));
    return *it->second;
}

bool frmMain::allowed(const MenuItem &item) const
{
    for (const MenuItem *m = &item; m; m = m->parent())
        if (!m->Enabled())
            return false;
    return true;
}

bool frmMain::commandAllowed(const MenuItem &item) const
{
    if (!allowed(item))
        return false;
    for (const MenuItem *m = &item; m; m = m->parent())
        for (const QString &code : modMain::MenuItemRights(m->Name()))
            if (!modMain::AllowedAtClick(code, modMain::gAppTitle))
                return false;
    return true;
}

void frmMain::onClick(const QString &name, std::function<void()> fn)
{
    MenuItem &item = menu(name);
    item.Click = [this, &item, fn = std::move(fn)] {
        if (commandAllowed(item))
            fn();
    };
}
