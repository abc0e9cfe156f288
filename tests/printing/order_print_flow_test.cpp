#include "order_print_fixture.h"

using namespace ordertest;

namespace {

double yOf(const QString &position)
{
    return position.section(QLatin1Char(','), 1).toDouble();
}

} // namespace

TEST_F(OrderPrintTest, LinesRunOverPagesUnderTheContinuationHeads)
{
    addLines(60);
    ASSERT_TRUE(render());
    ASSERT_EQ(pages(), 2);
    EXPECT_EQ(at(QStringLiteral("Označení dodávky"), 0), QStringLiteral("5.00,90.00"));
    EXPECT_EQ(at(QStringLiteral("Označení dodávky"), 1), QStringLiteral("5.00,66.00"));
    EXPECT_TRUE(dev.log.contains(QStringLiteral("line 5.00,94.00 195.00,94.00 width 0.50 style 0")));
    EXPECT_TRUE(dev.log.contains(QStringLiteral("line 5.00,70.00 195.00,70.00 width 0.50 style 0")));
    EXPECT_EQ(dev.log.count(QStringLiteral("line 5.00,280.00 195.00,280.00 width 0.50 style 0")), 2);
    // A page ends after the first line below 265 mm; the next line opens the next page.
    EXPECT_EQ(at(QStringLiteral("Řádek 47"), 0), QStringLiteral("13.40,265.40"));
    EXPECT_EQ(at(QStringLiteral("Řádek 48"), 1), QStringLiteral("13.40,71.20"));
    EXPECT_EQ(at(QStringLiteral("Řádek 48"), 0), QStringLiteral("-"));
}

// A note and a text row cut at the page bottom go on at the top of the next page.
TEST_F(OrderPrintTest, NoteAndTextRowOverTwoPages)
{
    struct Case {
        const char *typ;
        QStringList page0, page1;  // "x,y" of the four parts
        const char *base;          // the text row's figures count only when they print
    };
    const Case cases[] = {
        // The last line's note: no heads follow on the next page.
        {"", {QStringLiteral("13.40,265.40")},
         {QStringLiteral("13.40,67.20"), QStringLiteral("13.40,70.90"), QStringLiteral("13.40,74.60")}, "195,00 Kč"},
        // A text row: the heads, then the rest of the block.
        {"T", {QStringLiteral("5.00,265.40")},
         {QStringLiteral("5.00,71.20"), QStringLiteral("5.00,74.90"), QStringLiteral("5.00,78.60")}, "194,00 Kč"},
    };
    addLines(44);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typ);
        exec({"DELETE FROM F_ObjB WHERE Radek=47"});
        db->Execute(QStringLiteral("INSERT INTO F_ObjB (Inter, Radek, Ident, Pozn, Mnozstvi, MJ, KcMJ, KcSleva, "
                                   "ProcDane, KcDan, Kc, Typ) VALUES (1, 47, 'C', 'N1\r\nN2\r\nN3\r\nN4', 1, 'ks', 1, 1, "
                                   "21, 0.21, 1, '%1')")
                        .arg(QLatin1String(c.typ)));
        ASSERT_TRUE(render());
        ASSERT_EQ(pages(), 2);
        EXPECT_EQ(QStringList{at(QStringLiteral("N1"), 0)}, c.page0);
        EXPECT_EQ((QStringList{at(QStringLiteral("N2"), 1), at(QStringLiteral("N3"), 1), at(QStringLiteral("N4"), 1)}),
                  c.page1);
        EXPECT_EQ(line(QStringLiteral("Označení dodávky"), 1) != QStringLiteral("-"), *c.typ == 'T');
        EXPECT_EQ(line(QString::fromUtf8(c.base), 1).section(QLatin1Char(','), 0, 0), QStringLiteral("193.00"));
    }
}

TEST_F(OrderPrintTest, HaulageTextsCarryOverAPageEndWithoutTheirHeading)
{
    modMain::gAppTitle = QStringLiteral("Skelomar");
    f->SetUpOptionsMenu();
    f->mnuObjSml.setChecked(false);
    QStringList lines;
    for (int i = 1; i <= 60; ++i)
        lines << QStringLiteral("L%1").arg(i);
    db->Execute(QStringLiteral("UPDATE F_ObjA SET Text1='%1', Text2='Vykládka v Brně.', Text3='Průvodní.'")
                    .arg(lines.join(QStringLiteral("\r\n"))));
    ASSERT_TRUE(render());
    ASSERT_EQ(pages(), 2);
    EXPECT_EQ(at(QStringLiteral("Nakládka:"), 0), QStringLiteral("5.00,86.00"));
    EXPECT_EQ(at(QStringLiteral("L1"), 0), QStringLiteral("5.00,89.70"));
    EXPECT_EQ(at(QStringLiteral("L49"), 0), QStringLiteral("5.00,267.30"));
    EXPECT_EQ(at(QStringLiteral("L50"), 1), QStringLiteral("5.00,62.00"));
    EXPECT_EQ(line(QStringLiteral("Nakládka:"), 1), QStringLiteral("-"));
    // The other texts follow on that page, then the item table.
    const double unloading = yOf(at(QStringLiteral("Vykládka:"), 1));
    EXPECT_NEAR(unloading, 62 + 10 * 3.7 + 7, 0.01);
    EXPECT_NEAR(yOf(at(QStringLiteral("Vykládka v Brně."), 1)), unloading + 3.7, 0.01);
    EXPECT_NEAR(yOf(at(QStringLiteral("Průvodní."), 1)), unloading + 3.7 + 7, 0.01);
    EXPECT_NEAR(yOf(at(QStringLiteral("Označení dodávky"), 1)), unloading + 3.7 + 7 + 7 + 4, 0.01);

    // Unticked texts stay out; outside the haulage variant none prints.
    f->mnuPruvodniText.setChecked(false);
    f->mnuVykladkaText.setChecked(false);
    ASSERT_TRUE(render());
    EXPECT_EQ(line(QStringLiteral("Průvodní.")), QStringLiteral("-"));
    EXPECT_EQ(line(QStringLiteral("Vykládka v Brně.")), QStringLiteral("-"));
    modMain::gAppTitle = QStringLiteral("Tarvolin");
    ASSERT_TRUE(render());
    EXPECT_EQ(line(QStringLiteral("L1")), QStringLiteral("-"));
    EXPECT_EQ(at(QStringLiteral("Označení dodávky")), QStringLiteral("5.00,90.00"));
}

TEST_F(OrderPrintTest, AlternativeLayoutStartsTheHaulageOptionsUnticked)
{
    modMain::gAppTitle = QStringLiteral("Skelomar");
    for (bool alt : {false, true}) {
        modMain::gAltOrderLayout = alt;
        f->SetUpOptionsMenu();
        EXPECT_EQ(f->mnuPruvodniText.Checked(), !alt);
        EXPECT_EQ(f->mnuKonecnyText.Checked(), !alt);
    }
}
