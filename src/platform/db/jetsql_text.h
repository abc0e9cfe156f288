#pragma once

// Internal: the Czech comparison on UTF-8 and Jet's LIKE, shared by the registered
// functions and their tests.

#include <QString>

namespace platform::db::jetsql {

int compareCzechUtf8(const char *a, int na, const char *b, int nb);

// Jet's LIKE: "*" any text, "?" one character, "#" one digit, "[a-z]" / "[!a-z]" a
// character of (not of) the set; letter case ignored.
bool jetLike(const QString &text, const QString &pattern);
// The same over texts already case-folded (QString::toCaseFolded), so that a pattern
// used on many rows is folded once.
bool jetLikeFolded(QStringView text, QStringView pattern);

} // namespace platform::db::jetsql
