#pragma once

// The one place through which the program reads and writes the registry (the key
// store of the current user). An empty sub-key stands for modMain::gInstallRegKey.
// Every operation answers true on success; some failures are also shown in a box
// whose English wording is fixed.

#include "platform/core/keystore.h"
#include "platform/core/variant.h"

#include <QString>

namespace modRegistry {

using platform::HKEY_CURRENT_USER;

inline constexpr int REG_SZ = 1;
inline constexpr int REG_DWORD = 4;

// Creates the key (or opens it) and writes the value: type 1 as text, 4 as a 32-bit
// number; any other type writes nothing.
bool CreateRegistryKey(const QString &valueName, const platform::Variant &value, qint32 root = HKEY_CURRENT_USER,
                       const QString &subKey = {}, int type = REG_SZ);
bool RegistryKeyExists(qint32 root = HKEY_CURRENT_USER, const QString &subKey = {});
// Reads a value into `value`: a text for a stored text (also when asked for as a
// number), a 32-bit integer for a stored number asked for as a number, and its
// decimal text when asked for as text. On failure `value` stays as it was.
// A per-installation value as text, or `defaultValue` when it cannot be read.
QString GetRegistryText(const QString &valueName, const QString &defaultValue);
bool GetRegistryValue(const QString &valueName, platform::Variant &value, qint32 root = HKEY_CURRENT_USER,
                      const QString &subKey = {}, int type = REG_SZ, bool showErrors = false);
// Writes into an existing key; never creates it.
bool SetRegistryValue(const QString &valueName, const platform::Variant &value, qint32 root = HKEY_CURRENT_USER,
                      const QString &subKey = {}, int type = REG_SZ);
bool DeleteRegistryValue(const QString &valueName, qint32 root = HKEY_CURRENT_USER, const QString &subKey = {});

} // namespace modRegistry
