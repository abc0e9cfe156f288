#include "mainwin_fixture.h"

#include "disk_room.h"

#include "app/frmMenu.h"
#include "rules/modMain_care.h"
#include "rules/modMain_locks.h"
#include "app/modStartup.h"
#include "common/modMain.h"
#include "common/modRegistry.h"
#include "platform/forms/overview.h"
#include "platform/forms/modaldriver.h"
#include "data/modData.h"
#include "data/modData_upgrade.h"
#include "platform/db/dao.h"
#include "platform/version.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QPointer>
#include <gtest/gtest.h>

using namespace mainwintest;
using namespace platform::db;

namespace {

class ArchiveViewTest : public MainWindowTest {
protected:
    void makeArchive(const QString &version)
    {
        auto ws = Workspace::create();
        auto db = ws->CreateDatabase(folder().file(QStringLiteral("ZuqDataArchiv.mdb")));
        modData::CreateNewStructures(*db);
        db->Execute(QStringLiteral("INSERT INTO S_Param (Inter, Verze) VALUES (1, '") + version + QStringLiteral("')"), dbFailOnError);
        db->Execute(QStringLiteral("INSERT INTO F_VyfA (Inter, Rok, Faktura, Archiv) VALUES (5, 2020, 'ARCH5', true)"), dbFailOnError);
        db->Execute(QStringLiteral("INSERT INTO F_VyfB (Inter, Radek, Pozn) VALUES (5, 1, 'archivní')"), dbFailOnError);
        db->Close();
        ws->Close();
    }
    QString version() const { return QString::fromLatin1(platform::kProgramVersion); }
    // The archive view of an archive of that version, with the real conversion at hand;
    // no message on the way.
    frmMain &showConvertible(const QString &archiveVersion)
    {
        modMain::laterSteps().convertDataFile = [](bool archive) { return modData::ConvertDataFile(archive); };
        makeArchive(archiveVersion);
        frmMain &w = open();
        w.mnuArchivni_Click();
        for (const auto &m : services.msgBoxes)
            ADD_FAILURE() << m.text.toStdString();
        return w;
    }
    void TearDown() override
    {
        modMain::laterSteps().convertDataFile = nullptr;
        MainWindowTest::TearDown();
    }
};

TEST_F(ArchiveViewTest, ViewBuildsAWorkingCopyAndTheReturnRestoresTheCurrentData)
{
    exec(QStringLiteral("INSERT INTO F_VyfA (Inter, Rok, Faktura) VALUES (5, 2026, 'CUR5')"));
    exec(QStringLiteral("INSERT INTO F_VyfB (Inter, Radek, Pozn) VALUES (5, 2, 'aktuální')"));
    makeArchive(version());
    frmMain &w = open();
    const auto mainDb = modMain::gDatabase;
    w.mnuArchivni_Click();
    ASSERT_TRUE(modMain::gArchiveMode);
    ASSERT_NE(modMain::gDatabase, mainDb);
    // The archive's head replaces the current one; lines of other numbers stay.
    EXPECT_EQ(cell(QStringLiteral("select Faktura from F_VyfA where Inter=5")), QStringLiteral("ARCH5"));
    EXPECT_EQ(cell(QStringLiteral("select count(*) from F_VyfB where Inter=5")), QStringLiteral("2"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Tarvolin - ARCHIV (jen pro čtení)"));
    EXPECT_TRUE(w.menu(QStringLiteral("mnuAktualni")).Visible());
    EXPECT_FALSE(w.menu(QStringLiteral("mnuArchivni")).Visible());
    EXPECT_FALSE(w.menu(QStringLiteral("mnuBankaVyp")).Enabled());
    EXPECT_FALSE(w.menu(QStringLiteral("mnuNewVer")).Enabled());
    EXPECT_TRUE(frmMenu::instance().item(QStringLiteral("PopVF_ArchivObnova")).Visible());
    EXPECT_FALSE(frmMenu::instance().item(QStringLiteral("PopObj_NewVyf1")).Visible());
    // The shared data file is untouched and this station stays registered on it.
    EXPECT_EQ(apptest::peek(file, QStringLiteral("select Faktura from F_VyfA where Inter=5")), QStringLiteral("CUR5"));
    EXPECT_TRUE(mainDb->tableExists(QStringLiteral("tmp_PC1")));
    // Writes in the view are refused, not made and thrown away.
    services.msgBoxAnswers.enqueue(platform::vbOK);
    w.mnuSkladUzaverka_Click();
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_TRUE(cell(QStringLiteral("select Uzaverka from S_Param")).isEmpty());

    w.mnuAktualni_Click();
    EXPECT_FALSE(modMain::gArchiveMode);
    EXPECT_EQ(modMain::gDatabase, mainDb);
    EXPECT_EQ(cell(QStringLiteral("select Faktura from F_VyfA where Inter=5")), QStringLiteral("CUR5"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Tarvolin"));
    EXPECT_TRUE(w.menu(QStringLiteral("mnuBankaVyp")).Enabled());
    EXPECT_TRUE(frmMenu::instance().item(QStringLiteral("PopObj_NewVyf1")).Visible());
    EXPECT_FALSE(frmMenu::instance().item(QStringLiteral("PopObj_NewVazebniObj")).Visible());  // haulage only
    EXPECT_FALSE(frmMenu::instance().item(QStringLiteral("PopVF_ArchivObnova")).Visible());
    EXPECT_FALSE(QFile::exists(modMain::PrivateTempFolder() + QStringLiteral("/ZuqDataArchiv_jana.mdb")));
}

TEST_F(ArchiveViewTest, RefusedWithoutArchiveFileOrWithAnOpenWindow)
{
    frmMain &w = open();
    services.msgBoxAnswers.enqueue(platform::vbOK);
    w.mnuArchivni_Click();
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("Archivní soubor dat ('") + folder().file(QStringLiteral("ZuqDataArchiv.mdb")) +
                                             QStringLiteral("') nebyl nalezen."));
    EXPECT_FALSE(modMain::gArchiveMode);
    EXPECT_FALSE(w.menu(QStringLiteral("mnuAktualni")).Visible());

    makeArchive(version());
    auto *child = new platform::forms::Form(QStringLiteral("frmChild"));
    child->setMdiChild(true);
    child->Show();
    services.msgBoxAnswers.enqueue(platform::vbOK);
    w.mnuArchivni_Click();
    ASSERT_EQ(services.msgBoxes.size(), 2u);
    EXPECT_EQ(services.msgBoxes[1].text, QStringLiteral("Změnu dat lze provést pouze pokud jsou uzavřeny všechny formuláře."));
    EXPECT_FALSE(modMain::gArchiveMode);
    child->Unload();
    platform::forms::DoEvents();
}

TEST_F(ArchiveViewTest, AnArchiveOfANewerProgramIsShownUnchangedAfterTheWarning)
{
    makeArchive(QStringLiteral("99.0.0"));
    frmMain &w = open();
    services.msgBoxAnswers.enqueue(platform::vbOK);
    w.mnuArchivni_Click();
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_TRUE(services.msgBoxes[0].text.startsWith(QStringLiteral("Verze programu (")));
    EXPECT_TRUE(modMain::gArchiveMode);
    EXPECT_EQ(cell(QStringLiteral("select Faktura from F_VyfA where Inter=5")), QStringLiteral("ARCH5"));
    EXPECT_EQ(apptest::peek(folder().file(QStringLiteral("ZuqDataArchiv.mdb")), QStringLiteral("select Verze from S_Param")),
              QStringLiteral("99.0.0"));
    w.mnuAktualni_Click();
}

// An archive of the current tables whose settings row records no version is shown as it
// is: never converted as the oldest version.
TEST_F(ArchiveViewTest, AnArchiveWithoutAVersionIsReadByItsTables)
{
    frmMain &w = showConvertible(QString());
    ASSERT_TRUE(modMain::gArchiveMode);
    EXPECT_EQ(cell(QStringLiteral("select Faktura from F_VyfA where Inter=5")), QStringLiteral("ARCH5"));
    const QString archive = folder().file(QStringLiteral("ZuqDataArchiv.mdb"));
    EXPECT_EQ(apptest::peek(archive, QStringLiteral("select Verze from S_Param")), QString());
    EXPECT_EQ(apptest::countRows(archive, QStringLiteral("select * from F_Majitel4")), 0);
    w.mnuAktualni_Click();
}

// The conversion opens the archive again: the view and the marks go into the converted file.
TEST_F(ArchiveViewTest, AnArchiveOfAnOlderVersionIsConvertedAndShown)
{
    frmMain &w = showConvertible(QStringLiteral("7.6.0"));
    ASSERT_TRUE(modMain::gArchiveMode);
    EXPECT_EQ(cell(QStringLiteral("select Faktura from F_VyfA where Inter=5")), QStringLiteral("ARCH5"));
    const QString archive = folder().file(QStringLiteral("ZuqDataArchiv.mdb"));
    EXPECT_EQ(apptest::peek(archive, QStringLiteral("select Verze from S_Param")), version());
    w.mnuAktualni_Click();
    EXPECT_FALSE(modMain::gArchiveMode);
}

TEST_F(ArchiveViewTest, ClosingInTheArchiveViewEndsTheStationOnTheSharedFileWithoutBackup)
{
    modMain::gInstallRegKey = QStringLiteral("Software\\Zuq\\Tarvolin\\test\\");
    makeArchive(version());
    frmMain &w = open();
    w.mnuArchivni_Click();
    ASSERT_TRUE(modMain::gArchiveMode);
    w.closeDown();
    EXPECT_EQ(apptest::countRows(file, QStringLiteral("select * from s_kont where stanice='PC1'")), 0);
    EXPECT_FALSE(QDir(folder().file(QStringLiteral("AutZaloha"))).exists());
}

class ClosingAndBackupTest : public ArchiveViewTest {};

TEST_F(ClosingAndBackupTest, ClosingMakesTheWeekdayBackupAndRecordsTheInstallation)
{
    modMain::gInstallRegKey = QStringLiteral("Software\\Zuq\\Tarvolin\\test\\");
    modMain::gProgramFolderKey = QStringLiteral("/opt/app");
    frmMain &w = open();
    ASSERT_GT(apptest::countRows(file, QStringLiteral("select * from s_kont where stanice='PC1'")), 0);
    w.closeDown();
    const QString backup = folder().file(QStringLiteral("AutZaloha/zuqdata_den3.mdb"));
    EXPECT_TRUE(QFile::exists(backup));
    EXPECT_EQ(apptest::countRows(file, QStringLiteral("select * from s_kont where stanice='PC1'")), 0);
    // Copied after the station signed off, and the data file closed after the copy.
    EXPECT_EQ(apptest::countRows(backup, QStringLiteral("select * from s_kont where stanice='PC1'")), 0);
    EXPECT_FALSE(modMain::gDatabase);
    platform::Variant typ;
    ASSERT_TRUE(modRegistry::GetRegistryValue(QStringLiteral("/opt/app/typ"), typ, modRegistry::HKEY_CURRENT_USER,
                                              QStringLiteral("Software\\Zuq\\")));
    EXPECT_EQ(typ.toString(), QStringLiteral("Tarvolin"));
}

TEST_F(ClosingAndBackupTest, BackupNowCopiesTheDataAndTheArchiveUnderTheChosenName)
{
    makeArchive(version());
    frmMain &w = open();
    const QString target = folder().file(QStringLiteral("kopie.zal"));
    services.msgBoxAnswers.enqueue(platform::vbYes);
    services.saveFileAnswers.enqueue(target);
    services.msgBoxAnswers.enqueue(platform::vbOK);
    w.mnuZaloha_Click();
    ASSERT_EQ(services.fileDialogs.size(), 1u);
    EXPECT_TRUE(services.fileDialogs[0].initialFile.startsWith(QStringLiteral("ZuqData_")));
    EXPECT_TRUE(services.fileDialogs[0].initialFile.endsWith(QStringLiteral(".zal")));
    EXPECT_TRUE(QDir(folder().file(QStringLiteral("AutZaloha"))).exists());
    EXPECT_EQ(apptest::peek(target, QStringLiteral("select Verze from S_Param")), version());
    EXPECT_EQ(apptest::peek(folder().file(QStringLiteral("kopie_archiv.zal")), QStringLiteral("select Faktura from F_VyfA")),
              QStringLiteral("ARCH5"));
    EXPECT_EQ(services.msgBoxes.back().text, QStringLiteral("Záloha byla provedena do souboru ") + target);
    // Cancelled in the dialog: nothing written, nothing shown.
    services.msgBoxAnswers.enqueue(platform::vbYes);
    services.saveFileAnswers.enqueue(QString());
    const size_t shown = services.msgBoxes.size();
    w.mnuZaloha_Click();
    EXPECT_EQ(services.msgBoxes.size(), shown + 1);
}

TEST_F(ClosingAndBackupTest, BackupIntoAFolderWithZalInItsNameCopiesTheArchiveBesideIt)
{
    makeArchive(version());
    frmMain &w = open();
    ASSERT_TRUE(QDir().mkpath(folder().file(QStringLiteral("moje.zalohy"))));
    const QString target = folder().file(QStringLiteral("moje.zalohy/kopie.zal"));
    services.msgBoxAnswers.enqueue(platform::vbYes);
    services.saveFileAnswers.enqueue(target);
    services.msgBoxAnswers.enqueue(platform::vbOK);
    w.mnuZaloha_Click();
    EXPECT_EQ(apptest::peek(folder().file(QStringLiteral("moje.zalohy/kopie_archiv.zal")),
                            QStringLiteral("select Faktura from F_VyfA")),
              QStringLiteral("ARCH5"));
    EXPECT_EQ(services.msgBoxes.back().text, QStringLiteral("Záloha byla provedena do souboru ") + target);
}

// A disk that fills during the backup: the message names the copy that did not fit.
TEST_F(ClosingAndBackupTest, ABackupOntoAFullDiskNamesTheCopyThatFailed)
{
    makeArchive(version());
    frmMain &w = open();
    const QString target = folder().file(QStringLiteral("plny.zal"));
    const QString archiveTarget = folder().file(QStringLiteral("plny_archiv.zal"));
    // The room a copy of the data takes, as the backup writes it.
    const QString probe = folder().file(QStringLiteral("probe.mdb"));
    modMain::gDatabase->BackupTo(probe);
    const struct {
        const char *name;
        sqlite3_int64 room;
        QString failed;
    } rows[] = {
        {"no room for the data", 0, target},
        {"room for the data, none for the archive", QFileInfo(probe).size(), archiveTarget},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        QFile::remove(target);
        QFile::remove(archiveTarget);
        services.msgBoxAnswers.enqueue(platform::vbYes);
        services.saveFileAnswers.enqueue(target);
        services.msgBoxAnswers.enqueue(platform::vbOK);
        {
            const testsupport::DiskRoom room(r.room);
            w.mnuZaloha_Click();
        }
        EXPECT_EQ(services.msgBoxes.back().text,
                  QStringLiteral("Při provádění zálohy došlo k chybě. Záloha nebyla provedena.\r\n"
                                 "Zkontrolujte zda je na disku dostatek místa.\r\nNa disku není dost místa. (") +
                      r.failed + QLatin1Char(')'));
        EXPECT_FALSE(QFile::exists(r.failed));
    }
}

} // namespace
