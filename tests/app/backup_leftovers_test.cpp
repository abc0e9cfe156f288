#include "mainwin_fixture.h"
#include "small_disk.h"

#include "platform/core/partfile.h"
#include "platform/core/paths.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <QFileInfo>
#include <functional>
#include <iostream>
#include <memory>
#include <gtest/gtest.h>

using namespace mainwintest;

namespace {

using BackupLeftoversTest = MainWindowTest;

void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(content) == content.size()) << path.toStdString();
}

} // namespace

// "Záloha dat" into a folder where a backup was killed during its copy, on a disk that
// the killed one's copy filled (a real file system with room for one copy beside it): the
// next backup into that folder, under the offered name with its new time stamp, removes
// what the killed one left and is made. A copy that a running backup (another station's,
// on a shared folder) still writes stays, and so does every file of another name.
TEST_F(BackupLeftoversTest, TheNextBackupIntoTheFolderRemovesWhatAKilledOneLeft)
{
    frmMain &w = open();
    const qint64 size = QFileInfo(file).size();
    const QString offered = QStringLiteral("ZuqData_261216100000.zal");
    const QStringList otherNames = {QStringLiteral("ZuqData_261215093000.zal.part"), QStringLiteral("poznamky.zuqpart"),
                                    QStringLiteral("ZuqData.zal.Ab12Cd.zuqpart.txt"), QStringLiteral("ZuqData.zal.Ab1.zuqpart")};
    const struct Row {
        const char *name;
        qint64 room;  // left beside what the folder holds before the backup
        std::function<void(const QString &folder, std::unique_ptr<platform::PartFile> &running)> prepare;
        std::function<QStringList(const QString &folder)> stays;  // the names beside the backup after it
    } rows[] = {
        {"a killed backup's copy", size / 2,
         [&](const QString &folder, std::unique_ptr<platform::PartFile> &) {
             writeFile(folder + QStringLiteral("/ZuqData_261215093000.zal.Qw3Er5.zuqpart"), QByteArray(size, 'k'));
         },
         [&](const QString &) { return QStringList(); }},
        {"a copy that a running backup writes", 2 * size,
         [&](const QString &folder, std::unique_ptr<platform::PartFile> &running) {
             running = std::make_unique<platform::PartFile>(folder + QStringLiteral("/ZuqData_261216095959.zal"));
             ASSERT_TRUE(running->made()) << running->why().toStdString();
             writeFile(running->path(), QByteArray(size / 2, 'r'));
         },
         [&](const QString &) { return QStringList(); }},
        {"files of other names", 2 * size,
         [&](const QString &folder, std::unique_ptr<platform::PartFile> &) {
             for (const QString &n : otherNames)
                 writeFile(folder + QLatin1Char('/') + n, "a user's own");
         },
         [&](const QString &) { return otherNames; }},
    };
    int n = 0;
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        const QString folder = this->folder().file(QStringLiteral("zalohy-%1").arg(++n));
        testsupport::SmallDisk disk(folder);
        if (!disk.mounted())
            GTEST_SKIP() << "no small file system: " << disk.why().toStdString();
        std::unique_ptr<platform::PartFile> running;
        r.prepare(folder, running);
        ASSERT_TRUE(disk.leaveRoom(r.room));
        services.msgBoxAnswers.enqueue(platform::vbYes);
        services.saveFileAnswers.enqueue(folder + QLatin1Char('/') + offered);
        services.msgBoxAnswers.enqueue(platform::vbOK);
        w.mnuZaloha_Click();
        ASSERT_FALSE(services.msgBoxes.empty());
        EXPECT_EQ(services.msgBoxes.back().text, QStringLiteral("Záloha byla provedena do souboru ") + folder + QLatin1Char('/') + offered);
        EXPECT_EQ(services.fileDialogs.back().initialFile, offered);
        QStringList expected = r.stays(folder) << offered;
        if (running)
            expected << QFileInfo(running->path()).fileName();
        QStringList there = platform::entryNames(folder);
        expected.sort();
        there.sort();
        EXPECT_EQ(there, expected);
        if (QFileInfo::exists(folder + QLatin1Char('/') + offered)) {
            EXPECT_EQ(apptest::peek(folder + QLatin1Char('/') + offered, QStringLiteral("select Mena from F_Majitel1")),
                      QStringLiteral("Kč"));
        }
        std::cout << r.name << ": " << services.msgBoxes.back().text.toStdString() << "; "
                  << there.join(QStringLiteral(", ")).toStdString() << "\n";
    }
}

// "Záloha dat" to a name that a folder has: the finished copy cannot replace it, and the
// failure tells the system's reason, as every failed copy does; the copy goes and the
// folder stays as it was.
TEST_F(BackupLeftoversTest, ABackupThatCannotReplaceItsDestinationTellsWhy)
{
    frmMain &w = open();
    const QString folder = this->folder().file(QStringLiteral("zalohy"));
    const QString chosen = folder + QStringLiteral("/ZuqData_261216100000.zal");
    ASSERT_TRUE(QDir().mkpath(chosen));
    writeFile(chosen + QStringLiteral("/poznamky.txt"), "a user's own");
    services.msgBoxAnswers.enqueue(platform::vbYes);
    services.saveFileAnswers.enqueue(chosen);
    services.msgBoxAnswers.enqueue(platform::vbOK);
    w.mnuZaloha_Click();
    ASSERT_FALSE(services.msgBoxes.empty());
    EXPECT_EQ(services.msgBoxes.back().text, QStringLiteral("Při provádění zálohy došlo k chybě. Záloha nebyla provedena.\r\n"
                                                            "Zkontrolujte zda je na disku dostatek místa.\r\n"
                                                            "Chyba přístupu k souboru/cestě: ") +
                                                 chosen + QStringLiteral(" (") + qt_error_string(EISDIR) + QLatin1Char(')'));
    EXPECT_EQ(platform::entryNames(folder), QStringList{QStringLiteral("ZuqData_261216100000.zal")});
    EXPECT_EQ(platform::entryNames(chosen), QStringList{QStringLiteral("poznamky.txt")});
}
