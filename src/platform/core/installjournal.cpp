#include "installjournal.h"

#include "filewrite.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform::install {

bool gDurable = true;

namespace {

const QByteArray kHead = "ZuqUpdate journal 1";

QString withSlash(const QString &folder) { return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'); }

bool isBareName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\n')) &&
           name != QLatin1String(".") && name != QLatin1String("..");
}

bool isBackupFolder(const QString &folder)
{
    const QStringList parts = folder.split(QLatin1Char('/'));
    return parts.size() == 2 && parts[0] == QLatin1String("OldVer") && isBareName(parts[1]);
}

// `from` copied beside `target` and renamed over it, with its permissions; false with
// the reason.
bool putBack(const QString &from, const QString &target, QString &why)
{
    const QFileInfo t(target);
    const QString beside = t.absolutePath() + QStringLiteral("/.") + t.fileName() + QStringLiteral(".zuqold");
    QFile::remove(beside);
    if (!copyFile(from, beside, why))
        return false;
    if (!syncFile(beside) || !renameOver(beside, target)) {
        why = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(beside);
        return false;
    }
    return true;
}

} // namespace

QString journalPath(const QString &programFolder) { return withSlash(programFolder) + QStringLiteral("ZuqUpdate.journal"); }

QString stagedPath(const QString &programFolder, const QString &name)
{
    return withSlash(programFolder) + QLatin1Char('.') + name + QStringLiteral(".zuqnew");
}

namespace {
bool syncPath(const QString &path, int flags)
{
    if (!gDurable)
        return true;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | flags);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}
} // namespace

bool syncFile(const QString &path) { return syncPath(path, 0); }
bool syncFolder(const QString &folder) { return syncPath(folder, O_DIRECTORY); }

bool renameOver(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

QByteArray sha256Of(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&f))
        return QByteArray();
    return h.result().toHex();
}

bool writeJournal(const QString &programFolder, const Plan &plan, Phase phase, QString &error)
{
    QByteArray text = kHead + '\n';
    text += QByteArray("phase ") + (phase == Phase::Staging ? "staging" : "replacing") + '\n';
    text += "backup " + plan.backupFolder.toUtf8() + '\n';
    for (const Change &c : plan.changes) {
        if (!isBareName(c.name)) {
            error = QStringLiteral("Neplatné jméno souboru: ") + c.name;
            return false;
        }
        text += QByteArray("file ") + (c.hadOld ? "1 " + c.oldSha : QByteArray("0 -")) + ' ' + c.name.toUtf8() + '\n';
    }
    text += "end\n";
    const QString path = journalPath(programFolder);
    const QString part = path + QStringLiteral(".part");
    QFile f(part);
    QString why;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) ||
        !writeAll(f, text.constData(), text.size(), why)) {
        error = (f.isOpen() ? why : f.errorString()) + QStringLiteral(": ") + part;
        f.close();
        QFile::remove(part);
        return false;
    }
    f.close();
    if (!syncFile(part) || !renameOver(part, path) || !syncFolder(programFolder)) {
        error = QString::fromLocal8Bit(std::strerror(errno)) + QStringLiteral(": ") + path;
        QFile::remove(part);
        return false;
    }
    return true;
}

bool readJournal(const QString &programFolder, Plan &plan, Phase &phase)
{
    QFile f(journalPath(programFolder));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lines = f.readAll().split('\n');
    if (lines.size() < 4 || lines[0] != kHead)
        return false;
    if (lines[1] == "phase staging")
        phase = Phase::Staging;
    else if (lines[1] == "phase replacing")
        phase = Phase::Replacing;
    else
        return false;
    if (!lines[2].startsWith("backup "))
        return false;
    plan = Plan{};
    plan.backupFolder = QString::fromUtf8(lines[2].mid(7));
    if (!isBackupFolder(plan.backupFolder))
        return false;
    for (qsizetype i = 3; i < lines.size(); ++i) {
        const QByteArray &l = lines[i];
        if (l == "end")
            return true;
        const QList<QByteArray> parts = l.split(' ');
        if (parts.size() < 4 || parts[0] != "file")
            return false;
        Change c;
        c.hadOld = parts[1] == "1";
        c.oldSha = c.hadOld ? parts[2] : QByteArray();
        c.name = QString::fromUtf8(l.mid(parts[0].size() + parts[1].size() + parts[2].size() + 3));
        if (!isBareName(c.name))
            return false;
        plan.changes.push_back(c);
    }
    return false;  // no "end": not a whole list
}

bool removeJournal(const QString &programFolder)
{
    const QString path = journalPath(programFolder);
    if (QFileInfo::exists(path) && !QFile::remove(path))
        return false;
    QFile::remove(path + QStringLiteral(".part"));
    return syncFolder(programFolder);
}

InstallLock::InstallLock(const QString &programFolder)
{
    const QString folder = withSlash(programFolder) + QStringLiteral("OldVer");
    QDir().mkpath(folder);
    const int fd = ::open(QFile::encodeName(folder + QStringLiteral("/ZuqUpdate.lock")).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
        ::close(fd);
        return;
    }
    fd_ = fd;
}

InstallLock::~InstallLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

Recovery undo(const QString &programFolder, const Plan &plan, Phase phase)
{
    const QString pf = withSlash(programFolder);
    Recovery r;
    // What waits to go in, and what a killed put-back left, goes first: on a full disk its
    // room is what the put-back needs.
    for (const Change &c : plan.changes) {
        QFile::remove(stagedPath(pf, c.name));
        QFile::remove(pf + QLatin1Char('.') + c.name + QStringLiteral(".zuqold"));
    }
    QStringList notBack;
    for (const Change &c : plan.changes) {
        const QString target = pf + c.name;
        if (phase == Phase::Replacing) {
            if (c.hadOld) {
                const QString backup = pf + plan.backupFolder + QLatin1Char('/') + c.name;
                QString why;
                if (sha256Of(target) == c.oldSha) {
                    // not replaced yet
                } else if (sha256Of(backup) != c.oldSha) {
                    notBack << c.name;
                } else if (putBack(backup, target, why)) {
                    r.restored << c.name;
                } else {
                    notBack << c.name + QStringLiteral(" (") + why + QLatin1Char(')');
                }
            } else if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
                if (QFile::remove(target))
                    r.restored << c.name;
                else
                    notBack << c.name;
            }
        }
    }
    if (!notBack.isEmpty()) {
        r.outcome = Recovery::Failed;
        r.text = QStringLiteral("Nedokončenou aktualizaci se nepodařilo vrátit, ze zálohy ") + pf + plan.backupFolder +
                 QStringLiteral(" nelze obnovit: ") + notBack.join(QStringLiteral(", "));
        return r;
    }
    syncFolder(pf);
    if (!removeJournal(pf)) {
        r.outcome = Recovery::Failed;
        r.text = QStringLiteral("Záznam nedokončené aktualizace nelze odstranit: ") + journalPath(pf);
        return r;
    }
    r.outcome = Recovery::Undone;
    r.text = phase == Phase::Staging
                 ? QStringLiteral("Nedokončená aktualizace byla zrušena, program zůstal v předchozí verzi.")
                 : QStringLiteral("Nedokončená aktualizace byla vrácena, předchozí verze programu byla obnovena ze zálohy ") +
                       pf + plan.backupFolder + QLatin1Char('.');
    return r;
}

Recovery recoverUnfinished(const QString &programFolder)
{
    Recovery r;
    const QString journal = journalPath(programFolder);
    if (!QFileInfo::exists(journal))
        return r;
    InstallLock lock(programFolder);
    if (!lock.held()) {
        r.outcome = Recovery::Busy;
        r.text = QStringLiteral("Právě probíhá aktualizace programu.");
        return r;
    }
    if (!QFileInfo::exists(journal))
        return r;  // the installation that held it has just ended
    Plan plan;
    Phase phase = Phase::Staging;
    if (!readJournal(programFolder, plan, phase)) {
        r.outcome = Recovery::Failed;
        r.text = QStringLiteral("Záznam nedokončené aktualizace je nečitelný: ") + journal;
        return r;
    }
    return undo(programFolder, plan, phase);
}

} // namespace platform::install
