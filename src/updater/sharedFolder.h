#pragma once

// The update package that a station of kind 2 leaves in the data folder for the others:
// update.cab and its signature update.cab.sig. One station at a time reads, compares or
// replaces the pair, under a named lock in the data file's lock folder. A replacement is
// copied in beside the pair first (.update.cab.XXXXXX, .update.cab.sig.XXXXXX, synced),
// then the signature and the package are renamed over the pair, in that order; a run
// killed between the two renames leaves the new package beside the new signature, and
// the next station that takes the lock finishes it. So the pair verifies at every
// interruption once the lock is taken: the old one or the new one.

#include "platform/db/locks.h"

#include <QString>
#include <functional>

namespace sharedFolder {

class Hold {
public:
    // Waits for the lock while another station holds it (at most about two minutes),
    // calling `idle` between two tries so that the window repaints; a data folder that is
    // not a folder is refused at once. Once it is held, a replacement that a killed run
    // left between its two renames is completed and the copies that ended runs left
    // beside the pair are removed.
    Hold(const QString &dataFolder, const std::function<void()> &idle);
    ~Hold();
    Hold(const Hold &) = delete;
    Hold &operator=(const Hold &) = delete;

    bool held() const { return held_; }
    // Why it is not held (a Czech clause).
    QString why() const { return why_; }

private:
    platform::db::LockHolder locks_;
    bool held_ = false;
    QString why_;
};

// Under the hold: puts `package` and its signature beside it in as the data folder's
// pair. False with the reason when it fails; the old pair is then left as it was.
bool replace(const QString &package, const QString &dataFolder, QString &why);

// Under the hold: copies the pair out into `package` and its signature beside it (none
// when the data folder has none). False with the reason; nothing of it is then left.
bool take(const QString &dataFolder, const QString &package, QString &why);

} // namespace sharedFolder
