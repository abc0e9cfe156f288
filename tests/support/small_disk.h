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
        static const QString apart = enterNamespace();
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
    // A mount namespace of the main thread's own, whose mounts reach no other.
    static QString enterNamespace()
    {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return QStringLiteral("mount namespace: ") + QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }

    QByteArray path_;
    bool mounted_ = false;
    QString why_;
};

} // namespace testsupport
