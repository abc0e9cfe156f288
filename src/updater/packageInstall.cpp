#include "packageInstall.h"

#include "modFunkce.h"

#include "platform/core/paths.h"
#include "platform/core/services.h"
#include "platform/version.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace packageInstall {

std::function<QString(const QString &target)> gReplaceFault;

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
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw Failure{lastError() + QStringLiteral(": ") + to};
}

// A copy beside `target` under a temporary name, with the given mode.
QString copyBeside(const QString &source, const QString &target, QFileDevice::Permissions mode)
{
    const QFileInfo t(target);
    QTemporaryFile temp(t.absolutePath() + QStringLiteral("/.") + t.fileName() + QStringLiteral(".XXXXXX"));
    temp.setAutoRemove(false);
    QFile in(source);
    if (!temp.open() || !in.open(QIODevice::ReadOnly))
        throw Failure{(temp.isOpen() ? in.errorString() : temp.errorString()) + QStringLiteral(": ") + target};
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        if (chunk.isEmpty() || temp.write(chunk) != chunk.size()) {
            const QString why = temp.errorString();
            temp.remove();
            throw Failure{why + QStringLiteral(": ") + target};
        }
    }
    if (!temp.flush() || !temp.setPermissions(mode)) {
        const QString why = temp.errorString();
        temp.remove();
        throw Failure{why + QStringLiteral(": ") + target};
    }
    return temp.fileName();
}

void copyInto(const QString &source, const QString &folder)
{
    const QString to = folder + QLatin1Char('/') + QFileInfo(source).fileName();
    if (!QFile::copy(source, to))
        throw Failure{QStringLiteral("Soubor nelze zálohovat do ") + folder + QStringLiteral(": ") +
                      QFileInfo(source).fileName()};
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

struct Replaced {
    QString target;
    QString backup;  // empty: the file is new
};

} // namespace

bool IsNeverCopied(const QString &name)
{
    static const QStringList names{QStringLiteral("update.cab"), QStringLiteral("update.cab.sig"),
                                   QStringLiteral("update.inf"), QStringLiteral("pack.cab"),
                                   QStringLiteral("pack.lst"), QStringLiteral("zuqdata.mdb"),
                                   QStringLiteral("zuqdataarchiv.mdb")};
    return names.contains(name.toLower());
}

bool HoldsProductBuild(const QString &workFolder, const QString &product)
{
    // Skelomar is a link to Tarvolin in the program folder: Tarvolin's build serves both.
    QStringList names{product};
    if (product == QLatin1String("Skelomar"))
        names << QStringLiteral("Tarvolin");
    for (const QString &name : names) {
        const QString path = platform::findProgramFile(platform::withTrailingSlash(workFolder), name);
        if (QFileInfo(path).isFile() && platform::carriesFileVersionTag(QFile::encodeName(path).constData()))
            return true;
    }
    return false;
}

bool Install(const Report &report)
{
    using namespace modFunkce;
    const QString pf = gProgramFolder + QLatin1Char('/');
    const QString backup = makeBackupFolder(pf);
    std::vector<Replaced> replaced;
    std::vector<QString> staged;
    bool libraryInstaller = false;

    auto isReplaced = [&](const QString &target) {
        for (const Replaced &r : replaced)
            if (r.target == target)
                return true;
        return false;
    };
    // Saves the target's present file into B before anything takes its place.
    auto keep = [&](const QString &target) {
        if (isReplaced(target))
            return;
        if (QFileInfo(target).exists() || QFileInfo(target).isSymLink()) {
            copyInto(target, backup);
            replaced.push_back({target, backup + QLatin1Char('/') + QFileInfo(target).fileName()});
        } else {
            replaced.push_back({target, QString()});
        }
    };

    try {
        report.status(QStringLiteral("Kopírování souborů..."));
        struct Job {
            QString name;
            QString target;
            QString staged;
        };
        std::vector<Job> jobs;
        const QFileInfoList files =
            QDir(gWorkFolder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo &f : files) {
            if (IsNeverCopied(f.fileName()))
                continue;
            const bool updater = f.fileName().compare(QLatin1String("zuqupdate"), Qt::CaseInsensitive) == 0;
            // The running updater cannot be replaced: its new copy waits beside it.
            const QString target = pf + (updater ? QStringLiteral("ZuqUpdateNew") : f.fileName());
            QFileDevice::Permissions mode = kPlain;
            if (isExecutable(f.fileName()))
                mode = kExecutable;
            else if (QFileInfo(target).isFile())
                mode = QFileInfo(target).permissions();
            jobs.push_back({f.fileName(), target, QString()});
            jobs.back().staged = copyBeside(f.absoluteFilePath(), target, mode);
            staged.push_back(jobs.back().staged);
        }

        const int n = int(jobs.size()) + 1;
        int k = 1;
        for (Job &j : jobs) {
            report.status(QStringLiteral("Zálohování souboru ") + j.name);
            const QString named = pf + j.name;
            if (named != j.target && QFileInfo(named).isFile())
                copyInto(named, backup);  // the running updater, kept as it is
            keep(j.target);
            report.status(QStringLiteral("Kopírování souboru ") + j.name);
            if (gReplaceFault) {
                const QString fault = gReplaceFault(j.target);
                if (!fault.isEmpty())
                    throw Failure{fault};
            }
            renameOver(j.staged, j.target);
            j.staged.clear();
            if (j.name.compare(QLatin1String("zuqlibupdate"), Qt::CaseInsensitive) == 0)
                libraryInstaller = true;
            report.progress(float(k) / float(n));
            ++k;
        }
        staged.clear();

        if (gExeName != gProduct) {
            report.status(QStringLiteral("Zálohování souboru ") + gExeName);
            keep(pf + gExeName);
            keep(pf + gProduct);
            report.status(QStringLiteral("Přejmenování souboru ") + gProduct + QStringLiteral(" na ") + gExeName);
            renameOver(pf + gProduct, pf + gExeName);
        }

        report.status(QStringLiteral("Zálohování datového souboru"));
        for (const QString &data :
             {QStringLiteral("lorqdata.mdb"), QStringLiteral("ZuqData.mdb"), QStringLiteral("ZuqDataArchiv.mdb")}) {
            const QString path = platform::findProgramFile(pf, data);
            if (QFileInfo(path).isFile())
                copyInto(path, backup);
        }
        QDir(gWorkFolder).removeRecursively();
        report.progress(1);
        report.status(QStringLiteral("Aktualizace provedena"));
        gInstalled = true;
        gLibraryInstallerInstalled = libraryInstaller;
        return true;
    } catch (const Failure &f) {
        for (const QString &s : staged)
            if (!s.isEmpty())
                QFile::remove(s);
        QStringList notBack;
        for (auto r = replaced.rbegin(); r != replaced.rend(); ++r) {
            try {
                if (r->backup.isEmpty()) {
                    QFile::remove(r->target);
                } else {
                    // B keeps its copy: the file comes back through a copy renamed over it.
                    renameOver(copyBeside(r->backup, r->target, QFileInfo(r->backup).permissions()), r->target);
                }
            } catch (const Failure &) {
                notBack << r->target;
            }
        }
        report.status(QStringLiteral("Chyba při aktualizaci!  (") + f.description + QLatin1Char(')'));
        if (notBack.isEmpty())
            report.log(QStringLiteral("Předchozí verze programu byla obnovena ze zálohy ") + backup);
        else
            report.log(QStringLiteral("Ze zálohy ") + backup + QStringLiteral(" se nepodařilo obnovit: ") +
                       notBack.join(QStringLiteral(", ")));
        return false;
    }
}

} // namespace packageInstall
