#include "listread.h"

#include "dao_recordset_impl.h"

#include <algorithm>

#include <sched.h>
#include <time.h>

namespace platform::db {

namespace {

// Set and taken on the user-interface thread only.
ListReadHook &hookInForce()
{
    static ListReadHook hook;
    return hook;
}

// Whether the process may run on more than one processor: a list is then read beside
// its first page, so that a page that scans the whole table (an order or a filter no
// index serves) delays the last row no more. On one processor the page has it first.
bool besideThePage()
{
    cpu_set_t allowed;
    return sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) > 1;
}

// The stop of the read whose thread this is.
thread_local const std::atomic<bool> *stopOfThisRead = nullptr;

} // namespace

void setListReadHook(ListReadHook hook) { hookInForce() = std::move(hook); }

bool listReadStopped() { return stopOfThisRead && stopOfThisRead->load(); }

ReadingConnection::ReadingConnection(const ListFiles &f) : files(f), thread_([this] { serve(); }) {}

ReadingConnection::~ReadingConnection()
{
    {
        std::lock_guard lock(m_);
        end_ = true;
        cv_.notify_all();
    }
    thread_.join();
}

void ReadingConnection::post(std::function<void()> read)
{
    std::lock_guard lock(m_);
    next_ = std::move(read);
    cv_.notify_all();
}

void ReadingConnection::serve()
{
    for (;;) {
        std::function<void()> read;
        {
            std::unique_lock lock(m_);
            cv_.wait(lock, [this] { return next_ || end_; });
            if (!next_)
                return;
            read = std::move(next_);
            next_ = nullptr;
        }
        read();
    }
}

// Read-only, the other files attached under their schema names, each with a list's page
// cache.
void ReadingConnection::open()
{
    c.db = openStationConnection(files.front().second, SQLITE_OPEN_READONLY);
    registerFixedClock(c.db, &clock);
    for (size_t i = 1; i < files.size(); ++i) {
        Statement st(c, QStringLiteral("ATTACH DATABASE ?1 AS %1").arg(quoteIdentifier(files[i].first)));
        st.bindText(1, readOnlyUri(files[i].second));
        st.step();
    }
    for (const auto &file : files)
        Statement(c, QStringLiteral("PRAGMA %1.cache_size=-%2").arg(quoteIdentifier(file.first)).arg(kListReadCacheKiB)).step();
}

std::unique_ptr<ReadingConnection> ReadingConnections::take(const ListFiles &files, uint64_t &closings)
{
    std::lock_guard lock(m_);
    closings = closings_;
    for (auto it = kept_.rbegin(); it != kept_.rend(); ++it)
        if ((*it)->files == files) {
            std::unique_ptr<ReadingConnection> r = std::move(*it);
            kept_.erase(std::next(it).base());
            return r;
        }
    return nullptr;
}

std::vector<std::unique_ptr<ReadingConnection>> ReadingConnections::giveBack(std::unique_ptr<ReadingConnection> r, uint64_t closings)
{
    std::vector<std::unique_ptr<ReadingConnection>> closed;
    std::lock_guard lock(m_);
    if (closings != closings_) {
        closed.push_back(std::move(r));
        return closed;
    }
    if (kept_.size() >= kKept) {
        closed.push_back(std::move(kept_.front()));
        kept_.erase(kept_.begin());
    }
    kept_.push_back(std::move(r));
    return closed;
}

void ReadingConnections::closeFile(const QString &schema)
{
    std::vector<std::unique_ptr<ReadingConnection>> closed;
    std::lock_guard lock(m_);
    ++closings_;
    const bool all = schema.compare(QLatin1String("main"), Qt::CaseInsensitive) == 0;
    for (auto it = kept_.begin(); it != kept_.end();) {
        const auto &files = (*it)->files;
        if (all || std::any_of(files.begin(), files.end(), [&](const auto &f) { return f.first.compare(schema, Qt::CaseInsensitive) == 0; })) {
            closed.push_back(std::move(*it));
            it = kept_.erase(it);
        } else {
            ++it;
        }
    }
}

ListRead::ListRead(std::shared_ptr<ReadingConnections> readers, Files files, RewrittenStatement::Part statement, int ncols,
                   Store room)
    : readers_(std::move(readers)), files_(std::move(files)), statement_(std::move(statement)), ncols_(ncols),
      clock_(clockNow()), hook_(hookInForce()), room_(std::move(room)), beside_(besideThePage())
{
    reader_ = readers_->take(files_, closings_);
    if (!reader_)
        reader_ = std::make_unique<ReadingConnection>(files_);
    reader_->post([this] { run(); });
}

// A connection not kept closes here, its thread joined once its read has left it; rows
// not taken (a stopped or failed read, a list within its first page) give their room to
// the next read.
ListRead::~ListRead()
{
    stop();
    keepSpare(std::move(rows_));
}

void ListRead::stop()
{
    std::unique_lock lock(m_);
    cancel_ = true;
    cv_.notify_all();
    cv_.wait(lock, [this] { return done_; });
}

void ListRead::waitHeld()
{
    std::unique_lock lock(m_);
    cv_.wait(lock, [this] { return held_ || done_; });
}

void ListRead::go()
{
    std::lock_guard lock(m_);
    go_ = true;
    paged_ = true;
    cv_.notify_all();
}

namespace {

double msSince(clockid_t clock, const timespec &since)
{
    timespec now;
    clock_gettime(clock, &now);
    return double(now.tv_sec - since.tv_sec) * 1e3 + double(now.tv_nsec - since.tv_nsec) / 1e6;
}

} // namespace

// Beside the page, a read that does not have a processor to itself (the machine busy,
// the process confined to few) waits for the page: the page comes first.
int ListRead::progress()
{
    if (besideThePage_ && !paged_.load(std::memory_order_relaxed)) {
        constexpr double kJudgedAfterMs = 2, kOwnShare = 0.75;
        const double wall = msSince(CLOCK_MONOTONIC, besideSince_.wall);
        if (wall >= kJudgedAfterMs && msSince(CLOCK_THREAD_CPUTIME_ID, besideSince_.processor) < kOwnShare * wall) {
            besideThePage_ = false;
            std::unique_lock lock(m_);
            cv_.wait(lock, [this] { return go_ || cancel_.load(); });
        }
    } else {
        besideThePage_ = false;
    }
    return cancel_.load(std::memory_order_relaxed) ? 1 : 0;
}

bool ListRead::take(Store &rows, std::optional<DbError> &error, bool wait)
{
    std::unique_lock lock(m_);
    if (wait)
        cv_.wait(lock, [this] { return done_; });
    if (!done_)
        return false;
    error = error_;
    if (!error) {
        rows = std::move(rows_);
        rows_ = Store{};
    }
    return true;
}

void ListRead::handOver(Store &&rows, std::optional<DbError> failure)
{
    std::lock_guard lock(m_);
    error_ = std::move(failure);
    rows_ = std::move(rows);
    held_ = true;
    done_ = true;
    cv_.notify_all();
}

void ListRead::run()
{
    stopOfThisRead = &cancel_;
    Store rows = std::move(room_);
    rows.clear();
    rows.ncols = ncols_;
    std::optional<DbError> failure;
    const auto point = [this](ListReadPoint p) {
        if (hook_)
            hook_(p);
    };
    ReadingConnection *const r = reader_.get();
    bool opened = r->c.db != nullptr;  // a connection that failed to open is not kept
    try {
        if (!opened) {
            r->open();
            opened = true;
        }
        Connection &c = r->c;
        // The clock and the stop are this read's.
        r->clock = clock_;
        sqlite3_progress_handler(c.db, 2000, [](void *read) { return static_cast<ListRead *>(read)->progress(); }, this);
        point(ListReadPoint::Opened);
        // The read of every file begins here, before the statement's first row, which
        // may take a sort of the whole table.
        Statement(c, QStringLiteral("BEGIN")).step();
        for (const auto &f : files_)
            Statement(c, QStringLiteral("SELECT 1 FROM %1.sqlite_master LIMIT 1").arg(quoteIdentifier(f.first))).step();
        {
            std::unique_lock lock(m_);
            held_ = true;
            cv_.notify_all();
            cv_.wait(lock, [this] { return beside_ || go_ || cancel_.load(); });
        }
        point(ListReadPoint::Held);
        if (beside_) {
            clock_gettime(CLOCK_MONOTONIC, &besideSince_.wall);
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &besideSince_.processor);
            besideThePage_ = true;
        }
        {
            Statement st(c, statement_.sql);
            st.bindAll(statement_.params);
            while (st.step())
                rows.appendRow(st.get(), 0);
        }
        Statement(c, QStringLiteral("COMMIT")).step();
        point(ListReadPoint::Read);
    } catch (const DbError &e) {
        failure = e;
    } catch (const std::exception &e) {
        failure = DbError(jeterr::Unknown, QString::fromUtf8(e.what()));
    }
    if (opened) {
        sqlite3_progress_handler(r->c.db, 0, nullptr, nullptr);
        // A stopped or failed read may still be in its transaction.
        if (!sqlite3_get_autocommit(r->c.db))
            sqlite3_exec(r->c.db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (sqlite3_get_autocommit(r->c.db))
            spent_ = readers_->giveBack(std::move(reader_), closings_);
    }
    if (failure && cancel_)
        failure = DbError(jeterr::Unknown, QStringLiteral("cancelled"));
    stopOfThisRead = nullptr;
    handOver(std::move(rows), std::move(failure));
}

} // namespace platform::db
