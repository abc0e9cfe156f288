#pragma once

// Reads and writes of one registry value as the registry API gives them, for both
// programs: the key is opened first (a missing key is an open failure, told apart
// from a failure on the value), and a text is read through a buffer of 255
// characters, up to its first zero character.

#include "keystore.h"
#include "variant.h"

namespace platform {

struct RegistryAccess {
    bool keyOpened = false;
    int code = regerr::NotFound;  // regerr code of the open or of the value
    bool ok() const { return keyOpened && code == regerr::Success; }
};

// A text asked for (`asText`) that does not fit the buffer gives MoreData.
RegistryAccess readRegistryValue(qint32 root, const QString &key, const QString &name, bool asText,
                                 RegistryValue &out);
// Writes into an existing key only; never creates it.
RegistryAccess writeRegistryValue(qint32 root, const QString &key, const QString &name, const RegistryValue &value);

// A value read as the program holds it: a text as text; a number as its decimal text
// when asked for as text, else as a Long.
Variant registryVariant(const RegistryValue &stored, bool asText);

} // namespace platform
