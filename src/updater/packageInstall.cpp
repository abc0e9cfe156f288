#include "packageInstall.h"

#include "modFunkce.h"

#include "platform/core/filewrite.h"
#include "platform/core/installjournal.h"
#include "platform/core/paths.h"
#include "platform/core/services.h"
#include "platform/version.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace packageInstall {

std::function<QString(const QString &target)> gReplaceFault;
std::function<bool(int step)> gStepHook;

namespace {

constexpr QFileDevice::Permissions kExecutable =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser |
    QFileDevice::WriteUser | QFileDevice::ExeUser | QFileDevice::ReadGroup | QFileDevice::ExeGroup |
    QFileDevice::ReadOther | QFileDevice::ExeOther;
constexpr QFileDevice::Permissions kPlain = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ReadUser | QFileDevice::WriteUser |
                                            QFileDevice::ReadGroup | QFileDevice::ReadOther;

struct Failure {
    QString description;
};

bool isExecutable(const QString &name)
{
    if (name.compare(QLatin1String("zuqupdate"), Qt::CaseInsensitive) == 0 ||
        name.compare(QLatin1String("zuqlibupdate"), Qt::CaseInsensitive) == 0)
        return true;
    for (const modFunkce::Product &p : modFunkce::Products())
        for (const char *exe : p.executables)
            if (name.compare(QLatin1String(exe), Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

QString lastError() { return QString::fromLocal8Bit(std::strerror(errno)); }

void renameOver(const QString &from, const QString &to)
{
    if (!platform::install::renameOver(from, to))
        throw Failure{lastError() + QStringLiteral(": ") + to};
}

// A whole copy of `source` at `staged` (beside its target), with the given mode, synced.
void stageAt(const QString &source, const QString &staged, QFileDevice::Permissions mode)
{
    QFile::remove(staged);
    QString why;
    if (!platform::copyFile(source, staged, why))
        throw Failure{why + QStringLiteral(": ") + staged};
    if (!QFile::setPermissions(staged, mode)) {
        QFile::remove(staged);
        throw Failure{lastError() + QStringLiteral(": ") + staged};
    }
    if (!platform::install::syncFile(staged))
        throw Failure{QStringLiteral("Soubor nelze zapsat: ") + staged};
}

void copyInto(const QString &source, const QString &folder)
{
    const QString to = folder + QLatin1Char('/') + QFileInfo(source).fileName();
    QString why;
    if (!platform::copyFile(source, to, why))
        throw Failure{QStringLiteral("Soubor nelze zálohovat do ") + folder + QStringLiteral(": ") +
                      QFileInfo(source).fileName() + QStringLiteral(" (") + why + QLatin1Char(')')};
}

// B: a folder of its own for every installation, also for two within one second.
QString makeBackupFolder(const QString &programFolder)
{
    const QString oldVer = programFolder + QStringLiteral("OldVer");
    QDir().mkpath(oldVer);
    const QString base = oldVer + QLatin1Char('/') + platform::appClock().now().toString(QStringLiteral("yyMMddHHmmss"));
    QString b = base;
    for (int i = 1; QFileInfo::exists(b); ++i)
        b = base + QLatin1Char('-') + QString::number(i);
    QDir().mkdir(b);
    return b;
}


} // namespace

bool IsNeverCopied(const QString &name)
{
    static const QStringList names{QStringLiteral("update.cab"), QStringLiteral("update.cab.sig"),
                                   QStringLiteral("update.inf"), QStringLiteral("pack.cab"),
                                   QStringLiteral("pack.lst"), QStringLiteral("zuqdata.mdb"),
                                   QStringLiteral("zuqdataarchiv.mdb")};
    return names.contains(name.toLower());
}

namespace {

// The product's executables that the work folder holds, in the order they are looked at.
QStringList productBuilds(const QString &workFolder, const QString &product)
{
    // Skelomar is a link to Tarvolin in the program folder: Tarvolin's build serves both.
    QStringList names{product};
    if (product == QLatin1String("Skelomar"))
        names << QStringLiteral("Tarvolin");
    QStringList paths;
    for (const QString &name : names) {
        const QString path = platform::findProgramFile(platform::withTrailingSlash(workFolder), name);
        if (QFileInfo(path).isFile())
            paths << path;
    }
    return paths;
}

} // namespace

bool HoldsProductBuild(const QString &workFolder, const QString &product)
{
    const QStringList paths = productBuilds(workFolder, product);
    return std::any_of(paths.begin(), paths.end(), [](const QString &path) {
        return platform::carriesFileVersionTag(QFile::encodeName(path).constData());
    });
}

std::optional<platform::FileVersion> PackageVersion(const QString &workFolder, const QString &product)
{
    for (const QString &path : productBuilds(workFolder, product))
        if (const auto v = platform::readFileVersion(QFile::encodeName(path).constData()))
            return v;
    return std::nullopt;
}

bool Install(const Report &report)
{
    using namespace modFunkce;
    namespace inst = platform::install;
    const QString pf = gProgramFolder + QLatin1Char('/');
    struct Killed {};
    int step = 0;
    // A stop of the test hook stands for the process killed there: nothing more happens.
    auto stepDone = [&] {
        if (gStepHook && gStepHook(++step))
            throw Killed{};
    };

    inst::InstallLock lock(pf);
    if (!lock.held()) {
        report.status(QStringLiteral("Chyba při aktualizaci!  (") + QStringLiteral("Právě probíhá jiná aktualizace programu.") +
                      QLatin1Char(')'));
        return false;
    }
    const QString backup = makeBackupFolder(pf);
    inst::Plan plan;
    plan.backupFolder = QStringLiteral("OldVer/") + QFileInfo(backup).fileName();
    bool journalWritten = false;
    bool libraryInstaller = false;

    struct Job {
        QString name;    // in the package
        QString target;  // its file name in the program folder
        QString source;  // the unpacked file; empty: the target is removed
        QFileDevice::Permissions mode;
    };
    std::vector<Job> jobs;

    try {
        report.status(QStringLiteral("Kopírování souborů..."));
        const QFileInfoList files =
            QDir(gWorkFolder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo &f : files) {
            if (IsNeverCopied(f.fileName()))
                continue;
            const bool updater = f.fileName().compare(QLatin1String("zuqupdate"), Qt::CaseInsensitive) == 0;
            // The running updater cannot be replaced: its new copy waits beside it. The
            // product's program takes the name the installation runs it under.
            QString target = updater ? QStringLiteral("ZuqUpdateNew") : f.fileName();
            const bool renamed = !updater && gExeName != gProduct && f.fileName() == gProduct;
            if (renamed)
                target = gExeName;
            QFileDevice::Permissions mode = kPlain;
            if (isExecutable(f.fileName()))
                mode = kExecutable;
            else if (QFileInfo(pf + target).isFile())
                mode = QFileInfo(pf + target).permissions();
            jobs.push_back({f.fileName(), target, f.absoluteFilePath(), mode});
            // The program's plain name goes with it: the new one runs under the other name.
            if (renamed && (QFileInfo::exists(pf + gProduct) || QFileInfo(pf + gProduct).isSymLink()))
                jobs.push_back({gProduct, gProduct, QString(), kPlain});
        }
        for (const Job &j : jobs) {
            inst::Change c;
            c.name = j.target;
            c.hadOld = QFileInfo::exists(pf + j.target) || QFileInfo(pf + j.target).isSymLink();
            if (c.hadOld)
                c.oldSha = inst::sha256Of(pf + j.target);
            plan.changes.push_back(c);
        }
        QString error;
        if (!inst::writeJournal(pf, plan, inst::Phase::Staging, error))
            throw Failure{error};
        journalWritten = true;
        stepDone();

        // Every present file into B and every new one beside its target, before anything
        // is replaced.
        for (const Job &j : jobs) {
            if (j.source.isEmpty())
                continue;
            report.status(QStringLiteral("Zálohování souboru ") + j.name);
            const QString named = pf + j.name;
            if (j.name != j.target && j.target == QLatin1String("ZuqUpdateNew") && QFileInfo(named).isFile())
                copyInto(named, backup);  // the running updater, kept as it is
            const QString target = pf + j.target;
            if (QFileInfo(target).exists() || QFileInfo(target).isSymLink()) {
                copyInto(target, backup);
                if (!inst::syncFile(backup + QLatin1Char('/') + j.target))
                    throw Failure{QStringLiteral("Soubor nelze zálohovat do ") + backup + QStringLiteral(": ") + j.target};
            }
            stepDone();
            report.status(QStringLiteral("Kopírování souboru ") + j.name);
            stageAt(j.source, inst::stagedPath(pf, j.target), j.mode);
            stepDone();
        }
        for (const Job &j : jobs)
            if (j.source.isEmpty() && (QFileInfo::exists(pf + j.target) || QFileInfo(pf + j.target).isSymLink())) {
                copyInto(pf + j.target, backup);
                inst::syncFile(backup + QLatin1Char('/') + j.target);
            }

        report.status(QStringLiteral("Zálohování datového souboru"));
        for (const QString &data :
             {QStringLiteral("lorqdata.mdb"), QStringLiteral("ZuqData.mdb"), QStringLiteral("ZuqDataArchiv.mdb")}) {
            const QString path = platform::findProgramFile(pf, data);
            if (QFileInfo(path).isFile())
                copyInto(path, backup);
        }
        inst::syncFolder(backup);
        if (!inst::writeJournal(pf, plan, inst::Phase::Replacing, error))
            throw Failure{error};
        stepDone();

        const int n = int(std::count_if(jobs.begin(), jobs.end(), [](const Job &j) { return !j.source.isEmpty(); })) + 1;
        int k = 1;
        for (const Job &j : jobs) {
            const QString target = pf + j.target;
            if (gReplaceFault) {
                const QString fault = gReplaceFault(target);
                if (!fault.isEmpty())
                    throw Failure{fault};
            }
            if (j.source.isEmpty()) {
                if (!QFile::remove(target))
                    throw Failure{QStringLiteral("Soubor nelze odstranit: ") + target};
                stepDone();
                continue;
            }
            if (j.name != j.target && j.target == gExeName) {
                report.status(QStringLiteral("Zálohování souboru ") + gExeName);
                report.status(QStringLiteral("Přejmenování souboru ") + gProduct + QStringLiteral(" na ") + gExeName);
            }
            renameOver(inst::stagedPath(pf, j.target), target);
            stepDone();
            if (j.name.compare(QLatin1String("zuqlibupdate"), Qt::CaseInsensitive) == 0)
                libraryInstaller = true;
            report.progress(float(k) / float(n));
            ++k;
        }
        inst::syncFolder(pf);
        if (!inst::removeJournal(pf))
            throw Failure{QStringLiteral("Záznam aktualizace nelze odstranit: ") + inst::journalPath(pf)};
        stepDone();

        QDir(gWorkFolder).removeRecursively();
        report.progress(1);
        report.status(QStringLiteral("Aktualizace provedena"));
        gInstalled = true;
        gLibraryInstallerInstalled = libraryInstaller;
        return true;
    } catch (const Killed &) {
        return false;
    } catch (const Failure &f) {
        report.status(QStringLiteral("Chyba při aktualizaci!  (") + f.description + QLatin1Char(')'));
        if (!journalWritten) {
            report.log(QStringLiteral("Program zůstal v předchozí verzi."));
            return false;
        }
        inst::Plan written;
        inst::Phase phase = inst::Phase::Staging;
        const inst::Recovery r = inst::readJournal(pf, written, phase) ? inst::undo(pf, written, phase)
                                                                       : inst::undo(pf, plan, inst::Phase::Replacing);
        if (r.outcome == inst::Recovery::Undone)
            report.log(QStringLiteral("Předchozí verze programu byla obnovena ze zálohy ") + backup);
        else
            report.log(r.text);
        return false;
    }
}

} // namespace packageInstall
