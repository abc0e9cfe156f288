#include "http_server.h"
#include "program_folder.h"
#include "scripted_services.h"

#include "common/modMain.h"
#include "common/modWebPages.h"
#include "organisations/modOrganizace.h"

#include <gtest/gtest.h>

using namespace modOrganizace;

namespace {

const char *kPath = "/cgi-bin/ares/darv_bas.cgi";

QByteArray answer(const QByteArray &inner, const QByteArray &count = "1")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<are:Ares_odpovedi xmlns:are=\"http://wwwinfo.mfcr.cz/ares/xml_doc/schemas/ares/ares_answer_basic/v_1.0.3\">\n"
           "<are:Odpoved>\n<D:PZA>" + count + "</D:PZA>\n<D:VBAS>\n<D:ICO zdroj=\"OR\">27074358</D:ICO>\n" + inner +
           "</D:VBAS>\n</are:Odpoved>\n</are:Ares_odpovedi>\n";
}

const QByteArray kFull =
    "<D:OF zdroj=\"OR\">Pekárna\r\n U Mlýna s.r.o.</D:OF>\n<D:DIC zdroj=\"DPH\">CZ27074358</D:DIC>\n"
    "<D:AA><D:NS>Česká republika</D:NS><D:N>Brno</D:N><D:NU>Hlavní</D:NU><D:CD>12</D:CD><D:CO>5</D:CO>"
    "<D:PSC>60200</D:PSC></D:AA>\n<D:PSU>NAAANANNNNNNNNNNNNNNPNNNANNNNN</D:PSU>\n";

class RegisterTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        modMain::gProgramFolder = folder().path();
        modMain::SaveSettingValue(modWebPages::siteSettingKey(modWebPages::Site::BusinessRegister),
                                  server.baseUrl() + QStringLiteral("/"));
        for (int i = 0; i < 20; ++i)
            services.msgBoxAnswers.enqueue(platform::vbOK);
    }
    QStringList shown() const
    {
        QStringList m;
        for (const auto &c : services.msgBoxes)
            m << c.title + QStringLiteral(": ") + c.text;
        return m;
    }
    testsupport::ScriptedServices services;
    testsupport::TestHttpServer server;
};

} // namespace

TEST_F(RegisterTest, OneRecordFillsTheFields)
{
    server.serve(kPath, answer(kFull));
    RegisterRecord r;
    ASSERT_EQ(QueryRegister(QStringLiteral("27074358"), r), RegisterAnswer::Found);
    EXPECT_TRUE(services.msgBoxes.empty());
    EXPECT_EQ(server.requests.value(0), QStringLiteral("/cgi-bin/ares/darv_bas.cgi?ico=27074358"));
    EXPECT_EQ(r.dic, QStringLiteral("CZ27074358"));
    EXPECT_EQ(r.nazev, QStringLiteral("Pekárna U Mlýna s.r.o."));
    EXPECT_EQ(r.ulice, QStringLiteral("Hlavní 12/5"));
    EXPECT_EQ(r.mesto, QStringLiteral("Brno"));
    EXPECT_EQ(r.psc, QStringLiteral("60200"));
    EXPECT_EQ(r.stat, QStringLiteral("Česká republika"));
    EXPECT_TRUE(r.vatPayer);
}

TEST_F(RegisterTest, ElementsReadAsTheRegisterWritesThem)
{
    struct Case {
        QByteArray inner;
        QString dic, nazev, ulice;
        bool vat;
    } cases[] = {
        // Trade register only, no VAT number, no orientation number, 6th flag "N".
        {"<D:OF zdroj=\"RZP\">Jan Novák</D:OF><D:NU>Dlouhá</D:NU><D:CD>7</D:CD><D:PSU>NNNNNNN</D:PSU>", "",
         "Jan Novák", "Dlouhá 7", false},
        // No street name; "S" counts as a payer; a tag with other spacing is not found.
        {"<D:OF  zdroj=\"OR\">X</D:OF><D:OF zdroj=\"RZP\">Y</D:OF><D:CD>44</D:CD><D:PSU>NNNNNS</D:PSU>", "", "Y",
         " 44", true},
        // A flag string shorter than six characters; references in values are read.
        {"<D:OF zdroj=\"OR\">Novák &amp; syn, &quot;Ostrava&quot; &#352;&lt;</D:OF><D:DIC zdroj=\"DPH\">CZ1</D:DIC>"
         "<D:PSU>AAAAA</D:PSU>",
         "CZ1", "Novák & syn, \"Ostrava\" Š<", " ", false},
    };
    for (const Case &c : cases) {
        RegisterRecord r;
        ASSERT_EQ(ReadRegisterAnswer(QString::fromUtf8(answer(c.inner)), r), RegisterAnswer::Found);
        EXPECT_EQ(r.dic, c.dic);
        EXPECT_EQ(r.nazev, c.nazev);
        EXPECT_EQ(r.ulice, c.ulice);
        EXPECT_EQ(r.vatPayer, c.vat);
    }
}

TEST_F(RegisterTest, AnswersWithoutOneRecordChangeNothing)
{
    const QString notFound = QStringLiteral("Načtení dat z ARES: Organizace s daným IČ nebyla nalezena");
    struct Case {
        const char *name;
        testsupport::TestHttpServer::Route route;
    } cases[] = {
        {"none", {200, answer("", "0"), "text/xml", 0, false}},
        {"two", {200, answer(kFull, "2"), "text/xml", 0, false}},
        // One record, but no name in it: the typed fields stay.
        {"no name", {200, answer("<D:OF  zdroj=\"OR\">X</D:OF><D:N>Brno</D:N>"), "text/xml", 0, false}},
    };
    for (const Case &c : cases) {
        services.msgBoxes.clear();
        server.serve(kPath, c.route);
        RegisterRecord r;
        r.nazev = QStringLiteral("beze změny");
        EXPECT_EQ(QueryRegister(QStringLiteral("27074358"), r), RegisterAnswer::NotFound) << c.name;
        EXPECT_EQ(shown(), QStringList{notFound}) << c.name;
        EXPECT_EQ(r.nazev, QStringLiteral("beze změny")) << c.name;
    }
}

TEST_F(RegisterTest, ARegisterNotReachedIsNoUnknownCompany)
{
    const testsupport::TestHttpServer::Route routes[] = {
        {500, "<html><body><h1>500 Internal Server Error</h1></body></html>", "text/html", 0, false},
        {200, answer(kFull), "text/xml", 0, true},  // cut off on the way
    };
    for (const auto &route : routes) {
        services.msgBoxes.clear();
        server.serve(kPath, route);
        RegisterRecord r;
        r.nazev = QStringLiteral("beze změny");
        EXPECT_EQ(QueryRegister(QStringLiteral("27074358"), r), RegisterAnswer::Unreachable);
        ASSERT_EQ(services.msgBoxes.size(), 1u);
        EXPECT_TRUE(services.msgBoxes[0].text.startsWith(
            QStringLiteral("Registr ARES se nepodařilo kontaktovat.\r\nChyba při komunikaci")));
        EXPECT_EQ(services.msgBoxes[0].title, QStringLiteral("Načtení dat z ARES"));
        EXPECT_EQ(r.nazev, QStringLiteral("beze změny"));
    }
}

TEST_F(RegisterTest, TimeOutAndEmptyAnswer)
{
    server.serve(kPath, {200, answer(kFull), "text/xml", 3000, false});
    RegisterRecord r;
    EXPECT_EQ(QueryRegister(QStringLiteral("27074358"), r, 300), RegisterAnswer::TimeOut);
    EXPECT_EQ(shown(), QStringList{QStringLiteral(
                           "Načtení dat z ARES: Data se nepodařilo načíst v nastaveném časovém intervalu.")});

    services.msgBoxes.clear();
    server.serve(kPath, QByteArray());
    EXPECT_EQ(QueryRegister(QStringLiteral("27074358"), r), RegisterAnswer::Empty);
    EXPECT_TRUE(services.msgBoxes.empty());
}

TEST_F(RegisterTest, OnlyCompanyIdsGoIntoTheAddress)
{
    server.serve(kPath, answer(kFull));
    RegisterRecord r;
    EXPECT_EQ(QueryRegister(QStringLiteral("27074358/100"), r), RegisterAnswer::Found);
    EXPECT_EQ(server.requests.value(0), QStringLiteral("/cgi-bin/ares/darv_bas.cgi?ico=27074358%2F100"));
    for (const char *bad : {"123&x=1", "12 34", "", "abc", "1/2/3", "1/%2e"}) {
        services.msgBoxes.clear();
        EXPECT_EQ(QueryRegister(QString::fromUtf8(bad), r), RegisterAnswer::NotFound) << bad;
        EXPECT_EQ(services.msgBoxes.size(), 1u);
    }
    EXPECT_EQ(server.requests.size(), 1);
}
