#include "common/modMain.h"
#include "common/modSelectFolder.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "program_folder.h"
#include "scripted_services.h"

#include <QFile>
#include <QImage>
#include <QFileInfo>
#include <QImageReader>
#include <gtest/gtest.h>

using namespace modMain;

TEST(XmlTagValue, OneElementOfAnAnswer)
{
    const QString xml = QStringLiteral("<are:Odpoved><D:AA><D:PSC>  11000 </D:PSC><D:OF zdroj=\"OR\">Firma\r\n"
                                       "s.r.o.\n</D:OF></D:AA>");
    QString tag = QStringLiteral(" D:PSC ");
    EXPECT_EQ(XmlTagValue(xml, tag), "11000");
    EXPECT_EQ(tag, "<D:PSC>");
    tag = QStringLiteral("D:OF zdroj=\"OR\"");
    EXPECT_EQ(XmlTagValue(xml, tag), "Firmas.r.o.");
    tag = QStringLiteral("D:ICO");
    EXPECT_EQ(XmlTagValue(xml, tag), "");
    tag = QStringLiteral("d:psc");  // exact comparison
    EXPECT_EQ(XmlTagValue(xml, tag), "");
    // An answer cut off inside the element.
    tag = QStringLiteral("D:PSC");
    EXPECT_EQ(XmlTagValue(QStringLiteral("<D:PSC>110"), tag), "");
}

using PictureTest = testsupport::ProgramFolderTest;

TEST_F(PictureTest, SavesInTheChosenFormatAndAsksBeforeReplacing)
{
    testsupport::ScriptedServices seams;
    QImage page(40, 30, QImage::Format_RGB32);
    page.fill(Qt::white);

    QString name = QStringLiteral("01.02.2024 10:15/x");
    const QString png = folder().file(QStringLiteral("page.png"));
    seams.saveFileAnswers.enqueue(png);
    SavePictureAs(page, name);
    EXPECT_EQ(name, "01-02-2024 10-15-x");
    ASSERT_EQ(seams.fileDialogs.size(), 1u);
    EXPECT_EQ(seams.fileDialogs[0].initialFile, "01-02-2024 10-15-x.png");
    EXPECT_EQ(seams.fileDialogs[0].filter, "BMP (*.bmp);;JPEG (*.jpg);;PNG (*.png);;TIFF (*.tif)");
    EXPECT_EQ(seams.fileDialogs[0].selectedFilter, "PNG (*.png)");
    // The program asks itself, so the dialog must not ask a second time.
    EXPECT_FALSE(seams.fileDialogs[0].askBeforeReplacing);
    EXPECT_EQ(QImageReader(png).format(), "png");

    // An existing file: No leaves it untouched.
    const qint64 size = QFileInfo(png).size();
    seams.saveFileAnswers.enqueue(png);
    seams.msgBoxAnswers.enqueue(platform::vbNo);
    SavePictureAs(page, name);
    ASSERT_EQ(seams.msgBoxes.size(), 1u);
    EXPECT_EQ(seams.msgBoxes[0].text, "Soubor již existuje. Přepsat?");
    EXPECT_EQ(QFileInfo(png).size(), size);

    // The format is the chosen filter's: a name without an extension gets the
    // filter's, and a name with another extension keeps it.
    struct Case { const char *file, *filter, *written, *format; };
    const Case cases[] = {
        {"a.bmp", "BMP (*.bmp)", "a.bmp", "bmp"},
        {"b", "JPEG (*.jpg)", "b.jpg", "jpeg"},
        {"c.png", "TIFF (*.tif)", "c.png", "tiff"},
        {"d", "PNG (*.png)", "d.png", "png"},
    };
    for (const Case &c : cases) {
        seams.saveFileAnswers.enqueue(folder().file(QString::fromLatin1(c.file)));
        seams.saveFilterAnswers.enqueue(QString::fromLatin1(c.filter));
        SavePictureAs(page, name);
        EXPECT_EQ(QImageReader(folder().file(QString::fromLatin1(c.written))).format(), c.format) << c.file;
    }
    EXPECT_EQ(seams.msgBoxes.size(), 1u);

    // A name that the extension completes to an existing file is asked about once,
    // and Yes replaces it.
    seams.saveFileAnswers.enqueue(folder().file(QStringLiteral("b")));
    seams.saveFilterAnswers.enqueue(QStringLiteral("BMP (*.bmp)"));
    seams.msgBoxAnswers.enqueue(platform::vbYes);
    folder().write(QStringLiteral("b.bmp"), "old");
    SavePictureAs(page, name);
    EXPECT_EQ(seams.msgBoxes.size(), 2u);
    EXPECT_EQ(QImageReader(folder().file(QStringLiteral("b.bmp"))).format(), "bmp");

    seams.saveFileAnswers.enqueue(QString());  // cancelled
    SavePictureAs(page, name);
    EXPECT_EQ(seams.msgBoxes.size(), 2u);
}

TEST_F(PictureTest, APictureThatCannotBeSavedSaysSo)
{
    testsupport::ScriptedServices seams;
    QImage page(10, 10, QImage::Format_RGB32);
    QString name;
    seams.saveFileAnswers.enqueue(folder().file(QStringLiteral("missing/folder/p.png")));
    seams.msgBoxAnswers.enqueue(platform::vbOK);
    SavePictureAs(page, name);
    ASSERT_EQ(seams.msgBoxes.size(), 1u);
    EXPECT_EQ(seams.msgBoxes[0].text, "Uložení souboru se nezdařilo.");
}

TEST(BrowseForFolder, PathWithoutTrailingSlashOrEmpty)
{
    testsupport::ScriptedServices seams;
    seams.folderAnswers.enqueue(QStringLiteral("/home/u/zalohy/"));
    seams.folderAnswers.enqueue(QStringLiteral("/"));
    seams.folderAnswers.enqueue(QString());
    EXPECT_EQ(modSelectFolder::BrowseForFolder(0, QStringLiteral("Nastavení cesty")), "/home/u/zalohy");
    EXPECT_EQ(modSelectFolder::BrowseForFolder(0, QStringLiteral("Nastavení cesty")), "/");
    EXPECT_EQ(modSelectFolder::BrowseForFolder(0, QStringLiteral("Nastavení cesty")), "");
    EXPECT_EQ(seams.folderDialogs.value(0), "Nastavení cesty");
}

TEST_F(PictureTest, FileSystemObject)
{
    const QString dir = folder().path() + QStringLiteral("AutZaloha");
    EXPECT_FALSE(gFso.FolderExists(dir));
    EXPECT_TRUE(gFso.CreateFolder(dir));
    EXPECT_TRUE(gFso.FolderExists(dir));
    EXPECT_FALSE(gFso.FileExists(dir));

    const QString file = dir + QStringLiteral("/a.txt");
    TextStream ts = gFso.CreateTextFile(file);
    ASSERT_TRUE(ts.ok());
    ts.WriteLine(QStringLiteral("Řádek"));
    ts.Close();
    TextStream more = gFso.OpenTextFileForAppending(file);
    more.WriteLine(QStringLiteral("další"));
    more.Close();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(FromWindows1250(f.readAll()), "Řádek\r\ndalší\r\n");
    f.close();

    const QString copy = dir + QStringLiteral("/b.txt");
    EXPECT_TRUE(gFso.CopyFile(file, copy));
    EXPECT_FALSE(gFso.CopyFile(file, copy, false));
    QFile::setPermissions(copy, QFileDevice::ReadOwner);
    EXPECT_TRUE(gFso.CopyFile(file, copy, true));  // a read-only target is replaced
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    EXPECT_TRUE(gFso.DeleteFile(file, true));
    EXPECT_FALSE(gFso.FileExists(file));
    EXPECT_TRUE(gFso.DeleteFile(file));  // already gone
    EXPECT_FALSE(gFso.CreateTextFile(dir + QStringLiteral("/no/x.txt")).ok());
    EXPECT_FALSE(gFso.GetTempName().isEmpty());
}

#include "platform/forms/forms.h"

namespace {
class frmKeys : public platform::forms::Form {
public:
    frmKeys() : Form(QStringLiteral("frmKeys")), a(*this, QStringLiteral("a")), b(*this, QStringLiteral("b"))
    {
        a.Move(100, 100, 1000, 300);
        b.Move(100, 500, 1000, 300);
    }
    platform::forms::TextBox a, b;
};
} // namespace

TEST(SendKeyPress, TabAndShiftTabMoveTheFocus)
{
    auto *f = new frmKeys;
    f->Show();
    f->a.SetFocus();
    platform::forms::DoEvents();
    if (!f->a.hasFocus())
        GTEST_SKIP() << "the platform gives no focus to the window";
    SendKeyPress(9, 0);
    platform::forms::DoEvents();
    EXPECT_TRUE(f->b.hasFocus());
    SendKeyPress(9, 256);
    platform::forms::DoEvents();
    EXPECT_TRUE(f->a.hasFocus());
    SendKeyPress(65, 256);
    platform::forms::DoEvents();
    EXPECT_EQ(f->a.Text(), "A");
    f->Unload();
    platform::forms::DoEvents();
}
