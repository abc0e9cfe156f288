#pragma once

// The update package that a station of kind 2 leaves in the data folder for the others:
// update.cab and its signature update.cab.sig, under a named lock in the data file's lock
// folder. One station at a time reads, compares or replaces the pair, holding the lock
// alone; the stations that only copy it hold the lock side by side. A replacement is
// copied in beside the pair first (.update.cab.XXXXXX, .update.cab.sig.XXXXXX, synced),
// then the signature and the package are renamed over the pair, in that order; a run
// killed between the two renames leaves the new package beside the new signature, and
// the next station that takes the lock finishes it. So the pair verifies at every
// interruption once the lock is taken: the old one or the new one.

#include "platform/db/locks.h"

#include <QDeadlineTimer>
#include <QString>
#include <functional>

namespace sharedFolder {

class Hold {
public:
    using Mode = platform::db::LockHolder::Mode;

    // Takes the lock, Exclusive to replace the pair or Shared to copy it, waiting while
    // another station's hold keeps it out (at most about two minutes) and calling `idle`
    // between two tries so that the window repaints. A data folder that is not a
    // folder is refused at once. A replacement that a killed run left between its two
    // renames is completed, and the copies that ended runs left beside the pair are
    // removed, under the lock held alone (a shared hold takes it so for that while).
    Hold(const QString &dataFolder, Mode mode, const std::function<void()> &idle);
    ~Hold();
    Hold(const Hold &) = delete;
    Hold &operator=(const Hold &) = delete;

    bool held() const { return held_; }
    // Why it is not held (a Czech clause).
    QString why() const { return why_; }

private:
    bool acquire(Mode mode, const QDeadlineTimer &until, const std::function<void()> &idle);

    platform::db::LockHolder locks_;
    Mode mode_;
    bool held_ = false;
    QString why_;
};

// Under the exclusive hold: puts `package` and its signature beside it in as the data
// folder's pair. False with the reason when it fails; the old pair is then left as it was.
bool replace(const QString &package, const QString &dataFolder, QString &why);

// Under a hold: copies the pair out into `package` and its signature beside it (none when
// the data folder has none). On failure, with the reason, the pair could not be read or
// its copy not be written; nothing of it is then left.
enum class Taken { Whole, Unreadable, NotWritten };
Taken take(const QString &dataFolder, const QString &package, QString &why);

} // namespace sharedFolder
