#include "modMain.h"
#include "modMain_sql.h"

#include "platform/db/jetsql.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace modMain {

namespace {

[[noreturn]] void conversionError(int varType)
{
    throw platform::VbError(kSqlConversionError,
                            QStringLiteral("Data nelze konvertovat do SQL ( VarType=%1 )").arg(varType),
                            QStringLiteral("Lib.CSQL"));
}

QString dateLiteral(const QDate &d)
{
    // #m/d/yyyy#, written in one piece.
    char buf[48];
    char *w = buf;
    *w++ = '#';
    for (const int part : {d.month(), d.day(), d.year()}) {
        w = std::to_chars(w, buf + sizeof buf, part).ptr;
        *w++ = '/';
    }
    w[-1] = '#';
    return QString::fromLatin1(buf, w - buf);
}

void appendTextLiteral(QString &out, const QString &text, bool keepTabs, bool keepCrLf)
{
    // A text with none of the characters changed below is only quoted. Read through a
    // view: a loop over a QString itself detaches it, copying a shared text.
    bool plain = true;
    for (const QChar c : QStringView(text)) {
        const char16_t u = c.unicode();
        if (u == u'\'' || u == u'|' || u == u'\t' || u == u'\r') {
            plain = false;
            break;
        }
    }
    if (plain) {
        out += QLatin1Char('\'');
        out += text;
        out += QLatin1Char('\'');
        return;
    }
    QString s = text;
    if (!keepTabs)
        s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    if (!keepCrLf)
        s.remove(QStringLiteral("\r\n"));
    if (IsWindowsXP() || IsWindowsNT())
        s.replace(QLatin1Char('|'), QLatin1Char(' '));
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    out += QLatin1Char('\'');
    out += s;
    out += QLatin1Char('\'');
}

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// [+-]?(digits[.digits] | .digits)([eE][+-]?digits)?, ASCII digits, one final line
// feed allowed (as "$" of the pattern this replaced allowed it). Read by hand: a save
// of a thousand lines asks it of every number it writes.
bool isPlainNumber(QStringView s)
{
    qsizetype i = 0;
    qsizetype n = s.size();
    if (n > 0 && s.at(n - 1) == QLatin1Char('\n'))
        --n;
    const auto digits = [&] {
        const qsizetype from = i;
        while (i < n && isAsciiDigit(s.at(i)))
            ++i;
        return i - from;
    };
    if (i < n && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-')))
        ++i;
    const qsizetype whole = digits();
    qsizetype fraction = 0;
    if (i < n && s.at(i) == QLatin1Char('.')) {
        ++i;
        fraction = digits();
    }
    if (whole == 0 && fraction == 0)
        return false;
    if (i < n && (s.at(i) == QLatin1Char('e') || s.at(i) == QLatin1Char('E'))) {
        ++i;
        if (i < n && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-')))
            ++i;
        if (digits() == 0)
            return false;
    }
    return i == n;
}

// The text with blanks and no-break spaces left out and a comma as the point, written
// at w (room for the whole text); the end of what was written.
QChar *writePlainNumber(QStringView text, QChar *w)
{
    for (const QChar c : text)
        if (c == QLatin1Char(','))
            *w++ = QLatin1Char('.');
        else if (c != QLatin1Char(' ') && c != QChar(0x00A0))
            *w++ = c;
    return w;
}

void appendNumericText(QString &out, const QString &text)
{
    const qsizetype from = out.size();
    out.resize(from + text.size());
    QChar *const start = out.data() + from;
    out.truncate(writePlainNumber(text, start) - out.constData());
    if (out.size() == from) {
        out += QLatin1Char('0');
        return;
    }
    if (!isPlainNumber(QStringView(out).mid(from))) {
        out.truncate(from);
        conversionError(int(platform::VarType::String));
    }
}

// The text InvariantNumberText writes for a number of up to 15 digits with at most 4
// decimals, written from those digits: the double nearest to m / 10^k (both exact) is
// the value, so its 15 significant digits are m's. Most numbers a save writes are such.
bool shortDecimalText(double v, QString &out)
{
    static constexpr double tens[] = {1e0, 1e1, 1e2, 1e3, 1e4};
    if (!(std::fabs(v) < 1e11) || v == 0)
        return false;
    for (int k = 0; k < 5; ++k) {
        const double m = std::nearbyint(v * tens[k]);
        if (m / tens[k] != v)
            continue;
        quint64 u = quint64(std::fabs(m));
        int places = k;
        while (places > 0 && u % 10 == 0) {
            u /= 10;
            --places;
        }
        char buf[24];
        char *const end = buf + sizeof buf;
        char *p = end;
        for (int i = 0; i < places; ++i) {
            *--p = char('0' + u % 10);
            u /= 10;
        }
        if (places)
            *--p = '.';
        if (u || !places)  // "0.5" is written ".5"
            do {
                *--p = char('0' + u % 10);
                u /= 10;
            } while (u);
        if (m < 0)
            *--p = '-';
        out = QString::fromLatin1(p, end - p);
        return true;
    }
    return false;
}

} // namespace

QString PlainNumberText(const QString &text, bool *ok)
{
    // Blanks and no-break spaces go, a comma becomes the point: in one pass, and only
    // when the text has one of them.
    const QStringView v(text);
    const auto changed = [](QChar c) { return c == QLatin1Char(' ') || c == QChar(0x00A0) || c == QLatin1Char(','); };
    QString s;
    if (std::none_of(v.begin(), v.end(), changed)) {
        s = text;
    } else {
        s.resize(text.size());
        s.truncate(writePlainNumber(v, s.data()) - s.constData());
    }
    *ok = isPlainNumber(s);
    return s;
}

void AppendSqlLiteral(QString &out, const QString &text, bool bNumericText, bool bKeepTabs, bool bKeepCrLf)
{
    if (text.size() == 10 && text.at(2) == QLatin1Char('.') && text.at(5) == QLatin1Char('.')) {
        bool ok = false;
        const QDate d = ParseDateDMY(text, &ok);
        if (ok) {
            out += platform::db::dateShapedLiteral(text, d);
            return;
        }
    }
    if (bNumericText)
        appendNumericText(out, text);
    else
        appendTextLiteral(out, text, bKeepTabs, bKeepCrLf);
}

QString ToSqlLiteral(const Variant &value, bool bNumericText, bool bKeepTabs, bool bKeepCrLf)
{
    using platform::VarType;
    if (value.isString()) {
        QString out;
        out.reserve(value.rawString().size() + 2);
        AppendSqlLiteral(out, value.rawString(), bNumericText, bKeepTabs, bKeepCrLf);
        return out;
    }
    switch (value.type()) {
    case VarType::Empty:
        return QStringLiteral("''");
    case VarType::Null:
        return QStringLiteral("null");
    case VarType::Integer:
    case VarType::Long:
    case VarType::Byte:
        return QString::number(value.rawInt());
    case VarType::Single:
        return InvariantNumberText(value.rawDouble(), true);
    case VarType::Double:
    case VarType::Decimal: {
        QString text;
        if (shortDecimalText(value.rawDouble(), text))
            return text;
        return InvariantNumberText(value.rawDouble());
    }
    case VarType::Currency:
        return WithoutLeadingZero(platform::Currency::fromRaw(value.rawInt()).toInvariantString());
    case VarType::Date:
        return dateLiteral(value.toDate());
    case VarType::Boolean:
        return value.rawInt() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        conversionError(value.vbType());
    }
}

} // namespace modMain
