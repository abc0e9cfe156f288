// The user's rights on the main window's menus: the items of the current or archive
// data, then the functions denied to the login (userRights.h).

#include "app/frmMain.h"
#include "app/frmMenu.h"
#include "rules/userRights.h"

#include "common/modMain.h"
#include "platform/core/services.h"

namespace {

struct Denial {
    const char *code;  // lower case, as compared
    std::initializer_list<const char *> items;
};

const Denial kDenials[] = {
    {"aktodb", {"mnuNavOrg"}},
    {"proodb", {"mnuPreOrg"}},
    {"pohlzav", {"mnuPohlZav"}},
    {"navfak", {"mnuNavVyf", "mnuNavVyf1"}},
    {"prehfak", {"mnuPreVyf"}},
    {"pohledavky", {"mnuPohledavky"}},
    {"rozfak", {"mnuRozborFak"}},
    {"vfpdp", {"mnuVyfVykazPDP"}},
    {"vfexport", {"mnuVyfExportUcto"}},
    {"aktdof", {"mnuNavDof", "mnuNavDof1"}},
    {"prehdof", {"mnuPreDof"}},
    {"zavazky", {"mnuZavazky"}},
    {"dfpdp", {"mnuDofVykazPDP"}},
    {"dfexport", {"mnuDofExportUcto"}},
    {"navobj", {"mnuNavObj", "mnuNavObj1"}},
    {"prehobj", {"mnuPreObj"}},
    {"navzak", {"mnuNavZak", "mnuNavZak1"}},
    {"prehzak", {"mnuPreZak"}},
    {"navpd", {"mnuPrijDoklNav"}},
    {"prehpd", {"mnuPrijDoklPreh"}},
    {"navvd", {"mnuVydDoklNav"}},
    {"prehvd", {"mnuVydDoklPreh"}},
    {"aktpu", {"mnuNavPri"}},
    {"prehpu", {"mnuPrePri"}},
    {"aktvyp", {"mnuBankaVypNav"}},
    {"prehvyp", {"mnuBankaVypPre"}},
    {"aktkj", {"mnuKnihaJizdAkt", "mnuDefiniceCest", "mnuKnihaJizdCasy"}},
    {"minkj", {"mnuKnihaJizdMin"}},
    {"sklcenik", {"mnuSkladCenik"}},
    {"sklstav", {"mnuSkladStav"}},
    {"sklprijem", {"mnuSkladPrijem"}},
    {"sklvydej", {"mnuSkladVydej"}},
    {"sklpohyby", {"mnuSkladPohyby"}},
    {"sklui", {"mnuSkladUzaverka", "mnuSkladInventura"}},
    {"cis", {"mnuCis", "mnuKurzy", "mnuKurzyDof"}},
    {"def", {"mnuVyfDefPol", "mnuDofDefPol", "mnuObjDefPol", "mnuZakDefPol", "mnuDefinice"}},
    {"uzi", {"mnuUzi"}},
    {"aktmaj", {"mnuMajitel"}},
    {"uctymaj", {"mnuUcty"}},
    {"historie", {"mnuZmeny"}},
    {"udrzba", {"mnuUdrzba"}},
    {"archzal", {"mnuZaloha"}},
    {"archobn", {"mnuObnova"}},
};

// Enabled in both modes.
const char *const kOverviews[] = {"mnuPreOrg",     "mnuPohlZav",      "mnuPreVyf",       "mnuPohledavky", "mnuRozborFak",
                                  "mnuPreDof",     "mnuZavazky",      "mnuPreObj",       "mnuPreZak",     "mnuPrijDoklPreh",
                                  "mnuVydDoklPreh", "mnuPrePri",      "mnuBankaVypPre"};
// Enabled with the current data only.
const char *const kCurrentOnly[] = {
    "mnuNavOrg",    "mnuNavVyf",      "mnuNavVyf1",     "mnuVyfDefPol",  "mnuNavDof",     "mnuNavDof1",
    "mnuDofDefPol", "mnuNavObj",      "mnuNavObj1",     "mnuObjDefPol",  "mnuNavZak",     "mnuNavZak1",
    "mnuZakDefPol", "mnuPrijDoklNav", "mnuVydDoklNav",  "mnuNavPri",     "mnuBankaVypNav", "mnuCis",
    "mnuDefinice",  "mnuUzi",         "mnuMajitel",     "mnuUcty",       "mnuZaloha",     "mnuObnova",
    "mnuKnihaJizd", "mnuKnihaJizdMin"};

void deny(frmMain &w, const Denial &d)
{
    for (const char *name : d.items) {
        frmMain::MenuItem &m = w.menu(QString::fromLatin1(name));
        m.setEnabled(false);
        if (QLatin1String(d.code) == QLatin1String("vfexport") || QLatin1String(d.code) == QLatin1String("dfexport"))
            m.setTag(QStringLiteral("N"));
    }
}

} // namespace

namespace modMain {

QStringList MenuItemRights(const QString &name)
{
    // The cash documents' menus stand only while both their items do; the overviews by
    // series lead where their single items do.
    static const Denial kMenus[] = {{"navpd", {"mnuPrijDokl"}},   {"prehpd", {"mnuPrijDokl"}},
                                    {"navvd", {"mnuVydDokl"}},    {"prehvd", {"mnuVydDokl"}},
                                    {"prehfak", {"mnuPreVyfR"}},  {"prehdof", {"mnuPreDofR"}},
                                    {"prehobj", {"mnuPreObjR"}},  {"prehzak", {"mnuPreZakR"}}};
    QStringList codes;
    const auto collect = [&](const auto &denials) {
        for (const Denial &d : denials)
            for (const char *item : d.items)
                if (name == QLatin1String(item))
                    codes << QString::fromLatin1(d.code);
    };
    collect(kDenials);
    collect(kMenus);
    return codes;
}

bool ApplyUserRights(quint8 mode)
{
    frmMain *w = frmMain::instance();
    if (!w)
        return false;
    for (const char *name : kCurrentOnly)
        w->menu(QString::fromLatin1(name)).setEnabled(mode == 0);
    for (const char *name : kOverviews)
        w->menu(QString::fromLatin1(name)).setEnabled(true);

    // The login's denials as they stand now; rights that cannot be read deny everything.
    bool readable = true;
    QSet<QString> denied;
    try {
        denied = ReadDeniedFunctions();
    } catch (const platform::VbError &) {
        readable = false;
    }
    for (const Denial &d : kDenials)
        if (!readable || denied.contains(QLatin1String(d.code)))
            deny(*w, d);
    if (!(w->menu(QStringLiteral("mnuPrijDoklNav")).Enabled() && w->menu(QStringLiteral("mnuPrijDoklPreh")).Enabled()))
        w->menu(QStringLiteral("mnuPrijDokl")).setEnabled(false);
    if (!(w->menu(QStringLiteral("mnuVydDoklNav")).Enabled() && w->menu(QStringLiteral("mnuVydDoklPreh")).Enabled()))
        w->menu(QStringLiteral("mnuVydDokl")).setEnabled(false);
    if (frmMenu::exists()) {
        // A denied export stays disabled in the popup holder too.
        if (w->menu(QStringLiteral("mnuVyfExportUcto")).Tag() == QLatin1String("N"))
            frmMenu::instance().item(QStringLiteral("mnuVyfExportUcto")).setEnabled(false);
        if (w->menu(QStringLiteral("mnuDofExportUcto")).Tag() == QLatin1String("N"))
            frmMenu::instance().item(QStringLiteral("mnuDofExportUcto")).setEnabled(false);
    }
    w->applyUnbuilt();
    return readable;
}

} // namespace modMain
