// The popups of both holders, item by item, in the order they are shown.

#include "app/frmMenu.h"
#include "app/frmMenu1.h"
#include "app/popups_commands.h"
#include "frames/popups_holder.h"
#include "popups_test_util.h"

#include <gtest/gtest.h>

using namespace popups;

namespace {

using Rows = std::vector<std::string>;

const Rows kInvoice = {
    "1 PopVF_akt Aktualizace faktury",
    "1 PopVF_pro Prohlížení faktury",
    "1 PopVF_pla Platba na fakturu",
    "1 PopVF_kop Kopie faktury",
    "1 PopVF_zru Zrušení faktury",
    "1 m11 -",
    "1 popVF_pd Příjmový doklad",
    "2 popVF_pdnovy Nový doklad",
    "2 popVF_pdtisk Tisk dokladu",
    "1 popVF_vd Výdajový doklad",
    "2 popVF_vdnovy Nový doklad",
    "2 popVF_vdtisk Tisk dokladu",
    "1 m9 -",
    "1 PopVF_DDPP1 Doklad o přij.platby [h]",
    "1 PopVF_DDPP Doklad o přij.platby [h]",
    "2 PopVF_DDPPRada(0) Nečíslované",
    "1 PopVF_KonFa1 Konečná faktura [h]",
    "1 PopVF_KonFa Konečná faktura [h]",
    "2 PopVF_KonFaRada(0) Nečíslované",
    "1 m1 -",
    "1 PopVF_tisk Tisk faktury",
    "1 PopVF_tiskM Tisk faktury v měně",
    "2 PopVF_tiskMena(0) Kč",
    "1 PopVF_tpar Tisk paragonu",
    "1 PopVF_tdlhlava Tisk dodacího listu",
    "2 PopVF_tdl Standardní",
    "2 PopVF_tdlc S cenami",
    "2 PopVF_tdlr Ručně dopsat",
    "1 PopVF_tnl Tisk nabídkového listu",
    "1 PopVF_tkf Tisk knihy faktur",
    "1 PopVF_tob Tisk adres na obálku",
    "2 PopVF_tobm Malá     (162 x 115)",
    "2 PopVF_tobd Dlouhá (221 x 110)",
    "2 PopVF_tobv Velká    (228 x 160)",
    "2 PopVF_tobx Vlastní",
    "1 PopVF_Tisk_AS Tisk adres na štítky",
    "2 PopVF_Tisk_AS1 Jednotlivě",
    "2 PopVF_Tisk_ASvyber Vybrané záznamy",
    "1 PopVF_Tisk_PA Poštovní podací arch",
    "2 PopVF_Tisk_PA1 Jednotlivě",
    "2 PopVF_Tisk_PAvyber Vybrané záznamy",
    "1 m13 -",
    "1 popVF_email Zaslat e-mail",
    "2 popVF_EmailFaktura Vytvořit e-mail",
    "3 popVF_EmailFakturaDefinice(0) Definice",
    "2 popVF_PDFfaktura Vytvořit PDF",
    "3 popVF_PDFfakturaDefinice(0) Definice",
    "2 popVF_EmailFakturaJednotlive Jednotlivě e-maily z vybraných záznamů",
    "3 popVF_EmailFakturaDefiniceJednotlive(0) Definice",
    "2 popVF_PDFfakturaJednotlive Jednotlivě PDF z vybraných záznamů",
    "3 popVF_PDFfakturaDefiniceJednotlive(0) Definice",
    "2 popVF_EmailFakturaSouhrnne Souhrnný e-mail z vybraných záznamů",
    "3 popVF_EmailFakturaDefiniceSouhrnne(0) Definice",
    "2 popVF_PDFfakturaSouhrnne Souhrnné PDF z vybraných záznamů",
    "3 popVF_PDFfakturaDefiniceSouhrnne(0) Definice",
    "1 m12 -",
    "1 mnuVyfExportUcto Export do účetnictví [h] [d]",
    "2 mnuVyfExportMRP MRP účetní agendy (DOS)",
    "2 mnuVyfExportMRPWin MRP účetní agendy (Win)",
    "2 mnuVyfExportKastnerStereo Kastner Stereo",
    "2 mnuVyfExportPohoda Stormware Pohoda",
    "1 mnuDofExportUcto Export do účetnictví [h] [d]",
    "2 mnuDofExportMRPWin MRP účetní agendy (Win)",
    "2 mnuDofExportKastnerStereo Kastner Stereo",
    "2 mnuDofExportPohoda Stormware Pohoda",
    "1 PopVF_exp Export faktury",
    "1 PopVF_imp Import faktury",
    "1 PopVF_ArchivObnova Obnova faktury z archivu [h]",
    "1 PopVF_ArchivObnovaVyber Obnova vybraných faktur z archivu [h]",
    "1 Popup_VF_m1 - [h]",
    "1 PopVF_NajdiCP Najdi v celkovém přehledu [h]",
    "1 mnuVyfiltrujFA Vyfiltruj",
};

const Rows kOrganisation = {
    "1 PopEO_akt Aktualizace organizace",
    "1 PopEO_pro Prohlížení organizace",
    "1 PopEO_zru Zrušení organizace",
    "1 m14 -",
    "1 PopEO_kop Kopie organizace",
    "1 m15 -",
    "1 PopEO_Tisk_Obalek Adresy na obálky",
    "2 PopEO_Tisk_ObM Malá     (162 x 115)",
    "2 PopEO_Tisk_ObD Dlouhá (221 x 110)",
    "2 PopEO_Tisk_ObV Velká    (228 x 160)",
    "2 PopEO_Tisk_ObX Vlastní",
    "1 PopEO_Tisk_AS Adresy na štítky",
    "2 PopEO_Tisk_AS1 Jednotlivě",
    "2 PopEO_Tisk_ASvyber Vybrané záznamy",
    "1 PopEO_Tisk_PA Poštovní podací arch",
    "2 PopEO_Tisk_PA1 Jednotlivě",
    "2 PopEO_Tisk_PAvyber Vybrané záznamy",
    "1 popEO_Email Hromadná upomínka",
    "2 popEO_EmailFaktura Zaslat e-mail",
    "3 popEO_EmailFakturaDefinice(0) Definice",
    "2 popEO_PDFfaktura Vytvořit PDF",
    "3 popEO_PDFfakturaDefinice(0) Definice",
    "1 m15x -",
    "1 PopEO_NewVyf1 Nová vydaná faktura",
    "1 PopEO_NewVyf Nová vydaná faktura [h]",
    "2 PopEO_NewVyfRada(0) Nečíslované",
    "1 PopEO_NewDof1 Nová přijatá faktura",
    "1 PopEO_NewDof Nová přijatá faktura [h]",
    "2 PopEO_NewDofRada(0) Nečíslované",
    "1 PopEO_NewObj1 Nová objednávka",
    "1 PopEO_NewObj Nová objednávka [h]",
    "2 PopEO_NewObjRada(0) Nečíslované",
    "1 PopEO_NewZak1 Nová zakázka",
    "1 PopEO_NewZak Nová zakázka [h]",
    "2 PopEO_NewZakRada(0) Nečíslované",
    "1 ma1 -",
    "1 mnuVyfiltrujOrg Vyfiltruj",
};

Rows cashRows(bool receipts)
{
    auto n = [receipts](const char *pd, const char *vd) { return std::string(receipts ? pd : vd); };
    return {
        "1 " + n("PopPD_akt", "PopVD_akt") + " Aktualizace dokladu",
        "1 " + n("m20", "m20x") + " -",
        "1 " + n("PopPD_sto", "PopVD_sto") + " Stornování dokladu",
        "1 " + n("PopPD_zru", "PopVD_zru") + " Zrušení dokladu",
        "1 " + n("PopPD_tisk", "PopVD_tisk") + " Tisk dokladu",
        "2 " + n("PopPD_tisk1x", "PopVD_tisk1x") + " Tisk dokladu",
        "2 " + n("PopPD_tisk2x", "PopVD_tisk2x") + " Tisk 2 kopií na A4",
        "1 " + n("ma2", "ma3") + " -",
        "1 " + n("mnuVyfiltrujPD", "mnuVyfiltrujVD") + " Vyfiltruj",
    };
}

const Rows kPaymentOrders = {
    "1 PopPU_akt Aktualizace příkazu", "1 PopPU_pro Prohlížení příkazu", "1 PopPU_zru Zrušení příkazu",
    "1 m4 -",                          "1 PopPU_kop Kopie příkazu",      "1 PopPU_tisk Tisk příkazu",
    "1 m5 -",                          "1 mnuVyfiltrujPU Vyfiltruj",
};

const Rows kStatements = {
    "1 PopVY_pro Prohlížení výpisu", "1 PopVY_zru Zrušení výpisu",
    "1 m6 -",                        "1 PopVY_tisk Tisk výpisu",
    "1 PopVY_parovani Informace o párování", "1 ma7 -",
    "1 mnuVyfiltrujVY Vyfiltruj",
};

const Rows kOrders = {
    "1 PopObj_akt Aktualizace objednávky",
    "1 PopObj_pro Prohlížení objednávky",
    "1 PopObj_kop Kopie objednávky",
    "1 PopObj_zru Zrušení objednávky",
    "1 PopObj_m3 -",
    "1 PopObj_tisk Tisk objednávky",
    "1 PopObj_Tisk_Ob Tisk adres na obálku",
    "2 PopObj_Tisk_ObM Malá     (162 x 115)",
    "2 PopObj_Tisk_ObD Dlouhá (221 x 110)",
    "2 PopObj_Tisk_ObV Velká    (228 x 160)",
    "2 PopObj_Tisk_ObX Vlastní",
    "1 PopObj_Tisk_AS Tisk adres na štítky",
    "2 PopObj_Tisk_AS1 Jednotlivě",
    "2 PopObj_Tisk_ASvyber Vybrané záznamy",
    "1 PopObj_Tisk_PA Poštovní podací arch",
    "2 PopObj_Tisk_PA1 Jednotlivě",
    "2 PopObj_Tisk_PAvyber Vybrané záznamy",
    "1 PopObj_m1 - [h]",
    "1 PopObj_NewVazebniObj Převzít údaje do nové vazební objednávky [h]",
    "1 PopObj_NewVazebniVyf Převzít údaje do nové vazební faktury [h]",
    "1 PopObj_AddVazebniObj Přidat údaje do existující vazební objednávky [h]",
    "1 PopObj_AddVazebniVyf Přidat údaje do existující vazební faktury [h]",
    "1 PopObj_SetVazebniObj Nastavit vazbu do existující objednávky",
    "1 PopObj_SetVazebniVyf Nastavit vazbu do existující faktury",
    "1 PopObj_m2 - [h]",
    "1 PopObj_NewVyf1 Převzít údaje do nové faktury",
    "1 PopObj_NewVyf Převzít údaje do nové faktury [h]",
    "2 PopObj_NewVyfRada(0) Nečíslované",
    "1 PopObj_NewDof1 Převzít údaje do nové faktury",
    "1 PopObj_NewDof Převzít údaje do nové faktury [h]",
    "2 PopObj_NewDofRada(0) Nečíslované",
    "1 PopObj_NewObj1 Převzít údaje do nové objednávky",
    "1 PopObj_NewObj Převzít údaje do nové objednávky [h]",
    "2 PopObj_NewObjRada(0) Nečíslované",
    "1 PopObj_ArchivObnova Obnova objednávky z archivu [h]",
    "1 PopObj_ArchivObnovaVyber Obnova vybraných objednávek z archivu [h]",
    "1 PopObj_m4 - [h]",
    "1 PopObj_NajdiCP Najdi v celkovém přehledu [h]",
    "1 mnuVyfiltrujObj Vyfiltruj",
};

const Rows kStockMovements = {"1 mnuSkladPohybyPro Prohlížení pohybu", "1 mnuSkladPohybyAkt Aktualizace pohybu"};

const Rows kPrint = {
    "1 Popup_PrehFa_Tisk_Fa Tisk faktury",
    "1 Popup_PrehFa_Tisk_Fam Tisk faktury v měně",
    "2 Popup_PrehFa_Tisk_FaMena(0) Kč",
    "1 Popup_PrehFa_Tisk_Par Tisk paragonu",
    "1 Popup_PrehFa_Tisk_DLHlava Tisk dodacího listu",
    "2 Popup_PrehFa_Tisk_DL Standardní",
    "2 Popup_PrehFa_Tisk_DLC S cenami",
    "2 Popup_PrehFa_Tisk_DLD Ručně dopsat",
    "1 Popup_PrehFa_Tisk_NL Tisk nabídkového listu",
    "1 Popup_PrehFa_Tisk_KF Tisk knihy faktur",
    "1 Popup_PrehFa_Tisk_FaHr Hromadný tisk faktur",
    "1 Popup_PrehFa_Tisk_Ob Tisk adres na obálku",
    "2 Popup_PrehFa_Tisk_ObM Malá     (162 x 115)",
    "2 Popup_PrehFa_Tisk_ObD Dlouhá (221 x 110)",
    "2 Popup_PrehFa_Tisk_ObV Velká    (228 x 160)",
    "2 Popup_PrehFa_Tisk_ObX Vlastní",
    "1 Popup_PrehFa_Tisk_AS Tisk adres na štítky",
    "2 Popup_PrehFa_Tisk_AS1 Jednotlivě",
    "2 Popup_PrehFa_Tisk_ASvyber Vybrané záznamy",
    "1 Popup_PrehFa_Tisk_Pa Poštovní podací arch",
    "2 Popup_PrehFa_Tisk_PA1 Jednotlivě",
    "2 Popup_PrehFa_Tisk_PAvyber Vybrané záznamy",
    "1 Popup_PrehFa_Tisk_ExportFlg Export přehledu",
    "2 Popup_PrehFa_Tisk_ExportFlgTXT Export do TXT",
    "2 Popup_PrehFa_Tisk_ExportFlgCSV Export do CSV",
    "2 Popup_PrehFa_Tisk_ExportFlgXLS Export do Excel",
    "2 Popup_PrehFa_Tisk_ExportFlgOOc Export do Open Office",
};

const Rows kPriceList = {
    "1 PopSC_nova Nová položka",
    "1 PopSC_akt Aktualizace položky",
    "1 PopSC_pro Prohlížení položky",
    "1 PopSC_zru Zrušení položky",
    "1 m1sc -",
    "1 Popup_EanTisk Tisk čárových kódů",
    "2 Popup_EanTiskA Aktuální položka",
    "3 Popup_EanA(0) Tisk",
    "2 Popup_EanTiskO Vybrané položky",
    "3 Popup_EanO(0) Tisk",
    "1 PopSC_kop Kopie položky",
    "1 m2sc -",
    "1 mnuVyfiltrujCenik Vyfiltruj",
};

Rows jobRows()
{
    const char *const actions[] = {"Aktualizace", "Prohlížení", "Kopie", "Zrušení", "Tisk", "Najdi v přehledu"};
    Rows r = {"1 Popup_CP_Zakazka Zakázka"};
    for (int i = 0; i < 6; ++i)
        r.push_back("2 Popup_CP_Zak1(" + std::to_string(i) + ") " + actions[i]);
    const struct {
        const char *group, *caption, *prefix;
    } groups[] = {{"Popup_CP_Objednavka", "Objednávka", "Popup_CP_Obj"},
                  {"Popup_CP_PrijataFa", "Přijatá faktura", "Popup_CP_Dof"},
                  {"Popup_CP_VydanaFa", "vydaná faktura", "Popup_CP_Vyf"}};
    const char *const lists[] = {"AV", "PV", "KV", "ZV", "TV", "NPV"};
    for (const auto &g : groups) {
        const std::string p = g.prefix;
        r.push_back(std::string("1 ") + g.group + " " + g.caption);
        for (int i = 0; i < 6; ++i)
            r.push_back("2 " + p + "1(" + std::to_string(i) + ") " + actions[i]);
        r.push_back("2 " + p + "1(6) -");
        r.push_back("2 " + p + "1(7) Zrušení vazby");
        for (int i = 0; i < 6; ++i) {
            r.push_back("2 " + p + lists[i] + " " + actions[i] + " [h]");
            r.push_back("3 " + p + lists[i] + "D(0) doklad číslo...");
        }
        r.push_back("2 " + p + "ZVV_ - [h]");
        r.push_back("2 " + p + "ZVV Zrušení vazby [h]");
        r.push_back("3 " + p + "ZVVD(0) doklad číslo...");
    }
    r.push_back("1 Popup_CP_m1 -");
    const char *const texts[] = {"Nakládka", "Vykládka", "Průvodní text", "Poznámka"};
    for (int i = 0; i < 4; ++i)
        r.push_back("1 Popup_CP_Text(" + std::to_string(i) + ") " + texts[i]);
    r.push_back("1 Popup_CP_m2 -");
    r.push_back("1 mnuVyfiltrujCP Vyfiltruj");
    return r;
}

const Rows kOrganisationRights = {"1 Popup_EO_NovaVF Nová vydaná faktura", "1 Popup_EO_NovaPF Nová přijatá faktura",
                                  "1 Popup_EO_NovaO Nová objednávka", "1 Popup_EO_NovaZ Nová zakázka"};

void expectRows(const Rows &got, const Rows &want, const char *popup)
{
    SCOPED_TRACE(popup);
    for (size_t i = 0; i < std::max(got.size(), want.size()); ++i)
        EXPECT_EQ(i < got.size() ? got[i] : "(none)", i < want.size() ? want[i] : "(none)") << "row " << i;
}

} // namespace

TEST(PopupTables, FirstHolderShowsEveryPopupInMenuOrder)
{
    Form holderWindow(QStringLiteral("frmMenu"));
    PopupHolder holder(holderWindow, frmMenuPopups());
    const std::pair<const char *, Rows> popups[] = {
        {"Popup_VF", kInvoice},     {"Popup_EO", kOrganisation},   {"Popup_PD", cashRows(true)},
        {"Popup_VD", cashRows(false)}, {"Popup_PU", kPaymentOrders}, {"Popup_VY", kStatements},
        {"Popup_obj", kOrders},     {"mnuSkladPohyby", kStockMovements},
    };
    for (const auto &[name, rows] : popups)
        expectRows(popuptest::shownRows(holder, QString::fromLatin1(name)), rows, name);

    const char *const captions[][2] = {{"Popup_VF", "Faktury"},          {"Popup_EO", "Organizace"},
                                       {"Popup_PD", "Příjmové doklady"}, {"Popup_VD", "Výdajové doklady"},
                                       {"Popup_PU", "Příkazy"},          {"Popup_VY", "Bankovní výpisy"},
                                       {"Popup_obj", "Objednávky"},      {"mnuSkladPohyby", "Sklad pohyby"}};
    for (const auto &c : captions)
        EXPECT_EQ(holder.popup(QString::fromLatin1(c[0])).Caption(), QString::fromUtf8(c[1]));
}

TEST(PopupTables, SecondHolderShowsEveryPopupInMenuOrder)
{
    Form holderWindow(QStringLiteral("frmMenu1"));
    PopupHolder holder(holderWindow, frmMenu1Popups());
    expectRows(popuptest::shownRows(holder, QStringLiteral("Popup_PrehFa_Tisk")), kPrint, "Popup_PrehFa_Tisk");
    expectRows(popuptest::shownRows(holder, QStringLiteral("Popup_SC")), kPriceList, "Popup_SC");
    expectRows(popuptest::shownRows(holder, QStringLiteral("Popup_CP")), jobRows(), "Popup_CP");
    expectRows(popuptest::shownRows(holder, QStringLiteral("Popup_EO_Funkce")), kOrganisationRights,
               "Popup_EO_Funkce");
    EXPECT_EQ(holder.popup(QStringLiteral("Popup_PrehFa_Tisk")).Caption(), QStringLiteral("Tisk faktur"));
    EXPECT_EQ(holder.popup(QStringLiteral("Popup_SC")).Caption(), QStringLiteral("Ceník"));
    EXPECT_EQ(holder.popup(QStringLiteral("Popup_CP")).Caption(), QStringLiteral("Celkový přehled"));
    EXPECT_EQ(holder.popup(QStringLiteral("Popup_EO_Funkce")).Caption(), QStringLiteral("Funkce"));
}

// The program's holders carry the same popups.
TEST(PopupTables, TheProgramsHoldersCarryThePopups)
{
    frmMenu holder;
    expectRows(popuptest::shownRows(holder.popups(), QStringLiteral("Popup_VF")), kInvoice, "frmMenu Popup_VF");
    expectRows(popuptest::shownRows(holder.popups(), QStringLiteral("Popup_EO")), kOrganisation, "frmMenu Popup_EO");
    expectRows(popuptest::shownRows(holder.popups(), QStringLiteral("Popup_obj")), kOrders, "frmMenu Popup_obj");

    frmMenu1 second;
    expectRows(popuptest::shownRows(second.popups(), QStringLiteral("Popup_SC")), kPriceList, "frmMenu1 Popup_SC");
}

// Names are found whatever their letters' case, as the callers spell them.
TEST(PopupTables, ItemsArraysAndPopupsAreFoundWhateverTheCase)
{
    frmMenu holder;
    PopupHolder &h = holder.popups();
    MenuItem *item = h.item(QStringLiteral("popVF_pdnovy"));
    ASSERT_NE(item, nullptr);
    for (const char *name : {"POPVF_PDNOVY", "popvf_pdnovy", "PopVf_PdNovy"})
        EXPECT_EQ(h.item(QString::fromLatin1(name)), item) << name;
    ASSERT_NE(h.array(QStringLiteral("PopVF_KonFaRada")), nullptr);
    EXPECT_EQ(h.array(QStringLiteral("popvf_konfarada")), h.array(QStringLiteral("PopVF_KonFaRada")));
    EXPECT_EQ(&h.popup(QStringLiteral("POPUP_VF")), &h.popup(QStringLiteral("Popup_VF")));
    EXPECT_EQ(h.item(QStringLiteral("popVF_pdnovy_")), nullptr);
}
