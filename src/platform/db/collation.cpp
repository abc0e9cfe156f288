#include "jetsql.h"

#include "jetsql_text.h"

#include <unicode/ucol.h>

#include <QString>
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

// Texts of ASCII letters and digits alone with no "ch" in them (codes, company IDs,
// currency codes) need no collator: the Czech order then is that of the characters in
// one letter case, digits before letters, and case does not count. Any other text (a
// blank, a sign, an accent, "ch") goes to ICU. Returns 2 when one of them is not plain.
template <class C>
int comparePlain(const C *a, qsizetype na, const C *b, qsizetype nb)
{
    auto fold = [](C c) -> int {
        const unsigned u = unsigned(c);
        if (u >= '0' && u <= '9')
            return int(u);
        const unsigned l = u | 0x20;
        return l >= 'a' && l <= 'z' ? int(l) : -1;
    };
    auto plain = [&](const C *s, qsizetype n) {
        for (qsizetype i = 0; i < n; ++i) {
            const int c = fold(s[i]);
            if (c < 0 || (c == 'c' && i + 1 < n && fold(s[i + 1]) == 'h'))
                return false;
        }
        return true;
    };
    if (!plain(a, na) || !plain(b, nb))
        return 2;
    for (qsizetype i = 0; i < na && i < nb; ++i) {
        const int x = fold(a[i]), y = fold(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return na == nb ? 0 : na < nb ? -1 : 1;
}

} // namespace

int compareCzech(const QString &a, const QString &b)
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
