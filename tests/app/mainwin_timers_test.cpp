#include "mainwin_fixture.h"

#include "app/frmMain.h"
#include "rules/modMain_locks.h"
#include "common/modMain.h"
#include "common/modRegistry.h"
#include "platform/db/dao.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace mainwintest;
using platform::Variant;

namespace {

class TimersTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        modMain::gInstallRegKey = QStringLiteral("Software\\Zuq\\Tarvolin\\test\\");
        backupFolder = folder().path() + QStringLiteral("zal/");
    }
    void reg(const QString &name, const QString &value) { modRegistry::CreateRegistryKey(name, Variant(value)); }
    void backupsAt(const QString &days, const QString &time)
    {
        reg(QStringLiteral("AutZalohaTyp"), QStringLiteral("C"));
        reg(QStringLiteral("AutZaloha"), QStringLiteral("1"));
        reg(QStringLiteral("AutZalohaDen"), days);
        reg(QStringLiteral("AutZalohaCas"), time);
        reg(QStringLiteral("AutZalohaPath"), backupFolder);
        reg(QStringLiteral("AutZalohaArchiv"), QStringLiteral("0"));
    }
    void at(int h, int m, QDate d = QDate(2026, 12, 16)) { services.now = QDateTime(d, QTime(h, m)); }
    QString backup(int weekday) { return backupFolder + QStringLiteral("zuqdata_den%1.mdb").arg(weekday); }
    QString backupFolder;
};

TEST_F(TimersTest, BackupDueWhileBusyStillRunsOnce)
{
    backupsAt(QStringLiteral("1111100"), QStringLiteral("02:00"));
    at(1, 58);
    frmMain &w = open();
    ASSERT_TRUE(w.tmrZaloha().Enabled());
    EXPECT_EQ(modMain::gBackupSchedule, QStringLiteral("1111100") + QStringLiteral("02:00"));
    at(1, 59);
    w.tmrZaloha().fire();
    EXPECT_FALSE(QFile::exists(backup(3)));
    // The program was busy from 01:59 to 02:06: the 02:00 tick never came.
    at(2, 6);
    w.tmrZaloha().fire();
    EXPECT_TRUE(QFile::exists(backup(3)));  // 16.12.2026 is a Wednesday
    EXPECT_TRUE(w.tmrZaloha().Enabled());
    // The copy is a whole data file.
    EXPECT_EQ(apptest::peek(backup(3), QStringLiteral("select Verze from S_Param")), cell(QStringLiteral("select Verze from S_Param")));
    QFile::remove(backup(3));
    at(2, 7);
    w.tmrZaloha().fire();
    EXPECT_FALSE(QFile::exists(backup(3)));
}

TEST_F(TimersTest, BackupSkipsDaysWithoutTheirFlagAndAShortScheduleStopsTheTimer)
{
    backupsAt(QStringLiteral("1111100"), QStringLiteral("02:00"));
    const QDate saturday(2026, 12, 19);
    services.now = QDateTime(saturday, QTime(1, 59));
    frmMain &w = open();
    services.now = QDateTime(saturday, QTime(2, 0));
    w.tmrZaloha().fire();
    EXPECT_FALSE(QFile::exists(backup(6)));
    EXPECT_TRUE(w.tmrZaloha().Enabled());

    modMain::gBackupSchedule = QStringLiteral("11111112:00");  // 11 characters
    w.tmrZaloha().fire();
    EXPECT_FALSE(w.tmrZaloha().Enabled());
}

TEST_F(TimersTest, TimersStayOffWithoutTheirSettings)
{
    reg(QStringLiteral("AutUdrzbaTyp"), QStringLiteral("U"));
    reg(QStringLiteral("AutUdrzba"), QStringLiteral("0"));
    frmMain &w = open();
    EXPECT_FALSE(w.tmrZaloha().Enabled());
    EXPECT_FALSE(w.tmrUdrzba().Enabled());
    EXPECT_FALSE(w.tmrPruvodce().Enabled());  // "Wizard" is "1"
    EXPECT_FALSE(w.tmrFunkce().Enabled());    // StartUp empty
}

TEST_F(TimersTest, PlannedEndStopsTheProgramAndAStopLeavesTheTimerOff)
{
    reg(QStringLiteral("AutUdrzbaTyp"), QStringLiteral("O"));
    reg(QStringLiteral("AutUdrzba"), QStringLiteral("1"));
    reg(QStringLiteral("AutUdrzbaDen"), QStringLiteral("0010000"));
    reg(QStringLiteral("AutUdrzbaCas"), QStringLiteral("01:00"));
    at(0, 59);
    frmMain &w = open();
    ASSERT_TRUE(w.tmrUdrzba().Enabled());
    at(1, 0);
    services.customAnswers.enqueue(0);  // "Zastavit akci"
    w.tmrUdrzba().fire();
    EXPECT_FALSE(w.tmrUdrzba().Enabled());
    EXPECT_TRUE(services.exits.empty());

    w.armMaintenanceTimer();
    at(0, 59, QDate(2026, 12, 23));
    w.armMaintenanceTimer();
    at(1, 2, QDate(2026, 12, 23));
    services.customAnswers.enqueue(-1);  // nobody answered
    w.tmrUdrzba().fire();
    ASSERT_EQ(services.exits.size(), 1u);
}

TEST_F(TimersTest, ScheduledMaintenanceRepairsAndKeepsTheStationRegistered)
{
    reg(QStringLiteral("AutUdrzbaTyp"), QStringLiteral("U"));
    reg(QStringLiteral("AutUdrzba"), QStringLiteral("1"));
    reg(QStringLiteral("AutUdrzbaDen"), QStringLiteral("0010000"));
    reg(QStringLiteral("AutUdrzbaCas"), QStringLiteral("01:00"));
    at(0, 59);
    frmMain &w = open();
    at(1, 0);
    services.customAnswers.enqueue(1);  // "Pokračovat"
    services.msgBoxAnswers.enqueue(platform::vbOK);
    w.tmrUdrzba().fire();
    ASSERT_TRUE(modMain::gDatabase);
    EXPECT_TRUE(modMain::gDatabase->tableExists(QStringLiteral("tmp_PC1")));
    EXPECT_TRUE(modMain::gStationLock != nullptr);
    EXPECT_EQ(modMain::GetSettingValue(QStringLiteral("Udrzba"), QString()), QStringLiteral("20270115"));
    EXPECT_TRUE(w.tmrUdrzba().Enabled());
}

TEST_F(TimersTest, StartupOverviewOfADisabledItemOpensNothing)
{
    exec(QStringLiteral("Update S_Param set StartUp=Null"));
    frmMain &w = open();
    EXPECT_EQ(modMain::gStartupView, QStringLiteral("Prohlížení katalogu"));
    EXPECT_TRUE(w.tmrFunkce().Enabled());
    EXPECT_EQ(w.tmrFunkce().Interval(), 200);
    w.tmrFunkce().fire();
    EXPECT_FALSE(w.tmrFunkce().Enabled());
}

TEST_F(TimersTest, WizardIsDueWhileTheSettingIsZeroOrMissing)
{
    modMain::DeleteSettingValue(QStringLiteral("Wizard"));
    int shown = 0;
    frmMain::entries().showSetupWizard = [&] { ++shown; };
    frmMain &w = open();
    ASSERT_TRUE(w.tmrPruvodce().Enabled());
    w.tmrPruvodce().fire();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(w.tmrPruvodce().Enabled());
    frmMain::entries().showSetupWizard = nullptr;
}

// ---- stock closing ----

class StockClosingTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        exec(QStringLiteral("Update S_Param set EvidenceSkladu=true"));
        exec(QStringLiteral("Insert into M_SkladA (Ident, StavMJ, PrijemMJ, VydejMJ, ZasobaMJ, StavKC, PrijemKC, VydejKC, ZasobaKC) "
                            "values ('A1', 1, 5, 2, 4, 10, 50, 20, 40)"));
        other = std::make_unique<apptest::Station>(file, QStringLiteral("PC2"), QStringLiteral("petr"));
        station->leave();
        other->registerStation();
        station->enter();
    }
    void TearDown() override
    {
        window.reset();
        other.reset();
        MainWindowTest::TearDown();
    }
    // The other station's window takes its lock under its own title.
    void otherHolds(const QString &code)
    {
        station->leave();
        apptest::as(*other, [&] { return modMain::EnterFunction(code, title(code)); });
        station->enter();
    }
    static QString title(const QString &code)
    {
        return code == QLatin1String("SU") ? QStringLiteral("Uzávěrka skladu") : QStringLiteral("Příjem na sklad");
    }
    std::unique_ptr<apptest::Station> other;
};

TEST_F(StockClosingTest, RefusedWhileAnotherStationPostsReceiptsOrCloses)
{
    frmMain &w = open();
    for (const auto &[code, text] : {std::pair{"SP", "V příjmu na sklad pracuje jiný uživatel"},
                                     std::pair{"SU", "S touto funkcí již pracuje uživatel"}}) {
        otherHolds(QString::fromLatin1(code));
        services.msgBoxes.clear();
        services.msgBoxAnswers.enqueue(platform::vbYes);
        services.msgBoxAnswers.enqueue(platform::vbOK);
        w.mnuSkladUzaverka_Click();
        ASSERT_EQ(services.msgBoxes.size(), 2u) << code;
        EXPECT_TRUE(services.msgBoxes[1].text.startsWith(QString::fromUtf8(text))) << services.msgBoxes[1].text.toStdString();
        EXPECT_EQ(cell(QStringLiteral("select StavMJ from M_SkladA")), QStringLiteral("1"));
        EXPECT_TRUE(cell(QStringLiteral("select Uzaverka from S_Param")).isEmpty());
        station->leave();
        apptest::as(*other, [&] { modMain::LeaveFunction(QString::fromLatin1(code), title(QString::fromLatin1(code))); return 0; });
        station->enter();
    }
}

TEST_F(StockClosingTest, ClosingStartsTheNewPeriodAndReleasesItsLock)
{
    frmMain &w = open();
    services.msgBoxAnswers.enqueue(platform::vbYes);
    services.msgBoxAnswers.enqueue(platform::vbOK);
    w.mnuSkladUzaverka_Click();
    EXPECT_EQ(cell(QStringLiteral("select StavMJ & '/' & PrijemMJ & '/' & VydejMJ & '/' & StavKC from M_SkladA")),
              QStringLiteral("4/0/0/40"));
    EXPECT_EQ(cell(QStringLiteral("select Format(Uzaverka, 'dd.mm.yyyy') from S_Param")), QStringLiteral("16.12.2026"));
    EXPECT_FALSE(modMain::IsFunctionInUse(QStringLiteral("SU")));
    EXPECT_EQ(apptest::countRows(file, QStringLiteral("select * from s_kont where aplkod='SU'")), 0);
    EXPECT_EQ(services.msgBoxes.back().text, QStringLiteral("Uzávěrka skladu byla provedena."));
}

TEST_F(StockClosingTest, AnsweredNoChangesNothing)
{
    frmMain &w = open();
    services.msgBoxAnswers.enqueue(platform::vbNo);
    w.mnuSkladUzaverka_Click();
    EXPECT_EQ(cell(QStringLiteral("select StavMJ from M_SkladA")), QStringLiteral("1"));
    EXPECT_EQ(apptest::countRows(file, QStringLiteral("select * from s_kont where aplkod='SU'")), 0);
}

} // namespace
