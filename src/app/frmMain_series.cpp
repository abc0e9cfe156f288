// The numbering-series menus of issued and received invoices, orders and jobs: one
// item per series, or the single item when one series is active or the kind is not
// numbered by series.

#include "app/frmMain.h"
#include "app/frmMenu.h"

#include "common/modMain.h"
#include "platform/db/dao.h"
#include "rules/userRights.h"

using platform::forms::MenuArray;
using platform::forms::MenuItem;
using namespace modMain;

namespace {

struct SeriesKind {
    QString table;       // S_FaRady ...
    QString prefix;      // 'vf.' ...
    bool numbering;
    QString allItems;    // "Všechny faktury"
    QString allAllowed;  // "Všechny přístupné faktury"
    QString firstGroup;  // group of the first-run series
    QString single, submenu, array;           // new document in frmMain
    QString overview, overviewSub, overviewArray;
    QString listAll;     // overview list, no denied series
    QString listAllowed; // the same, some denied: the text before the login literal
    QString column;      // column of the overview list
    int *offered;        // the run's count of the new-document series (gSeriesOffered...)
};

QString lit(const QString &s) { return ToSqlLiteral(platform::Variant(s)); }

std::unique_ptr<platform::db::Recordset> openOrNull(const QString &sql)
{
    try {
        return gDatabase->OpenRecordset(sql, platform::db::dbOpenSnapshot);
    } catch (const platform::VbError &) {
        return nullptr;
    }
}

void clearArray(MenuArray &a)
{
    for (int i = a.UBound(); i >= 1; --i)
        if (a.exists(i))
            a.unload(i);
}

void setItem(MenuItem &m, const QString &caption)
{
    m.setVisible(true);
    m.setEnabled(true);
    m.setCaption(caption);
    m.setTag(QStringLiteral("J"));
}

// Steps shared by the four kinds; the popups of frmMain and frmMenu that a kind has
// are passed in.
struct Popups {
    std::vector<MenuArray *> newArrays;         // after the frmMain array, in order
    std::vector<MenuItem *> singles, submenus;  // shown / hidden by the layout
    std::vector<std::pair<MenuItem *, MenuItem *>> taggedPairs;  // single, submenu with Tag "1"/"0"
};

// Which of the two layouts shows: the single items, or the sub-menus of series (the
// shown one of each tagged pair has the Tag "1").
void showLayout(frmMain &w, const SeriesKind &k, const Popups &p, bool single)
{
    for (const QString &name : {k.single, k.overview})
        w.menu(name).setVisible(single);
    for (const QString &name : {k.submenu, k.overviewSub})
        w.menu(name).setVisible(!single);
    for (MenuItem *m : p.singles)
        m->setVisible(single);
    for (MenuItem *m : p.submenus)
        m->setVisible(!single);
    for (auto &[one, sub] : p.taggedPairs) {
        one->setVisible(single);
        one->setTag(single ? QStringLiteral("1") : QStringLiteral("0"));
        sub->setVisible(!single);
        sub->setTag(single ? QStringLiteral("0") : QStringLiteral("1"));
    }
}

// One item for new documents (one series, or the kind not numbered by series); the
// overview menu without series.
void showSingleLayout(frmMain &w, const SeriesKind &k, const Popups &p, const std::vector<MenuArray *> &newArrays,
                      const QString &singleName)
{
    showLayout(w, k, p, true);
    MenuItem &single = w.menu(k.single);
    single.setTag(QStringLiteral("J"));
    single.setCaption(!singleName.isEmpty() && k.numbering
                          ? TranslateText(QStringLiteral("Navedení")) + QStringLiteral(" - ") + singleName
                          : TranslateText(QStringLiteral("Navedení")));
    for (MenuArray *a : newArrays) {
        MenuItem &m0 = (*a)(0);
        m0.setVisible(true);
        m0.setCaption(singleName.isEmpty() ? TranslateText(QStringLiteral("Základní")) : singleName);
        m0.setTag(QStringLiteral("J"));
    }
}

// A sub-menu of series for new documents, and the overview menu of the series the
// login may see.
void showSeriesLayout(frmMain &w, const SeriesKind &k, const Popups &p, MenuArray &preArray, const QString &login)
{
    showLayout(w, k, p, false);
    MenuItem &all = preArray(0);
    all.setVisible(true);
    all.setCaption(TranslateText(k.allItems));
    all.setTag(QStringLiteral("J"));
    const QString restricted = k.listAllowed + login +
                               QStringLiteral(") Order by Skupina, Tridit, NazevRady");
    QString list = restricted;
    if (AnySeriesDenied(k.prefix))
        all.setCaption(TranslateText(k.allAllowed));
    else
        list = k.listAll;
    if (auto rs = openOrNull(list)) {
        try {
            for (int i = 1; !rs->EOF(); rs->MoveNext(), ++i)
                setItem(preArray.load(i), rs->Fields(k.column).Value().toString());
        } catch (const platform::VbError &) {
        }
    }
}

void build(const SeriesKind &k, Popups p)
{
    frmMain *w = frmMain::instance();
    if (!w)
        return;
    MenuArray &navArray = w->array(k.array);
    MenuArray &preArray = w->array(k.overviewArray);
    // However the build ends, the run knows how many series the menu now offers.
    struct Counted {
        MenuArray &menu;
        int *count;
        ~Counted() { *count = menu.count(); }
    } counted{navArray, k.offered};
    std::vector<MenuArray *> newArrays{&navArray};
    newArrays.insert(newArrays.end(), p.newArrays.begin(), p.newArrays.end());

    // Steps 1 to 3: a failure here goes to the caller.
    for (MenuArray *a : newArrays)
        clearArray(*a);
    clearArray(preArray);
    // A first run makes the basic series before the table is read, so that this run's
    // layout and editors already see it as the one active series. Only when no other
    // station has just made it; its first document is number 1, as 0 reads as no number.
    bool made = false;
    try {
        if (gDatabase->OpenRecordset(QStringLiteral("Select nazevrady from ") + k.table, platform::db::dbOpenSnapshot)->EOF()) {
            const QString name = TranslateText(QStringLiteral("Základní"));
            gDatabase->Execute(QStringLiteral("Insert into ") + k.table +
                               QStringLiteral(" (nazevrady, cislo, skupina, zakaz) select ") + lit(name) + QStringLiteral(", 1, ") +
                               lit(TranslateText(k.firstGroup)) + QStringLiteral(", 'A' from s_param where not exists (select * from ") +
                               k.table + QStringLiteral(" where nazevrady=") + lit(name) + QStringLiteral(")"));
            made = true;
        }
    } catch (const platform::VbError &) {
    }
    gDatabase->Execute(QStringLiteral("Update ") + k.table + QStringLiteral(" set zakaz='A' where zakaz='' or zakaz is null"));
    QString singleName;
    {
        auto rs = gDatabase->OpenRecordset(QStringLiteral("select nazevrady from ") + k.table +
                                               QStringLiteral(" where zakaz='A' Order by Skupina, Tridit, NazevRady"),
                                           platform::db::dbOpenSnapshot);
        if (!rs->EOF()) {
            const QString first = rs->Fields(0).Value().toString();
            rs->MoveNext();
            if (rs->EOF())
                singleName = first;
        }
    }
    const QString login = lit(gUserLogin);
    if (!singleName.isEmpty() || !k.numbering)
        showSingleLayout(*w, k, p, newArrays, singleName);
    else
        showSeriesLayout(*w, k, p, preArray, login);

    // Step 7: the new-document list; the run that made the basic series lists the table.
    std::unique_ptr<platform::db::Recordset> list;
    try {
        if (made) {
            list = openOrNull(QStringLiteral("Select nazevrady from ") + k.table + QStringLiteral(" order by Skupina, Tridit, NazevRady"));
        } else {
            list = openOrNull(QStringLiteral("Select nazevrady from ") + k.table + QStringLiteral(" where zakaz='A' and '") +
                              k.prefix + QStringLiteral("'+nazevrady not in (select kodfunkce from s_prist where login=") +
                              login + QStringLiteral(") order by Skupina, Tridit, NazevRady"));
        }
    } catch (const platform::VbError &) {
        list.reset();
    }
    bool any = false;
    if (list) {
        try {
            for (int i = 0; !list->EOF(); list->MoveNext(), ++i) {
                const QString name = list->Fields(QStringLiteral("NazevRady")).Value().toString();
                for (MenuArray *a : newArrays)
                    setItem(i == 0 ? (*a)(0) : a->load(i), name);
                any = true;
            }
        } catch (const platform::VbError &) {
        }
    }
    if (!any)
        navArray(0).setEnabled(false);
    w->applyUnbuilt();
}

} // namespace

namespace modMain {

void BuildIssuedInvoiceSeriesMenus()
{
    frmMain *w = frmMain::instance();
    if (!w)
        return;
    frmMenu &h = frmMenu::instance();
    SeriesKind k{QStringLiteral("S_FaRady"), QStringLiteral("vf."), gSeriesNumbering[0],
                 QStringLiteral("Všechny faktury"), QStringLiteral("Všechny přístupné faktury"),
                 QStringLiteral("Vydané faktury"), QStringLiteral("mnuNavVyf1"), QStringLiteral("mnuNavVyf"),
                 QStringLiteral("mnuNavVyfRada"), QStringLiteral("mnuPreVyf"), QStringLiteral("mnuPreVyfR"),
                 QStringLiteral("mnuPreVyfRada"),
                 QStringLiteral("select distinct farada from f_vyfa where smer='V' and farada<>'' union select nazevrady "
                                "from s_farady where zakaz<>'Z' order by farada"),
                 QStringLiteral("select nazevrady as farada from s_farady where zakaz<>'Z' and 'vf.'+nazevrady not in "
                                "(select kodfunkce from s_prist where login="),
                 QStringLiteral("FaRada"), &gSeriesOffered[0]};
    Popups p;
    p.newArrays = {&h.array(QStringLiteral("PopObj_NewVyfRada")), &h.array(QStringLiteral("PopEO_NewVyfRada")),
                   &w->array(QStringLiteral("Popup_NavVyf_Rada")), &h.array(QStringLiteral("PopVF_DDPPRada")),
                   &h.array(QStringLiteral("PopVF_KonFaRada"))};
    p.singles = {&h.item(QStringLiteral("PopObj_NewVyf1")), &h.item(QStringLiteral("PopEO_NewVyf1")),
                 &w->menu(QStringLiteral("Popup_NavVyf1"))};
    p.submenus = {&h.item(QStringLiteral("PopObj_NewVyf")), &h.item(QStringLiteral("PopEO_NewVyf")),
                  &w->menu(QStringLiteral("Popup_NavVyfR"))};
    p.taggedPairs = {{&h.item(QStringLiteral("PopVF_DDPP1")), &h.item(QStringLiteral("PopVF_DDPP"))},
                     {&h.item(QStringLiteral("PopVF_KonFa1")), &h.item(QStringLiteral("PopVF_KonFa"))}};
    build(k, p);
    if (gAppTitle == QLatin1String("Skelomar")) {
        for (const char *n : {"Popup_NavVazebniObj", "Popup_NavVazebniVyf", "Popup_NavVyf_m1"})
            w->menu(QString::fromLatin1(n)).setVisible(true);
        for (const char *n : {"PopObj_m1", "PopObj_NewVazebniObj", "PopObj_NewVazebniVyf", "PopObj_AddVazebniObj",
                              "PopObj_AddVazebniVyf", "PopObj_m2", "PopObj_m4", "PopObj_NajdiCP", "Popup_VF_m1",
                              "PopVF_NajdiCP"})
            h.item(QString::fromLatin1(n)).setVisible(true);
    }
}

void BuildReceivedInvoiceSeriesMenus()
{
    frmMenu &h = frmMenu::instance();
    SeriesKind k{QStringLiteral("S_PFaRady"), QStringLiteral("pf."), gSeriesNumbering[1],
                 QStringLiteral("Všechny faktury"), QStringLiteral("Všechny přístupné faktury"),
                 QStringLiteral("Přijaté faktury"), QStringLiteral("mnuNavDof1"), QStringLiteral("mnuNavDof"),
                 QStringLiteral("mnuNavDofRada"), QStringLiteral("mnuPreDof"), QStringLiteral("mnuPreDofR"),
                 QStringLiteral("mnuPreDofRada"),
                 QStringLiteral("select distinct farada from f_vyfa where smer='P' and farada<>'' union select nazevrady "
                                "from s_pfarady where zakaz<>'Z' order by farada"),
                 QStringLiteral("select nazevrady as farada from s_pfarady where zakaz<>'Z' and 'pf.'+nazevrady not in "
                                "(select kodfunkce from s_prist where login="),
                 QStringLiteral("FaRada"), &gSeriesOffered[1]};
    Popups p;
    p.newArrays = {&h.array(QStringLiteral("PopObj_NewDofRada")), &h.array(QStringLiteral("PopEO_NewDofRada"))};
    p.singles = {&h.item(QStringLiteral("PopObj_NewDof1")), &h.item(QStringLiteral("PopEO_NewDof1"))};
    p.submenus = {&h.item(QStringLiteral("PopObj_NewDof")), &h.item(QStringLiteral("PopEO_NewDof"))};
    build(k, p);
}

void BuildOrderSeriesMenus()
{
    frmMain *w = frmMain::instance();
    if (!w)
        return;
    frmMenu &h = frmMenu::instance();
    SeriesKind k{QStringLiteral("S_ObjRady"), QStringLiteral("ob."), gSeriesNumberingOrders,
                 QStringLiteral("Všechny objednávky"), QStringLiteral("Všechny přístupné objednávky"),
                 QStringLiteral("Objednávky"), QStringLiteral("mnuNavObj1"), QStringLiteral("mnuNavObj"),
                 QStringLiteral("mnuNavObjRada"), QStringLiteral("mnuPreObj"), QStringLiteral("mnuPreObjR"),
                 QStringLiteral("mnuPreObjRada"),
                 QStringLiteral("select distinct objrada from f_obja where strana=1 and objrada<>'' union select "
                                "nazevrady from s_objrady where zakaz<>'Z' order by objrada"),
                 QStringLiteral("select nazevrady as objrada from s_objrady where zakaz<>'Z' and 'ob.'+nazevrady not in "
                                "(select kodfunkce from s_prist where login="),
                 QStringLiteral("objrada"), &gSeriesOfferedOrders};
    Popups p;
    p.newArrays = {&h.array(QStringLiteral("PopEO_NewObjRada")), &h.array(QStringLiteral("PopObj_NewObjRada")),
                   &w->array(QStringLiteral("Popup_NavObj_Rada"))};
    p.singles = {&h.item(QStringLiteral("PopEO_NewObj1")), &h.item(QStringLiteral("PopObj_NewObj1"))};
    p.submenus = {&h.item(QStringLiteral("PopEO_NewObj")), &h.item(QStringLiteral("PopObj_NewObj"))};
    build(k, p);
}

void BuildJobSeriesMenus()
{
    frmMain *w = frmMain::instance();
    if (!w)
        return;
    frmMenu &h = frmMenu::instance();
    SeriesKind k{QStringLiteral("S_ZakRady"), QStringLiteral("za."), gSeriesNumberingJobs,
                 QStringLiteral("Všechny zakázky"), QStringLiteral("Všechny přístupné zakázky"),
                 QStringLiteral("Zakázky"), QStringLiteral("mnuNavZak1"), QStringLiteral("mnuNavZak"),
                 QStringLiteral("mnuNavZakRada"), QStringLiteral("mnuPreZak"), QStringLiteral("mnuPreZakR"),
                 QStringLiteral("mnuPreZakRada"),
                 QStringLiteral("select distinct objrada from f_obja where strana=0 and objrada<>'' union select "
                                "nazevrady from s_zakrady where zakaz<>'Z' order by objrada"),
                 QStringLiteral("select nazevrady as objrada from s_zakrady where zakaz<>'Z' and 'za.'+nazevrady not in "
                                "(select kodfunkce from s_prist where login="),
                 QStringLiteral("objrada"), &gSeriesOfferedJobs};
    Popups p;
    p.newArrays = {&h.array(QStringLiteral("PopEO_NewZakRada")), &w->array(QStringLiteral("Popup_NavZak_Rada"))};
    p.singles = {&h.item(QStringLiteral("PopEO_NewZak1"))};
    p.submenus = {&h.item(QStringLiteral("PopEO_NewZak"))};
    build(k, p);
}

} // namespace modMain

void frmMain::buildSeriesMenus()
{
    modMain::BuildIssuedInvoiceSeriesMenus();
    modMain::BuildReceivedInvoiceSeriesMenus();
    modMain::BuildOrderSeriesMenus();
    modMain::BuildJobSeriesMenus();
}
