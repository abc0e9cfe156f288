// Recordsets: every row of the query is read at once into one compact buffer (SQLite's
// values as they are, texts in one arena) and turned into a Variant only when a field
// is read, so no statement stays live between calls. A dynaset also keeps each row's
// rowid with its primary key and reads the row again from its table when it becomes
// current; a rowid that now holds another key (SQLite gives a deleted last rowid to the
// next insert) is a row deleted meanwhile. Keyless tables never give a rowid twice.

#include "dao_internal.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <sys/stat.h>

namespace platform::db {

struct ColumnMeta {
    QString name;
    ColumnInfo info;
    bool typeKnown = false;
    int baseColumn = -1;  // column of the base table it is written to; -1: not writable
    int rereadIndex = -1; // its place in the dynaset's re-read
};

// The columns of a statement's result as a recordset reads them, shared by the
// recordsets of the same statement on one connection: a loop opening the same query
// again and again sets them up once.
struct ColumnLayout {
    std::shared_ptr<const TableInfo> base;  // the table written to, as the connection knew it
    QString baseSchema;
    bool keyed = false;
    std::vector<ColumnInfo> resultTypes;
    std::vector<QByteArray> sqliteNames;  // the statement's column names, as SQLite gave them
    std::vector<ColumnMeta> columns;
    QHash<QString, int> ordinals;  // by case-folded name
    QString rereadSql;
    int rereadCount = 0;
    // The names the program asks by, by their text's address: a loop asks with the same
    // strings again and again. The entry holds its string, so that address stays its own.
    struct Asked {
        QString name;
        int ordinal;
    };
    QHash<const QChar *, Asked> asked;
    // And by their text, for names made anew at each call: no case folding, no copy.
    QHash<QString, int> askedText;

    int ordinalOf(const QString &name)
    {
        if (const auto it = asked.constFind(name.constData()); it != asked.cend() && it->name.size() == name.size())
            return it->ordinal;
        int ordinal = -1;
        if (const auto it = askedText.constFind(name); it != askedText.cend()) {
            ordinal = it.value();
        } else {
            const auto folded = ordinals.constFind(name.toCaseFolded());
            if (folded == ordinals.cend())
                return -1;
            ordinal = folded.value();
            if (askedText.size() < 512)
                askedText.insert(name, ordinal);
        }
        if (asked.size() < 512 && !name.isNull())
            asked.insert(name.constData(), Asked{name, ordinal});
        return ordinal;
    }
};

namespace {

// Rows as SQLite gave them: 8 bytes and a storage class per cell.
struct Store {
    int ncols = 0;
    std::vector<uint64_t> cells;
    std::vector<uint8_t> kinds;
    std::vector<char> text;

    size_t nrows = 0;
    size_t rows() const { return nrows; }
    void clear()
    {
        nrows = 0;
        cells.clear();
        kinds.clear();
        text.clear();
    }
    void appendNullRow()
    {
        cells.resize(cells.size() + size_t(ncols), 0);
        kinds.resize(kinds.size() + size_t(ncols), SQLITE_NULL);
        ++nrows;
    }
    // skip: the columns not kept (true), read again from the table instead; none when empty.
    void appendRow(sqlite3_stmt *st, int first, const std::vector<bool> &skip = {})
    {
        cells.resize(cells.size() + size_t(ncols));
        kinds.resize(kinds.size() + size_t(ncols));
        ++nrows;
        setRow(nrows - 1, st, first, skip);
    }
    // Replaces a row's cells (its old texts stay in the arena unused). The row's texts are
    // sized first and then copied in one go: the arena grows once a row, not once a text.
    void setRow(size_t row, sqlite3_stmt *st, int first, const std::vector<bool> &skip = {})
    {
        const size_t base = row * size_t(ncols);
        uint64_t *cell = cells.data() + base;
        uint8_t *kind = kinds.data() + base;
        constexpr int kAtHand = 64;
        const void *atHand[kAtHand];
        std::vector<const void *> more;
        const void **from = atHand;
        if (ncols > kAtHand) {
            more.resize(size_t(ncols));
            from = more.data();
        }
        const size_t off = text.size();
        size_t textBytes = 0;
        for (int c = 0; c < ncols; ++c) {
            if (!skip.empty() && skip[size_t(c)]) {
                kind[c] = SQLITE_NULL;
                cell[c] = 0;
                continue;
            }
            // One call into the statement per cell; the value functions then read it directly.
            sqlite3_value *v = sqlite3_column_value(st, c + first);
            const int t = sqlite3_value_type(v);
            kind[c] = uint8_t(t);
            switch (t) {
            case SQLITE_INTEGER: {
                const int64_t i = sqlite3_value_int64(v);
                std::memcpy(&cell[c], &i, 8);
                break;
            }
            case SQLITE_FLOAT: {
                const double d = sqlite3_value_double(v);
                std::memcpy(&cell[c], &d, 8);
                break;
            }
            case SQLITE_TEXT: case SQLITE_BLOB: {
                // A value's text stays where it is until the statement steps on.
                from[c] = t == SQLITE_TEXT ? static_cast<const void *>(sqlite3_value_text(v)) : sqlite3_value_blob(v);
                const size_t n = size_t(sqlite3_value_bytes(v));
                cell[c] = uint64_t(off + textBytes) | (uint64_t(n) << 32);
                textBytes += n;
                break;
            }
            default: cell[c] = 0; break;
            }
        }
        if (textBytes == 0)
            return;
        if (off + textBytes > 0xffffffffu)
            throw DbError(jeterr::Unknown, QStringLiteral("recordset too large"));
        text.resize(off + textBytes);
        char *to = text.data();
        for (int c = 0; c < ncols; ++c)
            if ((kind[c] == SQLITE_TEXT || kind[c] == SQLITE_BLOB) && (cell[c] >> 32) != 0)
                std::memcpy(to + (cell[c] & 0xffffffffu), from[c], size_t(cell[c] >> 32));
    }
    void setInt(size_t row, int col, int64_t value)
    {
        const size_t at = row * size_t(ncols) + size_t(col);
        std::memcpy(&cells[at], &value, 8);
        kinds[at] = SQLITE_INTEGER;
    }
    // Binds a row's cells to ?first, ?first+1, ...
    void bindRow(sqlite3_stmt *st, size_t row, int first) const
    {
        const size_t base = row * size_t(ncols);
        for (int c = 0; c < ncols; ++c) {
            const uint64_t cell = cells[base + size_t(c)];
            const int at = first + c;
            switch (kinds[base + size_t(c)]) {
            case SQLITE_INTEGER: { int64_t i; std::memcpy(&i, &cell, 8); sqlite3_bind_int64(st, at, i); break; }
            case SQLITE_FLOAT: { double d; std::memcpy(&d, &cell, 8); sqlite3_bind_double(st, at, d); break; }
            case SQLITE_TEXT:
                sqlite3_bind_text(st, at, text.data() + (cell & 0xffffffffu), int(cell >> 32), SQLITE_TRANSIENT);
                break;
            case SQLITE_BLOB:
                sqlite3_bind_blob(st, at, text.data() + (cell & 0xffffffffu), int(cell >> 32), SQLITE_TRANSIENT);
                break;
            default: sqlite3_bind_null(st, at); break;
            }
        }
    }
    // Appends row `row` of `src` (its first ncols cells), texts copied into this arena.
    void appendRowOf(const Store &src, size_t row)
    {
        const size_t from = row * size_t(src.ncols);
        for (int c = 0; c < ncols; ++c) {
            uint64_t cell = src.cells[from + size_t(c)];
            const uint8_t kind = src.kinds[from + size_t(c)];
            if (kind == SQLITE_TEXT || kind == SQLITE_BLOB) {
                const size_t n = size_t(cell >> 32);
                const size_t off = text.size();
                text.insert(text.end(), src.text.data() + (cell & 0xffffffffu), src.text.data() + (cell & 0xffffffffu) + n);
                cell = uint64_t(off) | (uint64_t(n) << 32);
            }
            cells.push_back(cell);
            kinds.push_back(kind);
        }
        ++nrows;
    }
    // Appends every row of `src` (of the same columns), its texts moved along.
    void appendStore(const Store &src)
    {
        const size_t shift = text.size();
        if (shift + src.text.size() > 0xffffffffu)
            throw DbError(jeterr::Unknown, QStringLiteral("recordset too large"));
        text.insert(text.end(), src.text.begin(), src.text.end());
        const size_t from = cells.size();
        cells.insert(cells.end(), src.cells.begin(), src.cells.end());
        kinds.insert(kinds.end(), src.kinds.begin(), src.kinds.end());
        if (shift != 0)
            for (size_t i = from; i < cells.size(); ++i)
                if (kinds[i] == SQLITE_TEXT || kinds[i] == SQLITE_BLOB)
                    cells[i] += shift;  // the offset is the low half and stays below 2^32
        nrows += src.nrows;
    }
    // Whether cell c of row a here holds what cell d of row b of `other` holds.
    bool sameCell(size_t a, int c, const Store &other, size_t b, int d) const
    {
        const size_t i = a * size_t(ncols) + size_t(c), j = b * size_t(other.ncols) + size_t(d);
        if (kinds[i] != other.kinds[j])
            return false;
        const uint64_t x = cells[i], y = other.cells[j];
        if (kinds[i] == SQLITE_TEXT || kinds[i] == SQLITE_BLOB)
            return (x >> 32) == (y >> 32)
                   && std::memcmp(text.data() + (x & 0xffffffffu), other.text.data() + (y & 0xffffffffu), size_t(x >> 32)) == 0;
        return x == y;
    }
    int64_t intAt(size_t row, int c) const
    {
        int64_t v;
        std::memcpy(&v, &cells[row * size_t(ncols) + size_t(c)], 8);
        return v;
    }
};

// The buffers of closed recordsets, kept for the next ones of this thread: the memory of
// a large result, mapped and touched afresh for every recordset, costs more than
// reading the rows into it.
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

// An empty store with room from a closed recordset where one is kept.
void reuseSpare(Store &s)
{
    std::vector<Store> &spare = spareStores();
    if (s.cells.capacity() != 0 || spare.empty())
        return;
    const int ncols = s.ncols;
    s = std::move(spare.back());
    spare.pop_back();
    s.clear();
    s.ncols = ncols;
}

int64_t asInt(uint64_t cell)
{
    int64_t v;
    std::memcpy(&v, &cell, 8);
    return v;
}
double asDouble(uint64_t cell)
{
    double v;
    std::memcpy(&v, &cell, 8);
    return v;
}

// A Currency column holds values already rounded to four places, so the scaled value
// lies next to a whole number; anything else takes the careful rounding.
Currency storedCurrency(double d)
{
    const double scaled = d * 10000.0;
    if (std::fabs(scaled) < 4.0e15) {
        const double r = std::nearbyint(scaled);
        if (std::fabs(scaled - r) < 1e-3)
            return Currency::fromRaw(int64_t(r));
    }
    return Currency::fromDouble(d);
}

// A stored value as the field's Jet type gives it back.
Variant fromCell(uint8_t kind, uint64_t cell, const char *arena, const ColumnMeta &m)
{
    const JetType type = m.info.type;
    switch (kind) {
    case SQLITE_NULL: return Variant::null();
    case SQLITE_TEXT: return Variant(QString::fromUtf8(arena + (cell & 0xffffffffu), qsizetype(cell >> 32)));
    case SQLITE_BLOB: return Variant(QString::fromLatin1(arena + (cell & 0xffffffffu), qsizetype(cell >> 32)));
    case SQLITE_INTEGER: {
        const int64_t i = asInt(cell);
        if (!m.typeKnown)
            return (i >= INT32_MIN && i <= INT32_MAX) ? Variant::longValue(int32_t(i)) : Variant(double(i));
        switch (type) {
        case JetType::Text: case JetType::Memo: case JetType::LongBinary: return Variant(QString::number(i));
        case JetType::Boolean: return Variant(i != 0);
        case JetType::Byte: return Variant::byte(uint8_t(i));
        case JetType::Integer: return Variant::integer(int16_t(i));
        case JetType::Long: return Variant::longValue(int32_t(i));
        case JetType::Currency:
            if (m.info.tenThousandths)
                return Variant(Currency::fromRaw(i));
            if (i > -922337203685477LL && i < 922337203685477LL)
                return Variant(Currency::fromRaw(i * 10000));
            return Variant(Currency::fromDouble(double(i)));
        case JetType::Single: return Variant::single(float(i));
        case JetType::Double: return Variant(double(i));
        case JetType::Date: return Variant::date(double(i));
        }
        return Variant(double(i));
    }
    case SQLITE_FLOAT: {
        const double d = asDouble(cell);
        if (!m.typeKnown)
            return Variant(d);
        switch (type) {
        case JetType::Text: case JetType::Memo: case JetType::LongBinary: return Variant(vbNumberText(d));
        case JetType::Boolean: return Variant(d != 0);
        case JetType::Byte: return Variant::byte(uint8_t(std::llround(d)));
        case JetType::Integer: return Variant::integer(int16_t(std::llround(d)));
        case JetType::Long: return Variant::longValue(int32_t(std::llround(d)));
        case JetType::Currency: return Variant(storedCurrency(d));
        case JetType::Single: return Variant::single(float(d));
        case JetType::Double: return Variant(d);
        case JetType::Date: return Variant::date(d);
        }
        return Variant(d);
    }
    }
    return Variant::null();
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
// level has no DISTINCT, grouping, compound or aggregate. -1 when it cannot (a join or
// a subquery in FROM makes the rowid ambiguous or unknown, and its prepare fails).
int rowidInsertPoint(const QString &sql)
{
    int from = -1;
    bool possible = true;
    static const QStringList words{QStringLiteral("DISTINCT"), QStringLiteral("GROUP"), QStringLiteral("UNION"),
                                   QStringLiteral("INTERSECT"), QStringLiteral("EXCEPT"), QStringLiteral("HAVING")};
    static const QStringList aggregates{QStringLiteral("COUNT"), QStringLiteral("SUM"), QStringLiteral("MIN"), QStringLiteral("MAX"),
                                        QStringLiteral("AVG"), QStringLiteral("TOTAL"), QStringLiteral("GROUP_CONCAT")};
    const bool readable = forTopLevelWords(sql, [&](int i, int j) {
        const QString w = sql.mid(i, j - i).toUpper();
        int k = j;
        while (k < sql.size() && sql[k].isSpace())
            ++k;
        if (words.contains(w) || (k < sql.size() && sql[k] == QLatin1Char('(') && aggregates.contains(w))) {
            possible = false;
            return false;
        }
        if (from < 0 && w == QLatin1String("FROM"))
            from = i;
        return true;
    });
    return readable && possible ? from : -1;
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

// The statement without its top-level ORDER BY (and what follows it).
QString withoutTopLevelOrder(const QString &sql)
{
    int order = -1;
    bool lastWasOrder = false, found = false;
    forTopLevelWords(sql, [&](int i, int j) {
        const QStringView w = QStringView(sql).mid(i, j - i);
        if (lastWasOrder && w.compare(QLatin1String("BY"), Qt::CaseInsensitive) == 0) {
            found = true;
            return false;
        }
        lastWasOrder = w.compare(QLatin1String("ORDER"), Qt::CaseInsensitive) == 0;
        if (lastWasOrder)
            order = i;
        return true;
    });
    return found ? sql.left(order) : sql;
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

// The buffers of list blocks already taken in, for the blocks still to come of any list:
// a block's memory allocated afresh costs the reading thread its page faults, and on a
// maker thread one large allocation makes the allocator first merge every small piece
// that other threads freed into its arena (the cell texts of the lists before).
class SpareBlocks {
public:
    static SpareBlocks &instance()
    {
        static SpareBlocks *spare = new SpareBlocks;  // never ends: threads may give back to the end of the run
        return *spare;
    }
    // An empty store of `ncols` columns with room from a block taken in, where one is kept.
    Store store(int ncols)
    {
        Store s;
        {
            std::lock_guard lock(m_);
            if (!stores_.empty()) {
                s = std::move(stores_.back());
                stores_.pop_back();
            }
        }
        s.ncols = ncols;
        return s;
    }
    std::vector<QString> texts()
    {
        std::lock_guard lock(m_);
        return take(texts_);
    }
    std::vector<uint32_t> ends()
    {
        std::lock_guard lock(m_);
        return take(ends_);
    }
    std::vector<uint8_t> made()
    {
        std::lock_guard lock(m_);
        return take(made_);
    }
    void give(Store &&s)
    {
        s.clear();
        std::lock_guard lock(m_);
        keep(stores_, std::move(s));
    }
    void give(std::vector<QString> &&t)
    {
        t.clear();  // mostly moved out: little left to free
        std::lock_guard lock(m_);
        keep(texts_, std::move(t));
    }
    void give(std::vector<uint32_t> &&e)
    {
        e.clear();
        std::lock_guard lock(m_);
        keep(ends_, std::move(e));
    }
    void give(std::vector<uint8_t> &&f)
    {
        f.clear();
        std::lock_guard lock(m_);
        keep(made_, std::move(f));
    }

private:
    // As many as the blocks a list has in flight at once, about.
    static constexpr size_t kKept = 8;
    template <class T>
    static T take(std::vector<T> &from)
    {
        if (from.empty())
            return T();
        T t = std::move(from.back());
        from.pop_back();
        return t;
    }
    template <class T>
    static void keep(std::vector<T> &in, T &&t)
    {
        if (in.size() < kKept && capacityOf(t) != 0)
            in.push_back(std::move(t));
    }
    static size_t capacityOf(const Store &s) { return s.cells.capacity(); }
    template <class T>
    static size_t capacityOf(const std::vector<T> &v) { return v.capacity(); }
    std::mutex m_;
    std::vector<Store> stores_;
    std::vector<std::vector<QString>> texts_;
    std::vector<std::vector<uint32_t>> ends_;
    std::vector<std::vector<uint8_t>> made_;
};

// Connections that read lists, kept for the run by the files they read: a list's read
// takes one and gives it back once its transaction has ended, its schema then read and
// its statements prepared. Each read is a transaction of its own, at whose begin SQLite
// looks at the file's change counter, so a kept connection sees every commit made since;
// a file that another one has replaced under its name (an inode of its own) is opened anew.
class ReadingConnections {
public:
    static ReadingConnections &instance()
    {
        static ReadingConnections *kept = new ReadingConnections;  // never ends: readers may give back to the end of the run
        return *kept;
    }
    using Files = std::vector<std::pair<QString, QString>>;  // schema, file; main first
    // A kept connection on these files, or none.
    std::unique_ptr<Connection> take(const Files &files)
    {
        const std::vector<FileId> ids = idsOf(files);
        std::lock_guard lock(m_);
        for (auto it = idle_.begin(); it != idle_.end();) {
            if (it->files != files) {
                ++it;
            } else if (ids.empty() || it->ids != ids) {
                it = idle_.erase(it);  // of a file no longer there
            } else {
                std::unique_ptr<Connection> found = std::move(it->conn);
                idle_.erase(it);
                return found;
            }
        }
        return nullptr;
    }
    void give(const Files &files, std::unique_ptr<Connection> c)
    {
        Kept k{files, idsOf(files), std::move(c)};
        if (k.ids.empty())
            return;
        std::unique_ptr<Connection> dropped;
        std::lock_guard lock(m_);
        if (idle_.size() >= kKept) {
            dropped = std::move(idle_.front().conn);
            idle_.pop_front();
        }
        idle_.push_back(std::move(k));
    }

private:
    // A list's page and its two halves at once, over a file or two.
    static constexpr size_t kKept = 6;
    struct FileId {
        dev_t dev;
        ino_t ino;
        bool operator==(const FileId &o) const { return dev == o.dev && ino == o.ino; }
        bool operator!=(const FileId &o) const { return !(*this == o); }
    };
    // Empty when a file cannot be looked at.
    static std::vector<FileId> idsOf(const Files &files)
    {
        std::vector<FileId> ids;
        for (const auto &f : files) {
            struct stat st{};
            if (::stat(QFile::encodeName(f.second).constData(), &st) != 0)
                return {};
            ids.push_back(FileId{st.st_dev, st.st_ino});
        }
        return ids;
    }
    struct Kept {
        Files files;
        std::vector<FileId> ids;
        std::unique_ptr<Connection> conn;
    };
    std::mutex m_;
    std::deque<Kept> idle_;  // the least recently given first
};

// The threads that make list cells beside the reads, kept for the whole run: the memory
// they take for one list's texts stays theirs and is at hand for the next list, and the
// reading threads, started for each list, never inherit it in pieces.
class MakerPool {
public:
    static MakerPool &instance()
    {
        static MakerPool *pool = new MakerPool;  // never ends: its threads wait to the end of the run
        return *pool;
    }
    void submit(std::function<void()> task)
    {
        std::lock_guard lock(m_);
        if (threads_ == 0)
            for (; threads_ < kThreads; ++threads_)
                std::thread([this] { run(); }).detach();
        tasks_.push_back(std::move(task));
        cv_.notify_one();
    }
    static constexpr int kThreads = 3;

private:
    void run()
    {
        std::unique_lock lock(m_);
        for (;;) {
            cv_.wait(lock, [this] { return !tasks_.empty(); });
            std::function<void()> task = std::move(tasks_.front());
            tasks_.pop_front();
            lock.unlock();
            task();
            task = nullptr;
            lock.lock();
        }
    }
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> tasks_;
    int threads_ = 0;
};

// The cells of a snapshot's rows made beside its taker, block by block on the maker pool.
// The taker never waits for a maker: it makes a block itself where no maker has begun it,
// and in a block being made it takes the rows made so far and makes the others itself.
// The rows stay the recordset's: it stops the making before it changes or releases them.
struct SnapshotMaking : std::enable_shared_from_this<SnapshotMaking> {
    enum State : uint8_t { Waiting, Making, Made, Taker };
    static constexpr size_t kBlockRows = 128;

    const Store *rows = nullptr;
    std::shared_ptr<const ColumnLayout> layout;
    CellMakers makers;
    size_t first = 0, count = 0;  // the rows made: first .. first + count - 1

    std::mutex m;
    std::condition_variable cv;
    std::vector<uint8_t> state;  // by block
    size_t nextWaiting = 0;
    int making = 0;
    std::atomic<bool> stopped{false};
    // By row - first; a block's are written by its maker only, each row's read once the
    // block's progress (its rows made so far, published after each) has passed it.
    std::vector<QStringList> cells;
    std::vector<uint8_t> made;
    std::unique_ptr<std::atomic<uint32_t>[]> progress;
    // The taker's own: the block it is in, and whether it reads that block's made rows.
    size_t takerBlock = size_t(-1);
    bool takerReads = false;

    void start()
    {
        state.assign((count + kBlockRows - 1) / kBlockRows, Waiting);
        progress = std::make_unique<std::atomic<uint32_t>[]>(state.size());
        cells.resize(count);
        made.assign(count, 0);
        for (size_t b = 0; b < state.size() && b < size_t(MakerPool::kThreads); ++b)
            MakerPool::instance().submit([self = shared_from_this()] { self->makeNext(); });
    }
    void stop()
    {
        std::unique_lock lock(m);
        stopped = true;
        cv.wait(lock, [this] { return making == 0; });
    }
    // Blocks one after the other while any waits: a maker thread that came late finds
    // the rest taken.
    void makeNext()
    {
        std::unique_lock lock(m);
        for (;;) {
            while (nextWaiting < state.size() && state[nextWaiting] != Waiting)
                ++nextWaiting;
            if (stopped || nextWaiting >= state.size())
                return;
            const size_t b = nextWaiting++;
            state[b] = Making;
            ++making;
            lock.unlock();
            makeBlock(b);
            lock.lock();
            --making;
            state[b] = Made;
            cv.notify_all();
        }
    }
    void makeBlock(size_t b)
    {
        const size_t from = b * kBlockRows, to = std::min(count, from + kBlockRows);
        const ColumnMeta *metas = layout->columns.data();
        const int nc = rows->ncols;
        CellMaker make;
        try {
            make = makers();
        } catch (...) {
            // No maker for this block: its rows are made by the taker.
        }
        for (size_t i = from; i < to && !stopped.load(std::memory_order_relaxed); ++i) {
            if (make) {
                const size_t r = first + i;
                const ListRow row(rows->cells.data() + r * size_t(nc), rows->kinds.data() + r * size_t(nc),
                                  rows->text.data(), metas, nc);
                try {
                    made[i] = make(row, cells[i]) ? 1 : 0;
                } catch (...) {
                    made[i] = 0;
                }
                if (!made[i])
                    cells[i] = QStringList();
            }
            progress[b].store(uint32_t(i - from + 1), std::memory_order_release);
        }
    }
    bool take(long row, QStringList &out)
    {
        if (row < long(first) || size_t(row) >= first + count)
            return false;
        const size_t i = size_t(row) - first, b = i / kBlockRows;
        if (b != takerBlock) {
            std::lock_guard lock(m);
            if (state[b] == Waiting)
                state[b] = Taker;
            takerBlock = b;
            takerReads = state[b] != Taker;
        }
        // A row its maker has not reached yet is made here.
        if (!takerReads || progress[b].load(std::memory_order_acquire) <= uint32_t(i - b * kBlockRows) || !made[i])
            return false;
        made[i] = 0;
        // The texts moved into a list of the taker's own: the maker's list is released with
        // the making, not now, when the taker's release would wait for the makers' allocator.
        QStringList &from = cells[i];
        out.clear();
        out.reserve(from.size());
        for (QString &text : from)
            out.push_back(std::move(text));
        return true;
    }
};

std::atomic<uint64_t> readsInHalves{0};

// A list read in the background, on connections of its own, each statement in one read
// transaction: the statement's first page (its LIMIT lets SQLite sort for the top rows
// only) and, beside it in a second thread, the whole statement in blocks, which the
// taker puts in the page's place; a page that holds every row is the list, and the whole
// statement is then stopped and its rows dropped. Without a page statement of its own
// the page is the whole statement's first rows. A long list is read in two halves at
// once where it can be (readRest). The threads never wait for the taker, so each
// transaction lasts only as long as SQLite reads.
struct ListReader : std::enable_shared_from_this<ListReader> {
    enum class Reading { Page, Whole, Rest };
    QString path;
    std::vector<std::pair<QString, QString>> attached;  // schema, file
    RewrittenStatement::Part page;  // sql empty: the page is the whole statement's first rows
    RewrittenStatement::Part whole;
    // The whole statement from an offset on (its last parameter) and the count of its
    // rows; sql empty: the whole statement is read in one.
    RewrittenStatement::Part rest, count;
    int ncols = 0;
    size_t firstPage = 0;

    // A block of the whole statement's rows, with the cells made beside the read where
    // makers were given (made[i]: row i's cells were made by the makers `generation`, and
    // are texts[ends[i - 1] .. ends[i]), from 0 for the first row): one array of a block's
    // texts, which the taker moves into its grid, and no list of its own for each row.
    struct Block {
        Store rows;
        std::vector<QString> texts;
        std::vector<uint32_t> ends;
        std::vector<uint8_t> made;
        unsigned generation = 0;
        std::chrono::steady_clock::time_point queued{};
    };

    std::mutex m;
    std::condition_variable cv;
    bool pageIn = false;
    bool pageIsAll = false;  // the page holds every row
    Store pageRows;
    std::vector<Block> blocks;  // of the whole statement, not yet taken
    int running = 0;
    bool done = false;  // every thread's transaction has ended
    bool wholeBegun = false;  // the whole statement's transaction holds its read of the file
    std::optional<DbError> error;
    std::atomic<bool> cancel{false};
    std::atomic<bool> wholeNotNeeded{false};
    std::thread wholeThread, pageThread, restThread;

    // The two halves: the whole statement's thread reads the rows before `halfAt`, the
    // rest's thread those from it on, once the first has agreed (before it passed there).
    // The second half's blocks wait in `restAhead` until the first half's last is handed.
    enum Halves : uint8_t { NotAsked, Asked, Agreed, Refused };
    Halves halves = NotAsked;
    std::atomic<size_t> halfAt{0};
    std::atomic<size_t> wholeRows{0};  // read so far by the whole statement's thread
    bool wholeHolding = false;  // its transaction holds its read of the files
    bool firstHalfIn = false;
    std::vector<Store> restAhead;
    std::atomic<bool> restNotNeeded{false};
    // The second half pays off from this many rows still to read.
    static constexpr size_t kHalvesFrom = 4096;
    // The second half's blocks are numbered from kRestSeq on: their cells are made as
    // they come, after the first half's waiting blocks, and they are handed on once the
    // first half's last (firstHalfEnd - 1) has been.
    static constexpr uint64_t kRestSeq = uint64_t(1) << 40;
    uint64_t restSeq = kRestSeq;
    uint64_t firstHalfEnd = uint64_t(-1);

    // The cells made beside the read: the blocks wait in `toMake` for a maker thread of
    // the pool and are handed on in their order (`madeAhead` holds those done ahead of an
    // earlier one). A maker's task holds the reader until it ends.
    CellMakers makers;
    unsigned generation = 0;
    std::shared_ptr<const ColumnLayout> layout;
    std::deque<std::pair<uint64_t, Block>> toMake;
    std::map<uint64_t, Block> madeAhead;
    uint64_t nextSeq = 0, nextOut = 0;
    int making = 0;
    bool makingBeside = false;  // every block goes through toMake
    std::atomic<bool> stopMaking{false};

    // The last block's cells are made once the read has ended: a short block keeps that
    // wait short.
    static constexpr size_t kBlockRows = 1024;

    ~ListReader() { stop(); }
    void start()
    {
        running = 1 + (page.sql.isEmpty() ? 0 : 1) + (rest.sql.isEmpty() ? 0 : 1);
        wholeThread = std::thread([this] { read(Reading::Whole); });
        if (!page.sql.isEmpty())
            pageThread = std::thread([this] { read(Reading::Page); });
        if (!rest.sql.isEmpty())
            restThread = std::thread([this] { read(Reading::Rest); });
    }
    void stop()
    {
        cancel = true;
        {
            std::lock_guard lock(m);
            stopMaking = true;
        }
        for (std::thread *t : {&wholeThread, &pageThread, &restThread})
            if (t->joinable())
                t->join();
    }
    // Every row is in the taker's reach: the reads have ended and no block waits for its cells.
    bool allIn() const { return done && toMake.empty() && making == 0; }
    // The next block to hand on has waited this long for a maker thread (a busy machine):
    // a taker waiting for rows takes it as read and makes its rows itself.
    static constexpr auto kMakerLate = std::chrono::milliseconds(3);
    bool nextIsLate(std::chrono::steady_clock::time_point now) const
    {
        return makingBeside && !toMake.empty() && toMake.front().first == nextOut && now - toMake.front().second.queued >= kMakerLate;
    }
    void read(Reading what);
    void readPage(Connection &c);
    void readWhole(Connection &c);
    void readRest(Connection &c, const std::function<bool()> &stopped);
    // Begins the transaction's read of every file: it holds them from here to its end.
    void holdFiles(Connection &c)
    {
        Statement(c, QStringLiteral("SELECT 1 FROM sqlite_master LIMIT 1")).step();
        for (const auto &[schema, file] : attached)
            Statement(c, QStringLiteral("SELECT 1 FROM %1.sqlite_master LIMIT 1").arg(quoteIdentifier(schema))).step();
    }
    bool inRollbackJournal(Connection &c);
    bool samePlanFromAnOffset(Connection &c);
    bool answerHalves(bool agree)
    {
        std::lock_guard lock(m);
        halves = agree ? Agreed : Refused;
        cv.notify_all();
        return agree;
    }
    // The whole statement's thread lets go of the files (its transaction ends next) and
    // has handed its last row: the second half's blocks follow.
    void releaseWhole(bool failed)
    {
        std::lock_guard lock(m);
        wholeHolding = false;
        if (halves != Agreed) {
            halves = Refused;
            restNotNeeded = true;
        }
        // A first half that failed ends the list: no rows after a gap.
        if (failed)
            restNotNeeded = true;
        if (!firstHalfIn) {
            firstHalfIn = true;
            if (restNotNeeded) {
                restAhead.clear();
                std::erase_if(toMake, [](const auto &b) { return b.first >= kRestSeq; });
                std::erase_if(madeAhead, [](const auto &b) { return b.first >= kRestSeq; });
            } else {
                if (makingBeside) {
                    firstHalfEnd = nextSeq;
                    handOnMade();
                }
                for (Store &b : restAhead)
                    handBlockLocked(std::move(b), true);
                restAhead.clear();
            }
        }
        cv.notify_all();
    }
    void setMakers(CellMakers f, std::shared_ptr<const ColumnLayout> columns);
    void makeNext();
    void submitMaker()
    {
        MakerPool::instance().submit([self = shared_from_this()] { self->makeNext(); });
    }
    Store fresh() const { return SpareBlocks::instance().store(ncols); }
    // A block's room at once, the texts as long as the longest block's so far: not grown
    // by doubling from nothing in every block.
    Store freshBlock(size_t textBytes) const
    {
        Store rows = fresh();
        rows.cells.reserve(kBlockRows * size_t(ncols));
        rows.kinds.reserve(kBlockRows * size_t(ncols));
        rows.text.reserve(textBytes + textBytes / 8);
        return rows;
    }
    void handPage(Store &&rows, bool all)
    {
        std::lock_guard lock(m);
        pageRows = std::move(rows);
        pageIn = true;
        pageIsAll = all;
        if (all) {
            // The list is the page: the whole statement's rows would come twice.
            wholeNotNeeded = true;
            blocks.clear();
            toMake.clear();
            madeAhead.clear();
            nextOut = nextSeq;
        }
        cv.notify_all();
    }
    void markWholeBegun()
    {
        std::lock_guard lock(m);
        wholeBegun = true;
        wholeHolding = true;
        cv.notify_all();
    }
    void handBlock(Store &&rows)
    {
        std::lock_guard lock(m);
        handBlockLocked(std::move(rows));
    }
    void handRestBlock(Store &&rows)
    {
        std::lock_guard lock(m);
        if (!restNotNeeded)
            handBlockLocked(std::move(rows), true);
    }
    // With the lock held; rest: a block of the second half.
    void handBlockLocked(Store &&rows, bool rest = false)
    {
        if (pageIsAll)
            return;
        if (makingBeside) {
            queueToMake(rest ? restSeq++ : nextSeq++, Block{std::move(rows), {}, {}, {}, 0, std::chrono::steady_clock::now()});
            cv.notify_all();
            return;
        }
        if (rest && !firstHalfIn) {
            restAhead.push_back(std::move(rows));
            return;
        }
        blocks.push_back(Block{std::move(rows), {}, {}, {}, 0});
        cv.notify_all();
    }
    // Kept in their order: the makers take the first half's blocks before the second's.
    void queueToMake(uint64_t seq, Block &&b)
    {
        const auto at = std::lower_bound(toMake.begin(), toMake.end(), seq, [](const auto &q, uint64_t s) { return q.first < s; });
        toMake.emplace(at, seq, std::move(b));
        submitMaker();
    }
    // The next block to hand on: after the first half's last, the second half's first.
    void settleNextOut()
    {
        if (nextOut == firstHalfEnd)
            nextOut = kRestSeq;
    }
    // The blocks made, in their order, handed on (with the lock held).
    void handMade(uint64_t seq, Block &&b)
    {
        if (seq < nextOut || pageIsAll || (seq >= kRestSeq && restNotNeeded))
            return;
        madeAhead.emplace(seq, std::move(b));
        handOnMade();
    }
    void handOnMade()
    {
        settleNextOut();
        for (auto it = madeAhead.begin(); it != madeAhead.end() && it->first == nextOut; it = madeAhead.erase(it)) {
            blocks.push_back(std::move(it->second));
            ++nextOut;
            settleNextOut();
        }
        cv.notify_all();
    }
};

void ListReader::setMakers(CellMakers f, std::shared_ptr<const ColumnLayout> columns)
{
    std::lock_guard lock(m);
    const bool first = !makingBeside;
    makers = std::move(f);
    layout = std::move(columns);
    // Rows made by earlier makers are not taken (Block::generation).
    ++generation;
    if (!first || !makers || (done && blocks.empty()))
        return;
    makingBeside = true;
    // The blocks not yet taken are made too, ahead of those still to come; a second
    // half's come after the first half's, the blocks already handed on among them.
    for (Block &b : blocks) {
        b.queued = std::chrono::steady_clock::now();
        queueToMake(nextSeq++, std::move(b));
    }
    blocks.clear();
    if (firstHalfIn) {
        firstHalfEnd = nextSeq;
        settleNextOut();
    }
    for (Store &rows : restAhead)
        queueToMake(restSeq++, Block{std::move(rows), {}, {}, {}, 0, std::chrono::steady_clock::now()});
    restAhead.clear();
}

void ListReader::makeNext()
{
    std::unique_lock lock(m);
    if (stopMaking || toMake.empty())
        return;
    auto [seq, b] = std::move(toMake.front());
    toMake.pop_front();
    ++making;
    const CellMakers f = makers;
    const unsigned gen = generation;
    const std::shared_ptr<const ColumnLayout> columns = layout;
    lock.unlock();
    const size_t n = b.rows.rows();
    SpareBlocks &spare = SpareBlocks::instance();
    b.texts = spare.texts();
    b.ends = spare.ends();
    b.ends.assign(n, 0);
    b.made = spare.made();
    b.made.assign(n, 0);
    b.generation = gen;
    try {
        const CellMaker make = f();
        const ColumnMeta *metas = columns->columns.data();
        const int nc = b.rows.ncols;
        QStringList cells;
        for (size_t r = 0; r < n && !stopMaking.load(std::memory_order_relaxed); ++r) {
            const ListRow row(b.rows.cells.data() + r * size_t(nc), b.rows.kinds.data() + r * size_t(nc), b.rows.text.data(),
                              metas, nc);
            cells.clear();
            bool made = false;
            try {
                made = make(row, cells);
            } catch (...) {
                made = false;
            }
            if (made)
                for (QString &t : cells)
                    b.texts.push_back(std::move(t));
            b.made[r] = made ? 1 : 0;
            b.ends[r] = uint32_t(b.texts.size());
        }
    } catch (...) {
        // No maker for this block: its rows are made by the taker.
        std::fill(b.made.begin(), b.made.end(), uint8_t(0));
    }
    lock.lock();
    --making;
    handMade(seq, std::move(b));
}

void ListReader::readPage(Connection &c)
{
    Statement st(c, page.sql);
    st.bindAll(page.params);
    Store rows = fresh();
    while (st.step())
        rows.appendRow(st.get(), 0);
    const bool all = rows.rows() < firstPage;
    handPage(std::move(rows), all);
}

void ListReader::readWhole(Connection &c)
{
    Statement st(c, whole.sql);
    st.bindAll(whole.params);
    bool pageDue = page.sql.isEmpty();
    Store rows = fresh();
    size_t textBytes = 0;
    size_t n = 0, end = size_t(-1);
    bool answered = rest.sql.isEmpty();
    for (;;) {
        if (!answered) {
            if (const size_t at = halfAt.load(std::memory_order_acquire); at > 0) {
                answered = true;
                if (answerHalves(n <= at))
                    end = at;
            }
        }
        if (n >= end || !st.step())
            break;
        rows.appendRow(st.get(), 0);
        wholeRows.store(++n, std::memory_order_relaxed);
        if (pageDue ? rows.rows() >= firstPage : rows.rows() >= kBlockRows) {
            textBytes = std::max(textBytes, rows.text.size());
            if (pageDue)
                handPage(std::move(rows), false);
            else
                handBlock(std::move(rows));
            pageDue = false;
            rows = freshBlock(textBytes);
        }
    }
    if (pageDue)
        handPage(std::move(rows), true);
    else if (rows.rows() > 0)
        handBlock(std::move(rows));
}

// Whether every file read is in rollback-journal mode, where a read's hold of a file
// keeps any station from committing to it (a reader of a write-ahead log has a state of
// the file of its own, and another station may commit meanwhile).
bool ListReader::inRollbackJournal(Connection &c)
{
    std::vector<QString> schemas{QStringLiteral("main")};
    for (const auto &a : attached)
        schemas.push_back(a.first);
    return std::all_of(schemas.begin(), schemas.end(), [&c](const QString &schema) {
        Statement st(c, QStringLiteral("PRAGMA %1.journal_mode").arg(quoteIdentifier(schema)));
        return st.step() && QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)))
                                    .compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0;
    });
}

// Whether the statement from an offset on gives its rows in the order the whole
// statement gives them, equal keys and all: the same plan, walking tables and indexes
// only. A sort may order equal keys otherwise once a LIMIT is there (SQLite then sorts
// in a tree of its own).
bool ListReader::samePlanFromAnOffset(Connection &c)
{
    const auto plan = [&c](const RewrittenStatement::Part &p) {
        Statement st(c, QStringLiteral("EXPLAIN QUERY PLAN ") + p.sql);
        st.bindAll(p.params);
        QStringList lines;
        while (st.step())
            lines.push_back(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 3))));
        return lines;
    };
    const QStringList all = plan(whole);
    return all == plan(rest) && std::none_of(all.begin(), all.end(), [](const QString &line) {
               return line.contains(QLatin1String("TEMP B-TREE"));
           });
}

// The second half of the whole statement's rows, read at once with the first on a
// connection of its own. Both halves must read one state of the files: this read takes
// its hold while the whole statement's still holds them, so that no station can have
// committed in between, and it never waits for another station's write to do so. Where
// it cannot, or the plan or the count does not allow it, the whole statement's thread
// reads every row, as it does anyway until it has agreed where to stop.
void ListReader::readRest(Connection &c, const std::function<bool()> &stopped)
{
    size_t at = 0;
    {
        std::unique_lock lock(m);
        cv.wait(lock, [this] { return wholeBegun; });
        if (!wholeHolding)
            return;
    }
    waitForOtherStations(c.db, false);
    bool held = false;
    try {
        holdFiles(c);
        held = true;
    } catch (const DbError &) {
        // Another station is about to write: not now.
    }
    waitForOtherStations(c.db, true);
    if (!held)
        return;
    try {
        {
            std::lock_guard lock(m);
            if (!wholeHolding)
                return;  // it let go before this read took hold: the files may have changed
        }
        if (stopped() || !inRollbackJournal(c) || !samePlanFromAnOffset(c))
            return;
        Statement counted(c, count.sql);
        counted.bindAll(count.params);
        if (!counted.step())
            return;
        const size_t total = size_t(std::max<sqlite3_int64>(0, sqlite3_column_int64(counted.get(), 0)));
        std::unique_lock lock(m);
        const size_t read = wholeRows.load(std::memory_order_relaxed);
        if (!wholeHolding || halves != NotAsked || total < read + kHalvesFrom)
            return;
        at = read + (total - read) / 2;
        if (at <= firstPage + kBlockRows)
            return;
        halves = Asked;
        halfAt.store(at, std::memory_order_release);
        cv.wait(lock, [this] { return halves == Agreed || halves == Refused; });
        if (halves != Agreed)
            return;
    } catch (const DbError &) {
        return;  // not asked, or refused: the whole statement reads every row
    }
    readsInHalves.fetch_add(1, std::memory_order_relaxed);
    Statement st(c, rest.sql);
    st.bindAll(rest.params);
    sqlite3_bind_int64(st.get(), int(rest.params.size()) + 1, sqlite3_int64(at));
    Store rows = fresh();
    size_t textBytes = 0;
    while (st.step()) {
        rows.appendRow(st.get(), 0);
        if (rows.rows() >= kBlockRows) {
            textBytes = std::max(textBytes, rows.text.size());
            handRestBlock(std::move(rows));
            rows = freshBlock(textBytes);
        }
    }
    if (rows.rows() > 0)
        handRestBlock(std::move(rows));
}

// The page cache of a reading connection, in KiB (SQLite's default is 2,000).
constexpr int kReadCacheKiB = 32768;

void ListReader::read(Reading what)
{
    std::optional<DbError> failure;
    // A new fill or a closed list stops the read within a few thousand steps, and the
    // whole statement stops once the page has shown to hold every row.
    const std::function<bool()> stopped = [this, what] {
        return cancel.load(std::memory_order_relaxed)
            || (what != Reading::Page && wholeNotNeeded.load(std::memory_order_relaxed))
            || (what == Reading::Rest && restNotNeeded.load(std::memory_order_relaxed));
    };
    {
        ReadingConnections::Files files{{QStringLiteral("main"), path}};
        files.insert(files.end(), attached.begin(), attached.end());
        std::unique_ptr<Connection> conn = ReadingConnections::instance().take(files);
        const bool kept = conn != nullptr;
        if (!kept)
            conn = std::make_unique<Connection>();
        Connection &c = *conn;
        try {
            if (!kept) {
                c.db = openStationConnection(path, SQLITE_OPEN_READONLY);
                // SQLite's sorter writes a sort larger than the page cache to temporary
                // files: a list's sort stays in memory, and the pages read stay at hand
                // for the connection's next list while the file is unchanged.
                Statement(c, QStringLiteral("PRAGMA cache_size=-%1").arg(kReadCacheKiB)).step();
                for (const auto &[schema, file] : attached) {
                    Statement st(c, QStringLiteral("ATTACH DATABASE ?1 AS %1").arg(quoteIdentifier(schema)));
                    st.bindText(1, readOnlyUri(file));
                    st.step();
                }
            }
            sqlite3_progress_handler(
                c.db, 2000, [](void *f) { return (*static_cast<const std::function<bool()> *>(f))() ? 1 : 0; },
                const_cast<void *>(static_cast<const void *>(&stopped)));
            Statement(c, QStringLiteral("BEGIN")).step();
            if (what == Reading::Page) {
                readPage(c);
            } else if (what == Reading::Rest) {
                readRest(c, stopped);
            } else {
                // The read of every file begins here, before the statement's first row,
                // which may take a sort of the whole table.
                holdFiles(c);
                markWholeBegun();
                if (!stopped())
                    readWhole(c);
                releaseWhole(false);
            }
            Statement(c, QStringLiteral("COMMIT")).step();
        } catch (const DbError &e) {
            failure = e;
        } catch (const std::exception &e) {
            failure = DbError(jeterr::Unknown, QString::fromUtf8(e.what()));
        }
        if (what == Reading::Whole && failure)
            releaseWhole(true);
        if (c.db && !sqlite3_get_autocommit(c.db))
            sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (c.db) {
            sqlite3_progress_handler(c.db, 0, nullptr, nullptr);
            // Kept for the next list unless the read failed of itself.
            if (sqlite3_get_autocommit(c.db) && (!failure || stopped()))
                ReadingConnections::instance().give(files, std::move(conn));
        }
    }
    std::lock_guard lock(m);
    if (failure && !stopped() && !error) {
        error = failure;
        // The other statement's rows can no longer make a list; but a page still to come
        // is read, so that a failure past the page is told after it, whichever thread ran first.
        // A second half that failed still has the first half's rows before its own.
        if (what == Reading::Page || (pageIn && what != Reading::Rest))
            cancel = true;
    }
    if (what == Reading::Whole)
        wholeBegun = true;
    done = --running == 0;
    cv.notify_all();
}

} // namespace

uint64_t listReadsInHalves() { return readsInHalves.load(std::memory_order_relaxed); }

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
    QString rereadSql;
    QString keyWhere;  // keyCondition(1)
    QString keySelect; // the rowid and key of a row by its rowid
    QString keySelectColumns;  // ", _rowid_, <key>" after the re-read columns
    int rereadCount = 0;
    // The last AddNew's insert by the base columns it wrote: rows adding the same fields
    // reuse its text, and with it the connection's prepared statement.
    std::vector<int> insertColumns;
    QString insertSql;

    ~Impl()
    {
        stopReader();
        stopSnapshotMaking();
        keepSpare(std::move(store));
        keepSpare(std::move(keys));
    }

    std::shared_ptr<ColumnLayout> layout;
    const std::vector<ColumnMeta> &cols() const { return layout->columns; }
    int ordinalOf(const QString &name) { return layout->ordinalOf(name); }
    Store store;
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

    // A list read in the background: its rows still to come, and whether the first
    // page came from a statement of its own, to give way to the whole result's rows.
    std::shared_ptr<ListReader> reader;
    bool pageGivesWay = false;
    void stopReader()
    {
        if (reader)
            reader->stop();
        reader.reset();
        pageGivesWay = false;
    }
    void settleRows(long first)
    {
        // A list read in the background settles at every block it takes: grown by
        // doubling, the flags are not copied anew for each block.
        if (deleted.capacity() < store.rows())
            deleted.reserve(std::max(store.rows(), 2 * deleted.capacity()));
        deleted.assign(store.rows(), 0);
        baseRows = rows();
        live = baseRows;
        if (first >= 0)
            pos = live > 0 ? first : -1;
        maxReached = std::max(maxReached, pos);
        curLoaded = false;
        curGone = false;
    }
    void waitPage();
    Recordset::Arrival takeArrived(bool wait);
    // The cells of rows made beside the read, by block in the rows' order (first: the
    // block's first row); a block is let go once the rows taken are past it.
    struct MadeRows {
        size_t first = 0;
        std::vector<QString> texts;
        std::vector<uint32_t> ends;
        std::vector<uint8_t> made;  // made and not yet taken
    };
    std::deque<MadeRows> madeRows;
    void dropMadeRows()
    {
        while (!madeRows.empty())
            dropFirstMadeRows();
    }
    void dropFirstMadeRows()
    {
        SpareBlocks &spare = SpareBlocks::instance();
        MadeRows &m = madeRows.front();
        spare.give(std::move(m.texts));
        spare.give(std::move(m.ends));
        spare.give(std::move(m.made));
        madeRows.pop_front();
    }
    // The made cells of row p, to be moved out, once (count: how many); none: nullptr.
    QString *takeMade(long p, int &count);
    void makeCellsBeside(CellMakers makers);
    // Of a snapshot (not a list read): its rows' cells made beside the taker.
    bool listRead = false;
    std::shared_ptr<SnapshotMaking> snapshotMaking;
    void stopSnapshotMaking()
    {
        if (!snapshotMaking)
            return;
        snapshotMaking->stop();
        // Its lists are released on a maker thread, whose allocator made them.
        MakerPool::instance().submit([making = std::move(snapshotMaking)] {});
        snapshotMaking.reset();
    }

    int editMode = dbEditNone;
    PendingFields pending;
    bool lockEdits = true;
    bool holdsLock = false;
    int64_t lockedRowid = 0;
    bool closed = false;

    long rows() const { return long(store.rows()); }
    bool hasCurrent() const { return pos >= 0 && pos < rows() && !deleted[size_t(pos)]; }

    void checkOpen() const
    {
        if (closed)
            throw DbError(jeterr::ObjectClosed, QStringLiteral("Recordset"));
    }

    void load();
    void setUpColumns(sqlite3_stmt *st, int n);
    bool setUpLayout(ColumnLayout &l, sqlite3_stmt *st, int n);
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
    // The text of a stored text cell of the column, shared with the last one read there
    // when it holds the same bytes.
    struct LastText {
        std::string bytes;
        QString text;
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
    if (!base->primaryKey.isEmpty() || rowNumbersKept || rereadSql.isEmpty())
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

} // namespace

void Recordset::Impl::setUpColumns(sqlite3_stmt *st, int n)
{
    const auto cached = conn->layouts.constFind(query.sql);
    if (cached != conn->layouts.cend()) {
        const ColumnLayout &l = *cached.value();
        bool same = l.base == base && l.keyed == keyed && l.baseSchema == baseSchema && int(l.columns.size()) == n
                    && sameTypes(l.resultTypes, resultTypes);
        for (int i = 0; same && i < n; ++i)
            same = l.sqliteNames[size_t(i)] == sqlite3_column_name(st, i);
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
    rereadCount = layout->rereadCount;
    rereadSql = layout->rereadSql;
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
    l.sqliteNames.resize(size_t(n));
    bool shareable = true;
    const bool haveTypes = int(resultTypes.size()) == n;
    QStringList reread;
    for (int i = 0; i < n; ++i) {
        ColumnMeta &m = l.columns[size_t(i)];
        const char *name = sqlite3_column_name(st, i);
        l.sqliteNames[size_t(i)] = QByteArray(name);
        m.name = QString::fromUtf8(name);
        const char *table = sqlite3_column_table_name(st, i);
        const char *origin = sqlite3_column_origin_name(st, i);
        const char *dbName = sqlite3_column_database_name(st, i);
        const ColumnInfo *baseCol = nullptr;
        if (base && table && origin && dbName && QString::fromUtf8(table).compare(base->name, Qt::CaseInsensitive) == 0
            && QString::fromUtf8(dbName).compare(baseSchema, Qt::CaseInsensitive) == 0) {
            baseCol = base->column(QString::fromUtf8(origin));
        }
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
            m.rereadIndex = int(reread.size());
            reread << quoteIdentifier(baseCol->name);
        }
        const QString folded = m.name.toCaseFolded();
        if (!l.ordinals.contains(folded))
            l.ordinals.insert(folded, i);
    }
    l.rereadCount = int(reread.size());
    if (keyed && !reread.isEmpty())
        l.rereadSql = QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(reread.join(QLatin1Char(',')), baseRef(), keyWhere);
    return shareable;
}

void Recordset::Impl::load()
{
    stopSnapshotMaking();
    dropMadeRows();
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
    std::vector<bool> readAgain;
    if (keyed && !rereadSql.isEmpty())
        for (const ColumnMeta &m : cols())
            readAgain.push_back(m.rereadIndex >= 0);
    while (st.step()) {
        store.appendRow(st.get(), 0, readAgain);
        if (keyed)
            keys.appendRow(st.get(), n);
    }
    deleted.assign(store.rows(), 0);
    baseRows = rows();
    live = baseRows;
    pos = live > 0 ? 0 : -1;
    maxReached = pos;
    curLoaded = false;
    curGone = false;
    blockFirst = -1;
}

void Recordset::Impl::waitPage()
{
    std::unique_lock lock(reader->m);
    // A page of every row is the list whole: its transaction's end is a moment away.
    // Otherwise the whole statement must hold its read of the file too, so that what
    // another station writes once the list is open is not in it.
    reader->cv.wait(lock, [this] { return (reader->pageIn && !reader->pageIsAll && reader->wholeBegun) || reader->done; });
    if (!reader->pageIn) {
        const DbError e = reader->error.value_or(DbError(jeterr::Unknown));
        lock.unlock();
        stopReader();
        throw e;
    }
    reuseSpare(store);
    store.clear();
    store.appendStore(reader->pageRows);
    SpareBlocks::instance().give(std::move(reader->pageRows));
    reader->pageRows = Store{};
    pageGivesWay = !reader->page.sql.isEmpty() && !reader->pageIsAll;
    const bool finished = reader->pageIsAll && reader->done;
    lock.unlock();
    settleRows(0);
    if (finished)
        stopReader();
}

Recordset::Arrival Recordset::Impl::takeArrived(bool wait)
{
    if (!reader)
        return Recordset::Arrival::None;
    std::vector<ListReader::Block> got;
    bool done = false;
    unsigned generation = 0;
    std::optional<DbError> error;
    {
        std::unique_lock lock(reader->m);
        ListReader &rd = *reader;
        if (wait) {
            while (rd.blocks.empty() && !rd.allIn() && !rd.nextIsLate(std::chrono::steady_clock::now())) {
                if (rd.makingBeside && !rd.toMake.empty() && rd.toMake.front().first == rd.nextOut)
                    rd.cv.wait_until(lock, rd.toMake.front().second.queued + ListReader::kMakerLate);
                else
                    rd.cv.wait(lock);
            }
            if (rd.blocks.empty() && rd.nextIsLate(std::chrono::steady_clock::now())) {
                rd.blocks.push_back(std::move(rd.toMake.front().second));
                rd.toMake.pop_front();
                ++rd.nextOut;
                rd.settleNextOut();
            }
        }
        got.swap(reader->blocks);
        done = reader->allIn();
        error = reader->error;
        generation = reader->generation;
    }
    Recordset::Arrival arrival = Recordset::Arrival::None;
    for (ListReader::Block &b : got) {
        if (pageGivesWay) {
            // The whole result's rows from the first on, the page's order of equal keys aside.
            store.clear();
            dropMadeRows();
            pageGivesWay = false;
            arrival = Recordset::Arrival::Restart;
        } else if (arrival == Recordset::Arrival::None) {
            arrival = Recordset::Arrival::More;
        }
        SpareBlocks &spare = SpareBlocks::instance();
        if (!b.made.empty() && b.generation == generation) {
            madeRows.push_back(MadeRows{store.rows(), std::move(b.texts), std::move(b.ends), std::move(b.made)});
        } else {
            spare.give(std::move(b.texts));
            spare.give(std::move(b.ends));
            spare.give(std::move(b.made));
        }
        store.appendStore(b.rows);
        spare.give(std::move(b.rows));
    }
    if (arrival != Recordset::Arrival::None)
        settleRows(arrival == Recordset::Arrival::Restart ? 0 : -1);
    if (done) {
        stopReader();
        if (error)
            throw *error;
    }
    return arrival;
}

QString *Recordset::Impl::takeMade(long p, int &count)
{
    if (p < 0 || closed)
        return nullptr;
    // The rows before are past: their blocks go.
    while (!madeRows.empty() && madeRows.front().first + madeRows.front().made.size() <= size_t(p))
        dropFirstMadeRows();
    for (MadeRows &m : madeRows) {
        if (size_t(p) < m.first)
            return nullptr;
        const size_t i = size_t(p) - m.first;
        if (i >= m.made.size())
            continue;
        if (!m.made[i])
            return nullptr;
        m.made[i] = 0;
        const uint32_t from = i == 0 ? 0 : m.ends[i - 1];
        count = int(m.ends[i] - from);
        return m.texts.data() + from;
    }
    return nullptr;
}

void Recordset::Impl::makeCellsBeside(CellMakers makers)
{
    dropMadeRows();
    if (reader) {
        reader->setMakers(std::move(makers), layout);
        return;
    }
    stopSnapshotMaking();
    // A snapshot's rows from the current one, which no change can touch while it is open.
    if (!makers || listRead || type != dbOpenSnapshot || keyed || updatable || pos < 0 || pos >= rows())
        return;
    auto making = std::make_shared<SnapshotMaking>();
    making->rows = &store;
    making->layout = layout;
    making->makers = std::move(makers);
    making->first = size_t(pos);
    making->count = size_t(rows() - pos);
    making->start();
    snapshotMaking = std::move(making);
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
    QString sql = rereadSql.left(rereadSql.lastIndexOf(QStringLiteral(" WHERE ")));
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
    if (freshRead || rereadSql.isEmpty())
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
    if (!rereadSql.isEmpty()) {
        // The connection's cached statement: recordsets of one table share it.
        Statement reread(*conn, rereadSql);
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
    const size_t at = size_t(pos) * size_t(store.ncols) + size_t(ordinal);
    if (store.kinds[at] == SQLITE_TEXT)
        return Variant(repeatedText(ordinal, store.cells[at]));
    return fromCell(store.kinds[at], store.cells[at], store.text.data(), cols()[size_t(ordinal)]);
}

// Lists repeat a column's text from row to row (a currency, a town, a state): the text
// read last in the column is given again, shared, when the same bytes come again.
QString Recordset::Impl::repeatedText(int ordinal, uint64_t cell)
{
    const char *bytes = store.text.data() + (cell & 0xffffffffu);
    const size_t n = size_t(cell >> 32);
    // An empty text as fromCell makes it (its null or empty string follows the arena's address).
    if (n == 0)
        return QString::fromUtf8(bytes, 0);
    if (lastTexts.size() != cols().size())
        lastTexts.assign(cols().size(), LastText{});
    LastText &last = lastTexts[size_t(ordinal)];
    if (last.bytes.size() != n || std::memcmp(last.bytes.data(), bytes, n) != 0) {
        last.bytes.assign(bytes, n);
        last.text = QString::fromUtf8(bytes, qsizetype(n));
    }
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

        const int from = r.type == dbOpenDynaset ? rowidInsertPoint(r.query.sql) : -1;
        if (from > 0) {
            const QString keyedSql = r.query.sql.left(from) + QStringLiteral(", _rowid_ AS ") + kRowidAlias + QLatin1Char(' ') + r.query.sql.mid(from);
            sqlite3_stmt *st = nullptr;
            try {
                st = c.prepare(keyedSql);
            } catch (const DbError &) {
                st = nullptr;  // a join or a view: the dynaset is read-only
            }
            const int last = st ? sqlite3_column_count(st) - 1 : -1;
            const char *table = last > 0 ? sqlite3_column_table_name(st, last) : nullptr;
            const char *dbName = last > 0 ? sqlite3_column_database_name(st, last) : nullptr;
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
        {
            // Prepared here for its columns, and so that a refused statement fails at once.
            Statement st(c, r.query.sql);
            r.setUpColumns(st.get(), sqlite3_column_count(st.get()));
        }
        auto reader = std::make_shared<ListReader>();
        reader->path = files.front().second;
        reader->attached.assign(files.begin() + 1, files.end());
        RewrittenStatement::Part page =
            pageSource.trimmed().isEmpty() ? r.query : pageStatement(view, c, pageSource.trimmed(), r.store.ncols);
        if (!hasTopLevelLimit(page.sql)) {
            page.sql += QStringLiteral(" LIMIT ") + QString::number(std::max(1, firstPage));
            reader->page = std::move(page);
        }
        reader->whole = r.query;
        if (!hasTopLevelLimit(r.query.sql)) {
            reader->rest = r.query;
            reader->rest.sql += QStringLiteral("\nLIMIT -1 OFFSET ?") + QString::number(r.query.params.size() + 1);
            reader->count = r.query;
            reader->count.sql = QStringLiteral("SELECT count(*) FROM (") + withoutTopLevelOrder(r.query.sql) + QStringLiteral("\n)");
        }
        reader->ncols = r.store.ncols;
        reader->firstPage = size_t(std::max(1, firstPage));
        reader->start();
        r.listRead = true;
        r.reader = std::move(reader);
        r.waitPage();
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
            QStringList names, values;
            for (size_t i = 0; i < columns.size(); ++i) {
                names << quoteIdentifier(r.base->columns[size_t(columns[i])].name);
                values << QStringLiteral("?") + QString::number(i + 1);
            }
            for (size_t i = 0; i < r.base->columns.size(); ++i) {
                const ColumnInfo &col = r.base->columns[i];
                if (col.counter && !assigned[i]) {
                    names << quoteIdentifier(col.name);
                    values << QStringLiteral("(SELECT coalesce(max(%1),0)+1 FROM %2)").arg(quoteIdentifier(col.name), r.baseRef());
                } else if (col.type == JetType::Boolean && !assigned[i]) {
                    names << quoteIdentifier(col.name);
                    values << QStringLiteral("0");
                }
            }
            r.insertSql = names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(r.baseRef())
                                          : QStringLiteral("INSERT INTO %1(%2) VALUES(%3)").arg(r.baseRef(), names.join(QLatin1Char(',')), values.join(QLatin1Char(',')));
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

int Recordset::EditMode() const { return d_->editMode; }

bool Recordset::arriving() const { return d_->reader != nullptr; }

Recordset::Arrival Recordset::takeArrived(bool wait)
{
    return guarded("DAO.Recordset", [&] {
        d_->checkOpen();
        return d_->takeArrived(wait);
    });
}

void Recordset::makeCellsBeside(CellMakers makers)
{
    d_->checkOpen();
    d_->makeCellsBeside(std::move(makers));
}

bool Recordset::takeMadeCells(QStringList &cells)
{
    Impl &r = *d_;
    if (r.snapshotMaking)
        return !r.closed && r.snapshotMaking->take(r.pos, cells);
    int count = 0;
    QString *made = r.takeMade(r.pos, count);
    if (!made)
        return false;
    cells = QStringList();
    cells.reserve(count);
    for (int i = 0; i < count; ++i)
        cells.push_back(std::move(made[i]));
    return true;
}

QString *Recordset::takeMadeCells(int &count)
{
    count = 0;
    return d_->takeMade(d_->pos, count);
}

ListRow Recordset::currentRow()
{
    return guarded("DAO.Recordset", [&] {
        Impl &r = *d_;
        r.checkOpen();
        if (r.keyed)
            throw DbError(jeterr::InvalidArgument);
        if (!r.hasCurrent())
            throw DbError(jeterr::NoCurrentRecord);
        const size_t at = size_t(r.pos) * size_t(r.store.ncols);
        return ListRow(r.store.cells.data() + at, r.store.kinds.data() + at, r.store.text.data(), r.cols().data(),
                       r.store.ncols);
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
    d_->stopSnapshotMaking();
    keepSpare(std::move(d_->store));
    keepSpare(std::move(d_->keys));
    d_->store = Store{};
    d_->cur = Store{};
    d_->keys = Store{};
}

// ---------------------------------------------------------------- list rows

Variant ListRow::value(int ordinal) const { return fromCell(kinds_[ordinal], cells_[ordinal], text_, columns_[ordinal]); }

namespace {
// A maker's recent texts of the block before on this thread, emptied: a block's maker
// allocates nothing large (see SpareBlocks).
std::vector<std::pair<std::string, QString>> &spareRecentTexts()
{
    thread_local std::vector<std::pair<std::string, QString>> spare;
    return spare;
}
} // namespace

ListRow::RecentTexts::~RecentTexts()
{
    if (last.capacity() <= spareRecentTexts().capacity())
        return;
    last.clear();
    spareRecentTexts().swap(last);
}

Variant ListRow::value(int ordinal, RecentTexts &recent) const
{
    const uint64_t cell = cells_[ordinal];
    const size_t n = size_t(cell >> 32);
    // An empty text as fromCell makes it.
    if (kinds_[ordinal] != SQLITE_TEXT || n == 0)
        return value(ordinal);
    if (recent.last.size() != size_t(count_)) {
        if (recent.last.capacity() < size_t(count_) && spareRecentTexts().capacity() >= size_t(count_))
            recent.last.swap(spareRecentTexts());
        recent.last.resize(size_t(count_));
    }
    auto &[bytes, text] = recent.last[size_t(ordinal)];
    const char *p = text_ + (cell & 0xffffffffu);
    if (bytes.size() != n || std::memcmp(bytes.data(), p, n) != 0) {
        bytes.assign(p, n);
        text = QString::fromUtf8(p, qsizetype(n));
    }
    return Variant(text);
}
int64_t ListRow::integer(int ordinal) const { return asInt(cells_[ordinal]); }
double ListRow::real(int ordinal) const { return asDouble(cells_[ordinal]); }
JetType ListRow::type(int ordinal) const { return columns_[ordinal].info.type; }
bool ListRow::typeKnown(int ordinal) const { return columns_[ordinal].typeKnown; }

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
