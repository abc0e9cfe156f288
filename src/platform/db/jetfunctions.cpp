#include "jetsql.h"

#include "jetsql_text.h"
#include "platform/core/services.h"
#include "platform/core/vbformat.h"

#include <sqlite3.h>

#include <cmath>

namespace platform::db {

namespace {

// ---- values in and out

Variant fromInteger(sqlite3_int64 i, int hint)
{
    switch (JetType(hint)) {
    case JetType::Boolean: return Variant(i != 0);
    case JetType::Date: return Variant::date(double(i));
    case JetType::Currency: return Variant(Currency::fromInt(i));
    default: break;
    }
    if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max())
        return Variant(int(i));
    return Variant(double(i));
}

Variant fromReal(double d, int hint)
{
    switch (JetType(hint)) {
    case JetType::Date: return Variant::date(d);
    case JetType::Currency: return Variant(Currency::fromDouble(d));
    case JetType::Single: return Variant::single(float(d));
    case JetType::Boolean: return Variant(d != 0);
    default: return Variant(d);
    }
}

Variant fromSqlite(sqlite3_value *v, int hint = 0)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return Variant::null();
    case SQLITE_INTEGER:
        return fromInteger(sqlite3_value_int64(v), hint);
    case SQLITE_FLOAT:
        return fromReal(sqlite3_value_double(v), hint);
    default: {
        const char *t = reinterpret_cast<const char *>(sqlite3_value_text(v));
        return Variant(QString::fromUtf8(t, sqlite3_value_bytes(v)));
    }
    }
}

QString textOf(sqlite3_value *v)
{
    const char *t = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return QString::fromUtf8(t, sqlite3_value_bytes(v));
}

void resultText(sqlite3_context *ctx, const QString &s)
{
    const QByteArray u = s.toUtf8();
    sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

void result(sqlite3_context *ctx, const Variant &v)
{
    switch (v.type()) {
    case VarType::Empty: case VarType::Null: sqlite3_result_null(ctx); return;
    case VarType::String: resultText(ctx, v.rawString()); return;
    case VarType::Boolean: case VarType::Byte: case VarType::Integer: case VarType::Long:
        sqlite3_result_int64(ctx, v.rawInt());
        return;
    case VarType::Currency: sqlite3_result_double(ctx, Currency::fromRaw(v.rawInt()).toDouble()); return;
    case VarType::Single: case VarType::Double: case VarType::Decimal: case VarType::Date:
        sqlite3_result_double(ctx, v.rawDouble());
        return;
    }
}

void resultNumber(sqlite3_context *ctx, double d)
{
    if (std::trunc(d) == d && std::fabs(d) < 9.0e15)
        sqlite3_result_int64(ctx, sqlite3_int64(d));
    else
        sqlite3_result_double(ctx, d);
}

void fail(sqlite3_context *ctx, int number, const QString &text)
{
    const QByteArray m = (QStringLiteral("jet:%1:").arg(number) + text).toUtf8();
    sqlite3_result_error(ctx, m.constData(), int(m.size()));
}

[[noreturn]] void invalidCall() { throw VbError(5, QStringLiteral("Neplatné volání procedury nebo neplatný argument")); }
[[noreturn]] void nullUse() { throw VbError(vberr::InvalidUse, QStringLiteral("Neplatné použití hodnoty Null")); }
[[noreturn]] void mismatch() { throw VbError(vberr::TypeMismatch, QStringLiteral("Neslučitelné typy")); }

bool anyNull(int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    return false;
}

double number(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: nullUse();
    case SQLITE_INTEGER: case SQLITE_FLOAT: return sqlite3_value_double(v);
    default: {
        bool ok = false;
        const double d = parseRegionalNumber(textOf(v), &ok);
        if (!ok)
            mismatch();
        return d;
    }
    }
}

long long whole(sqlite3_value *v) { return (long long)roundHalfEven(number(v), 0); }

// A date argument: a day number, or a text read as a regional date or a number.
double dateArg(sqlite3_value *v)
{
    if (sqlite3_value_type(v) == SQLITE_TEXT) {
        bool ok = false;
        const QString s = textOf(v);
        const double d = parseRegionalDate(s, &ok);
        if (ok)
            return d;
        const double n = parseRegionalNumber(s, &ok);
        if (ok)
            return n;
        mismatch();
    }
    return number(v);
}

double oleFrom(const QDate &d, double frac = 0) { return oleDateFromDate(d) + frac; }

// ---- the functions

using Body = void (*)(sqlite3_context *, int, sqlite3_value **);

template <Body body>
void guarded(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    try {
        body(ctx, argc, argv);
    } catch (const VbError &e) {
        fail(ctx, e.number(), e.description());
    } catch (const std::exception &e) {
        fail(ctx, jeterr::Unknown, QString::fromUtf8(e.what()));
    }
}

// VB's Val: the leading number of the text, blanks skipped, "." the decimal point.
double vbVal(const QString &s)
{
    QString digits;
    digits.reserve(s.size());
    qsizetype i = 0;
    auto skip = [&] {
        while (i < s.size() && (s[i] == QLatin1Char(' ') || s[i] == QLatin1Char('\t') || s[i] == QLatin1Char('\n')
                                || s[i] == QLatin1Char('\r')))
            ++i;
    };
    skip();
    if (i + 1 < s.size() && s[i] == QLatin1Char('&')) {
        const QChar k = s[i + 1].toUpper();
        const int base = k == QLatin1Char('H') ? 16 : k == QLatin1Char('O') ? 8 : 0;
        if (base) {
            i += 2;
            long long v = 0;
            for (; i < s.size(); ++i) {
                const int d = s[i].isDigit() ? s[i].digitValue()
                              : (base == 16 && s[i].toUpper() >= QLatin1Char('A') && s[i].toUpper() <= QLatin1Char('F'))
                                  ? s[i].toUpper().unicode() - 'A' + 10 : -1;
                if (d < 0 || d >= base)
                    break;
                v = v * base + d;
            }
            return double(v);
        }
    }
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) {
        digits += s[i++];
        skip();
    }
    bool any = false, point = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c.isDigit() && c.unicode() < 128) { digits += c; any = true; }
        else if (c == QLatin1Char('.') && !point) { digits += c; point = true; }
        else if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) continue;
        else break;
    }
    if (any && i < s.size() && (s[i].toUpper() == QLatin1Char('E') || s[i].toUpper() == QLatin1Char('D'))) {
        qsizetype j = i + 1;
        QString exp = QStringLiteral("e");
        if (j < s.size() && (s[j] == QLatin1Char('-') || s[j] == QLatin1Char('+')))
            exp += s[j++];
        bool expDigits = false;
        while (j < s.size() && s[j].isDigit() && s[j].unicode() < 128) {
            exp += s[j++];
            expDigits = true;
        }
        if (expDigits)
            digits += exp;
    }
    if (!any)
        return 0;
    return digits.toDouble();
}

void fVal(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // Val(Null) gives Null rather than failing the whole query.
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_INTEGER: sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0])); return;
    case SQLITE_FLOAT: sqlite3_result_double(ctx, sqlite3_value_double(argv[0])); return;
    default: {
        const double d = vbVal(textOf(argv[0]));
        sqlite3_result_double(ctx, d);
    }
    }
}

void fStr(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const double d = number(argv[0]);
    QString s = vbNumberText(d);
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    if (d >= 0)
        s.prepend(QLatin1Char(' '));
    resultText(ctx, s);
}

void fMid(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const long long start = whole(argv[1]);
    if (start < 1)
        invalidCall();
    const QString s = textOf(argv[0]);
    long long len = s.size();
    if (argc > 2) {
        len = whole(argv[2]);
        if (len < 0)
            invalidCall();
    }
    resultText(ctx, start > s.size() ? QString() : s.mid(qsizetype(start - 1), qsizetype(std::min<long long>(len, s.size()))));
}

void fLeft(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const long long n = whole(argv[1]);
    if (n < 0)
        invalidCall();
    const QString s = textOf(argv[0]);
    resultText(ctx, s.left(qsizetype(std::min<long long>(n, s.size()))));
}

void fRight(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const long long n = whole(argv[1]);
    if (n < 0)
        invalidCall();
    const QString s = textOf(argv[0]);
    resultText(ctx, s.right(qsizetype(std::min<long long>(n, s.size()))));
}

void fLen(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, textOf(argv[0]).size());
}

QString trimmed(const QString &s, bool left, bool right)
{
    qsizetype a = 0, b = s.size();
    if (left)
        while (a < b && s[a] == QLatin1Char(' '))
            ++a;
    if (right)
        while (b > a && s[b - 1] == QLatin1Char(' '))
            --b;
    return s.mid(a, b - a);
}

template <bool L, bool R>
void fTrim(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, trimmed(textOf(argv[0]), L, R));
}

void fInStr(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    int k = 0;
    long long start = 1;
    const bool withStart = argc >= 3 && sqlite3_value_type(argv[0]) != SQLITE_TEXT;
    if (withStart) {
        if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
            nullUse();
        start = whole(argv[0]);
        if (start < 1)
            invalidCall();
        k = 1;
    }
    if (argc - k < 2)
        invalidCall();
    if (sqlite3_value_type(argv[k]) == SQLITE_NULL || sqlite3_value_type(argv[k + 1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    bool binary = false;
    if (argc - k > 2)
        binary = whole(argv[k + 2]) == 0;
    const QString s = textOf(argv[k]), f = textOf(argv[k + 1]);
    if (start > s.size())
        return sqlite3_result_int64(ctx, 0);
    if (f.isEmpty())
        return sqlite3_result_int64(ctx, start);
    const qsizetype at = s.indexOf(f, qsizetype(start - 1), binary ? Qt::CaseSensitive : Qt::CaseInsensitive);
    sqlite3_result_int64(ctx, at + 1);
}

template <bool Upper>
void fCase(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const QString s = textOf(argv[0]);
    resultText(ctx, Upper ? s.toUpper() : s.toLower());
}

void fSpace(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const long long n = whole(argv[0]);
    if (n < 0)
        invalidCall();
    resultText(ctx, QString(qsizetype(n), QLatin1Char(' ')));
}

void fReplace(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    if (anyNull(3, argv))
        nullUse();
    QString s = textOf(argv[0]);
    const QString f = textOf(argv[1]);
    if (!f.isEmpty())
        s.replace(f, textOf(argv[2]), Qt::CaseInsensitive);
    resultText(ctx, s);
}

enum class Part { Year, Month, Day, Weekday, Hour, Minute, Second };

template <Part P>
void fDatePart(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const QDateTime dt = dateTimeFromOleDate(dateArg(argv[0]));
    int r = 0;
    switch (P) {
    case Part::Year: r = dt.date().year(); break;
    case Part::Month: r = dt.date().month(); break;
    case Part::Day: r = dt.date().day(); break;
    case Part::Weekday: {
        const int first = argc > 1 ? int(whole(argv[1])) : 1;  // vbSunday
        const int sundayBased = dt.date().dayOfWeek() % 7 + 1;    // 1 = Sunday
        r = (sundayBased - (first < 1 ? 1 : first) + 7) % 7 + 1;
        break;
    }
    case Part::Hour: r = dt.time().hour(); break;
    case Part::Minute: r = dt.time().minute(); break;
    case Part::Second: r = dt.time().second(); break;
    }
    sqlite3_result_int64(ctx, r);
}

void fDate(sqlite3_context *ctx, int, sqlite3_value **)
{
    sqlite3_result_double(ctx, oleDateFromDate(appClock().today()));
}

void fNow(sqlite3_context *ctx, int, sqlite3_value **)
{
    QDateTime now = appClock().now();
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    sqlite3_result_double(ctx, oleDateFromDateTime(now));
}

void fTime(sqlite3_context *ctx, int, sqlite3_value **)
{
    const QTime t = appClock().now().time();
    sqlite3_result_double(ctx, double(QTime(t.hour(), t.minute(), t.second()).msecsSinceStartOfDay()) / 86400000.0);
}

// The fixed clock's values: the connection's user data.
template <double FixedClock::*Value>
void fFixed(sqlite3_context *ctx, int, sqlite3_value **)
{
    sqlite3_result_double(ctx, static_cast<const FixedClock *>(sqlite3_user_data(ctx))->*Value);
}

enum class Conv { Dbl, Lng, Int, Cur, Str, Date, Bool };

template <Conv C>
void fConvert(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const Variant v = fromSqlite(argv[0]);
    switch (C) {
    case Conv::Dbl: sqlite3_result_double(ctx, v.cdbl()); return;
    case Conv::Lng: sqlite3_result_int64(ctx, v.clng()); return;
    case Conv::Int: sqlite3_result_int64(ctx, v.cint()); return;
    case Conv::Cur: sqlite3_result_double(ctx, v.ccur().toDouble()); return;
    case Conv::Str: resultText(ctx, v.cstr()); return;
    case Conv::Date: sqlite3_result_double(ctx, v.cdate()); return;
    case Conv::Bool: sqlite3_result_int64(ctx, v.cbool() ? -1 : 0); return;
    }
}

// Fails the statement with the Jet error it is given (a check the rewrite adds).
void fFail(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    fail(ctx, sqlite3_value_int(argv[0]), {});
}

// A text compared with a date column is read as a date, as Jet reads it; a text that is
// no date fails the statement as Jet's criteria do.
void fTextDate(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT)
        return sqlite3_result_value(ctx, argv[0]);
    const QString text = textOf(argv[0]);
    double d = 0;
    try {
        d = Variant(text).cdate();
    } catch (const VbError &) {
        return fail(ctx, jeterr::TypeMismatch, text);
    }
    sqlite3_result_double(ctx, d);
}

// The text of a value whose Jet type the rewrite knows: CStr, Null staying Null.
void fCStrTyped(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const Variant v = fromSqlite(argv[0], int(sqlite3_value_int(argv[1])));
    resultText(ctx, v.type() == VarType::Boolean ? QString::number(v.rawInt()) : v.cstr());
}

enum class Whole { Int, Fix, Abs, Sgn };

template <Whole W>
void fWhole(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
        const sqlite3_int64 i = sqlite3_value_int64(argv[0]);
        sqlite3_result_int64(ctx, W == Whole::Abs ? (i < 0 ? -i : i) : W == Whole::Sgn ? (i > 0) - (i < 0) : i);
        return;
    }
    const double d = number(argv[0]);
    switch (W) {
    case Whole::Int: sqlite3_result_double(ctx, std::floor(d)); return;
    case Whole::Fix: sqlite3_result_double(ctx, std::trunc(d)); return;
    case Whole::Abs: sqlite3_result_double(ctx, std::fabs(d)); return;
    case Whole::Sgn: sqlite3_result_int64(ctx, (d > 0) - (d < 0)); return;
    }
}

void fRound(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const long long places = argc > 1 ? whole(argv[1]) : 0;
    if (places < 0)
        invalidCall();
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
        return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
    sqlite3_result_double(ctx, roundHalfEven(number(argv[0]), int(places)));
}

int fullYear(long long y) { return int(y >= 0 && y < 30 ? y + 2000 : y >= 30 && y < 100 ? y + 1900 : y); }

void fDateSerial(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(3, argv))
        return sqlite3_result_null(ctx);
    const QDate d = QDate(fullYear(whole(argv[0])), 1, 1).addMonths(int(whole(argv[1]) - 1)).addDays(whole(argv[2]) - 1);
    if (!d.isValid())
        invalidCall();
    sqlite3_result_double(ctx, oleDateFromDate(d));
}

// The interval words of DateAdd and DateDiff.
// "w" adds days, as VB's DateAdd does, but DateDiff counts whole weeks by it.
enum class Interval { Year, Quarter, Month, Day, Weekday, Week, Hour, Minute, Second };

Interval interval(const QString &s)
{
    const QString w = s.toLower();
    if (w == QLatin1String("yyyy")) return Interval::Year;
    if (w == QLatin1String("q")) return Interval::Quarter;
    if (w == QLatin1String("m")) return Interval::Month;
    if (w == QLatin1String("d") || w == QLatin1String("y")) return Interval::Day;
    if (w == QLatin1String("w")) return Interval::Weekday;
    if (w == QLatin1String("ww")) return Interval::Week;
    if (w == QLatin1String("h")) return Interval::Hour;
    if (w == QLatin1String("n")) return Interval::Minute;
    if (w == QLatin1String("s")) return Interval::Second;
    invalidCall();
}

void fDateAdd(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(3, argv))
        return sqlite3_result_null(ctx);
    const Interval iv = interval(textOf(argv[0]));
    const double n = number(argv[1]);
    const double d = dateArg(argv[2]);
    const double frac = d - std::floor(d);
    const QDate day = zeroDate().addDays(qint64(std::floor(d)));
    double r = 0;
    switch (iv) {
    case Interval::Year: r = oleFrom(day.addYears(int(std::trunc(n))), frac); break;
    case Interval::Quarter: r = oleFrom(day.addMonths(int(std::trunc(n)) * 3), frac); break;
    case Interval::Month: r = oleFrom(day.addMonths(int(std::trunc(n))), frac); break;
    case Interval::Day: case Interval::Weekday: r = d + std::trunc(n); break;
    case Interval::Week: r = d + 7 * std::trunc(n); break;
    case Interval::Hour: r = d + std::trunc(n) / 24.0; break;
    case Interval::Minute: r = d + std::trunc(n) / 1440.0; break;
    case Interval::Second: r = d + std::trunc(n) / 86400.0; break;
    }
    sqlite3_result_double(ctx, r);
}

void fDateDiff(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(3, argv))
        return sqlite3_result_null(ctx);
    const Interval iv = interval(textOf(argv[0]));
    const double a = dateArg(argv[1]), b = dateArg(argv[2]);
    const QDate da = zeroDate().addDays(qint64(std::floor(a))), db = zeroDate().addDays(qint64(std::floor(b)));
    long long r = 0;
    switch (iv) {
    case Interval::Year: r = db.year() - da.year(); break;
    case Interval::Quarter: r = (db.year() * 4 + (db.month() - 1) / 3) - (da.year() * 4 + (da.month() - 1) / 3); break;
    case Interval::Month: r = (db.year() * 12 + db.month()) - (da.year() * 12 + da.month()); break;
    case Interval::Day: r = da.daysTo(db); break;
    case Interval::Weekday: r = da.daysTo(db) / 7; break;
    case Interval::Week: {
        // The Sundays after the first date up to the second; day 1 (31.12.1899) is a Sunday.
        const auto sundays = [](double day) { return (long long)std::floor((std::floor(day) - 1) / 7); };
        r = sundays(b) - sundays(a);
        break;
    }
    case Interval::Hour: r = (long long)std::floor(b * 24 + 1e-9) - (long long)std::floor(a * 24 + 1e-9); break;
    case Interval::Minute: r = (long long)std::floor(b * 1440 + 1e-9) - (long long)std::floor(a * 1440 + 1e-9); break;
    case Interval::Second: r = std::llround((b - a) * 86400); break;
    }
    sqlite3_result_int64(ctx, r);
}

void fChr(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const long long c = whole(argv[0]);
    if (c < 0 || c > 0xFFFF)
        invalidCall();
    resultText(ctx, QString(QChar(char16_t(c))));
}

void fAsc(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        nullUse();
    const QString s = textOf(argv[0]);
    if (s.isEmpty())
        invalidCall();
    sqlite3_result_int64(ctx, s[0].unicode());
}

// a & b: texts joined, Null as empty; Null only when both are Null.
void fAmp(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const bool na = sqlite3_value_type(argv[0]) == SQLITE_NULL, nb = sqlite3_value_type(argv[1]) == SQLITE_NULL;
    if (na && nb)
        return sqlite3_result_null(ctx);
    auto text = [&](int i, int hint) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return QString();
        if (sqlite3_value_type(argv[i]) == SQLITE_TEXT)
            return textOf(argv[i]);
        const Variant v = fromSqlite(argv[i], hint);
        return v.type() == VarType::Boolean ? QString::number(v.rawInt()) : v.cstr();
    };
    resultText(ctx, text(0, sqlite3_value_int(argv[2])) + text(1, sqlite3_value_int(argv[3])));
}

// a + b where the types are not both numbers: texts join, otherwise a sum; Null wins.
void fPlus(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(2, argv))
        return sqlite3_result_null(ctx);
    const int ta = sqlite3_value_type(argv[0]), tb = sqlite3_value_type(argv[1]);
    if (ta == SQLITE_TEXT && tb == SQLITE_TEXT)
        return resultText(ctx, textOf(argv[0]) + textOf(argv[1]));
    const int ha = sqlite3_value_int(argv[2]), hb = sqlite3_value_int(argv[3]);
    const double sum = number(argv[0]) + number(argv[1]);
    if (ha == int(JetType::Currency) || hb == int(JetType::Currency))
        return sqlite3_result_double(ctx, roundHalfEven(sum, 4));
    if (ta == SQLITE_INTEGER && tb == SQLITE_INTEGER)
        return resultNumber(ctx, sum);
    sqlite3_result_double(ctx, sum);
}

void fIntDiv(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(2, argv))
        return sqlite3_result_null(ctx);
    const long long a = whole(argv[0]), b = whole(argv[1]);
    if (b == 0)
        throw VbError(vberr::DivisionByZero, QStringLiteral("Dělení nulou"));
    sqlite3_result_int64(ctx, a / b);
}

void fMod(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(2, argv))
        return sqlite3_result_null(ctx);
    const long long a = whole(argv[0]), b = whole(argv[1]);
    if (b == 0)
        throw VbError(vberr::DivisionByZero, QStringLiteral("Dělení nulou"));
    sqlite3_result_int64(ctx, a % b);
}

void fPow(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(2, argv))
        return sqlite3_result_null(ctx);
    sqlite3_result_double(ctx, std::pow(number(argv[0]), number(argv[1])));
}

void fFormat(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const Variant v = fromSqlite(argv[0], sqlite3_value_int(argv[2]));
    const QString pattern = sqlite3_value_type(argv[1]) == SQLITE_NULL ? QString() : textOf(argv[1]);
    resultText(ctx, vbFormat(v, pattern));
}

void fLike(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(2, argv))
        return sqlite3_result_null(ctx);
    // The pattern is the same on every row of a statement: SQLite keeps it folded
    // beside the argument for as long as it stays the same.
    auto *pattern = static_cast<QString *>(sqlite3_get_auxdata(ctx, 1));
    if (!pattern) {
        pattern = new QString(textOf(argv[1]).toCaseFolded());
        sqlite3_set_auxdata(ctx, 1, pattern, [](void *p) { delete static_cast<QString *>(p); });
        pattern = static_cast<QString *>(sqlite3_get_auxdata(ctx, 1));
        if (!pattern)
            throw std::bad_alloc();
    }
    // Texts of Latin letters (Czech among them) are folded here character by character,
    // without a QString of their own: below U+0250 a character's folding is one
    // character, as the whole text's is. Anything else takes the general way.
    const auto *t = sqlite3_value_text(argv[0]);
    const int n = sqlite3_value_bytes(argv[0]);
    QVarLengthArray<char16_t, 256> folded(n);
    int i = 0, m = 0;
    while (i < n) {
        char32_t c = t[i];
        if (c < 0x80) {
            ++i;
        } else if (c >= 0xC2 && c <= 0xC9 && i + 1 < n && (t[i + 1] & 0xC0) == 0x80) {
            c = ((c & 0x1F) << 6) | (t[i + 1] & 0x3F);
            if (c >= 0x250)
                break;
            i += 2;
        } else {
            break;
        }
        folded[m++] = char16_t(QChar::toCaseFolded(c));
    }
    const bool match = i == n ? jetsql::jetLikeFolded(QStringView(folded.constData(), m), *pattern)
                              : jetsql::jetLikeFolded(textOf(argv[0]).toCaseFolded(), *pattern);
    sqlite3_result_int(ctx, match ? 1 : 0);
}

// The value jet_conv stores: a Yes/No column takes No for Null.
Variant columnValue(const Variant &v, const ColumnInfo &c)
{
    if (v.isNull() && c.type != JetType::Boolean)
        return Variant::null();
    return convertForColumn(v, c);
}

// The whole numbers taken at once; larger ones go the general way, which checks their range.
constexpr long long kWholeAsIs = 500000000;

// A number as the general way below stores it, without its Variants: a whole number of
// the Long range into a Long column, any number into a Double one, and a number of the
// usual range into a Currency one (rounded to four places); false for anything else.
bool storedNumberAtOnce(sqlite3_context *ctx, sqlite3_value *value, JetType column, JetType hint)
{
    // Hints that read a stored number as the number itself.
    if (hint != JetType(0) && hint != JetType::Long && hint != JetType::Double && hint != JetType::Integer && hint != JetType::Byte)
        return false;
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_INTEGER) {
        const sqlite3_int64 i = sqlite3_value_int64(value);
        if (std::abs(i) >= kWholeAsIs)
            return false;
        if (column == JetType::Long)
            sqlite3_result_int64(ctx, i);
        else if (column == JetType::Double)
            sqlite3_result_double(ctx, double(i));
        else
            return false;
        return true;
    }
    if (type != SQLITE_FLOAT)
        return false;
    const double d = sqlite3_value_double(value);
    if (column == JetType::Double) {
        sqlite3_result_double(ctx, d);
        return true;
    }
    if (column == JetType::Currency && std::fabs(d) < 1e14) {
        sqlite3_result_double(ctx, Currency::fromDouble(d).toDouble());
        return true;
    }
    return false;
}

// jet_conv(value, type, size, name, source type): the value as its column stores it.
void fConv(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    ColumnInfo c;
    c.type = JetType(sqlite3_value_int(argv[1]));
    c.size = sqlite3_value_int(argv[2]);
    if (storedNumberAtOnce(ctx, argv[0], c.type, JetType(sqlite3_value_int(argv[4]))))
        return;
    // A text into a text column stays as it is; no more UTF-8 bytes than the column's
    // characters cannot be too long. Null stays Null but in a Yes/No column.
    const int type = sqlite3_value_type(argv[0]);
    if ((type == SQLITE_NULL && c.type != JetType::Boolean)
        || (type == SQLITE_TEXT
            && (c.type == JetType::Memo || (c.type == JetType::Text && (c.size <= 0 || sqlite3_value_bytes(argv[0]) <= c.size))))) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    const Variant v = fromSqlite(argv[0], sqlite3_value_int(argv[4]));
    try {
        result(ctx, columnValue(v, c));
    } catch (const DbError &e) {
        fail(ctx, e.number(), textOf(argv[3]));  // the detail: the column
    }
}

int collate(void *, int na, const void *a, int nb, const void *b)
{
    return jetsql::compareCzechUtf8(static_cast<const char *>(a), na, static_cast<const char *>(b), nb);
}

// Sum of Currency values in exact ten-thousandths, as Jet adds its Currency: jet_cursum
// gives the nearest REAL (for use inside SQL), jet_cursum_exact the ten-thousandths
// themselves as an INTEGER (a recordset's field, told so by the rewrite).
struct CurrencySum {
    int64_t raw = 0;
    bool any = false;
    bool overflow = false;
};

int64_t currencyRaw(sqlite3_value *v, bool *overflow)
{
    if (sqlite3_value_type(v) == SQLITE_INTEGER) {
        int64_t r = 0;
        if (__builtin_mul_overflow(sqlite3_value_int64(v), int64_t(10000), &r))
            *overflow = true;
        return r;
    }
    const double d = sqlite3_value_double(v);
    const double scaled = d * 10000.0;
    if (!(std::fabs(scaled) < 9.2e18)) {
        *overflow = true;
        return 0;
    }
    const double r = std::nearbyint(scaled);
    if (std::fabs(scaled - r) < 1e-3)
        return int64_t(r);
    return Currency::fromDouble(d).raw();
}

void currencySumStep(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    auto *s = static_cast<CurrencySum *>(sqlite3_aggregate_context(ctx, sizeof(CurrencySum)));
    if (!s)
        return sqlite3_result_error_nomem(ctx);
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    const int64_t r = currencyRaw(argv[0], &s->overflow);
    if (__builtin_add_overflow(s->raw, r, &s->raw))
        s->overflow = true;
    s->any = true;
}

template <bool Exact>
void currencySumFinal(sqlite3_context *ctx)
{
    auto *s = static_cast<CurrencySum *>(sqlite3_aggregate_context(ctx, 0));
    if (!s || !s->any)
        return sqlite3_result_null(ctx);
    if (s->overflow)
        return fail(ctx, 6, QStringLiteral("Přetečení"));
    if (Exact)
        sqlite3_result_int64(ctx, s->raw);
    else
        sqlite3_result_double(ctx, double(s->raw) / 10000.0);
}

struct Registration {
    const char *name;
    int args;
    bool deterministic;
    void (*fn)(sqlite3_context *, int, sqlite3_value **);
};

const Registration kRegistrations[] = {
    {"jet_val", 1, true, guarded<fVal>},
    {"jet_str", 1, true, guarded<fStr>},
    {"jet_mid", -1, true, guarded<fMid>},
    {"jet_left", 2, true, guarded<fLeft>},
    {"jet_right", 2, true, guarded<fRight>},
    {"jet_len", 1, true, guarded<fLen>},
    {"jet_trim", 1, true, guarded<fTrim<true, true>>},
    {"jet_ltrim", 1, true, guarded<fTrim<true, false>>},
    {"jet_rtrim", 1, true, guarded<fTrim<false, true>>},
    {"jet_instr", -1, true, guarded<fInStr>},
    {"jet_ucase", 1, true, guarded<fCase<true>>},
    {"jet_lcase", 1, true, guarded<fCase<false>>},
    {"jet_space", 1, true, guarded<fSpace>},
    {"jet_replace", 3, true, guarded<fReplace>},
    {"jet_year", 1, true, guarded<fDatePart<Part::Year>>},
    {"jet_month", 1, true, guarded<fDatePart<Part::Month>>},
    {"jet_day", 1, true, guarded<fDatePart<Part::Day>>},
    {"jet_weekday", -1, true, guarded<fDatePart<Part::Weekday>>},
    {"jet_hour", 1, true, guarded<fDatePart<Part::Hour>>},
    {"jet_minute", 1, true, guarded<fDatePart<Part::Minute>>},
    {"jet_second", 1, true, guarded<fDatePart<Part::Second>>},
    {"jet_date", 0, false, guarded<fDate>},
    {"jet_now", 0, false, guarded<fNow>},
    {"jet_time", 0, false, guarded<fTime>},
    {"jet_cdbl", 1, true, guarded<fConvert<Conv::Dbl>>},
    {"jet_clng", 1, true, guarded<fConvert<Conv::Lng>>},
    {"jet_cint", 1, true, guarded<fConvert<Conv::Int>>},
    {"jet_ccur", 1, true, guarded<fConvert<Conv::Cur>>},
    {"jet_cstr", 1, true, guarded<fConvert<Conv::Str>>},
    {"jet_cstr", 2, true, guarded<fCStrTyped>},
    {"jet_cdate", 1, true, guarded<fConvert<Conv::Date>>},
    {"jet_textdate", 1, true, guarded<fTextDate>},
    {"jet_fail", 1, false, guarded<fFail>},
    {"jet_cbool", 1, true, guarded<fConvert<Conv::Bool>>},
    {"jet_int", 1, true, guarded<fWhole<Whole::Int>>},
    {"jet_fix", 1, true, guarded<fWhole<Whole::Fix>>},
    {"jet_abs", 1, true, guarded<fWhole<Whole::Abs>>},
    {"jet_sgn", 1, true, guarded<fWhole<Whole::Sgn>>},
    {"jet_round", -1, true, guarded<fRound>},
    {"jet_dateserial", 3, true, guarded<fDateSerial>},
    {"jet_dateadd", 3, true, guarded<fDateAdd>},
    {"jet_datediff", 3, true, guarded<fDateDiff>},
    {"jet_chr", 1, true, guarded<fChr>},
    {"jet_asc", 1, true, guarded<fAsc>},
    {"jet_amp", 4, true, guarded<fAmp>},
    {"jet_plus", 4, true, guarded<fPlus>},
    {"jet_idiv", 2, true, guarded<fIntDiv>},
    {"jet_mod", 2, true, guarded<fMod>},
    {"jet_pow", 2, true, guarded<fPow>},
    {"jet_format", 3, true, guarded<fFormat>},
    {"jet_like", 2, true, guarded<fLike>},
    {"jet_conv", 5, true, guarded<fConv>},
};

} // namespace

Variant storedForColumn(const Variant &bound, int hint, JetType type, int size, const QString &column)
{
    // The usual values at once, as the general way below gives them: a text that fits its
    // text column, a whole number of a Long literal in a Long column.
    if (bound.type() == VarType::String && (type == JetType::Memo || (type == JetType::Text && (size <= 0 || bound.rawString().size() <= size))))
        return bound;
    if (bound.type() == VarType::Long && JetType(hint) == JetType::Long && type == JetType::Long && std::abs(bound.rawInt()) < kWholeAsIs)
        return bound;
    // A number literal read as itself, into a number column of a range it fits.
    const bool whole = bound.type() == VarType::Long;
    if ((whole || bound.type() == VarType::Double)
        && (hint == 0 || JetType(hint) == JetType::Long || JetType(hint) == JetType::Double)) {
        const double d = whole ? double(bound.rawInt()) : bound.rawDouble();
        switch (type) {
        case JetType::Double:
            if (!std::isnan(d))
                return Variant(d);
            break;
        case JetType::Single:
            if (std::fabs(d) <= double(std::numeric_limits<float>::max()))
                return Variant::single(float(d));
            break;
        case JetType::Currency:
            if (std::fabs(d) <= 922337203685477.0)
                return Variant(Currency::fromDouble(d));
            break;
        case JetType::Integer:
            if (whole && bound.rawInt() >= -32768 && bound.rawInt() <= 32767)
                return Variant::integer(int16_t(bound.rawInt()));
            break;
        default:
            break;
        }
    }
    // The value as jet_conv receives it: Statement::bind's storage form read back with the hint.
    Variant v;
    switch (bound.type()) {
    case VarType::Empty: case VarType::Null: v = Variant::null(); break;
    case VarType::String: v = bound; break;
    case VarType::Boolean: case VarType::Byte: case VarType::Integer: case VarType::Long: v = fromInteger(bound.rawInt(), hint); break;
    case VarType::Currency: v = fromReal(Currency::fromRaw(bound.rawInt()).toDouble(), hint); break;
    case VarType::Single: case VarType::Double: case VarType::Decimal: case VarType::Date:
        // SQLite binds NaN as Null.
        v = std::isnan(bound.rawDouble()) ? Variant::null() : fromReal(bound.rawDouble(), hint);
        break;
    }
    ColumnInfo c;
    c.type = type;
    c.size = size;
    c.name = column;
    return columnValue(v, c);
}

FixedClock clockNow()
{
    QDateTime now = appClock().now();
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    FixedClock c;
    c.date = oleDateFromDate(appClock().today());
    c.now = oleDateFromDateTime(now);
    c.time = double(now.time().msecsSinceStartOfDay()) / 86400000.0;
    return c;
}

void registerFixedClock(sqlite3 *db, const FixedClock *clock)
{
    const struct {
        const char *name;
        void (*fn)(sqlite3_context *, int, sqlite3_value **);
    } fixed[] = {{"jet_date", fFixed<&FixedClock::date>}, {"jet_now", fFixed<&FixedClock::now>}, {"jet_time", fFixed<&FixedClock::time>}};
    for (const auto &f : fixed)
        if (sqlite3_create_function_v2(db, f.name, 0, SQLITE_UTF8, const_cast<FixedClock *>(clock), f.fn, nullptr, nullptr, nullptr)
            != SQLITE_OK)
            throw DbError(jeterr::Unknown, QString::fromUtf8(sqlite3_errmsg(db)));
}

void registerJetFunctions(sqlite3 *db)
{
    for (const Registration &r : kRegistrations) {
        const int flags = SQLITE_UTF8 | (r.deterministic ? SQLITE_DETERMINISTIC : 0);
        if (sqlite3_create_function_v2(db, r.name, r.args, flags, nullptr, r.fn, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw DbError(jeterr::Unknown, QString::fromUtf8(sqlite3_errmsg(db)));
    }
    if (sqlite3_create_function_v2(db, "jet_cursum", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr, currencySumStep,
                                   currencySumFinal<false>, nullptr) != SQLITE_OK
        || sqlite3_create_function_v2(db, "jet_cursum_exact", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr, currencySumStep,
                                      currencySumFinal<true>, nullptr) != SQLITE_OK)
        throw DbError(jeterr::Unknown, QString::fromUtf8(sqlite3_errmsg(db)));
    if (sqlite3_create_collation_v2(db, kCzechCollation, SQLITE_UTF8, nullptr, collate, nullptr) != SQLITE_OK)
        throw DbError(jeterr::Unknown, QString::fromUtf8(sqlite3_errmsg(db)));
}

} // namespace platform::db
