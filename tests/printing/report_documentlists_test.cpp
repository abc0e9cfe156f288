#include "report_fixture.h"

using namespace reporttest;

TEST_F(ReportTest, CashDocumentListCellsAndCuts)
{
    exec(QStringLiteral("INSERT INTO F_PrijDoklad (Inter, Smer, Doklad, Datum, Ucel, Mena, Kc, KcDan, Faktura, ICO, DIC, "
                        "Nazev, Storno) VALUES (1, 'P', 7, #2/3/2024#, 'Úhrada faktury za servis a materiál', 'Kč', "
                        "1210.5, 210.5, 'FV2024-000123456', '12345678/12345', 'CZ1234567890', "
                        "'Odběratel s velmi dlouhým jménem', -1)"));
    exec(QStringLiteral("INSERT INTO F_PrijDoklad (Inter, Smer, Doklad, Datum, Storno) VALUES (2, 'P', 8, Null, 0)"));
    exec(QStringLiteral("INSERT INTO F_PrijDoklad (Inter, Smer, Doklad, Storno) VALUES (3, 'P', 9, Null)"));
    ASSERT_TRUE(render(10, QStringLiteral("Select * From F_PrijDoklad Order By Doklad"), deviceKindPdf,
                       QStringLiteral("Přehled příjmových dokladů")));
    EXPECT_EQ(texts().filter(QStringLiteral(",11.82 ")),
              (QStringList{
                  QStringLiteral("5.00,11.82 \"7\" align 0"),
                  QStringLiteral("15.00,11.82 \"S\" align 0"),
                  QStringLiteral("23.00,11.82 \"03.02.2024\" align 0"),
                  QStringLiteral("39.00,11.82 \"Úhrada faktury za se\" align 0"),
                  QStringLiteral("73.00,11.82 \"Kč\" align 0"),
                  QStringLiteral("93.00,11.82 \"1210,50\" align 1"),
                  QStringLiteral("108.00,11.82 \"210,50\" align 1"),
                  QStringLiteral("110.00,11.82 \"FV2024-000123456\" align 0"),
                  QStringLiteral("125.00,11.82 \"12345678/1234\" align 0"),
                  QStringLiteral("148.00,11.82 \"CZ12345678\" align 0"),
                  QStringLiteral("166.00,11.82 \"Odběratel s velmi \" align 0"),
              }));
    // Not cancelled, or no flag: nothing under "Stav"; a Null amount or date: an empty cell.
    for (const char *y : {",14.64 ", ",17.47 "}) {
        const QStringList row = texts().filter(QLatin1String(y));
        ASSERT_EQ(row.size(), 11);
        for (int i = 1; i < row.size(); ++i) {
            EXPECT_TRUE(row[i].contains(QStringLiteral("\"\""))) << row[i].toStdString();
        }
    }
    EXPECT_EQ(words().mid(words().size() - 3),
              (QStringList{QStringLiteral("1"), QStringLiteral("Zuq software"), QStringLiteral("www.tarvolin.cz")}));
}

TEST_F(ReportTest, PaymentOrderListAccountsAndCuts)
{
    struct Case {
        const char *prefix, *account, *bank, *printed;
    };
    const Case cases[] = {
        {"19", "123456", "800", "0019-0000123456/0800"},
        {"  ", "2000145399", "0800", "2000145399/0800"},
        {nullptr, "123", "5500", "0000000123/5500"},
        {"123456", "12-34", "0100", "123456-12-34/0100"},
    };
    int inter = 0;
    for (const Case &c : cases)
        exec(QStringLiteral("INSERT INTO F_PrikazA (Inter, PredUcet, Ucet, KodB, Kc, DNaKdy, Pozn, Banka) VALUES "
                            "(%1, %2, %3, %4, 100, #5/6/2024#, 'Platby dodavatelům za duben a květen roku 2024', "
                            "'Československá obchodní banka, a.s. Brno')")
                 .arg(++inter)
                 .arg(lit(c.prefix), lit(c.account), lit(c.bank)));
    exec(QStringLiteral("INSERT INTO F_PrikazA (Inter, Ucet, KodB, Kc) VALUES (9, '1', '0100', Null)"));
    ASSERT_TRUE(render(17, QStringLiteral("Select * From F_PrikazA Order By Inter"), deviceKindPdf,
                       QStringLiteral("Přehled příkazů k úhradě")));
    for (const Case &c : cases) {
        EXPECT_NE(line(QString::fromUtf8(c.printed)), QStringLiteral("-")) << c.printed;
    }
    EXPECT_TRUE(line(QStringLiteral("0019-0000123456/0800")).startsWith(QStringLiteral("140.00,")));
    // 62 and 52 mm of 1.6 mm characters: neither runs into the next column or off the page.
    EXPECT_NE(line(QStringLiteral("Platby dodavatelům za duben a květen r")), QStringLiteral("-"));
    EXPECT_NE(line(QStringLiteral("Československá obchodní banka, a")), QStringLiteral("-"));
    EXPECT_NE(line(QStringLiteral("06.05.2024")), QStringLiteral("-"));
    const QStringList last = texts().filter(QStringLiteral(",23.11 "));
    ASSERT_EQ(last.size(), 5);
    EXPECT_EQ(last[1], QStringLiteral("90.00,23.11 \"\" align 1"));
}

TEST_F(ReportTest, BankStatementListPagesAt265)
{
    struct Case {
        int rows, pages;
    };
    for (const Case &c : {Case{0, 1}, Case{1, 1}, Case{78, 1}, Case{200, 3}}) {
        SCOPED_TRACE(c.rows);
        {
            Batch batch(*ws);
            exec(QStringLiteral("Delete From F_VypisA"));
            for (int i = 1; i <= c.rows; ++i)
                exec(QStringLiteral("INSERT INTO F_VypisA (Inter, Rok, CVypisu, DVypisu, Ucet, Nazev, DSZustatku, "
                                    "SZustatek, Kredit, Debet, NZustatek) VALUES (%1, 2024, %1, #1/31/2024#, "
                                    "'123456789/0800', 'Firma s dlouhým jmén', #12/31/2023#, 1000, 250.5, 50, "
                                    "1200.5)")
                         .arg(i));
        }
        ASSERT_TRUE(render(21, QStringLiteral("Select * From F_VypisA Order By Inter"), deviceKindPrinter,
                           QStringLiteral("Přehled bankovních výpisů")));
        EXPECT_EQ(pages(), c.pages);
        // A page is full once the line under a row passes 265 mm: 79 or 80 rows of 3.2 mm.
        const int first = int(words(0).count(QStringLiteral("1200,50")));
        if (c.rows < 79) {
            EXPECT_EQ(first, c.rows);
        }
        else
            EXPECT_TRUE(first == 79 || first == 80) << first;
        // No foot under an empty list; every other page ends with its number.
        EXPECT_EQ(words().count(QStringLiteral("Zuq software")), c.rows ? c.pages : 0);
        for (int p = 0; p < pages(); ++p) {
            EXPECT_EQ(words(p).count(QStringLiteral("Zkrácený název")), 1);
        }
        if (c.rows) {
            EXPECT_NE(line(QStringLiteral("Firma s dlouhým")), QStringLiteral("-"));
        }
    }
}

TEST_F(ReportTest, InvoiceBookInLandscapeWithItsTotals)
{
    add({1, "V", "FV-1", "[[4]]", "Odběratel se jménem delším než jeho sloupec", "EUR", 121, 21, 0, 100});
    add({2, "V", "FV-2", "12345678", "Beta", "Kč", 1000, 0, 0, 0});
    exec(QStringLiteral("Update F_VyfA Set DUhraz = #4/2/2024#, FUhrady = 'převodem na účet v bance' Where Inter=1"));
    exec(QStringLiteral("Update F_VyfA Set Kc = Null Where Inter=2"));
    ASSERT_TRUE(render(19, QStringLiteral("Select * From f_vyfa Order By Inter"), deviceKindPdf,
                       QStringLiteral("Kniha faktur")));
    EXPECT_EQ(line(QStringLiteral("Kniha faktur")), QStringLiteral("140.00,0.00 \"Kniha faktur\" align 2"));
    EXPECT_TRUE(dev->log.contains(QStringLiteral("line 5.00,11.50 280.00,11.50 width 0.50 style 0")));
    EXPECT_EQ(texts().filter(QStringLiteral(",11.82 ")),
              (QStringList{
                  QStringLiteral("5.00,11.82 \"FV-1\" align 0"),
                  QStringLiteral("21.00,11.82 \"2024\" align 0"),
                  QStringLiteral("30.00,11.82 \"Odběratel se jménem delším než \" align 0"),
                  QStringLiteral("82.00,11.82 \"Bez IČ\" align 0"),
                  QStringLiteral("105.00,11.82 \"10.03.2024\" align 0"),
                  QStringLiteral("123.00,11.82 \"24.03.2024\" align 0"),
                  QStringLiteral("141.00,11.82 \"10.03.2024\" align 0"),
                  QStringLiteral("159.00,11.82 \"02.04.2024\" align 0"),
                  QStringLiteral("182.00,11.82 \"převodem na účet v banc\" align 0"),
                  QStringLiteral("233.00,11.82 \"121,00\" align 1"),
                  QStringLiteral("251.00,11.82 \"21,00\" align 1"),
                  QStringLiteral("271.00,11.82 \"21,00\" align 1"),
                  QStringLiteral("273.00,11.82 \"EUR\" align 0"),
              }));
    // A Null amount prints 0,00 and the report goes on; totals in order of first occurrence.
    EXPECT_EQ(words().mid(words().indexOf(QStringLiteral("Beta")) + 1),
              (QStringList{QStringLiteral("12345678"), QStringLiteral("10.03.2024"), QStringLiteral("24.03.2024"),
                           QStringLiteral("10.03.2024"), QStringLiteral("0,00"), QStringLiteral("0,00"),
                           QStringLiteral("0,00"), QStringLiteral("Kč"), QStringLiteral("121,00"),
                           QStringLiteral("21,00"), QStringLiteral("21,00"), QStringLiteral("EUR"),
                           QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("0,00"),
                           QStringLiteral("Kč"), QStringLiteral("1"), QStringLiteral("Zuq software"),
                           QStringLiteral("www.tarvolin.cz")}));
    EXPECT_EQ(line(QStringLiteral("1")), QStringLiteral("140.00,188.00 \"1\" align 2"));
    EXPECT_EQ(line(QStringLiteral("www.tarvolin.cz")), QStringLiteral("280.00,191.00 \"www.tarvolin.cz\" align 1"));
    EXPECT_TRUE(dev->log.contains(QStringLiteral("line 143.00,190.00 280.00,190.00 width 0.50 style 0")));
    EXPECT_EQ(dev->log.filter(QStringLiteral("line 215.00,")).size(), 1);
}

TEST_F(ReportTest, InvoiceBookKeepsTheLastInvoiceWithTheTotalsAt185)
{
    {
        Batch batch(*ws);
        for (int i = 1; i <= 54; ++i)
            add({i, "V", "K"});
    }
    for (bool totals : {true, false}) {
        SCOPED_TRACE(totals);
        f->mnuSoucty.setChecked(totals);
        ASSERT_TRUE(render(19, QStringLiteral("Select * From f_vyfa Order By Inter"), deviceKindPrinter,
                           QStringLiteral("Kniha faktur")));
        EXPECT_EQ(pages(), totals ? 2 : 1);
        EXPECT_EQ(words(0).count(QStringLiteral("K")), totals ? 53 : 54);
        EXPECT_EQ(words().count(QStringLiteral("5400,00")), totals ? 2 : 0);
    }
    f->mnuSoucty.setChecked(true);
}

TEST_F(ReportTest, HaulageStatementRowPerJobWithFirstTextLines)
{
    add({1, "V", "F1", "1", "A", "Kč", 1210, 210});
    add({2, "V", "F2", "2", "B", "EUR", 100, 0});
    exec(QStringLiteral("Update F_VyfA Set ObjZak = 'OBJ-2', Text1 = 'Praha, sklad 3' & Chr(13) & Chr(10) & 'rampa 2', "
                        "Text2 = Chr(13) & Chr(10) & 'Brno' Where Inter=1"));
    exec(QStringLiteral("Update F_VyfA Set ObjZak = 'OBJ-1', Text1 = 'Nakládka u odesílatele v areálu závodu' "
                        "Where Inter=2"));
    exec(QStringLiteral("INSERT INTO F_ObjA (Inter, Strana, Obj, Prijeti, Termin) VALUES (10, 0, 'Z1', #3/1/2024#, "
                        "#3/2/2024#)"));
    exec(QStringLiteral("INSERT INTO F_ObjA (Inter, Strana, Obj, Prijeti, Termin) VALUES (11, 0, 'Z2', #3/5/2024#, "
                        "#3/6/2024#)"));
    exec(QStringLiteral("INSERT INTO S_Vazby (Vyf, Zak) VALUES (1, 11)"));
    exec(QStringLiteral("INSERT INTO S_Vazby (Vyf, Zak) VALUES (1, 10)"));
    ASSERT_TRUE(render(18, QStringLiteral("Select a.inter From f_vyfa a Where smer='V'"), deviceKindPdf,
                       QStringLiteral("Výkaz fakturace")));
    const QStringList w = words();
    const QStringList want = {
        QStringLiteral("Výkaz fakturace"), QStringLiteral("Č.obj.zákazníka"), QStringLiteral("Dat.nakládky"),
        QStringLiteral("Dat.vykládky"), QStringLiteral("Nakládka"), QStringLiteral("Vykládka"),
        QStringLiteral("Cena bez Dph"), QStringLiteral("Cena s Dph"), QStringLiteral("Měna"),
        // 37 mm of 1.6 mm characters.
        QStringLiteral("OBJ-1"), QStringLiteral("Nakládka u odesílatele "), QStringLiteral("100,00"),
        QStringLiteral("100,00"), QStringLiteral("EUR"),
        QStringLiteral("OBJ-2"), QStringLiteral("01.03.2024"), QStringLiteral("02.03.2024"),
        QStringLiteral("Praha, sklad 3"), QStringLiteral("1000,00"), QStringLiteral("1210,00"), QStringLiteral("Kč"),
        QStringLiteral("OBJ-2"), QStringLiteral("05.03.2024"), QStringLiteral("06.03.2024"),
        QStringLiteral("Praha, sklad 3"), QStringLiteral("1000,00"), QStringLiteral("1210,00"), QStringLiteral("Kč"),
        QStringLiteral("100,00"), QStringLiteral("100,00"), QStringLiteral("EUR"), QStringLiteral("2000,00"),
        QStringLiteral("2420,00"), QStringLiteral("Kč"), QStringLiteral("1"), QStringLiteral("Zuq software"),
        QStringLiteral("www.tarvolin.cz")};
    EXPECT_EQ(w, want);
    EXPECT_EQ(dev->log.filter(QStringLiteral("line 147.00,")).size(), 1);
}
