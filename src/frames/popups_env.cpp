#include "frames/popups_env.h"

#include "common/modMain.h"
#include "rules/userRights.h"

#include <map>

namespace popups {

namespace {

// The take-over and link items' visibility when the archive view was entered.
std::map<QString, bool> gSavedVisibility;

QString rightOf(const QString &name)
{
    for (const auto &[item, code] : popupItemRights())
        if (item.compare(name, Qt::CaseInsensitive) == 0)
            return code;
    return {};
}

// Disables the item or every element of the array, noting the states it had.
void disable(PopupHolder &holder, const QString &name, std::vector<EnabledState> &was)
{
    if (MenuArray *a = holder.array(name)) {
        for (int i = a->LBound(); i <= a->UBound(); ++i)
            if (a->exists(i)) {
                was.push_back({name, i, (*a)(i).Enabled()});
                (*a)(i).setEnabled(false);
            }
    } else if (MenuItem *m = holder.item(name)) {
        was.push_back({name, -1, m->Enabled()});
        m->setEnabled(false);
    }
}

} // namespace

EntryPoints &entryPoints()
{
    static EntryPoints e;
    return e;
}

const QStringList &unbuiltPopupItems()
{
    static QStringList list;
    const EntryPoints &e = entryPoints();
    list.clear();
    if (!e.issuedInvoiceList || !e.invoiceFollowUps)
        list << QStringLiteral("PopVF_DDPP1") << QStringLiteral("PopVF_DDPPRada") << QStringLiteral("PopVF_KonFa1")
             << QStringLiteral("PopVF_KonFaRada");
    if (!e.issuedInvoiceList || !e.invoiceMail)
        list << QStringLiteral("cmdEmal") << QStringLiteral("cmdEmail") << QStringLiteral("popVF_EmailFakturaDefinice")
             << QStringLiteral("popVF_PDFfakturaDefinice") << QStringLiteral("popVF_EmailFakturaDefiniceJednotlive")
             << QStringLiteral("popVF_PDFfakturaDefiniceJednotlive")
             << QStringLiteral("popVF_EmailFakturaDefiniceSouhrnne")
             << QStringLiteral("popVF_PDFfakturaDefiniceSouhrnne");
    if (!e.jobOverviewOrders) {
        list << QStringLiteral("Popup_CP_Zak1");
        for (const char *list1 : {"1", "AVD", "PVD", "KVD", "ZVD", "TVD", "NPVD", "ZVVD"})
            list << QStringLiteral("Popup_CP_Obj") + QLatin1String(list1);
    }
    if (!e.receiptList)
        list << QStringLiteral("PopPD_akt") << QStringLiteral("PopPD_sto") << QStringLiteral("PopPD_zru")
             << QStringLiteral("PopPD_tisk1x") << QStringLiteral("PopPD_tisk2x");
    if (!e.expenseList)
        list << QStringLiteral("PopVD_akt") << QStringLiteral("PopVD_sto") << QStringLiteral("PopVD_zru")
             << QStringLiteral("PopVD_tisk1x") << QStringLiteral("PopVD_tisk2x");
    if (!e.exportMRP)
        list << QStringLiteral("mnuVyfExportMRP");
    if (!e.exportMRPWin)
        list << QStringLiteral("mnuVyfExportMRPWin") << QStringLiteral("mnuDofExportMRPWin");
    if (!e.exportStereo)
        list << QStringLiteral("mnuVyfExportKastnerStereo") << QStringLiteral("mnuDofExportKastnerStereo");
    if (!e.exportPohoda)
        list << QStringLiteral("mnuVyfExportPohoda") << QStringLiteral("mnuDofExportPohoda");
    if (!e.printLabels)
        list << QStringLiteral("Popup_EanA") << QStringLiteral("Popup_EanO") << QStringLiteral("PopVF_Tisk_AS1")
             << QStringLiteral("PopVF_Tisk_ASvyber") << QStringLiteral("Popup_PrehFa_Tisk_AS1")
             << QStringLiteral("Popup_PrehFa_Tisk_ASvyber");
    return list;
}

const std::vector<std::pair<QString, QString>> &popupItemRights()
{
    static const std::vector<std::pair<QString, QString>> table = [] {
        std::vector<std::pair<QString, QString>> t;
        auto add = [&t](std::initializer_list<const char *> items, const char *code) {
            for (const char *i : items)
                t.emplace_back(QString::fromLatin1(i), QString::fromLatin1(code));
        };
        add({"PopEO_NewVyf1", "PopEO_NewVyf", "PopEO_NewVyfRada", "PopObj_NewVyf1", "PopObj_NewVyf",
             "PopObj_NewVyfRada", "PopVF_DDPP1", "PopVF_DDPP", "PopVF_DDPPRada", "PopVF_KonFa1", "PopVF_KonFa",
             "PopVF_KonFaRada", "Popup_EO_NovaVF"},
            "navfak");
        add({"PopEO_NewDof1", "PopEO_NewDof", "PopEO_NewDofRada", "PopObj_NewDof1", "PopObj_NewDof",
             "PopObj_NewDofRada", "Popup_EO_NovaPF"},
            "aktdof");
        add({"PopEO_NewObj1", "PopEO_NewObj", "PopEO_NewObjRada", "PopObj_NewObj1", "PopObj_NewObj",
             "PopObj_NewObjRada", "Popup_EO_NovaO"},
            "navobj");
        add({"PopEO_NewZak1", "PopEO_NewZak", "PopEO_NewZakRada", "Popup_EO_NovaZ"}, "navzak");
        add({"popVF_pdnovy"}, "navpd");
        add({"popVF_vdnovy"}, "navvd");
        add({"mnuVyfExportUcto", "mnuVyfExportMRP", "mnuVyfExportMRPWin", "mnuVyfExportKastnerStereo",
             "mnuVyfExportPohoda"},
            "vfexport");
        add({"mnuDofExportUcto", "mnuDofExportMRPWin", "mnuDofExportKastnerStereo", "mnuDofExportPohoda"},
            "dfexport");
        return t;
    }();
    return table;
}

bool itemAllowed(const QString &name)
{
    if (unbuiltPopupItems().contains(name, Qt::CaseInsensitive))
        return false;
    const QString code = rightOf(name);
    return code.isEmpty() || modMain::FunctionAllowed(code);
}

bool itemAllowedAtClick(const QString &name, const QString &title)
{
    if (unbuiltPopupItems().contains(name, Qt::CaseInsensitive))
        return false;
    const QString code = rightOf(name);
    return code.isEmpty() || modMain::AllowedAtClick(code, title);
}

bool archiveMode() { return modMain::gArchiveMode; }

std::vector<EnabledState> applyRestrictions(PopupHolder &holder)
{
    std::vector<EnabledState> was;
    QStringList names = unbuiltPopupItems();
    for (const auto &[item, code] : popupItemRights())
        names << item;
    for (const QString &name : names)
        if ((holder.item(name) || holder.array(name)) && !itemAllowed(name))
            disable(holder, name, was);
    return was;
}

void restoreEnabled(PopupHolder &holder, const std::vector<EnabledState> &was)
{
    for (auto it = was.rbegin(); it != was.rend(); ++it) {
        if (MenuArray *a = holder.array(it->name)) {
            if (a->exists(it->index))
                (*a)(it->index).setEnabled(it->enabled);
        } else if (MenuItem *m = holder.item(it->name)) {
            m->setEnabled(it->enabled);
        }
    }
}

void setArchiveState(PopupHolder &holder, bool archive)
{
    // The holder is in the archive view while its restore items show: read from the
    // holder itself, so that a menu made anew (the view not left before its window
    // closed) starts outside it.
    bool linksHidden = false;
    for (const char *name : {"PopVF_ArchivObnova", "PopVF_ArchivObnovaVyber", "PopObj_ArchivObnova",
                             "PopObj_ArchivObnovaVyber"})
        if (MenuItem *m = holder.item(QString::fromLatin1(name))) {
            linksHidden = linksHidden || m->Visible();
            m->setVisible(archive);
        }

    static const char *const kTakeOver[] = {"PopObj_m2",           "PopObj_AddVazebniObj", "PopObj_AddVazebniVyf",
                                            "PopObj_NewVazebniObj", "PopObj_NewVazebniVyf", "PopObj_NewDof1",
                                            "PopObj_NewObj1",       "PopObj_NewVyf1",       "PopObj_SetVazebniObj",
                                            "PopObj_SetVazebniVyf"};
    if (archive && !linksHidden) {
        gSavedVisibility.clear();
        for (const char *name : kTakeOver)
            if (MenuItem *m = holder.item(QString::fromLatin1(name))) {
                gSavedVisibility[m->Name()] = m->Visible();
                m->setVisible(false);
            }
    } else if (!archive && linksHidden) {
        for (const char *name : kTakeOver)
            if (MenuItem *m = holder.item(QString::fromLatin1(name))) {
                auto it = gSavedVisibility.find(m->Name());
                if (it != gSavedVisibility.end())
                    m->setVisible(it->second);
            }
        gSavedVisibility.clear();
    }
}

void applyOrganisationRights(PopupHolder &frmMenu1Holder)
{
    for (const char *name : {"Popup_EO_NovaVF", "Popup_EO_NovaPF", "Popup_EO_NovaO", "Popup_EO_NovaZ"})
        if (MenuItem *m = frmMenu1Holder.item(QString::fromLatin1(name)))
            m->setEnabled(itemAllowed(m->Name()));
}

void copyOrganisationRights(const PopupHolder &frmMenu1Holder, PopupHolder &frmMenuHolder)
{
    const struct {
        const char *source, *single, *menu;
    } pairs[] = {
        {"Popup_EO_NovaVF", "PopEO_NewVyf1", "PopEO_NewVyf"},
        {"Popup_EO_NovaPF", "PopEO_NewDof1", "PopEO_NewDof"},
        {"Popup_EO_NovaO", "PopEO_NewObj1", "PopEO_NewObj"},
        {"Popup_EO_NovaZ", "PopEO_NewZak1", "PopEO_NewZak"},
    };
    for (const auto &p : pairs) {
        MenuItem *s = frmMenu1Holder.item(QString::fromLatin1(p.source));
        if (!s)
            continue;
        for (const char *t : {p.single, p.menu})
            if (MenuItem *m = frmMenuHolder.item(QString::fromLatin1(t)))
                m->setEnabled(s->Enabled());
    }
}

} // namespace popups
