#include "partfile.h"

#include "paths.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The hold on a part: its first byte, which no reader of the file locks.
bool hold(int fd, bool wait)
{
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 1;
    return ::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0;
}

bool sameFile(const struct stat &a, const struct stat &b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The parts in `folder` that no maker holds: a killed one's.
void removeLeftovers(const QString &folder)
{
    static const QRegularExpression partName(QStringLiteral("^.+\\.[A-Za-z0-9]{6}\\.zuqpart$"));
    for (const QString &name : entryNames(folder)) {
        if (!partName.match(name).hasMatch())
            continue;
        const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + name);
        const int fd = ::open(path.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held {}, there {};
        // Still the file the name gives, while held: no maker writes it.
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && hold(fd, false) && ::lstat(path.constData(), &there) == 0 &&
            sameFile(held, there))
            ::unlink(path.constData());
        ::close(fd);
    }
}

// Where the links of `path` end: the file it stands for, which need not exist yet.
QString linkEnd(QString path)
{
    for (int links = 0; links < 40 && QFileInfo(path).isSymLink(); ++links)
        path = QFileInfo(path).symLinkTarget();
    return path;
}

// The folder's entries on the disk; a file system that cannot sync a folder has nothing to wait for.
bool syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP || errno == ENOSYS;
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

QString randomPart()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString s;
    for (int i = 0; i < 6; ++i)
        s += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return s;
}

} // namespace

PartFile::PartFile(const QString &destination) : destination_(linkEnd(destination))
{
    removeLeftovers(QFileInfo(destination_).absolutePath());
    for (int tries = 0; tries < 100; ++tries) {
        const QString path = destination_ + QLatin1Char('.') + randomPart() + QStringLiteral(".zuqpart");
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            why_ = qt_error_string(errno);
            return;
        }
        // Where the folder's file system has no locks the part goes unheld, and no run
        // removes one there.
        while (!hold(fd, true) && errno == EINTR) {
        }
        // Another run's removal of leftovers may have taken it before the hold: then a new one.
        struct stat st {};
        if (::fstat(fd, &st) != 0 || st.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        fd_ = fd;
        path_ = path;
        return;
    }
    why_ = qt_error_string(EEXIST);
}

PartFile::~PartFile()
{
    if (fd_ < 0)
        return;
    if (!replaced_)
        ::unlink(QFile::encodeName(path_).constData());
    ::close(fd_);
}

bool PartFile::replaceDestination(QString &why)
{
    const QByteArray destination = QFile::encodeName(destination_);
    struct stat replaced {};
    // A data file that the stations share stays theirs to write.
    const bool keptMode = ::stat(destination.constData(), &replaced) != 0 || !S_ISREG(replaced.st_mode) ||
                          ::fchmod(fd_, replaced.st_mode & 07777) == 0;
    // Whole on the disk before its name is: an interruption leaves the old file or the new one.
    if (!keptMode || ::fsync(fd_) != 0 || ::rename(QFile::encodeName(path_).constData(), destination.constData()) != 0) {
        why = qt_error_string(errno);
        return false;
    }
    replaced_ = true;
    // Files replaced one after another stay a set: the next one goes only once this one is there.
    if (!syncFolder(QFileInfo(destination_).absolutePath())) {
        why = qt_error_string(errno);
        return false;
    }
    return true;
}

} // namespace platform
