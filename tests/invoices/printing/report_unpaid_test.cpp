#include "report_fixture.h"

#include "invoices/invoiceList.h"

using namespace reporttest;

namespace {

// The overview's own statement of the book: issued invoices, a search in line texts
// for "Order", the due automatic copies and a name filter on the joined table's alias.
QString overviewStatement()
{
    invoiceList::ListQuery q;
    q.smer = QStringLiteral("V");
    q.allPeriods = true;
    q.cColumnCondition = QStringLiteral("a.Nazev Not Like '*Vynech*'");
    q.cTextCondition = invoiceList::TextCondition(QStringLiteral("V"), QStringLiteral("Order"));
    q.cExtraCondition = invoiceList::CopiesCondition(QDate(2024, 6, 1));
    return invoiceList::NactiSelect(q);
}

} // namespace

class UnpaidBooks : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        add({1, "V", "F1", "111", "Alfa", "Kč", 1000, 0, 200, 300});
        add({2, "V", "F2", "111", "Alfa II", "Kč", 100, 0, 0, 0});
        add({3, "V", "F3", nullptr, "Gama", "EUR", 50, 0, 0, 0});
        add({4, "V", "F4", "[[5]]", "Beta s dlouhým jménem, které se do sloupce nevejde", "EUR", -20, 0, 0, 0});
        add({5, "V", "F5", "222", "Omega", "Kč", 7, 0, 0, 0});
        add({6, "P", "F6", "111", "Alfa", "Kč", 9, 0, 0, 0});
        add({7, "V", "F7", "111", "Vynechat", "Kč", 11, 0, 0, 0});
        for (int i = 1; i <= 7; ++i) {
            if (i != 5)
                exec(QStringLiteral("INSERT INTO F_VyfB (Inter, Radek, Pozn) VALUES (%1, 1, 'Order %1')").arg(i));
            exec(QStringLiteral("INSERT INTO F_VyfKopie (Inter, Datum) VALUES (%1, #1/1/2024#)").arg(i));
        }
    }
};

TEST_F(UnpaidBooks, BookWithInvoicesListsExactlyTheOverviewsInvoicesByCurrencyAndCompany)
{
    ASSERT_TRUE(render(4, overviewStatement(), deviceKindPdf, QStringLiteral("Kniha pohledávek")));
    EXPECT_TRUE(services.msgBoxes.empty());
    const QStringList w = words();
    for (const char *absent : {"F5", "F6", "F7"}) {
        EXPECT_FALSE(w.contains(QLatin1String(absent))) << absent;
    }
    const char *expected[] = {
        "Kniha pohledávek", "Rok", "Faktura", "D.vystavení", "D.splatnosti", "Celková částka", "Uhrazeno",
        "Zbývá uhradit",
        "MĚNA: EUR",
        // A company without an ID is a group of its own, printed empty.
        "IČ:", "Název firmy: Gama", "2024", "F3", "10.03.2024", "24.03.2024", "50,00", "0,00", "50,00",
        "50,00", "0,00", "50,00",
        "IČ: Bez IČ", "Název firmy: Beta s dlouhým jménem, které se do sloupce nevejde", "2024", "F4", "10.03.2024",
        "24.03.2024", "-20,00", "0,00", "-20,00", "-20,00", "0,00", "-20,00",
        "Celkem v EUR", "30,00", "0,00", "30,00",
        "MĚNA: Kč",
        // One ID under two names: two companies.
        "IČ: 111", "Název firmy: Alfa", "2024", "F1", "10.03.2024", "24.03.2024", "1000,00", "500,00", "500,00",
        "1000,00", "500,00", "500,00",
        "IČ: 111", "Název firmy: Alfa II", "2024", "F2", "10.03.2024", "24.03.2024", "100,00", "0,00", "100,00",
        "100,00", "0,00", "100,00",
        "Celkem v Kč", "1100,00", "500,00", "600,00",
        "1", "Zuq software", "www.tarvolin.cz"};
    QStringList want;
    for (const char *e : expected)
        want << QString::fromUtf8(e);
    EXPECT_EQ(w, want);
    EXPECT_EQ(line(QStringLiteral("MĚNA: EUR")), QStringLiteral("5.00,13.00 \"MĚNA: EUR\" align 0 bold"));
    EXPECT_EQ(dev->log.filter(QStringLiteral("style 2")).size(), 4);  // the company sums' dotted lines
    EXPECT_EQ(pages(), 1);
}

TEST_F(UnpaidBooks, BookOfTotalsPrintsACompanyALine)
{
    ASSERT_TRUE(render(5, overviewStatement(), deviceKindPdf, QStringLiteral("Kniha pohledávek")));
    const QStringList w = words();
    EXPECT_EQ(w.mid(0, 7), (QStringList{QStringLiteral("Kniha pohledávek"), QStringLiteral("IČ"),
                                        QStringLiteral("Název firmy"), QStringLiteral("Celková částka"),
                                        QStringLiteral("Uhrazeno"), QStringLiteral("Zbývá uhradit"),
                                        QStringLiteral("MĚNA: EUR")}));
    // 70 mm of 2 mm characters.
    EXPECT_EQ(line(QStringLiteral("Beta s dlouhým jménem, které se do ")),
              QStringLiteral("35.00,20.06 \"Beta s dlouhým jménem, které se do \" align 0"));
    EXPECT_EQ(line(QStringLiteral("Bez IČ")), QStringLiteral("5.00,20.06 \"Bez IČ\" align 0"));
    EXPECT_NE(line(QStringLiteral("Alfa II")), QStringLiteral("-"));
    EXPECT_EQ(w.count(QStringLiteral("111")), 2);
    EXPECT_FALSE(w.contains(QStringLiteral("F1")));
    EXPECT_TRUE(dev->log.filter(QStringLiteral("style 2")).isEmpty());
    EXPECT_EQ(w.mid(w.indexOf(QStringLiteral("Celkem v Kč"))),
              (QStringList{QStringLiteral("Celkem v Kč"), QStringLiteral("1100,00"), QStringLiteral("500,00"),
                           QStringLiteral("600,00"), QStringLiteral("1"), QStringLiteral("Zuq software"),
                           QStringLiteral("www.tarvolin.cz")}));
}

TEST_F(ReportTest, UnpaidBookLooksAheadBeforeItsPageEnds)
{
    // On the printer a 10 pt line is 4 mm: the n-th invoice line of the first company
    // ends at 22 + 5n mm.
    struct Inv2 {
        const char *mena, *ico, *nazev;
        int count;
    };
    struct Case {
        const char *what;
        std::vector<Inv2> groups;
        const char *firstOnPage2;  // the first text under the captions of page 2; "" one page
    };
    const Case cases[] = {
        {"48 lines and the sums fit", {{"EUR", "1", "A", 48}}, ""},
        {"the last line goes over with the sums at 260", {{"EUR", "1", "A", 49}}, "2024"},
        {"a page ends past 265", {{"EUR", "1", "A", 60}}, "2024"},
        {"a company of one invoice waits at 255", {{"EUR", "1", "A", 46}, {"EUR", "2", "B", 1}}, "IČ: 2"},
        {"a company of two invoices does not", {{"EUR", "1", "A", 46}, {"EUR", "2", "B", 2}}, "2024"},
        {"a currency whose first company has one invoice waits at 248",
         {{"EUR", "1", "A", 43}, {"USD", "3", "C", 1}, {"USD", "4", "D", 1}}, "MĚNA: USD"},
        {"one ID under two names is two invoices",
         {{"EUR", "1", "A", 43}, {"USD", "3", "C", 1}, {"USD", "3", "D", 1}}, "IČ: 3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        {
            Batch batch(*ws);
            exec(QStringLiteral("Delete From f_vyfa"));
            int inter = 0;
            for (const Inv2 &g : c.groups)
                for (int i = 0; i < g.count; ++i) {
                    ++inter;
                    const QByteArray number = QByteArray("N") + QByteArray::number(inter);
                    add({inter, "V", number.constData(), g.ico, g.nazev, g.mena, 10, 0, 0, 0});
                }
        }
        ASSERT_TRUE(render(4, QStringLiteral("Select a.* From f_vyfa a Where smer='V' Order By Faktura"),
                           deviceKindPrinter, QStringLiteral("Kniha")));
        const bool onePage = !*c.firstOnPage2;
        ASSERT_EQ(pages(), onePage ? 1 : 2);
        if (!onePage) {
            EXPECT_EQ(words(1).value(8), QString::fromUtf8(c.firstOnPage2));
        }
        // Page 1 of 49 or 60 lines: 49 of them; page 1 of 49: 48.
        const int lines = int(words(0).count(QStringLiteral("2024")));
        if (c.groups.size() == 1 && c.groups[0].count == 49) {
            EXPECT_EQ(lines, 48);
        }
        if (c.groups.size() == 1 && c.groups[0].count == 60) {
            EXPECT_EQ(lines, 49);
        }
        // Every page ends with its foot, the last right after the last totals.
        EXPECT_EQ(words(pages() - 1).mid(words(pages() - 1).size() - 3, 1), QStringList{QString::number(pages())});
        EXPECT_EQ(words().count(QStringLiteral("Celkem v EUR")), 1);
    }
}
