#include "registry.h"

namespace platform {

namespace {

constexpr int kTextBuffer = 255;  // its terminator included

// The key is opened first, as the registry API does.
RegistryAccess openKey(const KeyStore &store, qint32 root, const QString &key)
{
    RegistryAccess a;
    a.keyOpened = store.keyExists(key);
    a.code = a.keyOpened ? regerr::Success : root == HKEY_CURRENT_USER ? regerr::NotFound : regerr::InvalidHandle;
    return a;
}

} // namespace

RegistryAccess readRegistryValue(qint32 root, const QString &key, const QString &name, bool asText,
                                 RegistryValue &out)
{
    KeyStore store(root);
    RegistryAccess a = openKey(store, root, key);
    if (!a.keyOpened)
        return a;
    RegistryValue stored;
    a.code = store.readValue(key, name, stored);
    if (a.code != regerr::Success)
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
    KeyStore store(root);
    RegistryAccess a = openKey(store, root, key);
    if (!a.keyOpened)
        return a;
    a.code = store.writeValue(key, name, value);
    return a;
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
