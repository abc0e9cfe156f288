#include "registry.h"

namespace platform {

namespace {

constexpr int kTextBuffer = 255;  // its terminator included

// The key is opened first, as the registry API does: a call that did not find the key
// is an open failure, whatever else it met.
RegistryAccess accessOf(qint32 root, bool keyFound, int code)
{
    RegistryAccess a;
    a.keyOpened = keyFound;
    a.code = keyFound ? code : root == HKEY_CURRENT_USER ? regerr::NotFound : regerr::InvalidHandle;
    return a;
}

} // namespace

RegistryAccess readRegistryValue(qint32 root, const QString &key, const QString &name, bool asText,
                                 RegistryValue &out)
{
    RegistryValue stored;
    bool keyFound = false;
    const int code = KeyStore(root).readValue(key, name, stored, &keyFound);
    RegistryAccess a = accessOf(root, keyFound, code);
    if (!a.ok())
        return a;
    if (stored.kind == RegistryValue::Text) {
        if (asText && stored.text.size() >= kTextBuffer) {
            a.code = regerr::MoreData;
            return a;
        }
        const qsizetype nul = stored.text.indexOf(QChar(0));
        if (nul >= 0)
            stored.text.truncate(nul);
    }
    out = stored;
    return a;
}

RegistryAccess writeRegistryValue(qint32 root, const QString &key, const QString &name, const RegistryValue &value)
{
    bool keyFound = false;
    const int code = KeyStore(root).writeValue(key, name, value, &keyFound);
    return accessOf(root, keyFound, code);
}

Variant registryVariant(const RegistryValue &stored, bool asText)
{
    if (stored.kind == RegistryValue::Text)
        return Variant(stored.text);
    if (asText)
        return Variant(QString::number(stored.number));
    return Variant::longValue(stored.number);
}

} // namespace platform
