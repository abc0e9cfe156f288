#include "report_fixture.h"

#include "platform/db/dao.h"

using namespace reporttest;

namespace {

const QString kAll = QStringLiteral("Select * From f_vyfa Order By Inter");

} // namespace

TEST_F(ReportTest, InvoiceListColumnsCutsAndTotalsInOrderOfFirstOccurrence)
{
    add({1, "V", "FV-1", "12345678", "Velmi dlouhý název odběratele, který se nevejde", "EUR", 1000, 210, 200, 300});
    add({2, "V", "FV-2", "[[7]]", "Beta", "Kč", 50.5, 0, 0, 0, "Null", "#4/1/2024#"});
    add({3, "V", "FV-3", "", "Gama", "EUR", 10, 1, 0, 10});
    add({4, "V", "FV-4", "22", "Delta", "", 7, 0, 0, 0});
    add({5, "V", "FV-5", "33", "Epsilon", nullptr, 3, 0, 0, 0});
    ASSERT_TRUE(render(1, kAll));
    EXPECT_EQ(line(QStringLiteral("Přehled faktur")), QStringLiteral("100.00,0.00 \"Přehled faktur\" align 2"));
    // Captions at 8 mm, the rule 3.5 mm below them.
    EXPECT_EQ(line(QStringLiteral("Zbývá uhradit")), QStringLiteral("186.00,8.00 \"Zbývá uhradit\" align 1"));
    EXPECT_TRUE(dev->log.contains(QStringLiteral("line 5.00,11.50 195.00,11.50 width 0.50 style 0")));
    // Row 1: 8 pt on the PDF is 2.82 mm a line below 9 mm.
    const QStringList row1 = texts().filter(QStringLiteral(",11.82 "));
    EXPECT_EQ(row1, (QStringList{
                        QStringLiteral("5.00,11.82 \"FV-1\" align 0"),
                        QStringLiteral("21.00,11.82 \"2024\" align 0"),
                        // 33 mm of 1.6 mm characters: 20 of them.
                        QStringLiteral("30.00,11.82 \"Velmi dlouhý název o\" align 0"),
                        QStringLiteral("65.00,11.82 \"12345678\" align 0"),
                        QStringLiteral("89.00,11.82 \"10.03.24\" align 0"),
                        QStringLiteral("104.00,11.82 \"24.03.24\" align 0"),
                        QStringLiteral("118.00,11.82 \"10.03.24\" align 0"),
                        QStringLiteral("148.00,11.82 \"1000,00\" align 1"),
                        QStringLiteral("166.00,11.82 \"210,00\" align 1"),
                        QStringLiteral("186.00,11.82 \"500,00\" align 1"),
                        QStringLiteral("188.00,11.82 \"EUR\" align 0"),
                    }));
    EXPECT_NE(line(QStringLiteral("Bez IČ")), QStringLiteral("-"));
    // The Null issue date leaves its cell empty; the due date prints.
    EXPECT_NE(line(QStringLiteral("01.04.24")), QStringLiteral("-"));
    // Totals: EUR first, then Kč, then one line for the empty and the Null currency.
    const QStringList w = words();
    ASSERT_EQ(dev->log.filter(QStringLiteral("line 131.00,")).size(), 1);
    const QStringList tail = w.mid(w.indexOf(QStringLiteral("Epsilon")) + 8);
    EXPECT_EQ(tail, (QStringList{QStringLiteral("1010,00"), QStringLiteral("211,00"), QStringLiteral("500,00"),
                                 QStringLiteral("EUR"), QStringLiteral("50,50"), QStringLiteral("0,00"),
                                 QStringLiteral("50,50"), QStringLiteral("Kč"), QStringLiteral("10,00"),
                                 QStringLiteral("0,00"), QStringLiteral("10,00"), QStringLiteral("1"),
                                 QStringLiteral("Zuq software"), QStringLiteral("www.tarvolin.cz")}));

    // Without "Celková suma" the list ends with its foot.
    f->mnuSoucty.setChecked(false);
    ASSERT_TRUE(render(1, kAll));
    EXPECT_EQ(words().mid(words().indexOf(QStringLiteral("Epsilon")) + 5),
              (QStringList{QStringLiteral("3,00"), QStringLiteral("0,00"), QStringLiteral("3,00"), QStringLiteral("1"),
                           QStringLiteral("Zuq software"), QStringLiteral("www.tarvolin.cz")}));
    f->mnuSoucty.setChecked(true);
}

TEST_F(ReportTest, ListPagesKeepTheLastRowWithTheTotals)
{
    // On the printer a row is 3.2 mm: 83 rows fill a page; the last row and one total
    // line do not fit under 275 mm after 82.
    struct Case {
        int rows;
        bool totals;
        int pages;
        int onFirst;
    };
    const Case cases[] = {{81, true, 1, 81}, {83, true, 2, 82}, {83, false, 1, 83}, {84, false, 2, 83}, {167, true, 3, 83}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rows);
        {
            Batch batch(*ws);
            exec(QStringLiteral("Delete From f_vyfa"));
            for (int i = 1; i <= c.rows; ++i)
                add({i, "V", "R"});
        }
        f->mnuSoucty.setChecked(c.totals);
        ASSERT_TRUE(render(1, kAll, deviceKindPrinter));
        EXPECT_EQ(pages(), c.pages);
        EXPECT_EQ(words(0).count(QStringLiteral("R")), c.onFirst);
        // Every page has its title, captions and foot; the totals stand on the last.
        for (int p = 0; p < pages(); ++p) {
            EXPECT_EQ(words(p).count(QStringLiteral("Přehled faktur")), 1);
            EXPECT_EQ(words(p).count(QStringLiteral("Faktura")), 1);
            EXPECT_EQ(words(p).count(QString::number(p + 1)), 1);
        }
        // The sum of the amounts and of the remaining amounts.
        const int totalLines = int(words(pages() - 1).count(QStringLiteral("%1,00").arg(c.rows * 100)));
        EXPECT_EQ(totalLines, c.totals ? 2 : 0);
        EXPECT_EQ(printer->log.count(QStringLiteral("end")), 1);
    }
    f->mnuSoucty.setChecked(true);
}

TEST_F(ReportTest, OrderListCaptionsByVariant)
{
    exec(QStringLiteral("INSERT INTO F_ObjA (Inter, Strana, Obj, Rok, ICO, Nazev, Prijeti, Termin, Kc, KcDan, Mena) "
                        "VALUES (1, 1, 'O-1', 2024, '[[3]]', 'Firma', #5/2/2024#, Null, 121, 21, 'Kč')"));
    modMain::gUiTexts = std::make_unique<modMain::TextDictionary>();
    modMain::gUiTexts->add(QStringLiteral("Bez IČ"), QStringLiteral("No ID"));
    struct Case {
        const char *param4;
        const char *number, *date;
    };
    for (const Case &c : {Case{"O", "Objednávka", "D.vystav."}, Case{"Z", "Zakázka", "D.přijetí"}, Case{"", "Zakázka", "D.přijetí"}}) {
        SCOPED_TRACE(c.param4);
        f->cParam4 = QString::fromUtf8(c.param4);
        ASSERT_TRUE(render(3, QStringLiteral("Select * From f_obja"), deviceKindPdf, QStringLiteral("Přehled")));
        EXPECT_EQ(line(QString::fromUtf8(c.number)), QStringLiteral("5.00,8.00 \"%1\" align 0").arg(QString::fromUtf8(c.number)));
        EXPECT_EQ(line(QString::fromUtf8(c.date)), QStringLiteral("116.00,8.00 \"%1\" align 0").arg(QString::fromUtf8(c.date)));
        // Printed in Czech whatever the language; four-digit years; no deadline.
        EXPECT_EQ(line(QStringLiteral("Bez IČ")), QStringLiteral("92.00,11.82 \"Bez IČ\" align 0"));
        EXPECT_EQ(line(QStringLiteral("02.05.2024")), QStringLiteral("116.00,11.82 \"02.05.2024\" align 0"));
        EXPECT_EQ(texts().filter(QStringLiteral("133.00,11.82")), QStringList{QStringLiteral("133.00,11.82 \"\" align 0")});
        EXPECT_EQ(line(QStringLiteral("121,00"), 0), QStringLiteral("169.00,11.82 \"121,00\" align 1"));
    }
    // The invoice list translates it.
    add({1, "V", "F", "[[4]]"});
    ASSERT_TRUE(render(1, kAll));
    EXPECT_NE(line(QStringLiteral("No ID")), QStringLiteral("-"));
}

TEST_F(ReportTest, EmbeddedListsGoOnBelowTheCallerAcrossPages)
{
    {
        Batch batch(*ws);
        for (int i = 1; i <= 90; ++i)
            add({i, "V", "E"});
    }
    auto rs = db->OpenRecordset(kAll, platform::db::dbOpenSnapshot);
    const reports::RowTable table = reports::RowTable::read(*rs);
    ASSERT_EQ(table.rows.size(), 90u);
    pdf = RecordingDevice(deviceKindPrinter);
    f->SelectDevice(pdf);
    dev = &pdf;
    f->DefNadpis = QStringLiteral("Rozbor fakturace");
    f->nPage = 0;
    pdf.font().Size = 10;
    f->nLineY = 200;
    reports::TableRows rows(table, 80, 90);
    f->PrintReportInvoiceList(rows, true);
    // Captions 5 mm below the caller, no title on the first page.
    EXPECT_EQ(line(QStringLiteral("Faktura"), 0), QStringLiteral("5.00,205.00 \"Faktura\""));
    EXPECT_TRUE(words(0).filter(QStringLiteral("Rozbor")).isEmpty());
    // 275 mm is passed after 21 rows; the rest goes on under the title.
    EXPECT_EQ(pages(), 1);
    EXPECT_EQ(words(0).count(QStringLiteral("E")), 10);
    EXPECT_FALSE(words().contains(QStringLiteral("1")));

    f->nLineY = 190;
    rs = db->OpenRecordset(kAll, platform::db::dbOpenSnapshot);
    reports::RecordsetRows all(*rs);
    pdf.log.clear();
    f->PrintReportInvoiceList(all, true);
    EXPECT_EQ(pages(), 2);
    EXPECT_EQ(words(0).count(QStringLiteral("E")), 24);
    EXPECT_EQ(words(0).count(QStringLiteral("1")), 1);  // the foot of the full page
    EXPECT_EQ(words(1).count(QStringLiteral("Rozbor fakturace")), 1);
    EXPECT_EQ(words(1).count(QStringLiteral("E")), 66);
    // No totals and no last foot; the cursor stays on the last row at 8 pt.
    EXPECT_EQ(words(1).filter(QStringLiteral("9000,00")).size(), 0);
    EXPECT_FALSE(words(1).contains(QStringLiteral("2")));
    EXPECT_EQ(pdf.font().Size, 8);
    EXPECT_NEAR(f->nLineY, 9 + 66 * 3.2, 0.01);
    EXPECT_EQ(f->nPage, 1);
}

// What is left of an invoice paid as printed is nothing: the total less advance rounded by
// the currency's unit, less paid.
TEST_F(ReportTest, InvoiceListLeavesWhatThePrintoutAsks)
{
    exec(QStringLiteral("INSERT INTO S_CisB (Ciselnik, Tridit, Hodnota, Popis) VALUES ('mena', 0, 'Kč', '1')"));
    add({1, "V", "FV-1", "111", "Alfa", "Kč", 2267.54, 0, 0, 2268});
    add({2, "V", "FV-2", "222", "Beta", "Kč", 181.5, 0, 0, 0});
    add({3, "V", "FV-3", "333", "Gama", "EUR", 10.26, 0, 0, 0});
    ASSERT_TRUE(render(1, kAll));
    QStringList left;
    for (const QString &t : texts().filter(QStringLiteral("186.00,")).mid(1))
        left << t.section(QLatin1Char('"'), 1, 1);
    EXPECT_EQ(left.mid(0, 3), (QStringList{QStringLiteral("0,00"), QStringLiteral("182,00"), QStringLiteral("10,26")}));
}
