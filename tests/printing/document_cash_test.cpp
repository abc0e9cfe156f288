#include "document_payments_fixture.h"

#include <QFile>

using namespace documenttest;

namespace {

class CashDocumentTest : public DocumentTest {
protected:
    // One cash document; what a test does not name is of no account to it.
    struct Doc {
        int inter = 1;
        const char *smer = "P";
        double kc = 1210.5, kcDan = 210.5;
        bool dph = true;
        const char *mena = "Kč";
        const char *ico = "12345678";
        const char *jmeno = nullptr;
        const char *icDph = nullptr;
    };
    void add(const Doc &d)
    {
        exec(QStringLiteral("INSERT INTO F_PrijDoklad (Inter, Smer, Datum, Doklad, Nazev, Jmeno, ICO, DIC, IcDph, "
                            "Ucel, Kc, KcDan, Dph, Mena, Registrace) VALUES (%1, %2, #2/3/2024#, 7, 'Odběratel a.s.', "
                            "%3, %4, 'CZ12345678', %5, 'Úhrada faktury FV-1', %6, %7, %8, %9, 'Zapsáno v OR C 1')")
                 .arg(d.inter)
                 .arg(lit(d.smer), lit(d.jmeno), lit(d.ico), lit(d.icDph))
                 .arg(d.kc)
                 .arg(d.kcDan)
                 .arg(d.dph ? -1 : 0)
                 .arg(lit(d.mena)));
    }
    bool drawCash(int inter = 1, bool twice = false, PrintDeviceKind kind = deviceKindPdf)
    {
        f->nDocumentKind = twice ? printCashDocumentTwice : printCashDocument;
        f->nDocInter = inter;
        return draw([twice](frmTisk &w) { return w.RenderCashDocument(twice); }, kind);
    }
    void stampAndLogo()
    {
        exec(QStringLiteral("UPDATE S_Param SET JednotneLogo=0, RazitkoRozmerPD=-30, LogoPD=%1, RazitkoPD=%2")
                 .arg(modMain::ToSqlLiteral(picture("logo.jpg", 100, 40)),
                      modMain::ToSqlLiteral(picture("razitko.jpg", 60, 60))));
    }
};

} // namespace

TEST_F(CashDocumentTest, FrameLinesAndSignatureFollowVatAndStamp)
{
    stampAndLogo();
    struct Case {
        bool vat, stamp;
        double bottom, second, signature, stampTop;
    };
    const Case cases[] = {
        {false, false, 127, 103, 122, -1},
        {true, false, 140, 118, 135, -1},
        {true, true, 153, 118, 148, 120},
        {false, true, 138, 103, 133, 105},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("vat %1 stamp %2").arg(c.vat).arg(c.stamp).toStdString());
        exec(QStringLiteral("DELETE FROM F_PrijDoklad"));
        add({.dph = c.vat});
        f->nDocumentKind = printCashDocument;
        f->SetUpOptionsMenu();
        f->mnuRazitko.setChecked(c.stamp);
        ASSERT_TRUE(drawCash());
        const QStringList s = shapes();
        EXPECT_TRUE(s.contains(QStringLiteral("box 5.00,17.00 195.00,%1").arg(c.bottom, 0, 'f', 2))) << s.join('\n').toStdString();
        EXPECT_TRUE(s.contains(QStringLiteral("line 5.00,55.00 195.00,55.00")));
        EXPECT_TRUE(s.contains(QStringLiteral("line 5.00,%1 195.00,%1").arg(c.second, 0, 'f', 2)));
        EXPECT_DOUBLE_EQ(yOf(QStringLiteral("Přijal: ") + QString(70, QLatin1Char('.'))), c.signature);
        EXPECT_DOUBLE_EQ(yOf(QStringLiteral("Dne: 3.2.2024")), c.signature);
        // The logo stands above the frame; the stamp only when asked.
        EXPECT_TRUE(dev->log.filter(QStringLiteral("picture ")).filter(QStringLiteral("logo.jpg 5.00,4.92")).size() == 1);
        const QStringList stamps = dev->log.filter(QStringLiteral("razitko.jpg"));
        if (c.stampTop < 0) {
            EXPECT_TRUE(stamps.isEmpty());
        } else {
            ASSERT_EQ(stamps.size(), 1);
            EXPECT_TRUE(stamps[0].contains(QStringLiteral(" 25.00,%1 30.00x30.00").arg(c.stampTop, 0, 'f', 2)))
                << stamps[0].toStdString();
        }
        EXPECT_EQ(line(QStringLiteral("Základ daně")) != QLatin1String("-"), c.vat);
        EXPECT_EQ(yOf(QStringLiteral("Datum uskutečnění zdanitelného plnění 3.2.2024")), c.vat ? 112 : -1);
        // The footer runs upwards along the frame's right edge, centred on its height.
        const QStringList footer = dev->log.filter(QStringLiteral("angled "));
        ASSERT_EQ(footer.size(), 1);
        const double w = modMain::gPrintFooter.size() * 6 * 0.2;
        EXPECT_TRUE(footer[0].startsWith(
            QStringLiteral("angled 202.20,%1 esc 900 size 6").arg(c.bottom - ((c.bottom - 17) - w) / 2, 0, 'f', 2)))
            << footer[0].toStdString();
    }
    EXPECT_EQ(f->cDocFileName, QStringLiteral("PPD7"));
}

TEST_F(CashDocumentTest, TwoCopiesOnOnePageWithoutLogoOrStamp)
{
    stampAndLogo();
    add({.smer = "V"});
    f->nDocumentKind = printCashDocumentTwice;
    f->SetUpOptionsMenu();
    f->mnuRazitko.setChecked(true);
    ASSERT_TRUE(drawCash(1, true, deviceKindPrinter));
    const QStringList s = shapes();
    EXPECT_TRUE(s.contains(QStringLiteral("box 5.00,17.00 195.00,140.00")));
    EXPECT_TRUE(s.contains(QStringLiteral("box 5.00,165.00 195.00,288.00")));
    EXPECT_TRUE(dev->log.filter(QStringLiteral("picture ")).isEmpty());
    const QStringList titles = texts().filter(QStringLiteral("\"VÝDAJOVÝ POKLADNÍ DOKLAD\""));
    ASSERT_EQ(titles.size(), 2);
    EXPECT_TRUE(titles[0].startsWith(QStringLiteral("130.00,19.00 ")));
    EXPECT_TRUE(titles[1].startsWith(QStringLiteral("130.00,167.00 ")));
    EXPECT_EQ(texts().filter(QStringLiteral("\"Vydal: ")).size(), 2);
    // Printer and preview: the footer of each copy is taken as 68 mm long.
    const QStringList footers = dev->log.filter(QStringLiteral("angled "));
    ASSERT_EQ(footers.size(), 2);
    EXPECT_TRUE(footers[0].startsWith(QStringLiteral("angled 195.00,112.50 esc -2700 size 6")));
    EXPECT_TRUE(footers[1].startsWith(QStringLiteral("angled 195.00,260.50 esc -2700 size 6")));
    EXPECT_EQ(dev->log.count(QStringLiteral("page")), 0);
    EXPECT_EQ(dev->log.last(), QStringLiteral("end"));
}

TEST_F(CashDocumentTest, PartnerLinesAndVatIds)
{
    const double h = 9 / 2.8346457;  // a 9 pt line on the PDF
    struct Case {
        const char *what;
        Doc doc;
        bool slovak;
        QStringList present, absent;
        double purposeY;
    };
    const Case cases[] = {
        {"company ID with a suffix", {.ico = "12345678/2"}, false, {"12345678", "CZ12345678"}, {"12345678/2", "IČ DPH"},
         57 + 3 * h},
        {"without company ID", {.ico = "[[5]]", .jmeno = "Jan Novák"}, false, {"Jan Novák"}, {"[[5]]", "CZ12345678"},
         57 + 2 * h},
        {"Null company ID", {.ico = nullptr}, false, {}, {"CZ12345678"}, 57 + h},
        {"partner's Slovak VAT ID", {.icDph = "SK1010101010"}, false, {"SK1010101010", "IČ DPH"}, {"SK2020202020"},
         57 + 3 * h},
        {"own Slovak VAT ID in the Slovak version", {}, true, {"SK2020202020", "IČ DPH"}, {}, 57 + 3 * h},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM F_PrijDoklad"));
        add(c.doc);
        modMain::gUiTexts.reset();
        if (c.slovak) {
            modMain::gUiTexts = std::make_unique<modMain::TextDictionary>();
            modMain::gUiTexts->add(QStringLiteral("#aktualnijazyk"), QStringLiteral("sk"));
        }
        f->cCurrency.clear();
        ASSERT_TRUE(drawCash());
        const QStringList w = words();
        for (const QString &p : c.present)
            EXPECT_TRUE(w.contains(p)) << p.toStdString();
        for (const QString &a : c.absent)
            EXPECT_FALSE(w.contains(a)) << a.toStdString();
        EXPECT_NEAR(yOf(QStringLiteral("Účel platby")), c.purposeY, 0.01);
    }
    // The Slovak VAT IDs stand after the DIČ on its line.
    const double dic = QStringLiteral("CZ11223344").size() * 10 * 0.2;
    EXPECT_EQ(line(QStringLiteral("IČ DPH")), QStringLiteral("%1,44.00 \"IČ DPH\" align 0").arg(23 + dic + 5, 0, 'f', 2));
    EXPECT_DOUBLE_EQ(xOf(QStringLiteral("SK2020202020")), 23 + dic + 5 + 6 * 10 * 0.2 + 2);
}

TEST_F(CashDocumentTest, RoundingOfTheTotalByTheCurrency)
{
    struct Case {
        const char *unit;
        double kc;
        const char *total, *adjustment;  // adjustment nullptr: no row
    };
    const Case cases[] = {
        {"0.5", 100.24, "100,00 Kč", "-0,24 Kč"}, {"0.5", 100.30, "100,50 Kč", "0,20 Kč"},
        {"0.5", 100.80, "101,00 Kč", "0,20 Kč"},  {"1", 100.50, "101,00 Kč", "0,50 Kč"},
        {"1", 100.40, "100,00 Kč", "-0,40 Kč"},   {"0.1", 100.25, "100,30 Kč", "0,05 Kč"},
        {"0.01", 100.24, "100,24 Kč", nullptr},   {"Není", 100.24, "100,24 Kč", nullptr},
        {"", 100.24, "100,24 Kč", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.unit)).arg(c.kc).toStdString());
        exec(QStringLiteral("DELETE FROM F_PrijDoklad"));
        add({.kc = c.kc, .kcDan = 17.4});
        roundingUnit("Kč", c.unit);
        f->cCurrency.clear();
        ASSERT_TRUE(drawCash());
        EXPECT_TRUE(line(QString::fromUtf8(c.total)).startsWith(QStringLiteral("37.00,")));
        const QString label = line(QStringLiteral("Haléřové vyrovnání"));
        if (!c.adjustment) {
            EXPECT_EQ(label, QStringLiteral("-"));
            continue;
        }
        // Base, VAT, price with VAT and the adjustment add up to the total.
        ASSERT_NE(label, QStringLiteral("-"));
        const QString amount = line(QString::fromUtf8(c.adjustment), -1);
        EXPECT_EQ(amount.section(QLatin1Char(','), 1, 1).section(QLatin1Char(' '), 0, 0),
                  label.section(QLatin1Char(','), 1, 1).section(QLatin1Char(' '), 0, 0));
        EXPECT_TRUE(amount.contains(QStringLiteral("align 1")));
    }
}

TEST_F(CashDocumentTest, AmountInWordsAndCurrency)
{
    struct Case {
        const char *mena;
        QString cCurrency;
        double kc;
        QString currency, words;
    };
    const QString kc = QStringLiteral("Kč");
    const Case cases[] = {
        {"EUR", QString(), 123.45, QStringLiteral("EUR"),
         modMain::AmountInWords(123, QString()) + QStringLiteral("celých a ") + modMain::AmountInWords(45, QString()) +
             QStringLiteral(" setin EUR")},
        {"EUR", QString(), 123, QStringLiteral("EUR"), modMain::AmountInWords(123, QStringLiteral("EUR"))},
        {"EUR", QString(), 0, QStringLiteral("EUR"), QStringLiteral("nula EUR")},
        {"   ", QString(), 5.05, kc,
         modMain::AmountInWords(5, QString()) + QStringLiteral("celých a ") + modMain::AmountInWords(5, QString()) +
             QStringLiteral(" setin Kč")},
        {nullptr, QString(), 7, kc, modMain::AmountInWords(7, kc)},
        // A currency the window already holds is kept for the printer and the PDF.
        {"Kč", QStringLiteral("EUR"), 7, QStringLiteral("EUR"), modMain::AmountInWords(7, QStringLiteral("EUR"))},
    };
    roundingUnit("Kč", "0.01");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.words.toStdString());
        exec(QStringLiteral("DELETE FROM F_PrijDoklad"));
        add({.kc = c.kc, .kcDan = 0, .mena = c.mena});
        f->cCurrency = c.cCurrency;
        ASSERT_TRUE(drawCash());
        EXPECT_EQ(f->cCurrency, c.currency);
        EXPECT_NE(line(QStringLiteral("Částka v ") + c.currency), QStringLiteral("-"));
        EXPECT_TRUE(line(c.words).startsWith(QStringLiteral("37.00,"))) << words().join('|').toStdString();
    }
}

TEST_F(CashDocumentTest, FailuresAreToldAndTheWindowCloses)
{
    struct Case {
        const char *what;
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {"no document", [] {}},
        {"no currency row", [this] { add({.mena = "USD"}); }},
        {"no own firm", [this] {
             add({});
             exec(QStringLiteral("DELETE FROM F_Majitel1"));
         }},
        {"no amount", [this] {
             add({});
             exec(QStringLiteral("UPDATE F_PrijDoklad SET Kc=Null"));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM F_PrijDoklad"));
        c.prepare();
        services.msgBoxes.clear();
        services.msgBoxAnswers << platform::vbOK;
        frmTisk::instance().TiskPrijDokl(1);
        ASSERT_EQ(services.msgBoxes.size(), 1u);
        EXPECT_TRUE(services.msgBoxes[0].text.startsWith(QStringLiteral("Chyba při tisku příjmového dokladu.\r\n")))
            << services.msgBoxes[0].text.toStdString();
        EXPECT_EQ(services.msgBoxes[0].style & 0x70, platform::vbExclamation);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmTisk::existing(), nullptr);
        exec(QStringLiteral("DELETE FROM F_Majitel1"));
        exec(QStringLiteral("INSERT INTO F_Majitel1 (Nazev, Mena) VALUES ('Vlastní firma s.r.o.', 'Kč')"));
    }
}

// As a user gets it: the preview's PDF, read back by poppler, and a page picture.
TEST_F(CashDocumentTest, ToPdfAsTheUserSavesIt)
{
    roundingUnit("Kč", "1");
    add({.kc = 1210.4, .kcDan = 210.07});
    for (bool twice : {false, true}) {
        SCOPED_TRACE(twice);
        frmTisk &w = frmTisk::instance();
        twice ? w.TiskPrijDokl2(1) : w.TiskPrijDokl(1);
        ASSERT_TRUE(w.tmr.isRunning());
        EXPECT_EQ(w.lbl.Caption(), QStringLiteral("1/1"));
        // The second print of the document replaces the first after the question.
        services.msgBoxes.clear();
        if (twice)
            services.msgBoxAnswers << platform::vbYes;
        w.cmdPDF_Click();
        EXPECT_EQ(services.msgBoxes.size(), twice ? 1u : 0u);
        const QString path = folder().file(QStringLiteral("pdf/PPD7.pdf"));
        ASSERT_TRUE(QFile::exists(path));
        const QString text = pdfWords(path);
        for (const char *want : {"PŘÍJMOVÝ POKLADNÍ DOKLAD", "Vlastní firma s.r.o.", "Ze dne 3.2.2024",
                                 "Číslo dokladu 7", "Přijato od Odběratel a.s.", "IČ 12345678", "Účel platby Úhrada faktury FV-1",
                                 "Částka v Kč 1210,00 Kč", "Základ daně 1000,33 Kč", "Daň 210,07 Kč",
                                 "Cena s daní 1210,40 Kč", "Haléřové vyrovnání -0,40 Kč", "Zapsáno v OR C 1",
                                 "Dne: 3.2.2024"}) {
            EXPECT_EQ(text.count(QString::fromUtf8(want)), twice ? 2 : 1) << want << "\n" << text.toStdString();
        }
        EXPECT_TRUE(text.contains(modMain::AmountInWords(1210, QStringLiteral("Kč")).trimmed()));
        const QString png = pngOf(path, 1, 60, folder().file(twice ? QStringLiteral("twice") : QStringLiteral("once")));
        EXPECT_TRUE(QFile::exists(png));
        w.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
