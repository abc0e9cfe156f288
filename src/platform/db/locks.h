#pragma once

// Named locks beside a data file, standing in for Jet's record and file locks between
// stations. The folder "<data file>.locks" holds one lock file per name (case-folded,
// never deleted); locks are Linux open-file-description locks (F_OFD_SETLK), so the
// kernel drops them when the holder closes them or dies, and two holders in one
// process are told apart. Every call is non-blocking: a lock held elsewhere is refused
// at once and the caller decides whether to try again.
//
// A name has slots: slot 0 is the name itself (a table, "open"), slot 1 + n is row n
// of it, so a row lock costs no file of its own.

#include <QString>
#include <cstdint>
#include <map>
#include <utility>

namespace platform::db {

class LockHolder {
public:
    enum class Mode { Shared, Exclusive };

    // The holder for one data file; opens nothing until a lock is taken.
    explicit LockHolder(const QString &dataFile);
    ~LockHolder();
    LockHolder(const LockHolder &) = delete;
    LockHolder &operator=(const LockHolder &) = delete;

    static QString lockFolder(const QString &dataFile);
    static int64_t rowSlot(int64_t rowid) { return 1 + (rowid & 0x3fffffffffffffffLL); }

    // Takes the slot in that mode. Taking again what this holder has counts once
    // more; an exclusive request over this holder's shared one converts it when
    // nobody else shares it. False when another holder is in the way (or the lock
    // folder cannot be written).
    bool tryLock(const QString &name, Mode mode, int64_t slot = 0);
    // Gives back one count of that mode; the slot is released when none is left.
    void unlock(const QString &name, Mode mode, int64_t slot = 0);
    bool holds(const QString &name, int64_t slot = 0) const;
    // Whether another holder has the slot now (in any mode); changes nothing.
    bool heldElsewhere(const QString &name, int64_t slot = 0);

    QString dataFile() const { return dataFile_; }

private:
    struct Hold {
        int shared = 0;
        int exclusive = 0;
    };
    int fileFor(const QString &folded);
    bool apply(int fd, int64_t slot, short type);

    QString dataFile_;
    std::map<QString, int> files_;                        // case-folded name -> fd
    std::map<std::pair<QString, int64_t>, Hold> holds_;  // (folded name, slot)
};

// The "open" lock: every open database holds it shared; compaction, repair, restore and
// replacement of the file hold it exclusive for as long as this object lives. A care
// made of several steps holds one for the whole of it: the steps' own exclusive uses of
// the same file inside it share that hold, so no other station opens the file between
// two of them.
inline const QString kOpenLock = QStringLiteral("open");

class ExclusiveFileUse {
public:
    // Raises DbError 3356 while another connection has the file open.
    explicit ExclusiveFileUse(const QString &dataFile);
    ~ExclusiveFileUse();
    ExclusiveFileUse(const ExclusiveFileUse &) = delete;
    ExclusiveFileUse &operator=(const ExclusiveFileUse &) = delete;

private:
    QString path_;
};

} // namespace platform::db
