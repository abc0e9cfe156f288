// The popups of the second holder: the invoice overview's print menu, the price list
// with its barcode labels, the job overview, and the organisation overview's rights.

#include "app/popups_commands.h"

#include "app/frmMain.h"
#include "platform/forms/flexgrid.h"

namespace popups {

using namespace commands;

namespace {

ItemSpec item(const char *name, const QString &caption, Command c = {}, int level = 1, bool visible = true)
{
    return ItemSpec{QString::fromLatin1(name), caption, level, visible, true, false, {}, std::move(c)};
}

ItemSpec fixedArray(const char *name, QStringList captions, Command c, int level = 2)
{
    return ItemSpec{QString::fromLatin1(name), captions.first(), level, true, true, true, captions, std::move(c)};
}

ItemSpec runArray(const char *name, const QString &caption0, Command c, int level)
{
    return ItemSpec{QString::fromLatin1(name), caption0, level, true, true, true, {}, std::move(c)};
}

Command gridExport(int kind)
{
    return [kind](const Click &) {
        if (entryPoints().gridExport) {
            entryPoints().gridExport(kind);
            return;
        }
        frmMain *w = frmMain::instance();
        if (!w)
            return;
        switch (kind) {
        case 0: w->mnuExportFlgTXT_Click(); break;
        case 1: w->mnuExportFlgCSV_Click(); break;
        case 2: w->mnuExportFlgXLS_Click(); break;
        default: w->mnuExportFlgOOc_Click(); break;
        }
    };
}

PopupSpec printPopup()
{
    PopupSpec p{QStringLiteral("Popup_PrehFa_Tisk"), QStringLiteral("Tisk faktur"), {}};
    auto &i = p.items;
    i.push_back(item("Popup_PrehFa_Tisk_Fa", QStringLiteral("Tisk faktury"), [](const Click &c) {
        MenuItem *menu = c.item;
        while (menu && menu->parent())
            menu = menu->parent();
        on<OverviewWindow>(c.target).Tisk(menu && menu->Tag() == QLatin1String("D") ? 12 : 1);
    }));
    i.push_back(item("Popup_PrehFa_Tisk_Fam", QStringLiteral("Tisk faktury v měně")));
    i.push_back(runArray("Popup_PrehFa_Tisk_FaMena", QStringLiteral("Kč"),
                         [](const Click &c) {
                             if (PopupHolder *first = holderOf(QStringLiteral("frmMenu")))
                                 if (MenuItem *m = first->item(QStringLiteral("PopVF_tiskM")))
                                     m->setTag(c.caption());
                             on<OverviewWindow>(c.target).Tisk(8);
                         },
                         2));
    i.push_back(item("Popup_PrehFa_Tisk_Par", QStringLiteral("Tisk paragonu"), tisk(18)));
    i.push_back(item("Popup_PrehFa_Tisk_DLHlava", QStringLiteral("Tisk dodacího listu")));
    i.push_back(item("Popup_PrehFa_Tisk_DL", QStringLiteral("Standardní"), tisk(2), 2));
    i.push_back(item("Popup_PrehFa_Tisk_DLC", QStringLiteral("S cenami"), tisk(14), 2));
    i.push_back(item("Popup_PrehFa_Tisk_DLD", QStringLiteral("Ručně dopsat"), tisk(3), 2));
    i.push_back(item("Popup_PrehFa_Tisk_NL", QStringLiteral("Tisk nabídkového listu"), tisk(15)));
    i.push_back(item("Popup_PrehFa_Tisk_KF", QStringLiteral("Tisk knihy faktur"), tisk(16)));
    i.push_back(item("Popup_PrehFa_Tisk_FaHr", QStringLiteral("Hromadný tisk faktur"), tisk(17)));
    i.push_back(item("Popup_PrehFa_Tisk_Ob", QStringLiteral("Tisk adres na obálku")));
    i.push_back(item("Popup_PrehFa_Tisk_ObM", QStringLiteral("Malá     (162 x 115)"), tisk(4), 2));
    i.push_back(item("Popup_PrehFa_Tisk_ObD", QStringLiteral("Dlouhá (221 x 110)"), tisk(5), 2));
    i.push_back(item("Popup_PrehFa_Tisk_ObV", QStringLiteral("Velká    (228 x 160)"), tisk(6), 2));
    i.push_back(item("Popup_PrehFa_Tisk_ObX", QStringLiteral("Vlastní"), tisk(7), 2));
    // The label items act as their twins of the invoice popup.
    i.push_back(item("Popup_PrehFa_Tisk_AS", QStringLiteral("Tisk adres na štítky")));
    i.push_back(item("Popup_PrehFa_Tisk_AS1", QStringLiteral("Jednotlivě"), rec(&RecordCommands::Popup_Tisk_AS1_Click), 2));
    i.push_back(item("Popup_PrehFa_Tisk_ASvyber", QStringLiteral("Vybrané záznamy"),
                     rec(&RecordCommands::Popup_Tisk_ASvyber_Click), 2));
    i.push_back(item("Popup_PrehFa_Tisk_Pa", QStringLiteral("Poštovní podací arch")));
    i.push_back(item("Popup_PrehFa_Tisk_PA1", QStringLiteral("Jednotlivě"), rec(&RecordCommands::Popup_Tisk_PA1_Click), 2));
    i.push_back(item("Popup_PrehFa_Tisk_PAvyber", QStringLiteral("Vybrané záznamy"),
                     rec(&RecordCommands::Popup_Tisk_PAvyber_Click), 2));
    i.push_back(item("Popup_PrehFa_Tisk_ExportFlg", QStringLiteral("Export přehledu")));
    i.push_back(item("Popup_PrehFa_Tisk_ExportFlgTXT", QStringLiteral("Export do TXT"), gridExport(0), 2));
    i.push_back(item("Popup_PrehFa_Tisk_ExportFlgCSV", QStringLiteral("Export do CSV"), gridExport(1), 2));
    i.push_back(item("Popup_PrehFa_Tisk_ExportFlgXLS", QStringLiteral("Export do Excel"), gridExport(2), 2));
    i.push_back(item("Popup_PrehFa_Tisk_ExportFlgOOc", QStringLiteral("Export do Open Office"), gridExport(3), 2));
    return p;
}

PopupSpec priceListPopup()
{
    PopupSpec p{QStringLiteral("Popup_SC"), QStringLiteral("Ceník"), {}};
    auto &i = p.items;
    i.push_back(item("PopSC_nova", QStringLiteral("Nová položka"), rec(&RecordCommands::cmdNova_Click)));
    i.push_back(item("PopSC_akt", QStringLiteral("Aktualizace položky"), rec(&RecordCommands::cmdAkt_Click)));
    i.push_back(item("PopSC_pro", QStringLiteral("Prohlížení položky"), rec(&RecordCommands::cmdPro_Click)));
    i.push_back(item("PopSC_zru", QStringLiteral("Zrušení položky"), rec(&RecordCommands::cmdDelete_Click)));
    i.push_back(item("m1sc", QStringLiteral("-")));
    i.push_back(item("Popup_EanTisk", QStringLiteral("Tisk čárových kódů")));
    i.push_back(item("Popup_EanTiskA", QStringLiteral("Aktuální položka"), {}, 2));
    i.push_back(runArray("Popup_EanA", QStringLiteral("Tisk"),
                         [](const Click &c) {
                             platform::forms::FlexGrid *grid = on<OverviewWindow>(c.target).flg();
                             if (!grid || !entryPoints().printLabels)
                                 return;
                             entryPoints().printLabels(static_cast<quint8>(c.tag().toInt()),
                                                       grid->TextMatrix(grid->Row(), 0), 0, QString());
                         },
                         3));
    i.push_back(item("Popup_EanTiskO", QStringLiteral("Vybrané položky"), {}, 2));
    i.push_back(runArray("Popup_EanO", QStringLiteral("Tisk"),
                         [](const Click &c) {
                             if (!c.target || !entryPoints().printLabels)
                                 return;
                             entryPoints().printLabels(static_cast<quint8>(c.tag().toInt()), QString(), 0,
                                                       on<OverviewWindow>(c.target).NactiSelect());
                         },
                         3));
    i.push_back(item("PopSC_kop", QStringLiteral("Kopie položky"), rec(&RecordCommands::cmdKopie_Click)));
    i.push_back(item("m2sc", QStringLiteral("-")));
    i.push_back(item("mnuVyfiltrujCenik", QStringLiteral("Vyfiltruj"), ov(&OverviewWindow::Vyfiltruj)));
    return p;
}

Command extFunkce(const QString &kind, int action)
{
    return [kind, action](const Click &c) {
        on<JobOverviewCommands>(c.target).ExtFunkce(kind, 0, action < 0 ? c.index : action);
    };
}

Command extFunkceListed(const QString &kind, int action)
{
    return [kind, action](const Click &c) {
        bool ok = false;
        const qint32 inter = c.tag().toInt(&ok);
        if (ok)
            on<JobOverviewCommands>(c.target).ExtFunkce(kind, inter, action);
    };
}

const QStringList kActions = {QStringLiteral("Aktualizace"), QStringLiteral("Prohlížení"), QStringLiteral("Kopie"),
                              QStringLiteral("Zrušení"),     QStringLiteral("Tisk"),       QStringLiteral("Najdi v přehledu")};

void addDocumentGroup(std::vector<ItemSpec> &i, const char *group, const QString &caption, const QString &prefix,
                      const QString &kind)
{
    auto name = [&prefix](const char *suffix) { return (prefix + QLatin1String(suffix)).toLatin1(); };
    i.push_back(item(group, caption));
    QStringList simple = kActions;
    simple << QStringLiteral("-") << QStringLiteral("Zrušení vazby");
    i.push_back(fixedArray(name("1").constData(), simple, extFunkce(kind, -1)));
    const struct {
        const char *menu, *list;
        int action;
    } lists[] = {{"AV", "AVD", 0}, {"PV", "PVD", 1}, {"KV", "KVD", 2},
                 {"ZV", "ZVD", 3}, {"TV", "TVD", 4}, {"NPV", "NPVD", 5}};
    for (int k = 0; k < 6; ++k) {
        ItemSpec menu = item(name(lists[k].menu).constData(), kActions.at(k), {}, 2, false);
        i.push_back(menu);
        i.push_back(runArray(name(lists[k].list).constData(), QStringLiteral("doklad číslo..."),
                             extFunkceListed(kind, lists[k].action), 3));
    }
    i.push_back(item(name("ZVV_").constData(), QStringLiteral("-"), {}, 2, false));
    i.push_back(item(name("ZVV").constData(), QStringLiteral("Zrušení vazby"), {}, 2, false));
    i.push_back(runArray(name("ZVVD").constData(), QStringLiteral("doklad číslo..."), extFunkceListed(kind, 7), 3));
}

PopupSpec jobOverviewPopup()
{
    PopupSpec p{QStringLiteral("Popup_CP"), QStringLiteral("Celkový přehled"), {}};
    auto &i = p.items;
    i.push_back(item("Popup_CP_Zakazka", QStringLiteral("Zakázka")));
    i.push_back(fixedArray("Popup_CP_Zak1", kActions, extFunkce(QStringLiteral("Z"), -1)));
    addDocumentGroup(i, "Popup_CP_Objednavka", QStringLiteral("Objednávka"), QStringLiteral("Popup_CP_Obj"),
                     QStringLiteral("O"));
    addDocumentGroup(i, "Popup_CP_PrijataFa", QStringLiteral("Přijatá faktura"), QStringLiteral("Popup_CP_Dof"),
                     QStringLiteral("D"));
    addDocumentGroup(i, "Popup_CP_VydanaFa", QStringLiteral("vydaná faktura"), QStringLiteral("Popup_CP_Vyf"),
                     QStringLiteral("V"));
    i.push_back(item("Popup_CP_m1", QStringLiteral("-")));
    i.push_back(fixedArray("Popup_CP_Text",
                           {QStringLiteral("Nakládka"), QStringLiteral("Vykládka"), QStringLiteral("Průvodní text"),
                            QStringLiteral("Poznámka")},
                           [](const Click &c) { on<JobOverviewCommands>(c.target).ZobrazText(c.index); }, 1));
    i.push_back(item("Popup_CP_m2", QStringLiteral("-")));
    i.push_back(item("mnuVyfiltrujCP", QStringLiteral("Vyfiltruj"), ov(&OverviewWindow::Vyfiltruj)));
    return p;
}

PopupSpec organisationRightsPopup()
{
    PopupSpec p{QStringLiteral("Popup_EO_Funkce"), QStringLiteral("Funkce"), {}};
    p.items.push_back(item("Popup_EO_NovaVF", QStringLiteral("Nová vydaná faktura")));
    p.items.push_back(item("Popup_EO_NovaPF", QStringLiteral("Nová přijatá faktura")));
    p.items.push_back(item("Popup_EO_NovaO", QStringLiteral("Nová objednávka")));
    p.items.push_back(item("Popup_EO_NovaZ", QStringLiteral("Nová zakázka")));
    return p;
}

} // namespace

std::vector<PopupSpec> frmMenu1Popups()
{
    return {printPopup(), priceListPopup(), jobOverviewPopup(), organisationRightsPopup()};
}

} // namespace popups
