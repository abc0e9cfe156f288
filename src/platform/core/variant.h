#pragma once

#include "currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstdint>

namespace platform {

// The kinds of a VB variant, with their VarType codes.
enum class VarType : int {
    Empty = 0,
    Null = 1,
    Integer = 2,   // 16-bit
    Long = 3,      // 32-bit
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    String = 8,
    Boolean = 11,
    Decimal = 14,  // kept as a double
    Byte = 17,
};

// Dates as VB keeps them: days since the zero date 30.12.1899, the time as the fraction.
QDate zeroDate();
double oleDateFromDateTime(const QDateTime &dt);
double oleDateFromDate(const QDate &d);
QDateTime dateTimeFromOleDate(double ole);

// A dynamically typed value with VB's kinds and conversions. The regional forms are
// always the Czech ones (decimal comma, dd.mm.yyyy), whatever the machine's locale.
class Variant {
public:
    Variant() = default;  // Empty
    Variant(const QString &s) : type_(VarType::String), s_(s) {}
    Variant(const char *utf8) : type_(VarType::String), s_(QString::fromUtf8(utf8)) {}
    Variant(bool b) : type_(VarType::Boolean) { i_ = b ? -1 : 0; }
    Variant(int v) : type_(VarType::Long) { i_ = v; }
    Variant(double v) : type_(VarType::Double) { d_ = v; }
    Variant(Currency c) : type_(VarType::Currency) { i_ = c.raw(); }
    Variant(const QDate &d);
    Variant(const QDateTime &dt);

    static Variant null() { Variant v; v.type_ = VarType::Null; return v; }
    static Variant integer(int16_t v) { Variant r; r.type_ = VarType::Integer; r.i_ = v; return r; }
    static Variant longValue(int32_t v) { Variant r; r.type_ = VarType::Long; r.i_ = v; return r; }
    static Variant single(float v) { Variant r; r.type_ = VarType::Single; r.d_ = double(v); return r; }
    static Variant byte(uint8_t v) { Variant r; r.type_ = VarType::Byte; r.i_ = v; return r; }
    static Variant decimal(double v) { Variant r; r.type_ = VarType::Decimal; r.d_ = v; return r; }
    static Variant date(double oleDate) { Variant r; r.type_ = VarType::Date; r.d_ = oleDate; return r; }

    VarType type() const { return type_; }
    int vbType() const { return int(type_); }
    bool isEmpty() const { return type_ == VarType::Empty; }
    bool isNull() const { return type_ == VarType::Null; }
    bool isNumber() const;  // a numeric kind (not a text that reads as one)
    bool isString() const { return type_ == VarType::String; }
    bool isDate() const { return type_ == VarType::Date; }

    // Lenient reads, as "" & v and Val-like code use them: Null and Empty give "" / 0.
    QString toString() const;
    double toDouble() const;
    int64_t toInt64() const;
    bool toBool() const;

    // VB's strict conversions: CStr, CDbl, CLng, CInt, CCur, CBool, CDate.
    // Null raises 94, a value of the wrong shape 13, one out of range 6.
    QString cstr() const;
    double cdbl() const;
    int32_t clng() const;
    int16_t cint() const;
    Currency ccur() const;
    bool cbool() const;
    double cdate() const;  // as a day number

    // The stored value as it is (no conversion); for dates the day number.
    double rawDouble() const { return d_; }
    int64_t rawInt() const { return i_; }
    const QString &rawString() const { return s_; }

    QDateTime toDateTime() const;  // for a Date or a value convertible to one
    QDate toDate() const;

    QVariant toQVariant() const;
    static Variant fromQVariant(const QVariant &v);

    // Same kind and same value.
    bool operator==(const Variant &o) const;
    bool operator!=(const Variant &o) const { return !(*this == o); }

private:
    VarType type_ = VarType::Empty;
    int64_t i_ = 0;
    double d_ = 0;
    QString s_;
};

// CStr of a number in the Czech regional form: "1,5", "1E+20", "-0,25".
QString vbNumberText(double v, int significantDigits = 15);
// Reads a number in the regional form ("1,5", "1 234,5", also "1.5"); ok=false if it is none.
double parseRegionalNumber(const QString &text, bool *ok);
// Reads "31.12.2010", "31. 12. 2010", "31.12.2010 14:05[:07]", "14:05"; ok=false otherwise.
double parseRegionalDate(const QString &text, bool *ok);

} // namespace platform

Q_DECLARE_METATYPE(platform::Variant)
