#include "report_fixture.h"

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
