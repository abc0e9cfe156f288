#include "cellNumber.h"

#include "common/modMain.h"

namespace cellNumber {

namespace {

// An optional minus, up to 15 ASCII digits and at most one decimal comma or point
// between them: the digits as a whole number over a power of ten, both exact, are the
// correctly rounded value the general reading gives. Most cells hold such a text.
bool plainDecimal(const QString &text, double *out)
{
    static constexpr double tens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const qsizetype n = text.size();
    qsizetype i = 0;
    const bool negative = n > 0 && text.at(0) == QLatin1Char('-');
    if (negative)
        i = 1;
    qint64 digits = 0;
    int count = 0;
    int fraction = -1;
    for (; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= u'0' && c <= u'9') {
            if (++count > 15)
                return false;
            digits = digits * 10 + (c - u'0');
            if (fraction >= 0)
                ++fraction;
        } else if ((c == u',' || c == u'.') && fraction < 0 && count > 0) {
            fraction = 0;
        } else {
            return false;
        }
    }
    if (count == 0 || fraction == 0)
        return false;
    const double v = double(digits) / tens[fraction < 0 ? 0 : fraction];
    *out = negative ? -v : v;
    return true;
}

} // namespace

double Read(const QString &text)
{
    double v = 0;
    if (plainDecimal(text, &v))
        return v;
    return ReadTheGeneralWay(text);
}

double ReadTheGeneralWay(const QString &text)
{
    QString plain = modMain::ToSqlLiteral(platform::Variant(text), true);
    return modMain::ParseDecimal(plain);
}

} // namespace cellNumber
