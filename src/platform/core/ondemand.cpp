#include "platform/core/ondemand.h"

namespace platform::ondemand {

const LoadedLibrary &networkPart()
{
    static const LoadedLibrary part(kNetworkPart, kNetworkEntries);
    return part;
}

const LoadedLibrary &printingPart()
{
    static const LoadedLibrary part(kPrintingPart, kPrintingEntries);
    return part;
}

QString partMissing(const LoadedLibrary &part, const char *file)
{
    return QStringLiteral("Část programu %1 nelze načíst: %2").arg(QString::fromLatin1(file), part.error());
}

} // namespace platform::ondemand
