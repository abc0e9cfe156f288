#include "rowstore.h"

#include <cmath>

#include <sys/mman.h>

namespace platform::db {

namespace {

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

} // namespace

void *largeBlockResize(void *block, size_t oldBytes, size_t newBytes)
{
    void *p = block ? mremap(block, oldBytes, newBytes, MREMAP_MAYMOVE)
                    : mmap(nullptr, newBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

void largeBlockFree(void *block, size_t bytes)
{
    if (block)
        munmap(block, bytes);
}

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

} // namespace platform::db
