#include "updater_fixture.h"

#include "updater/modFunkce.h"
#include "updater/packageInstall.h"

#include "platform/core/installjournal.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>

using namespace updatertest;

namespace {

constexpr QFileDevice::Permissions kMode755 = QFileDevice::Permissions(0x7755);
constexpr QFileDevice::Permissions kMode644 = QFileDevice::Permissions(0x6644);
constexpr QFileDevice::Permissions kMode600 = QFileDevice::Permissions(0x6600);

struct Entry {
    QByteArray content;
    QFileDevice::Permissions mode;
    bool operator==(const Entry &) const = default;
};

class InstallTest : public UpdaterTest {
protected:
    void SetUp() override
    {
        UpdaterTest::SetUp();
        using namespace modFunkce;
        gProgramFolder = programFolder() + QStringLiteral("/Program");
        gWorkFolder = programFolder() + QStringLiteral("/run/ZuqNewVer");
        gProduct = gExeName = QStringLiteral("Tarvolin");
        QDir().mkpath(gWorkFolder);
        put(gProgramFolder + QStringLiteral("/Tarvolin"), "old program ZuqFileVersion=7.7.2", kMode755);
        put(gProgramFolder + QStringLiteral("/ZuqUpdate"), "running updater", kMode755);
        put(gProgramFolder + QStringLiteral("/Lang.mdb"), "old language", kMode600);
        put(gProgramFolder + QStringLiteral("/ZuqData.mdb"), "the firm's data", kMode644);
        put(gWorkFolder + QStringLiteral("/Tarvolin"), "new program ZuqFileVersion=7.7.3", kMode644);
        put(gWorkFolder + QStringLiteral("/ZuqUpdate"), "new updater", kMode644);
        put(gWorkFolder + QStringLiteral("/Lang.mdb"), "new language", kMode644);
        put(gWorkFolder + QStringLiteral("/Napoveda.pdf"), "new help", kMode600);
        put(gWorkFolder + QStringLiteral("/ZuqData.mdb"), "empty data", kMode644);
        put(gWorkFolder + QStringLiteral("/update.inf"), "inf", kMode644);
        put(gWorkFolder + QStringLiteral("/sub/deep.txt"), "not installed", kMode644);
        report.status = [this](const QString &t) { texts << t; };
        report.log = [this](const QString &t) { texts << QStringLiteral("log: ") + t; };
        report.progress = [this](float f) { progress.push_back(f); };
        services().now = QDateTime(QDate(2026, 12, 17), QTime(21, 5, 9));
    }
    void TearDown() override
    {
        packageInstall::gReplaceFault = nullptr;
        packageInstall::gStepHook = nullptr;
        platform::install::gDurable = true;
        UpdaterTest::TearDown();
    }

    static void put(const QString &path, const QByteArray &content, QFileDevice::Permissions mode)
    {
        writeAll(path, content);
        QFile::setPermissions(path, mode);
    }

    // The program folder without OldVer: name, content and mode of every file.
    std::map<QString, Entry> snapshot() const
    {
        std::map<QString, Entry> out;
        const QString base = modFunkce::gProgramFolder + QLatin1Char('/');
        QDirIterator it(base, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            const QString rel = f.mid(base.size());
            if (!rel.startsWith(QLatin1String("OldVer/")))
                out[rel] = {readAll(f), QFileInfo(f).permissions()};
        }
        return out;
    }
    QString backupFolder(const QString &name = QStringLiteral("261217210509")) const
    {
        return modFunkce::gProgramFolder + QStringLiteral("/OldVer/") + name;
    }

    packageInstall::Report report;
    QStringList texts;
    std::vector<float> progress;
};

TEST_F(InstallTest, ReplacesBacksUpAndKeepsModes)
{
    ASSERT_TRUE(packageInstall::Install(report));
    EXPECT_TRUE(modFunkce::gInstalled);
    const auto after = snapshot();
    const std::map<QString, Entry> expected = {
        {QStringLiteral("Tarvolin"), {"new program ZuqFileVersion=7.7.3", kMode755}},
        {QStringLiteral("ZuqUpdate"), {"running updater", kMode755}},
        {QStringLiteral("ZuqUpdateNew"), {"new updater", kMode755}},
        {QStringLiteral("Lang.mdb"), {"new language", kMode600}},  // a replaced file keeps its mode
        {QStringLiteral("Napoveda.pdf"), {"new help", kMode644}},
        {QStringLiteral("ZuqData.mdb"), {"the firm's data", kMode644}},  // never replaced
    };
    EXPECT_EQ(after, expected);
    const QString b = backupFolder();
    EXPECT_EQ(QDir(b).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("Lang.mdb"), QStringLiteral("Tarvolin"), QStringLiteral("ZuqData.mdb"),
                           QStringLiteral("ZuqUpdate")}));
    EXPECT_EQ(readAll(b + QStringLiteral("/Tarvolin")), QByteArray("old program ZuqFileVersion=7.7.2"));
    EXPECT_EQ(readAll(b + QStringLiteral("/ZuqData.mdb")), QByteArray("the firm's data"));
    EXPECT_FALSE(QFileInfo::exists(modFunkce::gWorkFolder));
    EXPECT_EQ(texts, (QStringList{
                         QStringLiteral("Kopírování souborů..."),
                         QStringLiteral("Zálohování souboru Lang.mdb"), QStringLiteral("Kopírování souboru Lang.mdb"),
                         QStringLiteral("Zálohování souboru Napoveda.pdf"), QStringLiteral("Kopírování souboru Napoveda.pdf"),
                         QStringLiteral("Zálohování souboru Tarvolin"), QStringLiteral("Kopírování souboru Tarvolin"),
                         QStringLiteral("Zálohování souboru ZuqUpdate"), QStringLiteral("Kopírování souboru ZuqUpdate"),
                         QStringLiteral("Zálohování datového souboru"), QStringLiteral("Aktualizace provedena")}));
    EXPECT_EQ(progress, (std::vector<float>{0.2f, 0.4f, 0.6f, 0.8f, 1.0f}));
}

TEST_F(InstallTest, AFailureAnywherePutsThePreviousFilesBack)
{
    const auto before = snapshot();
    // The first, a middle and the last replacement fail, through the seam; then a real
    // failure: a folder where the package has a file.
    const QStringList at = {QStringLiteral("Lang.mdb"), QStringLiteral("Tarvolin"), QStringLiteral("ZuqUpdateNew")};
    for (const QString &name : at) {
        SCOPED_TRACE(name.toStdString());
        texts.clear();
        packageInstall::gReplaceFault = [&](const QString &target) {
            return target.endsWith(QLatin1Char('/') + name) ? QStringLiteral("Soubor je používán") : QString();
        };
        services().now = services().now.addSecs(1);
        EXPECT_FALSE(packageInstall::Install(report));
        EXPECT_FALSE(modFunkce::gInstalled);
        EXPECT_EQ(snapshot(), before);
        EXPECT_TRUE(QFileInfo(modFunkce::gWorkFolder).isDir());
        ASSERT_GE(texts.size(), 2);
        EXPECT_EQ(texts[texts.size() - 2], QStringLiteral("Chyba při aktualizaci!  (Soubor je používán)"));
        EXPECT_TRUE(texts.last().startsWith(QStringLiteral("log: Předchozí verze programu byla obnovena ze zálohy ")));
    }
    packageInstall::gReplaceFault = nullptr;
    QDir().mkpath(modFunkce::gProgramFolder + QStringLiteral("/Napoveda.pdf"));
    const auto withFolder = snapshot();
    EXPECT_FALSE(packageInstall::Install(report));
    EXPECT_EQ(snapshot(), withFolder);
    EXPECT_TRUE(QFileInfo(modFunkce::gProgramFolder + QStringLiteral("/Napoveda.pdf")).isDir());
    // Every run kept its own backup folder.
    EXPECT_EQ(QDir(modFunkce::gProgramFolder + QStringLiteral("/OldVer")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(),
              at.size() + 1);
}

TEST_F(InstallTest, KilledAtEveryStepTheNextStartFindsTheOldOrTheNewProgramWhole)
{
    using namespace modFunkce;
    platform::install::gDurable = false;  // a killed process loses nothing of the page cache
    // Six hundred installations: on a memory file system where the machine has one.
    const QString root = testsupport::MemoryTempRoot();
    QTemporaryDir memory(root.isEmpty() ? QDir::tempPath() + QStringLiteral("/killed-XXXXXX") : root + QStringLiteral("/killed-XXXXXX"));
    ASSERT_TRUE(memory.isValid());
    gProgramFolder = memory.path() + QStringLiteral("/Program");
    gWorkFolder = memory.path() + QStringLiteral("/run/ZuqNewVer");
    // A package of 200 files: 150 replace files of the program, 50 are new; the program
    // folder has 30 files the package leaves alone.
    std::map<QString, Entry> old;
    std::map<QString, QByteArray> package;
    for (int i = 0; i < 180; ++i)
        old[QStringLiteral("lib%1.so").arg(i, 3, 10, QLatin1Char('0'))] = {"old " + QByteArray::number(i), kMode644};
    old[QStringLiteral("Tarvolin")] = {"old program ZuqFileVersion=7.7.2", kMode755};
    old[QStringLiteral("ZuqData.mdb")] = {"the firm's data", kMode644};
    for (int i = 30; i < 229; ++i)
        package[QStringLiteral("lib%1.so").arg(i, 3, 10, QLatin1Char('0'))] = "new " + QByteArray::number(i);
    package[QStringLiteral("Tarvolin")] = "new program ZuqFileVersion=7.7.3";
    ASSERT_EQ(package.size(), 200u);
    auto reset = [&] {
        QDir(gProgramFolder).removeRecursively();
        QDir(gWorkFolder).removeRecursively();
        for (const auto &[name, e] : old)
            put(gProgramFolder + QLatin1Char('/') + name, e.content, e.mode);
        for (const auto &[name, content] : package)
            put(gWorkFolder + QLatin1Char('/') + name, content, kMode644);
    };
    reset();
    ASSERT_EQ(snapshot(), old);
    ASSERT_TRUE(packageInstall::Install(report));
    const auto fresh = snapshot();
    ASSERT_NE(fresh, old);

    int oldSeen = 0, newSeen = 0;
    reset();
    for (int stop = 1;; ++stop) {
        SCOPED_TRACE(stop);
        bool stopped = false;
        packageInstall::gStepHook = [&](int step) { return stopped = step == stop; };
        const bool done = packageInstall::Install(report);
        packageInstall::gStepHook = nullptr;
        // The next start, of the updater or of the program.
        const platform::install::Recovery r = platform::install::recoverUnfinished(gProgramFolder);
        const auto after = snapshot();  // hidden files too: no staged copy, no list left
        EXPECT_TRUE(after == old || after == fresh) << after.size() << " files";
        oldSeen += after == old;
        newSeen += after == fresh;
        if (!stopped) {
            EXPECT_TRUE(done);
            EXPECT_EQ(r.outcome, platform::install::Recovery::Nothing);
            EXPECT_GT(stop, 600);  // a step for each backup, staging and replacement
            break;
        }
        EXPECT_FALSE(done);
        if (after == old) {
            EXPECT_EQ(r.outcome, platform::install::Recovery::Undone);
            EXPECT_TRUE(r.text.startsWith(QStringLiteral("Nedokončená aktualizace byla")));
        }
        // A killed run leaves the unpacked package; the next run starts from the old folder.
        if (after != old)
            reset();
        QDir(gProgramFolder + QStringLiteral("/OldVer")).removeRecursively();
    }
    EXPECT_GT(oldSeen, 600);
    EXPECT_GE(newSeen, 1);  // killed after the last replacement
}

TEST_F(InstallTest, AnotherRunWhileOneInstallsInstallsNothing)
{
    const auto before = snapshot();
    platform::install::InstallLock running(modFunkce::gProgramFolder);
    ASSERT_TRUE(running.held());
    EXPECT_FALSE(packageInstall::Install(report));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(texts.last(), QStringLiteral("Chyba při aktualizaci!  (Právě probíhá jiná aktualizace programu.)"));
    // A list found while the installation runs is its own, not an unfinished one.
    platform::install::Plan plan;
    QString error;
    ASSERT_TRUE(platform::install::writeJournal(modFunkce::gProgramFolder, plan, platform::install::Phase::Staging, error));
    EXPECT_EQ(platform::install::recoverUnfinished(modFunkce::gProgramFolder).outcome, platform::install::Recovery::Busy);
    EXPECT_TRUE(QFileInfo::exists(platform::install::journalPath(modFunkce::gProgramFolder)));
}

TEST_F(InstallTest, TwoInstallationsInOneSecondKeepTheirBackupsApart)
{
    ASSERT_TRUE(packageInstall::Install(report));
    put(modFunkce::gWorkFolder + QStringLiteral("/Tarvolin"), "newer program ZuqFileVersion=7.7.4", kMode644);
    ASSERT_TRUE(packageInstall::Install(report));
    EXPECT_EQ(readAll(backupFolder() + QStringLiteral("/Tarvolin")), QByteArray("old program ZuqFileVersion=7.7.2"));
    EXPECT_EQ(readAll(backupFolder(QStringLiteral("261217210509-1")) + QStringLiteral("/Tarvolin")),
              QByteArray("new program ZuqFileVersion=7.7.3"));
}

TEST_F(InstallTest, AnotherExecutableNameTakesTheNewProgram)
{
    modFunkce::gExeName = QStringLiteral("Office");
    put(modFunkce::gProgramFolder + QStringLiteral("/Office"), "renamed old program", kMode755);
    ASSERT_TRUE(packageInstall::Install(report));
    EXPECT_EQ(readAll(modFunkce::gProgramFolder + QStringLiteral("/Office")), QByteArray("new program ZuqFileVersion=7.7.3"));
    EXPECT_FALSE(QFileInfo::exists(modFunkce::gProgramFolder + QStringLiteral("/Tarvolin")));
    EXPECT_EQ(readAll(backupFolder() + QStringLiteral("/Office")), QByteArray("renamed old program"));
    EXPECT_TRUE(texts.contains(QStringLiteral("Zálohování souboru Office")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Přejmenování souboru Tarvolin na Office")));
}

TEST_F(InstallTest, APackageOfOnlyItsOwnFilesBacksUpTheData)
{
    QDir(modFunkce::gWorkFolder).removeRecursively();
    put(modFunkce::gWorkFolder + QStringLiteral("/update.inf"), "inf", kMode644);
    put(modFunkce::gWorkFolder + QStringLiteral("/pack.lst"), "", kMode644);
    const auto before = snapshot();
    ASSERT_TRUE(packageInstall::Install(report));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(QDir(backupFolder()).entryList(QDir::Files), QStringList{QStringLiteral("ZuqData.mdb")});
    EXPECT_EQ(texts.last(), QStringLiteral("Aktualizace provedena"));
    EXPECT_FALSE(QFileInfo::exists(modFunkce::gWorkFolder));
    EXPECT_EQ(progress, std::vector<float>{1.0f});
}

TEST_F(InstallTest, ThePackageMustHoldTheProductWithItsVersionTag)
{
    EXPECT_TRUE(packageInstall::HoldsProductBuild(modFunkce::gWorkFolder, QStringLiteral("Tarvolin")));
    EXPECT_TRUE(packageInstall::HoldsProductBuild(modFunkce::gWorkFolder, QStringLiteral("TARVOLIN")));
    EXPECT_TRUE(packageInstall::HoldsProductBuild(modFunkce::gWorkFolder, QStringLiteral("Skelomar")));  // its link's
    EXPECT_FALSE(packageInstall::HoldsProductBuild(modFunkce::gWorkFolder, QStringLiteral("Pelmo")));
    put(modFunkce::gWorkFolder + QStringLiteral("/Tarvolin"), "no tag", kMode755);
    EXPECT_FALSE(packageInstall::HoldsProductBuild(modFunkce::gWorkFolder, QStringLiteral("Tarvolin")));
}

} // namespace
