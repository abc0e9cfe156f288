#include "report_fixture.h"

#include "platform/forms/modaldriver.h"

#include <QFile>

using namespace reporttest;

class Analyses : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        services.now = QDateTime(QDate(2024, 4, 20), QTime(9, 0));
    }
    void set(int inter, const QString &assignments)
    {
        exec(QStringLiteral("Update F_VyfA Set ") + assignments + QStringLiteral(" Where Inter = %1").arg(inter));
    }
    void order(int inter, int strana, const char *obj, const char *ico, const char *nazev, const char *mena, double kc,
               double dan, const char *prijeti)
    {
        exec(QStringLiteral("INSERT INTO F_ObjA (Inter, Obj, Rok, ICO, Nazev, Mena, Kc, KcDan, Prijeti, Termin, Strana) "
                            "VALUES (%1, %2, 2024, %3, %4, %5, %6, %7, %8, %8, %9)")
                 .arg(inter)
                 .arg(lit(obj), lit(ico), lit(nazev), lit(mena))
                 .arg(kc)
                 .arg(dan)
                 .arg(QString::fromUtf8(prijeti))
                 .arg(strana));
    }
    void itemLine(const char *table, int inter, int radek, const char *ident, double qty, double kc, double dan,
              double purchase = 0)
    {
        const bool invoice = QLatin1String(table) == QLatin1String("F_VyfB");
        exec(QStringLiteral("INSERT INTO %1 (Inter, Radek, Ident, Mnozstvi, Kc, KcDan%2) VALUES (%3, %4, %5, %6, %7, %8%9)")
                 .arg(QLatin1String(table), invoice ? QStringLiteral(", NakupniCena") : QString())
                 .arg(inter)
                 .arg(radek)
                 .arg(lit(ident))
                 .arg(qty)
                 .arg(kc)
                 .arg(dan)
                 .arg(invoice ? QStringLiteral(", %1").arg(purchase) : QString()));
    }
    // The report of the type for March 2024 as the analysis dialog asks for it.
    bool analyse(quint8 type, const char *code, bool detail = false, PrintDeviceKind kind = deviceKindPdf)
    {
        f->cParam1 = QStringLiteral("1.3.2024");
        f->cParam2 = QStringLiteral("31.3.2024");
        f->cParam3 = detail;
        f->cParam4 = QString::fromLatin1(code);
        return render(type, QString(), kind, QStringLiteral("Rozbor"));
    }
};

class Turnover : public Analyses {
protected:
    void SetUp() override
    {
        Analyses::SetUp();
        Batch batch(*ws);
        // Open and unpaid, due 36 days before today.
        add({1, "V", "F1", "111", "Alfa", "Kč", 100, 21, 0, 0, "#3/1/2024#", "#3/15/2024#"});
        add({2, "V", "F2", "111", "Alfa", "Kč", 200, 42, 0, 200, "#3/31/2024#", "#4/10/2024#"});  // paid
        // The same company under another name; not due yet.
        add({3, "V", "F3", "111", "Alfa a.s.", "Kč", 50, 10, 0, 0, "#3/15/2024#", "#4/25/2024#"});
        // Paid in part, six days late.
        add({4, "V", "F4", "[[5]]", "Beta", "EUR", 10, 0, 0, 5, "#3/20/2024#", "#3/30/2024#"});
        set(4, QStringLiteral("DUhraz = #4/5/2024#"));
        add({5, "V", "F5", "111", "Alfa", "Kč", 1000, 0, 0, 0, "#3/5/2024#"});
        set(5, QStringLiteral("DruhFa = 'Z'"));
        add({6, "V", "F6", "111", "Alfa", "Kč", 1000, 0, 0, 0, "#3/5/2024#"});
        set(6, QStringLiteral("DruhFa = 'D'"));
        add({7, "V", "F7", "111", "Alfa", "Kč", 1000, 0, 0, 0, "#4/1/2024#"});
        add({8, "V", "F8", "111", "Alfa", "Kč", 1000, 0, 0, 0, "#2/29/2024#"});
        add({9, "P", "P1", "111", "Alfa", "Kč", 300, 63, 0, 0, "#3/2/2024#", "#3/16/2024#"});
        // Open but paid before it was due: no delay.
        add({10, "V", "F9", "222", "Gama", "Kč", 80, 0, 0, 40, "#3/3/2024#", "#4/30/2024#"});
        set(10, QStringLiteral("DUhraz = #4/10/2024#, DruhFa = 'F'"));
        order(11, 1, "O1", "111", "Alfa", "Kč", 121, 21, "#3/31/2024#");
        order(12, 0, "Z1", "222", "Gama", "Kč", 60, 10, "#3/1/2024#");
        order(13, 0, "Z2", "222", "Gama", "Kč", 60, 10, "#4/1/2024#");
    }
};

TEST_F(Turnover, EachSourceByCurrencyAndOrganisation)
{
    const QStringList head = {QStringLiteral("Rozbor"),
                              QStringLiteral("IČ | Název firmy | Prům.platební doba(dny) | Částka s DPH | Částka bez DPH")};
    const QStringList plainHead = {QStringLiteral("Rozbor"), QStringLiteral("IČ | Název firmy | Částka s DPH | Částka bez DPH")};
    const QStringList foot = {QStringLiteral("1"), QStringLiteral("Zuq software | www.tarvolin.cz")};
    struct Case {
        const char *code;
        QStringList head, body;
    };
    const Case cases[] = {
        {"V", head,
         {QStringLiteral("MĚNA: EUR"), QStringLiteral("Bez IČ | Beta | 10,00 | 10,00 | 6"),
          QStringLiteral("Celkem za firmy v EUR | 10,00 | 10,00"), QStringLiteral("MĚNA: Kč"),
          QStringLiteral("111 | Alfa | 300,00 | 237,00 | 36"), QStringLiteral("111 | Alfa a.s. | 50,00 | 40,00 | -5"),
          QStringLiteral("222 | Gama | 80,00 | 80,00"), QStringLiteral("Celkem za firmy v Kč | 430,00 | 357,00")}},
        {"P", head,
         {QStringLiteral("MĚNA: Kč"), QStringLiteral("111 | Alfa | 300,00 | 237,00 | 35"),
          QStringLiteral("Celkem za firmy v Kč | 300,00 | 237,00")}},
        {"O", plainHead,
         {QStringLiteral("MĚNA: Kč"), QStringLiteral("111 | Alfa | 121,00 | 100,00"),
          QStringLiteral("Celkem za firmy v Kč | 121,00 | 100,00")}},
        {"Z", plainHead,
         {QStringLiteral("MĚNA: Kč"), QStringLiteral("222 | Gama | 60,00 | 50,00"),
          QStringLiteral("Celkem za firmy v Kč | 60,00 | 50,00")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(analyse(9, c.code));
        EXPECT_EQ(printed(), c.head + c.body + foot);
        EXPECT_EQ(pages(), 1);
    }
    // Summary lines are regular, the totals bold.
    EXPECT_FALSE(line(QStringLiteral("Gama")).endsWith(QLatin1String("bold")));
    EXPECT_TRUE(line(QStringLiteral("Celkem za firmy v Kč")).endsWith(QLatin1String("bold")));
}

TEST_F(Turnover, DetailedListsBreakPagesByThemselves)
{
    {
        Batch batch(*ws);
        for (int i = 0; i < 90; ++i)
            add({100 + i, "V", "", "111", "Alfa", "Kč", 1, 0, 0, 1, "#3/2/2024#", "#3/16/2024#"});
        exec(QStringLiteral("Update F_VyfA Set Faktura = 'G' & Format(Inter, '000') Where Inter >= 100"));
    }
    ASSERT_TRUE(analyse(9, "V", true, deviceKindPrinter));
    ASSERT_EQ(pages(), 2);
    const QStringList first = printed(0), second = printed(1);
    // The organisation line is bold, its documents under their captions in number order.
    EXPECT_TRUE(line(QStringLiteral("Bez IČ")).endsWith(QLatin1String("bold")));
    const int alfa = int(first.indexOf(QStringLiteral("111 | Alfa | 390,00 | 327,00 | 36")));
    ASSERT_GE(alfa, 0);
    EXPECT_EQ(first[alfa + 1], QStringLiteral("Faktura | Rok | Název firmy | Ič | Vystaveno | Splatnost | DUZP | Částka "
                                              "s Dph | Dph | Zbývá uhradit | Měna"));
    EXPECT_EQ(first[alfa + 2],
              QStringLiteral("F1 | 2024 | Alfa | 111 | 01.03.24 | 15.03.24 | 01.03.24 | 100,00 | 21,00 | 100,00 | Kč"));
    EXPECT_TRUE(first[alfa + 4].startsWith(QStringLiteral("G100 |")));
    EXPECT_TRUE(first.last().startsWith(QStringLiteral("Zuq software")));
    // The list goes on under its own title and captions; the currency heading is not repeated.
    EXPECT_EQ(second[0], QStringLiteral("Rozbor"));
    EXPECT_TRUE(second[1].startsWith(QStringLiteral("Faktura | Rok")));
    EXPECT_FALSE(second.contains(QStringLiteral("MĚNA: Kč")));
    const int next = int(second.indexOf(QStringLiteral("111 | Alfa a.s. | 50,00 | 40,00 | -5")));
    ASSERT_GT(next, 0);
    EXPECT_TRUE(second[next - 1].startsWith(QStringLiteral("G189 |")));
    EXPECT_TRUE(second.contains(QStringLiteral("222 | Gama | 80,00 | 80,00")));
    EXPECT_TRUE(second.contains(QStringLiteral("Celkem za firmy v Kč | 520,00 | 447,00")));
    EXPECT_EQ(second.mid(second.size() - 2), (QStringList{QStringLiteral("2"), QStringLiteral("Zuq software | www.tarvolin.cz")}));
}

TEST_F(Turnover, OrganisationsPastTheLimitGoOnUnderTheHeader)
{
    {
        Batch batch(*ws);
        for (int i = 0; i < 80; ++i)
            add({100 + i, "V", "G", "9000", qPrintable(QStringLiteral("Firma %1").arg(i, 2, 10, QLatin1Char('0'))), "Kč",
                 1, 0, 0, 1, "#3/2/2024#", "#3/16/2024#"});
    }
    ASSERT_TRUE(analyse(9, "V", false, deviceKindPrinter));
    ASSERT_EQ(pages(), 2);
    const QStringList second = printed(1);
    EXPECT_EQ(second[0], QStringLiteral("Rozbor"));
    EXPECT_TRUE(second[1].startsWith(QStringLiteral("IČ | Název firmy")));
    EXPECT_TRUE(second[2].startsWith(QStringLiteral("9000 | Firma ")));
    // Only after the last page's total comes the last foot.
    EXPECT_EQ(printed(0).count(QStringLiteral("1")), 1);
    EXPECT_FALSE(second.contains(QStringLiteral("MĚNA: Kč")));
}

class Sales : public Analyses {
protected:
    void SetUp() override
    {
        Analyses::SetUp();
        Batch batch(*ws);
        exec(QStringLiteral("INSERT INTO F_Organ (ICO, Nazev) VALUES ('111', 'Alfa')"));
        exec(QStringLiteral("INSERT INTO F_Organ (ICO, Nazev) VALUES ('112', 'Alfa')"));
        exec(QStringLiteral("INSERT INTO M_Cenik (Ident, Nazev, MJ) VALUES ('A', 'Šroub', 'ks')"));
        add({1, "V", "F1", "111", "Alfa", "Kč", 210, 31.5, 0, 0, "#3/1/2024#"});
        itemLine("F_VyfB", 1, 1, "A", 2, 100, 21, 60);
        itemLine("F_VyfB", 1, 2, "B", 1, 50, 10.5, 20);  // no price-list row
        itemLine("F_VyfB", 1, 3, nullptr, 1, 30, 0);     // a text line
        add({2, "V", "F2", "112", "Alfa", "Kč", 48.4, 8.4, 0, 0, "#3/31/2024#"});
        itemLine("F_VyfB", 2, 1, "A", 1, 40, 8.4, 25);
        add({3, "V", "F3", "111", "Alfa", "EUR", 12.1, 2.1, 0, 0, "#3/10/2024#"});
        itemLine("F_VyfB", 3, 1, "A", 3, 10, 2.1, 6);
        set(1, QStringLiteral("TypFa = 'K', Skupina = 'S1'"));
        set(2, QStringLiteral("TypFa = 'K'"));
        set(3, QStringLiteral("TypFa = 'K', Skupina = 'S1'"));
        // Not goods from the price list: only in the month modes.
        add({4, "V", "F4", "333", "Delta", "Kč", 99, 0, 0, 0, "#3/12/2024#"});
        itemLine("F_VyfB", 4, 1, "A", 9, 99, 0);
        set(4, QStringLiteral("TypFa = 'F', Skupina = 'S1'"));
        add({5, "V", "F5", "111", "Alfa", "Kč", 500, 0, 0, 0, "#3/12/2024#"});
        itemLine("F_VyfB", 5, 1, "A", 9, 500, 0);
        set(5, QStringLiteral("TypFa = 'K', DruhFa = 'Z'"));
        add({6, "V", "F6", "111", "Alfa", "Kč", 500, 0, 0, 0, "#4/1/2024#"});
        itemLine("F_VyfB", 6, 1, "A", 9, 500, 0);
        set(6, QStringLiteral("TypFa = 'K'"));
        order(7, 1, "O1", "111", "Alfa", "Kč", 121, 21, "#3/5/2024#");
        itemLine("F_ObjB", 7, 1, "A", 4, 100, 21);
        order(8, 0, "Z1", "111", "Alfa", "Kč", 60, 10, "#3/6/2024#");
        itemLine("F_ObjB", 8, 1, "A", 5, 50, 10);
    }
};

TEST_F(Sales, EachFamilyGroupsAndTotals)
{
    struct Case {
        const char *mode;
        bool cenikDph;
        QStringList lines;  // from the captions to the last total
    };
    const Case cases[] = {
        // Organisations by name, then key: the two firms called Alfa never interleave.
        {"VOdZb", false,
         {QStringLiteral("Částka | Částka | Nákup | Zisk"),
          QStringLiteral("IČ | Název firmy | Kód | Název zboží | MJ | Množství | s DPH | bez DPH | bez DPH | bez DPH"),
          QStringLiteral("MĚNA: EUR"), QStringLiteral("111 | Alfa | A | Šroub | ks | 3,00 | 12,10 | 10,00 | 6,00 | 4,00"),
          QStringLiteral("Celkem za Alfa | 12,10 | 10,00 | 6,00 | 4,00"),
          QStringLiteral("Celkem v EUR | 12,10 | 10,00 | 6,00 | 4,00"), QStringLiteral("MĚNA: Kč"),
          QStringLiteral("111 | Alfa | A | Šroub | ks | 2,00 | 121,00 | 100,00 | 60,00 | 40,00"),
          QStringLiteral("111 | Alfa | B | 1,00 | 60,50 | 50,00 | 20,00 | 30,00"),
          QStringLiteral("Celkem za Alfa | 181,50 | 150,00 | 80,00 | 70,00"),
          QStringLiteral("112 | Alfa | A | Šroub | ks | 1,00 | 48,40 | 40,00 | 25,00 | 15,00"),
          QStringLiteral("Celkem za Alfa | 48,40 | 40,00 | 25,00 | 15,00"),
          QStringLiteral("Celkem v Kč | 229,90 | 190,00 | 105,00 | 85,00")}},
        // Profit from the amounts with VAT; the item group sums its quantity.
        {"VZbOb", true,
         {QStringLiteral("Částka | Částka | Nákup | Zisk"),
          QStringLiteral("Kód | Název zboží | Období | MJ | Množství | s DPH | bez DPH | s DPH | s DPH"),
          QStringLiteral("MĚNA: EUR"), QStringLiteral("A | Šroub | 3/2024 | ks | 3,00 | 12,10 | 10,00 | 6,00 | 6,10"),
          QStringLiteral("Celkem za Šroub | 3,00 | 12,10 | 10,00 | 6,00 | 6,10"),
          QStringLiteral("Celkem v EUR | 12,10 | 10,00 | 6,00 | 6,10"), QStringLiteral("MĚNA: Kč"),
          QStringLiteral("A | Šroub | 3/2024 | ks | 3,00 | 169,40 | 140,00 | 85,00 | 84,40"),
          QStringLiteral("Celkem za Šroub | 3,00 | 169,40 | 140,00 | 85,00 | 84,40"),
          QStringLiteral("B | 3/2024 | 1,00 | 60,50 | 50,00 | 20,00 | 40,50"),
          QStringLiteral("Celkem za | 1,00 | 60,50 | 50,00 | 20,00 | 40,50"),
          QStringLiteral("Celkem v Kč | 229,90 | 190,00 | 105,00 | 124,90")}},
        // Whole documents of every type; invoices without a group come first.
        {"VSkOb", false,
         {QStringLiteral("Skupina | Období | Částka s DPH | Částka bez DPH"), QStringLiteral("MĚNA: EUR"),
          QStringLiteral("S1 | 3/2024 | 12,10 | 10,00"), QStringLiteral("Celkem za S1 | 12,10 | 10,00"),
          QStringLiteral("Celkem v EUR | 12,10 | 10,00"), QStringLiteral("MĚNA: Kč"),
          QStringLiteral("3/2024 | 48,40 | 40,00"), QStringLiteral("Celkem za | 48,40 | 40,00"),
          QStringLiteral("S1 | 3/2024 | 309,00 | 277,50"), QStringLiteral("Celkem za S1 | 309,00 | 277,50"),
          QStringLiteral("Celkem v Kč | 357,40 | 317,50")}},
        {"VOdOb", false,
         {QStringLiteral("IČ | Název firmy | Období | Částka s DPH | Částka bez DPH"), QStringLiteral("MĚNA: EUR"),
          QStringLiteral("111 | Alfa | 3/2024 | 12,10 | 10,00"), QStringLiteral("Celkem za Alfa | 12,10 | 10,00"),
          QStringLiteral("Celkem v EUR | 12,10 | 10,00"), QStringLiteral("MĚNA: Kč"),
          // A key without an organisation row has no name, so it sorts first.
          QStringLiteral("333 | 3/2024 | 99,00 | 99,00"), QStringLiteral("Celkem za | 99,00 | 99,00"),
          QStringLiteral("111 | Alfa | 3/2024 | 210,00 | 178,50"), QStringLiteral("Celkem za Alfa | 210,00 | 178,50"),
          QStringLiteral("112 | Alfa | 3/2024 | 48,40 | 40,00"), QStringLiteral("Celkem za Alfa | 48,40 | 40,00"),
          QStringLiteral("Celkem v Kč | 357,40 | 317,50")}},
        {"ODoZb", false,
         {QStringLiteral("IČ | Název firmy | Kód | Název zboží | MJ | Množství | Částka s DPH | Částka bez DPH"),
          QStringLiteral("MĚNA: Kč"), QStringLiteral("111 | Alfa | A | Šroub | ks | 4,00 | 121,00 | 100,00"),
          QStringLiteral("Celkem za Alfa | 121,00 | 100,00"), QStringLiteral("Celkem v Kč | 121,00 | 100,00")}},
        {"ZZbOd", false,
         {QStringLiteral("Kód | Název zboží | IČ | Název firmy | MJ | Množství | Částka s DPH | Částka bez DPH"),
          QStringLiteral("MĚNA: Kč"), QStringLiteral("A | Šroub | 111 | Alfa | ks | 5,00 | 60,00 | 50,00"),
          QStringLiteral("Celkem za Šroub | 5,00 | 60,00 | 50,00"), QStringLiteral("Celkem v Kč | 60,00 | 50,00")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        exec(QStringLiteral("Delete From S_Param"));
        exec(QStringLiteral("Insert Into S_Param (Inter, CenikDPH) Values (1, %1)")
                 .arg(c.cenikDph ? QStringLiteral("True") : QStringLiteral("False")));
        ASSERT_TRUE(analyse(22, c.mode));
        const QStringList all = printed();
        ASSERT_GE(all.size(), 4);
        EXPECT_EQ(all.first(), QStringLiteral("Rozbor"));
        EXPECT_EQ(all.mid(1, all.size() - 3), c.lines) << all.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(all.mid(all.size() - 2), (QStringList{QStringLiteral("1"), QStringLiteral("Zuq software | www.tarvolin.cz")}));
    }
}

TEST_F(Analyses, AnEmptyPeriodIsToldAndNoWindowComesUp)
{
    struct Case {
        quint8 type;
        const char *code, *title;
    };
    const Case cases[] = {
        {9, "V", "Rozbor fakturace"},       {9, "P", "Rozbor fakturace"},
        {9, "O", "Rozbor objednávek"},      {9, "Z", "Rozbor zakázek"},
        {22, "VOdZb", "Rozbor fakturace"},  {22, "ZZbOd", "Rozbor fakturace"},
        {22, "XYZ", "Rozbor fakturace"},  // no such mode: nothing to select
        {20, "V", "Výkaz přenesení daňové povinnosti"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        services.msgBoxes.clear();
        services.msgBoxAnswers << platform::vbOK;
        const platform::Variant code = QString::fromLatin1(c.code);
        if (c.type == 20)
            frmTisk::instance().TiskSql(20, QString(), QStringLiteral("Výkaz"), QStringLiteral("1.3.2024"),
                                        QStringLiteral("31.3.2024"), code);
        else
            frmTisk::instance().TiskSql(c.type, QString(), QStringLiteral("Rozbor"), QStringLiteral("1.3.2024"),
                                        QStringLiteral("31.3.2024"), false, code);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmTisk::existing(), nullptr);
        ASSERT_EQ(services.msgBoxes.size(), 1u);
        EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("Žádný záznam"));
        EXPECT_EQ(services.msgBoxes[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(services.msgBoxes[0].style & platform::vbInformation, platform::vbInformation);
    }
    f = &frmTisk::instance();
}

// The analyses as a user gets them: through the preview's PDF button into a file, read
// back by poppler.
TEST_F(Analyses, AnalysesToPdfReadBackEveryAmount)
{
    {
        Batch batch(*ws);
        add({1, "V", "F1", "12345678", "Alfa s.r.o.", "Kč", 1210.5, 210.5, 0, 0, "#3/4/2024#", "#3/18/2024#"});
        exec(QStringLiteral("Update F_VyfA Set TypFa = 'K', PDP = True, KodPDP = 1, DIC = 'CZ12345678'"));
        exec(QStringLiteral("INSERT INTO F_VyfB (Inter, Radek, Ident, Mnozstvi, Kc, KcDan, NakupniCena) VALUES "
                            "(1, 1, 'A', 4, 1000.5, 210, 600)"));
        exec(QStringLiteral("INSERT INTO M_Cenik (Ident, Nazev, MJ) VALUES ('A', 'Šroub', 'ks')"));
        exec(QStringLiteral("INSERT INTO M_SkladA (Ident, ZasobaMJ, ZasobaKC, CenaPr) VALUES ('A', 4, 40.4, 10.1)"));
    }
    struct Case {
        quint8 type;
        platform::Variant p2, p3, p4;
        QStringList lines;
    };
    const Case cases[] = {
        {9, QStringLiteral("31.3.2024"), true, QStringLiteral("V"),
         {QStringLiteral("12345678 Alfa s.r.o. 33 1210,50 1000,00"),
          QStringLiteral("F1 2024 Alfa s.r.o. 12345678 04.03.24 18.03.24 04.03.24 1210,50 210,50 1210,50 Kč"),
          QStringLiteral("Celkem za firmy v Kč 1210,50 1000,00")}},
        {22, QStringLiteral("31.3.2024"), false, QStringLiteral("VOdZb"),
         {QStringLiteral("12345678 A Šroub ks 4,00 1210,50 1000,50 600,00 400,50"),
          QStringLiteral("Celkem v Kč 1210,50 1000,50 600,00 400,50")}},
        {20, QStringLiteral("31.3.2024"), QStringLiteral("V"), {},
         {QStringLiteral("CZ12345678 Alfa s.r.o. 4.3.2024 1210,50 4,00"), QStringLiteral("Celkem v Kč 1210,50")}},
        {14, 0, {}, {},
         {QStringLiteral("A Šroub 4,00 4,00 0,00 40,40 40,40 0,00 10,10"), QStringLiteral("Fyzický stav 40,40 Kč")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        // Each named after its title (the stocktaking's own) and the day.
        const QString title = QStringLiteral("Rozbor %1").arg(c.type);
        const QString path = folder().file(QStringLiteral("pdf/") +
                                           (c.type == 14 ? QStringLiteral("Inventura skladu") : title) +
                                           QLatin1Char(' ') +
                                           platform::appClock().today().toString(QStringLiteral("yyyy-MM-dd")) +
                                           QStringLiteral(".pdf"));
        frmTisk &w = frmTisk::instance();
        // The stocktaking's preview is modal, its PDF made before the call returns; the
        // others show theirs from the timer.
        if (c.type == 14) {
            platform::forms::ModalScript script;
            int shown = 0;
            script.on<frmTisk>([&](frmTisk &t) {
                ++shown;
                t.cmdPDF_Click();
            });
            w.TiskSql(14, QString(), QString(), platform::Variant(), c.p2);
            EXPECT_EQ(shown, 1);
        } else {
            w.TiskSql(c.type, QString(), title, QStringLiteral("1.3.2024"), c.p2, c.p3, c.p4);
            ASSERT_TRUE(w.tmr.isRunning());
            w.cmdPDF_Click();
        }
        ASSERT_TRUE(QFile::exists(path));
        const QStringList missing = missingPdfLines(path, c.lines);
        EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
        w.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    f = &frmTisk::instance();
}
