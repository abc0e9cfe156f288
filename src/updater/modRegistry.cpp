#include "modRegistry.h"

#include "platform/core/registry.h"

namespace modRegistry {

bool GetRegistryValue(const QString &valueName, platform::Variant &value, qint32 root, QString &subKey, int type,
                      bool showErrors)
{
    Q_UNUSED(showErrors);  // the updater reads with its messages off
    platform::RegistryValue stored;
    if (!platform::readRegistryValue(root, subKey, valueName, type == REG_SZ, stored).ok())
        return false;
    value = platform::registryVariant(stored, type == REG_SZ);
    return true;
}

bool SetRegistryValue(const QString &valueName, const platform::Variant &value, qint32 root, QString &subKey,
                      int type)
{
    try {
        const platform::RegistryValue v = type == REG_DWORD ? platform::RegistryValue::ofNumber(value.clng())
                                                            : platform::RegistryValue::ofText(value.cstr());
        return platform::writeRegistryValue(root, subKey, valueName, v).ok();
    } catch (const std::exception &) {
        return false;
    }
}

QString GetLongPath(const QString &path) { return path; }

} // namespace modRegistry
