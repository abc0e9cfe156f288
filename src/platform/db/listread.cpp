#include "listread.h"

namespace platform::db {

namespace {

// Set and taken on the user-interface thread only.
ListReadHook &hookInForce()
{
    static ListReadHook hook;
    return hook;
}

// The stop of the read whose thread this is.
thread_local const std::atomic<bool> *stopOfThisRead = nullptr;

} // namespace

void setListReadHook(ListReadHook hook) { hookInForce() = std::move(hook); }

bool listReadStopped() { return stopOfThisRead && stopOfThisRead->load(); }

ListRead::ListRead(Files files, RewrittenStatement::Part statement, int ncols, Store room)
    : files_(std::move(files)), statement_(std::move(statement)), ncols_(ncols), clock_(clockNow()), hook_(hookInForce()),
      room_(std::move(room))
{
    thread_ = std::thread([this] { run(); });
}

ListRead::~ListRead() { stop(); }

void ListRead::stop()
{
    {
        std::lock_guard lock(m_);
        cancel_ = true;
        cv_.notify_all();
    }
    if (thread_.joinable())
        thread_.join();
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
    cv_.notify_all();
}

bool ListRead::take(Store &rows, std::optional<DbError> &error, bool wait)
{
    std::unique_lock lock(m_);
    if (wait)
        cv_.wait(lock, [this] { return done_; });
    if (!done_)
        return false;
    rows = std::move(rows_);
    rows_ = Store{};
    error = error_;
    return true;
}

void ListRead::handOver(Store &&rows, std::optional<DbError> failure)
{
    std::lock_guard lock(m_);
    if (failure)
        error_ = std::move(failure);
    else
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
    try {
        Connection c;
        c.db = openStationConnection(files_.front().second, SQLITE_OPEN_READONLY);
        registerFixedClock(c.db, clock_);
        Statement(c, QStringLiteral("PRAGMA cache_size=-%1").arg(kListReadCacheKiB)).step();
        for (size_t i = 1; i < files_.size(); ++i) {
            Statement st(c, QStringLiteral("ATTACH DATABASE ?1 AS %1").arg(quoteIdentifier(files_[i].first)));
            st.bindText(1, readOnlyUri(files_[i].second));
            st.step();
        }
        sqlite3_progress_handler(
            c.db, 2000, [](void *cancel) { return static_cast<std::atomic<bool> *>(cancel)->load(std::memory_order_relaxed) ? 1 : 0; },
            &cancel_);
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
            cv_.wait(lock, [this] { return go_ || cancel_.load(); });
        }
        point(ListReadPoint::Held);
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
    if (failure && cancel_)
        failure = DbError(jeterr::Unknown, QStringLiteral("cancelled"));
    handOver(std::move(rows), std::move(failure));
}

} // namespace platform::db
