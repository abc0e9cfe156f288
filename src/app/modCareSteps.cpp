#include "app/modCareSteps.h"

#include "settings/frmLang.h"
#include "app/frmMain.h"
#include "app/frmObnova.h"
#include "app/frmPruvodce.h"
#include "rules/modArchive.h"
#include "rules/modKurzy.h"
#include "app/modNewVersion.h"
#include "app/modStartup.h"
#include "settings/frmCiselnik.h"
#include "settings/frmMajitel.h"
#include "settings/frmNastav.h"

namespace modMain {

void InstallCareEntries()
{
    LaterSteps &s = laterSteps();
    s.showRestoreWindow = [] { return ShowRestoreWindowAtStartup(); };
    s.checkForNewVersion = [](bool menu) { return CheckForNewVersion(menu); };
    s.loadExchangeRates = [] { LoadExchangeRates(); };
    s.archiveOldDocuments = [] { ArchiveOldDocuments(); };
    frmPruvodce::steps().showOwnFirm = [] { frmMajitel::ShowModal(); };
    frmPruvodce::steps().showSettings = [] { frmNastav::ShowWithLock(); };
    frmPruvodce::steps().showCodeLists = [] { frmCiselnik::ShowWithLock(); };
    frmMain::entries().showSetupWizard = [] { ShowSetupWizard(); };
    frmMain::entries().showLanguageWindow = [] {
        if (frmMain *m = frmMain::instance())
            frmLang::ShowOver(m->form().Left(), m->form().Top(), m->form().Width(), m->form().Height());
    };
}

} // namespace modMain
