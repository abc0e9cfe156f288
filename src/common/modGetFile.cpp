#include "modGetFile.h"

#include "modMain.h"
#include "wBrowser.h"

#include "platform/core/services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <filesystem>

namespace modGetFile {

namespace {

quint8 fail(const QString &description)
{
    modMain::gLastDownloadError = description;
    return DownloadError;
}

// Moves the finished file over the target in one step: renamed when both are on one
// file system, else copied beside the target first and renamed there.
bool putInPlace(const QString &from, const QString &target, QString &error)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path to = fs::path(target.toStdString());
    fs::rename(fs::path(from.toStdString()), to, ec);
    if (!ec)
        return true;
    const QFileInfo info(target);
    QTemporaryFile sibling(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    sibling.setAutoRemove(true);
    QFile source(from);
    if (!sibling.open() || !source.open(QIODevice::ReadOnly)) {
        error = sibling.errorString();
        return false;
    }
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(1 << 16);
        if (chunk.isEmpty() || sibling.write(chunk) != chunk.size()) {
            error = sibling.errorString();
            return false;
        }
    }
    if (!sibling.flush()) {
        error = sibling.errorString();
        return false;
    }
    sibling.close();
    fs::rename(fs::path(sibling.fileName().toStdString()), to, ec);
    if (ec) {
        error = QString::fromStdString(ec.message());
        return false;
    }
    sibling.setAutoRemove(false);
    return true;
}

} // namespace

quint8 DownloadFile(const QString &targetPath, const QString &address, qint32 chunkKb)
{
    // A folder of this call only, readable by this user alone.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/tarvolin-XXXXXX"));
    const QString tempPath = folder.isValid() ? folder.filePath(QStringLiteral("download.tmp")) : QString();

    const platform::HttpResponse r =
        platform::http().get(QStringLiteral("http://") + address, kDownloadTimeoutMs);
    if (r.timedOut || (r.status == 0 && !r.error.isEmpty()))
        return DownloadNoConnection;
    if (r.status == 404 || r.status == 410)
        return DownloadNoFile;
    if (!r.ok())
        return fail(wBrowser::ErrorAnswer(r.status) + (r.error.isEmpty() || r.status >= 400 ? QString() : r.error));

    if (!tempPath.isEmpty()) {
        QFile file(tempPath);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            const qsizetype chunk = qsizetype(std::max(chunkKb, 1)) * 1024;
            for (qsizetype at = 0; at < r.body.size(); at += chunk) {
                const QByteArray part = r.body.mid(at, chunk);
                if (file.write(part) != part.size())
                    return fail(file.errorString());
                QCoreApplication::processEvents();
            }
            if (!file.flush())
                return fail(file.errorString());
            file.close();
        }
    }
    if (tempPath.isEmpty() || !QFile::exists(tempPath))
        return DownloadNoFile;

    QString error;
    if (!putInPlace(tempPath, targetPath, error))
        return fail(error);
    return DownloadOk;
}

} // namespace modGetFile
