#include "modRegistry.h"

#include "modMain.h"
#include "platform/core/registry.h"
#include "platform/core/services.h"
#include "platform/core/vberror.h"

namespace modRegistry {

namespace {

QString keyOf(const QString &subKey) { return subKey.isEmpty() ? modMain::gInstallRegKey : subKey; }

void box(const QStringList &lines, const QString &title)
{
    platform::messages().msgBox(lines.join(QStringLiteral("\r\n")), platform::vbOKOnly | platform::vbExclamation,
                                title);
}

void openFailed(const QString &key, int code)
{
    box({QStringLiteral("Error Opening Registry Key Entry:"), QStringLiteral("Key/Path=") + key,
         QStringLiteral("DLL Error ") + QString::number(code)},
        modMain::gAppTitle);
}

void unexpected(const platform::VbError &e) { box({e.description()}, modMain::gAppTitle); }

// The value as the store keeps it; throws VbError when it cannot be converted.
bool toStored(const platform::Variant &value, int type, platform::RegistryValue &out)
{
    if (type == REG_SZ) {
        out = platform::RegistryValue::ofText(value.cstr());
        return true;
    }
    if (type == REG_DWORD) {
        out = platform::RegistryValue::ofNumber(value.clng());
        return true;
    }
    return false;
}

} // namespace

bool CreateRegistryKey(const QString &valueName, const platform::Variant &value, qint32 root, const QString &subKey,
                       int type)
{
    try {
        const QString key = keyOf(subKey);
        platform::KeyStore store(root);
        if (store.createKey(key) != platform::regerr::Success)
            return false;
        platform::RegistryValue v;
        if (!toStored(value, type, v))
            return true;
        return store.writeValue(key, valueName, v) == platform::regerr::Success;
    } catch (const platform::VbError &e) {
        unexpected(e);
        return false;
    }
}

bool RegistryKeyExists(qint32 root, const QString &subKey)
{
    return platform::KeyStore(root).keyExists(keyOf(subKey));
}

bool GetRegistryValue(const QString &valueName, platform::Variant &value, qint32 root, const QString &subKey,
                      int type, bool showErrors)
{
    const QString key = keyOf(subKey);
    platform::RegistryValue stored;
    const platform::RegistryAccess a = platform::readRegistryValue(root, key, valueName, type == REG_SZ, stored);
    if (!a.keyOpened) {
        if (showErrors)
            openFailed(key, a.code);
        return false;
    }
    if (a.code != platform::regerr::Success) {
        if (showErrors)
            box({QStringLiteral("Error Retrieving Registry Key Entry:"), QStringLiteral("Key=") + valueName,
                 QStringLiteral("DLL Returned=") + QString::number(a.code)},
                QStringLiteral("ODBC Registry"));
        return false;
    }
    if (type != REG_SZ && type != REG_DWORD)
        value = platform::Variant(1);
    else
        value = platform::registryVariant(stored, type == REG_SZ);
    return true;
}

bool SetRegistryValue(const QString &valueName, const platform::Variant &value, qint32 root, const QString &subKey,
                      int type)
{
    const QString key = keyOf(subKey);
    if (!platform::KeyStore(root).keyExists(key)) {
        openFailed(key, root == HKEY_CURRENT_USER ? platform::regerr::NotFound : platform::regerr::InvalidHandle);
        return false;
    }
    try {
        platform::RegistryValue v;
        if (!toStored(value, type, v))
            return true;
        const platform::RegistryAccess a = platform::writeRegistryValue(root, key, valueName, v);
        if (!a.ok()) {
            if (!a.keyOpened)
                openFailed(key, a.code);
            else
                box({QStringLiteral("Error Setting Registry Key Entry:"), QStringLiteral("Key=") + valueName,
                     QStringLiteral("DLL Error ") + QString::number(a.code)},
                    modMain::gAppTitle);
            return false;
        }
        return true;
    } catch (const platform::VbError &e) {
        unexpected(e);
        return false;
    }
}

bool DeleteRegistryValue(const QString &valueName, qint32 root, const QString &subKey)
{
    return platform::KeyStore(root).deleteValue(keyOf(subKey), valueName) == platform::regerr::Success;
}

QString GetRegistryText(const QString &valueName, const QString &defaultValue)
{
    platform::Variant v(defaultValue);
    if (!GetRegistryValue(valueName, v, HKEY_CURRENT_USER, QString(), REG_SZ, false))
        return defaultValue;
    return v.toString();
}

} // namespace modRegistry
