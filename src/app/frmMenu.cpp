#include "app/frmMenu.h"

#include "app/popups_holder.h"
#include "common/modMain.h"

namespace {
frmMenu *gInstance = nullptr;
}

frmMenu::frmMenu() : Form(QStringLiteral("frmMenu"))
{
    for (MenuItem *m : {&PopObj_m1, &PopObj_NewVazebniObj, &PopObj_NewVazebniVyf, &PopObj_AddVazebniObj,
                        &PopObj_AddVazebniVyf, &PopObj_m2, &PopObj_NewVyf, &PopObj_NewDof, &PopObj_NewObj,
                        &PopObj_ArchivObnova, &PopObj_ArchivObnovaVyber, &PopObj_m4, &PopObj_NajdiCP,
                        &PopEO_NewVyf, &PopEO_NewDof, &PopEO_NewObj, &PopEO_NewZak, &PopVF_DDPP1, &PopVF_DDPP,
                        &PopVF_KonFa1, &PopVF_KonFa, &Popup_VF_m1, &PopVF_NajdiCP, &PopVF_ArchivObnova,
                        &PopVF_ArchivObnovaVyber, &mnuVyfExportUcto, &mnuDofExportUcto})
        m->setVisible(false);
    mnuVyfExportUcto.setEnabled(false);
    mnuDofExportUcto.setEnabled(false);
    for (MenuItem *m : {&Popup_obj, &Popup_EO, &Popup_VF})
        m->setVisible(false);
    popups_ = std::make_unique<popups::PopupHolder>(
        *this, popups::frmMenuPopups(),
        std::vector<MenuArray *>{&PopObj_NewVyfRada, &PopObj_NewDofRada, &PopObj_NewObjRada, &PopEO_NewVyfRada,
                                 &PopEO_NewDofRada, &PopEO_NewObjRada, &PopEO_NewZakRada, &PopVF_DDPPRada,
                                 &PopVF_KonFaRada});
}

frmMenu::~frmMenu()
{
    if (gInstance == this)
        gInstance = nullptr;
}

frmMenu &frmMenu::instance()
{
    if (!gInstance) {
        gInstance = new frmMenu;
        gInstance->Load();
    }
    return *gInstance;
}

bool frmMenu::exists() { return gInstance != nullptr; }

void frmMenu::release()
{
    frmMenu *m = gInstance;
    gInstance = nullptr;
    delete m;
}

void frmMenu::Form_Load() { modMain::TranslateForm(*this); }
