#include "variant.h"
#include "vberror.h"
#include "vbformat.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <cmath>
#include <limits>

namespace platform {

namespace {

[[noreturn]] void mismatch() { throw VbError(vberr::TypeMismatch, QStringLiteral("Neslučitelné typy"), QStringLiteral("Variant")); }
[[noreturn]] void nullUse() { throw VbError(vberr::InvalidUse, QStringLiteral("Neplatné použití hodnoty Null"), QStringLiteral("Variant")); }
[[noreturn]] void overflow() { throw VbError(vberr::Overflow, QStringLiteral("Přetečení"), QStringLiteral("Variant")); }

constexpr qint64 kMsPerDay = 86400000;

} // namespace

QDate zeroDate() { return QDate(1899, 12, 30); }

double oleDateFromDate(const QDate &d)
{
    return double(zeroDate().daysTo(d));
}

double oleDateFromDateTime(const QDateTime &dt)
{
    const double days = double(zeroDate().daysTo(dt.date()));
    const double frac = double(dt.time().msecsSinceStartOfDay()) / double(kMsPerDay);
    // Before the zero date the fraction still counts forward from midnight.
    return days >= 0 ? days + frac : days - frac;
}

QDateTime dateTimeFromOleDate(double ole)
{
    double whole = std::trunc(ole);
    double frac = std::fabs(ole - whole);
    qint64 ms = qint64(std::llround(frac * double(kMsPerDay)));
    if (ms >= kMsPerDay) {  // rounding carried into the next day
        ms -= kMsPerDay;
        whole += ole >= 0 ? 1 : -1;
    }
    const QDate d = zeroDate().addDays(qint64(whole));
    return QDateTime(d, QTime::fromMSecsSinceStartOfDay(int(ms)), Qt::UTC);
}

Variant::Variant(const QDate &d) : type_(VarType::Date) { d_ = oleDateFromDate(d); }
Variant::Variant(const QDateTime &dt) : type_(VarType::Date) { d_ = oleDateFromDateTime(dt); }

bool Variant::isNumber() const
{
    switch (type_) {
    case VarType::Integer: case VarType::Long: case VarType::Single: case VarType::Double:
    case VarType::Currency: case VarType::Decimal: case VarType::Byte: case VarType::Boolean:
        return true;
    default:
        return false;
    }
}

QString vbNumberText(double v, int significantDigits)
{
    if (v == 0)
        return QStringLiteral("0");
    QString s = significantText(v, significantDigits, QLatin1Char(','));
    // VB writes 1E+20, 1,5E-07
    s.replace(QLatin1Char('e'), QLatin1Char('E'));
    return s;
}

double parseRegionalNumber(const QString &text, bool *ok)
{
    QString t = text.trimmed();
    t.remove(QChar(0x00A0));
    t.remove(QChar(0x202F));
    // Blanks between digit groups are thousands separators.
    static const QRegularExpression groups(QStringLiteral("(?<=\\d) (?=\\d{3}(\\D|$))"));
    t.remove(groups);
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    static const QRegularExpression shape(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!shape.match(t).hasMatch()) {
        if (ok) *ok = false;
        return 0;
    }
    bool good = false;
    const double d = t.toDouble(&good);
    if (ok) *ok = good;
    return good ? d : 0;
}

double parseRegionalDate(const QString &text, bool *ok)
{
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(?:(\\d{1,2})\\.\\s*(\\d{1,2})\\.\\s*(\\d{2,4}))?\\s*(?:(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?\\s*$"));
    const auto m = re.match(text);
    if (ok) *ok = false;
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(4).isEmpty()))
        return 0;
    double result = 0;
    if (!m.captured(1).isEmpty()) {
        int y = m.captured(3).toInt();
        if (m.captured(3).size() <= 2)
            y += y < 30 ? 2000 : 1900;
        const QDate d(y, m.captured(2).toInt(), m.captured(1).toInt());
        if (!d.isValid())
            return 0;
        result = oleDateFromDate(d);
    }
    if (!m.captured(4).isEmpty()) {
        const QTime t(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        if (!t.isValid())
            return 0;
        result += double(t.msecsSinceStartOfDay()) / double(kMsPerDay);
    }
    if (ok) *ok = true;
    return result;
}

QString Variant::cstr() const
{
    switch (type_) {
    case VarType::Empty: return {};
    case VarType::Null: nullUse();
    case VarType::String: return s_;
    case VarType::Boolean: return i_ ? QStringLiteral("True") : QStringLiteral("False");
    case VarType::Integer: case VarType::Long: case VarType::Byte: return QString::number(i_);
    case VarType::Single: return vbNumberText(d_, 7);
    case VarType::Double: case VarType::Decimal: return vbNumberText(d_, 15);
    case VarType::Currency: {
        QString s = Currency::fromRaw(i_).toInvariantString();
        s.replace(QLatin1Char('.'), QLatin1Char(','));
        return s;
    }
    case VarType::Date: {
        const QDateTime dt = dateTimeFromOleDate(d_);
        const bool hasDate = std::trunc(d_) != 0;
        const bool hasTime = dt.time().msecsSinceStartOfDay() != 0;
        if (!hasTime)
            return dt.date().toString(QStringLiteral("dd.MM.yyyy"));
        const QString time = dt.time().toString(QStringLiteral("H:mm:ss"));
        return hasDate ? dt.date().toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') + time : time;
    }
    }
    mismatch();
}

QString Variant::toString() const
{
    return type_ == VarType::Null ? QString() : cstr();
}

double Variant::cdbl() const
{
    switch (type_) {
    case VarType::Empty: return 0;
    case VarType::Null: nullUse();
    case VarType::Integer: case VarType::Long: case VarType::Byte: case VarType::Boolean: return double(i_);
    case VarType::Single: case VarType::Double: case VarType::Decimal: case VarType::Date: return d_;
    case VarType::Currency: return Currency::fromRaw(i_).toDouble();
    case VarType::String: {
        bool ok = false;
        const double d = parseRegionalNumber(s_, &ok);
        if (!ok)
            mismatch();
        return d;
    }
    }
    mismatch();
}

double Variant::toDouble() const
{
    if (type_ == VarType::Null)
        return 0;
    if (type_ == VarType::String) {
        bool ok = false;
        const double d = parseRegionalNumber(s_, &ok);
        return ok ? d : 0;
    }
    return cdbl();
}

int64_t Variant::toInt64() const
{
    const double d = toDouble();
    if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
        return 0;
    return int64_t(roundHalfEven(d, 0));
}

bool Variant::toBool() const
{
    if (type_ == VarType::Null || type_ == VarType::Empty)
        return false;
    if (type_ == VarType::String) {
        const QString t = s_.trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
        return toDouble() != 0;
    }
    return cdbl() != 0;
}

int32_t Variant::clng() const
{
    const double d = roundHalfEven(cdbl(), 0);
    if (!(d >= std::numeric_limits<int32_t>::min() && d <= std::numeric_limits<int32_t>::max()))
        overflow();
    return int32_t(d);
}

int16_t Variant::cint() const
{
    const double d = roundHalfEven(cdbl(), 0);
    if (!(d >= std::numeric_limits<int16_t>::min() && d <= std::numeric_limits<int16_t>::max()))
        overflow();
    return int16_t(d);
}

Currency Variant::ccur() const
{
    if (type_ == VarType::Currency)
        return Currency::fromRaw(i_);
    if (type_ == VarType::String) {
        bool ok = false;
        const Currency c = Currency::fromString(s_, &ok);
        if (ok)
            return c;
    }
    return Currency::fromDouble(cdbl());
}

bool Variant::cbool() const
{
    if (type_ == VarType::Null)
        nullUse();
    if (type_ == VarType::String) {
        const QString t = s_.trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    }
    return cdbl() != 0;
}

double Variant::cdate() const
{
    switch (type_) {
    case VarType::Null: nullUse();
    case VarType::Date: return d_;
    case VarType::String: {
        bool ok = false;
        const double d = parseRegionalDate(s_, &ok);
        if (!ok)
            mismatch();
        return d;
    }
    default:
        return cdbl();
    }
}

QDateTime Variant::toDateTime() const
{
    if (type_ == VarType::Null || type_ == VarType::Empty)
        return dateTimeFromOleDate(0);
    if (type_ == VarType::String) {
        bool ok = false;
        const double d = parseRegionalDate(s_, &ok);
        return dateTimeFromOleDate(ok ? d : 0);
    }
    return dateTimeFromOleDate(type_ == VarType::Date ? d_ : toDouble());
}

QDate Variant::toDate() const { return toDateTime().date(); }

QVariant Variant::toQVariant() const
{
    switch (type_) {
    case VarType::Empty: return {};
    case VarType::Null: return QVariant(QMetaType(QMetaType::QString));  // a null QVariant of a type
    case VarType::String: return s_;
    case VarType::Boolean: return i_ != 0;
    case VarType::Integer: case VarType::Long: case VarType::Byte: return qlonglong(i_);
    case VarType::Single: case VarType::Double: case VarType::Decimal: return d_;
    case VarType::Currency: return Currency::fromRaw(i_).toDouble();
    case VarType::Date: return dateTimeFromOleDate(d_);
    }
    return {};
}

Variant Variant::fromQVariant(const QVariant &v)
{
    if (!v.isValid())
        return {};
    if (v.isNull())
        return null();
    switch (v.typeId()) {
    case QMetaType::Bool: return Variant(v.toBool());
    case QMetaType::Int: case QMetaType::Short: case QMetaType::UInt: return Variant::longValue(v.toInt());
    case QMetaType::UChar: return Variant::byte(uint8_t(v.toUInt()));
    case QMetaType::LongLong: case QMetaType::ULongLong: {
        const qlonglong x = v.toLongLong();
        if (x >= std::numeric_limits<int32_t>::min() && x <= std::numeric_limits<int32_t>::max())
            return Variant::longValue(int32_t(x));
        return Variant(double(x));
    }
    case QMetaType::Float: return Variant::single(v.toFloat());
    case QMetaType::Double: return Variant(v.toDouble());
    case QMetaType::QDate: return Variant(v.toDate());
    case QMetaType::QDateTime: return Variant(v.toDateTime());
    default:
        if (v.canConvert<Variant>() && v.typeId() == qMetaTypeId<Variant>())
            return v.value<Variant>();
        return Variant(v.toString());
    }
}

bool Variant::operator==(const Variant &o) const
{
    if (type_ != o.type_)
        return false;
    switch (type_) {
    case VarType::Empty: case VarType::Null: return true;
    case VarType::String: return s_ == o.s_;
    case VarType::Single: case VarType::Double: case VarType::Decimal: case VarType::Date: return d_ == o.d_;
    default: return i_ == o.i_;
    }
}

} // namespace platform
