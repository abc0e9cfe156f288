#include "report_fixture.h"

#include "receivables_station.h"

#include "platform/core/vberror.h"

#include <QFile>

using namespace reporttest;

class Receivables : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        add({1, "V", "V1", "111", "Alfa", "Kč", 1000});
        add({2, "P", "P1", "111", "Alfa", "Kč", 300.45});
        add({3, "P", "P2", "[[2]]", "Beta", "Kč", 80.1, 0, 0, 30});
        add({4, "V", "V2", "111", "Alfa", "EUR", 10.55});
        add({5, "V", "V3", "333", "Gama", "Kč", 100});
        add({6, "V", "D1", "333", "Gama", "Kč", -100});  // a credit note that cancels it
        add({7, "V", "V4", "444", "Delta", "Kč", 500, 0, 200, 300});  // paid
    }
    QStringList table()
    {
        QStringList out;
        auto rs = db->OpenRecordset(QStringLiteral("Select * From F_PohlZav Order By Mena, ICO"),
                                    platform::db::dbOpenSnapshot);
        for (; !rs->EOF(); rs->MoveNext())
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg((*rs)[QStringLiteral("Mena")].toString(), (*rs)[QStringLiteral("ICO")].toString(),
                            (*rs)[QStringLiteral("Nazev")].toString(),
                            (*rs)[QStringLiteral("KcP")].ccur().toInvariantString(),
                            (*rs)[QStringLiteral("KcZ")].ccur().toInvariantString());
        return out;
    }
    const QStringList expected = {QStringLiteral("EUR 111 Alfa 10.55 0"), QStringLiteral("Kč [[2]] Beta 0 50.1"),
                                  QStringLiteral("Kč 111 Alfa 1000 300.45"), QStringLiteral("Kč 333 Gama 0 0")};
};

TEST_F(Receivables, OpenAmountsOfBothSidesByCurrencyKeepTheirHalere)
{
    ASSERT_TRUE(render(8, QString(), deviceKindPdf, QStringLiteral("Neuhrazené pohledávky a závazky")));
    EXPECT_EQ(table(), expected);
    EXPECT_TRUE(db->tableExists(QStringLiteral("tmp_PohlZavST1")));
    const char *want[] = {
        "Neuhrazené pohledávky a závazky", "IČ", "Název firmy", "Pohledávky", "Závazky", "Rozdíl",
        "MĚNA: EUR", "111", "Alfa", "10,55", "0,00", "10,55",
        "Celkem v EUR", "10,55", "0,00", "10,55",
        "MĚNA: Kč", "Bez IČ", "Beta", "0,00", "50,10", "-50,10",
        "111", "Alfa", "1000,00", "300,45", "699,55",
        "333", "Gama", "0,00", "0,00", "0,00",
        "Celkem v Kč", "1000,00", "350,55", "649,45",
        "1", "Zuq software", "www.tarvolin.cz"};
    QStringList w;
    for (const char *s : want)
        w << QString::fromUtf8(s);
    EXPECT_EQ(words(), w);
    EXPECT_EQ(line(QStringLiteral("Celkem v Kč")).left(3), QStringLiteral("85."));
    EXPECT_TRUE(dev->log.filter(QRegularExpression(QStringLiteral("^line 85.00,"))).size() == 2);

    // Thousands grouped when the setting asks for it.
    modMain::gThousandsSeparator = true;
    ASSERT_TRUE(render(8, QString()));
    EXPECT_TRUE(words().contains(QStringLiteral("1 000,00")));
    modMain::gThousandsSeparator = false;
}

TEST_F(Receivables, SpellingsInOneLetterCaseMeetAndARunThatChangesNothingWritesNothing)
{
    add({8, "V", "V5", "111", "ALFA", "kč", 5});
    add({9, "p", "P9", "111", "alfa", "Kč", 10});
    add({10, "X", "X1", "555", "Epsilon", "Kč", 70});  // neither side
    ASSERT_TRUE(render(8, QString()));
    EXPECT_EQ(table(), (QStringList{QStringLiteral("EUR 111 Alfa 10.55 0"), QStringLiteral("Kč [[2]] Beta 0 50.1"),
                                    QStringLiteral("Kč 111 Alfa 1005 310.45"), QStringLiteral("Kč 333 Gama 0 0")}));
    EXPECT_TRUE(words().contains(QStringLiteral("694,55")));

    // The data file's change counter: a second run over the same invoices leaves the
    // file as it was, a changed invoice is written.
    auto changes = [&] {
        QFile file(db->Name());
        return file.open(QIODevice::ReadOnly) && file.seek(24) ? file.read(4) : QByteArray();
    };
    const QByteArray before = changes();
    ASSERT_TRUE(render(8, QString()));
    EXPECT_EQ(changes(), before);
    EXPECT_TRUE(db->tableExists(QStringLiteral("tmp_PohlZavST1")));
    exec(QStringLiteral("Update F_VyfA Set Zaplaceno = 5 Where Inter = 8"));
    const QByteArray edited = changes();
    ASSERT_TRUE(render(8, QString()));
    EXPECT_NE(changes(), edited);
    EXPECT_EQ(table().value(2), QStringLiteral("Kč 111 Alfa 1000 310.45"));
}

TEST_F(Receivables, AFailureAfterTheDeleteKeepsTheLastResult)
{
    ASSERT_TRUE(render(8, QString()));
    // A result table that cannot take the names: the rebuild fails after its delete.
    exec(QStringLiteral("Drop Table F_PohlZav"));
    exec(QStringLiteral("Create Table F_PohlZav (ICO Varchar(14), Nazev Varchar(3), Mena Varchar(3), KcP Currency, "
                        "KcZ Currency)"));
    exec(QStringLiteral("Insert Into F_PohlZav (ICO, Nazev, Mena, KcP, KcZ) Values ('9', 'Old', 'Kč', 1, 2)"));
    services.msgBoxAnswers << platform::vbOK;
    EXPECT_FALSE(render(8, QString()));
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_TRUE(services.msgBoxes[0].text.startsWith(QStringLiteral("Chyba při tisku sestavy.\r\n")));
    EXPECT_EQ(table(), QStringList{QStringLiteral("Kč 9 Old 1 2")});
    EXPECT_EQ(ws->transactionLevel(), 0);
}

TEST_F(Receivables, NothingOpenIsToldAndNoWindowComesUp)
{
    exec(QStringLiteral("Update F_VyfA Set ZalohaKc = 0, Zaplaceno = Kc"));
    exec(QStringLiteral("Insert Into F_PohlZav (ICO, Nazev, Mena, KcP, KcZ) Values ('9', 'Old', 'Kč', 1, 2)"));
    services.msgBoxAnswers << platform::vbOK;
    frmTisk::instance().TiskSql(8, QString(), QStringLiteral("Neuhrazené pohledávky a závazky"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmTisk::existing(), nullptr);
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("Žádný záznam"));
    EXPECT_EQ(services.msgBoxes[0].title, QStringLiteral("Pohledávky a závazky"));
    EXPECT_EQ(services.msgBoxes[0].style & platform::vbInformation, platform::vbInformation);
    EXPECT_TRUE(table().isEmpty());
}

TEST_F(Receivables, TwoStationsAtOnceNeverMixTheirRows)
{
    // The other station is a process of its own on the same file, rebuilding while this
    // one does.
    QProcess other;
    other.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    other.start(QStringLiteral(REPORT_STATION), {db->Name(), QStringLiteral("40")});
    ASSERT_TRUE(other.waitForReadyRead(60000)) << "the other station did not open the file";
    int bad = 0;
    for (int i = 0; i < 40; ++i) {
        const auto open = stationtest::rebuildRetrying(*db, QStringLiteral("ST1"));
        if (open.size() != 2 || open[0].rows.size() != 1 || open[1].rows.size() != 3 ||
            open[1].payables != platform::Currency::fromString(QStringLiteral("350.55")) ||
            open[1].receivables != platform::Currency::fromInt(1000))
            ++bad;
    }
    ASSERT_TRUE(other.waitForFinished(120000));
    EXPECT_EQ(bad, 0);
    EXPECT_EQ(other.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(other.exitCode(), 0);
    EXPECT_EQ(table(), expected);
}
