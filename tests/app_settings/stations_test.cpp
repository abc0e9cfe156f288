#include "ownfirm_fixture.h"

#include "app_fixture.h"

#include "rules/modMain_locks.h"
#include "settings/frmUzivatele.h"

#include <QPointer>

using namespace platform::forms;

namespace {

// This station is ST1 of "jana" on the fixture's connection; other stations run on
// connections of their own.
class StationsTest : public OwnFirmTest {
protected:
    void SetUp() override
    {
        OwnFirmTest::SetUp();
        exec(QStringLiteral("Insert into S_Param (Inter, PrijDoklad, VydDoklad) values (1, 1, 1)"));
        modMain::gTempSuffix = QStringLiteral("_jana");
        modMain::gUserLogin = QStringLiteral("jana");
        kont(QStringLiteral("ST1"), QStringLiteral("jana"), QString());
    }
    void TearDown() override
    {
        others.clear();
        modMain::gUserLogin.clear();
        modMain::gTempSuffix.clear();
        OwnFirmTest::TearDown();
    }
    void kont(const QString &station, const QString &login, const QString &code)
    {
        exec(QStringLiteral("Insert into S_Kont (Stanice, Login, DPrihlas, AplKod, Aplikace) values (%1, %2, #12/16/2026#, %3, %3)")
                 .arg(lit(station), lit(login), lit(code)));
    }
    // Another station started on the data file: its mark row and its held station table.
    apptest::Station &start(const QString &name, const QString &login)
    {
        auto ws = modMain::gWorkspace;
        auto db = modMain::gDatabase;
        const QString station = modMain::gStation, me = modMain::gUserLogin;
        others.push_back(std::make_unique<apptest::Station>(folder().file(QStringLiteral("ZuqData.mdb")), name, login));
        others.back()->registerStation();
        modMain::gWorkspace = ws;
        modMain::gDatabase = db;
        modMain::gStation = station;
        modMain::gUserLogin = me;
        return *others.back();
    }
    QPointer<frmUzivatele> open()
    {
        QPointer<frmUzivatele> f = new frmUzivatele;
        f->Load();
        return f;
    }
    void close(QPointer<frmUzivatele> &f)
    {
        f->bUsersChanged = f->bFunctionRightsChanged = f->bSeriesRightsChanged = false;
        services->msgBoxAnswers.enqueue(platform::vbOK);
        f->Unload();
    }
    int rowOf(const frmUzivatele &f, const QString &station, const QString &login)
    {
        for (int r = 1; r < f.flgActive.Rows(); ++r)
            if (f.flgActive.TextMatrix(r, 0) == station && f.flgActive.TextMatrix(r, 1) == login)
                return r;
        return -1;
    }
    QString stationRows(const QString &station)
    {
        return value(QStringLiteral("select count(*) from S_Kont where Stanice=%1").arg(lit(station)));
    }

    std::vector<std::unique_ptr<apptest::Station>> others;
};

} // namespace

TEST_F(StationsTest, TheGridListsEveryRowByStation)
{
    kont(QStringLiteral("PC9"), QStringLiteral("petr"), QStringLiteral("AM"));
    kont(QStringLiteral("AB"), QStringLiteral("eva"), QString());
    QPointer<frmUzivatele> f = open();
    ASSERT_EQ(f->flgActive.Rows(), 4);
    EXPECT_EQ(f->flgActive.TextMatrix(1, 0), QStringLiteral("AB"));
    EXPECT_EQ(f->flgActive.TextMatrix(3, 0), QStringLiteral("ST1"));
    EXPECT_EQ(f->flgActive.TextMatrix(2, 2), QStringLiteral("16.12.2026"));
    EXPECT_EQ(f->flgActive.TextMatrix(2, 3), QStringLiteral("AM"));
    EXPECT_EQ(f->flgActive.TextMatrix(0, 2), QStringLiteral("Přihlášen"));
    EXPECT_EQ(f->flgActive.Row(), 1);
    close(f);
}

TEST_F(StationsTest, RemovingAStationsLogin)
{
    kont(QStringLiteral("ST1"), QStringLiteral("petr"), QStringLiteral("AU"));  // this station under another login
    kont(QStringLiteral("PC9"), QStringLiteral("jana"), QString());             // this login elsewhere
    start(QStringLiteral("PC2"), QStringLiteral("eva"));                        // running
    apptest::Station &dead = start(QStringLiteral("PC3"), QStringLiteral("karel"));
    kont(QStringLiteral("PC3"), QStringLiteral("karel"), QStringLiteral("AM"));
    exec(QStringLiteral("Update S_Kont set AplKod='UM', Aplikace='Účty' where Stanice='PC3' and AplKod=''"));
    dead.crash();

    QPointer<frmUzivatele> f = open();
    struct Case {
        const char *station, *login, *told;
    } refused[] = {
        {"ST1", "petr", "Nelze zrušit své přihlášení."},
        {"PC9", "jana", "Nelze zrušit své přihlášení."},
        {"PC2", "eva", "Uživatele nelze zrušit. Je aktivní."},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.station);
        services->msgBoxes.clear();
        f->nStationRow = rowOf(*f, QString::fromLatin1(c.station), QString::fromLatin1(c.login));
        ASSERT_GT(f->nStationRow, 0);
        services->msgBoxAnswers.enqueue(platform::vbOK);
        f->mnuDelActive_Click();
        EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.told)});
        EXPECT_EQ(services->msgBoxes.front().title, QStringLiteral("Přihlášení uživatelů"));
    }
    EXPECT_EQ(stationRows(QStringLiteral("PC2")), QStringLiteral("1")) << "a running station keeps its rows";
    EXPECT_EQ(stationRows(QStringLiteral("ST1")), QStringLiteral("2"));

    services->msgBoxes.clear();
    f->nStationRow = rowOf(*f, QStringLiteral("PC3"), QStringLiteral("karel"));
    services->msgBoxAnswers.enqueue(platform::vbNo);
    f->mnuDelActive_Click();
    EXPECT_EQ(messages(), QStringList{"Zrušit uživatele karel na stanici PC3?"});
    EXPECT_EQ(stationRows(QStringLiteral("PC3")), QStringLiteral("2")) << "No keeps them";
    services->msgBoxAnswers.enqueue(platform::vbYes);
    f->mnuDelActive_Click();
    EXPECT_EQ(stationRows(QStringLiteral("PC3")), QStringLiteral("0")) << "both function locks go at once";
    EXPECT_EQ(rowOf(*f, QStringLiteral("PC3"), QStringLiteral("karel")), -1) << "the grid is read again";
    EXPECT_EQ(f->flgActive.Row(), 1);
    close(f);
}

TEST_F(StationsTest, CancellingTheStationNameTwiceTellsTwice)
{
    modMain::SaveSettingValue(QStringLiteral("Stanice"), QStringLiteral("ST1"));
    QPointer<frmUzivatele> f = open();
    for (int i = 0; i < 2; ++i) {
        services->msgBoxAnswers.enqueue(platform::vbOK);
        f->cmdZrusStanici_Click();
    }
    EXPECT_EQ(messages().size(), 2);
    EXPECT_EQ(messages().value(1),
              QStringLiteral("Název stanice byl zrušen. Po novém spuštění programu zadejte nový název stanice."));
    EXPECT_EQ(modMain::GetSettingValue(QStringLiteral("Stanice"), QStringLiteral("<none>")), QStringLiteral("<none>"));
    EXPECT_EQ(modMain::gStation, QStringLiteral("ST1")) << "this run keeps its name";
    close(f);
}

TEST_F(StationsTest, ReadingAgainDropsUnsavedUserEditsAfterTheQuestion)
{
    exec(QStringLiteral("Insert into S_Users (Login, Pristup, Jmeno) values ('petr', 'x', 'Petr')"));
    QPointer<frmUzivatele> f = open();
    f->cmdAdd_Click();
    kont(QStringLiteral("PC7"), QStringLiteral("eva"), QString());
    services->msgBoxAnswers.enqueue(platform::vbNo);
    f->cmdRef_Click();
    EXPECT_EQ(f->flg.Rows(), 3) << "No: nothing happens";
    EXPECT_EQ(f->flgActive.Rows(), 2);

    services->msgBoxAnswers.enqueue(platform::vbYes);
    f->cmdRef_Click();
    EXPECT_EQ(f->flg.Rows(), 2);
    EXPECT_EQ(f->flgActive.Rows(), 3) << "the station started meanwhile shows";
    EXPECT_FALSE(f->bUsersChanged);
    services->msgBoxes.clear();
    services->msgBoxAnswers.enqueue(platform::vbOK);
    f->cmdEnd_Click();
    EXPECT_EQ(messages(), QStringList{"Změny se projeví po restartu programu"}) << "nothing pending: no question";
}
