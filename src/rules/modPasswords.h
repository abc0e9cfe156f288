#pragma once

// User passwords: S_Users.Pristup holds a yescrypt hash ("$y$..."), written by the
// users window and checked by the login with the same routines. Passwords are never
// logged or shown.

#include <QString>

namespace modMain {

inline constexpr const char *kPasswordHashPrefix = "$y$";

// A new salted hash of the password; empty when the system gives no random salt.
QString HashPassword(const QString &password);
// Whether a stored value is in the hash form (anything else is an older file's plain text).
bool IsPasswordHash(const QString &stored);
// A hash verifies when hashing the typed password with its salt gives it; a plain
// value when it equals the typed password without regard to letter case. An empty
// stored value never verifies.
bool VerifyPassword(const QString &typed, const QString &stored);

} // namespace modMain
