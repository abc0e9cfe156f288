#include "copyDates.h"

#include "common/modMain.h"

#include <algorithm>

namespace copyDates {

QString countWording(Unit unit, const QString &countText)
{
    const double n = modMain::LeadingNumber(countText);
    int form;
    if (n == 1)
        form = 0;
    else if (n >= 2 && n <= 4)
        form = 1;
    else if (n == 0 || n > 4)
        form = 2;
    else
        return QString();
    static const char *const kWords[3][3] = {
        {"den od data vystavení", "dny od data vystavení", "dnů od data vystavení"},
        {"týden od data vystavení", "týdny od data vystavení", "týdnů od data vystavení"},
        {"měsíc od data vystavení", "měsíce od data vystavení", "měsíců od data vystavení"},
    };
    return QString::fromUtf8(kWords[static_cast<int>(unit)][form]);
}

int existingDay(int year, int month, int day)
{
    day = std::clamp(day, 1, 31);
    while (day > 28 && !QDate::isValid(year, month, day))
        --day;
    return day;
}

namespace {

bool matches(int kind, const QDate &d)
{
    const int w = d.dayOfWeek();
    if (kind == 11)
        return w <= 5;
    if (kind == 12)
        return w >= 6;
    return w == kind;
}

} // namespace

QDate dayOfKind(int ordinal, int kind, QDate target, QDate fallback)
{
    const QDate first(target.year(), target.month(), 1);
    const QDate last = first.addDays(first.daysInMonth() - 1);
    const bool lastOne = ordinal > 98;
    if (!lastOne && (ordinal < 1 || ordinal > 4))
        return fallback;
    if (kind == 10)
        return lastOne ? last : first.addDays(ordinal - 1);
    if (kind != 11 && kind != 12 && (kind < 1 || kind > 7))
        return fallback;
    if (lastOne) {
        for (QDate d = last; d >= first; d = d.addDays(-1))
            if (matches(kind, d))
                return d;
        return fallback;
    }
    int seen = 0;
    for (QDate d = first; d <= last; d = d.addDays(1))
        if (matches(kind, d) && ++seen == ordinal)
            return d;
    return fallback;
}

QDate nextCopyDate(int ordinal, int kind, int month, int count, QDate base, QDate today)
{
    const QDate baseMonth(base.year(), base.month(), 1);
    if (month < 0)
        return dayOfKind(ordinal, kind, baseMonth.addMonths(count), base);
    if (month < 1 || month > 12)
        return base;
    const int year = month <= base.month() ? base.year() + 1 : base.year();
    QDate d = dayOfKind(ordinal, kind, QDate(year, month, 1), base);
    if (d.year() == today.year() && d <= today)
        d = dayOfKind(ordinal, kind, QDate(year + 1, month, 1), base);
    return d;
}

QDate weekRule(QDate base, int weeks, int weekday)
{
    const QDate d = base.addDays(7 * qint64(weeks));
    return d.addDays(weekday - d.dayOfWeek());
}

QDate monthRule(QDate base, int months, int &day)
{
    const QDate target = QDate(base.year(), base.month(), 1).addMonths(months);
    day = existingDay(target.year(), target.month(), day);
    return QDate(target.year(), target.month(), day);
}

QDate yearRule(QDate base, int month, int &day, QDate today)
{
    month = std::clamp(month, 1, 12);
    day = existingDay(base.year(), month, day);
    QDate d(base.year(), month, day);
    if (d <= today) {
        day = existingDay(base.year() + 1, month, day);
        d = QDate(base.year() + 1, month, day);
    }
    return d;
}

} // namespace copyDates
