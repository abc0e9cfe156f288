#include "locks.h"

#include "jettypes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace platform::db {

namespace {

// A lock name as a file name: case-folded, anything but letters, digits, '_', '-'
// and '.' written as %XX, so no name can leave the folder.
QString fileNameFor(const QString &folded)
{
    QString out;
    const QByteArray utf8 = folded.toUtf8();
    for (const char ch : utf8) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || (c == '.' && !out.isEmpty()))
            out += QLatin1Char(char(c));
        else
            out += QStringLiteral("%%1").arg(int(c), 2, 16, QLatin1Char('0'));
    }
    return out + QStringLiteral(".lck");
}

} // namespace

LockHolder::LockHolder(const QString &dataFile) : dataFile_(QFileInfo(dataFile).absoluteFilePath()) {}

LockHolder::~LockHolder()
{
    for (const auto &[name, fd] : files_)
        ::close(fd);  // drops every lock of this holder
}

QString LockHolder::lockFolder(const QString &dataFile)
{
    return QFileInfo(dataFile).absoluteFilePath() + QStringLiteral(".locks");
}

int LockHolder::fileFor(const QString &folded)
{
    const auto it = files_.find(folded);
    if (it != files_.end())
        return it->second;
    const QString folder = lockFolder(dataFile_);
    // Beside the data file: never the folder the file itself lies in.
    QDir().mkdir(folder);
    const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + fileNameFor(folded));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    files_.emplace(folded, fd);
    return fd;
}

bool LockHolder::apply(int fd, int64_t slot, short type)
{
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = off_t(slot);
    fl.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

bool LockHolder::tryLock(const QString &name, Mode mode, int64_t slot)
{
    const QString folded = name.toCaseFolded();
    const int fd = fileFor(folded);
    if (fd < 0)
        return false;
    Hold &h = holds_[{folded, slot}];
    const bool needWrite = mode == Mode::Exclusive && h.exclusive == 0;
    const bool needRead = mode == Mode::Shared && h.shared == 0 && h.exclusive == 0;
    if ((needWrite || needRead) && !apply(fd, slot, needWrite ? F_WRLCK : F_RDLCK)) {
        if (h.shared == 0 && h.exclusive == 0)
            holds_.erase({folded, slot});
        return false;
    }
    (mode == Mode::Exclusive ? h.exclusive : h.shared)++;
    return true;
}

void LockHolder::unlock(const QString &name, Mode mode, int64_t slot)
{
    const QString folded = name.toCaseFolded();
    const auto it = holds_.find({folded, slot});
    if (it == holds_.end())
        return;
    Hold &h = it->second;
    int &count = mode == Mode::Exclusive ? h.exclusive : h.shared;
    if (count == 0)
        return;
    --count;
    const int fd = files_.at(folded);
    if (h.exclusive == 0 && h.shared == 0) {
        apply(fd, slot, F_UNLCK);
        holds_.erase(it);
    } else if (h.exclusive == 0 && mode == Mode::Exclusive) {
        apply(fd, slot, F_RDLCK);  // back to the shared hold; never fails over our own lock
    }
}

bool LockHolder::holds(const QString &name, int64_t slot) const
{
    return holds_.count({name.toCaseFolded(), slot}) > 0;
}

bool LockHolder::heldElsewhere(const QString &name, int64_t slot)
{
    const int fd = fileFor(name.toCaseFolded());
    if (fd < 0)
        return false;
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = off_t(slot);
    fl.l_len = 1;
    if (::fcntl(fd, F_OFD_GETLK, &fl) != 0)
        return false;
    return fl.l_type != F_UNLCK;
}

namespace {
struct HeldExclusively {
    std::unique_ptr<LockHolder> holder;
    int uses = 0;
};
// The files this process holds exclusively, by absolute path.
std::map<QString, HeldExclusively> &heldExclusively()
{
    static std::map<QString, HeldExclusively> held;
    return held;
}
} // namespace

ExclusiveFileUse::ExclusiveFileUse(const QString &dataFile) : path_(QFileInfo(dataFile).absoluteFilePath())
{
    HeldExclusively &h = heldExclusively()[path_];
    if (!h.holder) {
        auto holder = std::make_unique<LockHolder>(path_);
        if (!holder->tryLock(kOpenLock, LockHolder::Mode::Exclusive)) {
            heldExclusively().erase(path_);
            throw DbError(jeterr::FileInUse, QFileInfo(dataFile).fileName());
        }
        h.holder = std::move(holder);
    }
    ++h.uses;
}

ExclusiveFileUse::~ExclusiveFileUse()
{
    const auto it = heldExclusively().find(path_);
    if (it != heldExclusively().end() && --it->second.uses == 0)
        heldExclusively().erase(it);  // closing the holder's file drops the lock
}

} // namespace platform::db
