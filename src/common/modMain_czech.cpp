#include "modMain.h"

#include <cmath>

namespace modMain {

namespace {

struct Words {
    QString unit[20];
    QString tens[10];
    QString hundreds[5];  // 1 "sto", 2 "stě", 3 "sta", 4 "set"
    QString jeden, dve, tisic, tisice, milion, miliony, milionu, miliarda, miliardy, miliard, nula, minus, overRange;

    Words()
    {
        static const char *const units[20] = {"",        "jedna",    "dva",       "tři",      "čtyři",
                                              "pět",     "šest",     "sedm",      "osm",      "devět",
                                              "deset",   "jedenáct", "dvanáct",   "třináct",  "čtrnáct",
                                              "patnáct", "šestnáct", "sedmnáct",  "osmnáct",  "devatenáct"};
        static const char *const tensWords[10] = {"",         "",          "dvacet",   "třicet",    "čtyřicet",
                                                  "padesát",  "šedesát",   "sedmdesát", "osmdesát", "devadesát"};
        static const char *const hundredWords[5] = {"", "sto", "stě", "sta", "set"};
        for (int i = 1; i < 20; ++i)
            unit[i] = TranslateText(QString::fromUtf8(units[i]));
        for (int i = 2; i < 10; ++i)
            tens[i] = TranslateText(QString::fromUtf8(tensWords[i]));
        for (int i = 1; i < 5; ++i)
            hundreds[i] = TranslateText(QString::fromUtf8(hundredWords[i]));
        jeden = TranslateText(QStringLiteral("jeden"));
        dve = TranslateText(QStringLiteral("dvě"));
        tisic = TranslateText(QStringLiteral("tisíc"));
        tisice = TranslateText(QStringLiteral("tisíce"));
        milion = TranslateText(QStringLiteral("milion"));
        miliony = TranslateText(QStringLiteral("miliony"));
        milionu = TranslateText(QStringLiteral("milionů"));
        miliarda = TranslateText(QStringLiteral("miliarda"));
        miliardy = TranslateText(QStringLiteral("miliardy"));
        miliard = TranslateText(QStringLiteral("miliard"));
        nula = TranslateText(QStringLiteral("nula"));
        minus = TranslateText(QStringLiteral("mínus"));
        overRange = TranslateText(QStringLiteral("???"));
    }
};

} // namespace

QString AmountInWords(double amount, const QString &currency)
{
    const Words w;  // built at every call, so a language file can replace single words
    const bool negative = amount < 0;
    const QString signPrefix = negative ? w.minus + QLatin1Char(' ') : QString();
    const double a = std::fabs(amount);
    if (a >= 1e12)
        return signPrefix + QLatin1Char(' ') + w.overRange;

    QString digits = InvariantNumberText(a);
    if (digits.contains(QLatin1Char('E')))  // a few millionths: nothing to say but zero
        digits = QStringLiteral("0");
    QString intDigits = digits, fraction;
    const qsizetype dot = digits.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        intDigits = digits.left(dot);
        fraction = digits.mid(dot + 1);
        if (fraction.size() == 1)
            fraction += QLatin1Char('0');
    }
    if (intDigits == QLatin1String("0"))
        return signPrefix + w.nula + QLatin1Char(' ') + currency;

    const bool belowOne = intDigits.isEmpty();
    if (belowOne)
        intDigits = QStringLiteral("000");
    while (intDigits.size() % 3)
        intDigits.prepend(QLatin1Char('0'));

    const bool usd = currency == QLatin1String("USD");
    QString result;
    const int groups = int(intDigits.size() / 3);
    for (int g = 1; g <= groups; ++g) {
        const QString grp = intDigits.mid(intDigits.size() - 3 * g, 3);
        const int h = grp.at(0).digitValue(), t = grp.at(1).digitValue(), u = grp.at(2).digitValue();
        const int tu = t * 10 + u;
        QString words;
        if (grp != QLatin1String("000")) {
            if (g > 4)
                return signPrefix + QLatin1Char(' ') + w.overRange;
            if (h == 1)
                words += w.hundreds[1];
            else if (h == 2)
                words += w.dve + w.hundreds[2];
            else if (h == 3 || h == 4)
                words += w.unit[h] + w.hundreds[3];
            else if (h >= 5)
                words += w.unit[h] + w.hundreds[4];
            if (tu != 0) {
                if (tu >= 10 && tu <= 19)
                    words += w.unit[tu];
                else if (u == 0)
                    words += w.tens[t];
                else if (tu == 1)
                    words += (g == 2 || g == 3 || usd) ? w.jeden : w.unit[1];
                else if (tu == 2 && g == 4)
                    words += w.dve;
                else
                    words += w.tens[t] + w.unit[u];
            }
            const bool twoToFour = tu >= 2 && tu <= 4;
            if (g == 2)
                words += twoToFour ? w.tisice : w.tisic;
            else if (g == 3)
                words += tu == 1 ? w.milion : (twoToFour ? w.miliony : w.milionu);
            else if (g == 4)
                words += tu == 1 ? w.miliarda : (twoToFour ? w.miliardy : w.miliard);
        }
        if (g == 1) {
            if (belowOne)
                words.prepend(w.nula);
            words += QLatin1Char(' ') + currency;
            if (!fraction.isEmpty())
                words += QStringLiteral(" ,") + fraction;
        }
        result.prepend(words);
    }
    return signPrefix + result;
}

quint8 CheckBankAccountNumber(const QString &part)
{
    static const int weights[10] = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
    const QString t = part.trimmed();
    if (t.isEmpty())
        return 2;
    int k = 0, sum = 0;
    for (qsizetype i = t.size() - 1; i >= 0; --i) {
        const QChar c = t.at(i);
        if (c == QLatin1Char('-'))
            continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 4;
        if (k == 10)
            return 1;
        sum += c.digitValue() * weights[k++];
    }
    return sum % 11 == 0 ? 0 : 8;
}

QDate EasterSunday(int year)
{
    const int a = year % 19, b = year % 4, c = year % 7;
    const int d = (19 * a + 24) % 30;
    const int e = (2 * b + 4 * c + 6 * d + 5) % 7;
    const int x = d + e - 9;
    if (d == 28 && e == 6 && a > 10 && x == 25)
        return QDate(year, 4, 18);
    if (x >= 1 && x <= 25)
        return QDate(year, 4, x);
    if (x > 25)
        return QDate(year, 4, x - 7);
    return QDate(year, 3, 22 + d + e);
}

bool IsPublicHoliday(const QDate &date)
{
    static const int fixed[][2] = {{1, 1},  {1, 5},   {8, 5},   {5, 7},   {6, 7},   {28, 9},
                                   {28, 10}, {17, 11}, {24, 12}, {25, 12}, {26, 12}};
    for (const auto &f : fixed)
        if (date.day() == f[0] && date.month() == f[1])
            return true;
    const QDate easter = EasterSunday(date.year());
    if (date == easter.addDays(1))
        return true;
    // Good Friday has been a public holiday since 2016.
    return date.year() >= 2016 && date == easter.addDays(-2);
}

bool IsPublicHoliday(const QDateTime &dateTime) { return IsPublicHoliday(dateTime.date()); }

} // namespace modMain
