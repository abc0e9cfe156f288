#include "modGetFile.h"

#include "modFunkce.h"
#include "modMain.h"

#include "platform/core/download.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <limits>

namespace modGetFile {

int gTimeoutMs = 60000;
int gDeadlineMs = 15 * 60 * 1000;
qint64 gMaxBytes = qint64(64) << 20;

namespace {

QStringList entries(const QString &list)
{
    return list.split(QRegularExpression(QStringLiteral("[\\s;]+")), Qt::SkipEmptyParts);
}

void drawProgress(qint64 total, qint32 expectedSize)
{
    QCoreApplication::processEvents();
    if (modFunkce::gStatusBox) {
        if (expectedSize != 0)
            modFunkce::DrawProgressPercent(*modFunkce::gStatusBox, float((1.0 / expectedSize) * double(total)));
        else
            modFunkce::DrawProgressActivity(*modFunkce::gStatusBox, float(total));
    }
    QCoreApplication::processEvents();
}

quint8 fail(const QString &description)
{
    modFunkce::gLastError = description;
    modMain::AppendToUpdateLog(description);
    return DownloadError;
}

quint8 download(const QString &target, const QString &address, qint32 chunkKB, qint32 expectedSize,
                const QString &proxy)
{
    const qint64 chunk = qint64(chunkKB) * 1024;
    if (chunk <= 0 || chunk > std::numeric_limits<qint32>::max())
        return fail(QStringLiteral("Přetečení"));
    platform::DownloadRequest q;
    q.url = address.contains(QStringLiteral("://")) ? address : QStringLiteral("http://") + address;
    q.target = target;
    q.proxy = proxy;
    q.tempFolder = modFunkce::gTempFolder;
    q.chunkSize = chunk;
    q.timeoutMs = gTimeoutMs;
    q.deadlineMs = gDeadlineMs;
    q.maxBytes = gMaxBytes;
    q.progress = [expectedSize](qint64 total) { drawProgress(total, expectedSize); };
    const platform::DownloadOutcome r = platform::downloadFile(q);
    if (r.code != platform::DownloadNoConnection && modFunkce::gStatusBox)
        modFunkce::ClearProgress(*modFunkce::gStatusBox);
    if (r.code == platform::DownloadFailed)
        return fail(r.error);
    return r.code;
}

} // namespace

QString ProxyListForLog(const QString &list)
{
    // Each entry as ProxyOfList reads it: "scheme=" and then the address, whose user and
    // password (which may hold "=" or "@") end at its last "@".
    static const QRegularExpression entry(QStringLiteral("[^\\s;]+"));
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z]+="));
    QString out;
    qsizetype from = 0;
    for (auto it = entry.globalMatch(list); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += list.mid(from, m.capturedStart() - from);
        const QString e = m.captured();
        const qsizetype at = e.lastIndexOf(QLatin1Char('@'));
        out += at < 0 ? e : scheme.match(e).captured() + e.mid(at + 1);
        from = m.capturedEnd();
    }
    return out + list.mid(from);
}

QString ProxyOfList(const QString &list)
{
    const QStringList all = entries(list);
    for (const QString &e : all)
        if (e.startsWith(QLatin1String("http="), Qt::CaseInsensitive))
            return e.mid(5);
    for (const QString &e : all)
        if (!e.contains(QLatin1Char('=')))
            return e;
    return QString();
}

quint8 DownloadFile(const QString &target, const QString &address, qint32 chunkKB, qint32 expectedSize)
{
    return download(target, address, chunkKB, expectedSize, QString());
}

quint8 DownloadFileViaProxy(const QString &target, const QString &address, qint32 chunkKB, qint32 expectedSize)
{
    modMain::AppendToUpdateLog(QStringLiteral("InternetOpen Pelmo, 3, ") + ProxyListForLog(modFunkce::gProxyAddress));
    const QString proxy = ProxyOfList(modFunkce::gProxyAddress);
    modMain::AppendToUpdateLog(QStringLiteral("InternetOpenUrl www.zuq.cz"));
    // Through a proxy or not at all: with none named the address cannot be opened.
    if (proxy.isEmpty())
        return DownloadNoConnection;
    return download(target, address, chunkKB, expectedSize, proxy);
}

} // namespace modGetFile
