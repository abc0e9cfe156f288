#include "modGetFile.h"

#include "modMain.h"
#include "wBrowser.h"

#include "platform/core/download.h"

#include <QCoreApplication>
#include <algorithm>

namespace modGetFile {

quint8 DownloadFile(const QString &targetPath, const QString &address, qint32 chunkKb)
{
    platform::DownloadRequest q;
    q.url = address.contains(QStringLiteral("://")) ? address : QStringLiteral("http://") + address;
    q.target = targetPath;
    q.chunkSize = qint64(std::max(chunkKb, 1)) * 1024;
    q.timeoutMs = kDownloadTimeoutMs;
    q.deadlineMs = kDownloadDeadlineMs;
    q.maxBytes = kDownloadMaxBytes;
    q.progress = [](qint64) { QCoreApplication::processEvents(); };
    const platform::DownloadOutcome r = platform::downloadFile(q);
    if (r.code == platform::DownloadFailed)
        modMain::gLastDownloadError =
            r.onDisk ? r.error : wBrowser::ErrorAnswer(r.status) + (r.status >= 400 ? QString() : r.error);
    return r.code;
}

} // namespace modGetFile
