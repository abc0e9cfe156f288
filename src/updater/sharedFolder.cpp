#include "sharedFolder.h"

#include "packageSignature.h"

#include "platform/core/filewrite.h"
#include "platform/core/installjournal.h"
#include "platform/core/paths.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QThread>
#include <cerrno>
#include <cstring>

namespace sharedFolder {

namespace {

const QString kLock = QStringLiteral("update.cab");
constexpr int kWaitMs = 120000;
// Every station reads the pair.
constexpr QFileDevice::Permissions kShared =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

QString packageIn(const QString &dataFolder) { return dataFolder + QStringLiteral("/update.cab"); }

QString lastError() { return QString::fromLocal8Bit(std::strerror(errno)); }

using platform::install::renameOver;

// A whole, synced copy of `from` in `to` (a temporary file beside the pair).
bool stage(const QString &from, QTemporaryFile &to, QString &why)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) {
        why = in.errorString() + QStringLiteral(": ") + from;
        return false;
    }
    if (!platform::openUnbuffered(to)) {
        why = to.errorString();
        return false;
    }
    if (!platform::copyAll(in, to, why))
        return false;
    to.setPermissions(kShared);
    if (!platform::install::syncFile(to.fileName())) {
        why = lastError();
        return false;
    }
    return true;
}

// The copies of the package and of its signature that writers left beside the pair.
void copiesIn(const QString &dataFolder, QStringList &packages, QStringList &signatures)
{
    static const QRegularExpression packageCopy(QStringLiteral("^\\.update\\.cab\\.[A-Za-z0-9]{6}$"));
    static const QRegularExpression signatureCopy(QStringLiteral("^\\.update\\.cab\\.sig\\.[A-Za-z0-9]{6}$"));
    for (const QString &name : platform::entryNames(dataFolder)) {
        if (packageCopy.match(name).hasMatch())
            packages << name;
        else if (signatureCopy.match(name).hasMatch())
            signatures << name;
    }
}

bool anyCopyIn(const QString &dataFolder)
{
    QStringList packages, signatures;
    copiesIn(dataFolder, packages, signatures);
    return !packages.isEmpty() || !signatures.isEmpty();
}

// A whole copy of `from` at `to`; on failure with the reason, and then nothing at `to`.
Taken copyOut(const QString &from, const QString &to, QString &why)
{
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly)) {
        why = in.errorString() + QStringLiteral(": ") + from;
        return Taken::Unreadable;
    }
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        why = out.errorString() + QStringLiteral(": ") + to;
        return Taken::NotWritten;
    }
    if (!platform::copyAll(in, out, why)) {
        const bool unreadable = in.error() != QFileDevice::NoError;
        why += QStringLiteral(": ") + (unreadable ? from : to);
        out.remove();
        return unreadable ? Taken::Unreadable : Taken::NotWritten;
    }
    return Taken::Whole;
}

// Completes a replacement that a killed run left between its two renames, then removes
// the copies that ended runs left beside the pair.
void settle(const QString &dataFolder)
{
    QStringList packages, copies;
    copiesIn(dataFolder, packages, copies);
    const QString shared = packageIn(dataFolder);
    const QString signature = packageSignature::signaturePath(shared);
    const QByteArray key = packageSignature::publicKey();
    // The signature renamed, the package not: the package it signs is one of the copies.
    if (!packages.isEmpty() && QFileInfo::exists(signature) &&
        packageSignature::verify(shared, key) != packageSignature::Check::Valid) {
        for (const QString &name : packages) {
            const QString copy = dataFolder + QLatin1Char('/') + name;
            if (packageSignature::verify(copy, signature, key) == packageSignature::Check::Valid && renameOver(copy, shared)) {
                platform::install::syncFolder(dataFolder);
                packages.removeOne(name);
                break;
            }
        }
    }
    // Every writer holds the lock alone while its copies exist, so these are of ended runs.
    for (const QString &name : packages + copies)
        QFile::remove(dataFolder + QLatin1Char('/') + name);
}

} // namespace

Hold::Hold(const QString &dataFolder, Mode mode, const std::function<void()> &idle)
    : locks_(platform::findProgramFile(platform::withTrailingSlash(dataFolder), QStringLiteral("ZuqData.mdb"))), mode_(mode)
{
    // The lock lies in the data folder: one that is not there is told, never made.
    const QFileInfo folder(dataFolder);
    if (!folder.isDir()) {
        why_ = folder.exists() ? QStringLiteral("není to adresář") : QStringLiteral("adresář neexistuje");
        return;
    }
    const QDeadlineTimer until(kWaitMs);
    if (mode == Mode::Shared) {
        if (!acquire(Mode::Shared, until, idle))
            return;
        // A writer holds the folder alone while its copies exist: these are of a run that
        // ended unfinished, and only a hold alone may finish it.
        if (!anyCopyIn(dataFolder)) {
            held_ = true;
            return;
        }
        locks_.unlock(kLock, Mode::Shared);
    }
    if (!acquire(Mode::Exclusive, until, idle))
        return;
    settle(dataFolder);
    if (mode == Mode::Shared) {
        // Back to a hold beside others, with nobody let in between.
        locks_.tryLock(kLock, Mode::Shared);
        locks_.unlock(kLock, Mode::Exclusive);
    }
    held_ = true;
}

bool Hold::acquire(Mode mode, const QDeadlineTimer &until, const std::function<void()> &idle)
{
    for (bool again = false;;) {
        if (locks_.tryLock(kLock, mode))
            return true;
        // Refused with nobody holding it twice in a row (once may be a lock given back
        // meanwhile): the lock folder cannot be written.
        if (!locks_.heldElsewhere(kLock)) {
            if (again) {
                why_ = QStringLiteral("zámek souboru nelze vytvořit v ") + platform::db::LockHolder::lockFolder(locks_.dataFile());
                return false;
            }
            again = true;
            continue;
        }
        again = false;
        if (until.hasExpired()) {
            why_ = QStringLiteral("soubor právě používá jiná stanice");
            return false;
        }
        if (idle)
            idle();
        QThread::msleep(50);
    }
}

Hold::~Hold()
{
    if (held_)
        locks_.unlock(kLock, mode_);
}

Taken take(const QString &dataFolder, const QString &package, QString &why)
{
    const QString shared = packageIn(dataFolder);
    const QString signature = packageSignature::signaturePath(shared);
    Taken taken = copyOut(shared, package, why);
    // None there is for the check of the package to tell.
    if (taken == Taken::Whole && QFileInfo::exists(signature) &&
        (taken = copyOut(signature, packageSignature::signaturePath(package), why)) != Taken::Whole)
        QFile::remove(package);
    return taken;
}

bool replace(const QString &package, const QString &dataFolder, QString &why)
{
    const QString shared = packageIn(dataFolder);
    const QString signature = packageSignature::signaturePath(shared);
    QTemporaryFile packageCopy(dataFolder + QStringLiteral("/.update.cab.XXXXXX"));
    QTemporaryFile signatureCopy(dataFolder + QStringLiteral("/.update.cab.sig.XXXXXX"));
    if (!stage(package, packageCopy, why) || !stage(packageSignature::signaturePath(package), signatureCopy, why))
        return false;
    QFile old(signature);
    const bool hadSignature = old.open(QIODevice::ReadOnly);
    const QByteArray oldSignature = hadSignature ? old.readAll() : QByteArray();
    old.close();
    // The signature first: until the package follows, the new package lies beside it as
    // the copy that the next hold puts in place.
    if (!renameOver(signatureCopy.fileName(), signature)) {
        why = lastError();
        return false;
    }
    signatureCopy.setAutoRemove(false);
    if (!renameOver(packageCopy.fileName(), shared)) {
        why = lastError();
        // The old signature back beside the old package; failing that, the new package
        // stays beside the new signature for the next station to finish.
        bool back = false;
        QString failed;
        if (hadSignature) {
            QTemporaryFile again(dataFolder + QStringLiteral("/.update.cab.sig.XXXXXX"));
            if (!platform::openUnbuffered(again) ||
                !platform::writeAll(again, oldSignature.constData(), oldSignature.size(), failed) ||
                !again.setPermissions(kShared))
                failed = failed.isEmpty() ? again.errorString() : failed;
            else if (!platform::install::syncFile(again.fileName()) || !renameOver(again.fileName(), signature))
                failed = lastError();
            else
                back = true;
            if (back)
                again.setAutoRemove(false);
        } else {
            QFile added(signature);
            back = added.remove();
            failed = added.errorString();
        }
        if (!back) {
            packageCopy.setAutoRemove(false);
            why += QStringLiteral("; podpis původního souboru nebyl vrácen (") + failed + QLatin1Char(')');
        }
        return false;
    }
    packageCopy.setAutoRemove(false);
    platform::install::syncFolder(dataFolder);
    return true;
}

} // namespace sharedFolder
