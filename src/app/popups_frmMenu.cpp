// The popups of the first holder: invoices, organisations, cash documents, payment
// orders, bank statements, orders and jobs, stock movements.

#include "app/popups_commands.h"

#include "common/modMain.h"
#include "exports/frmExportMRP.h"
#include "invoices/invoiceMail.h"
#include "platform/core/services.h"

namespace popups {

using namespace commands;

namespace {

ItemSpec sep(const char *name, int level = 1, bool visible = true)
{
    return ItemSpec{QString::fromLatin1(name), QStringLiteral("-"), level, visible, true, false, {}, {}};
}

ItemSpec sub(const char *name, const QString &caption, int level = 1, bool visible = true, bool enabled = true)
{
    return ItemSpec{QString::fromLatin1(name), caption, level, visible, enabled, false, {}, {}};
}

ItemSpec cmd(const char *name, const QString &caption, Command c, int level = 1, bool visible = true)
{
    return ItemSpec{QString::fromLatin1(name), caption, level, visible, true, false, {}, std::move(c)};
}

ItemSpec arr(const char *name, const QString &caption0, Command c, int level = 2)
{
    return ItemSpec{QString::fromLatin1(name), caption0, level, true, true, true, {}, std::move(c)};
}

// A handler of the second holder's print menu, on the same window.
Command secondHolder(const char *item)
{
    const QString name = QString::fromLatin1(item);
    return [name](const Click &) {
        if (PopupHolder *h = holderOf(QStringLiteral("frmMenu1")))
            h->click(name);
    };
}

Command issuedList(std::function<void(InvoiceListCommands &, const Click &)> f)
{
    return [f](const Click &c) { f(on<InvoiceListCommands>(fixed(&EntryPoints::issuedInvoiceList)), c); };
}

Command cashList(std::function<Form *()> EntryPoints::*which, void (RecordCommands::*member)())
{
    return [which, member](const Click &) { (on<RecordCommands>(fixed(which)).*member)(); };
}

Command definition(int target)
{
    return issuedList([target](InvoiceListCommands &il, const Click &c) { il.ZobrazFakturu(target, c.caption()); });
}

// The statement of the list that showed the popup, for the accounting exports.
Command accountingExport(std::function<void(const QString &, const QString &)> EntryPoints::*which,
                         const char *direction)
{
    const QString dir = QString::fromLatin1(direction);
    return [which, dir](const Click &) {
        const auto &run = entryPoints().*which;
        if (run)
            run(dir, platform::forms::filterOverview().NactiSelect());
    };
}

Command exportMrpDos()
{
    return [](const Click &) {
        if (!frmExportMRP::FindConverter())
            return;
        if (entryPoints().exportMRP)
            entryPoints().exportMRP();
    };
}

Command orderLinks(std::function<void(OrderLinkCommands &, const Click &)> f)
{
    return [f](const Click &c) { f(on<OrderLinkCommands>(c.target), c); };
}

Command organisation(std::function<void(OrganisationListCommands &, const Click &)> f)
{
    return [f](const Click &c) { f(on<OrganisationListCommands>(c.target), c); };
}

// The single item runs the handler of series element 0, with that element's caption.
Command asSeriesItem0(const char *arrayName)
{
    const QString name = QString::fromLatin1(arrayName);
    return [name](const Click &) {
        if (PopupHolder *h = holderOf(QStringLiteral("frmMenu")))
            h->click(name, 0);
    };
}

// The envelope, label and postal-sheet items of a popup, with their item names.
void addPostalItems(std::vector<ItemSpec> &items, const char *labelsName, const char *labels1, const char *labelsSel,
                    const char *sheetName, const char *sheet1, const char *sheetSel, const QString &labelsCaption)
{
    items.push_back(sub(labelsName, labelsCaption));
    items.push_back(cmd(labels1, QStringLiteral("Jednotlivě"), rec(&RecordCommands::Popup_Tisk_AS1_Click), 2));
    items.push_back(cmd(labelsSel, QStringLiteral("Vybrané záznamy"), rec(&RecordCommands::Popup_Tisk_ASvyber_Click), 2));
    items.push_back(sub(sheetName, QStringLiteral("Poštovní podací arch")));
    items.push_back(cmd(sheet1, QStringLiteral("Jednotlivě"), rec(&RecordCommands::Popup_Tisk_PA1_Click), 2));
    items.push_back(cmd(sheetSel, QStringLiteral("Vybrané záznamy"), rec(&RecordCommands::Popup_Tisk_PAvyber_Click), 2));
}

const QString kSmall = QStringLiteral("Malá     (162 x 115)");
const QString kLong = QStringLiteral("Dlouhá (221 x 110)");
const QString kLarge = QStringLiteral("Velká    (228 x 160)");
const QString kOwn = QStringLiteral("Vlastní");

PopupSpec invoicePopup()
{
    PopupSpec p{QStringLiteral("Popup_VF"), QStringLiteral("Faktury"), {}};
    auto &i = p.items;
    i.push_back(cmd("PopVF_akt", QStringLiteral("Aktualizace faktury"), rec(&RecordCommands::cmdAkt_Click)));
    i.push_back(cmd("PopVF_pro", QStringLiteral("Prohlížení faktury"), rec(&RecordCommands::cmdPro_Click)));
    i.push_back(cmd("PopVF_pla", QStringLiteral("Platba na fakturu"), rec(&RecordCommands::cmdZaplat_Click)));
    i.push_back(cmd("PopVF_kop", QStringLiteral("Kopie faktury"), rec(&RecordCommands::cmdKopie_Click)));
    i.push_back(cmd("PopVF_zru", QStringLiteral("Zrušení faktury"), rec(&RecordCommands::cmdDel_Click)));
    i.push_back(sep("m11"));
    i.push_back(sub("popVF_pd", QStringLiteral("Příjmový doklad")));
    i.push_back(cmd("popVF_pdnovy", QStringLiteral("Nový doklad"), deferred(&RecordCommands::cmdPD_Click), 2));
    i.push_back(cmd("popVF_pdtisk", QStringLiteral("Tisk dokladu"), deferred(&RecordCommands::TiskPD), 2));
    i.push_back(sub("popVF_vd", QStringLiteral("Výdajový doklad")));
    i.push_back(cmd("popVF_vdnovy", QStringLiteral("Nový doklad"), deferred(&RecordCommands::cmdPD_Click), 2));
    i.push_back(cmd("popVF_vdtisk", QStringLiteral("Tisk dokladu"), deferred(&RecordCommands::TiskPD), 2));
    i.push_back(sep("m9"));
    i.push_back(cmd("PopVF_DDPP1", QStringLiteral("Doklad o přij.platby"),
                    issuedList([](InvoiceListCommands &il, const Click &) { il.DDPP(QString()); }), 1, false));
    i.push_back(sub("PopVF_DDPP", QStringLiteral("Doklad o přij.platby"), 1, false));
    i.push_back(arr("PopVF_DDPPRada", QStringLiteral("Nečíslované"),
                    issuedList([](InvoiceListCommands &il, const Click &c) { il.DDPP(c.caption()); })));
    i.push_back(cmd("PopVF_KonFa1", QStringLiteral("Konečná faktura"),
                    issuedList([](InvoiceListCommands &il, const Click &) { il.KonFa(QString()); }), 1, false));
    i.push_back(sub("PopVF_KonFa", QStringLiteral("Konečná faktura"), 1, false));
    i.push_back(arr("PopVF_KonFaRada", QStringLiteral("Nečíslované"),
                    issuedList([](InvoiceListCommands &il, const Click &c) { il.KonFa(c.caption()); })));
    i.push_back(sep("m1"));
    i.push_back(cmd("PopVF_tisk", QStringLiteral("Tisk faktury"), [](const Click &c) {
        on<OverviewWindow>(c.target).Tisk(c.tag() == QLatin1String("D") ? 12 : 1);
    }));
    i.push_back(sub("PopVF_tiskM", QStringLiteral("Tisk faktury v měně")));
    i.push_back(arr("PopVF_tiskMena", QStringLiteral("Kč"), [](const Click &c) {
        if (MenuItem *parent = c.item ? c.item->parent() : nullptr)
            parent->setTag(c.caption());
        on<OverviewWindow>(c.target).Tisk(8);
    }));
    i.push_back(cmd("PopVF_tpar", QStringLiteral("Tisk paragonu"), tisk(18)));
    i.push_back(sub("PopVF_tdlhlava", QStringLiteral("Tisk dodacího listu")));
    i.push_back(cmd("PopVF_tdl", QStringLiteral("Standardní"), tisk(2), 2));
    i.push_back(cmd("PopVF_tdlc", QStringLiteral("S cenami"), tisk(14), 2));
    i.push_back(cmd("PopVF_tdlr", QStringLiteral("Ručně dopsat"), tisk(3), 2));
    i.push_back(cmd("PopVF_tnl", QStringLiteral("Tisk nabídkového listu"), tisk(15)));
    i.push_back(cmd("PopVF_tkf", QStringLiteral("Tisk knihy faktur"), secondHolder("Popup_PrehFa_Tisk_KF")));
    i.push_back(sub("PopVF_tob", QStringLiteral("Tisk adres na obálku")));
    i.push_back(cmd("PopVF_tobm", kSmall, secondHolder("Popup_PrehFa_Tisk_ObM"), 2));
    i.push_back(cmd("PopVF_tobd", kLong, secondHolder("Popup_PrehFa_Tisk_ObD"), 2));
    i.push_back(cmd("PopVF_tobv", kLarge, secondHolder("Popup_PrehFa_Tisk_ObV"), 2));
    i.push_back(cmd("PopVF_tobx", kOwn, secondHolder("Popup_PrehFa_Tisk_ObX"), 2));
    addPostalItems(i, "PopVF_Tisk_AS", "PopVF_Tisk_AS1", "PopVF_Tisk_ASvyber", "PopVF_Tisk_PA", "PopVF_Tisk_PA1",
                   "PopVF_Tisk_PAvyber", QStringLiteral("Tisk adres na štítky"));
    i.push_back(sep("m13"));
    i.push_back(sub("popVF_email", QStringLiteral("Zaslat e-mail")));
    const QString defCaptions[] = {QStringLiteral("Vytvořit e-mail"),
                                   QStringLiteral("Vytvořit PDF"),
                                   QStringLiteral("Jednotlivě e-maily z vybraných záznamů"),
                                   QStringLiteral("Jednotlivě PDF z vybraných záznamů"),
                                   QStringLiteral("Souhrnný e-mail z vybraných záznamů"),
                                   QStringLiteral("Souhrnné PDF z vybraných záznamů")};
    for (int t = 0; t < 6; ++t) {
        i.push_back(sub(invoiceMail::kDefinitionMenus[t].first, defCaptions[t], 2));
        i.push_back(arr(invoiceMail::kDefinitionMenus[t].second, QStringLiteral("Definice"), definition(t), 3));
    }
    i.push_back(sep("m12"));
    i.push_back(sub("mnuVyfExportUcto", QStringLiteral("Export do účetnictví"), 1, false, false));
    i.push_back(cmd("mnuVyfExportMRP", QStringLiteral("MRP účetní agendy (DOS)"), exportMrpDos(), 2));
    i.push_back(cmd("mnuVyfExportMRPWin", QStringLiteral("MRP účetní agendy (Win)"),
                    accountingExport(&EntryPoints::exportMRPWin, "V"), 2));
    i.push_back(cmd("mnuVyfExportKastnerStereo", QStringLiteral("Kastner Stereo"),
                    accountingExport(&EntryPoints::exportStereo, "VF"), 2));
    i.push_back(cmd("mnuVyfExportPohoda", QStringLiteral("Stormware Pohoda"),
                    accountingExport(&EntryPoints::exportPohoda, "V"), 2));
    i.push_back(sub("mnuDofExportUcto", QStringLiteral("Export do účetnictví"), 1, false, false));
    i.push_back(cmd("mnuDofExportMRPWin", QStringLiteral("MRP účetní agendy (Win)"),
                    accountingExport(&EntryPoints::exportMRPWin, "P"), 2));
    i.push_back(cmd("mnuDofExportKastnerStereo", QStringLiteral("Kastner Stereo"),
                    accountingExport(&EntryPoints::exportStereo, "DF"), 2));
    i.push_back(cmd("mnuDofExportPohoda", QStringLiteral("Stormware Pohoda"),
                    accountingExport(&EntryPoints::exportPohoda, "P"), 2));
    i.push_back(cmd("PopVF_exp", QStringLiteral("Export faktury"), rec(&RecordCommands::cmdExpFa_Click)));
    i.push_back(cmd("PopVF_imp", QStringLiteral("Import faktury"), rec(&RecordCommands::cmdImpFa_Click)));
    i.push_back(cmd("PopVF_ArchivObnova", QStringLiteral("Obnova faktury z archivu"),
                    [](const Click &c) { on<InvoiceListCommands>(c.target).ObnovFa(false); }, 1, false));
    i.push_back(cmd("PopVF_ArchivObnovaVyber", QStringLiteral("Obnova vybraných faktur z archivu"),
                    [](const Click &c) { on<InvoiceListCommands>(c.target).ObnovFa(true); }, 1, false));
    i.push_back(sep("Popup_VF_m1", 1, false));
    i.push_back(cmd("PopVF_NajdiCP", QStringLiteral("Najdi v celkovém přehledu"), rec(&RecordCommands::NajdiCP), 1,
                    false));
    i.push_back(cmd("mnuVyfiltrujFA", QStringLiteral("Vyfiltruj"), ov(&OverviewWindow::Vyfiltruj)));
    return p;
}

PopupSpec organisationPopup()
{
    PopupSpec p{QStringLiteral("Popup_EO"), QStringLiteral("Organizace"), {}};
    auto &i = p.items;
    i.push_back(cmd("PopEO_akt", QStringLiteral("Aktualizace organizace"), rec(&RecordCommands::cmdAkt_Click)));
    i.push_back(cmd("PopEO_pro", QStringLiteral("Prohlížení organizace"), rec(&RecordCommands::cmdPro_Click)));
    i.push_back(cmd("PopEO_zru", QStringLiteral("Zrušení organizace"), rec(&RecordCommands::cmdDelete_Click)));
    i.push_back(sep("m14"));
    i.push_back(cmd("PopEO_kop", QStringLiteral("Kopie organizace"), rec(&RecordCommands::cmdKopie_Click)));
    i.push_back(sep("m15"));
    i.push_back(sub("PopEO_Tisk_Obalek", QStringLiteral("Adresy na obálky")));
    i.push_back(cmd("PopEO_Tisk_ObM", kSmall, rec(&RecordCommands::Popup_Tisk_ObM_Click), 2));
    i.push_back(cmd("PopEO_Tisk_ObD", kLong, rec(&RecordCommands::Popup_Tisk_ObD_Click), 2));
    i.push_back(cmd("PopEO_Tisk_ObV", kLarge, rec(&RecordCommands::Popup_Tisk_ObV_Click), 2));
    i.push_back(cmd("PopEO_Tisk_ObX", kOwn, rec(&RecordCommands::Popup_Tisk_ObX_Click), 2));
    addPostalItems(i, "PopEO_Tisk_AS", "PopEO_Tisk_AS1", "PopEO_Tisk_ASvyber", "PopEO_Tisk_PA", "PopEO_Tisk_PA1",
                   "PopEO_Tisk_PAvyber", QStringLiteral("Adresy na štítky"));
    i.push_back(sub("popEO_Email", QStringLiteral("Hromadná upomínka")));
    i.push_back(sub("popEO_EmailFaktura", QStringLiteral("Zaslat e-mail"), 2));
    i.push_back(arr("popEO_EmailFakturaDefinice", QStringLiteral("Definice"),
                    organisation([](OrganisationListCommands &o, const Click &c) {
                        o.ZobrazHromadneFaktury(0, c.caption());
                    }),
                    3));
    i.push_back(sub("popEO_PDFfaktura", QStringLiteral("Vytvořit PDF"), 2));
    i.push_back(arr("popEO_PDFfakturaDefinice", QStringLiteral("Definice"),
                    organisation([](OrganisationListCommands &o, const Click &c) {
                        o.ZobrazHromadneFaktury(1, c.caption());
                    }),
                    3));
    i.push_back(sep("m15x"));
    using NewDoc = void (OrganisationListCommands::*)(int);
    const struct {
        const char *single, *menu, *array;
        const char *caption;
        NewDoc member;
    } kinds[] = {
        {"PopEO_NewVyf1", "PopEO_NewVyf", "PopEO_NewVyfRada", "Nová vydaná faktura", &OrganisationListCommands::NovaFaktura},
        {"PopEO_NewDof1", "PopEO_NewDof", "PopEO_NewDofRada", "Nová přijatá faktura", &OrganisationListCommands::NovaDof},
        {"PopEO_NewObj1", "PopEO_NewObj", "PopEO_NewObjRada", "Nová objednávka", &OrganisationListCommands::NovaObj},
        {"PopEO_NewZak1", "PopEO_NewZak", "PopEO_NewZakRada", "Nová zakázka", &OrganisationListCommands::NovaZak},
    };
    for (const auto &k : kinds) {
        const QString caption = QString::fromUtf8(k.caption);
        const NewDoc member = k.member;
        i.push_back(cmd(k.single, caption,
                        organisation([member](OrganisationListCommands &o, const Click &) { (o.*member)(0); })));
        i.push_back(sub(k.menu, caption, 1, false));
        i.push_back(arr(k.array, QStringLiteral("Nečíslované"),
                        organisation([member](OrganisationListCommands &o, const Click &c) { (o.*member)(c.index); })));
    }
    i.push_back(sep("ma1"));
    i.push_back(cmd("mnuVyfiltrujOrg", QStringLiteral("Vyfiltruj"), ov(&OverviewWindow::Vyfiltruj)));
    return p;
}

PopupSpec cashPopup(bool receipts)
{
    const auto list = receipts ? &EntryPoints::receiptList : &EntryPoints::expenseList;
    auto n = [receipts](const char *pd, const char *vd) { return receipts ? pd : vd; };
    PopupSpec p{receipts ? QStringLiteral("Popup_PD") : QStringLiteral("Popup_VD"),
                receipts ? QStringLiteral("Příjmové doklady") : QStringLiteral("Výdajové doklady"),
                {}};
    auto &i = p.items;
    i.push_back(cmd(n("PopPD_akt", "PopVD_akt"), QStringLiteral("Aktualizace dokladu"),
                    cashList(list, &RecordCommands::cmdAkt_Click)));
    i.push_back(sep(n("m20", "m20x")));
    i.push_back(cmd(n("PopPD_sto", "PopVD_sto"), QStringLiteral("Stornování dokladu"),
                    cashList(list, &RecordCommands::cmdStorno_Click)));
    i.push_back(cmd(n("PopPD_zru", "PopVD_zru"), QStringLiteral("Zrušení dokladu"),
                    cashList(list, &RecordCommands::cmdDel_Click)));
    i.push_back(sub(n("PopPD_tisk", "PopVD_tisk"), QStringLiteral("Tisk dokladu")));
    i.push_back(cmd(n("PopPD_tisk1x", "PopVD_tisk1x"), QStringLiteral("Tisk dokladu"),
                    cashList(list, &RecordCommands::TiskPD1x), 2));
    i.push_back(cmd(n("PopPD_tisk2x", "PopVD_tisk2x"), QStringLiteral("Tisk 2 kopií na A4"),
                    cashList(list, &RecordCommands::TiskPD2x), 2));
    i.push_back(sep(n("ma2", "ma3")));
    i.push_back(cmd(n("mnuVyfiltrujPD", "mnuVyfiltrujVD"), QStringLiteral("Vyfiltruj"), ov(&OverviewWindow::Vyfiltruj)));
    return p;
}

PopupSpec paymentOrderPopup()
{
    PopupSpec p{QStringLiteral("Popup_PU"), QStringLiteral("Příkazy"), {}};
    auto &i = p.items;
    i.push_back(cmd("PopPU_akt", QStringLiteral("Aktualizace příkazu"), rec(&RecordCommands::cmdAkt_Click)));
    i.push_back(cmd("PopPU_pro", QStringLiteral("Prohlížení příkazu"), rec(&RecordCommands::cmdPro_Click)));
    i.push_back(cmd("PopPU_zru", QStringLiteral("Zrušení příkazu"), rec(&RecordCommands::cmdDel_Click)));
    i.push_back(sep("m4"));
    i.push_back(cmd("PopPU_kop", QStringLiteral("Kopie příkazu"), rec(&RecordCommands::cmdKopie_Click)));
    i.push_back(cmd("PopPU_tisk", QStringLiteral("Tisk příkazu"), rec(&RecordCommands::cmdTisk_Click)));
    i.push_back(sep("m5"));
    i.push_back(cmd("mnuVyfiltrujPU", QStringLiteral("Vyfiltruj"), ov(&OverviewWindow::Vyfiltruj)));
    return p;
}

PopupSpec statementPopup()
{
    PopupSpec p{QStringLiteral("Popup_VY"), QStringLiteral("Bankovní výpisy"), {}};
    auto &i = p.items;
    i.push_back(cmd("PopVY_pro", QStringLiteral("Prohlížení výpisu"), rec(&RecordCommands::cmdPro_Click)));
    i.push_back(cmd("PopVY_zru", QStringLiteral("Zrušení výpisu"), rec(&RecordCommands::cmdDel_Click)));
    i.push_back(sep("m6"));
    i.push_back(cmd("PopVY_tisk", QStringLiteral("Tisk výpisu"), rec(&RecordCommands::cmdTisk_Click)));
    i.push_back(cmd("PopVY_parovani", QStringLiteral("Informace o párování"), rec(&RecordCommands::cmdParovani_Click)));
    i.push_back(sep("ma7"));
    // The statement overview filters as the other overviews do.
    i.push_back(cmd("mnuVyfiltrujVY", QStringLiteral("Vyfiltruj"), ov(&OverviewWindow::Vyfiltruj)));
    return p;
}

PopupSpec orderPopup()
{
    PopupSpec p{QStringLiteral("Popup_obj"), QStringLiteral("Objednávky"), {}};
    auto &i = p.items;
    i.push_back(cmd("PopObj_akt", QStringLiteral("Aktualizace objednávky"), rec(&RecordCommands::cmdAkt_Click)));
    i.push_back(cmd("PopObj_pro", QStringLiteral("Prohlížení objednávky"), rec(&RecordCommands::cmdPro_Click)));
    i.push_back(cmd("PopObj_kop", QStringLiteral("Kopie objednávky"), rec(&RecordCommands::cmdKopie_Click)));
    i.push_back(cmd("PopObj_zru", QStringLiteral("Zrušení objednávky"), rec(&RecordCommands::cmdDel_Click)));
    i.push_back(sep("PopObj_m3"));
    i.push_back(cmd("PopObj_tisk", QStringLiteral("Tisk objednávky"), rec(&RecordCommands::cmdTisk_Click)));
    i.push_back(sub("PopObj_Tisk_Ob", QStringLiteral("Tisk adres na obálku")));
    i.push_back(cmd("PopObj_Tisk_ObM", kSmall, rec(&RecordCommands::Popup_Tisk_ObM_Click), 2));
    i.push_back(cmd("PopObj_Tisk_ObD", kLong, rec(&RecordCommands::Popup_Tisk_ObD_Click), 2));
    i.push_back(cmd("PopObj_Tisk_ObV", kLarge, rec(&RecordCommands::Popup_Tisk_ObV_Click), 2));
    i.push_back(cmd("PopObj_Tisk_ObX", kOwn, rec(&RecordCommands::Popup_Tisk_ObX_Click), 2));
    addPostalItems(i, "PopObj_Tisk_AS", "PopObj_Tisk_AS1", "PopObj_Tisk_ASvyber", "PopObj_Tisk_PA",
                   "PopObj_Tisk_PA1", "PopObj_Tisk_PAvyber", QStringLiteral("Tisk adres na štítky"));
    i.push_back(sep("PopObj_m1", 1, false));
    i.push_back(cmd("PopObj_NewVazebniObj", QStringLiteral("Převzít údaje do nové vazební objednávky"),
                    orderLinks([](OrderLinkCommands &o, const Click &) { o.NovaObjednavka(true); }), 1, false));
    i.push_back(cmd("PopObj_NewVazebniVyf", QStringLiteral("Převzít údaje do nové vazební faktury"),
                    orderLinks([](OrderLinkCommands &o, const Click &) { o.NovaFaktura(true); }), 1, false));
    i.push_back(cmd("PopObj_AddVazebniObj", QStringLiteral("Přidat údaje do existující vazební objednávky"),
                    orderLinks([](OrderLinkCommands &o, const Click &) { o.AddObjednavka(); }), 1, false));
    i.push_back(cmd("PopObj_AddVazebniVyf", QStringLiteral("Přidat údaje do existující vazební faktury"),
                    orderLinks([](OrderLinkCommands &o, const Click &) { o.AddFaktura(); }), 1, false));
    i.push_back(cmd("PopObj_SetVazebniObj", QStringLiteral("Nastavit vazbu do existující objednávky"),
                    orderLinks([](OrderLinkCommands &o, const Click &) { o.SetObjednavka(); })));
    i.push_back(cmd("PopObj_SetVazebniVyf", QStringLiteral("Nastavit vazbu do existující faktury"),
                    orderLinks([](OrderLinkCommands &o, const Click &) { o.SetFaktura(); })));
    i.push_back(sep("PopObj_m2", 1, false));
    const Command newInvoice = orderLinks([](OrderLinkCommands &o, const Click &c) { o.NovaFaktura(false, c.caption()); });
    const Command newOther =
        orderLinks([](OrderLinkCommands &o, const Click &c) { o.NovaObjednavka(false, c.caption()); });
    i.push_back(cmd("PopObj_NewVyf1", QStringLiteral("Převzít údaje do nové faktury"), asSeriesItem0("PopObj_NewVyfRada")));
    i.push_back(sub("PopObj_NewVyf", QStringLiteral("Převzít údaje do nové faktury"), 1, false));
    i.push_back(arr("PopObj_NewVyfRada", QStringLiteral("Nečíslované"), newInvoice));
    i.push_back(cmd("PopObj_NewDof1", QStringLiteral("Převzít údaje do nové faktury"), asSeriesItem0("PopObj_NewDofRada")));
    i.push_back(sub("PopObj_NewDof", QStringLiteral("Převzít údaje do nové faktury"), 1, false));
    i.push_back(arr("PopObj_NewDofRada", QStringLiteral("Nečíslované"), newInvoice));
    i.push_back(cmd("PopObj_NewObj1", QStringLiteral("Převzít údaje do nové objednávky"),
                    asSeriesItem0("PopObj_NewObjRada")));
    i.push_back(sub("PopObj_NewObj", QStringLiteral("Převzít údaje do nové objednávky"), 1, false));
    i.push_back(arr("PopObj_NewObjRada", QStringLiteral("Nečíslované"), newOther));
    i.push_back(cmd("PopObj_ArchivObnova", QStringLiteral("Obnova objednávky z archivu"),
                    orderLinks([](OrderLinkCommands &o, const Click &) { o.ObnovObj(false); }), 1, false));
    i.push_back(cmd("PopObj_ArchivObnovaVyber", QStringLiteral("Obnova vybraných objednávek z archivu"),
                    orderLinks([](OrderLinkCommands &o, const Click &) { o.ObnovObj(true); }), 1, false));
    i.push_back(sep("PopObj_m4", 1, false));
    i.push_back(cmd("PopObj_NajdiCP", QStringLiteral("Najdi v celkovém přehledu"), rec(&RecordCommands::NajdiCP), 1,
                    false));
    i.push_back(cmd("mnuVyfiltrujObj", QStringLiteral("Vyfiltruj"), ov(&OverviewWindow::Vyfiltruj)));
    return p;
}

PopupSpec stockMovementPopup()
{
    PopupSpec p{QStringLiteral("mnuSkladPohyby"), QStringLiteral("Sklad pohyby"), {}};
    p.items.push_back(cmd("mnuSkladPohybyPro", QStringLiteral("Prohlížení pohybu"), rec(&RecordCommands::ProPohyb)));
    p.items.push_back(cmd("mnuSkladPohybyAkt", QStringLiteral("Aktualizace pohybu"), rec(&RecordCommands::AktPohyb)));
    return p;
}

} // namespace

std::vector<PopupSpec> frmMenuPopups()
{
    return {invoicePopup(),      organisationPopup(), cashPopup(true),  cashPopup(false),
            paymentOrderPopup(), statementPopup(),    orderPopup(),     stockMovementPopup()};
}

} // namespace popups
