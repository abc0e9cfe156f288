#pragma once

// One file over HTTP, for both programs: the body goes chunk by chunk into a temporary
// file and only a whole body takes the target's place, by rename. A download is done
// only with status 200, within the caller's size bound and deadline and, when the
// server announced a length, exactly that many bytes; on any failure the target stays
// as it was and the partial file goes.

#include <QString>
#include <functional>

namespace platform {

enum DownloadCode : quint8 {
    DownloadDone = 0,          // the file stands at the target path
    DownloadNoConnection = 1,  // no answer: no connection, refused, unknown host, no answer in time
    DownloadNotFound = 2,      // 404 or 410, or no temporary file could be made
    DownloadFailed = 3,        // another status, a broken or short body, a write or rename failure
};

struct DownloadRequest {
    QString url;
    QString target;
    QString proxy;               // as HttpStreamRequest::proxy
    QString tempFolder;          // where the partial file lies; empty: a private folder of the call
    qint64 chunkSize = 8192;
    int timeoutMs = 60000;       // for the answer and then for each next data
    // The bound of what the caller fetches: a longer body, announced or not, is refused
    // as soon as it passes it; and the longest the whole transfer may take.
    qint64 maxBytes = qint64(64) << 20;
    int deadlineMs = 15 * 60 * 1000;
    std::function<void(qint64 total)> progress;  // after each chunk written
};

struct DownloadOutcome {
    quint8 code = DownloadFailed;
    int status = 0;              // the server's status, 0 when none came
    QString error;               // Czech description for DownloadFailed
    bool onDisk = false;         // the failure was writing or placing the file, not the transfer
};

DownloadOutcome downloadFile(const DownloadRequest &request);

// Puts a finished file in the target's place in one step: renamed when both are on one
// file system, else copied beside the target first and renamed there.
bool replaceByRename(const QString &from, const QString &target, QString &error);

} // namespace platform
