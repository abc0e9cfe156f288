#include "app_fixture.h"

#include "app/frmObnova.h"
#include "rules/modMain_care.h"
#include "common/modMain.h"
#include "platform/db/dao.h"
#include "platform/forms/modaldriver.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <gtest/gtest.h>

using namespace apptest;
using namespace platform::db;
using testsupport::ScriptedServices;

namespace {

class RestoreTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        modMain::gProgramFolder = folder().path();
        makeDataFile(dataFile());
        setFirm(dataFile(), QStringLiteral("current"));
        QDir().mkpath(folder().file(QStringLiteral("AutZaloha")));
    }
    void TearDown() override
    {
        if (window)
            window->Unload();
        platform::forms::DoEvents();
        modMain::gDatabase.reset();
        modMain::gWorkspace.reset();
        ProgramFolderTest::TearDown();
    }
    QString dataFile() { return folder().file(QStringLiteral("ZuqData.mdb")); }
    static void setFirm(const QString &file, const QString &name)
    {
        auto ws = Workspace::create();
        auto db = ws->OpenDatabase(file);
        db->Execute(QStringLiteral("delete from f_organ"));
        db->Execute(QStringLiteral("insert into f_organ (ico, nazev) values ('1', '%1')").arg(name));
    }
    QString backup(const QString &name, const QString &firm)
    {
        const QString path = folder().file(name);
        makeDataFile(path);
        setFirm(path, firm);
        return path;
    }
    QString firm() { return peek(dataFile(), QStringLiteral("select nazev from f_organ")); }
    QStringList datedCopies()
    {
        return QDir(folder().file(QStringLiteral("AutZaloha"))).entryList({QStringLiteral("ZUQData.mdb.*")}, QDir::Files, QDir::Name);
    }
    frmObnova &open(int funkce)
    {
        window = new frmObnova();
        window->Funkce = funkce;
        window->Load();
        return *window;
    }

    ScriptedServices services;
    QPointer<frmObnova> window;
};

TEST_F(RestoreTest, ManualZalBackupReplacesTheDataFileAndKeepsTheOldOne)
{
    const QString zal = backup(QStringLiteral("AutZaloha/ZuqData_261201120000.zal"), QStringLiteral("from zal"));
    frmObnova &f = open(0);
    services.openFileAnswers << zal;
    f.tabS.setSelectedIndex(3);
    EXPECT_TRUE(f.fra3.Visible());
    EXPECT_FALSE(f.fra1.Visible());
    f.cmdPath.setValue(true);
    EXPECT_EQ(f.txtPath.Text(), zal);
    EXPECT_FALSE(f.txtDR.Text().isEmpty());

    services.msgBoxAnswers << platform::vbYes << platform::vbOK;
    f.cmdRestore.setValue(true);
    ASSERT_EQ(services.msgBoxes.size(), 2u);
    EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("Před obnovou dat zkontrolujte zda v programu nepracují jiní uživatelé.\r\n\r\n"
                                                        "Obnovit data ze souboru\r\n") + zal);
    EXPECT_EQ(services.msgBoxes[1].text, QStringLiteral("Obnova dat ze zálohy proběhla úspěšně. Nyní spusťte znovu program"));
    EXPECT_EQ(services.exits, std::vector<int>{0});
    EXPECT_EQ(firm(), QStringLiteral("from zal"));
    // The file as it was is a dated copy, listed on tab 2 the next time.
    ASSERT_EQ(datedCopies(), QStringList{QStringLiteral("ZUQData.mdb.261216100000")});
    EXPECT_EQ(peek(folder().file(QStringLiteral("AutZaloha/ZUQData.mdb.261216100000")), QStringLiteral("select nazev from f_organ")),
              QStringLiteral("current"));
    f.Unload();
    frmObnova &again = open(0);
    ASSERT_EQ(again.cmbT.ListCount(), 1);
    EXPECT_EQ(again.cmbT.List(0), QStringLiteral("16.12.2026 10:00:00"));
}

TEST_F(RestoreTest, RollingBackupsOfAWeekdayAndADatedCopy)
{
    backup(QStringLiteral("AutZaloha/zuqdata_den3.mdb"), QStringLiteral("wednesday"));
    backup(QStringLiteral("AutZaloha/ZUQData.mdb.260305070809"), QStringLiteral("march"));
    {
        frmObnova &f = open(1);
        modMain::gWorkspace = Workspace::create();
        modMain::gDatabase = modMain::gWorkspace->OpenDatabase(dataFile());
        ASSERT_EQ(f.cmbD.ListCount(), 7);
        EXPECT_EQ(f.cmbD.List(0), QStringLiteral("pondělí"));
        f.cmbD.setListIndex(2);
        EXPECT_EQ(f.chosenBackup, folder().file(QStringLiteral("AutZaloha/zuqdata_den3.mdb")));
        services.msgBoxAnswers << platform::vbYes << platform::vbOK;
        f.cmdRestore.setValue(true);
        EXPECT_EQ(firm(), QStringLiteral("wednesday"));
        EXPECT_FALSE(modMain::gDatabase);
        f.Unload();
    }
    {
        frmObnova &f = open(0);
        ASSERT_EQ(f.cmbT.ListCount(), 2);
        EXPECT_EQ(f.cmbT.List(0), QStringLiteral("05.03.2026 07:08:09"));
        f.cmbT.setListIndex(0);
        EXPECT_EQ(f.chosenBackup, folder().file(QStringLiteral("AutZaloha/ZUQData.mdb.260305070809")));
        services.msgBoxAnswers << platform::vbYes << platform::vbOK;
        f.cmdRestore.setValue(true);
        EXPECT_EQ(firm(), QStringLiteral("march"));
    }
}

TEST_F(RestoreTest, DamagedBackupIsRefusedAndTheDataFileStays)
{
    QByteArray damaged;
    {
        QFile good(backup(QStringLiteral("good.mdb"), QStringLiteral("x")));
        ASSERT_TRUE(good.open(QIODevice::ReadOnly));
        damaged = good.readAll();
    }
    // Pages overwritten in the middle of the file.
    for (int i = 4096; i < damaged.size() - 4096; i += 7)
        damaged[i] = char(0xA5);
    struct Case { const char *name; QByteArray content; };
    const Case cases[] = {{"not a data file", "toto není databáze"}, {"damaged pages", damaged}, {"empty", QByteArray()}};
    const QByteArray before = [&] {
        QFile f(dataFile());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder().write(QStringLiteral("AutZaloha/zla.zal"), c.content);
        frmObnova &f = open(1);
        modMain::gWorkspace = Workspace::create();
        modMain::gDatabase = modMain::gWorkspace->OpenDatabase(dataFile());
        services.msgBoxes.clear();
        services.openFileAnswers << path;
        f.cmdPath.setValue(true);
        services.msgBoxAnswers << platform::vbYes << platform::vbOK;
        f.cmdRestore.setValue(true);
        ASSERT_EQ(services.msgBoxes.size(), 2u);
        EXPECT_TRUE(services.msgBoxes[1].text.startsWith(QStringLiteral("Při obnově dat došlo k chybě. Obnova dat nebyla provedena.\r\n")));
        EXPECT_TRUE(services.exits.empty());
        // From the menu the program goes on with the data file open again.
        ASSERT_TRUE(modMain::gDatabase);
        EXPECT_EQ(firm(), QStringLiteral("current"));
        EXPECT_TRUE(datedCopies().isEmpty());
        modMain::gDatabase.reset();
        f.Unload();
    }
    QFile f(dataFile());
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(RestoreTest, MissingChoicesAreReported)
{
    backup(QStringLiteral("AutZaloha/zuqdata_den1.mdb"), QStringLiteral("monday"));
    frmObnova &f = open(0);
    // A weekday without a file: the warning and an empty choice.
    services.msgBoxAnswers << platform::vbOK;
    f.cmbD.setListIndex(4);
    EXPECT_EQ(services.msgBoxes.back().text, QStringLiteral("Soubor zálohy tohoto dne nebyl nalezen"));
    EXPECT_TRUE(f.txtDD.Text().isEmpty());
    // Monday chosen, then the file dialog of tab 3 cancelled: nothing is chosen any more.
    f.cmbD.setListIndex(0);
    EXPECT_FALSE(f.chosenBackup.isEmpty());
    services.openFileAnswers << QString();
    f.cmdPath.setValue(true);
    services.msgBoxAnswers << platform::vbOK;
    f.cmdRestore.setValue(true);
    EXPECT_EQ(services.msgBoxes.back().text, QStringLiteral("Soubor zálohy nebyl nalezen\r\n"));
    EXPECT_EQ(firm(), QStringLiteral("current"));

    // Data file missing at start-up: the backup goes in without a dated copy.
    QFile::remove(dataFile());
    services.msgBoxAnswers << platform::vbOK;
    f.cmbD.setListIndex(1);
    f.cmbD.setListIndex(0);
    services.msgBoxAnswers << platform::vbYes << platform::vbOK;
    f.cmdRestore.setValue(true);
    EXPECT_EQ(firm(), QStringLiteral("monday"));
    EXPECT_TRUE(datedCopies().isEmpty());
}

} // namespace
