#include "app_fixture.h"
#include "small_disk.h"

#include "app/frmObnova.h"
#include "app/modStartup.h"
#include "rules/modMain_care.h"
#include "common/modMain.h"
#include "platform/core/installjournal.h"
#include "platform/core/paths.h"
#include "platform/core/qttranslation.h"
#include "platform/db/dao.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <functional>
#include <iostream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace apptest;
using testsupport::ScriptedServices;

namespace {

QByteArray hashOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

// The files of a folder and its subfolders that a copy left half written: its parts, and
// the fixed ones of before.
QStringList halfCopiesIn(const QString &folder)
{
    QStringList out;
    for (const QString &name : platform::entryNames(folder)) {
        const QString path = folder + QLatin1Char('/') + name;
        if (QFileInfo(path).isDir())
            out << halfCopiesIn(path);
        else if (name.endsWith(QLatin1String(".zuqpart")) || name.endsWith(QLatin1String(".part")))
            out << path;
    }
    return out;
}

class FullDiskCopiesTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        savedInstallKey = modMain::gInstallRegKey;
        savedProgramFolderKey = modMain::gProgramFolderKey;
        savedTemp = qgetenv("TMPDIR");
        ASSERT_TRUE(platform::installQtTranslation(QStringLiteral("cs")));
    }
    void TearDown() override
    {
        if (window)
            window->Unload();
        platform::forms::DoEvents();
        modMain::ShutDownStation();
        modMain::gInstanceLock.reset();
        modMain::gDatabase.reset();
        modMain::gWorkspace.reset();
        modMain::gInstallRegKey = savedInstallKey;
        modMain::gProgramFolderKey = savedProgramFolderKey;
        modMain::RemovePrivateTempFolder();
        qputenv("TMPDIR", savedTemp);
        platform::installQtTranslation(QString());
        ProgramFolderTest::TearDown();
    }
    // The restore window of the start, a backup chosen on its last tab and restored.
    void restore(const QString &backup)
    {
        window = new frmObnova();
        window->Funkce = 0;
        window->Load();
        window->tabS.setSelectedIndex(3);
        services.openFileAnswers << backup;
        window->cmdPath.setValue(true);
        services.msgBoxAnswers << platform::vbYes << platform::vbOK;
        window->cmdRestore.setValue(true);
        window->Unload();
    }

    QString savedInstallKey, savedProgramFolderKey;
    QByteArray savedTemp;
    ScriptedServices services;
    QPointer<frmObnova> window;
};

} // namespace

// Every copy of a data file that can meet a full disk (a real file system with too little
// room): the three of a restore from a backup (the working copy in the temporary folder,
// the dated copy of the data file and the backup over the data file in the program
// folder), the safety copies of the repair and of the compaction with the old password,
// and the first data file at the start. Each fails with its own text, the file it could
// not write and the reason, in Czech as the program's Qt translation gives it, and leaves
// the data file as it was and no half copy; with room the same copies go in, and the data
// file is replaced where it lies, a link to it kept and its mode too.
TEST_F(FullDiskCopiesTest, ACopyOntoAFullDiskTellsTheFileAndTheReason)
{
    const QString full = QStringLiteral("Na zařízení není žádný volný úložný prostor");
    const QString access = QStringLiteral("Chyba přístupu k souboru/cestě: ");
    const QString restoreFailed = QStringLiteral("Při obnově dat došlo k chybě. Obnova dat nebyla provedena.\r\n");
    const QString stamp = QStringLiteral("261216100000");
    // The size of a data file, as the copies write it.
    const QString sample = folder().file(QStringLiteral("sample.mdb"));
    makeDataFile(sample);
    const qint64 size = QFileInfo(sample).size();
    ASSERT_GT(size, 64 * 1024);
    enum Small { Program, Temp };
    const struct Row {
        const char *name;
        Small small;
        qint64 room;
        bool firstFile;  // there is no data file yet
        std::function<void(const QString &program)> run;
        std::function<QString(const QString &program, const QString &temp)> told;  // the last message
    } rows[] = {
        {"the restore's working copy", Temp, size / 2, false,
         [&](const QString &) { restore(folder().file(QStringLiteral("zaloha.zal"))); },
         [&](const QString &, const QString &temp) {
             // The run's own temporary folder, made in the case's.
             const QString own = QDir(temp).entryList(QDir::Dirs | QDir::NoDotAndDotDot).value(0);
             return restoreFailed + access + temp + QLatin1Char('/') + own + QStringLiteral("/restore.mdb (") + full +
                    QLatin1Char(')');
         }},
        {"the restore's dated copy of the data file", Program, size / 2, false,
         [&](const QString &) { restore(folder().file(QStringLiteral("zaloha.zal"))); },
         [&](const QString &program, const QString &) {
             return restoreFailed + access + program + QStringLiteral("AutZaloha/ZUQData.mdb.") + stamp + QStringLiteral(" (") +
                    full + QLatin1Char(')');
         }},
        {"the restore's copy over the data file", Program, size + size / 2, false,
         [&](const QString &) { restore(folder().file(QStringLiteral("zaloha.zal"))); },
         [&](const QString &program, const QString &) {
             return restoreFailed + access + program + QStringLiteral("ZuqData.mdb (") + full + QLatin1Char(')');
         }},
        {"the repair's safety copy", Program, size / 2, false,
         [&](const QString &) {
             services.msgBoxAnswers << platform::vbOK;
             modMain::RepairAndCompact(true);
         },
         [&](const QString &program, const QString &) {
             return QStringLiteral("Oprava databáze neúšpěšná!\rError number: 75\r") + access + program +
                    QStringLiteral("ZUQData.zal (") + full + QLatin1Char(')');
         }},
        {"the safety copy of the compaction with the old password", Program, size / 2, false,
         [&](const QString &) {
             services.msgBoxAnswers << platform::vbOK;
             modMain::CompactWithOldPassword();
         },
         [&](const QString &program, const QString &) {
             return QStringLiteral("Otevření databáze neúšpěšné!\rError number: 75\r") + access + program +
                    QStringLiteral("ZUQData.zal (") + full + QLatin1Char(')');
         }},
        {"the first data file", Program, size / 2, true,
         [&](const QString &program) {
             services.msgBoxAnswers << platform::vbOK;
             modMain::Main({}, QStringLiteral("Tarvolin"), program);
         },
         [&](const QString &program, const QString &) {
             return QStringLiteral("75 ") + access + program + QStringLiteral("ZuqData.mdb (") + full + QLatin1Char(')');
         }},
    };
    // The data file as the stations share it: a file of the program folder, a link to the
    // file in a shared folder (on the same disk) or a file of mode 0664. A copy over it
    // replaces the file the link points to, keeps the link and keeps the file's mode.
    const struct Kind {
        const char *name;
        bool link;
        mode_t mode;  // 0: as the copy made it
    } kinds[] = {
        {"a data file", false, 0},
        {"a data file behind a symbolic link", true, 0},
        {"a data file of mode 0664", false, 0664},
    };
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // What a run leaves for the next: the start's station and hold on the program, the data file open.
    const auto endRun = [] {
        modMain::ShutDownStation();
        modMain::gInstanceLock.reset();
        modMain::gDatabase.reset();
        modMain::gWorkspace.reset();
        modMain::RemovePrivateTempFolder();
    };
    int n = 0;
    for (const Row &r : rows)
        for (const Kind &kind : kinds) {
            // A first data file has no mode of its own to keep.
            if (r.firstFile && kind.mode)
                continue;
            SCOPED_TRACE(std::string(r.name) + ", " + kind.name);
            const QString at = folder().file(QStringLiteral("case-%1/").arg(++n));
            const QString program = at + QStringLiteral("program/");
            const QString temp = at + QStringLiteral("tmp");
            testsupport::SmallDisk disk(r.small == Program ? program : temp);
            if (!disk.mounted())
                GTEST_SKIP() << "no small file system: " << disk.why().toStdString();
            ASSERT_TRUE(QDir().mkpath(temp));
            ASSERT_TRUE(QDir().mkpath(program + QStringLiteral("AutZaloha")));
            ASSERT_TRUE(QDir().mkpath(program + QStringLiteral("sdilena")));
            modMain::gProgramFolder = program;
            QFile(program + QStringLiteral("Zuq.inf")).open(QIODevice::WriteOnly);
            const QString dataFile = program + QStringLiteral("ZuqData.mdb");
            const QString target = kind.link ? program + QStringLiteral("sdilena/ZuqData.mdb") : dataFile;
            if (kind.link) {
                ASSERT_EQ(::symlink("sdilena/ZuqData.mdb", QFile::encodeName(dataFile).constData()), 0);
            }
            if (!r.firstFile) {
                ASSERT_TRUE(QFile::copy(sample, target));
            }
            if (kind.mode) {
                ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), kind.mode), 0);
            }
            const auto state = [&] {
                struct stat st {};
                if (::stat(QFile::encodeName(target).constData(), &st) != 0)
                    st = {};
                return st;
            };
            const struct stat was = state();
            // The mode the data file has after a copy over it: its own, a new one the usual.
            const mode_t kept = r.firstFile ? (0666 & ~mask) : (was.st_mode & 07777);
            const auto linkKept = [&] {
                EXPECT_EQ(QFileInfo(dataFile).isSymLink(), kind.link);
                if (kind.link) {
                    EXPECT_EQ(QFileInfo(dataFile).symLinkTarget(), target);
                }
            };
            ASSERT_TRUE(QFile::copy(sample, program + QStringLiteral("ZuqData.upg")));
            QFile::remove(folder().file(QStringLiteral("zaloha.zal")));
            ASSERT_TRUE(QFile::copy(sample, folder().file(QStringLiteral("zaloha.zal"))));
            // The run's own temporary folder is made anew in the case's.
            modMain::RemovePrivateTempFolder();
            qputenv("TMPDIR", QFile::encodeName(temp));
            const QByteArray before = hashOf(dataFile);
            ASSERT_TRUE(disk.leaveRoom(r.room));
            services.msgBoxes.clear();
            services.msgBoxAnswers.clear();
            r.run(program);
            services.msgBoxAnswers.clear();
            ASSERT_FALSE(services.msgBoxes.empty());
            EXPECT_EQ(services.msgBoxes.back().text, r.told(program, temp));
            EXPECT_EQ(hashOf(dataFile), before);
            EXPECT_EQ(state().st_ino, was.st_ino);
            EXPECT_EQ(state().st_mode, was.st_mode);
            linkKept();
            EXPECT_EQ(halfCopiesIn(at), QStringList());
            std::cout << r.name << ", " << kind.name << ": " << services.msgBoxes.back().text.toStdString() << "\n";
            endRun();

            // With room, the same copy goes in: the file the link points to is replaced.
            ASSERT_TRUE(disk.leaveRoom(16 * size));
            services.msgBoxes.clear();
            services.inputAnswers.clear();
            services.inputAnswers << QString();  // a start ends at the station name
            if (r.firstFile)
                services.msgBoxAnswers << platform::vbOK;
            r.run(program);
            services.msgBoxAnswers.clear();
            services.inputAnswers.clear();
            for (const auto &box : services.msgBoxes)
                EXPECT_FALSE(box.text.contains(access)) << box.text.toStdString();
            const struct stat now = state();
            EXPECT_NE(now.st_ino, was.st_ino) << "the data file is not replaced";
            EXPECT_EQ(now.st_mode & 07777, kept);
            linkKept();
            EXPECT_EQ(halfCopiesIn(at), QStringList());
            endRun();
        }
}

// An installation killed while it replaced the program's files, on a program disk that
// it left full (a real file system with that little room): the next start puts the old
// file back, since what the killed run left (a copy waiting to go in, or the put-back's
// own copy) goes first and frees the room the put-back needs.
TEST_F(FullDiskCopiesTest, AnInstallationKilledOnAFullDiskIsPutBackAtTheNextStart)
{
    namespace inst = platform::install;
    const QByteArray oldHelp(256 * 1024, 'o'), newHelp(256 * 1024, 'n');
    const QString backupFolder = QStringLiteral("OldVer/261201100000");
    const struct Row {
        const char *name;
        const char *left;  // what the killed run left, as big as the file
    } rows[] = {
        {"a copy of a later file waiting to go in", ".Zuq.pdf.zuqnew"},
        {"the put-back's own copy", ".Napoveda.pdf.zuqold"},
    };
    int n = 0;
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        const QString program = folder().file(QStringLiteral("start-%1/program/").arg(++n));
        testsupport::SmallDisk disk(program);
        if (!disk.mounted())
            GTEST_SKIP() << "no small file system: " << disk.why().toStdString();
        const auto write = [&](const QString &name, const QByteArray &content) {
            QDir().mkpath(QFileInfo(program + name).absolutePath());
            QFile f(program + name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(content) == content.size());
        };
        write(QStringLiteral("Zuq.inf"), {});
        makeDataFile(program + QStringLiteral("ZuqData.mdb"));
        write(backupFolder + QStringLiteral("/Napoveda.pdf"), oldHelp);
        write(QStringLiteral("Napoveda.pdf"), newHelp);
        write(QString::fromLatin1(r.left), newHelp);
        const inst::Plan plan{backupFolder,
                              {{QStringLiteral("Napoveda.pdf"), true, inst::sha256Of(program + backupFolder + QStringLiteral("/Napoveda.pdf"))},
                               {QStringLiteral("Zuq.pdf"), false, {}}}};
        QString error;
        ASSERT_TRUE(inst::writeJournal(program, plan, inst::Phase::Replacing, error)) << error.toStdString();
        ASSERT_TRUE(disk.leaveRoom(qint64(oldHelp.size()) / 2));
        services.msgBoxes.clear();
        services.msgBoxAnswers.clear();
        services.inputAnswers.clear();
        services.inputAnswers << QString();  // the start ends at the station name
        for (int i = 0; i < 4; ++i)
            services.msgBoxAnswers << platform::vbOK;
        modMain::Main({}, QStringLiteral("Tarvolin"), program);
        ASSERT_FALSE(services.msgBoxes.empty());
        EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("Předchozí aktualizace programu nebyla dokončena.\r\n"
                                                            "Nedokončená aktualizace byla vrácena, předchozí verze programu "
                                                            "byla obnovena ze zálohy ") +
                                                 program + backupFolder + QLatin1Char('.'));
        QFile help(program + QStringLiteral("Napoveda.pdf"));
        EXPECT_TRUE(help.open(QIODevice::ReadOnly) && help.readAll() == oldHelp) << "the old file is not back";
        EXPECT_FALSE(QFileInfo::exists(program + QString::fromLatin1(r.left)));
        EXPECT_FALSE(QFileInfo::exists(inst::journalPath(program)));
        std::cout << r.name << ": " << services.msgBoxes[0].text.toStdString() << "\n";
        modMain::ShutDownStation();
        modMain::gInstanceLock.reset();
        modMain::gDatabase.reset();
        modMain::gWorkspace.reset();
        services.inputAnswers.clear();
    }
}

// A restore into a program folder where a copy over the data file was killed, on a disk
// that the killed copy's part filled (room for the dated copy and half a copy beside it):
// the copy over the data file removes what the killed one left, as a backup does, and
// goes in.
TEST_F(FullDiskCopiesTest, ACopyOverTheDataFileRemovesWhatAKilledCopyLeft)
{
    const QString program = folder().file(QStringLiteral("program/"));
    const QString temp = folder().file(QStringLiteral("tmp"));
    const QString backup = folder().file(QStringLiteral("zaloha.zal"));
    testsupport::SmallDisk disk(program);
    if (!disk.mounted())
        GTEST_SKIP() << "no small file system: " << disk.why().toStdString();
    ASSERT_TRUE(QDir().mkpath(temp));
    ASSERT_TRUE(QDir().mkpath(program + QStringLiteral("AutZaloha")));
    modMain::gProgramFolder = program;
    QFile(program + QStringLiteral("Zuq.inf")).open(QIODevice::WriteOnly);
    makeDataFile(program + QStringLiteral("ZuqData.mdb"));
    ASSERT_TRUE(QFile::copy(program + QStringLiteral("ZuqData.mdb"), backup));
    const qint64 size = QFileInfo(backup).size();
    const QString left = program + QStringLiteral("ZuqData.mdb.Qw3Er5.zuqpart");
    {
        QFile f(left);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(QByteArray(size, 'k')) == size);
    }
    modMain::RemovePrivateTempFolder();
    qputenv("TMPDIR", QFile::encodeName(temp));
    ASSERT_TRUE(disk.leaveRoom(size + size / 2));
    restore(backup);
    ASSERT_FALSE(services.msgBoxes.empty());
    EXPECT_EQ(services.msgBoxes.back().text, QStringLiteral("Obnova dat ze zálohy proběhla úspěšně. Nyní spusťte znovu program"));
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_EQ(halfCopiesIn(program), QStringList());
    EXPECT_EQ(hashOf(program + QStringLiteral("ZuqData.mdb")), hashOf(backup));
}
