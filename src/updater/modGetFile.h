#pragma once

// The package download: into a temporary file of the run, then over the target.

#include <QString>

namespace modGetFile {

enum DownloadResult : quint8 {
    DownloadDone = 0,          // the target holds the whole file
    DownloadNoConnection = 1,  // the address cannot be opened
    DownloadNoFile = 2,        // the server has no such file (404, 410), or no temporary file
    DownloadError = 3,         // another failure; modFunkce::gLastError and the log say which
};

// `address` is host and path, "http://" assumed when it names no scheme; chunks of
// `chunkKB` KB; `expectedSize` in bytes, 0 when unknown (the activity display then).
quint8 DownloadFile(const QString &target, const QString &address, qint32 chunkKB, qint32 expectedSize);
// The same through the proxy of modFunkce::gProxyAddress.
quint8 DownloadFileViaProxy(const QString &target, const QString &address, qint32 chunkKB, qint32 expectedSize);

// The longest wait for the server's answer and then for each next data; the longest
// a whole download may take; the largest package taken (a few tens of MB at most).
extern int gTimeoutMs;
extern int gDeadlineMs;
extern qint64 gMaxBytes;

// The proxy list as the log may show it: any user and password left out.
QString ProxyListForLog(const QString &list);
// The proxy the HTTP requests take from a list ("host:port", "http=host:port ...",
// "http://user:password@host:port"); "" when it names none.
QString ProxyOfList(const QString &list);

} // namespace modGetFile
