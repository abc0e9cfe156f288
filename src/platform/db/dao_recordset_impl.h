#pragma once

// What the recordset's files share: the result columns' layout, the fields being
// assigned and the recordset's own state.

#include "dao_internal.h"
#include "listread.h"
#include "rowstore.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

namespace platform::db {

// The columns of a statement's result as a recordset reads them, shared by the
// recordsets of the same statement on one connection: a loop opening the same query
// again and again sets them up once.
struct ColumnLayout {
    std::shared_ptr<const TableInfo> base;  // the table written to, as the connection knew it
    QString baseSchema;
    bool keyed = false;
    std::vector<ColumnInfo> resultTypes;
    std::vector<ColumnMeta> columns;
    // The base table's columns a dynaset reads again, in their rereadIndex order; the
    // statement that reads them is written when a row is first read again.
    std::vector<int> rereadColumns;
    QString rereadSql;
    // The names the program asks by, by their text's address: a loop asks with the same
    // strings again and again. The entry holds its string, so that address stays its own.
    struct Asked {
        QString name;
        int ordinal;
    };
    QHash<const QChar *, Asked> asked;
    // And by their text, for names made anew at each call.
    QHash<QString, int> askedText;

    int ordinalOf(const QString &name)
    {
        if (const auto it = asked.constFind(name.constData()); it != asked.cend() && it->name.size() == name.size())
            return it->ordinal;
        int ordinal = -1;
        if (const auto it = askedText.constFind(name); it != askedText.cend()) {
            ordinal = it.value();
        } else {
            // The first field of that name without regard to case.
            for (size_t i = 0; i < columns.size() && ordinal < 0; ++i)
                if (sameName(columns[i].name, name))
                    ordinal = int(i);
            if (ordinal < 0)
                return -1;
            if (askedText.size() < 512)
                askedText.insert(name, ordinal);
        }
        if (asked.size() < 512 && !name.isNull())
            asked.insert(name.constData(), Asked{name, ordinal});
        return ordinal;
    }
};

// A closed recordset's buffer kept for the next ones (the largest alone), and taken
// again for a new store; let go when a data file closes. spareRoom: its bytes.
void keepSpare(Store &&s);
void reuseSpare(Store &s);
void letGoSpare();
size_t spareRoom();
// A store that holds little of its room takes a room of its size, the room kept.
void fitSpare(Store &s);

// The fields assigned since AddNew or Edit: (ordinal, value) in ordinal order. A flat
// vector, kept between rows, since fields are mostly assigned in order, row after row.
class PendingFields {
public:
    using Entry = std::pair<int, Variant>;
    using const_iterator = std::vector<Entry>::const_iterator;
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }
    const_iterator find(int ordinal) const
    {
        const auto it = lowerBound(ordinal);
        return it != entries_.end() && it->first == ordinal ? const_iterator(it) : end();
    }
    void set(int ordinal, Variant v)
    {
        if (entries_.empty() || entries_.back().first < ordinal) {
            entries_.emplace_back(ordinal, std::move(v));
            return;
        }
        const auto it = lowerBound(ordinal);
        if (it != entries_.end() && it->first == ordinal)
            it->second = std::move(v);
        else
            entries_.emplace(it, ordinal, std::move(v));
    }

private:
    std::vector<Entry>::iterator lowerBound(int ordinal)
    {
        return std::lower_bound(entries_.begin(), entries_.end(), ordinal, [](const Entry &e, int o) { return e.first < o; });
    }
    std::vector<Entry>::const_iterator lowerBound(int ordinal) const
    {
        return std::lower_bound(entries_.begin(), entries_.end(), ordinal, [](const Entry &e, int o) { return e.first < o; });
    }
    std::vector<Entry> entries_;
};

struct Recordset::Impl {
    std::shared_ptr<Database> db;
    std::shared_ptr<Connection> conn;
    int type = dbOpenDynaset;
    int options = 0;
    RewrittenStatement::Part query;  // as run, with the rowid last when keyed
    std::vector<ColumnInfo> resultTypes;
    bool keyed = false;
    bool updatable = false;
    QString baseSchema;
    std::shared_ptr<const TableInfo> base;
    bool rowNumbersKept = false;  // the base table never gives a rowid twice
    QString keyWhere;  // keyCondition(1)
    QString keySelect; // the rowid and key of a row by its rowid
    QString keySelectColumns;  // ", _rowid_, <key>" after the re-read columns
    int rereadCount = 0;  // the table's columns read again as it lands on a row
    // The last AddNew's insert by the base columns it wrote: rows adding the same fields
    // reuse its text, and with it the connection's prepared statement.
    std::vector<int> insertColumns;
    QString insertSql;

    ~Impl()
    {
        stopReader();
        keepSpare(std::move(store));
        keepSpare(std::move(keys));
    }

    std::shared_ptr<ColumnLayout> layout;
    const std::vector<ColumnMeta> &cols() const { return layout->columns; }
    int ordinalOf(const QString &name) { return layout->ordinalOf(name); }
    Store store;
    // A snapshot's rows once it has a clone: shared with its clones, and store empty.
    std::shared_ptr<const Store> shared;
    const Store &rowsIn() const { return shared ? *shared : store; }
    Store keys;  // a dynaset's rows: the rowid, then the primary key's columns
    std::vector<uint8_t> deleted;  // by this recordset
    long baseRows = 0;
    long live = 0;
    long pos = -1;
    long maxReached = -1;

    // The current row of a dynaset, read again from its table when first needed.
    bool curLoaded = false;
    bool curGone = false;
    bool freshRead = false;  // the next read is of the row alone, never from the block
    Store cur;  // one row: the re-read columns, turned into values on access
    // Where the current row's re-read columns are: cur's row 0, or a row of the block.
    const Store *curStore = &cur;
    size_t curRow = 0;

    // The rows after the current one, read together with it: moving on takes a row from
    // here while the file has seen no commit and this connection no change since, as a
    // read of its own would have given the same (every commit raises the file's change
    // counter). One read for many rows: each read of its own takes the file's lock.
    static constexpr long kBlockRows = 128;
    Store block;                  // the re-read columns, the rowid and the key
    std::vector<int> blockIndex;  // dynaset row - blockFirst -> row of block, -1 gone
    long blockFirst = -1;
    uint32_t blockCounter = 0;
    int64_t blockChanges = -1;
    uint64_t blockCommits = 0;
    // The file's counter was last found unchanged then: a commit of another process less
    // than a millisecond before a move is one the move could as well have come before.
    std::chrono::steady_clock::time_point counterChecked;
    bool fileCounter(uint32_t &counter) const;
    void readBlock(long first);
    bool fromBlock();

    // A list read in the background: the whole result, to take the first page's place.
    std::unique_ptr<ListRead> reader;
    void stopReader() { reader.reset(); }
    void settleRows(long first)
    {
        lastTexts.clear();
        deleted.assign(rowsIn().rows(), 0);
        baseRows = rows();
        live = baseRows;
        if (first >= 0)
            pos = live > 0 ? first : -1;
        maxReached = std::max(maxReached, pos);
        curLoaded = false;
        curGone = false;
    }
    Recordset::Arrival takeArrived(bool wait);

    int editMode = dbEditNone;
    PendingFields pending;
    bool lockEdits = true;
    bool holdsLock = false;
    int64_t lockedRowid = 0;
    bool closed = false;

    long rows() const { return long(rowsIn().rows()); }
    bool hasCurrent() const { return pos >= 0 && pos < rows() && !deleted[size_t(pos)]; }

    void checkOpen() const
    {
        if (closed)
            throw DbError(jeterr::ObjectClosed, QStringLiteral("Recordset"));
    }

    void load();
    void setUpColumns(sqlite3_stmt *st, int n);
    bool setUpLayout(ColumnLayout &l, sqlite3_stmt *st, int n);
    const QString &rereadStatement();
    long nextLive(long from, int dir) const
    {
        while (from >= 0 && from < rows() && deleted[size_t(from)])
            from += dir;
        return from;
    }
    void land(long p)
    {
        endEdit();
        pos = p;
        if (p >= 0 && p < baseRows)
            maxReached = std::max(maxReached, p);
        curLoaded = false;
        curGone = false;
    }
    void ensureCurrent();
    // Deleted by this recordset: Jet's "record is deleted" until it moves on.
    bool onDeleted() const { return pos >= 0 && pos < rows() && deleted[size_t(pos)]; }
    void requireCurrent()
    {
        checkOpen();
        if (onDeleted())
            throw DbError(jeterr::RecordDeleted);
        if (!hasCurrent())
            throw DbError(jeterr::NoCurrentRecord);
        ensureCurrent();
        if (curGone)
            throw DbError(jeterr::RecordDeleted);
    }
    Variant value(int ordinal);
    // The stored value of the current row's field, the row known to be there.
    Variant stored(int ordinal);
    void values(const int *ordinals, int count, Variant *out);
    // The text of a stored text cell of the column, shared with the last one read there
    // when it holds the same bytes. A column whose texts keep differing (a document's
    // number) is no longer compared for the rest of the read.
    struct LastText {
        std::string bytes;
        QString text;
        int misses = 0;
    };
    std::vector<LastText> lastTexts;
    QString repeatedText(int ordinal, uint64_t cell);
    LockHolder *locks() const
    {
        if (!db || !db->isOpen())
            return nullptr;
        return &db->impl().locksFor(baseSchema);
    }
    void releaseLock()
    {
        if (!holdsLock)
            return;
        holdsLock = false;
        if (LockHolder *lk = locks()) {
            lk->unlock(base->name, LockHolder::Mode::Exclusive, LockHolder::rowSlot(lockedRowid));
            lk->unlock(base->name, LockHolder::Mode::Shared);
        }
    }
    void endEdit()
    {
        releaseLock();
        pending.clear();
        editMode = dbEditNone;
    }
    void checkUpdatable() const
    {
        checkOpen();
        if (!updatable)
            throw DbError(jeterr::NotUpdatable);
        if (!db || !db->isOpen())
            throw DbError(jeterr::ObjectClosed, QStringLiteral("Database"));
    }
    QString baseRef() const { return quoteIdentifier(baseSchema) + QLatin1Char('.') + quoteIdentifier(base->name); }
    int64_t rowidAt(long row) const { return keys.intAt(size_t(row), 0); }
    // The rowid and key of the row now at `rowid`, as the dynaset's row `row`.
    void refetchKey(size_t row, int64_t rowid)
    {
        if (keys.ncols == 1) {  // the rowid alone
            keys.setInt(row, 0, rowid);
            return;
        }
        Statement st(*conn, keySelect);
        st.bindInt(1, rowid);
        if (st.step())
            keys.setRow(row, st.get(), 0);
    }
    void checkUnchanged();
    // The row by its rowid and key, bound from ?first on.
    QString keyCondition(int first) const
    {
        QString w = QStringLiteral("_rowid_=?%1").arg(first);
        for (qsizetype i = 0; i < base->primaryKey.size(); ++i)
            w += QStringLiteral(" AND %1=?%2").arg(quoteIdentifier(base->primaryKey[i])).arg(first + 1 + int(i));
        return w;
    }
};

} // namespace platform::db
