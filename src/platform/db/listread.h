#pragma once

// A list read: every row of a list's statement read on a thread of its own, on a
// connection of its own (the same files, read-only), in one read transaction, into a
// row store that is handed over whole once its last row is in. The connection stays
// open after the read, its page cache warm, and its thread with it, for the station's
// next read of the same files (ReadingConnections): a read transaction's start finds whatever another station
// committed meanwhile, and SQLite then empties the cache.
//
// Threads: the recordset that starts a read (on the user-interface thread) owns the
// ListRead and is the only one to call it. The reading thread touches only its own
// connection and store, and, under the lock, what it hands over (held, done, the rows,
// the failure). Nothing on the reading thread calls a seam: the clock that Date(), Now()
// and Time() give in the statement is taken before the read starts, and so is the test
// hook (setListReadHook).

#include "dao_internal.h"
#include "rowstore.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <time.h>
#include <utility>
#include <vector>

namespace platform::db {

using ListFiles = std::vector<std::pair<QString, QString>>;  // schema, file; main first

// A reading connection on a set of files, with the clock its read's Date(), Now() and
// Time() give, and the thread its reads run on, one after the other: kept with the
// connection, so that the next read runs where the last one left the connection's pages
// and rows (the kernel wakes a thread on its processor where that is idle; a new thread
// goes to any idle one, its caches cold, the pages maybe in another's).
struct ReadingConnection {
    explicit ReadingConnection(const ListFiles &files);
    // Between reads only (the thread's read ended), on a thread other than its own.
    ~ReadingConnection();
    // The connection opened, on its thread, at its first read.
    void open();
    // Runs the read on the connection's thread, after the one before it.
    void post(std::function<void()> read);
    const ListFiles files;
    FixedClock clock;  // before the connection, which reads it until it closes
    Connection c;

private:
    void serve();
    std::mutex m_;
    std::condition_variable cv_;
    std::function<void()> next_;
    bool end_ = false;
    std::thread thread_;  // last: started once the rest is there
};

// The reading connections of a workspace kept between its list reads, a few, each used
// by one read at a time and closed with any of its files.
class ReadingConnections {
public:
    // A kept connection on exactly these files, no longer kept; null when there is none.
    std::unique_ptr<ReadingConnection> take(const ListFiles &files, uint64_t &closings);
    // Kept again after its read, unless one of its files was closed since it was taken
    // (`closings` as take gave it); it must be out of any transaction. What is not kept
    // (it, or the one kept longest) is returned, to be closed off the reading thread.
    std::vector<std::unique_ptr<ReadingConnection>> giveBack(std::unique_ptr<ReadingConnection> r, uint64_t closings);
    // The file of this schema name is closed: every connection that reads it closes, at
    // once or as its read ends ("main": every one).
    void closeFile(const QString &schema);

private:
    static constexpr size_t kKept = 2;
    std::mutex m_;
    std::vector<std::unique_ptr<ReadingConnection>> kept_;  // the one given back last at the end
    uint64_t closings_ = 0;
};

class ListRead {
public:
    using Files = ListFiles;
    // Starts the read at once, on a connection kept in `readers` where there is one; the
    // rows go into `room`'s memory (a closed list's, moved to the reading thread here)
    // as far as it holds them.
    ListRead(std::shared_ptr<ReadingConnections> readers, Files files, RewrittenStatement::Part statement, int ncols,
             Store room = Store{});
    // Stops a read still running and waits for its end.
    ~ListRead();
    ListRead(const ListRead &) = delete;
    ListRead &operator=(const ListRead &) = delete;

    // Waits until the read's transaction holds its read of every file (what another
    // station commits from then on is not in the list) or the read has ended.
    void waitHeld();
    // The first page read on the caller's thread is in. The read holds its files and
    // waits for this before its statement runs, so that the page has the processor to
    // itself; where the process may use more than one, it reads at once, beside the
    // page, and waits only while it finds no processor of its own.
    void go();
    // Once the read has ended (wait: waits for that), true with its rows moved into
    // `rows`, or its failure in `error`; false while it still runs.
    bool take(Store &rows, std::optional<DbError> &error, bool wait);
    // The read stops within a few thousand steps of SQLite; its end is waited for.
    void stop();

private:
    void run();
    void handOver(Store &&rows, std::optional<DbError> failure);
    int progress();  // SQLite's progress handler: non-zero stops the statement

    const std::shared_ptr<ReadingConnections> readers_;
    uint64_t closings_ = 0;
    std::unique_ptr<ReadingConnection> reader_;  // the reading thread's from its start until the read ends
    std::vector<std::unique_ptr<ReadingConnection>> spent_;  // not kept: closed with the read
    const Files files_;
    const RewrittenStatement::Part statement_;
    const int ncols_;
    const FixedClock clock_;
    const ListReadHook hook_;
    Store room_;  // the reading thread's from its start

    const bool beside_;  // read at once, beside the page

    std::atomic<bool> cancel_{false};
    std::atomic<bool> paged_{false};  // go() has come
    // The reading thread's own: reading beside the page, since when (wall and processor).
    bool besideThePage_ = false;
    struct {
        timespec wall, processor;
    } besideSince_{};
    std::mutex m_;
    std::condition_variable cv_;
    bool go_ = false;
    bool held_ = false;
    bool done_ = false;
    Store rows_;
    std::optional<DbError> error_;
};

} // namespace platform::db
