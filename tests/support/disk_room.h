#pragma once

#include <csignal>
#include <sqlite3.h>
#include <sys/resource.h>

namespace testsupport {

// A disk with little room left, for the files SQLite opens while it lives: a write that
// would grow the files by more than the room fails as the engine's own on a full disk
// does (SQLITE_FULL), and the room already taken stays taken. Connections opened
// before it keep the real disk.
class DiskRoom {
public:
    explicit DiskRoom(sqlite3_int64 bytes)
    {
        room() = bytes;
        disk() = *sqlite3_vfs_find(nullptr);
        real() = sqlite3_vfs_find(nullptr);
        disk().zName = "tarvolin-test-room";
        disk().szOsFile = int(sizeof(File)) + real()->szOsFile;
        disk().xOpen = &open;
        sqlite3_vfs_register(&disk(), 1);
    }
    ~DiskRoom()
    {
        sqlite3_vfs_register(real(), 1);
        sqlite3_vfs_unregister(&disk());
    }

private:
    struct File {
        sqlite3_file base;
        sqlite3_file *real;
    };
    static sqlite3_int64 &room()
    {
        static sqlite3_int64 r = 0;
        return r;
    }
    static sqlite3_vfs &disk()
    {
        static sqlite3_vfs v{};
        return v;
    }
    static sqlite3_vfs *&real()
    {
        static sqlite3_vfs *v = nullptr;
        return v;
    }
    static sqlite3_file *of(sqlite3_file *f) { return reinterpret_cast<File *>(f)->real; }
    static int open(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags)
    {
        auto *file = reinterpret_cast<File *>(f);
        file->real = reinterpret_cast<sqlite3_file *>(file + 1);
        const int rc = real()->xOpen(real(), name, file->real, flags, outFlags);
        file->base.pMethods = file->real->pMethods ? &methods : nullptr;
        return rc;
    }
    static int write(sqlite3_file *f, const void *data, int amount, sqlite3_int64 offset)
    {
        sqlite3_int64 size = 0;
        of(f)->pMethods->xFileSize(of(f), &size);
        const sqlite3_int64 growth = offset + amount - size;
        if (growth > room())
            return SQLITE_FULL;
        if (growth > 0)
            room() -= growth;
        return of(f)->pMethods->xWrite(of(f), data, amount, offset);
    }
    static inline const sqlite3_io_methods methods = {
        1,
        [](sqlite3_file *f) {
            const int rc = of(f)->pMethods->xClose(of(f));
            f->pMethods = nullptr;
            return rc;
        },
        [](sqlite3_file *f, void *data, int amount, sqlite3_int64 offset) { return of(f)->pMethods->xRead(of(f), data, amount, offset); },
        &write,
        [](sqlite3_file *f, sqlite3_int64 size) { return of(f)->pMethods->xTruncate(of(f), size); },
        [](sqlite3_file *f, int flags) { return of(f)->pMethods->xSync(of(f), flags); },
        [](sqlite3_file *f, sqlite3_int64 *size) { return of(f)->pMethods->xFileSize(of(f), size); },
        [](sqlite3_file *f, int lock) { return of(f)->pMethods->xLock(of(f), lock); },
        [](sqlite3_file *f, int lock) { return of(f)->pMethods->xUnlock(of(f), lock); },
        [](sqlite3_file *f, int *out) { return of(f)->pMethods->xCheckReservedLock(of(f), out); },
        [](sqlite3_file *f, int op, void *arg) { return of(f)->pMethods->xFileControl(of(f), op, arg); },
        [](sqlite3_file *f) { return of(f)->pMethods->xSectorSize(of(f)); },
        [](sqlite3_file *f) { return of(f)->pMethods->xDeviceCharacteristics(of(f)); },
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // version 1: no shared memory, no mapping
    };
};

// A disk with little room left for every file the process writes, not only SQLite's:
// a write that would grow a file past the given size fails (EFBIG), as one on a full
// disk does (ENOSPC).
class FileRoom {
public:
    explicit FileRoom(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit room{bytes, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &room);
    }
    ~FileRoom()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, handler_);
    }
    FileRoom(const FileRoom &) = delete;
    FileRoom &operator=(const FileRoom &) = delete;

private:
    rlimit saved_{};
    void (*handler_)(int) = SIG_DFL;
};

} // namespace testsupport
