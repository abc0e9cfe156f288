#include "modSelectFolder.h"

#include "platform/core/services.h"

namespace modSelectFolder {

QString BrowseForFolder(long owner, const QString &title)
{
    Q_UNUSED(owner);
    QString path = platform::dialogs().selectFolder(title, QString());
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace modSelectFolder
