#include "app_fixture.h"
#include "http_server.h"

#include "app/modNewVersion.h"
#include "app/modStartup.h"
#include "common/modMain.h"
#include "common/modRegistry.h"
#include "common/modWebPages.h"
#include "platform/core/qttranslation.h"
#include "small_disk.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using testsupport::ScriptedServices;
using testsupport::TestHttpServer;
using platform::Variant;

namespace {

const char *kPage = "/verze.php";

// The program folder has a blank and a quote in its name, which the script must carry.
class NewVersionTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        programFolder = folder().path() + QStringLiteral("Moje 'programy'/");
        QDir().mkpath(programFolder);
        modMain::gProgramFolder = programFolder;
        modMain::gAppTitle = QStringLiteral("Tarvolin");
        modMain::gInstallRegKey = QStringLiteral("Software\\Zuq\\Tarvolin\\Test");
        modMain::SaveSettingValue(modWebPages::siteSettingKey(modWebPages::Site::MakerServer), server.baseUrl());
        modMain::SaveSettingValue(modWebPages::pageSettingKey(modWebPages::Page::NewestVersion), QString::fromLatin1(kPage));
        // The program's own file, built on 1.6.2026 at noon.
        programFile(QStringLiteral("Tarvolin"), "program", QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
    }
    void TearDown() override
    {
        modMain::gInstallRegKey.clear();
        ProgramFolderTest::TearDown();
    }
    QString programFile(const QString &name, const QByteArray &content, const QDateTime &time = QDateTime::currentDateTime(),
                        QFile::Permissions perms = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup)
    {
        const QString path = programFolder + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(content);
        f.flush();
        f.setFileTime(time, QFileDevice::FileModificationTime);
        f.close();
        QFile::setPermissions(path, perms);
        return path;
    }
    // An updater of this project: it carries the version tag and notes its arguments.
    QString updater(const QString &name = QStringLiteral("ZuqUpdate"))
    {
        return programFile(name, "#!/bin/sh\n# ZuqFileVersion=7.7.3\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.txt\"\n");
    }
    void answer(const QString &times) { server.serve(QString::fromLatin1(kPage), ("<html><input name=\"datum\" value=\"" + times + "\"></html>").toUtf8()); }
    QString postponement()
    {
        Variant v(QStringLiteral("?"));
        modRegistry::GetRegistryValue(QStringLiteral("DisableNewVer"), v);
        return v.toString();
    }
    QString updateLog()
    {
        QFile f(programFolder + QStringLiteral("Update.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QString programFolder;
    ScriptedServices services;
    TestHttpServer server;
};

TEST_F(NewVersionTest, TimeOutOnlyLogsSilentlyAndTellsTheMenu)
{
    services.useScriptedHttp();
    platform::HttpResponse slow;
    slow.timedOut = true;
    services.httpAnswers << slow << slow;
    modMain::CheckForNewVersion(false);
    EXPECT_TRUE(services.msgBoxes.empty());
    EXPECT_TRUE(updateLog().contains(QStringLiteral("Stažení nové verze nebylo provedeno. TimeOut")));
    services.msgBoxAnswers << platform::vbOK;
    modMain::CheckForNewVersion(true);
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("Stažení nové verze nebylo provedeno.\r\nTimeOut"));
}

TEST_F(NewVersionTest, UpToDateAndPostponedRelease)
{
    answer(QStringLiteral("01.05.2026 08:00:00"));
    modRegistry::CreateRegistryKey(QStringLiteral("DisableNewVer"), Variant(QStringLiteral("x")));
    modMain::CheckForNewVersion(false);
    EXPECT_TRUE(services.msgBoxes.empty());
    EXPECT_EQ(postponement(), QStringLiteral("0"));
    services.msgBoxAnswers << platform::vbOK;
    modMain::CheckForNewVersion(true);
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("Používáte aktuální verzi programu."));

    // A newer release declined: postponed, then silent until another release comes.
    answer(QStringLiteral("01.07.2026 08:00:00"));
    services.customAnswers << 2 << 2 << 1;
    services.msgBoxAnswers << platform::vbOK;
    modMain::CheckForNewVersion(false);
    EXPECT_EQ(services.customMessages.size(), 3u);
    EXPECT_EQ(services.opened.size(), 2);  // the change history, twice
    EXPECT_EQ(postponement(), QStringLiteral("01.07.2026 08:00:00"));
    const size_t asked = services.customMessages.size();
    modMain::CheckForNewVersion(false);
    EXPECT_EQ(services.customMessages.size(), asked);
    // The menu asks whatever is stored.
    services.customAnswers << 1;
    services.msgBoxAnswers << platform::vbOK;
    modMain::CheckForNewVersion(true);
    EXPECT_EQ(services.customMessages.size(), asked + 1);
}

TEST_F(NewVersionTest, HandOverWritesTheScriptThatStartsTheUpdater)
{
    updater();
    // The release is older than the program, the beta newer: the beta channel.
    answer(QStringLiteral("01.05.2026 08:00:00") + QStringLiteral("02.06.2026 09:30:00"));
    services.customAnswers << 0;
    EXPECT_TRUE(modMain::CheckForNewVersion(false));
    EXPECT_TRUE(services.msgBoxes.empty());
    EXPECT_EQ(services.exits, std::vector<int>{0});
    ASSERT_EQ(services.processCalls.size(), 1u);
    const QString script = programFolder + QStringLiteral("Aktualizace.bat");
    EXPECT_EQ(services.processCalls[0], (QStringList{QStringLiteral("/bin/sh"), script}));
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray line = f.readAll();
    EXPECT_FALSE(line.contains('\n'));
    const QString folderNoSlash = programFolder.chopped(1);

    // Run as the seam would: the updater gets one argument, the folders as they are.
    QProcess sh;
    sh.start(QStringLiteral("/bin/sh"), {script});
    ASSERT_TRUE(sh.waitForFinished(5000));
    QFile args(programFolder + QStringLiteral("args.txt"));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(args.readAll()), folderNoSlash + QLatin1Char(',') + folderNoSlash + QStringLiteral(",tarvolin, beta\n"));
    EXPECT_EQ(postponement(), QStringLiteral("0"));
}

// A program folder on a full disk (a real file system with no room left): the hand-over
// tells the script it could not write and the system's reason, in Czech as the program's Qt
// translation gives it, and starts nothing.
TEST_F(NewVersionTest, AFullProgramDiskAtTheHandOverIsToldWithItsReason)
{
    testsupport::SmallDisk disk(programFolder);
    if (!disk.mounted())
        GTEST_SKIP() << "no small file system: " << disk.why().toStdString();
    programFile(QStringLiteral("Tarvolin"), "program", QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
    updater();
    ASSERT_TRUE(disk.leaveRoom(0));
    ASSERT_TRUE(platform::installQtTranslation(QStringLiteral("cs")));
    answer(QStringLiteral("01.07.2026 08:00:00"));
    services.customAnswers << 0;
    services.msgBoxAnswers << platform::vbOK;
    EXPECT_FALSE(modMain::CheckForNewVersion(false));
    platform::installQtTranslation(QString());
    ASSERT_FALSE(services.msgBoxes.empty());
    EXPECT_EQ(services.msgBoxes.back().text, QStringLiteral("Aktualizace nebyla provedena\r\nChyba přístupu k souboru/cestě: ") +
                                                 programFolder + QStringLiteral("Aktualizace.bat (Na zařízení není žádný volný "
                                                                                "úložný prostor)"))
        << services.msgBoxes.back().text.toStdString();
    EXPECT_TRUE(services.processCalls.empty());
    EXPECT_TRUE(services.exits.empty());
}

TEST_F(NewVersionTest, AnoAtStartUpEndsTheStartAfterTheHandOver)
{
    // The start-up of this program folder, with its own settings of the maker's server.
    modMain::gInstallRegKey = QStringLiteral("Software\\Zuq\\Tarvolin\\") + programFolder.chopped(1);
    modMain::SaveSettingValue(modWebPages::siteSettingKey(modWebPages::Site::MakerServer), server.baseUrl());
    modMain::SaveSettingValue(modWebPages::pageSettingKey(modWebPages::Page::NewestVersion), QString::fromLatin1(kPage));
    modMain::SaveSettingValue(QStringLiteral("Stanice"), QStringLiteral("PC1"));
    programFile(QStringLiteral("Zuq.inf"), QByteArray());
    apptest::makeDataFile(programFolder + QStringLiteral("ZuqData.upg"));
    updater();
    answer(QStringLiteral("01.07.2026 08:00:00"));
    auto &step = modMain::laterSteps().checkForNewVersion;
    const auto saved = step;
    step = [](bool menu) { return modMain::CheckForNewVersion(menu); };
    services.customAnswers << 0;  // "Ano"
    const bool started = modMain::Main({}, QStringLiteral("Tarvolin"), programFolder);
    step = saved;
    modMain::gInstanceLock.reset();
    EXPECT_FALSE(started);
    ASSERT_EQ(services.processCalls.size(), 1u);
    EXPECT_EQ(services.processCalls[0].value(1), programFolder + QStringLiteral("Aktualizace.bat"));
    EXPECT_EQ(services.exits, std::vector<int>{0});
    // Nothing after the hand-over: no maintenance question, no station, no window.
    EXPECT_TRUE(services.msgBoxes.empty());
    EXPECT_FALSE(modMain::gDatabase);
}

// The start the updater makes after refusing a package tells why and does not offer
// that version again; the next start does.
TEST_F(NewVersionTest, ARefusedPackageIsOfferedAgainAtTheNextStartOnly)
{
    modMain::gInstallRegKey = QStringLiteral("Software\\Zuq\\Tarvolin\\") + programFolder.chopped(1);
    modMain::SaveSettingValue(modWebPages::siteSettingKey(modWebPages::Site::MakerServer), server.baseUrl());
    modMain::SaveSettingValue(modWebPages::pageSettingKey(modWebPages::Page::NewestVersion), QString::fromLatin1(kPage));
    programFile(QStringLiteral("Zuq.inf"), QByteArray());
    apptest::makeDataFile(programFolder + QStringLiteral("ZuqData.upg"));
    updater();
    answer(QStringLiteral("01.07.2026 08:00:00"));
    ASSERT_TRUE(modRegistry::CreateRegistryKey(
        QStringLiteral("UpdateOutcome"),
        Variant(QStringLiteral("Podpis aktualizačního souboru není platný. Aktualizace nebude provedena."))));
    auto &step = modMain::laterSteps().checkForNewVersion;
    const auto saved = step;
    step = [](bool menu) { return modMain::CheckForNewVersion(menu); };
    // Each start ends at the station's name.
    auto start = [&] {
        services.inputAnswers << QString();
        for (int i = 0; i < 4; ++i)
            services.msgBoxAnswers << platform::vbNo;
        modMain::Main({}, QStringLiteral("Tarvolin"), programFolder);
        modMain::gInstanceLock.reset();
        services.msgBoxAnswers.clear();
    };
    start();
    ASSERT_FALSE(services.msgBoxes.empty());
    EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("Nová verze programu nebyla nainstalována.\r\n"
                                                        "Podpis aktualizačního souboru není platný. Aktualizace nebude provedena."));
    EXPECT_TRUE(services.customMessages.empty());
    EXPECT_EQ(postponement(), QStringLiteral("?"));

    services.msgBoxes.clear();
    services.customAnswers << 1;  // "Ne"
    start();
    step = saved;
    ASSERT_EQ(services.customMessages.size(), 1u);
    EXPECT_EQ(services.customMessages[0].text,
              QStringLiteral("Je k dispozici nová verze programu. Chcete nyní načíst novou verzi?"));
    for (const auto &m : services.msgBoxes)
        EXPECT_FALSE(m.text.contains(QStringLiteral("nebyla nainstalována"))) << m.text.toStdString();
    EXPECT_TRUE(services.processCalls.empty());
}

TEST_F(NewVersionTest, OnlyAnInstalledUpdaterIsTakenOrStarted)
{
    answer(QStringLiteral("01.07.2026 08:00:00"));
    // A copy that anyone could have put there is not taken; the proper one is.
    updater(QStringLiteral("ZuqUpdateNew"));
    QFile::setPermissions(programFolder + QStringLiteral("ZuqUpdateNew"), QFile::permissions(programFolder + QStringLiteral("ZuqUpdateNew")) | QFile::WriteOther);
    updater(QStringLiteral("ZuqUpdate.new"));
    services.customAnswers << 0;
    services.msgBoxAnswers << platform::vbOK << platform::vbOK;
    modMain::CheckForNewVersion(true);
    EXPECT_TRUE(QFile::exists(programFolder + QStringLiteral("ZuqUpdateNew")));
    EXPECT_TRUE(QFile::exists(programFolder + QStringLiteral("ZuqUpdate.new")));
    EXPECT_FALSE(QFile::exists(programFolder + QStringLiteral("ZuqUpdate")));
    EXPECT_TRUE(updateLog().contains(QStringLiteral("Nová verze instalátoru nebyla převzata")));
    // "Ano" without an updater: the two messages and the postponement.
    ASSERT_EQ(services.msgBoxes.size(), 2u);
    EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("Nebyl nalezen instalátor nových verzí programu Tarvolin\r\nNačtení nové verze se nezdařilo"));
    EXPECT_EQ(postponement(), QStringLiteral("01.07.2026 08:00:00"));
    EXPECT_TRUE(services.processCalls.empty());

    // Both proper: only ZuqUpdateNew moves; a link or a file without the tag is never run.
    QFile::remove(programFolder + QStringLiteral("ZuqUpdateNew"));
    updater(QStringLiteral("ZuqUpdateNew"));
    services.customAnswers << 1;
    services.msgBoxAnswers << platform::vbOK;
    modMain::CheckForNewVersion(true);
    EXPECT_FALSE(QFile::exists(programFolder + QStringLiteral("ZuqUpdateNew")));
    EXPECT_TRUE(QFile::exists(programFolder + QStringLiteral("ZuqUpdate.new")));
    EXPECT_TRUE(modMain::IsInstalledUpdater(programFolder + QStringLiteral("ZuqUpdate")));
    programFile(QStringLiteral("foreign"), "#!/bin/sh\necho\n");
    EXPECT_FALSE(modMain::IsInstalledUpdater(programFolder + QStringLiteral("foreign")));
    QFile::link(programFolder + QStringLiteral("ZuqUpdate"), programFolder + QStringLiteral("link"));
    EXPECT_FALSE(modMain::IsInstalledUpdater(programFolder + QStringLiteral("link")));
}

TEST_F(NewVersionTest, MalformedTimeEndsInTheFailureMessage)
{
    answer(QStringLiteral("01.0x.2026 08:00:00"));
    services.msgBoxAnswers << platform::vbOK;
    modMain::CheckForNewVersion(false);
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_TRUE(services.msgBoxes[0].text.startsWith(QStringLiteral("Aktualizace nebyla provedena\r\n")));
    EXPECT_EQ(services.msgBoxes[0].title, QStringLiteral("Aktualizace programu Tarvolin"));
}

} // namespace
