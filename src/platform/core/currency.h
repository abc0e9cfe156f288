#pragma once

#include <QString>
#include <compare>
#include <cstdint>

namespace platform {

// Money as VB's Currency: a 64-bit count of ten-thousandths.
// + and - are exact; x and conversions round to four places, half to even;
// / gives a Double; leaving the range raises error 6 (overflow).
class Currency {
public:
    static constexpr int64_t kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(int64_t tenThousandths) { Currency c; c.raw_ = tenThousandths; return c; }
    static Currency fromDouble(double value);
    static Currency fromInt(int64_t units);
    // Reads "1234,56", "1234.56", "-0,5" (no thousands separators); ok=false on anything else.
    static Currency fromString(const QString &text, bool *ok = nullptr);

    constexpr int64_t raw() const { return raw_; }
    double toDouble() const { return double(raw_) / double(kScale); }
    // Plain invariant form with "." and no trailing zeros: "1234.5", "-0.0001", "0".
    QString toInvariantString() const;

    Currency operator-() const;
    Currency operator+(Currency o) const;
    Currency operator-(Currency o) const;
    Currency operator*(Currency o) const;
    Currency operator*(double o) const;
    double operator/(Currency o) const;
    double operator/(double o) const;
    Currency &operator+=(Currency o) { return *this = *this + o; }
    Currency &operator-=(Currency o) { return *this = *this - o; }

    constexpr auto operator<=>(const Currency &) const = default;
    constexpr bool operator==(const Currency &) const = default;

private:
    int64_t raw_ = 0;
};

// Rounds x to `places` decimals, half to even, as VB's conversions do.
double roundHalfEven(double x, int places);

} // namespace platform
