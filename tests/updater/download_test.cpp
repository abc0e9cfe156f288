#include "updater_fixture.h"

#include "http_server.h"

#include "updater/modFunkce.h"
#include "updater/modGetFile.h"
#include "updater/modHttpInfo.h"


#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>

using namespace updatertest;
using testsupport::TestHttpServer;

namespace {

QByteArray body(qsizetype n)
{
    QByteArray b(n, '\0');
    for (qsizetype i = 0; i < n; ++i)
        b[i] = char((i * 31 + 7) % 251);
    return b;
}

class DownloadTest : public UpdaterTest {
protected:
    void SetUp() override
    {
        UpdaterTest::SetUp();
        modFunkce::gTempFolder = folder().file(QStringLiteral("run"));
        QDir().mkpath(modFunkce::gTempFolder);
        target = folder().file(QStringLiteral("data/update.cab"));
        QDir().mkpath(QFileInfo(target).absolutePath());
    }
    // "127.0.0.1:port/path", as the window passes host and path.
    QString address(const QString &path) const { return server.url(path).mid(7); }
    QStringList leftInRun() const { return QDir(modFunkce::gTempFolder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries); }

    TestHttpServer server;
    QString target;
};

TEST_F(DownloadTest, WholeBodiesReplaceTheTarget)
{
    for (qsizetype n : {qsizetype(0), qsizetype(8192 * 3), qsizetype(10000)}) {
        SCOPED_TRACE(n);
        writeAll(target, "old package");
        QFile::setPermissions(target, QFileDevice::ReadOwner);  // read-only too
        const QByteArray b = body(n);
        server.serve(QStringLiteral("/update.cab"), b);
        EXPECT_EQ(modGetFile::DownloadFile(target, address(QStringLiteral("/update.cab")), 8, qint32(n)),
                  modGetFile::DownloadDone);
        EXPECT_EQ(readAll(target), b);
        EXPECT_TRUE(leftInRun().isEmpty());
    }
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(DownloadTest, FailuresLeaveTheTargetAndNoPartialFile)
{
    struct Failure {
        const char *name;
        TestHttpServer::Route route;
        quint8 result;
    };
    TestHttpServer::Route notFound{404, "Not Found"};
    TestHttpServer::Route gone{410, "Gone"};
    TestHttpServer::Route serverError{500, "Internal error"};
    TestHttpServer::Route cut{200, body(40000)};
    cut.cutShort = true;
    TestHttpServer::Route slow{200, body(100)};
    slow.delayMs = 1500;
    const std::vector<Failure> failures = {
        {"404", notFound, modGetFile::DownloadNoFile},
        {"410", gone, modGetFile::DownloadNoFile},
        {"500", serverError, modGetFile::DownloadError},
        {"cut short", cut, modGetFile::DownloadError},
        {"slow past the time-out", slow, modGetFile::DownloadNoConnection},
    };
    modGetFile::gTimeoutMs = 300;
    writeAll(target, "old package");
    for (const Failure &f : failures) {
        SCOPED_TRACE(f.name);
        modFunkce::gLastError.clear();
        server.serve(QStringLiteral("/update.cab"), f.route);
        EXPECT_EQ(modGetFile::DownloadFile(target, address(QStringLiteral("/update.cab")), 8, 0), f.result);
        EXPECT_EQ(readAll(target), QByteArray("old package"));
        EXPECT_TRUE(leftInRun().isEmpty()) << leftInRun().join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(modFunkce::gLastError.isEmpty(), f.result != modGetFile::DownloadError);
    }
    // The failures with a description are logged with it.
    const QStringList log = logLines();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0], QStringLiteral("Server odpověděl stavem 500."));
    EXPECT_TRUE(log[1].startsWith(QStringLiteral("Soubor nebyl stažen celý"))) << log[1].toStdString();
}

TEST_F(DownloadTest, BodiesPastTheBoundOrTheDeadlineAreRefusedAtOnceAndLeaveNothing)
{
    modGetFile::gMaxBytes = 256 * 1024;
    modGetFile::gDeadlineMs = 1500;
    modGetFile::gTimeoutMs = 1000;
    const QString tooLarge = QStringLiteral("Soubor je větší než 256 kB, stahování bylo přerušeno.");
    struct Case {
        const char *name;
        TestHttpServer::Route route;
        QString error;  // empty: the download is done
    };
    TestHttpServer::Route endless{200, body(65536)};
    endless.endless = true;
    endless.noLength = true;
    TestHttpServer::Route announced = endless;
    announced.noLength = false;
    announced.announce = qint64(100) << 20;
    TestHttpServer::Route longer{200, body(256 * 1024 + 1)};
    longer.noLength = true;
    TestHttpServer::Route exact{200, body(256 * 1024)};
    exact.noLength = true;
    TestHttpServer::Route trickle{200, body(100)};
    trickle.trickleMs = 100;  // each byte well within the wait, the whole far past the deadline
    const std::vector<Case> cases = {
        {"an endless body without a length", endless, tooLarge},
        {"100 MB announced", announced, tooLarge},
        {"one byte past the bound without a length", longer, tooLarge},
        {"exactly the bound", exact, QString()},
        {"one byte at a time", trickle, QStringLiteral("Stahování trvalo déle než 1 s a bylo přerušeno.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeAll(target, "old package");
        modFunkce::gLastError.clear();
        server.serve(QStringLiteral("/update.cab"), c.route);
        QElapsedTimer t;
        t.start();
        const quint8 result = modGetFile::DownloadFile(target, address(QStringLiteral("/update.cab")), 8, 0);
        EXPECT_LT(t.elapsed(), modGetFile::gDeadlineMs + 1000);
        if (c.error.isEmpty()) {
            EXPECT_EQ(result, modGetFile::DownloadDone) << modFunkce::gLastError.toStdString();
            EXPECT_EQ(readAll(target), c.route.body);
        } else {
            EXPECT_EQ(result, modGetFile::DownloadError);
            EXPECT_EQ(modFunkce::gLastError, c.error);
            EXPECT_EQ(readAll(target), QByteArray("old package"));
        }
        EXPECT_TRUE(leftInRun().isEmpty()) << leftInRun().join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(DownloadTest, NoServerGivesNoConnection)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    EXPECT_EQ(modGetFile::DownloadFile(target, QStringLiteral("127.0.0.1:%1/update.cab").arg(port), 8, 0),
              modGetFile::DownloadNoConnection);
    EXPECT_FALSE(QFileInfo::exists(target));
}


TEST_F(DownloadTest, WithoutALengthTheActivityDisplayMovesPerChunk)
{
    StatusForm form;
    modFunkce::gStatusBox = &form.picStatus;
    TestHttpServer::Route r{200, body(8192 * 2 + 10)};
    r.noLength = true;
    server.serve(QStringLiteral("/update.cab"), r);

    qint32 size = 0;
    modHttpInfo::GetRemoteFileInfo(server.baseUrl(), QStringLiteral("/update.cab"), size);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(logLines(), QStringList{QStringLiteral("Velikost souboru nebyla zjištěna. (Neslučitelné typy)")});

    EXPECT_EQ(modGetFile::DownloadFile(target, address(QStringLiteral("/update.cab")), 8, size),
              modGetFile::DownloadDone);
    EXPECT_EQ(readAll(target), r.body);
    // Three chunks, three steps of the blocks; the box is cleared at the end.
    EXPECT_EQ(modFunkce::gActivityOffset, 300);
    const QImage after = form.picStatus.Image();
    EXPECT_EQ(after.pixelColor(after.width() / 2, after.height() / 2), QColor(Qt::white));
}

TEST_F(DownloadTest, SizeQueryTakesTheAnnouncedLength)
{
    server.serve(QStringLiteral("/rel/update.cab"), body(12345));
    qint32 size = 0;
    modHttpInfo::GetRemoteFileInfo(server.baseUrl(), QStringLiteral("/rel/update.cab"), size);
    EXPECT_EQ(size, 12345);
    EXPECT_TRUE(logLines().isEmpty());

    // No answer within the wait: the size stays, the line has nothing in parentheses.
    TestHttpServer::Route slow{200, body(10)};
    slow.delayMs = 1500;
    server.serve(QStringLiteral("/slow.cab"), slow);
    modHttpInfo::gTimeoutMs = 200;
    size = 7;
    modHttpInfo::GetRemoteFileInfo(server.baseUrl(), QStringLiteral("/slow.cab"), size);
    EXPECT_EQ(size, 7);
    EXPECT_EQ(logLines(), QStringList{QStringLiteral("Velikost souboru nebyla zjištěna. ()")});
}

TEST_F(DownloadTest, ProxyTraceHidesTheCredentials)
{
    // The test server answers as the proxy: it sees the whole address and serves the path.
    const QByteArray b = body(5000);
    server.serve(QStringLiteral("/update.cab"), b);
    const QString port = server.baseUrl().section(QLatin1Char(':'), -1);
    modFunkce::gProxyAddress = QStringLiteral("http=jan:Tajne@1@127.0.0.1:") + port;
    EXPECT_EQ(modGetFile::DownloadFileViaProxy(target, QStringLiteral("www.zuq.invalid/update.cab"), 8, 5000),
              modGetFile::DownloadDone);
    EXPECT_EQ(readAll(target), b);
    ASSERT_FALSE(server.requests.isEmpty());
    EXPECT_EQ(server.requests.last(), QStringLiteral("http://www.zuq.invalid/update.cab"));
    const QStringList log = logLines();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0], QStringLiteral("InternetOpen Pelmo, 3, http=127.0.0.1:") + port);
    EXPECT_FALSE(log.join(QLatin1Char(' ')).contains(QStringLiteral("Tajne")));

    // With no proxy named nothing is opened.
    modFunkce::gProxyAddress.clear();
    EXPECT_EQ(modGetFile::DownloadFileViaProxy(target, QStringLiteral("www.zuq.invalid/update.cab"), 8, 0),
              modGetFile::DownloadNoConnection);
}

TEST(ProxyList, TakesTheHttpEntryAndHidesUsers)
{
    struct Row {
        const char *list, *proxy, *logged;
    };
    const Row rows[] = {
        {"", "", ""},
        {"proxy:8080", "proxy:8080", "proxy:8080"},
        {"ftp=f:21 http=h:3128", "h:3128", "ftp=f:21 http=h:3128"},
        {"http://petr:heslo@h:3128", "http://petr:heslo@h:3128", "h:3128"},
        {"https=s:443;http=u:p@h:80", "u:p@h:80", "https=s:443;http=h:80"},
        // a password with "=" or "@" is hidden whole
        {"http=petr:he=slo@h:80", "petr:he=slo@h:80", "http=h:80"},
        {"ftp=f:21  http=petr:h@s=lo@h:80", "petr:h@s=lo@h:80", "ftp=f:21  http=h:80"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.list);
        EXPECT_EQ(modGetFile::ProxyOfList(QString::fromUtf8(r.list)), QString::fromUtf8(r.proxy));
        EXPECT_EQ(modGetFile::ProxyListForLog(QString::fromUtf8(r.list)), QString::fromUtf8(r.logged));
    }
}

} // namespace
