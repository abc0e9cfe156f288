// The four timers of the main window (scheduled backup, scheduled maintenance or
// planned end, deferred actions, setup wizard), the weekday backups they share with
// the closing, and the closing sequence.

#include "app/frmMain.h"
#include "app/frmMenu.h"
#include "app/frmMenu1.h"
#include "app/mainwin_internal.h"
#include "rules/modMain_care.h"
#include "rules/modMain_locks.h"
#include "app/modStartup.h"
#include "rules/modVat.h"

#include "common/modMain.h"
#include "common/modRegistry.h"
#include "common/waitwindows.h"
#include "platform/core/keystore.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"
#include "platform/forms/overview.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

using namespace modMain;
using platform::Variant;

namespace mainwin {

QString registryText(const QString &name, const QString &defaultValue) { return modRegistry::GetRegistryText(name, defaultValue); }

double registryNumber(const QString &name, const QString &defaultValue) { return vbVal(registryText(name, defaultValue)); }

QString archiveFilePath() { return gProgramFolder + QStringLiteral("ZuqDataArchiv.mdb"); }

void onlineCopy(const QString &source, const QString &destination)
{
    const QString canonical = QFileInfo(source).canonicalFilePath();
    if (gDatabase && gDatabase->isOpen() && QFileInfo(gDatabase->Name()).canonicalFilePath() == canonical) {
        gDatabase->BackupTo(destination);
        return;
    }
    auto ws = platform::db::Workspace::create(QStringLiteral("admin"));
    auto db = ws->OpenDatabase(source, false, true, QStringLiteral(";pwd=") + gDatabasePassword);
    db->BackupTo(destination);
    db->Close();
    ws->Close();
}

} // namespace mainwin

namespace {

const char *const kEditors[] = {"frmFakturyAktVyf", "frmObjednavkyAkt", "frmKnihaJizd",  "frmMajitel",
                                "frmNastav",        "frmOrganizaceAkt", "frmPrijDokladAkt", "frmPrikazyAkt"};

QString withSlash(QString folder)
{
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

// ---- schedules ------------------------------------------------------------------------------

// Whether a moment of the schedule lies after the last check and not after now; a
// minute that passed while the program was busy counts at the next tick, once.
bool frmMain::scheduleDue(const QString &schedule, QDateTime &lastCheck)
{
    const QDateTime now = platform::appClock().now();
    const QDateTime since = lastCheck.isValid() ? lastCheck : now.addSecs(-60);
    lastCheck = now;
    const QTime at = QTime::fromString(schedule.mid(7, 5), QStringLiteral("HH:mm"));
    if (!at.isValid() || since >= now)
        return false;
    QDate first = since.date();
    if (first.daysTo(now.date()) > 7)
        first = now.date().addDays(-7);
    for (QDate d = first; d <= now.date(); d = d.addDays(1)) {
        if (schedule[d.dayOfWeek() - 1] != QLatin1Char('1'))
            continue;
        const QDateTime moment(d, at);
        if (moment > since && moment <= now)
            return true;
    }
    return false;
}

void frmMain::armBackupTimer()
{
    backupChecked_ = platform::appClock().now();
    tmrZaloha_->setEnabled(true);
}

void frmMain::armMaintenanceTimer()
{
    maintenanceChecked_ = platform::appClock().now();
    tmrUdrzba_->setEnabled(true);
}

void frmMain::loadTimers()
{
    using mainwin::registryNumber;
    using mainwin::registryText;
    if (registryText(QStringLiteral("AutZalohaTyp"), QStringLiteral("A")) == QLatin1String("C") &&
        registryNumber(QStringLiteral("AutZaloha"), QStringLiteral("0")) == 1) {
        gBackupSchedule = registryText(QStringLiteral("AutZalohaDen"), QStringLiteral("1111100")) +
                          registryText(QStringLiteral("AutZalohaCas"), QStringLiteral("02:00"));
        armBackupTimer();
    }
    const QString type = registryText(QStringLiteral("AutUdrzbaTyp"), QString());
    if (type != QLatin1String("U") && type != QLatin1String("O")) {
        tmrUdrzba_->setEnabled(false);
    } else if (registryNumber(QStringLiteral("AutUdrzba"), QStringLiteral("0")) == 1) {
        gMaintenanceSchedule = registryText(QStringLiteral("AutUdrzbaDen"), QStringLiteral("1000000")) +
                               registryText(QStringLiteral("AutUdrzbaCas"), QStringLiteral("01:00"));
        armMaintenanceTimer();
    }
}

void frmMain::tmrZaloha_Timer()
{
    tmrZaloha_->setEnabled(false);
    const QString schedule = gBackupSchedule.trimmed();
    if (schedule.size() != 12)
        return;
    if (scheduleDue(schedule, backupChecked_))
        runBackupJob();
    tmrZaloha_->setEnabled(true);
}

void frmMain::copyWeekdayBackups(const QString &folder)
{
    const int n = platform::appClock().today().dayOfWeek();
    try {
        mainwin::onlineCopy(DataFilePath(), folder + QStringLiteral("zuqdata_den%1.mdb").arg(n));
    } catch (const platform::VbError &) {
    }
    platform::forms::DoEvents();
    if (gFso.FileExists(mainwin::archiveFilePath()) &&
        mainwin::registryNumber(QStringLiteral("AutZalohaArchiv"), QStringLiteral("1")) != 0) {
        try {
            mainwin::onlineCopy(mainwin::archiveFilePath(), folder + QStringLiteral("zuqdataarchiv_den%1.mdb").arg(n));
        } catch (const platform::VbError &) {
        }
    }
}

void frmMain::runBackupJob()
{
    QString folder = withSlash(mainwin::registryText(QStringLiteral("AutZalohaPath"), gProgramFolder + QStringLiteral("AutZaloha/")));
    if (!gFso.FolderExists(folder))
        gFso.CreateFolder(folder);
    if (!gFso.FolderExists(folder))
        folder = gProgramFolder + QStringLiteral("AutZaloha/");
    // While the archive view is shown the copies still come from the program folder's files.
    auto keep = gDatabase;
    if (mainDatabase_)
        gDatabase = mainDatabase_;
    copyWeekdayBackups(folder);
    gDatabase = keep;
}

void frmMain::tmrUdrzba_Timer()
{
    tmrUdrzba_->setEnabled(false);
    const QString schedule = gMaintenanceSchedule.trimmed();
    if (schedule.size() != 12)
        return;
    if (!scheduleDue(schedule, maintenanceChecked_)) {
        tmrUdrzba_->setEnabled(true);
        return;
    }
    runMaintenanceJob();
}

void frmMain::runMaintenanceJob()
{
    const QString title = TranslateText(QStringLiteral("Automatická údržba dat"));
    const int answer = ShowMessage(TranslateText(QStringLiteral("Probíhá příprava na údržbu dat. Zastavit akci?")),
                                   {TranslateText(QStringLiteral("Zastavit akci")), TranslateText(QStringLiteral("Pokračovat"))},
                                   title, 0, QString(), true);
    platform::forms::DoEvents();
    if (answer == 0) {
        AppendToLog(TranslatePrintText(QStringLiteral("Údržba dat nebyla provedena - akce zastavena uživatelem.")));
        return;
    }
    platform::forms::setMousePointer(platform::forms::vbHourglass);
    for (platform::forms::Form *f : platform::forms::Form::loadedForms())
        for (const char *name : kEditors)
            if (f->Name() == QLatin1String(name)) {
                AppendToLog(TranslatePrintText(QStringLiteral("Údržba dat nebyla provedena - jsou otevřeny formuláře aktualizace.")));
                platform::forms::setMousePointer(platform::forms::vbDefault);
                return;
            }
    const QString type = mainwin::registryText(QStringLiteral("AutUdrzbaTyp"), QString());
    if (type == QLatin1String("O")) {
        platform::appExit().exit(0);
        return;
    }
    if (type != QLatin1String("U")) {
        platform::forms::setMousePointer(platform::forms::vbDefault);
        return;
    }
    // The maintenance works on the program folder's data file: the archive view ends first.
    if (gArchiveMode)
        leaveArchive();
    for (platform::forms::Form *f : platform::forms::Form::loadedForms())
        if (f != form_.get() && f->Name() != QLatin1String("frmMenu") && f->Name() != QLatin1String("frmMenu1"))
            f->Unload();
    platform::forms::DoEvents();
    QPointer<Hlaska> wait = new Hlaska;
    wait->HlaskaText(TranslateText(QStringLiteral("Probíhá automatická údržba dat. Moment Prosím...")));
    wait->Show();
    platform::forms::DoEvents();

    if (gStationLock) {
        try {
            gStationLock->Close();
        } catch (const platform::VbError &) {
        }
        gStationLock.reset();
    }
    try {
        if (gDatabase)
            gDatabase->Close();
        if (gWorkspace)
            gWorkspace->Close();
    } catch (const platform::VbError &) {
    }
    gDatabase.reset();
    gWorkspace.reset();
    platform::forms::DoEvents();
    const bool done = RepairAndCompact(true);
    try {
        gWorkspace = platform::db::Workspace::create(QStringLiteral("admin"));
        gDatabase = gWorkspace->OpenDatabase(DataFilePath(), false, false, QStringLiteral(";pwd=") + gDatabasePassword);
        ApplyDataFixups();
        // The repair dropped the working tables, this station's own among them: the
        // station registers again, so the others keep seeing it alive.
        RegisterStation();
    } catch (const platform::VbError &) {
    }
    if (done)
        SaveSettingValue(QStringLiteral("Udrzba"), platform::appClock().today().addDays(30).toString(QStringLiteral("yyyyMMdd")));
    if (wait)
        wait->Unload();
    platform::forms::setMousePointer(platform::forms::vbDefault);
    // A maintenance that did not run has told why; it is never reported as done.
    if (done)
        platform::messages().msgBox(TranslateText(QStringLiteral("Automatická údržba dat byla provedena")),
                                    platform::vbInformation, title);
    tmrUdrzba_->setEnabled(true);
}

// ---- deferred actions --------------------------------------------------------------------------

void frmMain::tmrFunkce_Timer()
{
    tmrFunkce_->setEnabled(false);
    // The start view is the one deferred action.
    if (nTmrFunkce != 0 || gStartupView.isEmpty())
        return;
    struct View {
        const char *name, *item;
        const char *handler;
        int index;
    };
    const View views[] = {
        {"Celkový přehled", "mnuCPrehled", "mnuCPrehledVse", -1},
        {"Přehled organizací", "mnuPreOrg", "mnuPreOrg", -1},
        {"Přehled zakázek", "mnuPreZak", "mnuPreZak", -1},
        {"Přehled objednávek", "mnuPreObj", "mnuPreObj", -1},
        {"Přehled vydaných faktur", "mnuPreVyf", "mnuPreVyfRada", 0},
        {"Přehled přijatých faktur", "mnuPreDof", "mnuPreDof", -1},
        {"Přehled příkazů k úhradě", "mnuPrePri", "mnuPrePri", -1},
        {"Přehled výpisů", "mnuBankaVypPre", "mnuBankaVypPre", -1},
        {"Kniha jízd", "mnuKnihaJizdAkt", "mnuKnihaJizdAkt", -1},
    };
    for (const View &v : views) {
        if (TranslateText(QString::fromUtf8(v.name)) != gStartupView)
            continue;
        if (!menu(QString::fromLatin1(v.item)).Enabled())
            return;
        if (v.index >= 0) {
            MenuArray &a = array(QString::fromLatin1(v.handler));
            if (a.Click && frmMain::allowed(a(0)))
                a.Click(0);
        } else {
            MenuItem &h = menu(QString::fromLatin1(v.handler));
            if (allowed(h))
                h.trigger();
        }
        return;
    }
}

void frmMain::tmrPruvodce_Timer()
{
    tmrPruvodce_->setEnabled(false);
    if (entries().showSetupWizard)
        entries().showSetupWizard();
}

// ---- closing -----------------------------------------------------------------------------------

void frmMain::closeDown()
{
    if (closed_)
        return;
    closed_ = true;
    for (auto *t : {tmrZaloha_.get(), tmrUdrzba_.get(), tmrFunkce_.get(), tmrPruvodce_.get()})
        t->setEnabled(false);
    frmMenu::release();
    frmMenu1::release();
    using mainwin::registryNumber;
    using mainwin::registryText;
    const double autoBackup = registryNumber(QStringLiteral("AutZaloha"), QStringLiteral("1"));
    const QString backupType = registryText(QStringLiteral("AutZalohaTyp"), QStringLiteral("A"));
    const QString backupPath = withSlash(registryText(QStringLiteral("AutZalohaPath"), gProgramFolder + QStringLiteral("AutZaloha/")));

    // In the archive view the station's registration lives on the main data file.
    const bool archive = gArchiveMode;
    if (mainDatabase_) {
        try {
            if (gDatabase && gDatabase != mainDatabase_)
                gDatabase->Close();
        } catch (const platform::VbError &) {
        }
        gFso.DeleteFile(PrivateTempFolder() + QStringLiteral("/ZuqDataArchiv") + gTempSuffix + QStringLiteral(".mdb"), true);
        gDatabase = mainDatabase_;
        gWorkspace = mainWorkspace_;
        mainDatabase_.reset();
        mainWorkspace_.reset();
    }
    // The backup copies below read the data file through the run's own connection,
    // which is closed after them.
    SignOffStation();
    if (archive)
        CloseStationDataFile();
    platform::forms::DoEvents();

    if (!archive) {
        if (autoBackup != 0) {
            bool go = true;
            if (backupType == QLatin1String("D"))
                go = platform::messages().msgBox(TranslateText(QStringLiteral("Zálohovat data programu?")),
                                                 platform::vbYesNo | platform::vbQuestion,
                                                 TranslateText(QStringLiteral("Záloha dat"))) == platform::vbYes;
            if (go) {
                QString folder = backupPath;
                if (!gFso.FolderExists(folder))
                    gFso.CreateFolder(folder);
                if (!gFso.FolderExists(folder)) {
                    platform::messages().msgBox(
                        TranslateText(QStringLiteral("Adresář")) + QStringLiteral(" '") + folder + QStringLiteral("' ") +
                            TranslateText(QStringLiteral("nelze vytvořit. Nastavte správnou cestu v parametrech systému.")) +
                            QStringLiteral("\r\n") + TranslateText(QStringLiteral("Záloha bude provedena do adresáře")) +
                            QLatin1Char(' ') + gProgramFolder + QStringLiteral("AutZaloha/"),
                        platform::vbInformation, TranslateText(QStringLiteral("Záloha dat")));
                    folder = gProgramFolder + QStringLiteral("AutZaloha/");
                }
                if (gFso.FolderExists(folder))
                    copyWeekdayBackups(folder);
            }
        }
        CloseStationDataFile();
        if (registryText(QStringLiteral("Archivace"), QString()) == QLatin1String("1")) {
            const QString kind = registryText(QStringLiteral("ArchivaceTyp"), QString());
            bool go = kind == QLatin1String("A");
            if (kind == QLatin1String("D"))
                go = platform::messages().msgBox(TranslateText(QStringLiteral("Archivovat data programu?")),
                                                 platform::vbYesNo | platform::vbQuestion,
                                                 TranslateText(QStringLiteral("Archivace dat"))) == platform::vbYes;
            if (go && laterSteps().archiveOldDocuments)
                laterSteps().archiveOldDocuments();
        }
    }

    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const platform::KeyStore::Batch oneTransaction;
    modRegistry::CreateRegistryKey(gProgramFolderKey + QStringLiteral("/exe"), Variant(exe), modRegistry::HKEY_CURRENT_USER,
                                   QStringLiteral("Software\\Zuq\\"));
    modRegistry::CreateRegistryKey(gProgramFolderKey + QStringLiteral("/typ"), Variant(gAppTitle),
                                   modRegistry::HKEY_CURRENT_USER, QStringLiteral("Software\\Zuq\\"));
}
