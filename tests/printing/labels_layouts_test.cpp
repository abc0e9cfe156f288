#include "labels_fixture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

using namespace printing;

namespace {

// "text x,y "t" [bold] size n [font f]" of the label at (x0, y0).
QString textAt(double x0, double y0, double dx, double dy, const QString &text, double size, bool bold = false,
               const char *font = nullptr)
{
    QString line = QStringLiteral("text %1,%2 \"%3\"").arg(mm(x0 + dx), mm(y0 + dy), text);
    if (bold)
        line += QStringLiteral(" bold");
    line += QStringLiteral(" size %1").arg(size);
    if (font)
        line += QStringLiteral(" font %1").arg(QLatin1String(font));
    return line;
}

QString boxAt(double x0, double y0, double x1, double y1, double x2, double y2)
{
    return QStringLiteral("box %1,%2 %3,%4 width 1.00 style 0").arg(mm(x0 + x1), mm(y0 + y1), mm(x0 + x2), mm(y0 + y2));
}

} // namespace

TEST_F(LabelRender, PackageLabelsNumberAcrossPagesAndCopies)
{
    labels::InstallLabelRenderers();
    sizes = true;
    // 118 × 52: five labels a page, one a row.
    exec("Update M_Cenik set Code128='PKG-0012345' where Ident='A1'");
    exec("Update S_Stitky set Typ4='T', Pol4='OBJ-7' where Pozice=5");
    frmTisk &f = frmTisk::instance();
    f.nDocumentKind = printLabels;
    f.nSubKind = 105;
    f.cParam1 = QStringLiteral("A1");
    f.nLabelCount = 7;
    f.nCopies = 2;
    f.SelectDevice(f.printer());
    printer->log.clear();
    f.RenderToDevice();
    const QStringList &log = printer->log;
    EXPECT_EQ(log.count(QStringLiteral("end")), 2);
    // Label 1 and label 6 (page 2) of each copy stand at (5, 5); label 2 at (5, 57).
    EXPECT_EQ(log.count(textAt(5, 5, 67, 7, QStringLiteral("1/7"), 26, true)), 2);
    EXPECT_EQ(log.count(textAt(5, 5, 67, 7, QStringLiteral("6/7"), 26, true)), 2);
    EXPECT_EQ(log.count(textAt(5, 57, 67, 7, QStringLiteral("2/7"), 26, true)), 2);
    EXPECT_TRUE(log.contains(textAt(5, 5, 64, 19, QStringLiteral("Package No."), 8)));
    EXPECT_TRUE(log.contains(textAt(5, 5, 8, 33.5, QStringLiteral("Order-Ship:"), 8)));
    EXPECT_TRUE(log.contains(textAt(5, 5, 25, 31, QStringLiteral("OBJ-7"), 18)));
    EXPECT_TRUE(log.contains(textAt(5, 5, 8, 41.5, QStringLiteral("ITEM:"), 8)));
    EXPECT_TRUE(log.contains(textAt(5, 5, 25, 39, QStringLiteral("A1"), 18)));
    // The horizontal code from (x0 + 7, y0 + 5), 15 mm bars; the turned one's stripes
    // run across from x0 + 97 to x0 + 111.
    EXPECT_EQ(matching(log, QStringLiteral("fillbox 12.00,10.00 12.70,25.00")).size(), 4);
    EXPECT_FALSE(matching(log, QStringLiteral("fillbox 102.00,")).filter(QStringLiteral(" 116.00,")).isEmpty());

    // Without lines only the two boxes are left, on every label.
    exec("Update S_Stitky set Typ1='N', Typ2='N', Typ3='N', Typ4='N', Typ5='N' where Pozice=5");
    const QStringList bare = run(labels::RenderLabelsLayout5, QStringLiteral("A1"), QString(), 2);
    EXPECT_EQ(bare, (QStringList{boxAt(5, 5, 63, 6, 85, 18), boxAt(5, 5, 5, 27, 85, 49), boxAt(5, 57, 63, 6, 85, 18),
                                 boxAt(5, 57, 5, 27, 85, 49)}));
}

TEST_F(LabelRender, PictureLabels)
{
    sizes = true;
    const QString bmp = folder().file(QStringLiteral("logo.bmp")), jpg = folder().file(QStringLiteral("logo.jpg")),
                  text = folder().file(QStringLiteral("text.jpg"));
    QImage(150, 20, QImage::Format_RGB32).save(bmp, "BMP");
    QImage(96, 48, QImage::Format_RGB32).save(jpg, "JPEG");
    {
        QFile t(text);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("no picture here");
    }
    exec("Update M_Cenik set Nazev='žluťoučký kůň' where Ident='A1'");
    struct Case { QString file; const char *picture; };
    // 96 pixels an inch: 150 × 20 px is 39.69 × 5.29 mm.
    for (const Case &c : {Case{bmp, "39.69x5.29"}, {QStringLiteral("  ") + jpg + QStringLiteral(" "), "25.40x12.70"},
                          {folder().file(QStringLiteral("none.bmp")), nullptr}, {QString(), nullptr}}) {
        modMain::gDatabase->Execute(
            QStringLiteral("Update S_Stitky set Soubor1=%1 where Pozice=6").arg(modMain::ToSqlLiteral(c.file)));
        const QStringList log = run(labels::RenderLabelsLayout6, QStringLiteral("A1"), QString(), 4);
        EXPECT_TRUE(log.contains(textAt(5, 5, 30, 3, QStringLiteral("A1"), 8)));
        EXPECT_TRUE(log.contains(textAt(5, 5, 30, 8, QStringLiteral("ŽLUŤOUČKÝ KŮŇ"), 10)));
        EXPECT_TRUE(log.contains(textAt(5, 28, 30, 8, QStringLiteral("ŽLUŤOUČKÝ KŮŇ"), 10))) << "the second row";
        const QStringList pictures = matching(log, QStringLiteral("picture"));
        if (c.picture) {
            ASSERT_EQ(pictures.size(), 4) << c.file.toStdString();
            EXPECT_EQ(pictures[0], QStringLiteral("picture %1 35.00,18.00 %2").arg(c.file.trimmed(), QLatin1String(c.picture)));
        } else {
            EXPECT_TRUE(pictures.isEmpty()) << c.file.toStdString();
        }
        EXPECT_TRUE(services.msgBoxes.empty());
    }
    // A file that is no picture ends the run with the reader's reason, and the job is
    // not sent.
    labels::InstallLabelRenderers();
    modMain::gDatabase->Execute(QStringLiteral("Update S_Stitky set Soubor1=%1 where Pozice=6").arg(modMain::ToSqlLiteral(text)));
    frmTisk &f = frmTisk::instance();
    f.nSubKind = 6;
    f.nCopies = 1;
    services.msgBoxAnswers << platform::vbOK;
    f.SelectDevice(f.printer());
    printer->log.clear();
    f.RenderToDevice();
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_TRUE(services.msgBoxes[0].text.startsWith(QStringLiteral("Chyba při tisku.\r\n")));
    EXPECT_GT(services.msgBoxes[0].text.size(), 20);
    EXPECT_TRUE(printer->log.contains(QStringLiteral("kill")));
    EXPECT_TRUE(matching(printer->log, QStringLiteral("picture")).isEmpty());
}

TEST_F(LabelRender, ExportCartonLabelPlacesEveryCaptionAndValue)
{
    sizes = true;
    exec("Update M_Cenik set Pozice='R3', Deleni='D4', Model='M5', UpcA='036000291452', Barva='modrá', Delka='12', "
         "Hmotnost='0,5' where Ident='A1'");
    modMain::gPrintPictureOffset = 2;
    const QStringList log = run(labels::RenderLabelsLayout7, QStringLiteral("A1"), QString(), 2);
    // 97 × 67: the second label at (102, 5). Captions and values take the offset, the
    // boxes and bars do not; the heading is in the regular face on both labels.
    for (double x0 : {5.0, 102.0}) {
        const double t = x0 + 2, y0 = 5;
        for (const QString &line : {
                 textAt(t, y0, 4, 4, QStringLiteral("Code:"), 13, true), textAt(t, y0, 18, 4, QStringLiteral("A1"), 13, true),
                 textAt(t, y0, 63, 4, QStringLiteral("Šroub"), 8), textAt(t, y0, 84, 4, QStringLiteral("R3"), 8),
                 textAt(t, y0, 84, 8, QStringLiteral("D4"), 8), textAt(t, y0, 4, 12, QStringLiteral("Model:"), 13, true),
                 textAt(t, y0, 18, 12, QStringLiteral("M5"), 13, true), textAt(t, y0, 68, 23, QStringLiteral("UPC"), 10), textAt(t, y0, 22, 23, QStringLiteral("EAN"), 10),
                 textAt(t, y0, 4, 45, QStringLiteral("Lotto:"), 10, false, "Arial Narrow"),
                 textAt(t, y0, 13, 45, QStringLiteral("modrá"), 10, false, "Arial Narrow"),
                 textAt(t, y0, 4, 52, QStringLiteral("CM:"), 10, false, "Arial Narrow"),
                 textAt(t, y0, 12, 52, QStringLiteral("12"), 10, false, "Arial Narrow"),
                 textAt(t, y0, 25, 52, QStringLiteral("Inch:"), 10, false, "Arial Narrow"),
                 textAt(t, y0, 72, 52, QStringLiteral("CUFT:"), 10, false, "Arial Narrow"),
                 textAt(t, y0, 51, 52, QStringLiteral("DC:"), 10, false, "Arial Narrow"),
                 textAt(t, y0, 60, 59, QStringLiteral("PCS:"), 14, true, "Arial Narrow"),
                 textAt(t, y0, 25, 59, QStringLiteral("LBs:"), 10, false, "Arial Narrow"),
                 textAt(t, y0, 4, 59, QStringLiteral("KG:"), 10, false, "Arial Narrow"),
                 textAt(t, y0, 12, 59, QStringLiteral("0,5"), 10, false, "Arial Narrow"),
                 boxAt(x0, y0, 50, 22, 94, 43), boxAt(x0, y0, 4, 22, 48, 43)})
            EXPECT_TRUE(log.contains(line)) << line.toStdString();
        // UPC-A from x0 + 55 and EAN-13 from x0 + 10, 0.3 mm modules, 12 mm bars.
        EXPECT_FALSE(matching(log, QStringLiteral("fillbox %1,32.00 %2,45.50").arg(mm(x0 + 56.5), mm(x0 + 56.8))).isEmpty());
        EXPECT_FALSE(matching(log, QStringLiteral("fillbox %1,32.00 %2,45.50").arg(mm(x0 + 11.5), mm(x0 + 11.8))).isEmpty());
    }
    // Lines 10 to 14 are empty in the default template: their captions stand alone.
    EXPECT_EQ(matching(log, QStringLiteral("text %1,57.00").arg(mm(7 + 33))).size(), 0);
    EXPECT_EQ(matching(log, QStringLiteral("text %1,64.00").arg(mm(7 + 71))).size(), 0);
}

TEST_F(LabelRender, PriceLabels)
{
    sizes = true;
    // The 63 × 25 sheet: three a row, eleven rows; label 5 is column 1 of row 1.
    exec("Update S_Stitky set Typ1='P', Pol1='1', Typ2='T', Pol2='Cena', Typ3='P', Pol3='3', Typ4='P', Pol4='5', "
         "Typ5='P', Pol5='26', Typ6='P', Pol6='2' where Pozice=8");
    exec("Update M_Cenik set MJ='ks', CenaS=99.9, Nazev='Šroub se šestihrannou hlavou' where Ident='A1'");
    modMain::gPrintPictureOffset = 3;
    const QStringList log = run(labels::RenderLabelsLayout8, QStringLiteral("A1"), QString(), 5);
    const double x0 = 68, y0 = 30, t = x0 + 3;
    // Right-aligned lines end 2 mm inside the right edge: "Cena" 4 × 1.6 mm, "99,90" 5 × 2.2 mm (bold).
    for (const QString &line : {textAt(t, y0, 2, 4, QStringLiteral("A1"), 8, true),
                                textAt(t, y0, 63 - 2 - 6.4, 4, QStringLiteral("Cena"), 8),
                                textAt(t, y0, 63 - 2 - 2.8, 14, QStringLiteral("ks"), 7),
                                textAt(t, y0, 63 - 2 - 11, 17.5, QStringLiteral("99,90"), 10, true)})
        EXPECT_TRUE(log.contains(line)) << line.toStdString();
    // The code from x0 + 10 (bars 1.5 mm on), 10 mm bars; the upright line at
    // (x0 + 1, y0 + 21) in 7 pt, cut to Height - 10 with "..".
    EXPECT_FALSE(matching(log, QStringLiteral("fillbox %1,%2 %3,%4").arg(mm(x0 + 11.5), mm(y0 + 9), mm(x0 + 11.73), mm(y0 + 20.5))).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("angled %1,%2 esc -2700 size 7 \"Šroub..\"").arg(mm(x0 + 4), mm(y0 + 21))));
    EXPECT_TRUE(matching(log, QStringLiteral("box")).isEmpty()) << "no outline without Cary";

    // Line 4: a price column prints with two decimals, anything else as it is.
    struct Case { const char *typ, *pol, *price; const char *shown; };
    for (const Case &c : {Case{"P", "5", "0", "0,00"}, {"P", "5", "Null", "0,00"}, {"P", "5", "1234.5", "1234,50"},
                          {"P", "3", "1", "ks"}, {"T", "cena", "1", "cena"}}) {
        modMain::gDatabase->Execute(QStringLiteral("Update S_Stitky set Typ4='%1', Pol4='%2' where Pozice=8")
                                        .arg(QLatin1String(c.typ), QLatin1String(c.pol)));
        modMain::gDatabase->Execute(QStringLiteral("Update M_Cenik set CenaS=%1 where Ident='A1'").arg(QLatin1String(c.price)));
        const QStringList l = run(labels::RenderLabelsLayout8, QStringLiteral("A1"), QString(), 1);
        EXPECT_EQ(matching(l, QStringLiteral("text")).filter(QStringLiteral(",22.50 ")).value(0).section(QLatin1Char('"'), 1, 1),
                  QString::fromUtf8(c.shown))
            << c.typ << c.pol << c.price;
    }
    // Line 5's messages, once a run.
    exec("Update M_Cenik set Ean13='123' where Ident='A1'");
    services.msgBoxAnswers << platform::vbOK;
    run(labels::RenderLabelsLayout8, QStringLiteral("A1"), QString(), 3);
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("Zadaný kód (123) nemá délku 13 znaků."));
}

TEST_F(LabelRender, PackageCartonAndPriceSheetsScan)
{
    exec("Update M_Cenik set Code128='PKG-0012345', UpcA='036000291452', Ean13='4006381333931' where Ident='A1'");
    exec("Update S_Stitky set Typ3='T', Pol3='TURN 778899' where Pozice=5");
    exec("Update S_Stitky set Typ1='N', Typ2='N', Typ3='N', Typ4='N', Typ5='P', Pol5='26', Typ6='N' where Pozice=8");
    struct Sheet { bool (*render)(frmTisk &); int widthPx, heightPx; QStringList codes; };
    const Sheet sheets[] = {
        {labels::RenderLabelsLayout5, 3000, 1400, {"PKG-0012345", "TURN 778899"}},
        {labels::RenderLabelsLayout7, 2600, 1700, {"036000291452", "4006381333931"}},
        {labels::RenderLabelsLayout8, 1700, 750, {"4006381333931"}},
    };
    for (const Sheet &sheet : sheets) {
        QStringList read = scan(sheet.render, QStringLiteral("A1"), QString(), 1, sheet.widthPx, sheet.heightPx);
        // zbarimg names a turned code only once, whatever its place.
        read.removeDuplicates();
        EXPECT_EQ(read, sheet.codes);
    }
}
