#include "common/modGetFile.h"
#include "common/modMain.h"
#include "common/modWebPages.h"
#include "common/wBrowser.h"
#include "http_server.h"
#include "program_folder.h"
#include "scripted_services.h"

#include "platform/version.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <gtest/gtest.h>

std::string str(const QStringList &l) { return l.join("\n").toStdString(); }
std::string str(const QString &s) { return s.toStdString(); }

using modWebPages::Page;
using modWebPages::Site;

namespace {

// Every site points at the test's own server.
class WebTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        modMain::gProgramFolder = folder().path();
        // Settings are kept per application title.
        for (const char *title : {"Skelomar", "Jiný", "Tarvolin"}) {
            modMain::gAppTitle = QString::fromUtf8(title);
            for (Site s : {Site::MakerServer, Site::CentralBank, Site::BusinessRegister, Site::InvoicingSite,
                           Site::HaulageSite})
                modMain::SaveSettingValue(modWebPages::siteSettingKey(s), server.baseUrl() + QStringLiteral("/"));
        }
    }
    void TearDown() override
    {
        modMain::gAppTitle = QStringLiteral("Tarvolin");
        ProgramFolderTest::TearDown();
    }
    QString log()
    {
        QFile f(folder().file(QStringLiteral("Vypis.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // A port nobody listens on.
    static QString closedAddress()
    {
        QTcpServer s;
        s.listen(QHostAddress::LocalHost, 0);
        const quint16 port = s.serverPort();
        s.close();
        return QStringLiteral("127.0.0.1:%1").arg(port);
    }

    testsupport::ScriptedServices services;
    testsupport::TestHttpServer server;
};

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

} // namespace

TEST_F(WebTest, NewestVersionIsTheValueOfTheDatumElement)
{
    server.serve("/zuq/admin/dataktbeta.php",
                 "<html><body><form><input type=\"hidden\" name=\"datum\" value=\"01.12.2026 10:00:00\">"
                 "</form></body></html>");
    EXPECT_EQ(wBrowser::Kontrola(wBrowser::NewestVersion), "01.12.2026 10:00:00");
    modMain::gAppTitle = QStringLiteral("Skelomar");
    wBrowser::Kontrola(1);
    modMain::gAppTitle = QStringLiteral("Jiný");
    wBrowser::Kontrola(1);
    EXPECT_EQ(str(server.requests), str(QStringList({"/zuq/admin/dataktbeta.php?src=tarvolin",
                                                     "/zuq/admin/dataktbeta.php?src=skelomar",
                                                     "/zuq/admin/dataktbeta.php?src="})));
    // Release and beta time side by side, written the old way.
    server.serve("/zuq/admin/dataktbeta.php",
                 "<HTML><BODY><INPUT TYPE=hidden NAME=datum VALUE='02.12.2026 08:00:0003.12.2026 09:00:00'></BODY></HTML>");
    EXPECT_EQ(str(wBrowser::Kontrola(1)), "02.12.2026 08:00:0003.12.2026 09:00:00");
    // A page without the element gives an empty answer.
    server.serve("/zuq/admin/dataktbeta.php", "<html><body><input name=\"jine\" value=\"x\"></body></html>");
    EXPECT_EQ(str(wBrowser::Kontrola(1)), "");
}

TEST_F(WebTest, ExchangeRatesWithAndWithoutADate)
{
    const QString path = "/cs/financni_trhy/devizovy_trh/kurzy_devizoveho_trhu/denni_kurz.txt";
    server.serve(path, QByteArray("05.03.2024 #46\nzemě|měna|množství|kód|kurz\nEMU|euro|1|EUR|25,305\n"));
    EXPECT_EQ(wBrowser::Kontrola(4, platform::Variant("5.3.2024")),
              "05.03.2024 #46\r\nzemě|měna|množství|kód|kurz\r\nEMU|euro|1|EUR|25,305\r\n");
    wBrowser::Kontrola(4, platform::Variant(QDate(2024, 3, 6)));
    wBrowser::Kontrola(4, platform::Variant(""));
    wBrowser::Kontrola(4);
    wBrowser::Kontrola(4, platform::Variant("abc"));
    // The list shown as a page: its text.
    server.serve(path + "?date=06.03.2024", QByteArray("<html><body><pre>06.03.2024 #47\nEMU|euro|1|EUR|25,3&amp;1</pre></body></html>"));
    EXPECT_EQ(str(wBrowser::Kontrola(4, platform::Variant(QDate(2024, 3, 6)))), "06.03.2024 #47\r\nEMU|euro|1|EUR|25,3&1");
    server.requests.removeLast();
    EXPECT_EQ(server.requests, QStringList({path + "?date=05.03.2024", path + "?date=06.03.2024", path, path, path}));
}

TEST_F(WebTest, CompanyRecordIsTheWholeXmlWithAnEncodedId)
{
    const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><are:Odpoved><D:OF>Firma s.r.o.</D:OF>"
                           "<D:N>Praha</D:N></are:Odpoved>";
    server.serve("/cgi-bin/ares/darv_bas.cgi", xml);
    const QString answer = wBrowser::Kontrola(5, platform::Variant("27074358"));
    EXPECT_EQ(answer, QString::fromUtf8(xml));
    QString tag = QStringLiteral("D:OF");
    EXPECT_EQ(modMain::XmlTagValue(answer, tag), "Firma s.r.o.");
    wBrowser::Kontrola(5, platform::Variant("1 2&src=x"));
    EXPECT_EQ(server.requests.last(), "/cgi-bin/ares/darv_bas.cgi?ico=1%202%26src%3Dx");
}

TEST_F(WebTest, ErrorsTimeOutsAndCutBodiesAreAnswers)
{
    server.serve("/zuq/admin/dataktbeta.php", "nic", 404);
    const QString notFound = wBrowser::Kontrola(1);
    EXPECT_EQ(notFound, "Chyba při komunikaci\r\nHTTP_STATUS_NOT_FOUND (404)");
    EXPECT_TRUE(log().contains("Chyba při komunikaci\r\nHTTP_STATUS_NOT_FOUND (404)"));

    server.serve("/cgi-bin/ares/darv_bas.cgi", "x", 503);
    EXPECT_EQ(wBrowser::Kontrola(5, platform::Variant("1")), "Chyba při komunikaci\r\nHTTP_STATUS_SERVICE_UNAVAIL (503)");
    server.serve("/cgi-bin/ares/darv_bas.cgi", "x", 418);
    EXPECT_EQ(wBrowser::Kontrola(5, platform::Variant("1")), "Chyba při komunikaci\r\n");

    testsupport::TestHttpServer::Route slow;
    slow.body = "<input name=datum value=x>";
    slow.delayMs = 1500;
    server.serve("/zuq/admin/dataktbeta.php", slow);
    EXPECT_EQ(wBrowser::Query(1, platform::Variant(), 200), "TimeOut");

    testsupport::TestHttpServer::Route cut;
    cut.body = QByteArray(4000, 'x');
    cut.cutShort = true;
    server.serve("/cgi-bin/ares/darv_bas.cgi", cut);
    EXPECT_EQ(wBrowser::Kontrola(5, platform::Variant("1")), "Chyba při komunikaci\r\n");

    modMain::SaveSettingValue(modWebPages::siteSettingKey(Site::MakerServer), "http://" + closedAddress());
    EXPECT_EQ(wBrowser::Kontrola(1), "Chyba při komunikaci\r\n");

    // A type that asks nothing ends with its time-out.
    const int before = int(server.requests.size());
    EXPECT_EQ(wBrowser::Query(9, platform::Variant(), 50), "TimeOut");
    EXPECT_EQ(int(server.requests.size()), before);
    EXPECT_EQ(wBrowser::TimeoutFor(1), 5000);
    EXPECT_EQ(wBrowser::TimeoutFor(4), 5000);
    EXPECT_EQ(wBrowser::TimeoutFor(5), 20000);
    EXPECT_EQ(wBrowser::TimeoutFor(9), 20000);
}

TEST_F(WebTest, DownloadPutsTheWholeFileInPlace)
{
    const QString tmp = folder().path() + "tmp";
    QDir().mkpath(tmp);
    qputenv("TMPDIR", tmp.toUtf8());
    const QString host = server.baseUrl().mid(7);
    const QByteArray body(8 * 1024, 'a');  // exactly one chunk
    server.serve("/soubory/hlaseni.txt", body);
    const QString target = folder().file("hlaseni.txt");
    folder().write("hlaseni.txt", "staré");
    QFile::setPermissions(target, QFile::ReadOwner);
    modMain::gLastDownloadError = "beze změny";
    EXPECT_EQ(modGetFile::DownloadFile(target, host + "/soubory/hlaseni.txt", 8), modGetFile::DownloadOk);
    EXPECT_EQ(readAll(target), body);
    EXPECT_EQ(modMain::gLastDownloadError, "beze změny");
    EXPECT_TRUE(QDir(tmp).isEmpty());
    qunsetenv("TMPDIR");
}

TEST_F(WebTest, AFailedDownloadLeavesTheTargetAsItWas)
{
    const QString tmp = folder().path() + "tmp";
    QDir().mkpath(tmp);
    qputenv("TMPDIR", tmp.toUtf8());
    const QString host = server.baseUrl().mid(7);
    const QString target = folder().write("cil.txt", "dobrý obsah");

    server.serve("/chybi", "Not Found", 404);
    EXPECT_EQ(modGetFile::DownloadFile(target, host + "/chybi", 8), modGetFile::DownloadNoFile);

    server.serve("/chyba", "error page", 500);
    EXPECT_EQ(modGetFile::DownloadFile(target, host + "/chyba", 8), modGetFile::DownloadError);
    EXPECT_EQ(modMain::gLastDownloadError, "Chyba při komunikaci\r\nHTTP_STATUS_SERVER_ERROR (500)");

    testsupport::TestHttpServer::Route cut;
    cut.body = QByteArray(20000, 'b');
    cut.cutShort = true;
    server.serve("/kratky", cut);
    EXPECT_EQ(modGetFile::DownloadFile(target, host + "/kratky", 8), modGetFile::DownloadError);
    EXPECT_TRUE(modMain::gLastDownloadError.startsWith("Chyba při komunikaci\r\n"));

    EXPECT_EQ(modGetFile::DownloadFile(target, closedAddress() + "/x", 8), modGetFile::DownloadNoConnection);

    // No temporary folder can be made: nothing fetched.
    server.serve("/dobry", "nový");
    qputenv("TMPDIR", folder().write("soubor", "x").toUtf8());
    EXPECT_EQ(modGetFile::DownloadFile(target, host + "/dobry", 8), modGetFile::DownloadNoFile);
    qputenv("TMPDIR", tmp.toUtf8());

    EXPECT_EQ(readAll(target), QByteArray("dobrý obsah"));
    EXPECT_TRUE(QDir(tmp).isEmpty());
    EXPECT_EQ(QDir(folder().path()).entryList(QDir::Files | QDir::Hidden).filter("cil").size(), 1);
    qunsetenv("TMPDIR");
}

TEST_F(WebTest, HistoryAndSuggestionsOpenInTheBrowser)
{
    modWebPages::ShowAppHistory();
    modMain::gAppTitle = QStringLiteral("Skelomar");
    modMain::SaveSettingValue(modWebPages::siteSettingKey(Site::HaulageSite), "https://skelomar.example");
    modWebPages::ShowAppHistory();
    modWebPages::ShowAppSuggestions();
    modMain::gAppTitle = QStringLiteral("Tarvolin");
    modWebPages::ShowAppSuggestions();
    modMain::gAppTitle = QStringLiteral("Jiný");
    modWebPages::ShowAppSuggestions();
    const QString version = QStringLiteral("%1.%2.%3").arg(platform::kVersionMajor).arg(platform::kVersionMinor)
                                .arg(platform::kVersionBuild);
    EXPECT_EQ(str(services.opened),
              str(QStringList({server.baseUrl() + "/brenvik/main.php?dest=historieobsah&panel=true",
                           "https://skelomar.example/brenvik/main.php?dest=historieobsah&panel=true",
                           server.baseUrl() + "/zuq/namety.php?src=appskelomar&aplikace=Skelomar&verze=" + version,
                           server.baseUrl() + "/zuq/namety.php?src=apptarvolin&aplikace=Tarvolin&verze=" + version})));

    // No browser to open the page: a Czech message instead of nothing.
    EXPECT_TRUE(services.msgBoxes.empty());
    services.shellOpens = false;
    services.msgBoxAnswers << platform::vbOK;
    modWebPages::ShowAppHistory();
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_EQ(services.msgBoxes[0].text,
              QStringLiteral("Souboru není přiřazena žádná aplikace: ") + services.opened.back());
}
