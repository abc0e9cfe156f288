#include "app_fixture.h"

#include "rules/modMain_care.h"
#include "app/modStartup.h"
#include "common/modMain.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <vector>
#include <gtest/gtest.h>

using namespace apptest;
using namespace platform::db;
using testsupport::ScriptedServices;

namespace {

class CareTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        modMain::gProgramFolder = folder().path();
        makeDataFile(dataFile());
        auto ws = Workspace::create();
        auto db = ws->OpenDatabase(dataFile());
        db->Execute(QStringLiteral("insert into s_users (login, jmeno, pristup) values ('jana', 'Jana', 'x')"));
        for (const char *t : {"tmp_PC1", "TMP_x", "tmpA", "xtmp", "Tm"})
            db->Execute(QStringLiteral("create table %1 (a Long)").arg(QString::fromLatin1(t)));
    }
    void TearDown() override
    {
        modMain::gDatabase.reset();
        modMain::gWorkspace.reset();
        ProgramFolderTest::TearDown();
    }
    QString dataFile() { return folder().file(QStringLiteral("ZuqData.mdb")); }
    QStringList tables()
    {
        auto ws = Workspace::create();
        QStringList names;
        for (const TableDef &t : ws->OpenDatabase(dataFile())->TableDefs())
            names << t.name;
        names.sort(Qt::CaseInsensitive);
        return names;
    }
    QStringList datedCopies() { return QDir(folder().file(QStringLiteral("AutZaloha"))).entryList(QDir::Files); }

    ScriptedServices services;
};

// The run's own temporary folder goes at its end with what was left in it (a working
// copy's lock folder); a later call makes a new one.
TEST_F(CareTest, ThePrivateTemporaryFolderIsRemovedAtTheEndOfTheRun)
{
    const QString folder = modMain::PrivateTempFolder();
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/ZuqDataCP.mdb.locks")));
    QFile left(folder + QStringLiteral("/ZuqDataCP.mdb.locks/open.lck"));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    modMain::RemovePrivateTempFolder();
    EXPECT_FALSE(QFileInfo::exists(folder));
    const QString next = modMain::PrivateTempFolder();
    EXPECT_NE(next, folder);
    EXPECT_TRUE(QFileInfo(next).isDir());
    modMain::RemovePrivateTempFolder();
}

TEST_F(CareTest, RepairAloneKeepsDataAndDropsTemporaryTables)
{
    folder().write(QStringLiteral("ZUQData.new"), "left by a broken run");
    modMain::RepairAndCompact(true);
    EXPECT_TRUE(services.msgBoxes.empty());
    EXPECT_EQ(peek(dataFile(), QStringLiteral("select jmeno from s_users where login='jana'")), QStringLiteral("Jana"));
    EXPECT_FALSE(tables().contains(QStringLiteral("tmp_PC1"), Qt::CaseInsensitive));
    EXPECT_FALSE(tables().contains(QStringLiteral("tmpA"), Qt::CaseInsensitive));
    EXPECT_FALSE(tables().contains(QStringLiteral("TMP_x"), Qt::CaseInsensitive));
    EXPECT_TRUE(tables().contains(QStringLiteral("xtmp"), Qt::CaseInsensitive));
    EXPECT_TRUE(tables().contains(QStringLiteral("Tm"), Qt::CaseInsensitive));
    EXPECT_FALSE(QFileInfo::exists(folder().file(QStringLiteral("ZUQData.new"))));
    EXPECT_TRUE(QFileInfo::exists(folder().file(QStringLiteral("ZUQData.zal"))));
    EXPECT_EQ(datedCopies(), QStringList{QStringLiteral("ZUQData.mdb.261216100000")});
    EXPECT_FALSE(modMain::gDatabase);
    EXPECT_FALSE(modMain::gWorkspace);

    // Asked and answered No: nothing is touched.
    services.msgBoxAnswers << platform::vbNo;
    services.now = services.now.addSecs(5);
    modMain::RepairAndCompact(false);
    EXPECT_EQ(datedCopies().size(), 1);
    services.msgBoxAnswers << platform::vbYes << platform::vbOK;
    modMain::RepairAndCompact(false);
    EXPECT_EQ(services.msgBoxes.back().text, QStringLiteral("Oprava systémové databáze proběhla v pořádku!"));
    EXPECT_EQ(datedCopies().size(), 2);
}

TEST_F(CareTest, RepairAndFallbackRefusedWhileAnotherStationHasTheFileOpen)
{
    const QByteArray before = [&] { QFile f(dataFile()); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    auto ws = Workspace::create();
    auto other = ws->OpenDatabase(dataFile());
    services.msgBoxAnswers << platform::vbOK;
    modMain::RepairAndCompact(true);
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    // Told as the wait it is, not as a failure with the engine's number.
    EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("Údržbu dat nyní nelze provést, datový soubor mají otevřený jiné stanice.\r"
                                                        "Údržba počká, až na ostatních stanicích ukončíte program."));
    QFile f(dataFile());
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), before);
    EXPECT_TRUE(datedCopies().isEmpty());

    services.msgBoxAnswers << platform::vbOK;
    EXPECT_FALSE(modMain::CompactWithOldPassword());
    EXPECT_TRUE(services.msgBoxes.back().text.startsWith(QStringLiteral("Otevření databáze neúšpěšné!\rError number: 3356\r")));
    EXPECT_EQ(peek(dataFile(), QStringLiteral("select jmeno from s_users")), QStringLiteral("Jana"));
}

// Before the first start names the station, two stations doing the fix-ups at once must
// not share one scratch table: the other's stays as it is.
TEST_F(CareTest, FixUpsBeforeTheStationIsNamedUseAScratchTableOfTheirOwn)
{
    {
        auto ws = Workspace::create();
        auto db = ws->OpenDatabase(dataFile());
        db->Execute(QStringLiteral("create table TmpKopieVF (inter Long)"), dbFailOnError);
        db->Execute(QStringLiteral("insert into TmpKopieVF (inter) values (77)"), dbFailOnError);
    }
    const QStringList before = tables();
    modMain::gStation.clear();
    modMain::gWorkspace = Workspace::create();
    modMain::gDatabase = modMain::gWorkspace->OpenDatabase(dataFile());
    modMain::ApplyDataFixups();
    modMain::gDatabase->Close();
    EXPECT_EQ(tables(), before);  // its own scratch table gone again
    EXPECT_EQ(peek(dataFile(), QStringLiteral("select inter from TmpKopieVF")), QStringLiteral("77"));
}

// One column of the settings row read alone gives what that field of the whole row gave,
// in every shape of the table: its value, none for an empty table, the same error for a
// missing column or table.
TEST_F(CareTest, ASettingsFieldReadAloneIsTheWholeRowsField)
{
    struct Case {
        const char *name;
        std::vector<const char *> sql;  // made of the program's settings table
    };
    const Case cases[] = {
        {"the program's row", {}},
        {"a Null field", {"update s_param set Verze = null, KurzyCNB = null"}},
        {"no row", {"delete * from s_param"}},
        {"no such column", {"drop table s_param", "create table s_param (Inter Long)", "insert into s_param (Inter) values (1)"}},
        {"no such column, no row", {"drop table s_param", "create table s_param (Inter Long)"}},
        {"no such table", {"drop table s_param"}},
    };
    // "value", "<null>", "<none>" for no row, or the error's number and text.
    auto valueText = [](const platform::Variant &v) { return v.isNull() ? QStringLiteral("<null>") : v.toString(); };
    auto errorText = [](const platform::VbError &e) { return QString::number(e.number()) + QLatin1Char(' ') + e.description(); };
    auto wholeRow = [&](Database &db, const QString &column) {
        try {
            auto rs = db.OpenRecordset(QStringLiteral("select * from s_param"), dbOpenSnapshot);
            return rs->EOF() ? QStringLiteral("<none>") : valueText(rs->Fields(column).Value());
        } catch (const platform::VbError &e) {
            return errorText(e);
        }
    };
    auto alone = [&](Database &db, const QString &column) {
        try {
            platform::Variant v;
            return modMain::ReadParamField(db, column, v) ? valueText(v) : QStringLiteral("<none>");
        } catch (const platform::VbError &e) {
            return errorText(e);
        }
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(dataFile());
        makeDataFile(dataFile());
        auto ws = Workspace::create();
        auto db = ws->OpenDatabase(dataFile());
        for (const char *sql : c.sql)
            db->Execute(QString::fromLatin1(sql), dbFailOnError);
        for (const QString &column : {QStringLiteral("Verze"), QStringLiteral("KurzyCNB")})
            EXPECT_EQ(alone(*db, column).toStdString(), wholeRow(*db, column).toStdString()) << column.toStdString();
        db->Close();
    }
}

TEST_F(CareTest, TestOpeningOfAFileThatIsNoDatabase)
{
    EXPECT_TRUE(modMain::TestOpenDataFile());
    EXPECT_TRUE(services.msgBoxes.empty());
    EXPECT_FALSE(modMain::gDatabase);

    QFile::remove(dataFile());
    folder().write(QStringLiteral("ZuqData.mdb"), QByteArray(4096, 'x'));
    services.msgBoxAnswers << platform::vbOK;
    EXPECT_FALSE(modMain::TestOpenDataFile());
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_TRUE(services.msgBoxes[0].text.startsWith(QStringLiteral("Otevření databáze neúšpěšné!")));
    EXPECT_TRUE(QFileInfo::exists(folder().file(QStringLiteral("ZUQData.zal"))));
}

TEST_F(CareTest, ShellOpeningFailures)
{
    services.shellOpens = false;
    services.msgBoxAnswers << platform::vbOK << platform::vbOK;
    const QString missing = folder().file(QStringLiteral("nic.pdf"));
    EXPECT_EQ(modMain::OpenWithShell(missing), 0);
    EXPECT_EQ(services.msgBoxes.back().text, QStringLiteral("Soubor nebyl nalezen: ") + missing);
    EXPECT_EQ(services.msgBoxes.back().title, QStringLiteral("Otevřít soubor"));
    const QString there = folder().write(QStringLiteral("a.xyz"), "x");
    EXPECT_EQ(modMain::OpenWithShell(there), 0);
    EXPECT_EQ(services.msgBoxes.back().text, QStringLiteral("Souboru není přiřazena žádná aplikace: ") + there);
    services.shellOpens = true;
    EXPECT_EQ(modMain::OpenWithShell(there), 33);
    EXPECT_EQ(services.opened.back(), there);
}

TEST_F(CareTest, TheDesktopOpenerTellsWhenNothingOpenedTheFile)
{
    // The real opener, over an xdg-open of the test's own on PATH.
    auto scripted = platform::setService(std::unique_ptr<platform::ShellService>());
    const QByteArray path = qgetenv("PATH");
    QDir().mkpath(folder().file(QStringLiteral("bin")));
    qputenv("PATH", folder().file(QStringLiteral("bin")).toLocal8Bit() + ':' + path);
    const QString pdf = folder().write(QStringLiteral("faktura 1.pdf"), "%PDF-1.4");
    const QString seen = folder().file(QStringLiteral("seen"));
    struct Case {
        const char *script;
        int result;
        QString message;
    } cases[] = {{"exit 3", 0, QStringLiteral("Souboru není přiřazena žádná aplikace: ") + pdf},
                 {"printf %s \"$1\" > \"$(dirname \"$0\")/../seen\"; exit 0", 33, QString()}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.script);
        services.msgBoxes.clear();
        const QString opener = folder().write(QStringLiteral("bin/xdg-open"), QByteArray("#!/bin/sh\n") + c.script + "\n");
        QFile::setPermissions(opener, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        services.msgBoxAnswers << platform::vbOK;
        EXPECT_EQ(modMain::OpenWithShell(pdf), c.result);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(services.msgBoxes.empty());
            QFile f(seen);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(QString::fromLocal8Bit(f.readAll()), pdf) << "the file itself, blanks and all";
        } else {
            ASSERT_EQ(services.msgBoxes.size(), 1u);
            EXPECT_EQ(services.msgBoxes[0].text, c.message);
        }
    }
    // The mail client's hand-over alike: without a client it fails and the caller says so.
    auto scriptedMail = platform::setService(std::unique_ptr<platform::MailService>());
    const QString mailer = folder().write(QStringLiteral("bin/xdg-email"), "#!/bin/sh\nexit 3\n");
    QFile::setPermissions(mailer, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    platform::MailMessage mail;
    mail.to << QStringLiteral("a@b.cz");
    EXPECT_FALSE(platform::mail().send(mail));
    platform::setService(std::move(scriptedMail));
    qputenv("PATH", path);
    platform::setService(std::move(scripted));
}

} // namespace
