#pragma once

// The hidden holder of the overviews' popup menus. It is loaded beside the main
// window and never shown; the overviews show its menus over themselves. Here it
// carries the items that the numbering-series builders and the archive switch set;
// the popups' own commands belong to the overviews that show them.

#include "platform/forms/forms.h"

#include <memory>
#include <vector>

namespace popups {
class PopupHolder;
}

class frmMenu : public platform::forms::Form {
public:
    frmMenu();
    ~frmMenu() override;

    // The one instance, created and loaded (translated) on first use.
    static frmMenu &instance();
    static bool exists();
    static void release();

    using MenuItem = platform::forms::MenuItem;
    using MenuArray = platform::forms::MenuArray;

    MenuItem Popup_obj{*this, QStringLiteral("Popup_obj"), QStringLiteral("Objednávky")};
    MenuItem PopObj_m1{Popup_obj, QStringLiteral("PopObj_m1"), QStringLiteral("-")};
    MenuItem PopObj_NewVazebniObj{Popup_obj, QStringLiteral("PopObj_NewVazebniObj"), QStringLiteral("Převzít údaje do nové vazební objednávky")};
    MenuItem PopObj_NewVazebniVyf{Popup_obj, QStringLiteral("PopObj_NewVazebniVyf"), QStringLiteral("Převzít údaje do nové vazební faktury")};
    MenuItem PopObj_AddVazebniObj{Popup_obj, QStringLiteral("PopObj_AddVazebniObj"), QStringLiteral("Přidat údaje do existující vazební objednávky")};
    MenuItem PopObj_AddVazebniVyf{Popup_obj, QStringLiteral("PopObj_AddVazebniVyf"), QStringLiteral("Přidat údaje do existující vazební faktury")};
    MenuItem PopObj_SetVazebniObj{Popup_obj, QStringLiteral("PopObj_SetVazebniObj"), QStringLiteral("Nastavit vazbu do existující objednávky")};
    MenuItem PopObj_SetVazebniVyf{Popup_obj, QStringLiteral("PopObj_SetVazebniVyf"), QStringLiteral("Nastavit vazbu do existující faktury")};
    MenuItem PopObj_m2{Popup_obj, QStringLiteral("PopObj_m2"), QStringLiteral("-")};
    MenuItem PopObj_NewVyf1{Popup_obj, QStringLiteral("PopObj_NewVyf1"), QStringLiteral("Převzít údaje do nové faktury")};
    MenuItem PopObj_NewVyf{Popup_obj, QStringLiteral("PopObj_NewVyf"), QStringLiteral("Převzít údaje do nové faktury")};
    MenuArray PopObj_NewVyfRada{PopObj_NewVyf, QStringLiteral("PopObj_NewVyfRada"), QStringLiteral("Nečíslované")};
    MenuItem PopObj_NewDof1{Popup_obj, QStringLiteral("PopObj_NewDof1"), QStringLiteral("Převzít údaje do nové faktury")};
    MenuItem PopObj_NewDof{Popup_obj, QStringLiteral("PopObj_NewDof"), QStringLiteral("Převzít údaje do nové faktury")};
    MenuArray PopObj_NewDofRada{PopObj_NewDof, QStringLiteral("PopObj_NewDofRada"), QStringLiteral("Nečíslované")};
    MenuItem PopObj_NewObj1{Popup_obj, QStringLiteral("PopObj_NewObj1"), QStringLiteral("Převzít údaje do nové objednávky")};
    MenuItem PopObj_NewObj{Popup_obj, QStringLiteral("PopObj_NewObj"), QStringLiteral("Převzít údaje do nové objednávky")};
    MenuArray PopObj_NewObjRada{PopObj_NewObj, QStringLiteral("PopObj_NewObjRada"), QStringLiteral("Nečíslované")};
    MenuItem PopObj_ArchivObnova{Popup_obj, QStringLiteral("PopObj_ArchivObnova"), QStringLiteral("Obnova objednávky z archivu")};
    MenuItem PopObj_ArchivObnovaVyber{Popup_obj, QStringLiteral("PopObj_ArchivObnovaVyber"), QStringLiteral("Obnova vybraných objednávek z archivu")};
    MenuItem PopObj_m4{Popup_obj, QStringLiteral("PopObj_m4"), QStringLiteral("-")};
    MenuItem PopObj_NajdiCP{Popup_obj, QStringLiteral("PopObj_NajdiCP"), QStringLiteral("Najdi v celkovém přehledu")};

    MenuItem Popup_EO{*this, QStringLiteral("Popup_EO"), QStringLiteral("Organizace")};
    MenuItem PopEO_NewVyf1{Popup_EO, QStringLiteral("PopEO_NewVyf1"), QStringLiteral("Nová vydaná faktura")};
    MenuItem PopEO_NewVyf{Popup_EO, QStringLiteral("PopEO_NewVyf"), QStringLiteral("Nová vydaná faktura")};
    MenuArray PopEO_NewVyfRada{PopEO_NewVyf, QStringLiteral("PopEO_NewVyfRada"), QStringLiteral("Nečíslované")};
    MenuItem PopEO_NewDof1{Popup_EO, QStringLiteral("PopEO_NewDof1"), QStringLiteral("Nová přijatá faktura")};
    MenuItem PopEO_NewDof{Popup_EO, QStringLiteral("PopEO_NewDof"), QStringLiteral("Nová přijatá faktura")};
    MenuArray PopEO_NewDofRada{PopEO_NewDof, QStringLiteral("PopEO_NewDofRada"), QStringLiteral("Nečíslované")};
    MenuItem PopEO_NewObj1{Popup_EO, QStringLiteral("PopEO_NewObj1"), QStringLiteral("Nová objednávka")};
    MenuItem PopEO_NewObj{Popup_EO, QStringLiteral("PopEO_NewObj"), QStringLiteral("Nová objednávka")};
    MenuArray PopEO_NewObjRada{PopEO_NewObj, QStringLiteral("PopEO_NewObjRada"), QStringLiteral("Nečíslované")};
    MenuItem PopEO_NewZak1{Popup_EO, QStringLiteral("PopEO_NewZak1"), QStringLiteral("Nová zakázka")};
    MenuItem PopEO_NewZak{Popup_EO, QStringLiteral("PopEO_NewZak"), QStringLiteral("Nová zakázka")};
    MenuArray PopEO_NewZakRada{PopEO_NewZak, QStringLiteral("PopEO_NewZakRada"), QStringLiteral("Nečíslované")};

    MenuItem Popup_VF{*this, QStringLiteral("Popup_VF"), QStringLiteral("Faktury")};
    MenuItem PopVF_DDPP1{Popup_VF, QStringLiteral("PopVF_DDPP1"), QStringLiteral("Doklad o přij.platby")};
    MenuItem PopVF_DDPP{Popup_VF, QStringLiteral("PopVF_DDPP"), QStringLiteral("Doklad o přij.platby")};
    MenuArray PopVF_DDPPRada{PopVF_DDPP, QStringLiteral("PopVF_DDPPRada"), QStringLiteral("Nečíslované")};
    MenuItem PopVF_KonFa1{Popup_VF, QStringLiteral("PopVF_KonFa1"), QStringLiteral("Konečná faktura")};
    MenuItem PopVF_KonFa{Popup_VF, QStringLiteral("PopVF_KonFa"), QStringLiteral("Konečná faktura")};
    MenuArray PopVF_KonFaRada{PopVF_KonFa, QStringLiteral("PopVF_KonFaRada"), QStringLiteral("Nečíslované")};
    MenuItem Popup_VF_m1{Popup_VF, QStringLiteral("Popup_VF_m1"), QStringLiteral("-")};
    MenuItem PopVF_NajdiCP{Popup_VF, QStringLiteral("PopVF_NajdiCP"), QStringLiteral("Najdi v celkovém přehledu")};
    MenuItem PopVF_ArchivObnova{Popup_VF, QStringLiteral("PopVF_ArchivObnova"), QStringLiteral("Obnova faktury z archivu")};
    MenuItem PopVF_ArchivObnovaVyber{Popup_VF, QStringLiteral("PopVF_ArchivObnovaVyber"), QStringLiteral("Obnova vybraných faktur z archivu")};
    MenuItem mnuVyfExportUcto{Popup_VF, QStringLiteral("mnuVyfExportUcto"), QStringLiteral("Export do účetnictví")};
    MenuItem mnuDofExportUcto{Popup_VF, QStringLiteral("mnuDofExportUcto"), QStringLiteral("Export do účetnictví")};

    // Every popup with its items and commands (the items above included).
    popups::PopupHolder &popups() const { return *popups_; }

protected:
    void Form_Load() override;

private:
    // Last, so that its items go before the ones above.
    std::unique_ptr<popups::PopupHolder> popups_;
};
