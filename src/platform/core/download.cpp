#include "download.h"

#include "filewrite.h"
#include "services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <algorithm>
#include <filesystem>
#include <memory>

namespace platform {

bool replaceByRename(const QString &from, const QString &target, QString &error)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path to = fs::path(target.toStdString());
    fs::rename(fs::path(from.toStdString()), to, ec);
    if (!ec)
        return true;
    if (ec != std::errc::cross_device_link) {
        error = QString::fromStdString(ec.message());
        return false;
    }
    const QFileInfo info(target);
    QTemporaryFile sibling(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    sibling.setAutoRemove(true);
    QFile source(from);
    if (!openUnbuffered(sibling) || !source.open(QIODevice::ReadOnly)) {
        error = sibling.isOpen() ? source.errorString() : sibling.errorString();
        return false;
    }
    if (!copyAll(source, sibling, error))
        return false;
    sibling.close();
    fs::rename(fs::path(sibling.fileName().toStdString()), to, ec);
    if (ec) {
        error = QString::fromStdString(ec.message());
        return false;
    }
    sibling.setAutoRemove(false);
    QFile::remove(from);
    return true;
}

namespace {

QString sizeText(qint64 bytes)
{
    return bytes >= (1 << 20) ? QStringLiteral("%1 MB").arg(bytes >> 20) : QStringLiteral("%1 kB").arg(std::max<qint64>(1, bytes >> 10));
}

QString durationText(int ms)
{
    return ms >= 60000 ? QStringLiteral("%1 min").arg(ms / 60000) : QStringLiteral("%1 s").arg(std::max(1, ms / 1000));
}

} // namespace

DownloadOutcome downloadFile(const DownloadRequest &q)
{
    DownloadOutcome out;
    std::unique_ptr<QTemporaryDir> own;
    QString folder = q.tempFolder;
    if (folder.isEmpty()) {
        own = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/download-XXXXXX"));
        folder = own->isValid() ? own->path() : QString();
    }
    QTemporaryFile file(folder + QStringLiteral("/download-XXXXXX.tmp"));
    if (folder.isEmpty() || !openUnbuffered(file)) {
        out.code = DownloadNotFound;
        return out;
    }

    QString writeError;
    qint64 total = 0;
    bool tooLarge = false;
    HttpStreamRequest s;
    s.url = q.url;
    s.proxy = q.proxy;
    s.timeoutMs = q.timeoutMs;
    s.deadlineMs = q.deadlineMs;
    s.chunkSize = q.chunkSize;
    // An error page is never written: the transfer stops at its status; so does a body
    // announced longer than the bound.
    s.onHeaders = [&](int status, qint64 length) {
        if (status == 200 && q.maxBytes > 0 && length > q.maxBytes) {
            tooLarge = true;
            return false;
        }
        return status == 200;
    };
    s.onChunk = [&](const QByteArray &chunk) {
        if (q.maxBytes > 0 && total + chunk.size() > q.maxBytes) {
            tooLarge = true;
            return false;
        }
        if (!writeAll(file, chunk.constData(), chunk.size(), writeError))
            return false;
        total += chunk.size();
        if (q.progress)
            q.progress(total);
        return true;
    };
    const HttpStreamResult r = http().getStream(s);
    out.status = r.status;

    if (r.status == 0) {
        out.code = DownloadNoConnection;
        return out;
    }
    if (r.status == 404 || r.status == 410) {
        out.code = DownloadNotFound;
        return out;
    }
    out.code = DownloadFailed;
    if (r.status != 200) {
        out.error = QStringLiteral("Server odpověděl stavem %1.").arg(r.status);
        return out;
    }
    if (tooLarge) {
        out.error = QStringLiteral("Soubor je větší než %1, stahování bylo přerušeno.").arg(sizeText(q.maxBytes));
        return out;
    }
    if (!writeError.isEmpty()) {
        out.error = writeError;
        out.onDisk = true;
        return out;
    }
    if (r.pastDeadline) {
        out.error = QStringLiteral("Stahování trvalo déle než %1 a bylo přerušeno.").arg(durationText(q.deadlineMs));
        return out;
    }
    if (r.timedOut) {
        out.error = QStringLiteral("Server přestal odpovídat, soubor nebyl stažen celý.");
        return out;
    }
    if (r.length >= 0 && total != r.length) {
        out.error = QStringLiteral("Soubor nebyl stažen celý (%1 z %2 bajtů).").arg(total).arg(r.length);
        return out;
    }
    if (!r.error.isEmpty()) {
        out.error = r.error;
        return out;
    }
    out.onDisk = true;
    file.close();
    if (!replaceByRename(file.fileName(), q.target, out.error))
        return out;
    out.onDisk = false;
    file.setAutoRemove(false);
    out.code = DownloadDone;
    return out;
}

} // namespace platform
