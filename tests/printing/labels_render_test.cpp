#include "labels_fixture.h"

using namespace printing;

TEST_F(LabelRender, LayoutZeroPlacesItsLinesAndCode)
{
    const QStringList log = run(labels::RenderLabelsLayout0, QStringLiteral("A1"), QString(), 7);
    // Label 1 at (5, 5); label 7 is column 1 of row 2 at (43, 25). Texts centred on x0 + 19, 9 pt.
    const QStringList texts = matching(log, QStringLiteral("text"));
    ASSERT_GE(texts.size(), 5 * 7);
    EXPECT_EQ(texts[0], QStringLiteral("text 22.20,7.00 \"A1\""));  // 3.6 mm wide, centred on 24
    EXPECT_TRUE(log.join(QLatin1Char('\n')).contains(QStringLiteral("\"Šroub\"")));
    // The code: 0.3 mm modules, 7 mm bars from y0 + 10, centred on the label.
    const QStringList bars = matching(log, QStringLiteral("fillbox"));
    EXPECT_FALSE(bars.isEmpty());
    EXPECT_TRUE(bars[0].startsWith(QStringLiteral("fillbox 10.50,15.00 10.80,23.50")));
    EXPECT_TRUE(log.join(QLatin1Char('\n')).contains(QStringLiteral("fillbox 48.50,35.00 48.80,43.50")))
        << "label 7 at column 1 of the second row";
}

TEST_F(LabelRender, LineKindsOnTextAndCodeSlots)
{
    struct Case { const char *typ, *pol; const char *text; };
    // Slot 1 of layout 4 is a text line at (x0 + 30, y0 + 3); slot 3 its code.
    for (const Case &c : {Case{"N", "", nullptr}, {"P", "2", "Šroub"}, {"P", "5", "12,5"}, {"P", "0", nullptr},
                          {"P", "", nullptr}, {"T", "Cena", "Cena"}, {"R", "12", "12/2"}, {"R", "", "0/2"},
                          {"X", "1", nullptr}}) {
        modMain::gDatabase->Execute(QStringLiteral("Update S_Stitky set Typ1='%1', Pol1='%2', Typ3='R', Pol3='1' where Pozice=4")
                                        .arg(QLatin1String(c.typ), QLatin1String(c.pol)));
        const QStringList texts = matching(run(labels::RenderLabelsLayout4, QStringLiteral("A1"), QString(), 2),
                                           QStringLiteral("text 35.00,8.00"));
        if (c.text)
            EXPECT_EQ(texts.value(0), QStringLiteral("text 35.00,8.00 \"%1\"").arg(QString::fromUtf8(c.text)))
                << c.typ << c.pol;
        else
            EXPECT_TRUE(texts.isEmpty()) << c.typ << c.pol;
    }
    // A running number on a code slot draws no code.
    EXPECT_TRUE(matching(printer->log, QStringLiteral("fillbox")).isEmpty());
    // A field number naming no column fails the run with the print error.
    exec("Update S_Stitky set Typ1='P', Pol1='40' where Pozice=4");
    frmTisk &f = frmTisk::instance();
    f.cParam1 = QStringLiteral("A1");
    f.nLabelCount = 1;
    f.SelectDevice(f.printer());
    EXPECT_THROW(labels::RenderLabelsLayout4(f), platform::VbError);
}

TEST_F(LabelRender, BarcodeMessagesOncePerRunAndCancelOnThePrinter)
{
    const QString all = QStringLiteral("Select * from M_Cenik order by Ident");
    // A2's code is twelve digits: told once, OK goes on with the others.
    services.msgBoxAnswers << platform::vbOK;
    QStringList log = run(labels::RenderLabelsLayout0, QString(), all, 6);
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("Zadaný kód (590123412345) nemá délku 13 znaků."));
    EXPECT_EQ(matching(log, QStringLiteral("text")).filter(QStringLiteral("\"Podložka\"")).size(), 1);
    // A wrong check digit has its own message.
    exec("Update M_Cenik set Ean13='5901234123458' where Ident='A3'");
    services.msgBoxes.clear();
    services.msgBoxAnswers << platform::vbOK << platform::vbOK;
    run(labels::RenderLabelsLayout0, QString(), all, 6);
    ASSERT_EQ(services.msgBoxes.size(), 2u);
    EXPECT_EQ(services.msgBoxes[1].text, QStringLiteral("Zadaný kód (5901234123458) má chybnou kontrolní číslici."));
    // Cancel on the printer ends the run as a failure: the job is not sent.
    services.msgBoxes.clear();
    services.msgBoxAnswers << platform::vbCancel;
    log = run(labels::RenderLabelsLayout0, QString(), all, 6, false);
    EXPECT_EQ(matching(log, QStringLiteral("text")).filter(QStringLiteral("\"Podložka\"")).size(), 0);
}

TEST_F(LabelRender, TheCountIsAskedOnThePreview)
{
    frmTisk &f = frmTisk::instance();
    f.nDocumentKind = printLabels;
    f.cParam1 = QStringLiteral("A1");
    f.cParam2 = QString();
    for (const auto &[answers, count, ok] : {std::tuple{QStringList{"3 ks"}, 3, true}, {QStringList{"7.5"}, 8, true},
                                              {QStringList{"", "6.5"}, 6, true}, {QStringList{"-2"}, 0, false}}) {
        services.inputPrompts.clear();
        services.msgBoxes.clear();
        for (const QString &a : answers)
            services.inputAnswers << a;
        // Yes after the first refused answer, No after the last.
        if (answers.size() > 1)
            services.msgBoxAnswers << platform::vbYes;
        if (!ok)
            services.msgBoxAnswers << platform::vbNo;
        f.SelectDevice(f.preview());
        EXPECT_EQ(labels::RenderLabelsLayout0(f), ok) << answers.join(QLatin1Char('|')).toStdString();
        if (ok) {
            EXPECT_EQ(f.nLabelCount, count);
        }
        EXPECT_EQ(services.inputPrompts.value(0), QStringLiteral("Zadejte celkový počet štítků"));
        if (!services.msgBoxes.empty()) {
            EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("Počet štítků nebyl zadán správně. Chcete zadání opakovat?"));
        }
    }
}

TEST_F(LabelRender, LayoutFourAndThePrintOffset)
{
    exec("Update S_Stitky set Cary=true where Pozice=4");
    modMain::gPrintPictureOffset = 2;
    const QStringList log = run(labels::RenderLabelsLayout4, QStringLiteral("A1"), QString(), 4);
    // 63 × 20 labels: three a row; label 4 starts the second row at (5, 25).
    EXPECT_EQ(log.value(0), QStringLiteral("box 5.00,5.00 68.00,25.00 width 1.00 style 0"));
    EXPECT_EQ(matching(log, QStringLiteral("text 37.00,8.00")).value(0), QStringLiteral("text 37.00,8.00 \"A1\""));
    EXPECT_EQ(matching(log, QStringLiteral("text 37.00,13.00")).value(0), QStringLiteral("text 37.00,13.00 \"Šroub\""));
    // The code stays where it is: bars from x0 + 4.5, 13 mm from y0 + 3.
    EXPECT_TRUE(matching(log, QStringLiteral("fillbox")).value(0).startsWith(QStringLiteral("fillbox 9.50,8.00 9.73,22.50")));
    EXPECT_TRUE(log.contains(QStringLiteral("box 5.00,25.00 68.00,45.00 width 1.00 style 0")));
}

TEST_F(LabelRender, PrintedSheetsScan)
{
    exec("Update M_Cenik set Ean13='4006381333931', Code128='12345678' where Ident='A2'");
    exec("Update M_Cenik set Code128='ABC-1234567890' where Ident='A1'");
    exec("Update M_Cenik set Code128='X12Y345Z6789' where Ident='A3'");
    // A wrong check digit is left out, with its message.
    exec("Insert into M_Cenik (Ident, Nazev, Ean13, Code128) values ('A4', 'Kolík', '8591234567894', 'kolik 01')");
    struct Sheet { bool (*render)(frmTisk &); int widthPx, heightPx; QStringList codes; size_t messages; };
    const Sheet sheets[] = {
        {labels::RenderLabelsLayout0, 3600, 800, {"4006381333931", "5901234123457", "8591234567893"}, 1},
        // Code 128 that changes between its sets B and C within a code.
        {labels::RenderLabelsLayout3, 4800, 2300, {"12345678", "ABC-1234567890", "X12Y345Z6789", "kolik 01"}, 0},
    };
    for (const Sheet &sheet : sheets) {
        services.msgBoxes.clear();
        services.msgBoxAnswers << platform::vbOK;
        EXPECT_EQ(scan(sheet.render, QString(), QStringLiteral("Select * from M_Cenik order by Ident"), 4, sheet.widthPx,
                       sheet.heightPx),
                  sheet.codes);
        EXPECT_EQ(services.msgBoxes.size(), sheet.messages);
        services.msgBoxAnswers.clear();
    }
}

namespace {

// One element of a label, relative to its origin: a text, a turned text or the first
// bar of a code (which never takes the print offset).
struct Element {
    enum Kind { Text, Turned, Bar } kind;
    double dx, dy;
    double size;         // points; for a bar its lower end below the origin
    const char *text;    // for a bar its width in mm
    bool shifts = true;  // moves with the print offset
};

QString expected(const Element &e, double x0, double y0, double offset)
{
    const double x = x0 + e.dx + (e.shifts && e.kind != Element::Bar ? offset : 0), y = y0 + e.dy;
    switch (e.kind) {
    case Element::Text:
        return QStringLiteral("text %1,%2 \"%3\" size %4").arg(mm(x), mm(y), QString::fromUtf8(e.text)).arg(e.size);
    case Element::Turned:
        return QStringLiteral("angled %1,%2 esc -900 size %3 \"%4\"").arg(mm(x), mm(y)).arg(e.size).arg(QString::fromUtf8(e.text));
    case Element::Bar:
        return QStringLiteral("fillbox %1,%2 %3,%4 colour 0")
            .arg(mm(x), mm(y), mm(x + QString::fromLatin1(e.text).toDouble()), mm(y0 + e.size));
    }
    return {};
}

} // namespace

TEST_F(LabelRender, LayoutsOneToThreePlaceEverySlot)
{
    struct Layout {
        bool (*render)(frmTisk &);
        int position;
        float width, height;
        std::vector<const char *> texts;  // fixed texts of slots 1, 2, …
        std::vector<Element> elements;
        double x4, y4;  // the fifth label: column 1 of row 1
    };
    const Layout layouts[] = {
        {labels::RenderLabelsLayout1, 1, 63, 28,
         {"s1", "s2", "s3", "5901234123457", "s5", "s6", "036000291452"},
         {{Element::Text, 30, 1, 10, "s1"}, {Element::Text, 30, 5.5, 8, "s2"}, {Element::Text, 30, 10, 8, "s3"},
          {Element::Bar, 4.5, 2, 12.5, "0.23"}, {Element::Text, 30, 20, 8, "s5"}, {Element::Text, 30, 24, 5, "s6"},
          {Element::Bar, 4.5, 15, 25.5, "0.23"}},
         68, 33},
        {labels::RenderLabelsLayout2, 2, 63, 28,
         {"s1", "s2", "s3", "s4", "5901234123457", "s6", "s7", "036000291452"},
         {{Element::Text, 30, 3, 8, "s1"}, {Element::Text, 30, 7, 8, "s2"}, {Element::Turned, 62, 4, 6, "s3"},
          {Element::Text, 30, 11, 8, "s4"}, {Element::Bar, 5.5, 2, 12.5, "0.23"}, {Element::Text, 30, 17, 8, "s6"},
          {Element::Text, 30, 21, 8, "s7"}, {Element::Bar, 5.5, 15, 25.5, "0.23"}},
         68, 33},
        // Line 1 is centred (3.2 mm wide); the code's text, 10 pt, stands 0.5 mm under
        // bars of Height - 12 and is centred with the symbol on the label.
        {labels::RenderLabelsLayout3, 3, 63, 45,
         {"s1", "s2", "ABC-12345678"},
         {{Element::Text, 29.9, 2.5, 8, "s1"}, {Element::Turned, 63, 2.5, 6, "s2"},
          {Element::Text, 19.5, 39.5, 10, "ABC-12345678", false}},
         68, 50},
    };
    sizes = true;
    for (const Layout &l : layouts) {
        QString set = QStringLiteral("Cary=%1");
        for (size_t i = 0; i < l.texts.size(); ++i)
            set += QStringLiteral(", Typ%1='T', Pol%1='%2'").arg(i + 1).arg(QLatin1String(l.texts[i]));
        for (double offset : {0.0, 2.0}) {
            modMain::gPrintPictureOffset = offset;
            modMain::gDatabase->Execute(QStringLiteral("Update S_Stitky set %1 where Pozice=%2")
                                            .arg(set.arg(QLatin1String(offset > 0 ? "true" : "false")))
                                            .arg(l.position));
            const QStringList log = run(l.render, QStringLiteral("A1"), QString(), 5);
            EXPECT_TRUE(services.msgBoxes.empty());
            for (const auto &[x0, y0] : {std::pair{5.0, 5.0}, std::pair{l.x4, l.y4}}) {
                for (const Element &e : l.elements) {
                    const QString line = expected(e, x0, y0, offset);
                    EXPECT_TRUE(log.contains(line)) << l.position << " offset " << offset << ": " << line.toStdString();
                }
                // The outline is drawn on the device itself: no offset.
                const QString box = QStringLiteral("box %1,%2 %3,%4 width 1.00 style 0")
                                        .arg(mm(x0), mm(y0), mm(x0 + l.width), mm(y0 + l.height));
                EXPECT_EQ(log.contains(box), offset > 0) << l.position << " " << box.toStdString();
            }
            if (l.position == 3) {
                // Code 128: 0.37 mm modules, bars from y0 + 6 to y0 + 39, centred on the label.
                double left = 1e9, right = 0;
                for (const QString &b : matching(log, QStringLiteral("fillbox "))) {
                    const QStringList p = b.split(QLatin1Char(' '));
                    const QStringList a = p[1].split(QLatin1Char(',')), z = p[2].split(QLatin1Char(','));
                    if (a[1] != QStringLiteral("11.00") || a[0].toDouble() > 68)
                        continue;
                    EXPECT_EQ(z[1], QStringLiteral("44.00"));
                    left = std::min(left, a[0].toDouble());
                    right = std::max(right, z[0].toDouble());
                }
                EXPECT_NEAR((left + right) / 2, 5 + 31.5, 0.01);
                EXPECT_TRUE(log.contains(QStringLiteral("fillbox %1,11.00 %2,44.00 colour 0").arg(mm(left), mm(left + 0.74))))
                    << "the start character's first bar is two modules";
            }
        }
    }
}

TEST_F(LabelRender, LongLinesAreCutToTheirWidths)
{
    // 45 characters: at 8 pt 1.6 mm each, at 10 pt 2 mm, turned at 6 pt 1.2 mm.
    const QString name = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHI");
    exec("Update M_Cenik set Nazev='abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHI' where Ident='A1'");
    exec("Update S_Stitky set Width=63.5, Typ1='P', Pol1='2', Typ2='N', Typ3='N', Typ4='N', Typ5='N', Typ6='N', "
         "Typ7='N', Typ8='N'");
    exec("Update S_Stitky set Typ3='P', Pol3='2' where Pozice=2");
    exec("Update S_Stitky set Typ2='P', Pol2='2' where Pozice=3");
    // Layout 1: slot 1 at 10 pt within Width - 31; layout 2: slot 1 at 8 pt within
    // Width - 34 and the turned slot 3 within Height - 5 (28); layout 3: line 1 centred
    // within Width - 2 and the turned line 2 within Height - 5 (45).
    struct Case { bool (*render)(frmTisk &); const char *kind; int kept; };
    for (const Case &c : {Case{labels::RenderLabelsLayout1, "text", 16}, {labels::RenderLabelsLayout2, "text", 18},
                          {labels::RenderLabelsLayout2, "angled", 15}, {labels::RenderLabelsLayout3, "text", 38},
                          {labels::RenderLabelsLayout3, "angled", 29}}) {
        const QStringList lines = matching(run(c.render, QStringLiteral("A1"), QString(), 1), QLatin1String(c.kind));
        ASSERT_EQ(lines.size(), 1) << c.kind << c.kept;
        const QString turnedEnd = QLatin1String(c.kind) == QLatin1String("angled") ? QStringLiteral("..") : QString();
        EXPECT_EQ(lines[0].section(QLatin1Char('"'), 1, 1), name.left(c.kept) + turnedEnd) << c.kind << c.kept;
    }
}

TEST_F(LabelRender, CodeMessagesShareTheirFlagsAcrossSymbologies)
{
    // Layout 1: a short EAN-13 (with its blanks) on label 1 silences a short UPC-A on
    // label 2; a letter in the UPC-A of label 3 still has its own message.
    exec("Update M_Cenik set Ean13=' 12345 ', UpcA='036000291452' where Ident='A1'");
    exec("Update M_Cenik set Ean13='4006381333931', UpcA='12345' where Ident='A2'");
    exec("Update M_Cenik set Ean13=Null, UpcA='03600029145X' where Ident='A3'");
    services.msgBoxAnswers << platform::vbOK << platform::vbOK;
    const QString all = QStringLiteral("Select * from M_Cenik order by Ident");
    QStringList log = run(labels::RenderLabelsLayout1, QString(), all, 3);
    ASSERT_EQ(services.msgBoxes.size(), 2u);
    EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("Zadaný kód ( 12345 ) nemá délku 13 znaků."));
    EXPECT_EQ(services.msgBoxes[1].text, QStringLiteral("Zadaný kód (03600029145X) obsahuje nepovolený znak."));
    EXPECT_EQ(services.msgBoxes[0].style, platform::vbOKCancel | platform::vbInformation);
    EXPECT_EQ(matching(log, QStringLiteral("fillbox 9.50,20.00")).size(), 1) << "label 1's UPC-A";
    EXPECT_EQ(matching(log, QStringLiteral("fillbox 72.50,7.00")).size(), 1) << "label 2's EAN-13";
    EXPECT_TRUE(matching(log, QStringLiteral("fillbox 72.50,20.00")).isEmpty()) << "label 2's short UPC-A";

    // Layout 3: 82 characters are drawn, 83 are too long, a "č" is refused.
    const QString c82 = QString(82, QLatin1Char('A'));
    modMain::gDatabase->Execute(QStringLiteral("Update M_Cenik set Nazev='%1' where Ident='A1'").arg(c82));
    modMain::gDatabase->Execute(QStringLiteral("Update M_Cenik set Nazev='%1B' where Ident='A2'").arg(c82));
    exec("Update M_Cenik set Nazev='Kód č. 5' where Ident='A3'");
    exec("Update S_Stitky set Typ1='N', Typ2='N', Typ3='P', Pol3='2' where Pozice=3");
    services.msgBoxes.clear();
    services.msgBoxAnswers << platform::vbOK << platform::vbOK;
    log = run(labels::RenderLabelsLayout3, QString(), all, 3);
    ASSERT_EQ(services.msgBoxes.size(), 2u);
    EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("Zadaný kód (%1B) je delší než 82 znaků.").arg(c82));
    EXPECT_EQ(services.msgBoxes[1].text, QStringLiteral("Zadaný kód (Kód č. 5) obsahuje nepovolený znak."));
    EXPECT_EQ(matching(log, QStringLiteral("text")), QStringList{QStringLiteral("text 0.00,44.50 \"%1\"").arg(c82)})
        << "only the first code, its text kept on the page";
}

TEST_F(LabelRender, CancelKeepsThePreviewAndDiscardsThePrinterJob)
{
    labels::InstallLabelRenderers();
    // 20 items on layout 3 (18 a page); the 19th in order has a refused code.
    for (int i = 4; i <= 20; ++i)
        modMain::gDatabase->Execute(
            QStringLiteral("Insert into M_Cenik (Ident, Nazev, Code128) values ('A%1', 'N%1', '%2')")
                .arg(i, 2, 10, QLatin1Char('0'))
                .arg(i == 20 ? QStringLiteral("č") : QStringLiteral("X%1").arg(i)));
    frmTisk &f = frmTisk::instance();
    f.nDocumentKind = printLabels;
    f.nSubKind = 103;
    f.cParam1 = QString();
    f.cParam2 = QStringLiteral("Select * from M_Cenik order by Ident");
    services.msgBoxAnswers << platform::vbCancel;
    f.SelectDevice(f.preview());
    EXPECT_TRUE(labels::RenderLabelsLayout3(f));
    EXPECT_EQ(f.nLabelCount, 20);
    EXPECT_EQ(f.preview().pageCount(), 2) << "the drawn pages stay";
    // On the printer the same Cancel discards the job.
    services.msgBoxAnswers << platform::vbCancel;
    f.SelectDevice(f.printer());
    printer->log.clear();
    f.RenderToDevice();
    EXPECT_TRUE(printer->log.contains(QStringLiteral("kill")));
    EXPECT_FALSE(printer->log.contains(QStringLiteral("end")));
    EXPECT_EQ(services.msgBoxes.size(), 2u);
}

TEST_F(LabelRender, EveryCopyNumbersFromTheStart)
{
    labels::InstallLabelRenderers();
    exec("Update S_Stitky set Typ1='R', Pol1='1' where Pozice=4");
    frmTisk &f = frmTisk::instance();
    f.nDocumentKind = printLabels;
    f.nSubKind = 104;
    f.cParam1 = QStringLiteral("A1");
    f.nLabelCount = 3;
    f.nCopies = 2;
    f.SelectDevice(f.printer());
    printer->log.clear();
    f.RenderToDevice();
    const QStringList texts = matching(printer->log, QStringLiteral("text 35.00,8.00"));
    EXPECT_EQ(texts, (QStringList{"text 35.00,8.00 \"1/3\"", "text 35.00,8.00 \"1/3\""}));
    EXPECT_EQ(printer->log.count(QStringLiteral("end")), 2);
    EXPECT_EQ(f.nLabelCount, 3) << "no question on the printer";
}
