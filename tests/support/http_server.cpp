#include "http_server.h"

#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace testsupport {

TestHttpServer::TestHttpServer()
{
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, &TestHttpServer::onConnection);
}

QString TestHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
}

void TestHttpServer::serve(const QString &path, const QByteArray &body, int status)
{
    Route r;
    r.body = body;
    r.status = status;
    routes_.insert(path, r);
}

void TestHttpServer::serve(const QString &path, const Route &route) { routes_.insert(path, route); }

void TestHttpServer::onConnection()
{
    while (QTcpSocket *sock = server_.nextPendingConnection()) {
        auto buffer = std::make_shared<QByteArray>();
        connect(sock, &QTcpSocket::disconnected, sock, &QObject::deleteLater);
        connect(sock, &QTcpSocket::readyRead, this, [this, sock, buffer] {
            buffer->append(sock->readAll());
            const qsizetype headEnd = buffer->indexOf("\r\n\r\n");
            if (headEnd < 0)
                return;
            const QByteArray head = buffer->left(headEnd);
            qsizetype length = 0;
            for (const QByteArray &line : head.split('\n')) {
                const QByteArray l = line.trimmed();
                if (l.toLower().startsWith("content-length:"))
                    length = l.mid(15).trimmed().toLongLong();
            }
            if (buffer->size() < headEnd + 4 + length)
                return;
            const QList<QByteArray> first = head.left(head.indexOf('\r')).split(' ');
            const QByteArray target = first.value(1);
            requests << QString::fromUtf8(target);
            if (first.value(0) == "POST")
                requestBodies << buffer->mid(headEnd + 4, length);
            buffer->clear();
            answer(sock, target);
        });
    }
}

void TestHttpServer::answer(QTcpSocket *sock, const QByteArray &target)
{
    const QString path = QUrl(QString::fromUtf8(target)).path();
    Route r;
    if (routes_.contains(QString::fromUtf8(target)))
        r = routes_.value(QString::fromUtf8(target));
    else if (routes_.contains(path))
        r = routes_.value(path);
    else {
        r.status = 404;
        r.body = "Not Found";
    }
    auto send = [sock, r] {
        if (sock->state() != QAbstractSocket::ConnectedState)
            return;
        QByteArray reason = r.status == 200 ? "OK" : r.status == 404 ? "Not Found" : "Status";
        QByteArray out = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + reason + "\r\n";
        out += "Content-Type: " + r.contentType + "\r\n";
        if (!r.noLength)
            out += "Content-Length: " + QByteArray::number(r.announce >= 0 ? r.announce : r.body.size()) + "\r\n";
        out += "Connection: close\r\n\r\n";
        if (r.endless) {
            sock->write(out);
            const QByteArray block = r.body.isEmpty() ? QByteArray(65536, 'x') : r.body;
            auto more = [sock, block] {
                while (sock->state() == QAbstractSocket::ConnectedState && sock->bytesToWrite() < 4 * block.size())
                    sock->write(block);
            };
            connect(sock, &QTcpSocket::bytesWritten, sock, more);
            more();
            return;
        }
        if (r.trickleMs > 0) {
            sock->write(out);
            auto *timer = new QTimer(sock);
            auto at = std::make_shared<qsizetype>(0);
            connect(timer, &QTimer::timeout, sock, [sock, timer, at, body = r.body] {
                if (*at >= body.size() || sock->state() != QAbstractSocket::ConnectedState) {
                    timer->stop();
                    sock->disconnectFromHost();
                    return;
                }
                sock->write(body.mid((*at)++, 1));
            });
            timer->start(r.trickleMs);
            return;
        }
        out += r.cutShort ? r.body.left(r.body.size() / 2) : r.body;
        sock->write(out);
        sock->flush();
        sock->disconnectFromHost();
    };
    if (r.delayMs > 0)
        QTimer::singleShot(r.delayMs, sock, send);
    else
        send();
}

} // namespace testsupport
