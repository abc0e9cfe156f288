#include "modMain.h"

#include "platform/core/services.h"

#include <cmath>

namespace modMain {

namespace {

// A whole number within [lo, hi]: ASCII digits with an optional sign, ASCII blanks
// around allowed. Read by hand: every date-shaped text a statement writes comes here.
bool wholeNumber(QStringView part, int lo, int hi, int *out)
{
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || (c >= QChar(0x09) && c <= QChar(0x0d)); };
    qsizetype i = 0, n = part.size();
    while (i < n && blank(part[i]))
        ++i;
    while (n > i && blank(part[n - 1]))
        --n;
    const bool negative = i < n && part[i] == QLatin1Char('-');
    if (i < n && (negative || part[i] == QLatin1Char('+')))
        ++i;
    if (i == n)
        return false;
    qint64 v = 0;
    for (; i < n; ++i) {
        const char16_t d = part[i].unicode();
        if (d < u'0' || d > u'9')
            return false;
        // Past every bound a caller gives: out of range whatever digits follow.
        if (v > 1000000)
            v = 1000001;
        else
            v = v * 10 + (d - u'0');
    }
    if (negative)
        v = -v;
    if (v < lo || v > hi)
        return false;
    *out = int(v);
    return true;
}

// DateSerial with the overflow carried: month 13 is January of the next year, day 0
// the last day of the month before.
QDate dateSerial(int year, int month, int day, bool *ok)
{
    *ok = false;
    const int months = year * 12 + (month - 1);
    const int y = int(std::floor(months / 12.0));
    const int m = months - y * 12 + 1;
    if (y < 100 || y > 9999)
        return platform::zeroDate();
    const QDate d = QDate(y, m, 1).addDays(day - 1);
    if (!d.isValid() || d.year() < 100 || d.year() > 9999)
        return platform::zeroDate();
    *ok = true;
    return d;
}

int centuryRule(int year)
{
    const int c = platform::appClock().today().year() % 100 + 20;
    if (year < c)
        return year + 2000;
    if (year < 100)
        return year + 1900;
    return year;
}

} // namespace

QDate ParseDateDMY(const QString &text, bool *ok)
{
    if (ok)
        *ok = false;
    const QStringView t = QStringView(text).trimmed();
    if (t.isEmpty())
        return platform::zeroDate();
    const qsizetype p1 = t.indexOf(QLatin1Char('.'));
    const qsizetype p2 = p1 < 0 ? -1 : t.indexOf(QLatin1Char('.'), p1 + 1);
    if (p2 < 0)
        return platform::zeroDate();
    int day = 0, month = 0, year = 0;
    if (!wholeNumber(t.left(p1), 0, 255, &day) || !wholeNumber(t.mid(p1 + 1, p2 - p1 - 1), 0, 255, &month) ||
        !wholeNumber(t.mid(p2 + 1), -32768, 32767, &year))
        return platform::zeroDate();
    if (year < 100)
        year += 2000;
    bool good = false;
    const QDate d = dateSerial(year, month, day, &good);
    if (ok)
        *ok = good;
    return d;
}

QDate ParseDateDMY(const QString &text) { return ParseDateDMY(text, nullptr); }

QDateTime ParseDateTime(const QString &text)
{
    const QDateTime zero(platform::zeroDate(), QTime(0, 0));
    const QString t = text.trimmed();
    const qsizetype p1 = t.indexOf(QLatin1Char('.'));
    const qsizetype p2 = p1 < 0 ? -1 : t.indexOf(QLatin1Char('.'), p1 + 1);
    const qsizetype blank = p2 < 0 ? -1 : t.indexOf(QLatin1Char(' '), p2 + 1);
    if (blank < 0)
        return zero;
    bool ok = false;
    const QDate d = ParseDateDMY(t.left(blank), &ok);
    if (!ok)
        return zero;
    const qsizetype c1 = t.indexOf(QLatin1Char(':'), blank + 1);
    const qsizetype c2 = c1 < 0 ? -1 : t.indexOf(QLatin1Char(':'), c1 + 1);
    if (c2 < 0)
        return zero;
    int h = 0, m = 0, s = 0;
    if (!wholeNumber(t.mid(blank + 1, c1 - blank - 1), 0, 255, &h) ||
        !wholeNumber(t.mid(c1 + 1, c2 - c1 - 1), 0, 255, &m) || !wholeNumber(t.mid(c2 + 1), 0, 255, &s))
        return zero;
    return QDateTime(d, QTime(0, 0)).addSecs(qint64(h) * 3600 + qint64(m) * 60 + s);
}

QString FormatDateDMY(const QDate &date)
{
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    if (y >= 0 && y <= 9999) {
        // Written directly: the overviews write one for every row of a list.
        const char16_t text[10] = {char16_t(u'0' + d / 10), char16_t(u'0' + d % 10), u'.',
                                   char16_t(u'0' + m / 10), char16_t(u'0' + m % 10), u'.',
                                   char16_t(u'0' + y / 1000), char16_t(u'0' + y / 100 % 10),
                                   char16_t(u'0' + y / 10 % 10), char16_t(u'0' + y % 10)};
        return QString(reinterpret_cast<const QChar *>(text), 10);
    }
    return QStringLiteral("%1.%2.%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString NormalizeDateInput(const QString &input, bool shortYear)
{
    QString t = input;
    const auto step = [&t](const QString &from, const QString &to) {
        t.replace(from, to);
        t = t.trimmed();
    };
    step(QStringLiteral(","), QStringLiteral("."));
    step(QStringLiteral(" "), QStringLiteral("."));
    step(QStringLiteral("-"), QStringLiteral("."));
    step(QStringLiteral("/"), QStringLiteral("."));
    step(QStringLiteral(".."), QStringLiteral("."));
    // An empty text would go on with whatever split the tokenizer holds.
    if (t.isEmpty())
        return QString();

    if (LeadingNumber(t) > 2147483647.0)
        t = t.left(2);
    const int n = Variant(LeadingNumber(t)).clng();
    const bool allDigits = t == QString::number(n) || t == QLatin1Char('0') + QString::number(n);

    const QDate today = platform::appClock().today();
    int day = 0, month = 0, year = 0;
    if (allDigits) {
        const QString padded = t + QStringLiteral("        ");
        day = Variant(LeadingNumber(padded.mid(0, 2))).clng();
        month = Variant(LeadingNumber(padded.mid(2, 2))).clng();
        year = Variant(LeadingNumber(padded.mid(4, 4))).clng();
        const qsizetype len = t.size();
        if (day < 1 || day > 31)
            return QString();
        if (len <= 2) {
            month = today.month();
            year = today.year();
        } else {
            if (month < 1 || month > 12)
                return QString();
            year = len <= 4 ? today.year() : centuryRule(year);
        }
    } else {
        int count = 0;
        GetToken(t, QStringLiteral("."), count);
        count = 0;
        day = Variant(LeadingNumber(GetToken(QString(), QString(), count))).clng();
        count = 0;
        month = Variant(LeadingNumber(GetToken(QString(), QString(), count))).clng();
        count = 0;
        const QString third = GetToken(QString(), QString(), count);
        if (day > 31)
            day = 1;
        if (month > 12)
            month = 1;
        if (!third.isEmpty()) {
            year = Variant(LeadingNumber(third)).clng();
            if (year > 3000)
                year = 2000;
            year = centuryRule(year);
        } else {
            if (day == 0)
                return QString();
            year = today.year();
            if (month == 0)
                month = today.month();
        }
    }

    const QDate d = ParseDateDMY(QStringLiteral("%1.%2.%3").arg(day).arg(month).arg(year));
    QString result = shortYear ? d.toString(QStringLiteral("dd.MM.yy")) : FormatDateDMY(d);
    const QString regionalToday = today.toString(platform::regional().shortDateFormat());
    if (regionalToday.contains(QLatin1String(". ")))
        result.replace(QLatin1Char('.'), QLatin1String(". "));
    return result;
}

} // namespace modMain
