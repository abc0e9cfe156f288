#include "jetsql_lexer.h"

#include "jettypes.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace platform::db::jetsql {

namespace {

// The classes of the ASCII characters, looked up where a statement is read character by
// character; any other character is asked of QChar as before.
enum : unsigned char { kSpace = 1, kIdentStart = 2, kIdentPart = 4, kSingle = 8 };
constexpr auto kAscii = [] {
    std::array<unsigned char, 128> t{};
    for (int c = 0; c < 128; ++c) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        // A character that is a token of its own wherever it stands.
        bool single = false;
        for (const char *q = "(),;=+-*/\\&^"; *q; ++q)
            single = single || c == *q;
        t[size_t(c)] = (c == ' ' || (c >= 0x09 && c <= 0x0d) ? kSpace : 0) | (letter || c == '_' ? kIdentStart : 0)
                       | (letter || digit || c == '_' ? kIdentPart : 0) | (single ? kSingle : 0);
    }
    return t;
}();

[[gnu::always_inline]] inline bool single(QChar c)
{
    const char16_t u = c.unicode();
    return u < 128 && (kAscii[u] & kSingle) != 0;
}

Tok singleKind(char16_t c)
{
    switch (c) {
    case '(': return Tok::LParen;
    case ')': return Tok::RParen;
    case ',': return Tok::Comma;
    case ';': return Tok::Semicolon;
    default: return Tok::Op;
    }
}

[[gnu::always_inline]] inline bool identStart(QChar c)
{
    const char16_t u = c.unicode();
    return u < 128 ? (kAscii[u] & kIdentStart) != 0 : c.isLetter();
}
[[gnu::always_inline]] inline bool identPart(QChar c)
{
    const char16_t u = c.unicode();
    return u < 128 ? (kAscii[u] & kIdentPart) != 0 : c.isLetterOrNumber();
}
[[gnu::always_inline]] inline bool isSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u < 128 ? (kAscii[u] & kSpace) != 0 : c.isSpace();
}

[[noreturn]] void bad(const QString &sql, int pos)
{
    throw DbError(jeterr::SyntaxError, sql.mid(pos, 40));
}

// Reads the inside of #...#: m/d/yyyy or yyyy-mm-dd, optionally followed by a time.
bool parseDateLiteral(QStringView s, double *out)
{
    s = s.trimmed();
    int nums[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    qsizetype i = 0;
    QChar sep;
    for (int k = 0; k < 3; ++k) {
        while (i < s.size() && s[i].isDigit()) {
            nums[k] = nums[k] * 10 + s[i].digitValue();
            ++digits[k];
            ++i;
            if (digits[k] > 4)
                return false;
        }
        if (!digits[k])
            return false;
        if (k < 2) {
            if (i >= s.size() || (s[i] != QLatin1Char('/') && s[i] != QLatin1Char('-')))
                return false;
            if (k == 0)
                sep = s[i];
            else if (s[i] != sep)
                return false;
            ++i;
        }
    }
    int y, m, d;
    if (digits[0] == 4) { y = nums[0]; m = nums[1]; d = nums[2]; }
    else { m = nums[0]; d = nums[1]; y = nums[2]; if (digits[2] <= 2) y += y < 30 ? 2000 : 1900; }
    const QDate date(y, m, d);
    if (!date.isValid())
        return false;
    double result = oleDateFromDate(date);
    QStringView rest = s.mid(i).trimmed();
    if (!rest.isEmpty()) {
        bool pm = false, am = false;
        if (rest.endsWith(QLatin1String("PM"), Qt::CaseInsensitive)) pm = true;
        else if (rest.endsWith(QLatin1String("AM"), Qt::CaseInsensitive)) am = true;
        if (pm || am)
            rest = rest.chopped(2).trimmed();
        const auto parts = rest.split(QLatin1Char(':'));
        if (parts.size() < 2 || parts.size() > 3)
            return false;
        int t[3] = {0, 0, 0};
        for (qsizetype k = 0; k < parts.size(); ++k) {
            bool ok = false;
            t[k] = parts[k].toInt(&ok);
            if (!ok)
                return false;
        }
        if (pm && t[0] < 12) t[0] += 12;
        if (am && t[0] == 12) t[0] = 0;
        const QTime time(t[0], t[1], t[2]);
        if (!time.isValid())
            return false;
        result += double(time.msecsSinceStartOfDay()) / 86400000.0;
    }
    *out = result;
    return true;
}

} // namespace

namespace {

// How many characters the two texts share from their start.
qsizetype commonPrefix(const QString &a, const QString &b)
{
    const qsizetype m = std::min(a.size(), b.size());
    const char16_t *x = reinterpret_cast<const char16_t *>(a.constData());
    const char16_t *y = reinterpret_cast<const char16_t *>(b.constData());
    qsizetype k = 0;
    for (uint64_t u, v; k + 4 <= m; k += 4) {
        std::memcpy(&u, x + k, sizeof u);
        std::memcpy(&v, y + k, sizeof v);
        if (u != v)
            break;
    }
    while (k < m && x[k] == y[k])
        ++k;
    return k;
}

constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Reading a token looks at most two characters past its end (a number's exponent), so
// a token of the last statement that starts three characters before the first that
// differs is read alike, and so is everything before it.
constexpr qsizetype kLookAhead = 3;

template <bool withTokens>
void split(const QString &sql, Lexed &out)
{
    const QChar *p = sql.constData();
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // Without tokens, a statement that begins as the last one did (the next line of a
    // document) takes the shape and literals of the tokens both share from the last
    // one's reading and goes on from there.
    size_t from = 0;
    if (!withTokens && out.markCount > 0) {
        const qsizetype common = commonPrefix(sql, out.last);
        if (common == n && n == out.last.size()) {
            from = out.markCount - 1;  // the same text: its end
        } else {
            const Lexed::Mark *const first = out.marks.data();
            const Lexed::Mark *const after = std::upper_bound(first, first + out.markCount, common - kLookAhead,
                                                              [](qsizetype pos, const Lexed::Mark &m) { return pos < m.pos; });
            from = after == first ? 0 : size_t(after - first) - 1;
        }
    }
    const Lexed::Mark resumed = from > 0 ? out.marks[from] : Lexed::Mark{};
    out.tokens.clear();
    out.literals.resize(size_t(resumed.literals));
    // At most a mark a character and the end's, written in place.
    out.markCount = 0;
    if (out.marks.size() < size_t(n) + 1)
        out.marks.resize(size_t(n) + 1);
    Lexed::Mark *mark = out.marks.data() + from;
    // Until this reading ends well, no later one goes on from it.
    out.last.resize(0);
    i = resumed.pos;
    // The shape is written in place: a token adds at most three characters for each of
    // its own (a one-digit number), so it fits into 3n. resize keeps the buffer of the
    // last statement when it is not shared, and with it the shape taken over.
    out.shape.resize(3 * n + 1);
    char16_t *const shape0 = reinterpret_cast<char16_t *>(out.shape.data());
    char16_t *w = shape0 + resumed.shape;
    int literals = resumed.literals;  // out.literals.size(), kept at hand
    const auto put = [&w](QStringView v) {
        std::memcpy(w, v.utf16(), size_t(v.size()) * sizeof(char16_t));
        w += v.size();
    };

    // At most one token a character and the end: the vector keeps the last statement's
    // room, and the tokens are written in place.
    if (withTokens && out.tokens.capacity() < size_t(n) + 1)
        out.tokens.reserve(size_t(n) + 1);
    auto push = [&](Tok kind, qsizetype start, qsizetype len) __attribute__((always_inline)) -> Token * {
        if constexpr (!withTokens)
            return nullptr;
        Token &t = out.tokens.emplace_back();
        t.kind = kind;
        t.pos = int(start);
        t.text = QStringView(p + start, len);
        return &t;
    };
    auto literal = [&](Tok kind, Variant &&v, qsizetype start, QString &&text) __attribute__((always_inline)) {
        if (Token *t = push(kind, start, 0))
            t->literal = literals;
        const bool real = v.type() == VarType::Double;
        // The rewrite writes a whole 0 into the text, so it is a shape of its own.
        const bool zero = kind == Tok::Number && v.type() == VarType::Long && v.rawInt() == 0;
        Literal &l = out.literals.emplace_back();
        ++literals;
        l.kind = kind;
        l.value = std::move(v);
        l.text = std::move(text);
        *w++ = u'\x01';
        // Whole and fractional numbers differ in type, so in shape too.
        *w++ = char16_t(u'0' + int(kind) + (real ? 16 : 0));
        if (zero)
            *w++ = u'z';
    };

    while (i < n) {
        const QChar c = p[i];
        if (isSpace(c)) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        *mark++ = {int(start), int(w - shape0), literals};
        if (identStart(c)) {
            // The name is copied into the shape as it is read.
            *w++ = u' ';
            do
                *w++ = p[i++].unicode();
            while (i < n && identPart(p[i]));
            push(Tok::Ident, start, i - start);
            continue;
        }
        if (single(c)) {
            push(singleKind(c.unicode()), start, 1);
            *w++ = u' ';
            *w++ = c.unicode();
            ++i;
            continue;
        }
        if (c == QLatin1Char('[') || c == QLatin1Char('`')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('`');
            ++i;
            while (i < n && p[i] != close)
                ++i;
            if (i >= n || i == start + 1)
                bad(sql, int(start));
            if (Token *t = push(Tok::Ident, start + 1, i - start - 1))
                t->bracketed = true;
            *w++ = u'[';
            put(QStringView(p + start + 1, i - start - 1));
            *w++ = u']';
            ++i;
            continue;
        }
        if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && p[i + 1].isDigit())) {
            {
                // ASCII digits, followed by no exponent and nothing that could go on the
                // number, read as they are scanned: up to 18 of a whole number exactly; up
                // to 15 with a point as a whole number over a power of ten, both exact,
                // which gives the correctly rounded value that the general reading gives.
                quint64 digits = 0;  // wraps, unread, past 19 digits
                int count = 0, fraction = -1;
                qsizetype j = i;
                for (; j < n; ++j) {
                    const char16_t d = p[j].unicode();
                    if (d >= u'0' && d <= u'9') {
                        digits = digits * 10 + (d - u'0');
                        ++count;
                        fraction += fraction >= 0;
                    } else if (d == u'.' && fraction < 0) {
                        fraction = 0;
                    } else {
                        break;
                    }
                }
                const char16_t next = j < n ? p[j].unicode() : u' ';
                if (count <= (fraction >= 0 ? 15 : 18) && next < 128 && (kAscii[next] & kIdentPart) == 0) {
                    i = j;
                    if (fraction >= 0)
                        literal(Tok::Number, Variant(double(digits) / kTens[fraction]), start, QString());
                    else if (digits <= quint64(std::numeric_limits<int32_t>::max()))
                        literal(Tok::Number, Variant(int(digits)), start, QString());
                    else
                        literal(Tok::Number, Variant(double(digits)), start, QString());
                    continue;
                }
            }
            bool real = false;
            while (i < n && p[i].isDigit())
                ++i;
            if (i < n && p[i] == QLatin1Char('.')) {
                real = true;
                ++i;
                while (i < n && p[i].isDigit())
                    ++i;
            }
            if (i < n && (p[i] == QLatin1Char('e') || p[i] == QLatin1Char('E'))) {
                qsizetype j = i + 1;
                if (j < n && (p[j] == QLatin1Char('+') || p[j] == QLatin1Char('-')))
                    ++j;
                if (j < n && p[j].isDigit()) {
                    real = true;
                    i = j;
                    while (i < n && p[i].isDigit())
                        ++i;
                }
            }
            if (i < n && identStart(p[i]))
                bad(sql, int(start));
            const QStringView num(p + start, i - start);
            bool ok = false;
            if (!real) {
                const qlonglong v = num.toLongLong(&ok);
                if (ok && v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
                    literal(Tok::Number, Variant(int(v)), start, QString());
                    continue;
                }
            }
            const double d = num.toDouble(&ok);
            if (!ok)
                bad(sql, int(start));
            literal(Tok::Number, Variant(d), start, QString());
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            ++i;
            bool doubled = false;
            for (;;) {
                if (i >= n)
                    bad(sql, int(start));
                if (p[i] == c) {
                    if (i + 1 < n && p[i + 1] == c) {
                        doubled = true;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            QString s(p + start + 1, i - start - 2);
            if (doubled)
                s.replace(QString(2, c), QString(c));
            literal(Tok::String, Variant(s), start, QString());
            continue;
        }
        if (c == QLatin1Char('#')) {
            if (i + 1 < n && p[i + 1] == QLatin1Char('!')) {
                // The date-shaped text: #!m/d/yyyy!'text'#
                qsizetype j = i + 2;
                while (j < n && p[j] != QLatin1Char('!'))
                    ++j;
                double d = 0;
                if (j >= n || !parseDateLiteral(QStringView(p + i + 2, j - i - 2), &d))
                    bad(sql, int(start));
                ++j;
                if (j >= n || p[j] != QLatin1Char('\''))
                    bad(sql, int(start));
                QString s;
                ++j;
                for (;;) {
                    if (j >= n)
                        bad(sql, int(start));
                    if (p[j] == QLatin1Char('\'')) {
                        if (j + 1 < n && p[j + 1] == QLatin1Char('\'')) {
                            s += QLatin1Char('\'');
                            j += 2;
                            continue;
                        }
                        ++j;
                        break;
                    }
                    s += p[j++];
                }
                if (j >= n || p[j] != QLatin1Char('#'))
                    bad(sql, int(start));
                i = j + 1;
                literal(Tok::DateShaped, Variant::date(d), start, std::move(s));
                continue;
            }
            qsizetype j = i + 1;
            while (j < n && p[j] != QLatin1Char('#'))
                ++j;
            double d = 0;
            if (j >= n || !parseDateLiteral(QStringView(p + i + 1, j - i - 1), &d))
                bad(sql, int(start));
            i = j + 1;
            literal(Tok::Date, Variant::date(d), start, QString());
            continue;
        }
        Tok kind = Tok::Op;
        qsizetype len = 1;
        switch (c.unicode()) {
        case '(': kind = Tok::LParen; break;
        case ')': kind = Tok::RParen; break;
        case ',': kind = Tok::Comma; break;
        case '.': kind = Tok::Dot; break;
        case ';': kind = Tok::Semicolon; break;
        case '<':
            if (i + 1 < n && (p[i + 1] == QLatin1Char('>') || p[i + 1] == QLatin1Char('=')))
                len = 2;
            break;
        case '>':
        case '!':
            if (i + 1 < n && p[i + 1] == QLatin1Char('='))
                len = 2;
            else if (c == QLatin1Char('!'))
                kind = Tok::Dot;  // Jet's table!column
            break;
        case '=': case '+': case '-': case '*': case '/': case '\\': case '&': case '^':
            break;
        default:
            bad(sql, int(start));
        }
        i += len;
        push(kind, start, len);
        *w++ = u' ';
        put(QStringView(p + start, len));
    }
    push(Tok::End, n, 0);
    *mark++ = {int(n), int(w - shape0), literals};
    out.markCount = size_t(mark - out.marks.data());
    out.shape.resize(w - shape0);
    out.last.append(p, n);
}

} // namespace

void lex(const QString &sql, Lexed &out) { split<true>(sql, out); }

void lexShape(const QString &sql, Lexed &out) { split<false>(sql, out); }

} // namespace platform::db::jetsql
