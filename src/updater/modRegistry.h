#pragma once

// The updater's registry reads and writes: the current user's keys, text values, and
// no message on a failure.

#include "platform/core/keystore.h"
#include "platform/core/variant.h"

#include <QString>

namespace modRegistry {

inline constexpr int REG_SZ = 1;
inline constexpr int REG_DWORD = 4;

// True when read; `value` keeps what it held when the key or the value is missing.
bool GetRegistryValue(const QString &valueName, platform::Variant &value, qint32 root, QString &subKey,
                      int type = REG_SZ, bool showErrors = false);
// Into an existing key only; False without a message when it cannot be written.
bool SetRegistryValue(const QString &valueName, const platform::Variant &value, qint32 root, QString &subKey,
                      int type = REG_SZ);

// The long form of a path: paths here have one form, so the path itself.
QString GetLongPath(const QString &path);

} // namespace modRegistry
