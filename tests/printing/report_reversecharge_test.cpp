#include "report_fixture.h"

using namespace reporttest;

class ReverseCharge : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        exec(QStringLiteral("Delete From F_Majitel1"));
        exec(QStringLiteral("Insert Into F_Majitel1 (Dic) Values ('CZ123')"));
    }
    // A reverse-charge invoice issued on the day, its tax point the same day.
    void invoice(int inter, const char *smer, const char *dic, const char *nazev, const char *mena, const char *code,
                 double kc, const char *issued, const char *more = "")
    {
        add({inter, smer, "F", "1", nazev, mena, kc, 0, 0, 0, issued});
        exec(QStringLiteral("Update F_VyfA Set PDP = True, DIC = %1, KodPDP = %2%3 Where Inter = %4")
                 .arg(lit(dic), QString::fromLatin1(code), QString::fromUtf8(more))
                 .arg(inter));
    }
    void lineOf(int inter, int radek, double qty)
    {
        exec(QStringLiteral("Insert Into F_VyfB (Inter, Radek, Mnozstvi) Values (%1, %2, %3)").arg(inter).arg(radek).arg(qty));
    }
    bool statement(const char *smer, PrintDeviceKind kind = deviceKindPdf)
    {
        f->cParam1 = QStringLiteral("1.3.2024");
        f->cParam2 = QStringLiteral("31.3.2024");
        f->cParam3 = QString::fromLatin1(smer);
        return render(20, QString(), kind, QStringLiteral("Výkaz"));
    }
};

TEST_F(ReverseCharge, GroupsByCurrencyAndCodeInBothDirections)
{
    {
        Batch batch(*ws);
        invoice(1, "V", "CZ1", "Beta", "Kč", "1", 1000, "#3/31/2024#");
        lineOf(1, 1, 2);
        lineOf(1, 2, 3);
        invoice(2, "V", "CZ0", "Beta", "Kč", "1", 500, "#3/1/2024#");  // no lines: no extent
        invoice(3, "V", "CZ3", "Alfa", "Kč", "4", 200, "#3/2/2024#");
        lineOf(3, 1, 7);
        invoice(4, "V", "CZ4", "Delta", "EUR", "1", 50, "#3/20/2024#");
        invoice(5, "V", "CZ5", "Late", "Kč", "1", 9, "#4/1/2024#");
        invoice(6, "V", "CZ6", "Advance", "Kč", "1", 9, "#3/5/2024#", ", DruhFa = 'Z'");
        invoice(7, "P", "CZ7", "Gama", "Kč", "1", 30, "#3/5/2024#");
        invoice(8, "V", "CZ8", "Plain", "Kč", "1", 9, "#3/5/2024#", ", PDP = False");
        // Without a code it is a group of its own, with its row.
        invoice(9, "V", "CZ9", "Eta", "Kč", "Null", 70, "#3/6/2024#");
    }
    const QString caption = QStringLiteral("DIČ odběratele | Název firmy | DUZP | Základ daně | Rozsah plnění");
    const QStringList foot = {QStringLiteral("1"), QStringLiteral("Zuq software | www.tarvolin.cz")};
    ASSERT_TRUE(statement("V"));
    EXPECT_EQ(printed(), (QStringList{QStringLiteral("Výkaz"), QStringLiteral("DIČ dodavatele:  CZ123"),
                                      QStringLiteral("Měna: EUR | Kód plnění: 1"), caption,
                                      QStringLiteral("CZ4 | Delta | 20.3.2024 | 50,00"), QStringLiteral("Celkem v EUR | 50,00"),
                                      QStringLiteral("Měna: Kč | Kód plnění:"), caption,
                                      QStringLiteral("CZ9 | Eta | 6.3.2024 | 70,00"), QStringLiteral("Celkem v Kč | 70,00"),
                                      QStringLiteral("Měna: Kč | Kód plnění: 1"), caption,
                                      QStringLiteral("CZ0 | Beta | 1.3.2024 | 500,00"),
                                      QStringLiteral("CZ1 | Beta | 31.3.2024 | 1000,00 | 5,00"),
                                      QStringLiteral("Celkem v Kč | 1500,00"), QStringLiteral("Měna: Kč | Kód plnění: 4"),
                                      QStringLiteral("DIČ odběratele | Název firmy | DUZP | Základ daně"),
                                      QStringLiteral("CZ3 | Alfa | 2.3.2024 | 200,00"), QStringLiteral("Celkem v Kč | 200,00")} +
                         foot));
    ASSERT_TRUE(statement("P"));
    EXPECT_EQ(printed(), (QStringList{QStringLiteral("Výkaz"), QStringLiteral("DIČ příjemce:  CZ123"),
                                      QStringLiteral("Měna: Kč | Kód plnění: 1"),
                                      QStringLiteral("DIČ poskytovatele | Název firmy | DUZP | Základ daně | Rozsah plnění"),
                                      QStringLiteral("CZ7 | Gama | 5.3.2024 | 30,00"), QStringLiteral("Celkem v Kč | 30,00")} +
                         foot));
}

TEST_F(ReverseCharge, ContinuationPagesRepeatTheGroupsCaptionsAtTheRows)
{
    for (const char *code : {"1", "4"}) {
        SCOPED_TRACE(code);
        exec(QStringLiteral("Delete From F_VyfA"));
        {
            Batch batch(*ws);
            for (int i = 1; i <= 60; ++i)
                invoice(i, "V", qPrintable(QStringLiteral("CZ%1").arg(i, 2, 10, QLatin1Char('0'))), "Firma", "Kč", code, 10,
                        "#3/4/2024#");
        }
        ASSERT_TRUE(statement("V", deviceKindPrinter));
        ASSERT_EQ(pages(), 2);
        const QStringList second = printed(1);
        const bool four = QLatin1String(code) == QLatin1String("4");
        EXPECT_EQ(second[0], QStringLiteral("Výkaz"));
        EXPECT_EQ(second[1], four ? QStringLiteral("DIČ odběratele | Název firmy | DUZP | Základ daně")
                                  : QStringLiteral("DIČ odběratele | Název firmy | DUZP | Základ daně | Rozsah plnění"));
        // The captions stand where the rows' columns are.
        EXPECT_TRUE(line(QStringLiteral("DUZP"), 1).startsWith(QLatin1String("120.00,8.00 ")));
        EXPECT_TRUE(second[2].startsWith(QStringLiteral("CZ")) && second[2].endsWith(QStringLiteral("| 10,00")));
        EXPECT_FALSE(second.join(QLatin1Char('\n')).contains(QStringLiteral("Měna:")));
        EXPECT_EQ(printed().filter(QRegularExpression(QStringLiteral("^CZ\\d\\d "))).size(), 60);
        EXPECT_TRUE(second.contains(QStringLiteral("Celkem v Kč | 600,00")));
    }
}

TEST_F(ReverseCharge, AGroupThatWouldStartNearTheFootStartsOnTheNextPage)
{
    {
        Batch batch(*ws);
        for (int i = 1; i <= 45; ++i)
            invoice(i, "V", "CZ1", "Firma", "Kč", "1", 10, "#3/4/2024#");
        invoice(46, "V", "CZ2", "Druhá", "Kč", "2", 20, "#3/4/2024#");
    }
    ASSERT_TRUE(statement("V", deviceKindPrinter));
    ASSERT_EQ(pages(), 2);
    EXPECT_TRUE(printed(0).contains(QStringLiteral("Celkem v Kč | 450,00")));
    const QStringList second = printed(1);
    EXPECT_EQ(second.mid(0, 4), (QStringList{QStringLiteral("Výkaz"), QStringLiteral("Měna: Kč | Kód plnění: 2"),
                                             QStringLiteral("DIČ odběratele | Název firmy | DUZP | Základ daně | Rozsah plnění"),
                                             QStringLiteral("CZ2 | Druhá | 4.3.2024 | 20,00")}));
}
