#include "modMain.h"

#include "platform/core/cnumeric.h"
#include "platform/core/services.h"
#include "platform/core/vbformat.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace modMain {

namespace {

bool skippable(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'); }

// "&H..." / "&O...": VB reads a value that fits 16 bits as a signed 16-bit
// number and one that fits 32 bits as a signed 32-bit number.
double radixNumber(const QString &text, qsizetype pos, int radix)
{
    quint64 v = 0;
    bool any = false;
    for (; pos < text.size(); ++pos) {
        const QChar c = text.at(pos);
        if (skippable(c))
            continue;
        const int digit = c.isDigit() ? c.digitValue()
                          : (radix == 16 && c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'))
                              ? c.toLower().unicode() - 'a' + 10
                              : -1;
        if (digit < 0 || digit >= radix)
            break;
        any = true;
        v = v * quint64(radix) + quint64(digit);
        if (v > 0xFFFFFFFFull)
            return double(v);  // beyond VB's range; the magnitude is what callers see
    }
    if (!any)
        return 0;
    if (v <= 0xFFFF)
        return double(qint16(quint16(v)));
    return double(qint32(quint32(v)));
}

QString numberText(double value, bool singlePrecision, QChar decimal)
{
    if (value == 0 || std::isnan(value))
        return QStringLiteral("0");
    QString s = platform::significantText(value, singlePrecision ? 7 : 15, decimal);
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        // VB writes 1E+20 and 1,5E-07: at least two exponent digits, a sign always.
        QString mant = s.left(e);
        QString exp = s.mid(e + 1);
        QChar sign = QLatin1Char('+');
        if (exp.startsWith(QLatin1Char('-')) || exp.startsWith(QLatin1Char('+'))) {
            sign = exp.at(0);
            exp.remove(0, 1);
        }
        while (exp.size() > 2 && exp.startsWith(QLatin1Char('0')))
            exp.remove(0, 1);
        if (exp.size() < 2)
            exp.prepend(QLatin1Char('0'));
        s = mant + QLatin1Char('E') + sign + exp;
    }
    return s;
}

// The scaled value written with 15 significant digits and read back, which takes
// away the representation error of the multiplication (100.49999999999999 -> 100.5).
double round15(double v)
{
    if (!std::isfinite(v))
        return v;
    // Without a QString: amounts are rounded once a row in lists and reports.
    char digits[32];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::general, 15);
    double read = v;
    std::from_chars(digits, written.ptr, read);
    return read;
}

} // namespace

double LeadingNumber(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && skippable(text.at(i)))
        ++i;
    if (i + 1 < n && text.at(i) == QLatin1Char('&')) {
        const QChar k = text.at(i + 1).toUpper();
        if (k == QLatin1Char('H'))
            return radixNumber(text, i + 2, 16);
        if (k == QLatin1Char('O'))
            return radixNumber(text, i + 2, 8);
    }
    QString clean;
    bool sign = false, point = false, digits = false;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (skippable(c))
            continue;
        if (!sign && !digits && !point && (c == QLatin1Char('+') || c == QLatin1Char('-'))) {
            sign = true;
            clean += c;
        } else if (c.isDigit() && c.unicode() < 128) {
            digits = true;
            sign = true;
            clean += c;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
            sign = true;
            clean += c;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    // An exponent counts only with at least one digit after its optional sign.
    if (i < n) {
        const QChar c = text.at(i).toUpper();
        if (c == QLatin1Char('E') || c == QLatin1Char('D')) {
            qsizetype j = i + 1;
            QString exp;
            while (j < n && skippable(text.at(j)))
                ++j;
            if (j < n && (text.at(j) == QLatin1Char('+') || text.at(j) == QLatin1Char('-')))
                exp += text.at(j++);
            bool expDigits = false;
            for (; j < n; ++j) {
                const QChar d = text.at(j);
                if (skippable(d))
                    continue;
                if (!d.isDigit() || d.unicode() >= 128)
                    break;
                expDigits = true;
                exp += d;
            }
            if (expDigits)
                clean += QLatin1Char('e') + exp;
        }
    }
    if (clean.startsWith(QLatin1Char('.')) || clean.startsWith(QLatin1String("-.")) ||
        clean.startsWith(QLatin1String("+.")))
        clean.insert(clean.indexOf(QLatin1Char('.')), QLatin1Char('0'));
    bool ok = false;
    const double v = clean.toDouble(&ok);
    if (ok)
        return v;
    // Out of the double range: strtod's infinity with the sign (or its zero), read
    // with a decimal point whatever the desktop's locale.
    return platform::cStrtod(clean.toLatin1().constData());
}

QString DisplayNumberText(double value, bool singlePrecision)
{
    return numberText(value, singlePrecision, platform::regional().decimalSeparator());
}

QString WithoutLeadingZero(const QString &number)
{
    QString s = number;
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0.")))
        s.remove(1, 1);
    return s;
}

QString InvariantNumberText(double value, bool singlePrecision)
{
    return WithoutLeadingZero(numberText(value, singlePrecision, QLatin1Char('.')));
}

double RoundNumber(double value, int places, int mode)
{
    const double s = std::pow(10.0, places);
    const double b = value * s;
    double c;
    switch (mode) {
    case 0:
        c = std::trunc(round15(value < 0 ? b - 0.5 : b + 0.5));
        break;
    case 1:
        c = round15(b);
        if (c != std::trunc(c))
            c = std::trunc(c) + (value < 0 ? -1 : 1);
        break;
    case 2:
        c = std::trunc(round15(b));
        break;
    default:
        return 0;
    }
    return c / s;
}

double ParseDecimal(QString &text)
{
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return LeadingNumber(text);
}

QString GetToken(const QString &text, const QString &separator, int &count)
{
    Tokenizer &t = gTokenizer;
    if (!text.isEmpty()) {
        t.text = text;
        t.separator = separator;
        t.position = 1;
    } else if (count < 1) {
        count = 1;
        if (t.position < 1)
            t.position = 1;
    } else {
        t.position = 1;
    }

    QString result;
    while (count >= 1) {
        const qsizetype found = t.separator.isEmpty() ? -1 : t.text.indexOf(t.separator, t.position - 1);
        if (found < 0) {
            if (count > 1)
                return QString();
            result = t.position - 1 < t.text.size() ? t.text.mid(t.position - 1) : QString();
            t.position = int(t.text.size()) + 1;
            return result;
        }
        const QString token =
            found == t.position - 1 ? QStringLiteral(" ") : t.text.mid(t.position - 1, found - (t.position - 1));
        t.position = int(found + t.separator.size()) + 1;
        --count;
        result = token;
    }
    return result;
}

int CompareValues(const Variant &a, const Variant &b)
{
    auto numeric = [](const Variant &v) { return v.isNumber() || v.isDate() || v.isEmpty(); };
    if (a.isString() && b.isString())
        return a.rawString() < b.rawString() ? -1 : (a.rawString() == b.rawString() ? 0 : 1);
    if (numeric(a) && numeric(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x == y ? 0 : 1);
    }
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    // A number and a text: a text that reads as a number compares by value;
    // otherwise the number is the smaller.
    const Variant &text = a.isString() ? a : b;
    bool ok = false;
    const double t = platform::parseRegionalNumber(text.rawString(), &ok);
    if (!ok)
        return a.isString() ? 1 : -1;
    const double x = a.isString() ? t : a.toDouble();
    const double y = a.isString() ? b.toDouble() : t;
    return x < y ? -1 : (x == y ? 0 : 1);
}

Variant MinOf(std::initializer_list<Variant> values)
{
    Variant best;
    bool first = true;
    for (const Variant &v : values) {
        if (first || CompareValues(v, best) < 0)
            best = v;
        first = false;
    }
    return best;
}

Variant MaxOf(std::initializer_list<Variant> values)
{
    Variant best;
    bool first = true;
    for (const Variant &v : values) {
        if (first || CompareValues(v, best) > 0)
            best = v;
        first = false;
    }
    return best;
}

namespace {

struct VersionParts {
    qint16 major = -1, minor = -1, build = -1;
};

VersionParts versionParts(const QString &version)
{
    VersionParts p;
    const qsizetype p1 = version.indexOf(QLatin1Char('.'));
    if (p1 <= 0)
        return p;
    p.major = Variant(LeadingNumber(version.left(p1))).cint();
    const qsizetype p2 = version.indexOf(QLatin1Char('.'), p1 + 1);
    if (p2 < 0 || p2 == p1 + 1)
        return p;
    p.minor = Variant(LeadingNumber(version.mid(p1 + 1, p2 - p1 - 1))).cint();
    p.build = Variant(LeadingNumber(version.mid(p2 + 1))).cint();
    return p;
}

} // namespace

qint16 VersionMajor(const QString &version) { return versionParts(version).major; }
qint16 VersionMinor(const QString &version) { return versionParts(version).minor; }
qint16 VersionBuild(const QString &version) { return versionParts(version).build; }

bool IsWindowsNT() { return true; }
bool IsWindowsXP() { return true; }

} // namespace modMain
