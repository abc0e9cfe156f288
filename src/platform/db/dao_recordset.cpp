// Recordsets: every row of the query is read at once into one compact buffer (SQLite's
// values as they are, texts in one arena) and turned into a Variant only when a field
// is read, so no statement stays live between calls. A dynaset also keeps each row's
// rowid with its primary key and reads the row again from its table when it becomes
// current; a rowid that now holds another key (SQLite gives a deleted last rowid to the
// next insert) is a row deleted meanwhile. Keyless tables never give a rowid twice.
//
// Threads: a recordset and its clones belong to the thread that opened it (the
// user-interface thread) and are used there only; a list read's thread touches nothing
// of them but what it hands over (listread.h). The rows are kept in a row store
// (rowstore.h).

#include "dao_internal.h"
#include "listread.h"
#include "rowstore.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <chrono>
#include <cstring>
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

namespace {

// The buffers of closed recordsets, kept for the next ones of this thread and for the
// list reads it starts: the memory of a large result, mapped and touched afresh for
// every recordset, costs more than reading the rows into it.
std::vector<Store> &spareStores()
{
    thread_local std::vector<Store> spare;
    return spare;
}

void keepSpare(Store &&s)
{
    constexpr size_t kKept = 4;
    constexpr size_t kLargest = size_t(512) << 20;
    const size_t bytes = s.cells.capacity() * 8 + s.kinds.capacity() + s.text.capacity();
    std::vector<Store> &spare = spareStores();
    if (bytes == 0 || bytes > kLargest)
        return;
    s.clear();
    if (spare.size() < kKept) {
        spare.push_back(std::move(s));
        return;
    }
    // Keep the larger buffers.
    auto smallest = std::min_element(spare.begin(), spare.end(), [](const Store &a, const Store &b) {
        return a.cells.capacity() + a.text.capacity() < b.cells.capacity() + b.text.capacity();
    });
    if (smallest->cells.capacity() + smallest->text.capacity() < s.cells.capacity() + s.text.capacity())
        *smallest = std::move(s);
}

// An empty store with room from a closed recordset where one is kept, the largest.
void reuseSpare(Store &s)
{
    std::vector<Store> &spare = spareStores();
    if (s.cells.capacity() != 0 || spare.empty())
        return;
    const int ncols = s.ncols;
    auto largest = std::max_element(spare.begin(), spare.end(), [](const Store &a, const Store &b) {
        return a.cells.capacity() + a.text.capacity() < b.cells.capacity() + b.text.capacity();
    });
    s = std::move(*largest);
    spare.erase(largest);
    s.clear();
    s.ncols = ncols;
}

bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Calls word(start, end) for each word at the statement's top level (outside quotes,
// brackets and parentheses) until it returns false. False when a quote is left open.
template <class F>
bool forTopLevelWords(const QString &sql, F &&word)
{
    int depth = 0;
    for (int i = 0; i < sql.size();) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[') || c == QLatin1Char('`')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            i = sql.indexOf(close, i + 1);
            if (i < 0)
                return false;
            ++i;
            continue;
        }
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        if (isIdentChar(c)) {
            int j = i;
            while (j < sql.size() && isIdentChar(sql[j]))
                ++j;
            if (depth == 0 && !word(i, j))
                return true;
            i = j;
            continue;
        }
        ++i;
    }
    return true;
}

// Where a rewritten SELECT can take its table's rowid as one more column (at the end, so
// that ORDER BY by a column's place still holds): before its top-level FROM, when the top
// level has no DISTINCT, grouping, compound or aggregate; `from` is -1 when it cannot (a
// join or a subquery in FROM makes the rowid ambiguous or unknown, and its prepare
// fails). `end` is where the FROM clause ends: its WHERE, ORDER BY or LIMIT, or the end.
struct RowidPlace {
    int from = -1;
    int end = -1;
};

RowidPlace rowidInsertPoint(const QString &sql)
{
    RowidPlace place;
    bool possible = true;
    static constexpr QLatin1StringView words[]{QLatin1StringView("DISTINCT"), QLatin1StringView("GROUP"), QLatin1StringView("UNION"),
                                               QLatin1StringView("INTERSECT"), QLatin1StringView("EXCEPT"), QLatin1StringView("HAVING")};
    static constexpr QLatin1StringView aggregates[]{QLatin1StringView("COUNT"), QLatin1StringView("SUM"), QLatin1StringView("MIN"),
                                                    QLatin1StringView("MAX"), QLatin1StringView("AVG"), QLatin1StringView("TOTAL"),
                                                    QLatin1StringView("GROUP_CONCAT")};
    static constexpr QLatin1StringView afterFrom[]{QLatin1StringView("WHERE"), QLatin1StringView("ORDER"), QLatin1StringView("LIMIT"),
                                                   QLatin1StringView("WINDOW")};
    const auto isAny = [](QStringView w, const auto &list) {
        return std::any_of(std::begin(list), std::end(list), [w](QLatin1StringView x) {
            return x.size() == w.size() && w.compare(x, Qt::CaseInsensitive) == 0;
        });
    };
    const bool readable = forTopLevelWords(sql, [&](int i, int j) {
        const QStringView w = QStringView(sql).mid(i, j - i);
        int k = j;
        while (k < sql.size() && sql[k].isSpace())
            ++k;
        if (isAny(w, words) || (k < sql.size() && sql[k] == QLatin1Char('(') && isAny(w, aggregates))) {
            possible = false;
            return false;
        }
        if (place.from < 0 && w.size() == 4 && w.compare(QLatin1StringView("FROM"), Qt::CaseInsensitive) == 0)
            place.from = i;
        else if (place.from >= 0 && place.end < 0 && isAny(w, afterFrom))
            place.end = i;
        return true;
    });
    if (!readable || !possible || place.from < 0)
        return {};
    if (place.end < 0)
        place.end = int(sql.size());
    return place;
}

const QString kRowidAlias = QStringLiteral("dao_rowid_");

// By hand, not by a regular expression: PCRE refuses to match a text that is not valid
// UTF-16 (a lone surrogate typed into a search), and the statement would be taken for a
// table's name.
bool startsWithSelect(const QString &sql)
{
    qsizetype i = 0;
    while (i < sql.size() && sql[i] == QLatin1Char('('))
        ++i;
    while (i < sql.size() && sql[i].isSpace())
        ++i;
    if (QStringView(sql).mid(i, 6).compare(QLatin1String("SELECT"), Qt::CaseInsensitive) != 0)
        return false;
    i += 6;
    return i >= sql.size() || !(sql[i].isLetterOrNumber() || sql[i] == QLatin1Char('_'));
}

// Whether the statement has a LIMIT of its own at its top level.
bool hasTopLevelLimit(const QString &sql)
{
    bool limit = false;
    const bool readable = forTopLevelWords(sql, [&](int i, int j) {
        limit = sql.mid(i, j - i).compare(QLatin1String("LIMIT"), Qt::CaseInsensitive) == 0;
        return !limit;
    });
    return limit || !readable;  // unreadable: no page statement of ours
}

} // namespace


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

// A table without a key and without kept row numbers (a file opened read-only before
// they were added, a table made outside the stand-in) has only the rowid, which SQLite
// may give a deleted row's successor: a row is written only while it holds what this
// recordset last read of it.
void Recordset::Impl::checkUnchanged()
{
    if (!base->primaryKey.isEmpty() || rowNumbersKept || rereadCount == 0)
        return;
    if (!curLoaded) {
        ensureCurrent();
        if (curGone)
            throw DbError(jeterr::RecordDeleted);
        return;
    }
    Store seen;
    seen.ncols = rereadCount;
    seen.appendRowOf(*curStore, curRow);
    curLoaded = false;
    freshRead = true;
    ensureCurrent();
    bool same = !curGone;
    for (int i = 0; same && i < cur.ncols; ++i) {
        const uint8_t k = cur.kinds[size_t(i)];
        const uint64_t a = cur.cells[size_t(i)], b = seen.cells[size_t(i)];
        if (k != seen.kinds[size_t(i)])
            same = false;
        else if (k == SQLITE_TEXT || k == SQLITE_BLOB)
            same = (a >> 32) == (b >> 32)
                   && std::memcmp(cur.text.data() + (a & 0xffffffffu), seen.text.data() + (b & 0xffffffffu), size_t(a >> 32)) == 0;
        else
            same = a == b;
    }
    if (!same) {
        curGone = true;
        throw DbError(jeterr::RecordDeleted);
    }
}

namespace {

bool sameTypes(const std::vector<ColumnInfo> &a, const std::vector<ColumnInfo> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].type != b[i].type || a[i].size != b[i].size || a[i].counter != b[i].counter
            || a[i].notNull != b[i].notNull || a[i].tenThousandths != b[i].tenThousandths || a[i].name != b[i].name
            || a[i].declared != b[i].declared)
            return false;
    return true;
}

// Whether a name and a UTF-8 text that SQLite gave are the same text (without regard to
// case as QString::compare has it, where cs says so). Names are nearly always ASCII:
// compared as they are, without a QString of the UTF-8 first.
bool sameName(const QString &s, const char *utf8, Qt::CaseSensitivity cs)
{
    const char16_t *p = reinterpret_cast<const char16_t *>(s.utf16());
    const qsizetype n = s.size();
    qsizetype i = 0;
    for (; i < n; ++i) {
        const char16_t b = static_cast<unsigned char>(utf8[i]);
        const char16_t c = p[i];
        if (b == 0 || b >= 0x80 || c >= 0x80)
            break;
        if (c != b && (cs == Qt::CaseSensitive || asciiLower(c) != asciiLower(b)))
            return false;
    }
    if (i == n)
        return utf8[i] == 0;
    if (utf8[i] == 0)
        return false;
    return QStringView(s).mid(i).compare(QString::fromUtf8(utf8 + i), cs) == 0;
}

// The table's column of that name without regard to case, as TableInfo::column finds it.
const ColumnInfo *columnNamed(const TableInfo &t, const char *utf8)
{
    qsizetype n = 0;
    while (utf8[n] && static_cast<unsigned char>(utf8[n]) < 0x80)
        ++n;
    if (utf8[n])
        return t.column(QString::fromUtf8(utf8));
    for (const ColumnInfo &c : t.columns)
        if (c.name.size() == n && sameName(c.name, utf8, Qt::CaseInsensitive))
            return &c;
    return nullptr;
}

} // namespace

void Recordset::Impl::setUpColumns(sqlite3_stmt *st, int n)
{
    const auto cached = conn->layouts.constFind(query.sql);
    if (cached != conn->layouts.cend()) {
        const ColumnLayout &l = *cached.value();
        bool same = l.base == base && l.keyed == keyed && l.baseSchema == baseSchema && int(l.columns.size()) == n
                    && sameTypes(l.resultTypes, resultTypes);
        for (int i = 0; same && i < n; ++i)
            same = sameName(l.columns[size_t(i)].name, sqlite3_column_name(st, i), Qt::CaseSensitive);
        if (same)
            layout = cached.value();
    }
    if (!layout) {
        auto made = std::make_shared<ColumnLayout>();
        if (setUpLayout(*made, st, n)) {
            if (conn->layouts.size() >= 256)
                conn->layouts.clear();
            conn->layouts.insert(query.sql, made);
        }
        layout = std::move(made);
    }
    store.ncols = n;
    rereadCount = int(layout->rereadColumns.size());
    cur.ncols = rereadCount;
}

// False where a column's type came from its declaration alone, which may change while
// the statement's text stays the same: such a layout is not shared.
bool Recordset::Impl::setUpLayout(ColumnLayout &l, sqlite3_stmt *st, int n)
{
    l.base = base;
    l.baseSchema = baseSchema;
    l.keyed = keyed;
    l.resultTypes = resultTypes;
    l.columns.assign(size_t(n), ColumnMeta{});
    bool shareable = true;
    const bool haveTypes = int(resultTypes.size()) == n;
    // Every column of a statement is of one table and database: compared once.
    const char *baseTable = nullptr, *baseDb = nullptr;
    bool inBase = false;
    for (int i = 0; i < n; ++i) {
        ColumnMeta &m = l.columns[size_t(i)];
        const char *name = sqlite3_column_name(st, i);
        const char *table = sqlite3_column_table_name(st, i);
        const char *origin = sqlite3_column_origin_name(st, i);
        const char *dbName = sqlite3_column_database_name(st, i);
        const ColumnInfo *baseCol = nullptr;
        if (base && table && origin && dbName) {
            if (!baseTable || std::strcmp(table, baseTable) != 0 || std::strcmp(dbName, baseDb) != 0) {
                baseTable = table;
                baseDb = dbName;
                inBase = sameName(base->name, table, Qt::CaseInsensitive) && sameName(baseSchema, dbName, Qt::CaseInsensitive);
            }
            if (inBase)
                baseCol = columnNamed(*base, origin);
        }
        // The field's name as the rewrite or the table has it already, where it is the same.
        if (haveTypes && sameName(resultTypes[size_t(i)].name, name, Qt::CaseSensitive))
            m.name = resultTypes[size_t(i)].name;
        else if (baseCol && sameName(baseCol->name, name, Qt::CaseSensitive))
            m.name = baseCol->name;
        else
            m.name = QString::fromUtf8(name);
        if (haveTypes) {
            m.info = resultTypes[size_t(i)];
            m.typeKnown = true;
        } else if (baseCol) {
            m.info = *baseCol;
            m.typeKnown = true;
        } else if (const char *decl = sqlite3_column_decltype(st, i)) {
            bool ok = false;
            m.info = parseDeclaredType(QString::fromUtf8(decl), &ok);
            m.typeKnown = ok;
            shareable = false;
        }
        m.info.name = m.name;
        if (baseCol && keyed) {
            m.baseColumn = int(baseCol - base->columns.data());
            m.rereadIndex = int(l.rereadColumns.size());
            l.rereadColumns.push_back(m.baseColumn);
        }
    }
    return shareable;
}

// The statement that reads a dynaset's row again by its rowid and key.
const QString &Recordset::Impl::rereadStatement()
{
    ColumnLayout &l = *layout;
    if (l.rereadSql.isEmpty()) {
        QStringList names;
        for (const int c : l.rereadColumns)
            names << quoteIdentifier(base->columns[size_t(c)].name);
        l.rereadSql = QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(names.join(QLatin1Char(',')), baseRef(), keyWhere);
    }
    return l.rereadSql;
}

void Recordset::Impl::load()
{
    shared.reset();
    lastTexts.clear();
    reuseSpare(store);
    reuseSpare(keys);
    store.clear();
    keys.clear();
    deleted.clear();
    Statement st(*conn, query.sql);
    st.bindAll(query.params);
    const int n = sqlite3_column_count(st.get()) - (keyed ? keys.ncols : 0);  // a dynaset's key comes last
    if (!layout)
        setUpColumns(st.get(), n);
    // A dynaset's table columns are read again as it lands on a row: not kept twice.
    // Those of its first rows go to the block, as a read of the block would give them,
    // so that the rows first landed on need no read of their own while nothing changes.
    std::vector<bool> readAgain;
    std::vector<int> blockFrom;
    blockFirst = -1;
    block.clear();
    blockIndex.clear();
    if (keyed && rereadCount > 0) {
        for (int i = 0; i < n; ++i) {
            readAgain.push_back(cols()[size_t(i)].rereadIndex >= 0);
            if (readAgain.back())
                blockFrom.push_back(i);
        }
        if (fileCounter(blockCounter)) {
            for (int k = 0; k < keys.ncols; ++k)
                blockFrom.push_back(n + k);
            block.ncols = int(blockFrom.size());
            blockChanges = sqlite3_total_changes64(conn->db);
            blockCommits = localCommits();
        } else {
            blockFrom.clear();
        }
    }
    while (st.step()) {
        store.appendRow(st.get(), 0, readAgain);
        if (keyed)
            keys.appendRow(st.get(), n);
        if (!blockFrom.empty() && block.rows() < size_t(kBlockRows))
            block.appendPicked(st.get(), blockFrom.data());
    }
    if (!blockFrom.empty()) {
        blockIndex.resize(block.rows());
        for (size_t i = 0; i < block.rows(); ++i)
            blockIndex[i] = keys.kinds[i * size_t(keys.ncols)] == SQLITE_INTEGER ? int(i) : -1;
        blockFirst = 0;
        counterChecked = std::chrono::steady_clock::now();
    }
    deleted.assign(store.rows(), 0);
    baseRows = rows();
    live = baseRows;
    pos = live > 0 ? 0 : -1;
    maxReached = pos;
    curLoaded = false;
    curGone = false;
}

Recordset::Arrival Recordset::Impl::takeArrived(bool wait)
{
    if (!reader)
        return Recordset::Arrival::None;
    Store whole;
    std::optional<DbError> error;
    if (!reader->take(whole, error, wait))
        return Recordset::Arrival::None;
    stopReader();
    if (error)
        throw *error;
    shared.reset();
    keepSpare(std::move(store));
    store = std::move(whole);
    settleRows(0);
    return Recordset::Arrival::Restart;
}

bool Recordset::Impl::fileCounter(uint32_t &counter) const
{
    sqlite3_file *file = nullptr;
    const QByteArray schema = baseSchema.toUtf8();
    if (sqlite3_file_control(conn->db, schema.constData(), SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        return false;
    unsigned char b[4];
    if (file->pMethods->xRead(file, b, 4, 24) != SQLITE_OK)
        return false;
    counter = (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]);
    return true;
}

void Recordset::Impl::readBlock(long first)
{
    blockFirst = -1;
    block.clear();
    blockIndex.clear();
    const long count = std::min(kBlockRows, rows() - first);
    if (count <= 1 || !fileCounter(blockCounter))
        return;
    const int64_t changes = sqlite3_total_changes64(conn->db);
    const uint64_t commits = localCommits();
    const QString &reread = rereadStatement();
    QString sql = reread.left(reread.lastIndexOf(QStringLiteral(" WHERE ")));
    sql.insert(sql.indexOf(QStringLiteral(" FROM ")), keySelectColumns);
    sql += QStringLiteral(" WHERE _rowid_ IN (");
    for (long i = 0; i < count; ++i)
        sql += (i ? QStringLiteral(",?") : QStringLiteral("?")) + QString::number(i + 1);
    sql += QLatin1Char(')');
    {
        Statement st(*conn, sql);
        for (long i = 0; i < count; ++i)
            sqlite3_bind_int64(st.get(), int(i) + 1, rowidAt(first + i));
        block.ncols = rereadCount + keys.ncols;
        while (st.step())
            block.appendRow(st.get(), 0);
    }
    // A row is its rowid holding the key the dynaset read.
    blockIndex.assign(size_t(count), -1);
    const size_t found = block.rows();
    for (long i = 0; i < count && found > 0; ++i) {
        const size_t row = size_t(first + i);
        // Rows in rowid order come back in the same order: look there first.
        for (size_t t = 0; t < found; ++t) {
            const size_t b = (size_t(i) + t) % found;
            bool same = true;
            for (int k = 0; same && k < keys.ncols; ++k)
                same = keys.sameCell(row, k, block, b, rereadCount + k);
            if (same) {
                blockIndex[size_t(i)] = int(b);
                break;
            }
        }
    }
    blockFirst = first;
    blockChanges = changes;
    blockCommits = commits;
    counterChecked = std::chrono::steady_clock::now();
}

bool Recordset::Impl::fromBlock()
{
    if (freshRead || rereadCount == 0)
        return false;
    const bool inBlock = blockFirst >= 0 && pos >= blockFirst && pos < blockFirst + long(blockIndex.size());
    bool valid = inBlock && sqlite3_total_changes64(conn->db) == blockChanges && localCommits() == blockCommits;
    if (valid) {
        const auto now = std::chrono::steady_clock::now();
        if (now - counterChecked >= std::chrono::milliseconds(1)) {
            uint32_t counter = 0;
            valid = fileCounter(counter) && counter == blockCounter;
            counterChecked = now;
        }
    }
    if (!valid) {
        readBlock(pos);
        if (blockFirst < 0)
            return false;
    }
    const int at = blockIndex[size_t(pos - blockFirst)];
    curGone = at < 0;
    curStore = &block;
    curRow = size_t(std::max(at, 0));
    curLoaded = true;
    return true;
}

void Recordset::Impl::ensureCurrent()
{
    if (!keyed || curLoaded)
        return;
    const size_t row = size_t(pos);
    curGone = false;
    if (fromBlock())
        return;
    freshRead = false;
    curStore = &cur;
    curRow = 0;
    cur.clear();
    if (rereadCount > 0) {
        // The connection's cached statement: recordsets of one table share it.
        Statement reread(*conn, rereadStatement());
        keys.bindRow(reread.get(), row, 1);
        const int rc = sqlite3_step(reread.get());
        if (rc == SQLITE_DONE) {
            curGone = true;
            curLoaded = true;
            return;
        }
        if (rc != SQLITE_ROW)
            raiseSqlite(conn->db, rc);
        cur.appendRow(reread.get(), 0);
    }
    curLoaded = true;
}

Variant Recordset::Impl::value(int ordinal)
{
    checkOpen();
    if (ordinal < 0 || ordinal >= int(cols().size()))
        throw DbError(jeterr::ItemNotFound, QString::number(ordinal));
    if (editMode != dbEditNone) {
        if (const auto it = pending.find(ordinal); it != pending.end())
            return it->second;
        if (editMode == dbEditAdd)
            return Variant::null();
    }
    if (onDeleted())
        throw DbError(jeterr::RecordDeleted);
    if (!hasCurrent())
        throw DbError(jeterr::NoCurrentRecord);
    if (keyed) {
        ensureCurrent();
        if (curGone)
            throw DbError(jeterr::RecordDeleted);
        if (const int at = cols()[size_t(ordinal)].rereadIndex; at >= 0) {
            const size_t i = curRow * size_t(curStore->ncols) + size_t(at);
            return fromCell(curStore->kinds[i], curStore->cells[i], curStore->text.data(), cols()[size_t(ordinal)]);
        }
    }
    return stored(ordinal);
}

Variant Recordset::Impl::stored(int ordinal)
{
    const Store &rows = rowsIn();
    const size_t at = size_t(pos) * size_t(rows.ncols) + size_t(ordinal);
    if (rows.kinds[at] == SQLITE_TEXT)
        return Variant(repeatedText(ordinal, rows.cells[at]));
    return fromCell(rows.kinds[at], rows.cells[at], rows.text.data(), cols()[size_t(ordinal)]);
}

void Recordset::Impl::values(const int *ordinals, int count, Variant *out)
{
    // A row of the store with no edit pending: what value() checks holds for each of its fields.
    if (keyed || editMode != dbEditNone) {
        for (int i = 0; i < count; ++i)
            out[i] = value(ordinals[i]);
        return;
    }
    checkOpen();
    if (onDeleted())
        throw DbError(jeterr::RecordDeleted);
    if (!hasCurrent())
        throw DbError(jeterr::NoCurrentRecord);
    for (int i = 0; i < count; ++i) {
        if (ordinals[i] < 0 || ordinals[i] >= int(cols().size()))
            throw DbError(jeterr::ItemNotFound, QString::number(ordinals[i]));
        out[i] = stored(ordinals[i]);
    }
}

// Lists repeat a column's text from row to row (a currency, a town, a state): the text
// read last in the column is given again, shared, when the same bytes come again.
QString Recordset::Impl::repeatedText(int ordinal, uint64_t cell)
{
    const char *bytes = rowsIn().text.data() + (cell & 0xffffffffu);
    const size_t n = size_t(cell >> 32);
    // An empty text as fromCell makes it (its null or empty string follows the arena's address).
    if (n == 0)
        return QString::fromUtf8(bytes, 0);
    if (lastTexts.size() != cols().size())
        lastTexts.assign(cols().size(), LastText{});
    LastText &last = lastTexts[size_t(ordinal)];
    constexpr int kMissesToStop = 64;
    if (last.misses >= kMissesToStop)
        return QString::fromUtf8(bytes, qsizetype(n));
    if (last.bytes.size() == n && std::memcmp(last.bytes.data(), bytes, n) == 0) {
        last.misses = 0;
        return last.text;
    }
    if (++last.misses == kMissesToStop) {
        last = LastText{{}, {}, kMissesToStop};
        return QString::fromUtf8(bytes, qsizetype(n));
    }
    last.bytes.assign(bytes, n);
    last.text = QString::fromUtf8(bytes, qsizetype(n));
    return last.text;
}

// ---------------------------------------------------------------- opening

std::unique_ptr<Recordset> Database::newRecordset(const SchemaLookup &schema, const QString &sql, const QString &source, int type, int options)
{
    RewrittenStatement rw = rewriteJetSql(sql, schema);
    if (rw.kind != StatementKind::Select || rw.parts.size() != 1)
        throw DbError(jeterr::SyntaxErrorInStatement, source);
    std::unique_ptr<Recordset> rs(new Recordset());
    Recordset::Impl &r = *rs->d_;
    r.db = shared_from_this();
    r.conn = d_->conn;
    r.type = type;
    r.options = options;
    r.resultTypes = rw.resultColumns;
    r.query = rw.parts.front();
    return rs;
}

std::unique_ptr<Recordset> Database::OpenRecordset(const QString &source, int type, int options)
{
    return guarded("DAO.Database", [&] {
        d_->checkOpen();
        beforeStatement(source);
        Connection &c = *d_->conn;
        SchemaView view(c, d_->schema);
        QString sql = source.trimmed();
        static const QRegularExpression plainName(QStringLiteral("^[\\w]+$"), QRegularExpression::UseUnicodePropertiesOption);
        if (!startsWithSelect(sql)) {
            if (!c.table(d_->schema, sql))
                throw DbError(jeterr::MissingInputTable, source);
            sql = QStringLiteral("SELECT * FROM ") + (plainName.match(sql).hasMatch() ? sql : QLatin1Char('[') + sql + QLatin1Char(']'));
        }
        std::unique_ptr<Recordset> rs = newRecordset(view, sql, source, (type == dbOpenSnapshot || type == dbOpenForwardOnly) ? dbOpenSnapshot : dbOpenDynaset, options);
        Recordset::Impl &r = *rs->d_;

        const RowidPlace place = r.type == dbOpenDynaset ? rowidInsertPoint(r.query.sql) : RowidPlace{};
        const int from = place.from;
        if (from > 0) {
            // The table of the rowid, as SQLite finds it in the statement's FROM clause: a
            // statement of that clause alone asks it, at a small part of the whole's cost.
            const QString rowidSql = QStringLiteral("SELECT _rowid_ ") + r.query.sql.mid(from, place.end - from);
            sqlite3_stmt *st = nullptr;
            try {
                st = c.prepare(rowidSql);
            } catch (const DbError &) {
                st = nullptr;  // a join or a view: the dynaset is read-only
            }
            const char *table = st ? sqlite3_column_table_name(st, 0) : nullptr;
            const char *dbName = st ? sqlite3_column_database_name(st, 0) : nullptr;
            if (table && dbName) {
                r.baseSchema = QString::fromUtf8(dbName);
                r.base = c.table(r.baseSchema, QString::fromUtf8(table));
                if (r.base) {
                    r.keyed = true;
                    r.rowNumbersKept = c.keepsRowNumbers(*r.base);
                    r.updatable = !(options & dbReadOnly) && !d_->readOnly;
                    // The rows by rowid and primary key, both read last.
                    const QStringList &pk = r.base->primaryKey;
                    r.keys.ncols = 1 + int(pk.size());
                    QString keyCols = QStringLiteral(", _rowid_ AS ") + kRowidAlias;
                    QString keySel = QStringLiteral("_rowid_");
                    for (qsizetype i = 0; i < pk.size(); ++i) {
                        keyCols += QStringLiteral(", %1 AS dao_key%2_").arg(quoteIdentifier(pk[i])).arg(i + 1);
                        keySel += QLatin1Char(',') + quoteIdentifier(pk[i]);
                    }
                    r.keyWhere = r.keyCondition(1);
                    r.keySelectColumns = QLatin1Char(',') + keySel;
                    r.keySelect = QStringLiteral("SELECT %1 FROM %2 WHERE _rowid_=?1").arg(keySel, r.baseRef());
                    r.query.sql = r.query.sql.left(from) + keyCols + QLatin1Char(' ') + r.query.sql.mid(from);
                }
            }
        }
        r.load();
        return rs;
    });
}

namespace {

// The statement of a list's first page where the caller gives a cheaper one than the
// list's own; refused at once if SQLite refuses it or its columns are not the list's.
RewrittenStatement::Part pageStatement(const SchemaLookup &schema, Connection &c, const QString &pageSource, int ncols)
{
    const RewrittenStatement rw = rewriteJetSql(pageSource, schema);
    if (rw.kind != StatementKind::Select || rw.parts.size() != 1)
        throw DbError(jeterr::SyntaxErrorInStatement, pageSource);
    Statement st(c, rw.parts.front().sql);
    if (sqlite3_column_count(st.get()) != ncols)
        throw DbError(jeterr::SyntaxErrorInStatement, pageSource);
    return rw.parts.front();
}

} // namespace

std::unique_ptr<Recordset> Database::OpenListRecordset(const QString &source, int firstPage, const QString &pageSource)
{
    return guarded("DAO.Database", [&] {
        d_->checkOpen();
        Connection &c = *d_->conn;
        // Inside a transaction the list shows the transaction's own writes: read here.
        std::vector<std::pair<QString, QString>> files;
        if (sqlite3_get_autocommit(c.db) && c.transactionLevel == 0) {
            Statement st(c, QStringLiteral("PRAGMA database_list"));
            while (st.step()) {
                const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 1)));
                const QString file = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 2)));
                if (name == QLatin1String("temp") || name == QLatin1String(kWorkSchema))
                    continue;
                if (file.isEmpty()) {
                    files.clear();
                    break;
                }
                files.emplace_back(name, file);
            }
        }
        const QString sql = source.trimmed();
        if (files.empty() || files.front().first != QLatin1String("main") || !startsWithSelect(sql))
            return OpenRecordset(source, dbOpenSnapshot);
        SchemaView view(c, d_->schema);
        std::unique_ptr<Recordset> rs = newRecordset(view, sql, source, dbOpenSnapshot, 0);
        Recordset::Impl &r = *rs->d_;
        // The station's own working tables are not in the file the readers open.
        if (r.query.sql.contains(quoteIdentifier(QLatin1String(kWorkSchema)) + QLatin1Char('.')))
            return OpenRecordset(source, dbOpenSnapshot);
        const QString ownPage = pageSource.trimmed();
        // A list with a limit of its own has no shorter first page: read here, whole.
        if (ownPage.isEmpty() && hasTopLevelLimit(r.query.sql))
            return OpenRecordset(source, dbOpenSnapshot);
        RewrittenStatement::Part page = r.query;
        if (!ownPage.isEmpty()) {
            {
                // Prepared here for its columns, and so that a refused statement fails at once.
                Statement st(c, r.query.sql);
                r.setUpColumns(st.get(), sqlite3_column_count(st.get()));
            }
            page = pageStatement(view, c, ownPage, r.store.ncols);
        }
        if (!hasTopLevelLimit(page.sql))
            page.sql += QStringLiteral(" LIMIT ") + QString::number(std::max(1, firstPage));
        {
            Statement st(c, page.sql);
            // The list's own statement with a limit has the list's columns: a refused
            // statement fails here, at once.
            if (ownPage.isEmpty())
                r.setUpColumns(st.get(), sqlite3_column_count(st.get()));
            // The whole list on its thread while the page is read here.
            Store room;
            reuseSpare(room);
            r.reader = std::make_unique<ListRead>(std::move(files), r.query, r.store.ncols, std::move(room));
            st.bindAll(page.params);
            while (st.step())
                r.store.appendRow(st.get(), 0);
        }
        if (long(r.store.rows()) < std::max(1, firstPage)) {
            r.stopReader();  // the page is the list
        } else {
            r.reader->waitHeld();
            r.reader->go();
        }
        r.settleRows(0);
        return rs;
    });
}

// ---------------------------------------------------------------- recordset

Recordset::Recordset() : d_(std::make_unique<Impl>()) {}

Recordset::~Recordset()
{
    try {
        Close();
    } catch (...) {
    }
}

bool Recordset::BOF() const
{
    d_->checkOpen();
    return d_->live == 0 || d_->pos < 0;
}

bool Recordset::EOF() const
{
    d_->checkOpen();
    return d_->live == 0 || d_->pos >= d_->rows();
}

void Recordset::MoveFirst()
{
    guarded("DAO.Recordset", [&] {
        d_->checkOpen();
        if (d_->live == 0)
            throw DbError(jeterr::NoCurrentRecord);
        d_->land(d_->nextLive(0, 1));
    });
}

void Recordset::MoveLast()
{
    guarded("DAO.Recordset", [&] {
        d_->checkOpen();
        if (d_->live == 0)
            throw DbError(jeterr::NoCurrentRecord);
        d_->land(d_->nextLive(d_->rows() - 1, -1));
        d_->maxReached = d_->baseRows - 1;
    });
}

void Recordset::MoveNext() { Move(1); }
void Recordset::MovePrevious() { Move(-1); }

void Recordset::Move(long n)
{
    guarded("DAO.Recordset", [&] {
        d_->checkOpen();
        Impl &r = *d_;
        if (n == 0) {
            if (!r.hasCurrent())
                throw DbError(jeterr::NoCurrentRecord);
            r.land(r.pos);
            return;
        }
        const int dir = n > 0 ? 1 : -1;
        if ((dir > 0 && EOF()) || (dir < 0 && BOF()))
            throw DbError(jeterr::NoCurrentRecord);
        long p = r.pos;
        for (long k = 0; k < std::labs(n); ++k) {
            p = r.nextLive(p + dir, dir);
            if (p < 0 || p >= r.rows())
                break;
        }
        r.land(std::clamp(p, -1L, r.rows()));
    });
}

long Recordset::RecordCount() const
{
    d_->checkOpen();
    const Impl &r = *d_;
    if (r.type == dbOpenSnapshot || r.live == 0)
        return r.live;
    // As DAO: the rows reached so far, all of them after MoveLast.
    return r.live - std::max(0L, r.baseRows - 1 - r.maxReached);
}

long Recordset::AbsolutePosition() const
{
    d_->checkOpen();
    const Impl &r = *d_;
    if (!r.hasCurrent())
        return -1;
    long p = 0;
    for (long i = 0; i < r.pos; ++i)
        p += r.deleted[size_t(i)] ? 0 : 1;
    return p;
}

void Recordset::setAbsolutePosition(long position)
{
    guarded("DAO.Recordset", [&] {
        d_->checkOpen();
        Impl &r = *d_;
        if (position < 0 || position >= r.live)
            throw DbError(jeterr::InvalidArgument, QString::number(position));
        // No row deleted: the position is the row.
        if (r.live == r.rows()) {
            r.land(position);
            if (r.type == dbOpenDynaset)
                r.maxReached = std::max(r.maxReached, std::min(position, r.baseRows - 1));
            return;
        }
        long seen = -1;
        for (long i = 0; i < r.rows(); ++i)
            if (!r.deleted[size_t(i)] && ++seen == position) {
                r.land(i);
                if (r.type == dbOpenDynaset)
                    r.maxReached = std::max(r.maxReached, std::min(i, r.baseRows - 1));
                return;
            }
    });
}

int Recordset::fieldCount() const
{
    d_->checkOpen();
    return int(d_->cols().size());
}

Field Recordset::Fields(int ordinal)
{
    return guarded("DAO.Recordset", [&] {
        d_->checkOpen();
        if (ordinal < 0 || ordinal >= int(d_->cols().size()))
            throw DbError(jeterr::ItemNotFound, QString::number(ordinal));
        return Field(*this, ordinal);
    });
}

void Recordset::Values(const int *ordinals, int count, Variant *out)
{
    guarded("DAO.Field", [&] { d_->values(ordinals, count, out); });
}

Field Recordset::Fields(const QString &name)
{
    return guarded("DAO.Recordset", [&] {
        d_->checkOpen();
        const int ordinal = d_->ordinalOf(name);
        if (ordinal < 0)
            throw DbError(jeterr::ItemNotFound, name);
        return Field(*this, ordinal);
    });
}

void Recordset::AddNew()
{
    guarded("DAO.Recordset", [&] {
        d_->checkUpdatable();
        d_->endEdit();
        d_->editMode = dbEditAdd;
    });
}

void Recordset::Edit()
{
    guarded("DAO.Recordset", [&] {
        Impl &r = *d_;
        r.checkUpdatable();
        r.endEdit();
        r.requireCurrent();
        if (r.lockEdits) {
            // Pessimistic: the row's lock (and the table's, shared, so that nobody drops it)
            // is held until Update, CancelUpdate, a move or Close.
            LockHolder &lk = *r.locks();
            const int64_t rowid = r.rowidAt(r.pos);
            if (!lk.tryLock(r.base->name, LockHolder::Mode::Shared))
                throw DbError(jeterr::Locked, r.base->name);
            if (!lk.tryLock(r.base->name, LockHolder::Mode::Exclusive, LockHolder::rowSlot(rowid))) {
                lk.unlock(r.base->name, LockHolder::Mode::Shared);
                throw DbError(jeterr::Locked, r.base->name);
            }
            r.holdsLock = true;
            r.lockedRowid = rowid;
            r.curLoaded = false;  // read what the previous holder wrote
            r.freshRead = true;
            try {
                r.requireCurrent();
            } catch (...) {
                r.releaseLock();
                throw;
            }
        }
        r.editMode = dbEditInProgress;
    });
}

void Recordset::Update()
{
    guarded("DAO.Recordset", [&] {
        Impl &r = *d_;
        r.checkOpen();
        if (r.editMode == dbEditNone)
            throw DbError(jeterr::UpdateWithoutEdit);
        r.checkUpdatable();
        Connection &c = *r.conn;
        if (r.editMode == dbEditInProgress) {
            const int64_t rowid = r.rowidAt(r.pos);
            if (!r.pending.empty()) {
                r.checkUnchanged();
                LockHolder *lk = r.locks();
                if (!r.holdsLock && lk && lk->heldElsewhere(r.base->name, LockHolder::rowSlot(rowid)))
                    throw DbError(jeterr::Locked, r.base->name);
                QStringList sets;
                for (const auto &[ordinal, v] : r.pending)
                    sets << quoteIdentifier(r.base->columns[size_t(r.cols()[size_t(ordinal)].baseColumn)].name)
                                + QStringLiteral("=?") + QString::number(sets.size() + 1);
                // The key's parameters follow the values'.
                Statement st(c, QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                    .arg(r.baseRef(), sets.join(QLatin1Char(',')), r.keyCondition(int(sets.size()) + 1)));
                int i = 1;
                for (const auto &[ordinal, v] : r.pending)
                    st.bind(i++, v);
                r.keys.bindRow(st.get(), size_t(r.pos), i);
                st.step();
                if (sqlite3_changes(c.db) == 0)
                    throw DbError(jeterr::RecordDeleted);
                r.refetchKey(size_t(r.pos), rowid);  // the key may be one of the fields written
            }
            r.endEdit();
            r.curLoaded = false;
            return;
        }
        // AddNew: the assigned fields, and the next number for a Counter not assigned.
        std::vector<int> columns;
        std::vector<const Variant *> bound;
        columns.reserve(r.pending.size());
        bound.reserve(r.pending.size());
        std::vector<bool> assigned(r.base->columns.size(), false);
        for (const auto &[ordinal, v] : r.pending) {
            const int bc = r.cols()[size_t(ordinal)].baseColumn;
            if (assigned[size_t(bc)])
                continue;
            assigned[size_t(bc)] = true;
            columns.push_back(bc);
            bound.push_back(&v);
        }
        if (r.insertSql.isEmpty() || columns != r.insertColumns) {
            r.insertSql = insertRowSql(*r.base, r.baseRef(), columns);
            r.insertColumns = std::move(columns);
        }
        {
            Statement st(c, r.insertSql);
            for (size_t i = 0; i < bound.size(); ++i)
                st.bind(int(i) + 1, *bound[i]);
            st.step();
        }
        // The new row joins the end of the dynaset; the current row stays where it was.
        r.keys.appendNullRow();
        r.refetchKey(r.keys.rows() - 1, sqlite3_last_insert_rowid(c.db));
        r.store.appendNullRow();
        r.deleted.push_back(0);
        ++r.live;
        r.endEdit();
    });
}

void Recordset::CancelUpdate()
{
    guarded("DAO.Recordset", [&] {
        d_->checkOpen();
        if (d_->editMode == dbEditNone)
            throw DbError(jeterr::UpdateWithoutEdit);
        d_->endEdit();
        d_->curLoaded = false;
    });
}

void Recordset::Delete()
{
    guarded("DAO.Recordset", [&] {
        Impl &r = *d_;
        r.checkUpdatable();
        r.endEdit();
        r.requireCurrent();
        const int64_t rowid = r.rowidAt(r.pos);
        if (LockHolder *lk = r.locks(); lk && lk->heldElsewhere(r.base->name, LockHolder::rowSlot(rowid)))
            throw DbError(jeterr::Locked, r.base->name);
        r.checkUnchanged();
        Statement st(*r.conn, QStringLiteral("DELETE FROM %1 WHERE %2").arg(r.baseRef(), r.keyWhere));
        r.keys.bindRow(st.get(), size_t(r.pos), 1);
        st.step();
        if (sqlite3_changes(r.conn->db) == 0)
            throw DbError(jeterr::RecordDeleted);
        r.deleted[size_t(r.pos)] = 1;
        --r.live;
        r.curLoaded = false;
    });
}

bool Recordset::arriving() const { return d_->reader != nullptr; }

Recordset::Arrival Recordset::takeArrived(bool wait)
{
    return guarded("DAO.Recordset", [&] {
        d_->checkOpen();
        return d_->takeArrived(wait);
    });
}

std::unique_ptr<Recordset> Recordset::Clone()
{
    return guarded("DAO.Recordset", [&] {
        Impl &r = *d_;
        r.checkOpen();
        if (r.keyed || r.updatable || r.reader)
            throw DbError(jeterr::InvalidArgument);
        if (!r.shared) {
            const int ncols = r.store.ncols;
            r.shared = std::make_shared<const Store>(std::move(r.store));
            r.store = Store{};
            r.store.ncols = ncols;
        }
        std::unique_ptr<Recordset> clone(new Recordset());
        // It keeps neither the database nor its connection open: its rows are its own.
        Impl &c = *clone->d_;
        c.type = r.type;
        c.options = r.options;
        c.query = r.query;
        c.resultTypes = r.resultTypes;
        c.layout = r.layout;
        c.shared = r.shared;
        c.store.ncols = r.store.ncols;
        c.settleRows(0);
        return clone;
    });
}

void Recordset::Requery()
{
    guarded("DAO.Recordset", [&] {
        d_->checkOpen();
        d_->stopReader();
        if (!d_->db || !d_->db->isOpen())
            throw DbError(jeterr::ObjectClosed, QStringLiteral("Database"));
        d_->endEdit();
        d_->load();
    });
}

bool Recordset::LockEdits() const { return d_->lockEdits; }
void Recordset::setLockEdits(bool pessimistic) { d_->lockEdits = pessimistic; }
int Recordset::type() const { return d_->type; }

void Recordset::Close()
{
    if (d_->closed)
        return;
    d_->endEdit();
    d_->closed = true;
    d_->stopReader();
    d_->shared.reset();
    keepSpare(std::move(d_->store));
    keepSpare(std::move(d_->keys));
    d_->store = Store{};
    d_->cur = Store{};
    d_->keys = Store{};
}

// ---------------------------------------------------------------- field

Variant Field::Value() const
{
    return guarded("DAO.Field", [&] { return rs_->d_->value(ordinal_); });
}

void Field::setValue(const Variant &v)
{
    guarded("DAO.Field", [&] {
        Recordset::Impl &r = *rs_->d_;
        r.checkOpen();
        if (r.editMode == dbEditNone)
            throw DbError(jeterr::UpdateWithoutEdit);
        const ColumnMeta &m = r.cols()[size_t(ordinal_)];
        if (m.baseColumn < 0)
            throw DbError(jeterr::FieldNotUpdatable, m.name);
        r.pending.set(ordinal_, convertForColumn(v, r.base->columns[size_t(m.baseColumn)]));
    });
}

QString Field::Name() const { return rs_->d_->cols()[size_t(ordinal_)].name; }
JetType Field::Type() const { return rs_->d_->cols()[size_t(ordinal_)].info.type; }
int Field::Size() const { return rs_->d_->cols()[size_t(ordinal_)].info.size; }

} // namespace platform::db
