#include "report_fixture.h"

using namespace reporttest;

class Stocktaking : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        Batch batch(*ws);
        exec(QStringLiteral("INSERT INTO M_Cenik (Ident, Nazev, MJ) VALUES ('A', 'Šroub M8 s velmi dlouhým názvem do dílny', 'ks')"));
        exec(QStringLiteral("INSERT INTO M_Cenik (Ident, Nazev, MJ) VALUES ('B', 'Matka', 'ks')"));
        stock("A", 10, 100, 10);
        stock("B", 5, 50, 10);  // not counted
        stock("C", 0, 0, 7);    // no stock, no name
        stock("D", 4, 40, 10);
        stock("E", 1, 20, 20);
        counted("A", 8, -2, 80, -20, 10);
        counted("D", 4, 0, 40, 0, 10);  // counted at its book quantity
        counted("E", 3, 2, 60, 40, 20);
    }
    void stock(const char *ident, double mj, double kc, double price)
    {
        exec(QStringLiteral("INSERT INTO M_SkladA (Ident, ZasobaMJ, ZasobaKC, CenaPr) VALUES ('%1', %2, %3, %4)")
                 .arg(QLatin1String(ident))
                 .arg(mj)
                 .arg(kc)
                 .arg(price));
    }
    void counted(const char *ident, double mj, double diffMj, double kc, double diffKc, double price)
    {
        exec(QStringLiteral("INSERT INTO M_Inventura (Ident, ZasobaMJ, InvRozdilMJ, ZasobaKC, InvRozdilKC, Cena) VALUES "
                            "('%1', %2, %3, %4, %5, %6)")
                 .arg(QLatin1String(ident))
                 .arg(mj)
                 .arg(diffMj)
                 .arg(kc)
                 .arg(diffKc)
                 .arg(price));
    }
    bool print(int variant, PrintDeviceKind kind = deviceKindPdf)
    {
        f->cParam1 = platform::Variant();
        f->cParam2 = variant;
        return render(14, QString(), kind, QString());
    }
};

TEST_F(Stocktaking, BothVariantsWithTheirSummary)
{
    modMain::gHomeCurrency = QStringLiteral("EUR");
    const QString captions = QStringLiteral("Kód | Název | Fyz.stav [mj] | Úč.stav [mj] | Inv.rozdíl [mj] | Fyz.stav[EUR] | "
                                            "Úč.stav[EUR] | Inv.rozdíl[EUR] | Cena/MJ[EUR]");
    const QStringList rowE = {QStringLiteral("E | 3,00 | 1,00 | 2,00 | 60,00 | 20,00 | 40,00 | 20,00")};
    struct Case {
        int variant;
        QStringList lines;
    };
    const Case cases[] = {
        {0,
         {QStringLiteral("Inventura skladu - všechny položky skladu"), captions,
          QStringLiteral("A | Šroub M8 s velmi dlouhým.. | 8,00 | 10,00 | -2,00 | 80,00 | 100,00 | -20,00 | 10,00"),
          QStringLiteral("B | Matka | 5,00 | 5,00 | 0,00 | 50,00 | 50,00 | 0,00 | 10,00"),
          QStringLiteral("C | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 7,00"),
          QStringLiteral("D | 4,00 | 4,00 | 0,00 | 40,00 | 40,00 | 0,00 | 10,00"), rowE[0],
          // The items without a count stand in both totals with their stock.
          QStringLiteral("Fyzický stav | 230,00 EUR"), QStringLiteral("Účetní stav | 210,00 EUR"),
          QStringLiteral("Přebytek: | 40,00 EUR"), QStringLiteral("Škoda: | -20,00 EUR"), QStringLiteral("Celkem: | 20,00 EUR")}},
        {1,
         {QStringLiteral("Inventura skladu - pouze inventarizované položky"), captions,
          QStringLiteral("A | Šroub M8 s velmi dlouhým.. | 8,00 | 10,00 | -2,00 | 80,00 | 100,00 | -20,00 | 10,00"), rowE[0],
          QStringLiteral("Fyzický stav | 140,00 EUR"), QStringLiteral("Účetní stav | 120,00 EUR"),
          QStringLiteral("Přebytek: | 40,00 EUR"), QStringLiteral("Škoda: | -20,00 EUR"), QStringLiteral("Celkem: | 20,00 EUR")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.variant);
        ASSERT_TRUE(print(c.variant));
        const QStringList all = printed();
        EXPECT_EQ(all.mid(0, all.size() - 4), c.lines);
        EXPECT_EQ(all.mid(all.size() - 4),
                  (QStringList{QStringLiteral("Inventuru provedl: ") + QString(83, QLatin1Char('.')),
                               QStringLiteral("Dne: ") + QString(41, QLatin1Char('.')), QStringLiteral("1"),
                               QStringLiteral("Zuq software | www.tarvolin.cz")}));
        EXPECT_EQ(dev->log.filter(QRegularExpression(QStringLiteral("^box 148.00,"))).size(), 1);
    }
    // Nothing counted: the head, zero sums and the signatures on one page.
    exec(QStringLiteral("Delete From M_Inventura"));
    ASSERT_TRUE(print(1));
    EXPECT_EQ(pages(), 1);
    EXPECT_TRUE(printed().contains(QStringLiteral("Celkem: | 0,00 EUR")));
}

TEST_F(Stocktaking, ASummaryBelow220GoesToANewPage)
{
    // On the printer the rows end at 218.5 mm with 64 of them and at 221.7 with 65.
    exec(QStringLiteral("Delete From M_Inventura"));
    for (int rows : {64, 65}) {
        SCOPED_TRACE(rows);
        {
            Batch batch(*ws);
            exec(QStringLiteral("Delete From M_SkladA"));
            for (int i = 0; i < rows; ++i)
                stock(qPrintable(QStringLiteral("X%1").arg(i, 3, 10, QLatin1Char('0'))), 1, 1, 1);
        }
        ASSERT_TRUE(print(0, deviceKindPrinter));
        ASSERT_EQ(pages(), rows == 64 ? 1 : 2);
        const QStringList last = printed(pages() - 1);
        EXPECT_TRUE(last.contains(QStringLiteral("Fyzický stav | %1,00 Kč").arg(rows)));
        if (rows == 65) {
            EXPECT_EQ(last[0], QStringLiteral("Inventura skladu - všechny položky skladu"));
            EXPECT_TRUE(last[1].startsWith(QStringLiteral("Kód | Název")));
            EXPECT_EQ(last[2], QStringLiteral("Fyzický stav | 65,00 Kč"));
            EXPECT_EQ(printed(0).count(QStringLiteral("1")), 1);
        }
    }
}
