#include "vbformat.h"

#include "services.h"

#include <QStringList>
#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

// The sections of a pattern, split at ";" outside quotes and escapes.
QStringList sections(const QString &pattern)
{
    QStringList out;
    QString cur;
    bool quote = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('"'))
            quote = !quote;
        if (!quote && c == QLatin1Char('\\') && i + 1 < pattern.size()) {
            cur += c;
            cur += pattern[++i];
            continue;
        }
        if (!quote && c == QLatin1Char(';')) {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur;
    return out;
}

QString namedNumber(const QString &p)
{
    const QString w = p.toLower();
    if (w == QLatin1String("fixed")) return QStringLiteral("0.00");
    if (w == QLatin1String("standard")) return QStringLiteral("#,##0.00");
    if (w == QLatin1String("percent")) return QStringLiteral("0.00%");
    if (w == QLatin1String("currency")) return QStringLiteral("#,##0.00 \"Kč\";-#,##0.00 \"Kč\"");
    if (w == QLatin1String("scientific")) return QStringLiteral("0.00E+00");
    return {};
}

// The 15 significant digits of v (finite, above 0) and the power of ten of the first,
// exactly as QString::number(v, 'e', 14) gives them (the value correctly rounded to 15
// digits). The shortest digits that read back as v are those digits when there are 15
// or fewer (no other 15-digit decimal lies as near, a double's spacing being finer),
// as for any amount. Else they come from 21 correctly rounded digits, which decide the
// 15 unless the six after them read 500000: that might be a tie, and Qt's own digits decide.
int significantDigits(double v, char out[15])
{
    // An amount of at most four places, as nearly every figure written is: the whole
    // number of its hundredths (or tens, ...) that reads back as v holds those digits.
    static constexpr double kScale[] = {1, 10, 100, 1000, 10000};
    for (int k = 0; k < 5; ++k) {
        const double x = v * kScale[k];
        if (!(x < 1e15))
            break;
        const double n = std::round(x);
        if (n >= 1 && n / kScale[k] == v) {
            char digits[20];
            const int count = int(std::to_chars(digits, digits + sizeof digits, int64_t(n)).ptr - digits);
            for (int i = 0; i < 15; ++i)
                out[i] = i < count ? digits[i] : '0';
            return count - 1 - k;
        }
    }
    char buf[48];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    const char *e = std::find(buf, r.ptr, 'e');
    if (r.ec == std::errc() && e < r.ptr) {
        const int count = e - buf <= 1 ? 1 : int(e - buf) - 1;  // "d" or "d.ddd"
        if (count <= 15) {
            int exp = 0;
            std::from_chars(e + (e[1] == '+' ? 2 : 1), r.ptr, exp);
            out[0] = buf[0];
            for (int k = 1; k < 15; ++k)
                out[k] = k < count ? buf[k + 1] : '0';
            return exp;
        }
    }
    r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 20);
    e = std::find(buf, r.ptr, 'e');
    if (r.ec == std::errc() && e - buf == 22 && std::memcmp(buf + 16, "500000", 6) != 0) {
        int exp = 0;
        std::from_chars(e + (e[1] == '+' ? 2 : 1), r.ptr, exp);
        out[0] = buf[0];
        std::memcpy(out + 1, buf + 2, 14);
        if (buf[16] >= '5') {
            int k = 14;
            for (; k >= 0 && out[k] == '9'; --k)
                out[k] = '0';
            if (k < 0) {
                out[0] = '1';
                ++exp;
            } else {
                ++out[k];
            }
        }
        return exp;
    }
    const QString q = QString::number(v, 'e', 14);  // d.dddddddddddddde±XX
    const qsizetype ePos = q.indexOf(QLatin1Char('e'));
    out[0] = char(q[0].unicode());
    for (int k = 1; k < 15; ++k)
        out[k] = char(q[k + 1].unicode());
    return q.mid(ePos + 1).toInt();
}

} // namespace

QString significantText(double value, int precision, QChar point)
{
    // The shortest digits that read back as the value are its digits rounded to 15 or
    // fewer places when there are no more of them than that (as in significantDigits):
    // every amount is written from them, without the long division of exact rounding.
    if (precision >= 1 && precision <= 15 && std::isfinite(value) && value != 0) {
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
        const char *p = buf;
        const bool negative = *p == '-';
        if (negative)
            ++p;
        char digits[20];
        int n = 0;
        for (; p < r.ptr && *p != 'e' && n < 20; ++p)
            if (*p != '.')
                digits[n++] = *p;
        int exp = 0;
        if (r.ec == std::errc() && p < r.ptr && n <= precision &&
            std::from_chars(p + (p[1] == '+' ? 2 : 1), r.ptr, exp).ec == std::errc() && exp >= -4 && exp < precision) {
            char16_t out[40];
            int k = 0;
            if (negative)
                out[k++] = u'-';
            if (exp < 0) {
                out[k++] = u'0';
                out[k++] = point.unicode();
                for (int i = 0; i < -exp - 1; ++i)
                    out[k++] = u'0';
                for (int i = 0; i < n; ++i)
                    out[k++] = char16_t(digits[i]);
            } else {
                for (int i = 0; i <= exp; ++i)
                    out[k++] = i < n ? char16_t(digits[i]) : u'0';
                if (n > exp + 1)
                    out[k++] = point.unicode();
                for (int i = exp + 1; i < n; ++i)
                    out[k++] = char16_t(digits[i]);
            }
            return QString(reinterpret_cast<const QChar *>(out), k);
        }
    }
    QString s = QString::number(value, 'g', precision);
    if (point != QLatin1Char('.'))
        s.replace(QLatin1Char('.'), point);
    return s;
}

namespace {

using DigitText = QVarLengthArray<char, 48>;

// The decimal digits of |v| rounded half away from zero to `decimals` places, taken
// from its 15 significant digits as VB does: the integer digits (no leading zeros) and
// exactly `decimals` fraction digits.
void decimalDigits(double v, int decimals, DigitText *intDigits, DigitText *fracDigits)
{
    v = std::fabs(v);
    intDigits->clear();
    fracDigits->clear();
    if (v == 0 || !std::isfinite(v)) {
        fracDigits->resize(decimals);
        std::fill(fracDigits->begin(), fracDigits->end(), '0');
        return;
    }
    char sig[15];
    const int exp = significantDigits(v, sig);
    int point = exp + 1;  // digits before the decimal point
    DigitText digits;
    if (point < 0) {
        digits.resize(-point);
        std::fill(digits.begin(), digits.end(), '0');
        point = 0;
    }
    digits.append(sig, 15);
    while (digits.size() < point + decimals + 1)
        digits.append('0');
    DigitText kept(digits.begin(), digits.begin() + point + decimals);
    if (digits[point + decimals] >= '5') {
        qsizetype k = kept.size() - 1;
        for (; k >= 0 && kept[k] == '9'; --k)
            kept[k] = '0';
        if (k >= 0) {
            ++kept[k];
        } else {
            kept.insert(kept.cbegin(), '1');
            ++point;
        }
    }
    qsizetype lead = 0;
    while (lead < point && kept[lead] == '0')
        ++lead;
    intDigits->append(kept.constData() + lead, point - lead);
    fracDigits->append(kept.constData() + point, kept.size() - point);
}

void decimalDigits(double v, int decimals, QString *intDigits, QString *fracDigits)
{
    DigitText i, f;
    decimalDigits(v, decimals, &i, &f);
    *intDigits = QString::fromLatin1(i.constData(), i.size());
    *fracDigits = QString::fromLatin1(f.constData(), f.size());
}

// The patterns of digits alone ("0.00", "#0.00", "0", "#.##"), with blanks among the
// integer placeholders ("### ### ##0.00"): one section, at most one point, nothing else.
// These are the patterns of list cells and printed amounts, written for every figure,
// so they skip the general walk below (and give what it gives).
bool formatDigitsOnly(double value, const QString &pattern, QString *out)
{
    const qsizetype n = pattern.size();
    if (n == 0 || n > 40)
        return false;
    char kinds[40];
    int intPlaceholders = 0, decimals = 0;
    bool seenPoint = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = pattern[i].unicode();
        if (c == u'0' || c == u'#') {
            kinds[i] = char(c);
            (seenPoint ? decimals : intPlaceholders) += 1;
        } else if (c == u'.' && !seenPoint) {
            kinds[i] = '.';
            seenPoint = true;
        } else if (c == u' ' && !seenPoint) {
            kinds[i] = ' ';
        } else {
            return false;
        }
    }
    if (intPlaceholders + decimals == 0)
        return false;
    DigitText intDigits, fracDigits;
    decimalDigits(value, decimals, &intDigits, &fracDigits);
    bool allZero = intDigits.isEmpty();
    for (char d : fracDigits)
        allZero = allZero && d == '0';
    const bool negative = value < 0 && !allZero;

    QVarLengthArray<char16_t, 64> text;
    // Each integer placeholder takes a digit from the right, the leftmost all the rest;
    // one without a digit shows "0" for a 0 and nothing for a #. A blank is written as it is.
    const qsizetype nd = intDigits.size();
    int placeholder = 0;
    qsizetype firstDigit = -1;
    for (qsizetype i = 0; i < n && kinds[i] != '.'; ++i) {
        if (kinds[i] == ' ') {
            text.append(u' ');
            continue;
        }
        const int fromRight = intPlaceholders - 1 - placeholder;  // its digit, counted from the right
        const qsizetype before = text.size();
        if (placeholder == 0 && nd > intPlaceholders) {
            for (qsizetype k = 0; k < nd - intPlaceholders + 1; ++k)
                text.append(char16_t(intDigits[k]));
        } else if (fromRight < nd) {
            text.append(char16_t(intDigits[nd - 1 - fromRight]));
        } else if (kinds[i] == '0') {
            text.append(u'0');
        }
        if (firstDigit < 0 && text.size() > before)
            firstDigit = before;
        ++placeholder;
    }
    // The minus stands before the first digit, after leading blanks; with no integer
    // digit shown ("#.00"), before the decimal part.
    if (negative)
        text.insert(firstDigit < 0 ? text.size() : firstDigit, u'-');
    if (seenPoint) {
        // Trailing zeros under "#" are dropped.
        int show = decimals;
        for (qsizetype i = n - 1; i >= 0 && kinds[i] == '#' && show > 0 && fracDigits[show - 1] == '0'; --i)
            --show;
        text.append(regional().decimalSeparator().unicode());
        for (int k = 0; k < show; ++k)
            text.append(char16_t(fracDigits[k]));
    }
    *out = QString(reinterpret_cast<const QChar *>(text.constData()), text.size());
    return true;
}

struct Item {
    enum Kind { Zero, Hash, Point, Literal } kind;
    QString text;
};

QString formatSection(double value, const QString &section, bool showSign)
{
    std::vector<Item> intItems, fracItems;
    bool seenPoint = false, grouping = false, percent = false, anyPlaceholder = false;
    QString afterInt;  // literals that follow the integer placeholders (when grouping)
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        std::vector<Item> &target = seenPoint ? fracItems : intItems;
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            target.push_back({c == QLatin1Char('0') ? Item::Zero : Item::Hash, {}});
            anyPlaceholder = true;
        } else if (c == QLatin1Char('.') && !seenPoint) {
            seenPoint = true;
        } else if (c == QLatin1Char(',')) {
            if (!seenPoint)
                grouping = true;
        } else if (c == QLatin1Char('%')) {
            percent = true;
            target.push_back({Item::Literal, QStringLiteral("%")});
        } else if (c == QLatin1Char('\\') && i + 1 < section.size()) {
            target.push_back({Item::Literal, QString(section[++i])});
        } else if (c == QLatin1Char('"')) {
            const qsizetype end = section.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype stop = end < 0 ? section.size() : end;
            target.push_back({Item::Literal, section.mid(i + 1, stop - i - 1)});
            i = stop;
        } else {
            target.push_back({Item::Literal, QString(c)});
        }
    }
    if (!anyPlaceholder) {
        // A pattern of literals only.
        QString s;
        for (const Item &it : intItems) s += it.text;
        for (const Item &it : fracItems) s += it.text;
        return s;
    }
    if (percent)
        value *= 100;
    int decimals = 0;
    for (const Item &it : fracItems)
        if (it.kind != Item::Literal)
            ++decimals;
    QString intDigits, fracDigits;
    decimalDigits(value, decimals, &intDigits, &fracDigits);
    const bool negative = showSign && value < 0 && !(intDigits.isEmpty() && fracDigits.count(QLatin1Char('0')) == fracDigits.size());
    const RegionalSettings &reg = regional();

    // The integer part, right to left: each placeholder takes a digit, the leftmost all the rest.
    int placeholders = 0, zeros = 0;
    for (const Item &it : intItems)
        if (it.kind != Item::Literal) {
            ++placeholders;
            if (it.kind == Item::Zero)
                ++zeros;
        }
    QString intOut;
    if (grouping) {
        // Digits grouped by three; literals before the first placeholder lead, the others follow.
        QString d = intDigits;
        if (d.size() < zeros)
            d.prepend(QString(zeros - d.size(), QLatin1Char('0')));
        QString grouped;
        for (qsizetype k = 0; k < d.size(); ++k) {
            if (k && (d.size() - k) % 3 == 0)
                grouped += reg.thousandsSeparator();
            grouped += d[k];
        }
        QString lead, trail;
        bool seen = false;
        for (const Item &it : intItems) {
            if (it.kind != Item::Literal) seen = true;
            else (seen ? trail : lead) += it.text;
        }
        intOut = lead + (negative ? QStringLiteral("-") : QString()) + grouped + trail;
    } else {
        qsizetype remaining = intDigits.size();
        int seenPlaceholders = 0;
        QString rev;  // built right to left
        bool signPlaced = !negative;
        for (auto it = intItems.rbegin(); it != intItems.rend(); ++it) {
            if (it->kind == Item::Literal) {
                QString lit = it->text;
                std::reverse(lit.begin(), lit.end());
                rev += lit;
                continue;
            }
            ++seenPlaceholders;
            const bool leftmost = seenPlaceholders == placeholders;
            if (leftmost) {
                if (remaining > 0) {
                    QString all = intDigits.left(remaining);
                    std::reverse(all.begin(), all.end());
                    rev += all;
                    remaining = 0;
                } else if (it->kind == Item::Zero) {
                    rev += QLatin1Char('0');
                }
            } else if (remaining > 0) {
                rev += intDigits[--remaining];
            } else if (it->kind == Item::Zero) {
                rev += QLatin1Char('0');
            }
        }
        std::reverse(rev.begin(), rev.end());
        intOut = rev;
        if (!signPlaced) {
            // The minus goes before the first digit (after leading literals such as blanks).
            qsizetype k = 0;
            while (k < intOut.size() && !intOut[k].isDigit())
                ++k;
            if (k == intOut.size()) {
                // No integer digit shown ("#.00"): before the decimal part.
                intOut += QLatin1Char('-');
            } else {
                intOut.insert(k, QLatin1Char('-'));
            }
        }
    }

    QString out = intOut;
    if (seenPoint) {
        // Trailing zeros under "#" are dropped.
        int show = decimals;
        {
            int k = int(fracItems.size()) - 1, digit = decimals - 1;
            for (; k >= 0; --k) {
                if (fracItems[size_t(k)].kind == Item::Literal)
                    continue;
                if (fracItems[size_t(k)].kind == Item::Hash && fracDigits[digit] == QLatin1Char('0') && show == digit + 1) {
                    --show;
                    --digit;
                    continue;
                }
                break;
            }
        }
        out += reg.decimalSeparator();
        int digit = 0;
        for (const Item &it : fracItems) {
            if (it.kind == Item::Literal) {
                out += it.text;
                continue;
            }
            if (digit < show)
                out += fracDigits[digit];
            ++digit;
        }
    }
    return out;
}

const char *const kMonths[] = {"leden", "únor", "březen", "duben", "květen", "červen",
                               "červenec", "srpen", "září", "říjen", "listopad", "prosinec"};
const char *const kMonthsShort[] = {"led", "úno", "bře", "dub", "kvě", "čvn", "čvc", "srp", "zář", "říj", "lis", "pro"};
const char *const kDays[] = {"pondělí", "úterý", "středa", "čtvrtek", "pátek", "sobota", "neděle"};
const char *const kDaysShort[] = {"po", "út", "st", "čt", "pá", "so", "ne"};

QString namedDate(const QString &p)
{
    const QString w = p.toLower();
    if (w == QLatin1String("short date")) return QStringLiteral("dd.mm.yyyy");
    if (w == QLatin1String("medium date")) return QStringLiteral("dd.mmm.yy");
    if (w == QLatin1String("long date")) return QStringLiteral("d. mmmm yyyy");
    if (w == QLatin1String("short time")) return QStringLiteral("hh:nn");
    if (w == QLatin1String("medium time")) return QStringLiteral("hh:nn AM/PM");
    if (w == QLatin1String("long time")) return QStringLiteral("h:nn:ss");
    return {};
}

// The patterns of day, month and year alone with separators ("dd.mm.yyyy", "d/m/yyyy",
// "dd.mm.yy", "yyyymmdd"), those of every printed and exported date: written at once,
// with what the walk below gives them.
bool formatDayMonthYear(double oleDate, const QString &pattern, QString *out)
{
    const qsizetype n = pattern.size();
    if (n == 0 || n > 24)
        return false;
    char16_t text[48];
    int k = 0;
    QDate d;
    for (qsizetype i = 0; i < n;) {
        const char16_t c = pattern[i].unicode();
        const char16_t lc = (c >= u'A' && c <= u'Z') ? char16_t(c | 0x20) : c;
        if (lc == u'd' || lc == u'm' || lc == u'y') {
            qsizetype run = 1;
            while (i + run < n && (pattern[i + run].unicode() | 0x20) == lc)
                ++run;
            if (!d.isValid()) {
                d = dateTimeFromOleDate(oleDate).date();
                if (!d.isValid() || d.year() < 0 || d.year() > 9999)
                    return false;
            }
            int value = 0, digits = 0;
            if (lc == u'd' && run <= 2)
                value = d.day(), digits = int(run);
            else if (lc == u'm' && run <= 2)
                value = d.month(), digits = int(run);
            else if (lc == u'y' && (run == 2 || run == 4))
                value = run == 2 ? d.year() % 100 : d.year(), digits = int(run);
            else
                return false;
            // "d" and "m" without a leading zero; the others to their width.
            if (digits == 1 && value >= 10)
                digits = 2;
            for (int p = digits - 1, v = value; p >= 0; --p, v /= 10)
                text[k + p] = char16_t(u'0' + v % 10);
            k += digits;
            i += run;
            continue;
        }
        if (c == u'/')
            text[k++] = u'.';
        else if (c == u'.' || c == u'-' || c == u' ' || c == u',')
            text[k++] = c;
        else
            return false;
        ++i;
    }
    *out = QString(reinterpret_cast<const QChar *>(text), k);
    return true;
}

bool isDatePattern(const QString &pattern)
{
    // Every named pattern and every date letter is an ASCII letter: a number pattern
    // without one is known at a glance.
    {
        bool letter = false;
        for (const QChar c : pattern) {
            const char16_t u = c.unicode();
            if ((u | 0x20) >= u'a' && (u | 0x20) <= u'z') {
                letter = true;
                break;
            }
        }
        if (!letter)
            return false;
    }
    if (!namedDate(pattern).isEmpty() || pattern.compare(QLatin1String("general date"), Qt::CaseInsensitive) == 0)
        return true;
    bool quote = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('"')) { quote = !quote; continue; }
        if (quote) continue;
        if (c == QLatin1Char('\\')) { ++i; continue; }
        switch (c.toLower().unicode()) {
        case 'd': case 'm': case 'y': case 'h': case 'n': case 's': case 'w': case 'q': case 'c':
            return true;
        default: break;
        }
    }
    return false;
}

} // namespace

QString vbFormatNumber(double value, const QString &pattern)
{
    if (pattern.isEmpty())
        return vbNumberText(value);
    QString fast;
    if (formatDigitsOnly(value, pattern, &fast))
        return fast;
    if (pattern.compare(QLatin1String("general number"), Qt::CaseInsensitive) == 0)
        return vbNumberText(value);
    const QString named = namedNumber(pattern);
    const QStringList parts = sections(named.isEmpty() ? pattern : named);
    if (value < 0 && parts.size() > 1 && !parts[1].isEmpty())
        return formatSection(-value, parts[1], false);
    if (value == 0 && parts.size() > 2 && !parts[2].isEmpty())
        return formatSection(0, parts[2], false);
    return formatSection(value, parts[0], true);
}

QString vbFormatDate(double oleDate, const QString &patternIn)
{
    if (patternIn.isEmpty() || patternIn.compare(QLatin1String("general date"), Qt::CaseInsensitive) == 0)
        return Variant::date(oleDate).cstr();
    QString fast;
    if (formatDayMonthYear(oleDate, patternIn, &fast))
        return fast;
    const QString named = namedDate(patternIn);
    const QString pattern = named.isEmpty() ? patternIn : named;
    const QDateTime dt = dateTimeFromOleDate(oleDate);
    const QDate d = dt.date();
    const QTime t = dt.time();
    QString out;
    bool afterHour = false;  // an "m" right after an hour is minutes
    auto run = [&](qsizetype i, QChar c) {
        qsizetype n = 0;
        while (i + n < pattern.size() && pattern[i + n].toLower() == c)
            ++n;
        return n;
    };
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        const QChar lc = c.toLower();
        if (c == QLatin1Char('"')) {
            const qsizetype end = pattern.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            out += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (c == QLatin1Char('\\') && i + 1 < pattern.size()) {
            out += pattern[i + 1];
            i += 2;
            continue;
        }
        if (pattern.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            const bool upper = c.isUpper();
            const QString s = t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            out += upper ? s : s.toLower();
            i += 5;
            continue;
        }
        const qsizetype n = run(i, lc);
        switch (lc.unicode()) {
        case 'd':
            if (n == 1) out += QString::number(d.day());
            else if (n == 2) out += QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'));
            else if (n == 3) out += QString::fromUtf8(kDaysShort[d.dayOfWeek() - 1]);
            else if (n == 4) out += QString::fromUtf8(kDays[d.dayOfWeek() - 1]);
            else if (n == 5) out += vbFormatDate(std::floor(oleDate), QStringLiteral("dd.mm.yyyy"));
            else out += vbFormatDate(std::floor(oleDate), QStringLiteral("d. mmmm yyyy"));
            i += n;
            afterHour = false;
            continue;
        case 'm': {
            bool minutes = afterHour;
            if (!minutes) {
                // "m" followed by seconds is minutes too ("mm:ss")
                qsizetype k = i + n;
                while (k < pattern.size() && (pattern[k] == QLatin1Char(':') || pattern[k] == QLatin1Char(' ')))
                    ++k;
                minutes = k < pattern.size() && pattern[k].toLower() == QLatin1Char('s') && n <= 2;
            }
            if (minutes)
                out += n == 1 ? QString::number(t.minute()) : QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0'));
            else if (n == 1) out += QString::number(d.month());
            else if (n == 2) out += QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0'));
            else if (n == 3) out += QString::fromUtf8(kMonthsShort[d.month() - 1]);
            else out += QString::fromUtf8(kMonths[d.month() - 1]);
            i += n;
            afterHour = false;
            continue;
        }
        case 'y':
            if (n == 1 || n == 3) out += QString::number(d.dayOfYear());
            else if (n == 2) out += QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0'));
            else out += QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
            i += n;
            afterHour = false;
            continue;
        case 'h':
            out += n == 1 ? QString::number(t.hour()) : QStringLiteral("%1").arg(t.hour(), 2, 10, QLatin1Char('0'));
            i += n;
            afterHour = true;
            continue;
        case 'n':
            out += n == 1 ? QString::number(t.minute()) : QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0'));
            i += n;
            afterHour = false;
            continue;
        case 's':
            out += n == 1 ? QString::number(t.second()) : QStringLiteral("%1").arg(t.second(), 2, 10, QLatin1Char('0'));
            i += n;
            afterHour = false;
            continue;
        case 'w':
            if (n == 1) out += QString::number(d.dayOfWeek() % 7 + 1);
            else out += QString::number(d.weekNumber());
            i += n;
            continue;
        case 'q':
            out += QString::number((d.month() - 1) / 3 + 1);
            i += n;
            continue;
        case 'c':
            out += Variant::date(oleDate).cstr();
            i += n;
            continue;
        default:
            break;
        }
        if (c == QLatin1Char('/'))
            out += QLatin1Char('.');
        else
            out += c;
        if (c != QLatin1Char(':') && c != QLatin1Char(' '))
            afterHour = false;
        ++i;
    }
    return out;
}

QString vbFormat(const Variant &value, const QString &pattern)
{
    switch (value.type()) {
    case VarType::Empty: case VarType::Null:
        return {};
    case VarType::Date:
        if (pattern.isEmpty() || isDatePattern(pattern))
            return vbFormatDate(value.rawDouble(), pattern);
        return vbFormatNumber(value.rawDouble(), pattern);
    case VarType::String: {
        const QString &s = value.rawString();
        if (pattern.isEmpty())
            return s;
        bool ok = false;
        if (isDatePattern(pattern)) {
            const double d = parseRegionalDate(s, &ok);
            if (ok)
                return vbFormatDate(d, pattern);
        }
        const double n = parseRegionalNumber(s, &ok);
        if (ok)
            return isDatePattern(pattern) ? vbFormatDate(n, pattern) : vbFormatNumber(n, pattern);
        if (pattern == QLatin1String(">"))
            return s.toUpper();
        if (pattern == QLatin1String("<"))
            return s.toLower();
        return s;
    }
    default:
        break;
    }
    if (pattern.isEmpty())
        return value.cstr();
    const double d = value.type() == VarType::Currency ? Currency::fromRaw(value.rawInt()).toDouble() : value.toDouble();
    return isDatePattern(pattern) ? vbFormatDate(d, pattern) : vbFormatNumber(d, pattern);
}

} // namespace platform
