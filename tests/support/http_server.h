#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>

namespace testsupport {

// A small HTTP server on 127.0.0.1 with an ephemeral port. It serves fixture bodies
// by path and can answer 404, answer slowly, or cut a body short. It runs in the
// test's own thread: synchronous HTTP calls of the code under test turn the event
// loop, which serves it.
class TestHttpServer : public QObject {
    Q_OBJECT
public:
    struct Route {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/plain; charset=utf-8";
        int delayMs = 0;        // wait before answering
        bool cutShort = false;  // announce the whole length, send half, close
        bool noLength = false;  // no Content-Length: the body ends when the connection closes
        bool endless = false;   // the body repeats without end, as fast as it is taken
        int trickleMs = 0;      // the body goes one byte at a time, one every trickleMs
        qint64 announce = -1;   // the Content-Length sent, when not the body's own
    };

    TestHttpServer();

    // "http://127.0.0.1:<port>" with no trailing slash.
    QString baseUrl() const;
    QString url(const QString &path) const { return baseUrl() + path; }

    void serve(const QString &path, const QByteArray &body, int status = 200);
    void serve(const QString &path, const Route &route);

    // Path and query of every request received, in order; and the bodies of POSTs.
    QStringList requests;
    QList<QByteArray> requestBodies;

private:
    void onConnection();
    void answer(class QTcpSocket *sock, const QByteArray &target);

    QTcpServer server_;
    QHash<QString, Route> routes_;
};

} // namespace testsupport
