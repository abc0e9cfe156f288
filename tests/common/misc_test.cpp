#include "common/modMain.h"
#include "common/modSelectFolder.h"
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
    EXPECT_FALSE(seams.fileDialogs[0].filter.contains(QLatin1String("GIF")));
    EXPECT_EQ(QImageReader(png).format(), "png");

    // An existing file: No leaves it untouched.
    const qint64 size = QFileInfo(png).size();
    seams.saveFileAnswers.enqueue(png);
    seams.msgBoxAnswers.enqueue(platform::vbNo);
    SavePictureAs(page, name);
    ASSERT_EQ(seams.msgBoxes.size(), 1u);
    EXPECT_EQ(seams.msgBoxes[0].text, "Soubor již existuje. Přepsat?");
    EXPECT_EQ(QFileInfo(png).size(), size);

    const QString bmp = folder().file(QStringLiteral("page.bmp"));
    seams.saveFileAnswers.enqueue(bmp);
    SavePictureAs(page, name);
    EXPECT_EQ(QImageReader(bmp).format(), "bmp");

    seams.saveFileAnswers.enqueue(QString());  // cancelled
    SavePictureAs(page, name);
    EXPECT_EQ(seams.msgBoxes.size(), 1u);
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
