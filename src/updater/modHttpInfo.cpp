#include "modHttpInfo.h"

#include "modMain.h"

#include "platform/core/services.h"

#include <limits>

namespace modHttpInfo {

int gTimeoutMs = 5000;

void GetRemoteFileInfo(const QString &server, const QString &objectPath, qint32 &size)
{
    platform::HttpStreamRequest q;
    q.url = (server.contains(QStringLiteral("://")) ? server : QStringLiteral("http://") + server) + objectPath;
    q.timeoutMs = gTimeoutMs;
    q.deadlineMs = 2 * gTimeoutMs;  // a head that comes a byte at a time ends too
    // The body is never read: the head tells the length, whatever the status.
    q.onHeaders = [](int, qint64) { return false; };
    const platform::HttpStreamResult r = platform::http().getStream(q);

    QString why;
    if (r.status == 0)
        why = QString();  // the layer's failures carry no description
    else if (r.length < 0)
        why = QStringLiteral("Neslučitelné typy");
    else if (r.length > std::numeric_limits<qint32>::max())
        why = QStringLiteral("Přetečení");
    else {
        size = qint32(r.length);
        return;
    }
    modMain::AppendToUpdateLog(QStringLiteral("Velikost souboru nebyla zjištěna. (") + why + QLatin1Char(')'));
}

} // namespace modHttpInfo
