#include "order_print_fixture.h"

#include <QImage>

using namespace ordertest;

namespace {

class OrderTotalsTest : public OrderPrintTest {
protected:
    void TearDown() override
    {
        modMain::gUiTexts.reset();
        OrderPrintTest::TearDown();
    }
    // One services line of `amount` without VAT, the rounding on, the currency's step.
    void oneAmount(const QString &amount, const QString &step)
    {
        db->Execute(QStringLiteral("UPDATE S_CisB SET Popis='%1' WHERE Hodnota='Kč'").arg(step));
        db->Execute(QStringLiteral("UPDATE S_Param SET HVObjZak=-1"));
        db->Execute(QStringLiteral("UPDATE F_ObjA SET TypObj='S', Dph=0"));
        db->Execute(QStringLiteral("DELETE FROM F_ObjB WHERE Radek=2"));
        db->Execute(QStringLiteral("UPDATE F_ObjB SET Kc=%1, KcDan=0").arg(amount));
    }
    // A stamp picture of 200 × 100 pixels printed `height` mm high.
    void stamp(int height)
    {
        const QString file = folder().file(QStringLiteral("razitko.jpg"));
        QImage img(200, 100, QImage::Format_RGB32);
        img.fill(Qt::red);
        ASSERT_TRUE(img.save(file));
        db->Execute(QStringLiteral("UPDATE S_Param SET RazitkoObj='%1', RazitkoRozmerObj=%2").arg(file).arg(-height));
    }
    // Lines until the last of them stands at 95.2 + 3.7 × (count - 1).
    void rows(int count)
    {
        exec({"UPDATE F_ObjB SET Pozn=''"});
        addLines(count - 2);
    }
    double totalY(int page = -1) const { return at(QStringLiteral("Cena s daní"), page).section(QLatin1Char(','), 1).toDouble(); }
};

} // namespace

TEST_F(OrderTotalsTest, RoundingAdjustmentByTheCurrencysStep)
{
    struct Case {
        const char *step, *amount, *adjustment, *total;  // adjustment "" prints no line
    };
    const Case cases[] = {
        {"0.5", "10.20", "-0,20 Kč", "10,00 Kč"},  {"0.5", "10.24", "-0,24 Kč", "10,00 Kč"},
        {"0.5", "10.25", "0,25 Kč", "10,50 Kč"},   {"0.5", "10.74", "-0,24 Kč", "10,50 Kč"},
        {"0.5", "10.75", "0,25 Kč", "11,00 Kč"},   {"0.5", "10", "", "10,00 Kč"},
        {"0.5", "-10.20", "0,20 Kč", "-10,00 Kč"}, {"1", "10.50", "0,50 Kč", "11,00 Kč"},
        {"1", "10.49", "-0,49 Kč", "10,00 Kč"},    {"1", "-10.50", "-0,50 Kč", "-11,00 Kč"},
        {"0.1", "10.25", "0,05 Kč", "10,30 Kč"},   {"0.1", "10.24", "-0,04 Kč", "10,20 Kč"},
        {"0.01", "10.24", "", "10,24 Kč"},         {"2", "10.24", "", "10,24 Kč"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.step) + " " + c.amount);
        oneAmount(QString::fromLatin1(c.amount), QString::fromLatin1(c.step));
        ASSERT_TRUE(render());
        const QString label = line(QStringLiteral("Haléřové vyrovnání"));
        if (*c.adjustment) {
            ASSERT_NE(label, QStringLiteral("-"));
            const QString y = label.section(QLatin1Char(' '), 0, 0).section(QLatin1Char(','), 1);
            EXPECT_EQ(line(QString::fromUtf8(c.adjustment)), QStringLiteral("193.00,%1 \"%2\" align 1").arg(y, QString::fromUtf8(c.adjustment)));
            EXPECT_NEAR(at(QStringLiteral("Celkem")).section(QLatin1Char(','), 1).toDouble(), y.toDouble() + 7, 0.01);
        } else {
            EXPECT_EQ(label, QStringLiteral("-"));
        }
        EXPECT_EQ(line(QString::fromUtf8(c.total)).section(QLatin1Char(','), 0, 0), QStringLiteral("193.00"));
    }
    // Without the setting nothing is rounded.
    oneAmount(QStringLiteral("10.20"), QStringLiteral("0.5"));
    exec({"UPDATE S_Param SET HVObjZak=0"});
    ASSERT_TRUE(render());
    EXPECT_EQ(line(QStringLiteral("Haléřové vyrovnání")), QStringLiteral("-"));
    EXPECT_NE(line(QStringLiteral("10,20 Kč")), QStringLiteral("-"));
}

TEST_F(OrderTotalsTest, TheSumIsExactSoAQuarterStaysAQuarter)
{
    // Eleven tenths and 0.15 add up to 1.2499999999999998 in floating point.
    oneAmount(QStringLiteral("0.1"), QStringLiteral("0.5"));
    for (int i = 2; i <= 11; ++i)
        db->Execute(QStringLiteral("INSERT INTO F_ObjB (Inter, Radek, Mnozstvi, Kc, KcDan, Typ) VALUES (1, %1, 1, 0.1, "
                                   "0, '')")
                        .arg(i));
    exec({"INSERT INTO F_ObjB (Inter, Radek, Mnozstvi, Kc, KcDan, Typ) VALUES (1, 12, 1, 0.15, 0, '')"});
    ASSERT_TRUE(render());
    EXPECT_NE(line(QStringLiteral("0,25 Kč")), QStringLiteral("-"));
    EXPECT_NE(line(QStringLiteral("1,50 Kč")), QStringLiteral("-"));
}

TEST_F(OrderTotalsTest, TaxLinesLabelsAndTheFramedTotalByLayout)
{
    ASSERT_TRUE(render());
    const double y = totalY();
    EXPECT_EQ(line(QStringLiteral("Základ daně")), QStringLiteral("160.00,%1 \"Základ daně\" align 1 bold").arg(y - 11, 0, 'f', 2));
    EXPECT_EQ(at(QStringLiteral("150,00 Kč")), QStringLiteral("193.00,%1").arg(y - 11, 0, 'f', 2));
    EXPECT_EQ(at(QStringLiteral("31,50 Kč")), QStringLiteral("193.00,%1").arg(y - 7, 0, 'f', 2));
    EXPECT_EQ(at(QStringLiteral("181,50 Kč")), QStringLiteral("193.00,%1").arg(y, 0, 'f', 2));
    // The double frame ends 2 mm right of the value: "181,50 Kč" is 9 × 2.2 mm in bold 10 pt.
    const double x0 = 193 - 9 * 2.2 - 2;
    EXPECT_TRUE(dev.log.contains(QStringLiteral("box %1,%2 195.00,%3 width 0.50 style 0")
                                     .arg(x0 - 0.5, 0, 'f', 2)
                                     .arg(y - 1.5, 0, 'f', 2)
                                     .arg(y + 5, 0, 'f', 2)));

    // The other layout works on the base and leaves out the tax lines.
    exec({"UPDATE S_Param SET HVObjZak=-1", "UPDATE S_CisB SET Popis='1' WHERE Hodnota='Kč'",
          "UPDATE F_ObjB SET Kc=50.4 WHERE Radek=2"});
    modMain::gAltOrderLayout = true;
    ASSERT_TRUE(render());
    EXPECT_EQ(line(QStringLiteral("Základ daně")), QStringLiteral("-"));
    EXPECT_EQ(line(QStringLiteral("Daň")), QStringLiteral("-"));
    EXPECT_NE(line(QStringLiteral("-0,40 Kč")), QStringLiteral("-"));
    EXPECT_EQ(at(QStringLiteral("Celková cena bez DPH")).section(QLatin1Char(','), 1),
              at(QStringLiteral("150,00 Kč")).section(QLatin1Char(','), 1));

    // Reverse charge without VAT names the total without VAT in either layout.
    exec({"UPDATE F_ObjA SET Dph=0, PDP=-1", "UPDATE S_Param SET HVObjZak=0"});
    modMain::gAltOrderLayout = false;
    ASSERT_TRUE(render());
    EXPECT_EQ(line(QStringLiteral("Základ daně")), QStringLiteral("-"));
    EXPECT_EQ(at(QStringLiteral("Celková cena bez DPH")).section(QLatin1Char(','), 1),
              at(QStringLiteral("181,90 Kč")).section(QLatin1Char(','), 1));
}

TEST_F(OrderTotalsTest, TotalsThatDoNotFitMoveWithEverythingAfterThem)
{
    struct Case {
        int rows;
        bool job;
        int stampHeight;  // 0: none
        int page;         // of the totals
    };
    // The last row at 232.1, 239.5 and 221.0 mm.
    const Case cases[] = {
        {38, false, 0, 0},  // 232.1 ≤ 260 − 25
        {40, false, 0, 1},  // 239.5 > 235 with the confirmation box
        {40, true, 0, 0},   // a job has none
        {35, true, 40, 1},  // 221.0 > 260 − 40, the stamp counts unticked
        {34, true, 40, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + (c.job ? " job" : " order") + " stamp " + std::to_string(c.stampHeight));
        exec({"DELETE FROM F_ObjB WHERE Radek>2", "UPDATE S_Param SET RazitkoObj=''"});
        db->Execute(QStringLiteral("UPDATE F_ObjA SET Strana=%1").arg(c.job ? 0 : 1));
        if (c.stampHeight)
            stamp(c.stampHeight);
        rows(c.rows);
        f->SetUpOptionsMenu();
        f->mnuRazitko.setChecked(false);
        ASSERT_TRUE(render());
        EXPECT_NE(line(QStringLiteral("Cena s daní"), c.page), QStringLiteral("-"));
        EXPECT_EQ(line(QStringLiteral("Cena s daní"), 1 - c.page), QStringLiteral("-"));
        if (c.page == 1) {
            // A fresh body holds nothing before them: no rule, the base 7 mm below 63.5.
            EXPECT_EQ(at(QStringLiteral("Základ daně"), 1), QStringLiteral("160.00,70.50"));
            EXPECT_EQ(line(QStringLiteral("Označení dodávky"), 1), QStringLiteral("-"));
        }
    }
}

TEST_F(OrderTotalsTest, ConfirmationBoxAndStampBelowTheTotal)
{
    stamp(40);  // 80 × 40 mm
    f->SetUpOptionsMenu();
    f->mnuRazitko.setChecked(true);
    ASSERT_TRUE(render());
    const double y0 = totalY();
    EXPECT_TRUE(dev.log.contains(QStringLiteral("box 5.00,%1 100.00,%2 width 0.50 style 0")
                                     .arg(y0 + 8, 0, 'f', 2)
                                     .arg(y0 + 25, 0, 'f', 2)));
    EXPECT_EQ(at(QStringLiteral("Potvrzení objednávky:")), QStringLiteral("7.00,%1").arg(y0 + 9, 0, 'f', 2));
    bool pictured = false;
    for (const QString &l : dev.log)
        if (l.startsWith(QLatin1String("picture ")) && l.endsWith(QStringLiteral(" 110.00,%1 80.00x40.00").arg(y0 + 8, 0, 'f', 2)))
            pictured = true;
    EXPECT_TRUE(pictured) << dev.log.filter(QStringLiteral("picture")).join(QLatin1Char('\n')).toStdString();

    // Without the stamp the box runs to 195, and a closing text follows 10 mm below it.
    exec({"UPDATE F_ObjA SET Text4='Z1\r\nZ2\r\nZ3'"});
    f->mnuRazitko.setChecked(false);
    ASSERT_TRUE(render());
    EXPECT_TRUE(dev.log.contains(QStringLiteral("box 5.00,%1 195.00,%2 width 0.50 style 0")
                                     .arg(y0 + 8, 0, 'f', 2)
                                     .arg(y0 + 25, 0, 'f', 2)));
    EXPECT_EQ(at(QStringLiteral("Z1")), QStringLiteral("5.00,%1").arg(y0 + 25 + 10 + 3.7, 0, 'f', 2));
    EXPECT_EQ(at(QStringLiteral("Z3")), QStringLiteral("5.00,%1").arg(y0 + 25 + 10 + 3 * 3.7, 0, 'f', 2));
    f->mnuKonecnyText.setChecked(false);
    ASSERT_TRUE(render());
    EXPECT_EQ(line(QStringLiteral("Z1")), QStringLiteral("-"));
}

// The closing block of the side, found by its Czech name whatever the interface
// speaks, ends at the foot of the page or moves there whole.
TEST_F(OrderTotalsTest, ClosingBlockAtTheFootOfThePageOrWholeOnTheNext)
{
    modMain::gUiTexts = std::make_unique<modMain::TextDictionary>();
    modMain::gUiTexts->add(QStringLiteral("Objednávka - text zápatí objednávky"), QStringLiteral("Order - footer text"));
    modMain::gUiTexts->add(QStringLiteral("Zakázka - text zápatí zakázky"), QStringLiteral("Job - footer text"));
    QStringList block;
    for (int i = 1; i <= 10; ++i)
        block << QStringLiteral("P%1").arg(i);
    db->Execute(QStringLiteral("INSERT INTO S_DefiniceTextu (Jazyk, Nazev, Popis, DefaultBlok) VALUES (1, 'O', '%1', "
                               "'Objednávka - text zápatí objednávky')")
                    .arg(block.join(QStringLiteral("\r\n"))));
    exec({"INSERT INTO S_DefiniceTextu (Jazyk, Nazev, Popis, DefaultBlok) VALUES (1, 'Z', 'Pata zakázky.', "
          "'Zakázka - text zápatí zakázky')"});
    ASSERT_TRUE(render());
    EXPECT_EQ(pages(), 1);
    EXPECT_EQ(at(QStringLiteral("P1")), QStringLiteral("5.00,239.20"));
    EXPECT_EQ(at(QStringLiteral("P10")), QStringLiteral("5.00,272.50"));
    EXPECT_EQ(line(QStringLiteral("Pata zakázky.")), QStringLiteral("-"));

    // Content down to 231 leaves too little room: the block opens the next page.
    exec({"UPDATE S_Param SET HVObjZak=0"});
    rows(32);  // the last row at 209.9, the total at 231.9, the confirmation box to 256.9
    ASSERT_TRUE(render());
    ASSERT_EQ(pages(), 2);
    EXPECT_EQ(line(QStringLiteral("P1"), 0), QStringLiteral("-"));
    EXPECT_EQ(at(QStringLiteral("P1"), 1), QStringLiteral("5.00,67.20"));
    EXPECT_EQ(at(QStringLiteral("P10"), 1), QStringLiteral("5.00,100.50"));
    EXPECT_EQ(line(QStringLiteral("Cena s daní"), 1), QStringLiteral("-"));

    exec({"UPDATE F_ObjA SET Strana=0"});
    ASSERT_TRUE(render());
    EXPECT_NE(line(QStringLiteral("Pata zakázky.")), QStringLiteral("-"));
    EXPECT_EQ(line(QStringLiteral("P1")), QStringLiteral("-"));
}
