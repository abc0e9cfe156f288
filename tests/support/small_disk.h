#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

namespace testsupport {

// A mount namespace of the main thread's own, whose mounts reach no other: entered at the
// first call, once for the test program; empty, or why it could not be entered.
inline const QString &ownMountNamespace()
{
    static const QString why = [] {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return QStringLiteral("mount namespace: ") + QString::fromLocal8Bit(std::strerror(errno));
        return QString();
    }();
    return why;
}

// A real file system with little room (a tmpfs) on a folder of the test's own: a write
// past its room writes what fits and the next one fails (ENOSPC), as a full disk does.
// It lies in a mount namespace that the test program's main thread enters at the first
// one, so the test and the processes it starts see it, nothing outside the test does,
// and it goes with the test program however that ends. Making one needs the right to
// mount (root).
class SmallDisk {
public:
    explicit SmallDisk(const QString &folder) : path_(QFile::encodeName(folder))
    {
        QDir().mkpath(folder);
        const QString &apart = ownMountNamespace();
        if (!apart.isEmpty()) {
            why_ = apart;
            return;
        }
        if (::mount("tarvolin-small-disk", path_.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64m,mode=0755") != 0) {
            why_ = QStringLiteral("tmpfs: ") + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(path_.constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return mounted_; }
    // Why it could not be made.
    QString why() const { return why_; }

    // Leaves `bytes` (in whole pages) of room beside what its files take now.
    bool leaveRoom(qint64 bytes)
    {
        struct statvfs s {};
        if (!mounted_ || ::statvfs(path_.constData(), &s) != 0)
            return false;
        const qint64 used = qint64(s.f_blocks - s.f_bfree) * qint64(s.f_frsize);
        const QByteArray options = "size=" + QByteArray::number(used + bytes);
        return ::mount("tarvolin-small-disk", path_.constData(), "tmpfs", MS_REMOUNT | MS_NOSUID | MS_NODEV,
                       options.constData()) == 0;
    }

private:
    QByteArray path_;
    bool mounted_ = false;
    QString why_;
};

// A folder of the test's own that no one writes into while this lives, root neither: the
// folder bound onto itself read-only in the same mount namespace as a SmallDisk (a write
// there fails with EROFS). Without the right to mount, its permissions take the writing
// away instead, which binds everyone but root.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString &folder) : folder_(folder), path_(QFile::encodeName(folder))
    {
        QDir().mkpath(folder);
        why_ = ownMountNamespace();
        if (why_.isEmpty()) {
            if (::mount(path_.constData(), path_.constData(), nullptr, MS_BIND, nullptr) != 0) {
                why_ = QStringLiteral("bind: ") + QString::fromLocal8Bit(std::strerror(errno));
            } else {
                mounted_ = true;
                if (::mount(nullptr, path_.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
                    why_ = QStringLiteral("read-only: ") + QString::fromLocal8Bit(std::strerror(errno));
            }
        }
        if (!why_.isEmpty())
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    ~ReadOnlyFolder()
    {
        if (mounted_)
            ::umount2(path_.constData(), MNT_DETACH);
        QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    // Why it is not mounted read-only, only without write permission (empty when it is).
    QString why() const { return why_; }

private:
    QString folder_;
    QByteArray path_;
    bool mounted_ = false;
    QString why_;
};

} // namespace testsupport
