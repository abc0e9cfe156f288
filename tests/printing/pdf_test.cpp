#include "printing/clsPDF.h"
#include "printing/printprimitives.h"

#include "preview_pdf.h"
#include "program_folder.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <hpdf.h>

using namespace printing;

using testsupport::findWord;
using testsupport::pdfWordBoxesOf;
using Word = testsupport::PdfWord;

class PdfWriter : public testsupport::ProgramFolderTest {};

TEST_F(PdfWriter, TextsCzechLettersAndPositions)
{
    clsPDF pdf;
    ASSERT_TRUE(pdf.NewPDF());
    pdf.NewPage();
    pdf.font().Size = 10;
    pdf.setCurrentX(10);
    pdf.setCurrentY(20);
    EXPECT_NEAR(pdf.CurrentX(), 10, 1e-4);
    EXPECT_NEAR(pdf.CurrentY(), 20, 1e-4);
    pdf.TextOut(QStringLiteral("Příliš žluťoučký kůň"), 0);
    pdf.setCurrentX(195);
    pdf.setCurrentY(40);
    pdf.TextOut(QStringLiteral("Vpravo"), 1);
    pdf.setCurrentX(100);
    pdf.setCurrentY(60);
    pdf.font().Bold = true;
    const double boldWidth = pdf.TextWidth(QStringLiteral("Střed"));
    pdf.TextOut(QStringLiteral("Střed"), 2);
    pdf.font().Bold = false;
    EXPECT_GT(boldWidth, pdf.TextWidth(QStringLiteral("Střed")));
    EXPECT_NEAR(pdf.TextHeight(QStringLiteral("anything")), 3.53, 0.01);
    // A text that runs past the right margin is written whole.
    pdf.setCurrentX(150);
    pdf.setCurrentY(80);
    pdf.TextOut(QStringLiteral("dlouhý text až za okraj stránky"), 0);
    pdf.setCurrentX(5);
    pdf.setCurrentY(250);
    pdf.RotateText(QStringLiteral("Otočený"), 90);
    pdf.setCurrentY(200);
    pdf.DrawLine(0, 100, 190, 100);
    pdf.DrawRectangle(10, 110, 50, 130);
    const QString path = folder().file(QStringLiteral("t.pdf"));
    ASSERT_TRUE(pdf.SaveTo(path));
    pdf.ClosePDF();

    const auto words = pdfWordBoxesOf(path);
    for (const char *w : {"Příliš", "žluťoučký", "kůň", "Vpravo", "Střed", "okraj", "stránky", "Otočený"})
        EXPECT_TRUE(findWord(words, QString::fromUtf8(w))) << w;
    const double k = clsPDF::k;
    const Word *first = findWord(words, QStringLiteral("Příliš"));
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->xMin, 15 + 10 * k, 0.5);
    // The top of the text line lies 15.89 points + 20 mm below the sheet's top.
    EXPECT_NEAR(first->yMin, 841.89 - 826 + 20 * k, 2.5);
    const Word *right = findWord(words, QStringLiteral("Vpravo"));
    ASSERT_TRUE(right);
    EXPECT_NEAR(right->xMax, 15 + 195 * k, 0.5);
    const Word *centred = findWord(words, QStringLiteral("Střed"));
    ASSERT_TRUE(centred);
    EXPECT_NEAR((centred->xMin + centred->xMax) / 2, 15 + 100 * k, 0.5);
    EXPECT_EQ(testsupport::pdfPageSizeOf(path), QStringLiteral("595.276 x 841.89"));

    // One page as a picture, to look at.
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                                                    QStringLiteral("-singlefile"), path, folder().file(QStringLiteral("t"))});
    const QImage png(folder().file(QStringLiteral("t.png")));
    ASSERT_FALSE(png.isNull());
    if (qEnvironmentVariableIsSet("TARVOLIN_KEEP_PRINTS"))
        png.save(qEnvironmentVariable("TARVOLIN_KEEP_PRINTS") + QStringLiteral("/pdf_page.png"));
}

TEST_F(PdfWriter, SwallowedErrorsDoNotSpoilTheRestAndFailuresAreReported)
{
    clsPDF pdf;
    ASSERT_TRUE(pdf.NewPDF());
    pdf.NewPage();
    pdf.font().Size = 12;
    pdf.PaintPicture(QStringLiteral("/nonexistent/logo.jpg"), 10, 10, 40, 14);
    const QString fake = folder().write(QStringLiteral("fake.jpg"), "BM not a picture");
    pdf.PaintPicture(fake, 10, 30, 40, 14);
    pdf.setCurrentX(10);
    pdf.setCurrentY(50);
    pdf.TextOut(QStringLiteral("Dále"), 0);
    pdf.NewPage();
    EXPECT_EQ(pdf.pageCount(), 2);
    EXPECT_FALSE(pdf.SaveTo(folder().file(QStringLiteral("missing/folder/x.pdf"))));
    const QString path = folder().file(QStringLiteral("ok.pdf"));
    EXPECT_TRUE(pdf.SaveTo(path));
    EXPECT_TRUE(findWord(pdfWordBoxesOf(path), QStringLiteral("Dále")));
}

TEST_F(PdfWriter, FilledBoxCoversWhatIsBelowAndTheTextGoesOn)
{
    clsPDF pdf;
    ASSERT_TRUE(pdf.NewPDF());
    pdf.NewPage();
    pdf.font().Size = 12;
    pdf.setDrawWidth(40);  // a black band, 14 mm high, across the page
    pdf.DrawLine(0, 50, 190, 50);
    pdf.setDrawWidth(1);
    pdf.DrawRectangle(60, 40, 120, 60, true);
    pdf.setCurrentX(10);
    pdf.setCurrentY(100);
    pdf.TextOut(QStringLiteral("Text za vyplněným rámečkem"), 0);
    pdf.NewPage();
    pdf.setCurrentX(10);
    pdf.setCurrentY(20);
    pdf.TextOut(QStringLiteral("Druhá"), 0);
    const QString path = folder().file(QStringLiteral("fill.pdf"));
    ASSERT_TRUE(pdf.SaveTo(path));
    const auto words = pdfWordBoxesOf(path);
    EXPECT_TRUE(findWord(words, QStringLiteral("vyplněným")));
    EXPECT_TRUE(findWord(words, QStringLiteral("Druhá")));

    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                                                    QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                                                    path, folder().file(QStringLiteral("fill"))});
    const QImage png(folder().file(QStringLiteral("fill.png")));
    ASSERT_FALSE(png.isNull());
    // At 72 dpi a pixel is a point: x = 15 + mm·k, y = 15.89 + mm·k from the top.
    const double k = clsPDF::k;
    auto at = [&](double xMm, double yMm) { return QColor(png.pixel(int(15 + xMm * k), int(15.89 + yMm * k))).lightness(); };
    EXPECT_LT(at(30, 50), 60);    // the band beside the box
    EXPECT_GT(at(90, 50), 200);   // covered by the white box
    // The text keeps its black after the white fill.
    const Word *w = findWord(words, QStringLiteral("Text"));
    ASSERT_TRUE(w);
    int dark = 0;
    for (int x = int(w->xMin); x < int(w->xMax); ++x)
        for (int y = int(w->yMin); y < int(w->yMax); ++y)
            dark += QColor(png.pixel(x, y)).lightness() < 100;
    EXPECT_GT(dark, 5);
}

TEST_F(PdfWriter, LandscapeDocumentGetsLandscapePages)
{
    clsPDF pdf;
    ASSERT_TRUE(pdf.NewPDF());
    pdf.NewPage();
    pdf.setOrientation(2);  // set by the renderer after the first page was opened
    pdf.font().Size = 10;
    pdf.setCurrentX(270);
    pdf.setCurrentY(10);
    pdf.TextOut(QStringLiteral("Konec"), 1);
    pdf.NewPage();
    const QString path = folder().file(QStringLiteral("l.pdf"));
    ASSERT_TRUE(pdf.SaveTo(path));
    EXPECT_EQ(testsupport::pdfPageSizeOf(path), QStringLiteral("841.89 x 595.276"));
    const Word *w = findWord(pdfWordBoxesOf(path), QStringLiteral("Konec"));
    ASSERT_TRUE(w);
    EXPECT_NEAR(w->xMax, 15 + 270 * clsPDF::k, 0.5);
    EXPECT_LT(w->yMin, 60);
}

TEST_F(PdfWriter, StylesAndStoredValues)
{
    clsPDF pdf;
    ASSERT_TRUE(pdf.NewPDF());
    pdf.NewPage();
    pdf.setDrawStyle(1);
    EXPECT_EQ(pdf.DrawStyle(), 1);
    pdf.setDrawWidth(0.5);
    EXPECT_NEAR(pdf.DrawWidth(), 0.5, 1e-6);
    EXPECT_EQ(pdf.TextWidth(QString()), 0);
}

// The PDF's texts measured on the PDF, by a device that lets the wrap take its
// lines by trying every length in turn.
class EveryLength : public RecordingDevice {
public:
    explicit EveryLength(clsPDF &pdf) : RecordingDevice(deviceKindPdf), pdf_(pdf) {}
    double TextWidth(const QString &text) override
    {
        pdf_.font() = font();
        return pdf_.TextWidth(text);
    }

private:
    clsPDF &pdf_;
};

// Halving for a line's end gives the lines the walk through every length gives.
TEST(WrapTextForPdf, HalvingFindsTheLinesOfEveryLength)
{
    clsPDF pdf;
    ASSERT_TRUE(pdf.NewPDF());
    pdf.NewPage();
    EveryLength walk(pdf);
    ASSERT_TRUE(pdf.widthNeverShrinks());
    ASSERT_FALSE(walk.widthNeverShrinks());
    const QString texts[] = {
        QStringLiteral("Položka číslo 7 – servisní práce"),
        QStringLiteral("Vážený zákazníku, dovolujeme si Vás upozornit na neuhrazené faktury, jejichž seznam najdete "
                       "níže. Děkujeme za spolupráci a těšíme se na další obchody.\r\n\r\nS pozdravem"),
        QStringLiteral("Dlouhéslovobezmezerykteréseneveščádonařádkuaninapolovinuřádkuaninaširokýsloupec konec"),
        QStringLiteral("a  b   c    d     e      f       g        h         i          j"),
        QStringLiteral("iiiiiiiiiiiiiiii WWWWWWWWWWWWWWWW iiii WWWW"),
        QStringLiteral("ends with blanks    \r\n    starts with blanks\r\n"),
        QString::fromUtf8("astral \xF0\x9F\x98\x80 letters \xF0\x9F\x98\x80\xF0\x9F\x98\x80 and 中文 ☺ outside the code page"),
        QStringLiteral("a nul") + QChar(0) + QStringLiteral(" in the middle stops the measure"),
        QStringLiteral("x"),
    };
    const double widths[] = {0.5, 2, 5, 12, 30, 60, 112, 191};
    for (double size : {6.0, 8.0, 9.5, 11.0}) {
        for (bool bold : {false, true}) {
            for (const QString &text : texts) {
                for (double width : widths) {
                    SCOPED_TRACE(QStringLiteral("%1 pt%2, %3 mm: %4")
                                     .arg(size)
                                     .arg(bold ? QStringLiteral(" bold") : QString())
                                     .arg(width)
                                     .arg(text)
                                     .toStdString());
                    pdf.font().Size = size;
                    pdf.font().Bold = bold;
                    walk.font() = pdf.font();
                    QStringList halved, walked;
                    wrapTextOn(pdf, text, width, halved);
                    wrapTextOn(walk, text, width, walked);
                    EXPECT_EQ(halved, walked);
                }
            }
        }
    }
}

TEST(WrapTextForPdf, MeasuresOnThePdf)
{
    clsPDF pdf;
    ASSERT_TRUE(pdf.NewPDF());
    pdf.NewPage();
    pdf.font().Size = 10;
    QStringList lines;
    const QString text = QStringLiteral("Vážený zákazníku, dovolujeme si Vás upozornit na neuhrazené faktury, "
                                        "jejichž seznam najdete níže.\r\nDěkujeme.\r\n");
    modMain::WrapTextForPdf(text, 60, lines, pdf);
    ASSERT_GE(lines.size(), 3);
    for (const QString &l : lines)
        EXPECT_LE(pdf.TextWidth(l), 60);
    // A text that ends with a line break ends with an empty line.
    EXPECT_EQ(lines.value(lines.size() - 2), QStringLiteral("Děkujeme."));
    EXPECT_EQ(lines.last(), QString());
}
