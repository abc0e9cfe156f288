// The switch between the current data and a working view of the archive: a private
// copy of the data file (an online backup of the open file) with every archived
// invoice, order and job copied into it.

#include "app/frmMain.h"
#include "app/frmMenu.h"
#include "app/mainwin_internal.h"
#include "rules/modArchive.h"
#include "rules/modMain_care.h"
#include "app/modStartup.h"
#include "rules/modVat.h"
#include "frames/popups_env.h"

#include "common/modMain.h"
#include "common/waitwindows.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"
#include "platform/version.h"

#include <QFile>
#include <QPointer>
#include <QStringList>

using namespace modMain;
using platform::Variant;

namespace {

const char *const kFirstTable[] = {"mnuVyfDefPol", "mnuDofDefPol", "mnuObjDefPol", "mnuZakDefPol",
                                   "mnuZobrazPruvodce", "mnuNewVer"};

QString workingCopyPath() { return PrivateTempFolder() + QStringLiteral("/ZuqDataArchiv") + gTempSuffix + QStringLiteral(".mdb"); }

std::pair<int, int> majorMinor(const QString &v)
{
    const QStringList p = v.split(QLatin1Char('.'));
    return {p.value(0).toInt(), p.value(1).toInt()};
}

// Every row of the archive table replaces the row of the same key in the copy.
void copyRows(platform::db::Database &from, platform::db::Database &to, const QString &table, const QStringList &keys)
{
    auto src = from.OpenRecordset(QStringLiteral("Select * from ") + table, platform::db::dbOpenSnapshot);
    auto dst = to.OpenRecordset(QStringLiteral("Select * from ") + table + QStringLiteral(" where 1=0"));
    const int n = src->fieldCount();
    for (; !src->EOF(); src->MoveNext()) {
        QString where;
        for (const QString &k : keys)
            where += (where.isEmpty() ? QString() : QStringLiteral(" and ")) + k + QLatin1Char('=') +
                     ToSqlLiteral(src->Fields(k).Value());
        to.Execute(QStringLiteral("Delete * from ") + table + QStringLiteral(" where ") + where);
        dst->AddNew();
        for (int i = 0; i < n; ++i)
            dst->Fields(src->Fields(i).Name()).setValue(src->Fields(i).Value());
        dst->Update();
    }
}

// The archive in the program's data version: an older one is converted first (a
// failure is shown, and the view is built all the same).
void checkArchiveVersion(platform::db::Workspace &main)
{
    auto arch = main.OpenDatabase(mainwin::archiveFilePath(), false, false, QStringLiteral(";pwd=") + gDatabasePassword);
    // An archive whose tables match no version is not shown: the view is not built.
    try {
        gDataVersion = ArchiveDataVersion(*arch);
    } catch (const platform::VbError &) {
        arch->Close();
        throw;
    }
    const QString program = QString::fromLatin1(platform::kProgramVersion);
    const auto [pm, pn] = majorMinor(program);
    const auto [dm, dn] = majorMinor(gDataVersion);
    if (pm != dm || pn != dn) {
        if (pm < dm || (pm == dm && pn < dn)) {
            SoundBeep(400, 150);
            platform::messages().msgBox(TranslateText(QStringLiteral("Verze programu (")) + program +
                                            TranslateText(QStringLiteral(") je nižší než verze dat (")) +
                                            gDataVersion + QStringLiteral(")\r\n") +
                                            TranslateText(QStringLiteral("Archivace nebude provedena.")),
                                        platform::vbCritical, TranslateText(QStringLiteral("Archivace dat")));
        } else {
            AppendToLog(QStringLiteral("Převod archivních dat. Verze dat: ") + gDataVersion +
                        QStringLiteral("  Verze programu: ") + program);
            bool converted = false;
            if (laterSteps().convertDataFile) {
                auto keep = gDatabase;
                gDatabase = arch;
                try {
                    converted = laterSteps().convertDataFile(true);
                } catch (const platform::VbError &) {
                    converted = false;
                }
                // The conversion opens the file again: the archive is the database it left.
                if (gDatabase && gDatabase->isOpen())
                    arch = gDatabase;
                gDatabase = keep;
            }
            if (converted) {
                arch->Execute(QStringLiteral("Update f_vyfa set archiv=true"));
                arch->Execute(QStringLiteral("Update f_obja set archiv=true"));
                arch->Execute(QStringLiteral("UPDATE S_Param SET Verze = ") + ToSqlLiteral(Variant(program)));
            } else {
                SoundBeep(400, 150);
                platform::messages().msgBox(
                    TranslateText(QStringLiteral(
                        "Nezdařila se konverze dat nezbytná pro archivaci. Archivace nebude provedena.")),
                    platform::vbCritical, TranslateText(QStringLiteral("Archivace dat")));
            }
        }
    }
    arch->Close();
}

// The view's data: an online backup of the open file with the archive's invoices and
// orders copied in, opened in a workspace of its own.
std::pair<std::shared_ptr<platform::db::Workspace>, std::shared_ptr<platform::db::Database>>
buildWorkingCopy(platform::db::Database &main, const QString &copy)
{
    gFso.DeleteFile(copy, true);
    main.BackupTo(copy);

    auto ws = platform::db::Workspace::create(QStringLiteral("admin"));
    auto db = ws->OpenDatabase(copy, false, false, QStringLiteral(";pwd=") + gDatabasePassword);
    {
        auto aws = platform::db::Workspace::create(QStringLiteral("admin"));
        auto arch = aws->OpenDatabase(mainwin::archiveFilePath(), false, false, QStringLiteral(";pwd=") + gDatabasePassword);
        ws->BeginTrans();
        try {
            copyRows(*arch, *db, QStringLiteral("f_vyfa"), {QStringLiteral("inter")});
            copyRows(*arch, *db, QStringLiteral("f_vyfb"), {QStringLiteral("inter"), QStringLiteral("radek")});
            copyRows(*arch, *db, QStringLiteral("f_obja"), {QStringLiteral("inter")});
            copyRows(*arch, *db, QStringLiteral("f_objb"), {QStringLiteral("inter"), QStringLiteral("radek")});
            ws->CommitTrans();
        } catch (...) {
            ws->Rollback();
            throw;
        }
        arch->Close();
        aws->Close();
    }
    return {ws, db};
}

} // namespace

namespace modMain {

} // namespace modMain

void frmMain::SetArchiveMenus()
{
    const bool a = gArchiveMode;
    for (const char *n : {"mnuBankaPri", "mnuBankaVyp", "mnuKnihaJizd"})
        menu(QString::fromLatin1(n)).setEnabled(!a);
    popups::setArchiveState(frmMenu::instance().popups(), a);
    applyUnbuilt();
}

void frmMain::mnuArchivni_Click()
{
    if (hasChildWindow()) {
        platform::messages().msgBox(
            TranslateText(QStringLiteral("Změnu dat lze provést pouze pokud jsou uzavřeny všechny formuláře.")),
            platform::vbInformation, TranslateText(QStringLiteral("Načtení archivních dat")));
        return;
    }
    const QString archive = mainwin::archiveFilePath();
    if (!gFso.FileExists(archive)) {
        platform::messages().msgBox(TranslateText(QStringLiteral("Archivní soubor dat ('") + archive +
                                                  QStringLiteral("') nebyl nalezen.")),
                                    platform::vbInformation, TranslateText(QStringLiteral("Zobrazení archivu")));
        return;
    }
    enterArchive();
}

void frmMain::enterArchive()
{
    QPointer<Hlaska> wait = new Hlaska;
    wait->HlaskaText(TranslateText(QStringLiteral("Probíhá načtení archivních dat. Moment Prosím...")));
    wait->Show();
    platform::forms::DoEvents();
    auto finish = [&] {
        if (wait)
            wait->Unload();
        platform::forms::setMousePointer(platform::forms::vbDefault);
    };

    // The main data file stays open beside the view: the station's registration and
    // liveness lock live on it.
    mainWorkspace_ = gWorkspace;
    mainDatabase_ = gDatabase;
    const QString copy = workingCopyPath();
    try {
        checkArchiveVersion(*mainWorkspace_);
        platform::forms::DoEvents();
        platform::forms::setMousePointer(platform::forms::vbHourglass);
        auto [ws, db] = buildWorkingCopy(*mainDatabase_, copy);
        gWorkspace = ws;
        gDatabase = db;
    } catch (const platform::VbError &e) {
        // The view could not be built: the program stays on the current data.
        gWorkspace = mainWorkspace_;
        gDatabase = mainDatabase_;
        mainWorkspace_.reset();
        mainDatabase_.reset();
        gFso.DeleteFile(copy, true);
        finish();
        platform::messages().msgBox(e.description(), platform::vbCritical, TranslateText(QStringLiteral("Zobrazení archivu")));
        return;
    }

    gArchiveMode = true;
    ApplyUserRights(1);
    for (const char *n : kFirstTable)
        menu(QString::fromLatin1(n)).setEnabled(false);
    const QString caption = gAppTitle + QLatin1Char(' ') + TranslateText(QStringLiteral("- ARCHIV (jen pro čtení)"));
    form_->setCaption(caption);
    setWindowTitle(caption);
    menu(QStringLiteral("mnuAktualni")).setVisible(true);
    menu(QStringLiteral("mnuArchivni")).setVisible(false);
    SetArchiveMenus();
    finish();
}

void frmMain::mnuAktualni_Click()
{
    if (hasChildWindow()) {
        platform::messages().msgBox(
            TranslateText(QStringLiteral("Změnu dat lze provést pouze pokud jsou uzavřeny všechny formuláře.")),
            platform::vbInformation, TranslateText(QStringLiteral("Načtení aktuálních dat")));
        return;
    }
    leaveArchive();
}

void frmMain::leaveArchive()
{
    QPointer<Hlaska> wait = new Hlaska;
    wait->HlaskaText(TranslateText(QStringLiteral("Probíhá načtení aktuálních dat. Moment Prosím...")));
    wait->Show();
    platform::forms::DoEvents();
    try {
        if (gDatabase && gDatabase != mainDatabase_)
            gDatabase->Close();
        if (gWorkspace && gWorkspace != mainWorkspace_)
            gWorkspace->Close();
    } catch (const platform::VbError &) {
    }
    gDatabase.reset();
    gWorkspace.reset();
    gFso.DeleteFile(workingCopyPath(), true);
    if (mainDatabase_) {
        gWorkspace = mainWorkspace_;
        gDatabase = mainDatabase_;
    } else {
        try {
            gWorkspace = platform::db::Workspace::create(QStringLiteral("admin"));
            gDatabase = gWorkspace->OpenDatabase(DataFilePath(), false, false, QStringLiteral(";pwd=") + gDatabasePassword);
        } catch (const platform::VbError &) {
        }
    }
    mainWorkspace_.reset();
    mainDatabase_.reset();

    gArchiveMode = false;
    ApplyUserRights(0);
    for (const char *n : {"mnuZobrazPruvodce", "mnuNewVer"})
        menu(QString::fromLatin1(n)).setEnabled(true);
    form_->setCaption(gAppTitle);
    setWindowTitle(gAppTitle);
    menu(QStringLiteral("mnuArchivni")).setVisible(true);
    menu(QStringLiteral("mnuAktualni")).setVisible(false);
    SetArchiveMenus();
    if (wait)
        wait->Unload();
}
