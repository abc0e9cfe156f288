#pragma once

// The row store: a result's rows as SQLite gave them, 8 bytes and a storage class per
// cell, the texts in one arena, turned into values only when a field is read.
//
// Threads: a store belongs to one thread at a time. A list read fills one on its reading
// thread and hands it over, whole, under the read's lock; from then on only the thread
// of the recordset that took it (the user-interface thread) touches it.

#include "dao.h"
#include "jetsql.h"

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform::db {

// Memory of a large buffer straight from the kernel: a block grows by remapping its
// pages, not by copying them, and goes back to the kernel the moment it is freed (a
// block from malloc may stay with the process, and a list read again would then need
// the memory of two).
void *largeBlockResize(void *block, size_t oldBytes, size_t newBytes);
void largeBlockFree(void *block, size_t bytes);

// A growing array of plain values; new elements are not zeroed first (the store writes
// every one it adds). Small ones live on malloc, large ones on largeBlock*.
template <typename T> class PlainBuffer {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    PlainBuffer() = default;
    PlainBuffer(const PlainBuffer &o) { append(o.data_, o.size_); }
    PlainBuffer(PlainBuffer &&o) noexcept
        : data_(std::exchange(o.data_, nullptr)), size_(std::exchange(o.size_, 0)), capacity_(std::exchange(o.capacity_, 0))
    {
    }
    PlainBuffer &operator=(PlainBuffer o) noexcept
    {
        std::swap(data_, o.data_);
        std::swap(size_, o.size_);
        std::swap(capacity_, o.capacity_);
        return *this;
    }
    ~PlainBuffer() { release(); }

    T *data() { return data_; }
    const T *data() const { return data_; }
    size_t size() const { return size_; }
    size_t capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }
    T &operator[](size_t i) { return data_[i]; }
    const T &operator[](size_t i) const { return data_[i]; }
    void clear() { size_ = 0; }
    // New elements are left as they are: the caller writes them.
    void resizeUnset(size_t n)
    {
        if (n > capacity_)
            grow(n);
        size_ = n;
    }
    void resize(size_t n, T value)
    {
        const size_t from = size_;
        resizeUnset(n);
        for (size_t i = from; i < n; ++i)
            data_[i] = value;
    }
    void push_back(T value)
    {
        resizeUnset(size_ + 1);
        data_[size_ - 1] = value;
    }
    void append(const T *from, size_t n)
    {
        if (n == 0)
            return;
        resizeUnset(size_ + n);
        std::memcpy(data_ + size_ - n, from, n * sizeof(T));
    }

private:
    static constexpr size_t kLargeBytes = size_t(1) << 20;
    static bool large(size_t elements) { return elements * sizeof(T) >= kLargeBytes; }
    void grow(size_t atLeast)
    {
        size_t n = capacity_ < 64 ? 64 : capacity_ + capacity_ / 2;
        if (n < atLeast)
            n = atLeast;
        void *p = nullptr;
        if (!large(n)) {
            p = std::realloc(data_, n * sizeof(T));
        } else if (large(capacity_)) {
            p = largeBlockResize(data_, capacity_ * sizeof(T), n * sizeof(T));
        } else {
            p = largeBlockResize(nullptr, 0, n * sizeof(T));
            if (p && size_ > 0)
                std::memcpy(p, data_, size_ * sizeof(T));
            if (p)
                std::free(data_);
        }
        if (!p)
            throw std::bad_alloc();
        data_ = static_cast<T *>(p);
        capacity_ = n;
    }
    void release()
    {
        if (large(capacity_))
            largeBlockFree(data_, capacity_ * sizeof(T));
        else
            std::free(data_);
    }
    T *data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

struct ColumnMeta {
    QString name;
    ColumnInfo info;
    bool typeKnown = false;
    int baseColumn = -1;  // column of the base table it is written to; -1: not writable
    int rereadIndex = -1; // its place in the dynaset's re-read
};

// Rows as SQLite gave them: 8 bytes and a storage class per cell.
struct Store {
    int ncols = 0;
    PlainBuffer<uint64_t> cells;
    PlainBuffer<uint8_t> kinds;
    PlainBuffer<char> text;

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
        cells.resizeUnset(cells.size() + size_t(ncols));
        kinds.resizeUnset(kinds.size() + size_t(ncols));
        ++nrows;
        setRow(nrows - 1, st, first, skip);
    }
    // Appends a row whose cell c is the statement's column from[c].
    void appendPicked(sqlite3_stmt *st, const int *from)
    {
        cells.resizeUnset(cells.size() + size_t(ncols));
        kinds.resizeUnset(kinds.size() + size_t(ncols));
        ++nrows;
        setRowFrom(nrows - 1, st, [from](int c) { return from[c]; });
    }
    // Replaces a row's cells (its old texts stay in the arena unused).
    void setRow(size_t row, sqlite3_stmt *st, int first, const std::vector<bool> &skip = {})
    {
        setRowFrom(row, st, [&](int c) { return !skip.empty() && skip[size_t(c)] ? -1 : c + first; });
    }
    // Cell c from the statement's column source(c); -1: not kept, a Null. The row's texts
    // are sized first and then copied in one go: the arena grows once a row, not once a text.
    template <class Source>
    void setRowFrom(size_t row, sqlite3_stmt *st, Source source)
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
            const int column = source(c);
            if (column < 0) {
                kind[c] = SQLITE_NULL;
                cell[c] = 0;
                continue;
            }
            // One call into the statement per cell; the value functions then read it directly.
            sqlite3_value *v = sqlite3_column_value(st, column);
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
        text.resizeUnset(off + textBytes);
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
                text.append(src.text.data() + (cell & 0xffffffffu), n);
                cell = uint64_t(off) | (uint64_t(n) << 32);
            }
            cells.push_back(cell);
            kinds.push_back(kind);
        }
        ++nrows;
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

inline int64_t asInt(uint64_t cell)
{
    int64_t v;
    std::memcpy(&v, &cell, 8);
    return v;
}
inline double asDouble(uint64_t cell)
{
    double v;
    std::memcpy(&v, &cell, 8);
    return v;
}

// A stored value as the field's Jet type gives it back.
Variant fromCell(uint8_t kind, uint64_t cell, const char *arena, const ColumnMeta &m);

} // namespace platform::db
