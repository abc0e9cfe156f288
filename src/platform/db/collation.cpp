#include "jetsql.h"

#include "jetsql_text.h"

#include <unicode/ucol.h>

#include <QString>
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace platform::db {

namespace {

// ICU's Czech order at secondary strength: letter case ignored, accents counted, "ch"
// after "h". Blanks stay significant (non-ignorable) and sort before digits.
const UCollator *czechMaster()
{
    static UCollator *const coll = [] {
        UErrorCode status = U_ZERO_ERROR;
        UCollator *c = ucol_open("cs", &status);
        if (U_FAILURE(status))
            qFatal("ICU: no Czech collation (%s)", u_errorName(status));
        ucol_setStrength(c, UCOL_SECONDARY);
        ucol_setAttribute(c, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
        return c;
    }();
    return coll;
}

// A comparison changes the collator's state, so each thread (a list read in the
// background has its own) compares with a clone of its own.
UCollator *czechCollator()
{
    thread_local const std::unique_ptr<UCollator, void (*)(UCollator *)> mine(
        [] {
            UErrorCode status = U_ZERO_ERROR;
            UCollator *c = ucol_clone(czechMaster(), &status);
            if (U_FAILURE(status))
                qFatal("ICU: the Czech collation cannot be cloned (%s)", u_errorName(status));
            return c;
        }(),
        ucol_close);
    return mine.get();
}

// Where two texts first differ in ASCII letters, digits or blanks (codes, company IDs,
// names numbered, descriptions), that difference decides without the collator: the
// Czech order there is that of the characters in one letter case, blanks before digits
// before letters, and case does not count. What both share before it, however written,
// weighs the same in both. A "ch" at the difference, or a mark or sign right after it,
// goes to ICU, and so does a first difference in any other character. Returns 2 then.
// A character's place in that order: a blank first, a digit as it is, a letter in
// lower case, -1 for anything else.
constexpr auto kPlainFold = [] {
    std::array<signed char, 128> t{};
    for (int c = 0; c < 128; ++c)
        t[size_t(c)] = static_cast<signed char>(c == ' '                                 ? 1
                                                : c >= '0' && c <= '9'                   ? c
                                                : (c | 0x20) >= 'a' && (c | 0x20) <= 'z' ? c | 0x20
                                                                                         : -1);
    return t;
}();

template <class C>
int comparePlain(const C *a, qsizetype na, const C *b, qsizetype nb)
{
    auto fold = [](C c) -> int {
        const unsigned u = unsigned(c);
        return u < 128 ? kPlainFold[u] : -1;
    };
    // The character after position i of a text, 0 past its end.
    auto next = [&](const C *t, qsizetype nt, qsizetype i) { return i + 1 < nt ? fold(t[i + 1]) : 0; };
    const qsizetype n = std::min(na, nb);
    int last = -1;  // the character before i, folded (the same in both)
    for (qsizetype i = 0; i < n; ++i) {
        if (a[i] == b[i]) {
            last = fold(a[i]);
            continue;
        }
        const int x = fold(a[i]), y = fold(b[i]);
        if (x < 0 || y < 0 || (last == 'c' && (x == 'h' || y == 'h')))
            return 2;
        if (x != y) {
            const int nx = next(a, na, i), ny = next(b, nb, i);
            if (nx < 0 || ny < 0 || (x == 'c' && nx == 'h') || (y == 'c' && ny == 'h'))
                return 2;
            return x < y ? -1 : 1;
        }
        last = x;  // the letter's case alone differs
    }
    if (na == nb)
        return 0;
    // One begins with the other: the longer goes after, unless it goes on in a mark or a "ch".
    const int more = fold((na > nb ? a : b)[n]);
    if (more < 0 || (last == 'c' && more == 'h'))
        return 2;
    return na < nb ? -1 : 1;
}

} // namespace

int compareCzech(QStringView a, QStringView b)
{
    // The same text is equal whatever it holds: groupings meet it often.
    if (a == b)
        return 0;
    if (const int plain = comparePlain(a.utf16(), a.size(), b.utf16(), b.size()); plain != 2)
        return plain;
    const UCollationResult r = ucol_strcoll(czechCollator(), reinterpret_cast<const UChar *>(a.utf16()), int32_t(a.size()),
                                            reinterpret_cast<const UChar *>(b.utf16()), int32_t(b.size()));
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

namespace jetsql {

int compareCzechUtf8(const char *a, int na, const char *b, int nb)
{
    // The same bytes are the same text: sorts and groupings meet them often.
    if (na == nb && std::memcmp(a, b, size_t(na)) == 0)
        return 0;
    if (const int plain = comparePlain(a, na, b, nb); plain != 2)
        return plain;
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = ucol_strcollUTF8(czechCollator(), a, na, b, nb, &status);
    if (U_FAILURE(status))
        return na == nb ? memcmp(a, b, size_t(na)) : (na < nb ? -1 : 1);
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

namespace {

// One pattern element at p[pi] against the character c (both case-folded); sets *next
// past the element.
bool matchOne(QChar c, QStringView p, qsizetype pi, qsizetype *next)
{
    const QChar pc = p[pi];
    *next = pi + 1;
    if (pc == QLatin1Char('?'))
        return true;
    if (pc == QLatin1Char('#'))
        return c.isDigit();
    if (pc == QLatin1Char('[')) {
        const qsizetype close = p.indexOf(QLatin1Char(']'), pi + 2);
        if (close < 0)
            return c == pc;  // a lone "[" stands for itself
        qsizetype k = pi + 1;
        bool negate = false;
        if (p[k] == QLatin1Char('!') && k + 1 < close) {
            negate = true;
            ++k;
        }
        bool hit = false;
        while (k < close) {
            if (k + 2 < close && p[k + 1] == QLatin1Char('-')) {
                if (c >= p[k] && c <= p[k + 2])
                    hit = true;
                k += 3;
            } else {
                if (c == p[k])
                    hit = true;
                ++k;
            }
        }
        *next = close + 1;
        return hit != negate;
    }
    return c == pc;
}

} // namespace

bool jetLike(const QString &text, const QString &pattern)
{
    return jetLikeFolded(text.toCaseFolded(), pattern.toCaseFolded());
}

bool jetLikeFolded(QStringView s, QStringView p)
{
    qsizetype si = 0, pi = 0, starP = -1, starS = 0;
    while (si < s.size()) {
        if (pi < p.size()) {
            if (p[pi] == QLatin1Char('*')) {
                starP = ++pi;
                starS = si;
                continue;
            }
            qsizetype next = 0;
            if (matchOne(s[si], p, pi, &next)) {
                ++si;
                pi = next;
                continue;
            }
        }
        if (starP < 0)
            return false;
        pi = starP;
        si = ++starS;
    }
    while (pi < p.size() && p[pi] == QLatin1Char('*'))
        ++pi;
    return pi == p.size();
}

} // namespace jetsql

} // namespace platform::db
