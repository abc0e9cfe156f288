#include "currency.h"
#include "vberror.h"

#include <QRegularExpression>
#include <cmath>
#include <iterator>
#include <limits>

namespace platform {

namespace {

[[noreturn]] void overflow() { throw VbError(vberr::Overflow, QStringLiteral("Přetečení"), QStringLiteral("Currency")); }

// Rounds a value already scaled to ten-thousandths, half to even, with a tolerance
// for binary representation (1.00005 is 10000.4999... once scaled).
int64_t roundScaled(long double scaled)
{
    if (!std::isfinite(double(scaled)) || scaled > 9.2233720368547758e18L || scaled < -9.2233720368547758e18L)
        overflow();
    long double fl = std::floor(scaled);
    long double diff = scaled - fl;
    const long double eps = 1e-7L * std::max<long double>(1.0L, std::fabs(scaled) / 1e9L);
    int64_t base = int64_t(fl);
    if (std::fabs(diff - 0.5L) <= eps)
        return (base % 2 == 0) ? base : base + 1;
    return diff < 0.5L ? base : base + 1;
}

} // namespace

namespace {

// The powers of ten up to 10^18, each exact in a long double, so that the common
// places need no call of powl (which is slow and gives these same values).
constexpr long double kPowersOfTen[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L, 1e9L,
                                        1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L};

// The widest distance from a half that still counts as one.
constexpr long double kHalfTolerance = 1e-6L;

long double powerOfTen(int places)
{
    if (places >= 0 && places < int(std::size(kPowersOfTen)))
        return kPowersOfTen[places];
    return std::pow(10.0L, places);
}

} // namespace

double roundHalfEven(double x, int places)
{
    if (!std::isfinite(x))
        return x;
    const long double p = powerOfTen(places);
    long double scaled = (long double)x * p;
    long double fl = std::floor(scaled);
    long double diff = scaled - fl;
    // Near a half within the value's own imprecision; the bound keeps a large number from
    // counting as a half wherever it lies (500000001 would round to 500000002).
    const long double eps = std::min(1e-9L * std::max<long double>(1.0L, std::fabs(scaled)), kHalfTolerance);
    long double r;
    if (std::fabs(diff - 0.5L) <= eps)
        r = (std::fmod(fl, 2.0L) == 0.0L) ? fl : fl + 1;
    else
        r = diff < 0.5L ? fl : fl + 1;
    return double(r / p);
}

Currency Currency::fromDouble(double value)
{
    return fromRaw(roundScaled((long double)value * kScale));
}

Currency Currency::fromInt(int64_t units)
{
    if (units > std::numeric_limits<int64_t>::max() / kScale || units < std::numeric_limits<int64_t>::min() / kScale)
        overflow();
    return fromRaw(units * kScale);
}

Currency Currency::fromString(const QString &text, bool *ok)
{
    // Exact decimal parsing, so "0,00005" rounds as written rather than as its binary double.
    const QString t = text.trimmed();
    if (ok)
        *ok = false;
    int i = 0;
    bool neg = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        neg = t[i++] == QLatin1Char('-');
    __int128 units = 0;
    int intDigits = 0;
    while (i < t.size() && t[i].isDigit()) {
        units = units * 10 + t[i++].digitValue();
        ++intDigits;
        if (units > (__int128)std::numeric_limits<int64_t>::max())
            overflow();
    }
    __int128 frac = 0;
    int fracDigits = 0;
    bool roundUp = false;
    if (i < t.size() && (t[i] == QLatin1Char(',') || t[i] == QLatin1Char('.'))) {
        ++i;
        QString rest;
        while (i < t.size() && t[i].isDigit())
            rest += t[i++];
        fracDigits = int(rest.size());
        for (int k = 0; k < 4; ++k)
            frac = frac * 10 + (k < rest.size() ? rest[k].digitValue() : 0);
        if (rest.size() > 4) {
            const int first = rest[4].digitValue();
            const bool tail = rest.mid(5).contains(QRegularExpression(QStringLiteral("[1-9]")));
            roundUp = first > 5 || (first == 5 && (tail || (frac % 2 != 0)));
        }
    }
    if (i != t.size() || (intDigits == 0 && fracDigits == 0))
        return {};
    __int128 raw = units * kScale + frac + (roundUp ? 1 : 0);
    if (neg)
        raw = -raw;
    if (raw > std::numeric_limits<int64_t>::max() || raw < std::numeric_limits<int64_t>::min())
        overflow();
    if (ok)
        *ok = true;
    return fromRaw(int64_t(raw));
}

QString Currency::toInvariantString() const
{
    const bool neg = raw_ < 0;
    const unsigned long long a = neg ? 0ULL - (unsigned long long)raw_ : (unsigned long long)raw_;
    QString s = QString::number(a / kScale);
    unsigned long long frac = a % kScale;
    if (frac) {
        QString f = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        s += QLatin1Char('.') + f;
    }
    return neg ? QLatin1Char('-') + s : s;
}

Currency Currency::operator-() const
{
    if (raw_ == std::numeric_limits<int64_t>::min())
        overflow();
    return fromRaw(-raw_);
}

Currency Currency::operator+(Currency o) const
{
    int64_t r;
    if (__builtin_add_overflow(raw_, o.raw_, &r))
        overflow();
    return fromRaw(r);
}

Currency Currency::operator-(Currency o) const
{
    int64_t r;
    if (__builtin_sub_overflow(raw_, o.raw_, &r))
        overflow();
    return fromRaw(r);
}

Currency Currency::operator*(Currency o) const
{
    __int128 p = (__int128)raw_ * o.raw_;
    // Scale back by 10^4, half to even, exactly.
    __int128 q = p / kScale;
    __int128 rem = p % kScale;
    if (rem < 0) { rem += kScale; q -= 1; }
    if (rem * 2 > kScale || (rem * 2 == kScale && (q % 2 != 0)))
        q += 1;
    if (q > std::numeric_limits<int64_t>::max() || q < std::numeric_limits<int64_t>::min())
        overflow();
    return fromRaw(int64_t(q));
}

Currency Currency::operator*(double o) const
{
    return fromRaw(roundScaled((long double)raw_ * o));
}

double Currency::operator/(Currency o) const
{
    if (o.raw_ == 0)
        throw VbError(vberr::DivisionByZero, QStringLiteral("Dělení nulou"), QStringLiteral("Currency"));
    return double(raw_) / double(o.raw_);
}

double Currency::operator/(double o) const
{
    if (o == 0)
        throw VbError(vberr::DivisionByZero, QStringLiteral("Dělení nulou"), QStringLiteral("Currency"));
    return toDouble() / o;
}

} // namespace platform
