#include "rules/modMain_care.h"

#include "rules/modMain_locks.h"
#include "rules/startupSteps.h"
#include "common/modRegistry.h"
#include "data/dataFileCheck.h"
#include "data/dataVersion.h"
#include "platform/core/filewrite.h"
#include "platform/core/paths.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"
#include "platform/db/locks.h"
#include "platform/version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUrl>

#include <cstdlib>

using namespace platform::db;

namespace modMain {

namespace {

const QString kLocale = QStringLiteral(";LANGID=0x0405;CP=1250;COUNTRY=0");

QString programFile(const QString &name) { return platform::findProgramFile(gProgramFolder, name); }

void removeFile(const QString &path)
{
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
        QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
        if (!QFile::remove(path))
            throw platform::VbError(75, QStringLiteral("Chyba přístupu k souboru/cestě: ") + path);
    }
}

void ensureFolder(const QString &folder)
{
    if (!QDir().mkpath(folder))
        throw platform::VbError(76, QStringLiteral("Cesta nebyla nalezena: ") + folder);
}

void closeRunDatabase()
{
    if (gDatabase)
        gDatabase->Close();
    gDatabase.reset();
    if (gWorkspace)
        gWorkspace->Close();
    gWorkspace.reset();
}

QString openConnect() { return QStringLiteral(";pwd=") + gDatabasePassword; }

void openRunDatabase()
{
    gWorkspace = Workspace::create(QStringLiteral("admin"), QString());
    gDatabase = gWorkspace->OpenDatabase(DataFilePath(), false, false, openConnect());
}

// The messages of a failed care step: one per entry of the engine's list when it
// holds this failure, else the failure itself, so a failure is never silent.
void showCareFailure(const QString &head, const platform::VbError &e)
{
    std::vector<ErrorInfo> list = DBEngine::Errors();
    if (list.empty() || list.front().number != e.number())
        list = {ErrorInfo{e.number(), e.description(), e.source()}};
    for (const ErrorInfo &info : list)
        platform::messages().msgBox(TranslateText(head) + QStringLiteral("\rError number: ") + QString::number(info.number) +
                                        QLatin1Char('\r') + info.description,
                                    platform::vbOKOnly, gAppTitle);
}

// Replaces the data file by `from`, only while nobody has it open.
void replaceDataFile(const QString &from)
{
    ExclusiveFileUse care(DataFilePath());
    CopyFileOver(from, DataFilePath());
}

} // namespace

void CopyFileOver(const QString &from, const QString &to)
{
    QString why, file;
    if (!platform::copyFileOver(from, to, why, &file))
        throw platform::copyFailure(file, why);
}

QString DataFilePath() { return programFile(QStringLiteral("ZuqData.mdb")); }
QString BackupFolderPath() { return programFile(QStringLiteral("AutZaloha")); }
QString CopyTimeStamp() { return platform::appClock().now().toString(QStringLiteral("yyMMddHHmmss")); }

QString GetTempFolder()
{
    QString t = QDir::tempPath();
    while (t.size() > 1 && t.endsWith(QLatin1Char('/')))
        t.chop(1);
    return t;
}

namespace {
QString privateTempFolder;  // this run's, once made
} // namespace

QString PrivateTempFolder()
{
    QString &folder = privateTempFolder;
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        QByteArray pattern = QFile::encodeName(GetTempFolder() + QStringLiteral("/Tarvolin-XXXXXX"));
        if (!::mkdtemp(pattern.data()))
            throw platform::VbError(76, QStringLiteral("Cesta nebyla nalezena: ") + GetTempFolder());
        folder = QFile::decodeName(pattern);
    }
    return folder;
}

void RemovePrivateTempFolder()
{
    if (privateTempFolder.isEmpty())
        return;
    QDir(privateTempFolder).removeRecursively();
    privateTempFolder.clear();
}


namespace {
QString handOverPath()
{
    // Only the name's safe characters become a folder name.
    QString station = gStation.trimmed();
    for (QChar &c : station)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    if (station.isEmpty())
        station = QStringLiteral("_");
    return gProgramFolder + QStringLiteral("Temp/") + station + QLatin1Char('/');
}
} // namespace

QString HandOverFolder()
{
    const QString folder = handOverPath();
    QDir().mkpath(folder);
    return folder;
}

void RemoveHandOverFiles()
{
    if (gProgramFolder.isEmpty())
        return;
    QDir(handOverPath()).removeRecursively();
}

bool RepairAndCompact(bool silent)
{
    if (!silent && platform::messages().msgBox(TranslateText(QStringLiteral("Opravit systémovou databázi?")), platform::vbYesNo, gAppTitle) !=
                       platform::vbYes)
        return false;
    const QString mdb = DataFilePath();
    const QString fresh = programFile(QStringLiteral("ZUQData.new"));
    const QString safety = programFile(QStringLiteral("ZUQData.zal"));
    bool damaged = false;
    try {
        QFile::remove(fresh);
    } catch (...) {
    }
    try {
        DBEngine::clearErrors();
        {
            // One hold from the safety copy to the replaced file: a station that opened the
            // file between two steps would write into a copy about to be replaced.
            ExclusiveFileUse care(mdb);
            CopyFileOver(mdb, safety);
            // The check finds damage that the repair would mend without a word.
            try {
                const DBEngine::FileCheck check = DBEngine::InspectFile(mdb, true);
                damaged = check.determined && !check.sound;
            } catch (const DbError &e) {
                damaged = e.number() == jeterr::DamagedFile;
            }
            try {
                DBEngine::RepairDatabase(mdb);
            } catch (const DbError &e) {
                // A refusal because another station has the file open stops the care here;
                // other repair failures are left to the compaction to show.
                if (e.number() == jeterr::FileInUse)
                    throw;
            }
            DBEngine::CompactDatabase(mdb, fresh, kLocale + QStringLiteral("; pwd=") + gDatabasePassword, 0,
                                      QStringLiteral("; pwd=") + gDatabasePassword);
            replaceDataFile(fresh);
        }
        QFile::remove(fresh);

        openRunDatabase();
        QStringList temporary;
        for (const TableDef &t : gDatabase->TableDefs())
            if (t.name.left(3).compare(QLatin1String("tmp"), Qt::CaseInsensitive) == 0)
                temporary << t.name;
        for (const QString &name : temporary)
            gDatabase->Execute(QStringLiteral("Drop table tmp") + name.mid(3).toLower());
        ensureFolder(BackupFolderPath());
        gDatabase->BackupTo(BackupFolderPath() + QStringLiteral("/ZUQData.mdb.") + CopyTimeStamp());
        closeRunDatabase();
    } catch (const platform::VbError &e) {
        QFile::remove(fresh);
        if (e.number() == jeterr::FileInUse) {
            // Nothing failed: the file is not this station's alone yet.
            platform::messages().msgBox(TranslateText(QStringLiteral("Údržbu dat nyní nelze provést, datový soubor mají otevřený jiné stanice.")) +
                                            QStringLiteral("\r") +
                                            TranslateText(QStringLiteral("Údržba počká, až na ostatních stanicích ukončíte program.")),
                                        platform::vbInformation, gAppTitle);
            return false;
        }
        showCareFailure(QStringLiteral("Oprava databáze neúšpěšná!"), e);
        return false;
    }
    if (damaged)
        platform::messages().msgBox(TranslateText(QStringLiteral("Kontrola při údržbě dat zjistila, že datový soubor byl poškozený.")) + QStringLiteral("\r") +
                                        TranslateText(QStringLiteral("Soubor byl opraven, zachována jsou data, která se dala přečíst. Soubor před opravou je uložen jako")) +
                                        QLatin1Char(' ') + safety + QLatin1Char('.'),
                                    platform::vbExclamation, gAppTitle);
    if (!silent)
        platform::messages().msgBox(TranslateText(QStringLiteral("Oprava systémové databáze proběhla v pořádku!")), platform::vbOKOnly, gAppTitle);
    return true;
}

bool CheckDataFileAtStart(bool repairWanted)
{
    const QString mdb = DataFilePath();
    // The quick check reads every page: only while no other station works in the file,
    // whose writes it would hold back meanwhile.
    const bool alone = !LockHolder(mdb).heldElsewhere(kOpenLock);
    // The file is checked through the run's own connection as it opens, which reads
    // its schema once for both; a file that does not open is read on its own, which
    // tells why.
    modData::DataFileProblem problem = modData::DataFileProblem::None;
    bool checked = false;
    try {
        gWorkspace = Workspace::create(QStringLiteral("admin"), QString());
        gDatabase = gWorkspace->OpenCheckedDatabase(mdb, openConnect(), alone, [&](const DBEngine::FileCheck &check) {
            problem = modData::ProblemOf(check);
            return problem == modData::DataFileProblem::None;
        }, modData::BaseTables());
        checked = true;
    } catch (const platform::VbError &) {
    }
    if (!gDatabase)
        closeRunDatabase();
    if (!checked)
        problem = modData::CheckDataFile(mdb, alone);
    const QString cannotStart = QStringLiteral("\r\n") + TranslateText(QStringLiteral("Program nelze spustit."));
    switch (problem) {
    case modData::DataFileProblem::None:
        return true;
    case modData::DataFileProblem::NotADatabase:
        platform::messages().msgBox(TranslateText(QStringLiteral("Soubor")) + QLatin1Char(' ') + mdb + QLatin1Char(' ') +
                                        TranslateText(QStringLiteral("není datovým souborem programu, nejde o databázi.")) + cannotStart,
                                    platform::vbCritical, gAppTitle);
        return false;
    case modData::DataFileProblem::Foreign:
        platform::messages().msgBox(TranslateText(QStringLiteral("Soubor")) + QLatin1Char(' ') + mdb + QLatin1Char(' ') +
                                        TranslateText(QStringLiteral("je databáze jiného programu, chybí v ní tabulky")) + QLatin1Char(' ') +
                                        modData::BaseTables().join(QStringLiteral(", ")) + QLatin1Char('.') + cannotStart,
                                    platform::vbCritical, gAppTitle);
        return false;
    case modData::DataFileProblem::ForeignColumns:
        platform::messages().msgBox(TranslateText(QStringLiteral("Soubor")) + QLatin1Char(' ') + mdb + QLatin1Char(' ') +
                                        TranslateText(QStringLiteral("je databáze jiného programu, její tabulky")) + QLatin1Char(' ') +
                                        modData::BaseTables().join(QStringLiteral(", ")) + QLatin1Char(' ') +
                                        TranslateText(QStringLiteral("nemají sloupce datového souboru programu.")) + cannotStart,
                                    platform::vbCritical, gAppTitle);
        return false;
    case modData::DataFileProblem::Damaged:
        if (repairWanted)
            return true;
        platform::messages().msgBox(TranslateText(QStringLiteral("Datový soubor")) + QLatin1Char(' ') + mdb + QLatin1Char(' ') +
                                        TranslateText(QStringLiteral("je poškozený.")) + QStringLiteral("\r\n") +
                                        TranslateText(QStringLiteral("Opravte jej údržbou dat: spusťte program se stisknutou klávesou Ctrl a potvrďte opravu databáze; nepomůže-li oprava, obnovte data ze zálohy.")) +
                                        cannotStart,
                                    platform::vbCritical, gAppTitle);
        return false;
    }
    return true;
}

void CloseRunDatabase() { closeRunDatabase(); }

bool TestOpenDataFile(bool keepOpen)
{
    if (keepOpen && gDatabase && gDatabase->isOpen())
        return true;  // opened by the check
    try {
        openRunDatabase();
        if (!keepOpen)
            closeRunDatabase();
        return true;
    } catch (const platform::VbError &) {
        try {
            closeRunDatabase();
        } catch (const platform::VbError &) {
        }
        return CompactWithOldPassword();
    }
}

bool CompactWithOldPassword()
{
    const QString mdb = DataFilePath();
    const QString fresh = programFile(QStringLiteral("ZUQData.new"));
    try {
        DBEngine::clearErrors();
        removeFile(fresh);
        {
            ExclusiveFileUse care(mdb);
            CopyFileOver(mdb, programFile(QStringLiteral("ZUQData.zal")));
            try {
                DBEngine::RepairDatabase(mdb);
            } catch (const DbError &) {
            }
            DBEngine::CompactDatabase(mdb, fresh, kLocale + QStringLiteral("; pwd=") + gDatabasePassword, 0,
                                      QStringLiteral("; pwd=") + gOldDatabasePassword);
            replaceDataFile(fresh);
        }
        QFile::remove(fresh);
        return true;
    } catch (const platform::VbError &e) {
        QFile::remove(fresh);
        platform::messages().msgBox(TranslateText(QStringLiteral("Otevření databáze neúšpěšné!")) + QStringLiteral("\rError number: ") +
                                        QString::number(e.number()) + QLatin1Char('\r') + e.description(),
                                    platform::vbOKOnly, gAppTitle);
        return false;
    }
}

bool ReadParamField(Database &db, const QString &column, Variant &value)
{
    std::unique_ptr<Recordset> rs;
    try {
        rs = db.OpenRecordset(QStringLiteral("select ") + column + QStringLiteral(" from s_param"), dbOpenSnapshot);
    } catch (const DbError &e) {
        if (e.number() != jeterr::TooFewParameters)
            throw;
        // No such column: the whole row tells it as it always did (an empty table, no error).
        rs = db.OpenRecordset(QStringLiteral("select * from s_param"), dbOpenSnapshot);
        if (rs->EOF())
            return false;
        value = rs->Fields(column).Value();
        return true;
    }
    if (rs->EOF())
        return false;
    value = rs->Fields(0).Value();
    return true;
}

bool CheckDataVersion()
{
    const QString program = QString::fromLatin1(platform::kProgramVersion);
    const modData::DataVersionReading read = modData::ReadDataVersion(*gDatabase);
    if (read.result == modData::DataVersionReading::Result::Unknown) {
        SoundBeep(400, 150);
        platform::messages().msgBox(read.unreadable(DataFilePath()) + QStringLiteral(".\r\n") +
                                        TranslateText(QStringLiteral("Obnovte data ze zálohy: spusťte program se stisknutou klávesou Ctrl a potvrďte obnovu dat ze zálohy.")) +
                                        QStringLiteral("\r\n") + TranslateText(QStringLiteral("Program bude ukončen.")),
                                    platform::vbCritical, TranslateText(QStringLiteral("Otevření dat")));
        return false;
    }
    gDataVersion = read.version;
    if (read.result == modData::DataVersionReading::Result::FromStructure)
        AppendToLog(read.logLine());
    const int dMajor = VersionMajor(gDataVersion), dMinor = VersionMinor(gDataVersion);
    const int pMajor = VersionMajor(program), pMinor = VersionMinor(program);
    if (dMajor == pMajor && dMinor == pMinor)
        return true;
    // Whether other stations work in the file is not asked: the upgrade takes the file
    // for itself and refuses while another station has it open.
    if (dMajor > pMajor || (dMajor == pMajor && dMinor > pMinor)) {
        SoundBeep(400, 150);
        platform::messages().msgBox(TranslateText(QStringLiteral("Verze programu (")) + program + TranslateText(QStringLiteral(") je nižší než verze dat (")) +
                                        gDataVersion + QStringLiteral(")\r\n") + TranslateText(QStringLiteral("Program bude ukončen.")),
                                    platform::vbCritical, TranslateText(QStringLiteral("Otevření dat")));
        return false;
    }
    AppendToLog(QStringLiteral("Převod dat. Verze dat: ") + gDataVersion + QStringLiteral("  Verze programu: ") + program);
    // Without the upgrade of older files in the program, an older file cannot be used:
    // that is the failed conversion. The upgrade writes the new version with the data.
    const auto &convert = laterSteps().convertDataFile;
    if (convert && convert(false))
        return true;
    SoundBeep(400, 150);
    platform::messages().msgBox(TranslateText(QStringLiteral("Nezdařila se konverze dat nezbytná pro funkci nové verze programu. Program bude ukončen.")),
                                platform::vbCritical, TranslateText(QStringLiteral("Konverze dat")));
    return false;
}

void ApplyDataFixups()
{
    Database &db = *gDatabase;
    // Before the first start names the station there is no station name: a name of this
    // run's own, so that two stations starting at once never share the scratch table.
    QString suffix = gStation;
    if (suffix.trimmed().isEmpty())
        suffix = QStringLiteral("_%1_%2").arg(QCoreApplication::applicationPid()).arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    const QString scratch = QStringLiteral("TmpKopieVF") + suffix;
    try {
        db.Execute(QStringLiteral("Drop table ") + scratch);
    } catch (const platform::VbError &) {
    }
    db.Execute(QStringLiteral("Select inter into ") + scratch + QStringLiteral(" from F_VyfA"));
    db.Execute(QStringLiteral("Insert into ") + scratch + QStringLiteral(" (inter) select inter from F_VyfAVzor"));
    db.Execute(QStringLiteral("Delete * from F_VyfKopie where inter not in (select inter from ") + scratch + QLatin1Char(')'));
    db.Execute(QStringLiteral("Drop table ") + scratch);
    for (const QString &t : {QStringLiteral("f_vyfa"), QStringLiteral("f_vyfavzor")}) {
        db.Execute(QStringLiteral("Update ") + t + QStringLiteral(" set autkopie='N'"));
        db.Execute(QStringLiteral("Update ") + t + QStringLiteral(" set autkopie='A' where inter in (select inter from f_vyfkopie)"));
    }
    db.Execute(QStringLiteral("Update f_vyfa set kurz=1 where mena='kč'"));
    db.Execute(QStringLiteral("Update f_obja set kurz=1 where mena='kč'"));

    Variant archiving(QString{});
    if (modRegistry::GetRegistryValue(QStringLiteral("Archivace"), archiving) && archiving.toString() == QLatin1String("1")) {
        Variant kind(QString{});
        if (modRegistry::GetRegistryValue(QStringLiteral("ArchivaceTyp"), kind) && kind.toString() == QLatin1String("U") &&
            laterSteps().archiveOldDocuments)
            laterSteps().archiveOldDocuments();
    }

    const QString temp = programFile(QStringLiteral("Temp"));
    if (QFileInfo(temp).isDir()) {
        const QFileInfoList files = QDir(temp).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QFileInfo &f : files) {
            QFile::setPermissions(f.filePath(), f.permissions() | QFile::WriteOwner);
            QFile::remove(f.filePath());
        }
    }
}

} // namespace modMain
