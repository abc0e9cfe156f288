#include "data/modData_upgrade.h"

#include "common/modMain.h"
#include "common/modRegistry.h"
#include "common/waitwindows.h"
#include "data/modData.h"
#include "data/modData_steps.h"
#include "platform/core/paths.h"
#include "platform/core/services.h"
#include "platform/db/locks.h"
#include "platform/version.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <cerrno>
#include <crypt.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using platform::Variant;
using platform::VbError;
using platform::db::Database;
using platform::db::DbError;
using platform::db::Recordset;

namespace modData {

namespace {

std::function<void(const QString &, const QString &)> &statementHook()
{
    static std::function<void(const QString &, const QString &)> hook;
    return hook;
}

QString gCurrentThreshold;

bool isVersion100(const QString &version)
{
    return version.trimmed() == QLatin1String("1.0.0");
}

// ---- the safety net ------------------------------------------------------------------

QString &tempFolder()
{
    static QString folder;
    return folder;
}

QString tempCopyPath;

// The workspace that modMain::gDatabase lives in.
std::shared_ptr<platform::db::Workspace> programWorkspace()
{
    if (modMain::gWorkspace)
        return modMain::gWorkspace;
    if (modMain::gDatabase)
        return modMain::gDatabase->workspace().shared_from_this();
    return nullptr;
}

// Closes the database and opens the file again in the same workspace.
void reopen(const std::shared_ptr<platform::db::Workspace> &ws, const QString &path, bool exclusive)
{
    if (modMain::gDatabase && modMain::gDatabase->isOpen())
        modMain::gDatabase->Close();
    modMain::gDatabase.reset();
    modMain::gDatabase = ws->OpenDatabase(path, exclusive, false);
}

// A yescrypt hash of a password found in the clear.
QString hashPassword(const QString &password)
{
    char salt[CRYPT_GENSALT_OUTPUT_SIZE];
    if (!crypt_gensalt_rn("$y$", 0, nullptr, 0, salt, sizeof salt))
        return {};
    crypt_data data{};
    const QByteArray utf8 = password.toUtf8();
    const char *hash = crypt_rn(utf8.constData(), salt, &data, sizeof data);
    if (!hash || hash[0] == '*')
        return {};
    return QString::fromLatin1(hash);
}

// ---- the closing checks -----------------------------------------------------------------

void hashClearPasswords(upgrade::Run &run)
{
    auto rs = run.open(QStringLiteral("SELECT Login, Pristup FROM S_Users"));
    if (!rs)
        return;
    struct User { Variant login; QString password; };
    std::vector<User> clear;
    for (; !rs->EOF(); rs->MoveNext()) {
        const QString stored = rs->Fields(1).Value().toString();
        if (!stored.isEmpty() && !stored.startsWith(QLatin1String("$y$")))
            clear.push_back({rs->Fields(0).Value(), stored});
    }
    rs->Close();
    for (const User &user : clear) {
        const QString hash = hashPassword(user.password);
        if (hash.isEmpty())
            throw VbError(10000, QStringLiteral("Heslo uživatele nelze zašifrovat."), modMain::gAppTitle);
        run.exec(QStringLiteral("UPDATE S_Users SET Pristup = %1 WHERE Login = %2")
                     .arg(upgrade::lit(hash), upgrade::lit(user.login)));
    }
}

void checkOwnFirm(upgrade::Run &run)
{
    for (int n = 1; n <= 4; ++n) {
        const QString table = QStringLiteral("F_Majitel%1").arg(n);
        auto rs = run.open(QStringLiteral("select * from ") + table);
        if (!rs)
            continue;
        const bool empty = rs->EOF();
        rs->Close();
        if (!empty)
            continue;
        run.exec(QStringLiteral("Insert into %1 (ico) values ('')").arg(table));
        setNullTextsToEmpty(run.db(), table);
    }
}

// Runs one operation under the error rule of the conversion.
template <typename F>
void guarded(upgrade::Run &run, F &&operation)
{
    try {
        operation();
    } catch (const VbError &e) {
        if (!run.ignorable(e.number()))
            throw;
        platform::db::DBEngine::clearErrors();
    }
}

void warn(const QString &text, const QString &title, int icon)
{
    platform::messages().msgBox(text, platform::vbOKOnly | icon, modMain::TranslateText(title));
}

} // namespace

// ---- Run ------------------------------------------------------------------------------------

namespace upgrade {

bool Run::below(int major, int minor) const
{
    const int ma = modMain::VersionMajor(version_);
    const int mi = modMain::VersionMinor(version_);
    return ma < major || (ma == major && mi < minor);
}

bool Run::ignorable(int errorNumber) const
{
    return isVersion100(version_)
           && (errorNumber == platform::db::jeterr::MissingInputTable || errorNumber == platform::db::jeterr::MissingOutputTable);
}

void Run::exec(const QString &sql)
{
    if (statementHook())
        statementHook()(threshold_, sql);
    try {
        db_.Execute(sql);
    } catch (const VbError &e) {
        if (!ignorable(e.number()))
            throw;
        platform::db::DBEngine::clearErrors();
    }
}

void Run::execIgnoringErrors(const QString &sql)
{
    try {
        if (statementHook())
            statementHook()(threshold_, sql);
        db_.Execute(sql);
    } catch (const VbError &) {
        platform::db::DBEngine::clearErrors();
    }
}

std::unique_ptr<Recordset> Run::open(const QString &sql)
{
    if (statementHook())
        statementHook()(threshold_, sql);
    try {
        return db_.OpenRecordset(sql, platform::db::dbOpenSnapshot);
    } catch (const VbError &e) {
        if (!ignorable(e.number()))
            throw;
        platform::db::DBEngine::clearErrors();
        return nullptr;
    }
}

void Run::setRegistryValue(const QString &name, const Variant &value)
{
    if (!interactive_)
        return;
    Variant present(QString{});
    if (archive_ && modRegistry::GetRegistryValue(name, present) && !present.toString().isEmpty())
        return;
    modRegistry::SetRegistryValue(name, value);
}

void Run::forgetSetting(const QString &key)
{
    if (interactive_ && !archive_)
        modMain::DeleteSettingValue(key);
}

void Run::logReplaced(const QString &what)
{
    modMain::AppendToLog(QStringLiteral("Verze nižší než %1: %2").arg(threshold_, what));
}

QString lit(const QString &text)
{
    return modMain::ToSqlLiteral(Variant(text));
}

QString lit(const Variant &value, bool numericText)
{
    return modMain::ToSqlLiteral(value, numericText);
}

const std::vector<Step> &steps()
{
    static const std::vector<Step> all = [] {
        std::vector<Step> out;
        appendSteps5to6_10(out);
        appendSteps6_11to6_25(out);
        appendSteps6_27to6_33(out);
        appendSteps6_35to6_46(out);
        appendSteps6_47to7_7(out);
        return out;
    }();
    return all;
}

void runSteps(Run &run, bool log)
{
    for (const Step &step : steps()) {
        if (!run.below(step.major, step.minor))
            continue;
        const QString threshold = QStringLiteral("%1.%2.0").arg(step.major).arg(step.minor);
        if (log)
            modMain::AppendToLog(QStringLiteral("Verze nižší než ") + threshold);
        run.setThreshold(threshold);
        step.run(run);
    }
    run.setThreshold({});
}

} // namespace upgrade

// ---- the safety net ----------------------------------------------------------------------

ConversionCare &conversionCare()
{
    static ConversionCare care{&BackupBeforeConversion, &RestoreAfterFailedConversion, &DeleteTempDataCopy};
    return care;
}

QString TempDataCopyPath()
{
    return tempCopyPath;
}

namespace {

// Copies a file whole; a copy that fails leaves nothing of itself behind, and one that
// runs out of room says so as the engine says it of a full disk. Written here rather
// than by QFile::copy or std::filesystem, which both lose the reason a write failed.
void copyWhole(const QString &from, const QString &to)
{
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        throw DbError(platform::db::jeterr::CannotOpenFile, from);
    struct stat info {};
    ::fstat(in, &info);
    const int out = ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, info.st_mode & 0777);
    int writeError = out < 0 ? errno : 0;
    bool readFailed = false;
    std::vector<char> buffer(1 << 16);
    while (out >= 0 && !writeError && !readFailed) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n == 0)
            break;
        if (n < 0) {
            readFailed = errno != EINTR;
            continue;
        }
        for (ssize_t done = 0; done < n && !writeError;) {
            const ssize_t w = ::write(out, buffer.data() + done, size_t(n - done));
            if (w >= 0)
                done += w;
            else if (errno != EINTR)
                writeError = errno;
        }
    }
    // A network share may tell of the full disk only when the file closes.
    if (out >= 0 && ::close(out) != 0 && !writeError)
        writeError = errno;
    ::close(in);
    if (!writeError && !readFailed)
        return;
    if (out >= 0)
        QFile::remove(to);
    if (readFailed)
        throw DbError(platform::db::jeterr::CannotOpenFile, from);
    // A file system that caps the size of a file has no room for this one either.
    if (writeError == ENOSPC || writeError == EDQUOT || writeError == EFBIG)
        throw DbError(platform::db::jeterr::DiskFull);
    throw DbError(platform::db::jeterr::CannotOpenFile, to);
}

} // namespace

bool BackupBeforeConversion(const QString &dataFile)
{
    try {
        const QFileInfo info(dataFile);
        const QString backupFolder = modMain::gProgramFolder + QStringLiteral("AutZaloha");
        if (!QDir().mkpath(backupFolder))
            throw DbError(platform::db::jeterr::CannotOpenFile, backupFolder);
        const QString stamp = platform::appClock().now().toString(QStringLiteral("yyMMddhhmmss"));
        const QString dated = backupFolder + QLatin1Char('/') + info.fileName() + QLatin1Char('.') + stamp;
        copyWhole(dataFile, dated);
        // The working copy lives in a folder of this run's own (mode 0700, a unique name).
        DeleteTempDataCopy();
        tempFolder() = platform::makeRunFolder(QLatin1String(kTempCopyFolderPrefix));
        if (tempFolder().isEmpty())
            throw DbError(platform::db::jeterr::CannotOpenFile, QDir::tempPath());
        tempCopyPath = tempFolder() + QLatin1Char('/') + info.fileName();
        copyWhole(dataFile, tempCopyPath);
        return true;
    } catch (const VbError &e) {
        DeleteTempDataCopy();
        QString text = modMain::TranslateText(QStringLiteral("Během zálohy dat došlo k chybě."));
        if (!e.description().isEmpty())
            text += QStringLiteral("\r\n") + e.description();
        warn(text, QStringLiteral("Záloha dat"), platform::vbCritical);
        return false;
    }
}

bool RestoreAfterFailedConversion(const QString &dataFile)
{
    try {
        if (tempCopyPath.isEmpty() || !QFileInfo::exists(tempCopyPath))
            throw DbError(platform::db::jeterr::FileNotFound, QStringLiteral("ZuqData.mdb"));
        const std::shared_ptr<platform::db::Workspace> ws = programWorkspace();
        if (!ws)
            throw DbError(platform::db::jeterr::ObjectClosed, QStringLiteral("Workspace"));
        if (modMain::gDatabase && modMain::gDatabase->isOpen())
            modMain::gDatabase->Close();
        modMain::gDatabase.reset();
        {
            platform::db::ExclusiveFileUse exclusive(dataFile);
            const QString aside = dataFile + QStringLiteral(".failed");
            QFile::remove(aside);
            if (!QFile::rename(dataFile, aside))
                throw DbError(platform::db::jeterr::CannotOpenFile, dataFile);
            try {
                copyWhole(tempCopyPath, dataFile);
            } catch (const VbError &) {
                QFile::rename(aside, dataFile);
                throw;
            }
            QFile::remove(aside);
            QFile::remove(dataFile + QStringLiteral("-journal"));
        }
        modMain::gDatabase = ws->OpenDatabase(dataFile, true, false);
        DeleteTempDataCopy();
        return true;
    } catch (const VbError &e) {
        modMain::SoundBeep(400, 150);
        warn(modMain::TranslateText(QStringLiteral("Chyba během obnovování dat ze zálohy:")) + QStringLiteral("\r\n")
                 + e.description(),
             QStringLiteral("Obnovení dat"), platform::vbCritical);
        return false;
    }
}

void DeleteTempDataCopy()
{
    if (!tempCopyPath.isEmpty())
        QFile::remove(tempCopyPath);
    tempCopyPath.clear();
    if (!tempFolder().isEmpty())
        QDir(tempFolder()).removeRecursively();
    tempFolder().clear();
}

// ---- the driver ------------------------------------------------------------------------------

bool ConvertDataFile(bool archive)
{
    if (!modMain::gDatabase || !modMain::gDatabase->isOpen())
        return false;
    const QString version = modMain::gDataVersion;
    const QString path = modMain::gDatabase->Name();
    const std::shared_ptr<platform::db::Workspace> ws = programWorkspace();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct CursorBack {
        ~CursorBack() { QApplication::restoreOverrideCursor(); }
    } cursorBack;

    // Only while nobody else has the file open: the run holds it exclusively.
    try {
        reopen(ws, path, true);
    } catch (const VbError &) {
        platform::db::DBEngine::clearErrors();
        try {
            reopen(ws, path, false);
        } catch (const VbError &) {
            platform::db::DBEngine::clearErrors();
        }
        warn(modMain::TranslateText(QStringLiteral("V programu pracují jiní uživatelé.")), QStringLiteral("Převod dat"),
             platform::vbExclamation);
        return false;
    }
    struct SharedAgain {
        std::shared_ptr<platform::db::Workspace> ws;
        QString path;
        ~SharedAgain()
        {
            try {
                if (modMain::gDatabase && modMain::gDatabase->isOpen())
                    reopen(ws, path, false);
            } catch (const VbError &) {
                platform::db::DBEngine::clearErrors();
            }
        }
    } sharedAgain{ws, path};

    modMain::AppendToLog(QStringLiteral("Probíhá převod dat ") + (archive ? QStringLiteral("archivu") : QString())
                         + QStringLiteral(" z verze ") + version);
    QPointer<frmPrevod> progress = new frmPrevod;
    progress->Load();
    progress->About(modMain::TranslateText(QStringLiteral("Probíhá převod dat ")
                                           + (archive ? QStringLiteral("archivu ") : QString()) + QStringLiteral("z verze"))
                    + QLatin1Char(' ') + version + QStringLiteral(" ..."));
    progress->Show();
    QApplication::processEvents();
    auto closeProgress = [&] {
        if (progress && !progress->isUnloaded())
            progress->Unload();
    };

    if (!conversionCare().backup(path)) {
        closeProgress();
        modMain::SoundBeep(400, 150);
        warn(modMain::TranslateText(QStringLiteral("Před převodem datových struktur se nepodařilo zálohovat data."))
                 + QStringLiteral("\r\n") + modMain::TranslateText(QStringLiteral("Konverze dat nebude provedena.")),
             QStringLiteral("Převod dat"), platform::vbExclamation);
        return false;
    }

    Database &db = *modMain::gDatabase;
    platform::db::Workspace &transaction = db.workspace();
    upgrade::Run run(db, version, true);
    run.setArchive(archive);
    const QStringList tables = TableList();
    // One transaction over the whole conversion and its new version: a conversion that
    // stops anywhere, killed too, leaves the file as it was, never half converted, and
    // the next start converts it again. Nothing in it waits for the user: notices of the
    // steps come after the commit, the failure's messages after the rollback.
    bool inTransaction = false;
    try {
        transaction.BeginTrans();
        inTransaction = true;
        if (run.below(6, 48)) {
            run.execIgnoringErrors(QStringLiteral("Delete from m_inventura"));
            run.execIgnoringErrors(QStringLiteral("Delete from m_pohyba"));
            run.execIgnoringErrors(QStringLiteral("Delete from m_pohybb"));
        }
        // The copy below makes every missing Yes/No value No; the log book's times switch
        // read a missing value as on, and keeps that meaning.
        run.execIgnoringErrors(QStringLiteral("UPDATE S_Param SET KJCasy = True WHERE KJCasy Is Null"));
        modMain::AppendToLog(QStringLiteral("Načtení kolekce tabulek"));
        modMain::AppendToLog(QStringLiteral("Vytvoření nových struktur"));
        guarded(run, [&] { CreateNewStructures(db); });
        float counter = 1;
        modMain::AppendToLog(QStringLiteral("Konverze dat do nových struktur"));
        for (const QString &table : tables) {
            guarded(run, [&] {
                if (statementHook())
                    statementHook()(QString(), QStringLiteral("copy ") + table);
                CopyTableFromOld(db, table);
            });
            if (progress)
                progress->Update(counter, float(tables.size()));
            counter += 1;
        }
        modMain::AppendToLog(QStringLiteral("Změny dat pro novou verzi - aktuální verze dat:"));
        modMain::AppendToLog(QStringLiteral("Major - %1").arg(modMain::VersionMajor(version)));
        modMain::AppendToLog(QStringLiteral("Minor - %1").arg(modMain::VersionMinor(version)));
        upgrade::runSteps(run, true);
        hashClearPasswords(run);
        modMain::AppendToLog(QStringLiteral("Kontrola údajů majitele"));
        checkOwnFirm(run);
        modMain::AppendToLog(QStringLiteral("Kontrola systémových řad"));
        run.exec(QStringLiteral("delete * from s_kont"));
        db.Execute(QStringLiteral("UPDATE S_Param SET Verze = ") + upgrade::lit(QString::fromLatin1(platform::kProgramVersion)),
                   platform::db::dbFailOnError);
        transaction.CommitTrans();
    } catch (const std::exception &e) {
        const auto *vb = dynamic_cast<const VbError *>(&e);
        const QString description = vb ? vb->description() : QString::fromUtf8(e.what());
        // Rolled back, the file is as it was: putting the copy back would only need room
        // for a whole file, which a full disk does not have.
        bool rolledBack = true;
        if (inTransaction) {
            try {
                transaction.Rollback();
            } catch (const VbError &) {
                platform::db::DBEngine::clearErrors();
                rolledBack = false;
            }
        }
        modMain::SoundBeep(400, 150);
        closeProgress();
        modMain::AppendToLog(QStringLiteral("Chyba při převodu: ") + description);
        QString text = modMain::TranslateText(QStringLiteral("Během převodu dat pro novou verzi programu došlo k chybě:"))
                       + QStringLiteral("\r\n") + description;
        if (rolledBack)
            text += QStringLiteral("\r\n") + modMain::TranslateText(QStringLiteral("Původní data zůstala beze změny."));
        warn(text, QStringLiteral("Převod dat"), platform::vbCritical);
        if (rolledBack) {
            conversionCare().deleteTempCopy();
        } else if (!conversionCare().restore(path)) {
            modMain::SoundBeep(400, 150);
            warn(modMain::TranslateText(QStringLiteral(
                     "Po neúspěšném převodu dat pro novou verzi programu se nepodařilo obnovit původní datové soubory."))
                     + QStringLiteral("\r\n")
                     + modMain::TranslateText(
                         QStringLiteral("Nainstalujte zpět minulou verzi programu a proveďte obnovení dat ze zálohy.")),
                 QStringLiteral("Obnovení dat"), platform::vbCritical);
        }
        return false;
    }
    conversionCare().deleteTempCopy();
    closeProgress();
    for (const upgrade::Notice &notice : run.notices())
        platform::messages().msgBox(notice.text, notice.style, notice.title);
    modMain::AppendToLog(QStringLiteral("Převod úspěšně dokončen"));
    return true;
}

void BuildFromEmpty(Database &db)
{
    upgrade::Run run(db, QStringLiteral("1.0.0"), false);
    guarded(run, [&] { CreateNewStructures(db); });
    for (const QString &table : TableList())
        guarded(run, [&] { CopyTableFromOld(db, table); });
    upgrade::runSteps(run, false);
    checkOwnFirm(run);
    run.exec(QStringLiteral("delete * from s_kont"));
}

namespace testing {
void setStatementHook(std::function<void(const QString &threshold, const QString &sql)> hook)
{
    statementHook() = std::move(hook);
}
} // namespace testing

} // namespace modData
