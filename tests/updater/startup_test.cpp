#include "updater_fixture.h"

#include "updater/modFunkce.h"

#include "platform/core/installjournal.h"
#include "platform/core/keystore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace updatertest;

namespace {

struct StartCase {
    const char *name;
    const char *commandLine;        // %P: the program folder
    QStringList present;            // files in the program folder
    const char *exeValue = nullptr; // the hand-over values in the registry
    const char *typValue = nullptr;
    int exitCode = 0;
    const char *product = "";
    const char *exeName = "";
    const char *channel = "";
    QStringList log;                // %P: the program folder
    bool restartMissing = false;    // the restart names a file that is not there
};

class StartUpdaterTest : public UpdaterTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartUpdaterTest, FindsTheProductAndRestartsIt)
{
    const StartCase &c = GetParam();
    // A folder with capitals and a blank, as the main program's hand-over line writes it.
    const QString pf = programFolder() + QStringLiteral("/Zuq Firma");
    QDir().mkpath(pf);
    for (const QString &f : c.present)
        writeProgram(QStringLiteral("Zuq Firma/") + f);
    platform::KeyStore store;
    store.createKey(QStringLiteral("Software\\Zuq\\"));
    if (c.exeValue)
        store.writeValue(QStringLiteral("Software\\Zuq\\"), pf + QStringLiteral("/exe"),
                         platform::RegistryValue::ofText(QString::fromUtf8(c.exeValue)));
    if (c.typValue)
        store.writeValue(QStringLiteral("Software\\Zuq\\"), pf + QStringLiteral("/typ"),
                         platform::RegistryValue::ofText(QString::fromUtf8(c.typValue)));
    if (c.restartMissing)
        services().msgBoxAnswers << platform::vbOK;

    const QString line = QString::fromUtf8(c.commandLine).replace(QStringLiteral("%P"), pf);
    const int code = modFunkce::StartUpdater(line.split(QLatin1Char(' '), Qt::SkipEmptyParts), pf);

    EXPECT_EQ(code, c.exitCode);
    QStringList log;
    for (QString l : c.log)
        log << l.replace(QStringLiteral("%P"), pf);
    EXPECT_EQ(logLines(pf), log);
    if (c.exitCode != 0) {
        EXPECT_TRUE(services().processCalls.empty());
        return;
    }
    EXPECT_EQ(modFunkce::gProgramFolder, pf);
    EXPECT_EQ(modFunkce::gDataFolder, pf);
    EXPECT_EQ(modFunkce::gProduct, QString::fromUtf8(c.product));
    EXPECT_EQ(modFunkce::gProductKey, QStringLiteral("Software\\Zuq\\") + QString::fromUtf8(c.product));
    EXPECT_EQ(modFunkce::gProgramFolderKey, QLatin1Char('\\') + pf);
    EXPECT_EQ(modFunkce::gExeName, QString::fromUtf8(c.exeName));
    EXPECT_EQ(modFunkce::gChannel, QString::fromUtf8(c.channel));
    const QString exe = pf + QLatin1Char('/') + QString::fromUtf8(c.exeName);
    if (c.restartMissing) {
        EXPECT_TRUE(services().processCalls.empty());
        ASSERT_EQ(services().msgBoxes.size(), 1u);
        EXPECT_EQ(services().msgBoxes[0].text, QStringLiteral("Soubor nebyl nalezen: ") + exe);
        EXPECT_EQ(services().msgBoxes[0].title, QStringLiteral("Otevřít soubor"));
    } else {
        ASSERT_EQ(services().processCalls.size(), 1u);
        EXPECT_EQ(services().processCalls[0], QStringList{exe});
    }
    // The run's private folder is gone.
    EXPECT_FALSE(QFileInfo::exists(modFunkce::gTempFolder));
}

// The cases leave the later fields at their defaults.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpdaterTest,
    ::testing::Values(
        StartCase{"MainProgramsLine", "%P,%P,tarvolin.exe", {"Tarvolin"}, nullptr, nullptr, 0, "Tarvolin", "Tarvolin", "", {}},
        StartCase{"BetaInCapitals", "%P,%P,TARVOLIN.EXE, BETA", {"Tarvolin"}, nullptr, nullptr, 0, "Tarvolin",
                  "Tarvolin", "beta", {}},
        StartCase{"TrailingSlashesDropped", "%P/ , %P/ ,tarvolin.exe", {"Tarvolin"}, nullptr, nullptr, 0, "Tarvolin",
                  "Tarvolin"},
        StartCase{"LinkNamedPicksSkelomar", "%P,%P,skelomar.exe", {"Tarvolin", "Skelomar"}, nullptr, nullptr, 0,
                  "Skelomar", "Skelomar", "", {}},
        StartCase{"OtherNameTakesTableOrder", "%P,%P,office.exe", {"Tarvolin", "Pelmo"}, nullptr, nullptr, 0, "Pelmo",
                  "Pelmo", "", {}},
        StartCase{"NamedButAbsentTakesTableOrder", "%P,%P,skelomar.exe", {"Tarvolin"}, nullptr, nullptr, 0,
                  "Tarvolin", "Tarvolin", "", {}},
        StartCase{"WindowsBuildOnly", "%P,%P,tarvolin.exe", {"TarvolinV"}, nullptr, nullptr, 0, "Tarvolin",
                  "Tarvolin", "", {}, true},
        StartCase{"RegistryNamesAnotherExecutable", "%P,%P,office.exe", {"Office"}, " Office ", "Tarvolin", 0,
                  "Tarvolin", "Office", "", {}},
        StartCase{"NoExeValue", "%P,%P,x.exe", {}, nullptr, nullptr, 1, "", "", "",
                  {"Zdroj: Software\\Zuq\\%P/exe",
                   "Jméno aplikace nebylo nastaveno. Aplikace nebyla nalezena. Aktualizace nebude provedena."}},
        StartCase{"ExeValueMissingFile", "%P,%P,x.exe", {}, "Office", "Tarvolin", 1, "", "", "",
                  {"Aplikace %P/Office nebyla nalezena. Aktualizace nebude provedena."}},
        StartCase{"ExeValueReachesOutside", "%P,%P,x.exe", {}, "../Zuq Firma/Office", "Tarvolin", 1, "", "", "",
                  {"Aplikace %P/../Zuq Firma/Office nebyla nalezena. Aktualizace nebude provedena."}},
        StartCase{"NoTypValue", "%P,%P,x.exe", {"Office"}, "Office", nullptr, 1, "", "", "",
                  {"Typ aplikace nebyl nastaven. Aktualizace nebude provedena."}},
        StartCase{"TypInLowerCase", "%P,%P,x.exe", {"Office"}, "Office", "tarvolin", 1, "", "", "",
                  {"Typ aplikace tarvolin není definován. Aktualizace nebude provedena."}}),
    [](const ::testing::TestParamInfo<StartCase> &i) { return std::string(i.param.name); });
#pragma GCC diagnostic pop

TEST_F(UpdaterTest, EmptyCommandLineTakesTheUpdatersOwnFolder)
{
    writeProgram(QStringLiteral("Skelomar"));
    EXPECT_EQ(modFunkce::StartUpdater({}, programFolder()), 0);
    EXPECT_EQ(modFunkce::gProgramFolder, programFolder());
    EXPECT_EQ(modFunkce::gDataFolder, programFolder());
    EXPECT_EQ(modFunkce::gChannel, QString());
    EXPECT_EQ(modFunkce::gProduct, QStringLiteral("Skelomar"));
    EXPECT_EQ(modal().opened(), QStringList{QStringLiteral("frmDownload")});
    ASSERT_EQ(services().processCalls.size(), 1u);
    EXPECT_EQ(services().processCalls[0], QStringList{programFolder() + QStringLiteral("/Skelomar")});
}

TEST_F(UpdaterTest, AnInstallationLeftUnfinishedIsUndoneBeforeAnythingElse)
{
    namespace inst = platform::install;
    const QString pf = programFolder();
    writeProgram(QStringLiteral("Tarvolin"));
    const QByteArray old = readAll(pf + QStringLiteral("/Tarvolin"));
    writeAll(pf + QStringLiteral("/OldVer/261201100000/Tarvolin"), old);
    QFile::setPermissions(pf + QStringLiteral("/OldVer/261201100000/Tarvolin"), QFile::permissions(pf + QStringLiteral("/Tarvolin")));
    writeAll(pf + QStringLiteral("/Tarvolin"), "#!/bin/sh\n# the new program, killed half way\n");
    writeAll(inst::stagedPath(pf, QStringLiteral("libnew.so")), "staged");
    inst::Plan plan;
    plan.backupFolder = QStringLiteral("OldVer/261201100000");
    plan.changes = {{QStringLiteral("Tarvolin"), true, inst::sha256Of(pf + QStringLiteral("/OldVer/261201100000/Tarvolin"))},
                    {QStringLiteral("libnew.so"), false, {}}};
    QString error;
    ASSERT_TRUE(inst::writeJournal(pf, plan, inst::Phase::Replacing, error));

    EXPECT_EQ(modFunkce::StartUpdater({pf + QLatin1Char(',') + pf}, pf), 0);
    EXPECT_EQ(readAll(pf + QStringLiteral("/Tarvolin")), old);
    EXPECT_FALSE(QFileInfo::exists(inst::stagedPath(pf, QStringLiteral("libnew.so"))));
    EXPECT_FALSE(QFileInfo::exists(inst::journalPath(pf)));
    const QStringList log = logLines();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.first(), QStringLiteral("Nedokončená aktualizace byla vrácena, předchozí verze programu byla obnovena ze zálohy ") +
                               pf + QStringLiteral("/OldVer/261201100000."));
    ASSERT_EQ(services().processCalls.size(), 1u);  // the previous program starts
}

TEST_F(UpdaterTest, TheRunsFolderIsPrivateAndGoesAtTheEnd)
{
    writeProgram(QStringLiteral("Tarvolin"));
    modFunkce::ReadCommandLine({programFolder() + QLatin1Char(',') + programFolder()}, programFolder());
    ASSERT_TRUE(modFunkce::FindProduct());
    ASSERT_TRUE(modFunkce::PrepareWorkFolder());
    const QString temp = modFunkce::gTempFolder;
    EXPECT_TRUE(temp.startsWith(QDir::tempPath() + QLatin1Char('/')));
    EXPECT_EQ(QFileInfo(temp).permissions() & 0x0077, 0);  // nobody but the user
    EXPECT_EQ(modFunkce::gWorkFolder, temp + QStringLiteral("/ZuqNewVer"));
    EXPECT_TRUE(QFileInfo(modFunkce::gWorkFolder).isDir());

    // A second run never shares it.
    const QString first = temp;
    ASSERT_TRUE(modFunkce::PrepareWorkFolder());
    EXPECT_NE(modFunkce::gTempFolder, first);
    QDir(first).removeRecursively();

    modFunkce::RestartProduct();
    EXPECT_FALSE(QFileInfo::exists(modFunkce::gTempFolder));
}

TEST_F(UpdaterTest, AfterAnInstallationTheLibraryInstallerStartsFirst)
{
    writeProgram(QStringLiteral("Tarvolin"));
    const QString installer = writeProgram(QStringLiteral("zuqlibupdate"));
    modFunkce::ReadCommandLine({programFolder() + QLatin1Char(',') + programFolder()}, programFolder());
    ASSERT_TRUE(modFunkce::FindProduct());

    modFunkce::RestartProduct();  // nothing installed: the product alone
    ASSERT_EQ(services().processCalls.size(), 1u);
    EXPECT_EQ(services().processCalls[0], QStringList{programFolder() + QStringLiteral("/Tarvolin")});

    // Installed, but the installer lay there before: it is not this package's.
    services().processCalls.clear();
    modFunkce::gInstalled = true;
    modFunkce::RestartProduct();
    ASSERT_EQ(services().processCalls.size(), 1u);

    services().processCalls.clear();
    modFunkce::gLibraryInstallerInstalled = true;
    modFunkce::RestartProduct();
    ASSERT_EQ(services().processCalls.size(), 2u);
    EXPECT_EQ(services().processCalls[0], (QStringList{installer, QStringLiteral("/S")}));
    EXPECT_EQ(services().processCalls[1], QStringList{programFolder() + QStringLiteral("/Tarvolin")});
}

} // namespace
