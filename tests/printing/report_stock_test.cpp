#include "report_fixture.h"

#include <QFile>

using namespace reporttest;

class StockDocumentPrint : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        exec(QStringLiteral("INSERT INTO M_Cenik (Ident, Nazev, MJ) VALUES ('A', 'Šroub M8', 'ks')"));
    }
    void document(int inter, const char *pv, int lines)
    {
        Batch batch(*ws);
        exec(QStringLiteral("INSERT INTO M_PohybA (Inter, Doklad, Datum, PV, ICO, Faktura, Cena, Pozn) VALUES (%1, 12, "
                            "#3/4/2024#, '%2', '[[9]]', 'DL-5', 1234.5, 'Dodávka na sklad')")
                 .arg(inter)
                 .arg(QLatin1String(pv)));
        for (int i = 1; i <= lines; ++i)
            exec(QStringLiteral("INSERT INTO M_PohybB (Inter, Radek, Ident, Mnozstvi, MJ, Cena) VALUES (%1, %2, %3, "
                                "2.5, 'ks', 10)")
                     .arg(inter)
                     .arg(i)
                     .arg(i % 2 ? QStringLiteral("'A'") : QStringLiteral("'X'")));
    }
    bool print(int inter, PrintDeviceKind kind = deviceKindPdf)
    {
        f->cParam1 = inter;
        return render(13, QString(), kind, QStringLiteral("Příjemka"));
    }
};

TEST_F(StockDocumentPrint, KindsHeadsAndLines)
{
    modMain::gHomeCurrency = QStringLiteral("EUR");
    struct Case {
        const char *pv, *caption;
        bool receipt;
    };
    const Case cases[] = {{"P", "Příjemka", true}, {"V", "Výdejka", false}, {"C", "Přecenení skladu", false},
                          {"I", "Inventura skladu", false}, {"H", "Haléřové vyrovnání", false}, {"Z", "", false}};
    int inter = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pv);
        document(++inter, c.pv, 2);
        ASSERT_TRUE(print(inter));
        const QStringList w = words();
        QStringList head = {QStringLiteral("Doklad 12"), QStringLiteral("Datum"), QStringLiteral("04.03.2024"),
                            QStringLiteral("Celková cena"), QStringLiteral("1234,50 EUR")};
        if (*c.caption)
            head.prepend(QString::fromUtf8(c.caption));
        if (c.receipt)
            head << QStringLiteral("IČ") << QStringLiteral("Bez IČ") << QStringLiteral("Faktura") << QStringLiteral("DL-5");
        head << QStringLiteral("Dodávka na sklad") << QStringLiteral("Kód") << QStringLiteral("Popis")
             << QStringLiteral("Množství") << QStringLiteral("MJ") << QStringLiteral("Cena [EUR]")
             // An item without a price-list row has no name.
             << QStringLiteral("A") << QStringLiteral("Šroub M8") << QStringLiteral("2,50") << QStringLiteral("ks")
             << QStringLiteral("10,00") << QStringLiteral("X") << QStringLiteral("2,50") << QStringLiteral("ks")
             << QStringLiteral("10,00") << QStringLiteral("1") << QStringLiteral("Zuq software")
             << QStringLiteral("www.tarvolin.cz");
        EXPECT_EQ(w, head);
        if (c.receipt) {
            EXPECT_EQ(line(QStringLiteral("Bez IČ")), QStringLiteral("105.00,10.00 \"Bez IČ\" align 0 bold"));
            EXPECT_EQ(line(QStringLiteral("Doklad 12")), QStringLiteral("195.00,0.00 \"Doklad 12\" align 1"));
        }
    }
}

TEST_F(StockDocumentPrint, PagesRepeatTheTitleAndTheColumns)
{
    // On the printer the 75th line ends below 265 mm.
    for (int lines : {0, 75, 76}) {
        SCOPED_TRACE(lines);
        document(lines + 1, "P", lines);
        ASSERT_TRUE(print(lines + 1, deviceKindPrinter));
        EXPECT_EQ(pages(), lines > 75 ? 2 : 1);
        EXPECT_EQ(words(0).count(QStringLiteral("ks")), std::min(lines, 75));
        for (int p = 0; p < pages(); ++p) {
            EXPECT_EQ(words(p).count(QStringLiteral("Příjemka")), 1);
            EXPECT_EQ(words(p).count(QStringLiteral("Kód")), 1);
            EXPECT_EQ(words(p).count(QString::number(p + 1)), 1);
        }
        if (pages() == 2) {
            EXPECT_EQ(words(1).count(QStringLiteral("ks")), 1);
            EXPECT_EQ(words(1).count(QStringLiteral("Datum")), 0);
        }
    }
}

// The stock lists (11, 15, 12) and a document of the archive (16), which no window asks
// for, printed through the report entry point to PDF as the preview's button makes it.
TEST_F(StockDocumentPrint, StockListsAndAnArchivedDocumentToPdf)
{
    document(1, "P", 2);
    exec(QStringLiteral("INSERT INTO M_PohybA (Inter, Doklad, Datum, PV, Cena, Pozn) VALUES (2, 13, #3/5/2024#, 'V', "
                        "99.5, 'Výdej do výroby')"));
    exec(QStringLiteral("INSERT INTO M_SkladA (Ident, ZasobaMJ, ZasobaKC, CenaPr, ZbyvaVydatMJ, Prijem, Vydej) VALUES "
                        "('A', 4, 40.4, 10.1, 1, #3/4/2024#, #3/5/2024#)"));
    exec(QStringLiteral("INSERT INTO M_SkladA (Ident, ZasobaMJ, ZasobaKC, CenaPr) VALUES ('B', 2, 20, 10)"));
    // The head table of the archive, as an old data file has it.
    exec(QStringLiteral("SELECT * INTO A_PohybA FROM M_PohybA WHERE Inter=1"));
    exec(QStringLiteral("UPDATE A_PohybA SET Doklad=7, Pozn='Archivní příjemka'"));
    const QString joined = QStringLiteral("Select m_sklada.*, m_cenik.nazev, m_cenik.mj From m_sklada left outer join "
                                          "m_cenik on m_sklada.ident=m_cenik.ident Order By m_sklada.ident");
    const QString day = platform::appClock().today().toString(QStringLiteral("yyyy-MM-dd"));
    struct Case {
        quint8 type;
        QString sql, title, file;
        QStringList lines, absent;
    };
    const Case cases[] = {
        {11, QStringLiteral("Select * From M_PohybA Where PV='P' Order By Doklad"), QStringLiteral("Příjemky"),
         QStringLiteral("Příjemky ") + day,
         {QStringLiteral("Doklad Datum P/V IČ Faktura Celk.cena Poznámka"),
          QStringLiteral("12 04.03.2024 P Bez IČ DL-5 1234,50 Dodávka na sklad"), QStringLiteral("Celkem 1234,50")},
         {QStringLiteral("Výdej do výroby")}},
        {15, QStringLiteral("Select * From M_PohybA Order By Doklad"), QStringLiteral("Pohyby skladu"),
         QStringLiteral("Pohyby skladu ") + day,
         {QStringLiteral("12 04.03.2024 P Bez IČ DL-5 1234,50 Dodávka na sklad"),
          QStringLiteral("13 05.03.2024 V 99,50 Výdej do výroby"), QStringLiteral("Celkem 1334,00")},
         {}},
        {12, joined, QStringLiteral("Stav skladu"), QStringLiteral("Stav skladu ") + day,
         {QStringLiteral("Kód Název MJ Zásoba [MJ] Zb.vydat [MJ] Prům.cena Zásoba Dat.příjmu Dat.výdeje"),
          QStringLiteral("A Šroub M8 ks 4,00 1,00 10,10 40,40 04.03.2024 05.03.2024"), QStringLiteral("B 2,00 10,00 20,00"),
          QStringLiteral("Celkem 60,40")},
         {}},
        // Without the price list the name and unit are left out, captions and all.
        {12, QStringLiteral("Select * From M_SkladA Where Ident='A'"), QStringLiteral("Stav položky"),
         QStringLiteral("Stav položky ") + day,
         {QStringLiteral("Kód Zásoba [MJ] Zb.vydat [MJ] Prům.cena Zásoba Dat.příjmu Dat.výdeje"),
          QStringLiteral("A 4,00 1,00 10,10 40,40 04.03.2024 05.03.2024"), QStringLiteral("Celkem 40,40")},
         {QStringLiteral("Název"), QStringLiteral("Šroub")}},
        {16, QString(), QStringLiteral("Příjem zboží"), QStringLiteral("Příjemka 7"),
         {QStringLiteral("Příjemka Doklad 7"), QStringLiteral("Archivní příjemka"), QStringLiteral("A Šroub M8 2,50 ks 10,00")},
         {QStringLiteral("Dodávka na sklad")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        services.msgBoxes.clear();
        frmTisk &w = frmTisk::instance();
        w.TiskSql(c.type, c.sql, c.title, c.type == 16 ? platform::Variant(1) : platform::Variant());
        ASSERT_TRUE(w.tmr.isRunning());
        w.cmdPDF_Click();
        EXPECT_TRUE(services.msgBoxes.empty());
        const QString path = folder().file(QStringLiteral("pdf/") + c.file + QStringLiteral(".pdf"));
        ASSERT_TRUE(QFile::exists(path));
        // The list reports print their title; the document its kind.
        const QStringList missing = missingPdfLines(path, (c.type == 16 ? QStringList() : QStringList{c.title}) + c.lines);
        EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
        const QString text = pdfToText(path);
        for (const QString &a : c.absent)
            EXPECT_FALSE(text.contains(a)) << a.toStdString();
        w.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    f = &frmTisk::instance();
}

// A long list breaks its pages under the report's frame; the total ends the last one.
TEST_F(StockDocumentPrint, StockListPagesAndTotal)
{
    {
        Batch batch(*ws);
        for (int i = 1; i <= 200; ++i)
            exec(QStringLiteral("INSERT INTO M_PohybA (Inter, Doklad, Datum, PV, Cena) VALUES (%1, %1, #3/4/2024#, 'V', "
                                "0.5)")
                     .arg(i));
    }
    ASSERT_TRUE(render(11, QStringLiteral("Select * From M_PohybA Order By Doklad"), deviceKindPrinter,
                       QStringLiteral("Výdejky")));
    const int n = pages();
    ASSERT_GE(n, 2);
    int rows = 0;
    for (int p = 0; p < n; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(words(p).count(QStringLiteral("Výdejky")), 1);
        EXPECT_EQ(words(p).count(QStringLiteral("Celk.cena")), 1);
        EXPECT_EQ(words(p).count(QStringLiteral("Zuq software")), 1);
        EXPECT_EQ(words(p).contains(QStringLiteral("Celkem")), p == n - 1);
        rows += int(words(p).count(QStringLiteral("0,50")));
    }
    EXPECT_EQ(rows, 200);
    EXPECT_TRUE(printed(n - 1).contains(QStringLiteral("100,00 | Celkem"))) << printed(n - 1).join(QLatin1Char('\n')).toStdString();
}
