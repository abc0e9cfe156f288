#include "platform/core/paths.h"
#include "platform/core/qttranslation.h"
#include "platform/core/services.h"
#include "event_loop.h"
#include "http_server.h"
#include "process_memory.h"
#include "program_folder.h"
#include "scripted_services.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace platform;
using testsupport::ProgramFolderTest;
using testsupport::ScriptedServices;
using testsupport::TestHttpServer;

TEST(Seams, ScriptedAnswersAreTakenInOrderAndRecorded)
{
    ScriptedServices s;
    s.msgBoxAnswers << vbNo;
    s.customAnswers << (2 + kApplyToAll);
    EXPECT_EQ(messages().msgBox(QStringLiteral("Smazat?"), vbYesNo | vbQuestion, QString()), vbNo);
    CustomMessage m;
    m.buttons = QStringList{QStringLiteral("Ano"), QStringLiteral("Ne"), QStringLiteral("Storno")};
    EXPECT_EQ(messages().customMessage(m), 1002);
    ASSERT_EQ(s.msgBoxes.size(), 1u);
    EXPECT_EQ(s.msgBoxes[0].style, vbYesNo | vbQuestion);
    EXPECT_EQ(appClock().today(), QDate(2026, 12, 16));
    s.now = QDateTime(QDate(2024, 1, 31), QTime(23, 59));
    EXPECT_EQ(appClock().today(), QDate(2024, 1, 31));
    EXPECT_EQ(regional().decimalSeparator(), QLatin1Char(','));
    appExit().exit(3);
    EXPECT_EQ(s.exits, std::vector<int>{3});
}

TEST(Seams, MailArgumentsAreAListNeverAShellLine)
{
    MailMessage m;
    m.to = QStringList{QStringLiteral("a@b.cz"), QStringLiteral(" ")};
    m.subject = QStringLiteral("Faktura 1; rm -rf ~");
    m.body = QStringLiteral("Dobrý den,\n$(id)");
    m.attachments = QStringList{QStringLiteral("Temp/Faktura 1.pdf")};
    EXPECT_EQ(xdgEmailArguments(m),
              (QStringList{"--utf8", "--subject", "Faktura 1; rm -rf ~", "--body", "Dobrý den,\n$(id)", "--attach",
                           "Temp/Faktura 1.pdf", "a@b.cz"}));
}

TEST(Seams, HttpAnswersStatusTimeOutAndCutBodies)
{
    TestHttpServer server;
    server.serve(QStringLiteral("/kurzy.txt"), QByteArray("16.12.2026 #243\nzemě|měna"));
    TestHttpServer::Route slow;
    slow.body = "late";
    slow.delayMs = 2000;
    server.serve(QStringLiteral("/slow"), slow);
    TestHttpServer::Route cut;
    cut.body = QByteArray(4000, 'x');
    cut.cutShort = true;
    server.serve(QStringLiteral("/cut"), cut);

    HttpResponse ok = http().get(server.url(QStringLiteral("/kurzy.txt?date=16.12.2026")), 5000);
    EXPECT_TRUE(ok.ok());
    EXPECT_EQ(QString::fromUtf8(ok.body), QStringLiteral("16.12.2026 #243\nzemě|měna"));
    EXPECT_EQ(server.requests.value(0), QStringLiteral("/kurzy.txt?date=16.12.2026"));

    HttpResponse missing = http().get(server.url(QStringLiteral("/none")), 5000);
    EXPECT_EQ(missing.status, 404);
    EXPECT_FALSE(missing.ok());

    HttpResponse late = http().get(server.url(QStringLiteral("/slow")), 200);
    EXPECT_TRUE(late.timedOut);

    HttpResponse shortBody = http().get(server.url(QStringLiteral("/cut")), 5000);
    EXPECT_FALSE(shortBody.ok());

    HttpResponse posted = http().post(server.url(QStringLiteral("/kurzy.txt")), "ico=123", QStringLiteral("text/plain"), 5000);
    EXPECT_TRUE(posted.ok());
    EXPECT_EQ(server.requestBodies.value(0), QByteArray("ico=123"));
}

TEST(Seams, HttpAnswersPastTheirBoundAreRefusedAsTheyPassIt)
{
    TestHttpServer server;
    TestHttpServer::Route endless;
    endless.endless = true;
    endless.noLength = true;
    server.serve(QStringLiteral("/endless"), endless);
    TestHttpServer::Route announced = endless;
    announced.noLength = false;
    announced.announce = qint64(1) << 30;
    server.serve(QStringLiteral("/announced"), announced);
    for (const char *path : {"/endless", "/announced"}) {
        SCOPED_TRACE(path);
        const HttpResponse r = http().get(server.url(QString::fromLatin1(path)), 30000);
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.timedOut);
        EXPECT_TRUE(r.body.isEmpty());
        EXPECT_EQ(r.error, QStringLiteral("Odpověď serveru je delší než 4 MB, nebyla přijata."));
    }
    server.serve(QStringLiteral("/exact"), QByteArray(kMaxHttpAnswerBytes, 'a'));
    EXPECT_TRUE(http().get(server.url(QStringLiteral("/exact")), 30000).ok());

    // In a process of its own, the endless answer as fast as it is taken: the process
    // holds no more than the bound and a small buffer.
    if (!testsupport::kMemoryMeasured)
        return;
    QProcess query;
    query.start(QStringLiteral(HTTP_QUERY), {server.url(QStringLiteral("/endless")), QStringLiteral("30000")});
    ASSERT_TRUE(query.waitForStarted());
    ASSERT_TRUE(testsupport::TurnEventLoopWhile([&] { return query.state() != QProcess::NotRunning; }));
    ASSERT_EQ(query.exitCode(), 0) << query.readAllStandardError().toStdString();
    const QStringList out = QString::fromUtf8(query.readAllStandardOutput()).split(QLatin1Char('\n'));
    EXPECT_EQ(out.value(1), QStringLiteral("Odpověď serveru je delší než 4 MB, nebyla přijata."));
    const qint64 growth = out.value(0).toLongLong();
    EXPECT_GT(growth, 0);
    EXPECT_LT(growth, kMaxHttpAnswerBytes + (qint64(16) << 20)) << "grew by " << (growth >> 20) << " MB";
}

class Paths : public ProgramFolderTest {};

TEST_F(Paths, ProgramFilesAreFoundWithoutRegardToCase)
{
    folder().write(QStringLiteral("ZuqData.mdb"), "x");
    folder().write(QStringLiteral("Img/Logo.JPG"), "x");
    EXPECT_EQ(findProgramFile(folder().path(), QStringLiteral("ZUQData.mdb")), folder().file(QStringLiteral("ZuqData.mdb")));
    EXPECT_EQ(findProgramFile(folder().path(), QStringLiteral("img\\logo.jpg")), folder().file(QStringLiteral("Img/Logo.JPG")));
    EXPECT_EQ(findProgramFile(folder().path(), QStringLiteral("New.log")), folder().file(QStringLiteral("New.log")));
    // Hidden entries and a link to nothing are entries too; of two names that differ
    // only in case, the first by name.
    folder().write(QStringLiteral(".Skryty"), "x");
    ASSERT_TRUE(QFile::link(folder().file(QStringLiteral("nikde")), folder().file(QStringLiteral("Odkaz"))));
    folder().write(QStringLiteral("Dvojice.txt"), "x");
    folder().write(QStringLiteral("DVOJICE.TXT"), "x");
    EXPECT_EQ(findProgramFile(folder().path(), QStringLiteral(".skryty")), folder().file(QStringLiteral(".Skryty")));
    EXPECT_EQ(findProgramFile(folder().path(), QStringLiteral("ODKAZ")), folder().file(QStringLiteral("Odkaz")));
    EXPECT_EQ(findProgramFile(folder().path(), QStringLiteral("dvojice.TXT")), folder().file(QStringLiteral("DVOJICE.TXT")));
    EXPECT_EQ(withTrailingSlash(QStringLiteral("C:\\Zuq")), QStringLiteral("C:/Zuq/"));
    EXPECT_TRUE(qEnvironmentVariable("XDG_CONFIG_HOME").startsWith(folder().path().chopped(QStringLiteral("program/").size())));
}

// Only the folders of runs that have ended go: a name whose number is no process's
// (0, a word, none, one past any pid, one with leading zeros) was not made by a run.
TEST_F(Paths, RunFoldersOfEndedRunsAloneAreRemoved)
{
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 endedPid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    const QString parent = QString::number(qint64(::getppid()));
    const struct {
        QString pid;
        bool removed;
    } cases[] = {
        {QStringLiteral("0"), false},
        {QStringLiteral("abc"), false},
        {QString(), false},
        {QStringLiteral("99999999999999999999"), false},
        {QStringLiteral("4294967297"), false},
        {QStringLiteral("0") + QString::number(endedPid), false},
        {parent, false},
        {QString::number(endedPid), true},
    };
    const QString temp = QDir::tempPath() + QStringLiteral("/");
    const QString prefix = QStringLiteral("TarvolinTestRun");
    for (const auto &c : cases)
        ASSERT_TRUE(QDir().mkpath(temp + prefix + c.pid + QStringLiteral("-a1B2c3")));
    removeRunFolders(prefix, false);
    for (const auto &c : cases)
        EXPECT_EQ(QFileInfo::exists(temp + prefix + c.pid + QStringLiteral("-a1B2c3")), !c.removed) << c.pid.toStdString();
    for (const auto &c : cases)
        QDir(temp + prefix + c.pid + QStringLiteral("-a1B2c3")).removeRecursively();
}

// Qt's own save dialog, through the real seam, in Czech once Qt's Czech translation is
// loaded; it leaves the question about replacing a file to a caller that asks itself.
TEST(Seams, QtsFileDialogSpeaksTheProgramsLanguage)
{
    ASSERT_TRUE(installQtTranslation(QStringLiteral("cs"))) << "Qt's translations come with scripts/deps";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList buttons;
    bool asksBeforeReplacing = true;
    QTimer look;
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        look.stop();
        for (QPushButton *b : d->findChildren<QPushButton *>())
            buttons << b->text().remove(QLatin1Char('&'));
        asksBeforeReplacing = !d->testOption(QFileDialog::DontConfirmOverwrite);
        d->reject();
    });
    look.start();
    FileDialogRequest req;
    req.filter = QStringLiteral("PNG (*.png);;BMP (*.bmp)");
    req.selectedFilter = QStringLiteral("BMP (*.bmp)");
    req.initialDir = dir.path();
    req.askBeforeReplacing = false;
    const FileChoice c = dialogs().saveFileChoice(req);
    EXPECT_TRUE(c.path.isEmpty());
    EXPECT_TRUE(buttons.contains(QStringLiteral("Zrušit"))) << buttons.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(asksBeforeReplacing);

    EXPECT_FALSE(installQtTranslation(QStringLiteral("xx")));  // no such translation: Qt's English
    installQtTranslation(QString());
}
