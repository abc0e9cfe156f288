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

#include "dao_recordset_impl.h"

#include <cstring>
#include <mutex>

namespace platform::db {

namespace {

// The buffer of a closed recordset, the largest, kept for the next recordset or list
// read of the process: the memory of a large result, mapped and touched afresh for every
// recordset, costs more than reading the rows into it. One list's room at most, and none
// once a data file closes.
std::mutex spareLock;
Store &spare = *new Store;  // never destroyed: a recordset may close as the process ends

size_t roomOf(const Store &s) { return s.cells.capacity() * 8 + s.kinds.capacity() + s.text.capacity(); }

} // namespace

void keepSpare(Store &&s)
{
    constexpr size_t kLargest = size_t(512) << 20;
    const size_t bytes = roomOf(s);
    if (bytes == 0 || bytes > kLargest)
        return;
    s.clear();
    std::lock_guard lock(spareLock);
    if (roomOf(spare) < bytes)
        std::swap(spare, s);  // the smaller one goes as s does, after the lock
}

// An empty store with the room of a closed recordset where one is kept.
void reuseSpare(Store &s)
{
    if (s.cells.capacity() != 0)
        return;
    const int ncols = s.ncols;
    {
        std::lock_guard lock(spareLock);
        if (roomOf(spare) == 0)
            return;
        s = std::exchange(spare, Store{});
    }
    s.clear();
    s.ncols = ncols;
}

void letGoSpare()
{
    Store gone;
    std::lock_guard lock(spareLock);
    std::swap(spare, gone);
}

size_t spareRoom()
{
    std::lock_guard lock(spareLock);
    return roomOf(spare);
}

// A few rows in a large room move to a room of their size (from malloc, a copy of at
// most a quarter MB) and give the large one back: a recordset that stays open would hold
// a whole list's memory that the next list read needs.
void fitSpare(Store &s)
{
    constexpr size_t kLarge = size_t(1) << 20;
    if (roomOf(s) < kLarge || s.cells.size() * 8 + s.kinds.size() + s.text.size() > kLarge / 4)
        return;
    Store fitted;
    fitted.ncols = s.ncols;
    fitted.nrows = s.nrows;
    fitted.cells.append(s.cells.data(), s.cells.size());
    fitted.kinds.append(s.kinds.data(), s.kinds.size());
    fitted.text.append(s.text.data(), s.text.size());
    keepSpare(std::move(s));
    s = std::move(fitted);
}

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
    fitSpare(store);
    fitSpare(keys);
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

} // namespace platform::db
