#pragma once

// One file over HTTP into a private temporary folder, then into its place.
//
// The target is touched only when the whole body has arrived: an HTTP error
// status, a connection that breaks off, a body shorter than announced or a write
// failure leaves an existing target as it was and no partial file anywhere.

#include <QString>

namespace modGetFile {

enum DownloadResult : quint8 {
    DownloadOk = 0,          // the file stands at the target path
    DownloadNoConnection = 1,  // the address cannot be opened (no connection, refused, no answer)
    DownloadNoFile = 2,      // nothing was fetched (the server has no such file, or no temporary file)
    DownloadError = 3,       // another failure, described in modMain::gLastDownloadError
};

// `address` with its scheme, or without one for "http://"; the body is written in
// chunks of `chunkKb` KB, with pending events run after each.
quint8 DownloadFile(const QString &targetPath, const QString &address, qint32 chunkKb);

// The longest wait for the server's answer; the longest a whole download may take;
// the largest file taken (the organisation list is text of a few MB at most).
inline constexpr int kDownloadTimeoutMs = 60000;
inline constexpr int kDownloadDeadlineMs = 5 * 60 * 1000;
inline constexpr qint64 kDownloadMaxBytes = qint64(16) << 20;

} // namespace modGetFile
