#include "app_fixture.h"
#include "http_server.h"

#include "rules/modKurzy.h"
#include "common/modMain.h"
#include "common/modWebPages.h"
#include "platform/db/dao.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace apptest;
using namespace platform::db;
using testsupport::ScriptedServices;
using testsupport::TestHttpServer;

namespace {

const char *kPath = "/kurzy/denni_kurz.txt";

// The list as the central bank writes it.
QByteArray dailyList(const QString &date, const QString &serial, const QString &extraRows = {})
{
    return (date + QStringLiteral(" #") + serial + QStringLiteral("\r\n"
            "země|měna|množství|kód|kurz\r\n"
            "Austrálie|dolar|1|AUD|15,731\r\n"
            "EMU|euro|1|EUR|25,120\r\n"
            "Filipíny|peso|100|PHP|40,125\r\n"
            "Maďarsko|forint|100|HUF|6,354\r\n"
            "USA|dolar|1|USD|22,871") + extraRows).toUtf8();
}

class RatesTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        modMain::gProgramFolder = folder().path();
        makeDataFile(dataFile());
        modMain::gWorkspace = Workspace::create();
        modMain::gDatabase = modMain::gWorkspace->OpenDatabase(dataFile());
        db().Execute(QStringLiteral("update s_param set KurzyCNB=true"));
        int order = 0;
        // "usd" in small letters, PHP quoted per 100 units, GBP not on the list.
        for (const char *code : {"EUR", "usd", "PHP", "GBP", " "})
            db().Execute(QStringLiteral("insert into s_cisb (ciselnik, tridit, hodnota) values ('mena', %1, '%2')")
                             .arg(++order).arg(QString::fromLatin1(code)));
        modMain::SaveSettingValue(modWebPages::siteSettingKey(modWebPages::Site::CentralBank), server.baseUrl());
        modMain::SaveSettingValue(modWebPages::pageSettingKey(modWebPages::Page::ExchangeRates), QString::fromLatin1(kPath));
    }
    void TearDown() override
    {
        modMain::gDatabase.reset();
        modMain::gWorkspace.reset();
        ProgramFolderTest::TearDown();
    }
    QString dataFile() { return folder().file(QStringLiteral("ZuqData.mdb")); }
    Database &db() { return *modMain::gDatabase; }
    long rows() { return countRows(dataFile(), QStringLiteral("select * from f_kurzy")); }
    QString log()
    {
        QFile f(folder().file(QStringLiteral("Vypis.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    ScriptedServices services;
    TestHttpServer server;
};

TEST_F(RatesTest, DailyListBecomesRowsOfTheCodeListCurrencies)
{
    server.serve(QString::fromLatin1(kPath), dailyList(QStringLiteral("14.12.2026"), QStringLiteral("241")));
    modMain::LoadExchangeRates(QDate(2026, 12, 14));
    EXPECT_TRUE(services.msgBoxes.empty());
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0], QString::fromLatin1(kPath) + QStringLiteral("?date=14.12.2026"));

    auto rs = db().OpenRecordset(QStringLiteral("select * from f_kurzy order by kod"), dbOpenSnapshot);
    struct Row { const char *kod, *zeme, *mena; int mnozstvi; double kurz; };
    const Row expected[] = {{"EUR", "EMU", "euro", 1, 25.12}, {"PHP", "Filipíny", "peso", 100, 40.125}, {"USD", "USA", "dolar", 1, 22.871}};
    for (const Row &e : expected) {
        ASSERT_FALSE(rs->EOF()) << e.kod;
        EXPECT_EQ(rs->Fields(QStringLiteral("Kod")).Value().toString(), QString::fromUtf8(e.kod));
        EXPECT_EQ(rs->Fields(QStringLiteral("Zeme")).Value().toString(), QString::fromUtf8(e.zeme));
        EXPECT_EQ(rs->Fields(QStringLiteral("Mena")).Value().toString(), QString::fromUtf8(e.mena));
        EXPECT_EQ(rs->Fields(QStringLiteral("Mnozstvi")).Value().toInt64(), e.mnozstvi);
        EXPECT_NEAR(rs->Fields(QStringLiteral("Kurz")).Value().toDouble(), e.kurz, 1e-5);
        EXPECT_EQ(rs->Fields(QStringLiteral("Datum")).Value().toDate(), QDate(2026, 12, 15));
        EXPECT_EQ(rs->Fields(QStringLiteral("DatumDo")).Value().toDate(), QDate(2026, 12, 15));
        rs->MoveNext();
    }
    EXPECT_TRUE(rs->EOF());
    rs->Close();

    // The same list again: nothing more, nothing shown.
    modMain::LoadExchangeRates(QDate(2026, 12, 14));
    EXPECT_EQ(rows(), 3);
    EXPECT_TRUE(services.msgBoxes.empty());
}

TEST_F(RatesTest, HolidayGivesTheLastWorkingDaysListUpToTheNextWorkingDay)
{
    // Asked for Christmas Day: the bank answers with the list of Wednesday 23.12.
    server.serve(QString::fromLatin1(kPath) + QStringLiteral("?date=25.12.2026"), dailyList(QStringLiteral("23.12.2026"), QStringLiteral("248")));
    modMain::LoadExchangeRates(QDate(2026, 12, 25));
    EXPECT_TRUE(services.msgBoxes.empty());
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(peek(dataFile(), QStringLiteral("select format(min(datum),'dd.mm.yyyy') & ' ' & format(max(datumdo),'dd.mm.yyyy') from f_kurzy")),
              QStringLiteral("24.12.2026 28.12.2026"));
}

TEST_F(RatesTest, ValidityRunsToTheNextWorkingDay)
{
    struct Case { QDate list, until; };
    const Case cases[] = {
        {QDate(2026, 12, 11), QDate(2026, 12, 14)},  // Friday: Saturday to Monday
        {QDate(2026, 12, 14), QDate(2026, 12, 15)},
        {QDate(2026, 12, 23), QDate(2026, 12, 28)},
        {QDate(2026, 4, 3), QDate(2026, 4, 7)},      // Easter Monday
        {QDate(2026, 12, 31), QDate(2027, 1, 4)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(modKurzy::ValidUntil(c.list.addDays(1)), c.until) << c.list.toString().toStdString();
}

TEST_F(RatesTest, CodeFieldDecidesTheLineNotTheFirstHit)
{
    // "EUR" stands in capitals in an earlier line's country name.
    modKurzy::DailyList list;
    QString error;
    ASSERT_TRUE(modKurzy::ParseDailyList(QStringLiteral("14.12.2026 #241\r\nzemě|měna|množství|kód|kurz\r\n"
                                                        "EUROPA|zkouška|1|XEU|1,000\r\nEMU|euro|1| EUR |25,120"),
                                         list, error));
    const modKurzy::RateLine *eur = modKurzy::FindCurrency(list, QStringLiteral("eur"));
    ASSERT_TRUE(eur);
    EXPECT_EQ(eur->zeme, QStringLiteral("EMU"));
    EXPECT_EQ(eur->kod, QStringLiteral("EUR"));
    EXPECT_FALSE(modKurzy::FindCurrency(list, QStringLiteral("EU")));
}

TEST_F(RatesTest, FailuresShowTheMessageAndWriteNoRows)
{
    struct Case { const char *name; TestHttpServer::Route route; QString detail; };
    TestHttpServer::Route notFound;
    notFound.status = 404;
    notFound.body = "<html><body>Not found</body></html>";
    TestHttpServer::Route slow;
    slow.body = dailyList(QStringLiteral("14.12.2026"), QStringLiteral("241"));
    slow.delayMs = 6000;
    TestHttpServer::Route malformed;
    malformed.body = dailyList(QStringLiteral("14.12.2026"), QStringLiteral("241"), QStringLiteral("\r\nJaponsko|jen|100|JPY|neuvedeno"));
    TestHttpServer::Route page;
    page.body = "<html><body>Služba není dostupná</body></html>";
    // Impossible values refuse the whole list.
    auto withRow = [](const char *row) {
        TestHttpServer::Route r;
        r.body = dailyList(QStringLiteral("14.12.2026"), QStringLiteral("241"), QStringLiteral("\r\n") + QString::fromUtf8(row));
        return r;
    };
    const Case cases[] = {{"404", notFound, {}}, {"time-out", slow, {}}, {"malformed", malformed, QStringLiteral("JPY")},
                          {"no date", page, {}},
                          {"negative rate", withRow("Japonsko|jen|100|JPY|-1"), QStringLiteral("JPY|-1")},
                          {"zero rate", withRow("Japonsko|jen|100|JPY|0"), QStringLiteral("JPY|0")},
                          {"nan rate", withRow("Japonsko|jen|100|JPY|nan"), QStringLiteral("JPY|nan")},
                          {"rate beyond a Single", withRow("Japonsko|jen|100|JPY|1e39"), QStringLiteral("JPY|1e39")},
                          {"rate of 1e30", withRow("Japonsko|jen|100|JPY|1e30"), QStringLiteral("přípustný rozsah")},
                          {"rate per unit too high", withRow("EMU|euro|1|EUR|99999997952"), QStringLiteral("EUR|99999997952")},
                          {"rate of 100 units too high", withRow("Japonsko|jen|100|JPY|10000001"), QStringLiteral("JPY|10000001")},
                          {"negative amount", withRow("Japonsko|jen|-1|JPY|16,2"), QStringLiteral("|-1|JPY")},
                          {"zero amount", withRow("Japonsko|jen|0|JPY|16,2"), QStringLiteral("|0|JPY")},
                          {"amount beyond a Long", withRow("Japonsko|jen|3000000000|JPY|16,2"), QStringLiteral("3000000000")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        services.msgBoxes.clear();
        services.msgBoxAnswers << platform::vbOK;
        server.serve(QString::fromLatin1(kPath), c.route);
        modMain::LoadExchangeRates(QDate(2026, 12, 14));
        ASSERT_EQ(services.msgBoxes.size(), 1u);
        EXPECT_TRUE(services.msgBoxes[0].text.startsWith(
            QStringLiteral("Aktualizace kurzovního lístku nebyla provedena. Zkontrolujte připojení k internetu.\r\n")));
        EXPECT_TRUE(services.msgBoxes[0].text.contains(c.detail));
        EXPECT_EQ(services.msgBoxes[0].title, QStringLiteral("Aktualizace kurzovního lístku"));
        EXPECT_EQ(services.msgBoxes[0].style, platform::vbInformation);
        EXPECT_EQ(rows(), 0);
    }
    EXPECT_TRUE(log().contains(QStringLiteral("Aktualizace kurzovního lístku nebyla provedena.")));
}

TEST_F(RatesTest, SwitchedOffAsksNothing)
{
    db().Execute(QStringLiteral("update s_param set KurzyCNB=null"));
    modMain::LoadExchangeRates();
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_TRUE(services.msgBoxes.empty());
}

} // namespace
