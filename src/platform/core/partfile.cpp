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

QString randomPart()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString s;
    for (int i = 0; i < 6; ++i)
        s += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return s;
}

} // namespace

PartFile::PartFile(const QString &destination) : destination_(destination)
{
    removeLeftovers(QFileInfo(destination).absolutePath());
    for (int tries = 0; tries < 100; ++tries) {
        const QString path = destination + QLatin1Char('.') + randomPart() + QStringLiteral(".zuqpart");
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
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
    if (::rename(QFile::encodeName(path_).constData(), QFile::encodeName(destination_).constData()) != 0) {
        why = qt_error_string(errno);
        return false;
    }
    replaced_ = true;
    return true;
}

} // namespace platform
