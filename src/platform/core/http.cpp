// HTTP through Qt Network.
#include "platform/core/http.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace platform {

namespace {

// How far Qt's network thread may read ahead of the program: it holds at most this much
// (and as much again in its connection's buffer) however fast the server sends, and a
// body refused at its bound never comes into memory beyond it.
constexpr qint64 kReadAhead = qint64(1) << 20;

// A redirect being followed: the answer's head comes later.
bool followingRedirect(const QNetworkReply *reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 300 && status < 400 && !reply->isFinished();
}

} // namespace

HttpStreamResult qtHttpGetStream(const HttpStreamRequest &q)
{
    QNetworkAccessManager nam;
    if (!q.proxy.isEmpty()) {
        // [scheme://][user[:password]@]host[:port], the password as typed (it may hold "@").
        const qsizetype scheme = q.proxy.indexOf(QStringLiteral("://"));
        const QString rest = scheme >= 0 ? q.proxy.mid(scheme + 3) : q.proxy;
        const qsizetype at = rest.lastIndexOf(QLatin1Char('@'));
        const QString credentials = at >= 0 ? rest.left(at) : QString();
        const QString hostPort = rest.mid(at + 1);
        bool portOk = false;
        const quint16 port = hostPort.section(QLatin1Char(':'), 1).toUShort(&portOk);
        nam.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, hostPort.section(QLatin1Char(':'), 0, 0),
                                   portOk ? port : 8080, credentials.section(QLatin1Char(':'), 0, 0),
                                   credentials.section(QLatin1Char(':'), 1)));
    }
    QNetworkRequest req{QUrl(q.url)};
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = nam.get(req);
    const qint64 chunk = std::max<qint64>(q.chunkSize, 1);
    reply->setReadBufferSize(std::max(chunk, kReadAhead));

    HttpStreamResult r;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QTimer deadline;
    deadline.setSingleShot(true);
    bool headersSeen = false;
    auto restartTimer = [&] {
        if (q.timeoutMs > 0)
            timer.start(q.timeoutMs);
    };
    auto takeHeaders = [&] {
        if (headersSeen || !reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
            return;
        if (followingRedirect(reply))
            return;
        headersSeen = true;
        r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->hasRawHeader("Content-Length")) {
            bool ok = false;
            const qint64 n = reply->rawHeader("Content-Length").trimmed().toLongLong(&ok);
            r.length = ok && n >= 0 ? n : -1;
        }
        if (q.onHeaders && !q.onHeaders(r.status, r.length)) {
            r.stopped = true;
            loop.quit();
        }
    };
    // What was taken from the reply and not yet handed over, from `at` on. The reply is
    // emptied whole each time: Qt's network thread reads on only once the program has
    // taken all it holds.
    QByteArray taken;
    qsizetype at = 0;
    bool draining = false;
    auto drain = [&](bool all) {
        // A chunk's handler may let events run: a readyRead among them finds this loop at work.
        if (draining)
            return;
        draining = true;
        while (headersSeen && !r.stopped) {
            if (taken.size() - at < chunk && reply->bytesAvailable() > 0) {
                taken = taken.mid(at) + reply->readAll();
                at = 0;
            }
            if (taken.size() - at < chunk && !(all && taken.size() > at))
                break;
            const QByteArray c = taken.mid(at, chunk);
            at += c.size();
            r.received += c.size();
            if (q.onChunk && !q.onChunk(c)) {
                r.stopped = true;
                loop.quit();
            }
        }
        draining = false;
    };
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] { r.timedOut = true; loop.quit(); });
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        r.timedOut = true;
        r.pastDeadline = true;
        loop.quit();
    });
    if (q.deadlineMs > 0)
        deadline.start(q.deadlineMs);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        takeHeaders();
        restartTimer();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        takeHeaders();
        restartTimer();
        drain(false);
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    restartTimer();
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    takeHeaders();
    if (!r.timedOut && !r.stopped && reply->isFinished()) {
        drain(true);
        if (reply->error() != QNetworkReply::NoError && (r.status == 0 || reply->error() < QNetworkReply::ContentAccessDenied))
            r.error = reply->errorString();
    }
    if (!reply->isFinished())
        reply->abort();
    delete reply;
    return r;
}

HttpResponse qtHttpSend(const QString &url, const QByteArray *body, const QString &type, int timeoutMs)
{
    QNetworkAccessManager nam;
    QNetworkRequest req{QUrl(url)};
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (body)
        req.setHeader(QNetworkRequest::ContentTypeHeader, type);
    QNetworkReply *reply = body ? nam.post(req, *body) : nam.get(req);
    reply->setReadBufferSize(kReadAhead);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    bool tooLong = false;
    // Room for the longest answer at once: its pages take memory only as they are
    // written, and the answer is never copied while it grows.
    QByteArray answer;
    answer.reserve(kMaxHttpAnswerBytes + 1);
    // The answer is taken as it comes, and refused as soon as it passes the bound,
    // announced or not.
    auto take = [&] {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (!followingRedirect(reply) && announced.isValid() && announced.toLongLong() > kMaxHttpAnswerBytes)
            tooLong = true;
        while (!tooLong && reply->bytesAvailable() > 0) {
            answer += reply->read(std::min(reply->bytesAvailable(), kMaxHttpAnswerBytes + 1 - answer.size()));
            tooLong = answer.size() > kMaxHttpAnswerBytes;
        }
        if (tooLong)
            loop.quit();
    };
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] { timedOut = true; loop.quit(); });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, take);
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, take);
    if (timeoutMs > 0)
        timer.start(timeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!tooLong && !timedOut)
        take();
    HttpResponse r;
    if (tooLong) {
        r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        reply->abort();
        r.error = QStringLiteral("Odpověď serveru je delší než %1 MB, nebyla přijata.").arg(kMaxHttpAnswerBytes >> 20);
    } else if (timedOut) {
        reply->abort();
        r.timedOut = true;
    } else {
        r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.squeeze();
        r.body = answer;
        if (reply->error() != QNetworkReply::NoError && r.status == 0)
            r.error = reply->errorString();
        else if (reply->error() != QNetworkReply::NoError && reply->error() < QNetworkReply::ContentAccessDenied)
            r.error = reply->errorString();  // a transport failure after the head, such as a cut body
    }
    delete reply;
    return r;
}

} // namespace platform
