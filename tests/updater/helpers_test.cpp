#include "updater_fixture.h"

#include "updater/modExecCmd.h"
#include "updater/modFunkce.h"


#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace updatertest;

namespace {

TEST(UpdaterPaths, AddBackslashAndSplit)
{
    const struct {
        const char *in, *added, *folder, *name;
    } rows[] = {
        {"", "/", "", ""},
        {"a.txt", "a.txt/", "", "a.txt"},
        {"/data/x/", "/data/x/", "/data/x/", ""},
        {"/data/x/a.txt", "/data/x/a.txt/", "/data/x/", "a.txt"},
        {"sub/b.txt", "sub/b.txt/", "sub/", "b.txt"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.in);
        EXPECT_EQ(modExecCmd::AddBackslash(QString::fromUtf8(r.in)), QString::fromUtf8(r.added));
        QString folder = QStringLiteral("old"), name = QStringLiteral("old");
        modExecCmd::SplitFolderAndName(QString::fromUtf8(r.in), folder, name);
        EXPECT_EQ(folder, QString::fromUtf8(r.folder));
        EXPECT_EQ(name, QString::fromUtf8(r.name));
    }
}

TEST_F(UpdaterTest, MakeDirectoryMakesTheMissingLevels)
{
    const QString root = programFolder();
    writeAll(root + QStringLiteral("/file"), "x");
    const struct {
        QString path;
        bool result;
        QString after;  // the caller's text afterwards
        bool isDir;
    } rows[] = {
        {root, true, root, true},                                                            // exists
        {root + QStringLiteral("/a/b/c/"), true, root + QStringLiteral("/a/b/c"), true},     // three new levels
        {root + QStringLiteral("/a/d"), true, root + QStringLiteral("/a/d"), true},
        {root + QStringLiteral("/file"), true, root + QStringLiteral("/file"), false},       // refused: exists
        {root + QStringLiteral("/file/x/y"), false, root + QStringLiteral("/file/x/y"), false},
        {QString(), false, QString(), false},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.path.toStdString());
        QString p = r.path;
        EXPECT_EQ(modExecCmd::MakeDirectory(p), r.result);
        EXPECT_EQ(p, r.after);
        EXPECT_EQ(QFileInfo(r.after).isDir(), r.isDir);
    }
}

TEST_F(UpdaterTest, OpenWithShellStartsOrTellsWhy)
{
    const QString program = writeProgram(QStringLiteral("Tarvolin"));
    EXPECT_GT(modExecCmd::OpenWithShell(program, false, QStringLiteral("/S  -x")), 32);
    ASSERT_EQ(services().processCalls.size(), 1u);
    EXPECT_EQ(services().processCalls[0], (QStringList{program, QStringLiteral("/S"), QStringLiteral("-x")}));

    const QString plain = folder().write(QStringLiteral("plain"), "no program");
    const QString text = folder().write(QStringLiteral("text"), "no program either");
    QFile::setPermissions(text, QFile::permissions(text) | QFileDevice::ExeOwner);
    const struct {
        QString file;
        QString message;
    } refused[] = {
        {folder().file(QStringLiteral("missing")), QStringLiteral("Soubor nebyl nalezen: ") + folder().file(QStringLiteral("missing"))},
        {plain, QStringLiteral("Přístup zakázán: ") + plain},
        {programFolder(), QStringLiteral("Přístup zakázán: ") + programFolder()},
        {text, QStringLiteral("Chybný soubor nebo obraz souboru EXE")},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(r.file.toStdString());
        services().msgBoxAnswers << platform::vbOK;
        services().msgBoxes.clear();
        EXPECT_EQ(modExecCmd::OpenWithShell(r.file, false, QString()), 0);
        ASSERT_EQ(services().msgBoxes.size(), 1u);
        EXPECT_EQ(services().msgBoxes[0].text, r.message);
        EXPECT_EQ(services().msgBoxes[0].title, QStringLiteral("Otevřít soubor"));
        EXPECT_EQ(services().msgBoxes[0].style, platform::vbOKOnly | platform::vbExclamation);
    }
    EXPECT_EQ(services().processCalls.size(), 1u);
}

TEST(UpdaterShell, TextsByErrno)
{
    const struct {
        int error;
        const char *text;
    } rows[] = {
        {ENOENT, "Soubor nebyl nalezen: "},
        {EACCES, "Přístup zakázán: "},
        {ENOMEM, "Nedostatek paměti"},
        {ENOEXEC, "Chybný soubor nebo obraz souboru EXE"},
        {ETXTBSY, "Nepředvídaná chyba při otevírání souboru: "},
    };
    for (const auto &r : rows)
        EXPECT_EQ(modExecCmd::ShellErrorText(modExecCmd::ShellCodeOfErrno(r.error)), QString::fromUtf8(r.text));
}


TEST_F(UpdaterTest, ActivityDisplayMovesAndWraps)
{
    StatusForm form;
    // The blocks step 100 twips a call and start again left of the box once past it.
    const struct {
        qint32 before;
        float bytes;
        qint32 after;
    } rows[] = {{0, 8192, 100}, {2700, 8192, 2800}, {2800, 8192, -1300}, {2900, 1, -1300}, {-1300, 0, -1200}};
    for (const auto &r : rows) {
        modFunkce::gActivityOffset = r.before;
        modFunkce::DrawProgressActivity(form.picStatus, r.bytes);
        EXPECT_EQ(modFunkce::gActivityOffset, r.after) << r.before;
    }
    // A block stands left of the offset, from 30 twips below the top.
    form.picStatus.Cls();
    modFunkce::gActivityOffset = 600;
    modFunkce::DrawProgressActivity(form.picStatus, 100);
    const QImage img = form.picStatus.Image();
    EXPECT_EQ(img.pixelColor(450 / 15, 100 / 15), QColor(0, 0, 128));  // 300..600
    EXPECT_EQ(img.pixelColor(150 / 15, 100 / 15), QColor(Qt::white));  // between blocks

    const struct {
        float bytes;
        const char *text;
    } texts[] = {{0, "0"}, {8192, "8192"}, {9999999, "9999999"}, {10000000, "1E+07"}, {12345678, "1,234568E+07"}};
    for (const auto &t : texts)
        EXPECT_EQ(modFunkce::ActivityText(t.bytes), QString::fromUtf8(t.text));
}

} // namespace
