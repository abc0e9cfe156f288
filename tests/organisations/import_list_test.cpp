// The organisation import: the list downloaded from the web server, its broken
// lines skipped and counted, the marks, the pages and the save.
#include "org_fixture.h"
#include "http_server.h"

#include "common/modWebPages.h"
#include "organisations/modOrganImport.h"

#include <QFile>
#include <QStringEncoder>

using namespace modOrganImport;

namespace {

class ImportTest : public orgtest::OrgTest {
protected:
    void SetUp() override
    {
        OrgTest::SetUp();
        modMain::gProgramFolder = folder_->path();
        modMain::SaveSettingValue(modWebPages::siteSettingKey(modWebPages::Site::MakerServer), server.baseUrl());
    }
    static QByteArray cp1250(const QString &s)
    {
        QStringEncoder e("windows-1250");
        return e(s);
    }
    QByteArray fileBytes()
    {
        QFile f(ListPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    testsupport::TestHttpServer server;
};

const QString kGood = QStringLiteral(
    "Jan Novák\tNovák s.r.o.\t12345678\tCZ12345678\tDlouhá 1\tPraha\t11000\tpan Novák\t601111222\tnovak@firma.cz\tA\t\r\n"
    "  \t \r\n"
    "Eva Malá\tMalá a.s.\t87654321\t\tKrátká 2\tBrno\t60200\t\t\tmala@firma.cz\tB\tSK2020123456\r\n");

// The list is fetched with the configured server's scheme: the maker's server by HTTPS,
// not over plain HTTP, where anyone on the way could write organisations into it.
TEST_F(ImportTest, TheListComesOverTheConfiguredScheme)
{
    EXPECT_EQ(ListAddress(), server.baseUrl() + QStringLiteral("/zuq/admin/hlaseni.txt"));
    modMain::DeleteSettingValue(modWebPages::siteSettingKey(modWebPages::Site::MakerServer));
    EXPECT_EQ(ListAddress(), QStringLiteral("https://www.zuq.cz/zuq/admin/hlaseni.txt"));
}

TEST_F(ImportTest, GoodListIsDownloadedReadAndSaved)
{
    server.serve("/zuq/admin/hlaseni.txt", cp1250(kGood));
    ASSERT_TRUE(DownloadList()) << messages().join("|").toStdString();
    EXPECT_EQ(server.requests.back(), "/zuq/admin/hlaseni.txt");
    const List list = ReadList(fileBytes());
    ASSERT_EQ(list.records.size(), 2u);
    EXPECT_EQ(list.skipped, 1);  // the line of a tab and blanks is a record without company ID
    EXPECT_EQ(list.records[0].field(Firma), "Novák s.r.o.");
    EXPECT_EQ(list.records[1].field(IcDph), "SK2020123456");

    // An existing organisation keeps what the list does not carry.
    exec("INSERT INTO F_Organ (ICO, Nazev, Sleva, Splatnost) VALUES ('12345678', 'Starý název', 3, 30)");
    EXPECT_EQ(DuplicateMark(list.records[0]), 1);
    EXPECT_EQ(DuplicateMark(list.records[1]), 0);
    for (const Record &r : list.records)
        EXPECT_TRUE(SaveRecord(r));
    EXPECT_EQ(value("select Nazev from F_Organ where ICO='12345678'"), "Novák s.r.o.");
    EXPECT_EQ(value("select Sleva from F_Organ where ICO='12345678'"), "3");
    EXPECT_EQ(value("select Splatnost from F_Organ where ICO='12345678'"), "30");
    EXPECT_EQ(value("select Pozn from F_Organ where ICO='12345678'"), "(ZUQ) pan Novák");
    // A new one: the defaults, Dph only with a DIČ, Slovak with an IČ DPH.
    EXPECT_EQ(value("select Druh from F_Organ where ICO='87654321'"), "O");
    EXPECT_EQ(value("select Splatnost from F_Organ where ICO='87654321'"), "14");
    EXPECT_EQ(value("select Dph from F_Organ where ICO='87654321'"), "False");
    EXPECT_EQ(value("select Jazyk from F_Organ where ICO='87654321'"), "Slovensky");
    EXPECT_EQ(value("select Skupina from F_Organ where ICO='87654321'"), "B");
}

TEST_F(ImportTest, MissingListShowsTheMessageAndLeavesNoFile)
{
    server.serve("/zuq/admin/hlaseni.txt", QByteArray("<html>Not Found</html>"), 404);
    EXPECT_FALSE(DownloadList());
    EXPECT_FALSE(QFile::exists(ListPath()));
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_EQ(messages().back(), "Požadovaný soubor nebyl nalezen");
}

TEST_F(ImportTest, ShortBodyIsNoList)
{
    testsupport::TestHttpServer::Route cut;
    cut.body = cp1250(kGood);
    cut.cutShort = true;
    server.serve("/zuq/admin/hlaseni.txt", cut);
    EXPECT_FALSE(DownloadList());
    EXPECT_FALSE(QFile::exists(ListPath()));
}

TEST_F(ImportTest, BrokenRowsAreSkippedAndCounted)
{
    const QString broken = QStringLiteral(
        "Jan\tBez IČ s.r.o.\t\tCZ1\r\n"             // no company ID
        "Jan\tŠpatné IČ\t12 34\r\n"                 // blank inside
        "Jan\tJen jméno\r\n"                        // too few fields: no company ID
        "Jan\tDlouhé IČ\t123456789012345\r\n"       // longer than the key
        "Petr\tDobrá firma\t11223344/2\r\n"         // a branch: valid, fields missing are empty
        "\0\0  \r\n");
    const List list = ReadList(cp1250(broken));
    ASSERT_EQ(list.records.size(), 1u);
    EXPECT_EQ(list.skipped, 4);
    EXPECT_EQ(list.records[0].field(Ic), "11223344/2");
    EXPECT_EQ(list.records[0].field(IcDph), "");
    EXPECT_TRUE(SaveRecord(list.records[0]));
    EXPECT_EQ(SavedMessage(1, list.skipped),
              "Označené záznamy byly uloženy\r\nUloženo: 1, přeskočeno (bez platného IČ): 4");
    // A record the database refused is counted and named, and the message does not say all were saved.
    EXPECT_EQ(SavedMessage(1, 0, {RecordName(list.records[0])}),
              "Některé označené záznamy nebyly uloženy\r\nUloženo: 1\r\nDatabáze odmítla: 1\r\n"
              "Dobrá firma (11223344/2)");
}

TEST_F(ImportTest, PagesRunFromTheEndOfTheFile)
{
    // 45 records: 45..26, 25..6, 5..1; "Předchozí" on the last page shows 40..21.
    EXPECT_EQ(PagePositions(45).front(), 45);
    EXPECT_EQ(PagePositions(45).back(), 26);
    EXPECT_EQ(PagePositions(5).size(), 5u);
    EXPECT_EQ(NextPageStart(0), -1);
    EXPECT_EQ(PreviousPageStart(25, 45), -1);
    EXPECT_EQ(PreviousPageStart(0, 45), 40);
}

} // namespace
