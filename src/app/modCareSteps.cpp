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
#include "common/waitwindows.h"

#include <QPointer>

namespace modMain {

namespace {

// The archiving's wait window under the hourglass: opened by the first text, each text
// shown at once, closed before a message and at the end.
class ArchiveWaitWindow {
public:
    ~ArchiveWaitWindow() { close(); }
    ArchiveProgress progress()
    {
        return {[this](const QString &text) { setText(text); }, [this] { close(); }};
    }

private:
    void setText(const QString &text)
    {
        if (!window_ && !closed_) {
            platform::forms::setMousePointer(platform::forms::vbHourglass);
            window_ = new Hlaska();
            window_->Show();
        }
        if (window_)
            window_->HlaskaText(text);
        platform::forms::DoEvents();
    }
    void close()
    {
        if (window_)
            window_->Unload();
        window_ = nullptr;
        closed_ = true;
        platform::forms::setMousePointer(platform::forms::vbDefault);
    }

    QPointer<Hlaska> window_;
    bool closed_ = false;
};

} // namespace

void InstallCareEntries()
{
    LaterSteps &s = laterSteps();
    s.showRestoreWindow = [] { return ShowRestoreWindowAtStartup(); };
    s.checkForNewVersion = [](bool menu) { return CheckForNewVersion(menu); };
    s.loadExchangeRates = [] { LoadExchangeRates(); };
    s.archiveOldDocuments = [] {
        ArchiveWaitWindow wait;
        ArchiveOldDocuments(wait.progress());
    };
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
