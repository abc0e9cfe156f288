#include "order_fixture.h"

#include "lookup/frmZobrazCis.h"
#include "platform/forms/forms.h"
#include "platform/forms/modaldriver.h"

using namespace platform::forms;
using namespace invoiceCalc;
using namespace orderRecord;

namespace {

class OrderItemsTest : public ordertest::OrderTest {
protected:
    void SetUp() override
    {
        OrderTest::SetUp();
        frmObjednavkyAkt::beepHook() = [this] { ++beeps; };
        frmObjednavkyAkt::shiftHook() = [this] { return shift; };
        exec(QStringLiteral("insert into M_Cenik (Ident, Nazev, mj, CenaS, CenaN) values ('A1', 'Šroub', 'bal', 12.4, 8)"));
    }
    void TearDown() override
    {
        frmObjednavkyAkt::beepHook() = nullptr;
        frmObjednavkyAkt::shiftHook() = nullptr;
        OrderTest::TearDown();
    }
    // A stored job (side 0) or order (1) of a type with one item line, loaded and activated.
    QPointer<ordertest::Editor> stored(quint8 side, const char *typObj = "Z", const QString &more = QString(),
                                      const QString &moreValues = QString())
    {
        head(1, QStringLiteral("Strana, Dph, TypObj") + more,
             QStringLiteral("%1, True, '%2'").arg(side).arg(QString::fromLatin1(typObj)) + moreValues);
        line(1, 1, QStringLiteral("Ident, Pozn, Mnozstvi, MJ, KcMJ, KcMJDan, KcSleva, ProcDane, KcDan, Kc"),
             QStringLiteral("'X', 'Popis', 2, 'ks', 10, 12.1, 10, 21, 4.2, 20"));
        auto f = editor(Mode::Update, side, 1);
        f->bIsLoaded = true;
        f->bAdvanceColumn = f->bCommitOnLostFocus = true;
        f->bChanged = false;
        return f;
    }
    static void type(frmObjednavkyAkt &f, int row, int col, int key)
    {
        f.flg.setRow(row);
        f.flg.setCol(col);
        f.flg_KeyPress(key);
    }
    static void key(frmObjednavkyAkt &f, Control &editor, int code)
    {
        f.EditKeyCode(f.flg, editor, code, 0, &editor == &f.txtEditMulti);
    }
    static void setCells(frmObjednavkyAkt &f, int row, std::initializer_list<std::pair<int, const char *>> cells)
    {
        for (const auto &[c, t] : cells)
            f.flg.setTextMatrix(row, c, QString::fromUtf8(t));
    }
    // The picker answers with one row; `kind` takes the picker's kind.
    static void pick(ModalScript &script, std::vector<const char *> cells, int level = 1, int *kind = nullptr)
    {
        script.once(QStringLiteral("frmZobrazCis"), [cells, level, kind](Form &w) {
            auto &p = dynamic_cast<frmZobrazCis &>(w);
            if (kind)
                *kind = p.Funkce();
            p.flg.setRows(2);
            p.flg.setCols(8);
            for (size_t c = 0; c < cells.size(); ++c)
                p.flg.setTextMatrix(1, int(c), QString::fromUtf8(cells[c]));
            p.flg.setRow(1);
            if (level == 2)
                p.optCenaS2.setValue(true);
            p.Selected = true;
            p.Hide();
        });
    }
    int beeps = 0;
    bool shift = false;
};

} // namespace

TEST_F(OrderItemsTest, LineArithmeticIsTheInvoicesOnTheSameCells)
{
    struct Case {
        const char *name;
        bool net;
        int vatMode;
        const char *price, *rate, *qty, *disc;
        const char *net4, *gross5, *disc7, *vat9, *base10, *total, *vatTotal;
    };
    const Case cases[] = {
        {"net with discount", true, 0, "100", "21", "3", "10", "100", "121,00", "90,00", "56,70", "270,00", "326,70", "56,70"},
        {"gross with discount", false, 0, "121", "21", "3", "10", "100,00", "121", "90,00", "56,70", "270,00", "326,70", "56,70"},
        {"gross rounding", false, 0, "10", "21", "3", "0", "8,26", "10", "8,26", "5,21", "24,79", "30,00", "5,21"},
        {"net rounding", true, 0, "8,26", "21", "3", "0", "8,26", "9,99", "8,26", "5,20", "24,78", "29,98", "5,20"},
        {"decimal comma rate", true, 0, "100", "10,5", "1", "0", "100", "110,50", "100,00", "10,50", "100,00", "110,50", "10,50"},
        {"reverse charge net", true, 2, "100", "21", "2", "0", "100", "121,00", "100,00", "0", "200,00", "200,00", "0,00"},
        {"reverse charge gross", false, 2, "121", "21", "1", "0", "100,00", "121", "100,00", "0", "121,00", "121,00", "0,00"},
        {"rate -100 gross", false, 0, "10", "-100", "1", "0", "10", "10", "0,00", "", "0", "10,00", "10,00"},
    };
    auto f = stored(1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        f->bIgnoreClicks = true;
        (c.net ? f->optBD : f->optVD).setValue(true);
        f->cmbDPH.setListIndex(c.vatMode);
        f->bIgnoreClicks = false;
        const int priceCol = c.net ? ColCena : ColCenaDan;
        setCells(*f, 1, {{ColCena, "10"}, {ColCenaDan, "10"}, {ColKcDan, ""}, {priceCol, c.price}, {ColDph, c.rate},
                         {ColMnozstvi, c.qty}, {ColSleva, c.disc}});
        Row same;
        for (int i = 0; i < kCols; ++i)
            same[size_t(i)] = f->flg.TextMatrix(1, i);
        f->RecalcLine(1);
        EXPECT_EQ(f->flg.TextMatrix(1, ColCena), QString::fromUtf8(c.net4));
        EXPECT_EQ(f->flg.TextMatrix(1, ColCenaDan), QString::fromUtf8(c.gross5));
        EXPECT_EQ(f->flg.TextMatrix(1, ColCenaSleva), QString::fromUtf8(c.disc7));
        EXPECT_EQ(f->flg.TextMatrix(1, ColKcDan), QString::fromUtf8(c.vat9));
        EXPECT_EQ(f->flg.TextMatrix(1, ColKc), QString::fromUtf8(c.base10));
        EXPECT_EQ(f->txtCelkem.Text(), QString::fromUtf8(c.total));
        EXPECT_EQ(f->txtCelkemDan.Text(), QString::fromUtf8(c.vatTotal));
        // The invoice's grid computes the same cells.
        LineSettings s;
        s.pricesWithoutVat = c.net;
        s.vatMode = c.vatMode;
        invoiceCalc::RecalcLine(same, s);
        for (int col : {ColCena, ColCenaDan, ColCenaSleva, ColKcDan, ColKc})
            EXPECT_EQ(f->flg.TextMatrix(1, col), same[size_t(col)]) << col;
        EXPECT_EQ(N(f->lblZD.Caption()), N(f->flg.TextMatrix(1, ColKc))) << "the current line's summary follows";
    }
}

TEST_F(OrderItemsTest, TotalsSkipRemovedRowsAndTheLabelShowsAForeignRate)
{
    head(1, QStringLiteral("Strana, Dph, TypObj, Mena, Kurz"), QStringLiteral("1, True, 'Z', 'EUR', 25"));
    line(1, 1, QStringLiteral("Mnozstvi, KcMJ, KcMJDan, KcSleva, ProcDane, KcDan, Kc"),
         QStringLiteral("1, 24.79, 30, 24.79, 21, 5.21, 24.79"));
    line(1, 2, QStringLiteral("Mnozstvi, KcMJ, KcMJDan, KcSleva, ProcDane, KcDan, Kc"), QStringLiteral("1, 100, 121, 100, 21, 21, 100"));
    auto f = editor(Mode::Update, 1, 1);
    f->flg.setRowHeight(2, 0);
    f->RecalcTotals();
    EXPECT_EQ(f->txtCelkem.Text(), QStringLiteral("30,00"));
    EXPECT_EQ(f->txtKc.Text(), QStringLiteral("750,00"));
    EXPECT_EQ(f->lblCelkemZaDoklad.Caption(), QStringLiteral("Celkem za objednávku: 30,00 EUR (750,00 Kč) "));
    f->txtKurz.setText(QStringLiteral("1"));
    f->RecalcTotals();
    EXPECT_EQ(f->lblCelkemZaDoklad.Caption(), QStringLiteral("Celkem za objednávku: 30,00 EUR"));
    // Before the activation the domestic totals stay as they are.
    f->txtKurz.setText(QStringLiteral("2"));
    f->RecalcDomesticTotals();
    EXPECT_EQ(f->txtKc.Text(), QStringLiteral("30,00"));
}

TEST_F(OrderItemsTest, ColumnsFollowTypeVatModePriceEntryAndDiscount)
{
    struct Case {
        const char *name, *typObj;
        int vatMode;
        bool gross, discount;
        int fixed, w0, w2, w3, w4, w5, w6, w7, w8, w1;
        const char *c4, *c5, *c7;
    };
    const Case cases[] = {
        {"price list", "K", 0, false, true, 0, 1500, 900, 700, 1200, 0, 700, 1400, 600, 3900, "Cena/MJ bez DPH",
         "Cena/MJ vč.DPH", "Cena/MJ po slevě bez DPH"},
        {"goods gross", "Z", 0, true, false, 1, 0, 900, 700, 0, 1200, 0, 0, 600, 7500, "Cena/MJ bez DPH", "Cena/MJ vč.DPH",
         "Cena/MJ po slevě bez DPH"},
        {"services", "S", 2, false, false, 1, 0, 0, 0, 1200, 0, 0, 0, 600, 9100, "Cena bez DPH", "Cena vč.DPH",
         "Cena po slevě bez DPH"},
        {"goods without VAT", "Z", 1, false, false, 1, 0, 900, 700, 1200, 0, 0, 0, 0, 8100, "Cena/MJ", "Cena/MJ",
         "Cena/MJ po slevě"},
    };
    modMain::gStockKeeping = true;
    int inter = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ++inter;
        head(inter, QStringLiteral("Strana, Dph, PDP, TypObj, CenaDPH, Sleva"),
             QStringLiteral("0, %1, %2, '%3', %4, %5")
                 .arg(c.vatMode == 1 ? "False" : "True", c.vatMode == 2 ? "True" : "False", c.typObj,
                      c.gross ? "True" : "False", c.discount ? "5" : "0"));
        line(inter, 1, QStringLiteral("Mnozstvi, KcMJ, ProcDane"), QStringLiteral("3, 10, 21"));
        auto f = editor(Mode::Update, 0, inter);
        // The load lays the columns out before the lines are in; this is the set-up of a switch.
        f->SetupGridColumns();
        EXPECT_EQ(f->flg.FixedCols(), c.fixed);
        const int widths[] = {c.w0, c.w1, c.w2, c.w3, c.w4, c.w5, c.w6, c.w7, c.w8, 0, 0, 0, 0, 0};
        for (int col = 0; col < kCols; ++col)
            EXPECT_EQ(f->flg.ColWidth(col), widths[col]) << col;
        EXPECT_EQ(f->flg.TextMatrix(0, ColCena), QString::fromUtf8(c.c4));
        EXPECT_EQ(f->flg.TextMatrix(0, ColCenaDan), QString::fromUtf8(c.c5));
        EXPECT_EQ(f->flg.TextMatrix(0, ColCenaSleva), QString::fromUtf8(c.c7));
        EXPECT_EQ(f->optBD.Visible(), c.vatMode != 1);
        if (c.typObj[0] == 'S') {
            EXPECT_EQ(f->flg.TextMatrix(1, ColMnozstvi), QStringLiteral("1,00")) << "services count one of each";
        }
        if (c.vatMode == 1) {
            EXPECT_EQ(f->flg.TextMatrix(1, ColDph), QStringLiteral("0"));
        }
    }
}

TEST_F(OrderItemsTest, StoredLinesFillCellByCell)
{
    head(1, QStringLiteral("Strana, Dph, PDP, TypObj"), QStringLiteral("0, True, True, 'K'"));
    modMain::gStockKeeping = true;
    line(1, 1, QStringLiteral("Pozn, ProcDane, PDP"), QStringLiteral("'Jen popis', 21, 15"));
    line(1, 2, QStringLiteral("Pozn, Typ, Mnozstvi, KcMJ, Kc"), QStringLiteral("'Text\tse\ntabulátorem', 'T', 5, 10, 50"));
    line(1, 3, QStringLiteral("Ident, Pozn"),
         QStringLiteral("'B2', 'Velmi dlouhý popis položky, který se do jednoho řádku buňky rozhodně nevejde a zalomí se'"));
    auto f = editor(Mode::Update, 0, 1);
    ASSERT_EQ(f->flg.Rows(), 4);
    // Null columns: zeros in their formats, the rate of reverse charge from PDP.
    EXPECT_EQ(f->flg.TextMatrix(1, ColMnozstvi), QStringLiteral("0,00"));
    EXPECT_EQ(f->flg.TextMatrix(1, ColCena), QStringLiteral("0,00"));
    EXPECT_EQ(f->flg.TextMatrix(1, ColKc), QStringLiteral("0,00"));
    EXPECT_EQ(f->flg.TextMatrix(1, ColMJ), QString());
    EXPECT_EQ(f->flg.TextMatrix(1, ColDph), QStringLiteral("15"));
    // A text line keeps its text whole and shows no stored amounts.
    EXPECT_EQ(f->flg.TextMatrix(2, ColPopis), QStringLiteral("Text\tse\ntabulátorem"));
    EXPECT_EQ(f->flg.TextMatrix(2, ColTyp), QStringLiteral("T"));
    for (int c = ColMnozstvi; c <= ColKc; ++c)
        EXPECT_EQ(f->flg.TextMatrix(2, c), QString()) << c;
    f->flg.setRow(2);
    f->flg.setCol(ColCena);
    EXPECT_EQ(f->flg.CellBackColor(), RGB(240, 240, 240));
    // The long description makes its row taller when expanded; unexpanded every row is 260.
    EXPECT_GT(f->flg.RowHeight(3), 260);
    f->chkRozbalTexty.setValue(vbChecked);
    EXPECT_GT(f->flg.RowHeight(3), 260);
    f->chkRozbalTexty.setValue(vbUnchecked);
    EXPECT_EQ(f->flg.RowHeight(3), 260);
    EXPECT_EQ(f->flg.RowHeight(0), 500);
}

TEST_F(OrderItemsTest, VatModeSwitches)
{
    auto f = stored(0);
    // Mode 1 writes the rate 0 into every line and forces net entry; back in mode 0 it stays 0.
    f->cmbDPH.setListIndex(WithoutVat);
    EXPECT_EQ(f->flg.TextMatrix(1, ColDph), QStringLiteral("0"));
    EXPECT_EQ(f->flg.TextMatrix(1, ColCenaDan), QStringLiteral("10,00"));
    EXPECT_EQ(f->flg.ColWidth(ColDph), 0);
    EXPECT_FALSE(f->lblZD.Visible());
    EXPECT_EQ(f->cmbDPH.Tag(), QStringLiteral("1"));
    EXPECT_TRUE(f->bChanged);
    f->cmbDPH.setListIndex(WithVat);
    EXPECT_EQ(f->flg.TextMatrix(1, ColDph), QStringLiteral("0"));
    EXPECT_EQ(f->flg.ColWidth(ColDph), 600);

    // A firm that pays no VAT cannot choose mode 0: tone, message, mode 1.
    modMain::gVatPayer = false;
    f->flg.setTextMatrix(1, ColDph, QStringLiteral("21"));
    services().msgBoxAnswers.enqueue(platform::vbOK);
    f->cmbDPH.setListIndex(WithoutVat);
    f->cmbDPH.setListIndex(WithVat);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Majitel není plátce DPH. Nelze nastavit doklad s daní.")});
    EXPECT_EQ(f->cmbDPH.ListIndex(), WithoutVat);
    EXPECT_EQ(f->flg.TextMatrix(1, ColDph), QStringLiteral("0"));
}

TEST_F(OrderItemsTest, PriceEntryAndDiscountSwitchesAsk)
{
    auto f = stored(0, "Z", QStringLiteral(", Sleva"), QStringLiteral(", 10"));
    f->cmdAdd_Click(1);
    f->cmdAdd_Click(0);
    f->flg.setTextMatrix(3, ColSleva, QStringLiteral("5,00"));
    f->flg.setRowHeight(3, 0);
    f->flg.setRow(1);
    f->bChanged = false;

    // No: the net entry comes back, nothing else changes.
    services().msgBoxAnswers.enqueue(platform::vbNo);
    f->optVD.setValue(true);
    EXPECT_TRUE(f->optBD.Value());
    EXPECT_EQ(f->flg.ColWidth(ColCena), 1200);
    EXPECT_FALSE(f->bChanged);
    // Yes: the current line is recomputed under gross entry, and the document changed.
    services().msgBoxAnswers.enqueue(platform::vbYes);
    f->flg.setTextMatrix(1, ColCenaDan, QStringLiteral("121"));
    f->optVD.setValue(true);
    EXPECT_EQ(f->flg.TextMatrix(1, ColCena), QStringLiteral("100,00"));
    EXPECT_EQ(f->flg.ColWidth(ColCenaDan), 1200);
    EXPECT_TRUE(f->bChanged);

    // Discounts off: No keeps the box, Yes zeroes item lines, removed ones too.
    services().msgBoxAnswers.enqueue(platform::vbNo);
    f->chkSleva.setValue(vbUnchecked);
    EXPECT_EQ(f->chkSleva.Value(), vbChecked);
    services().msgBoxAnswers.enqueue(platform::vbYes);
    f->chkSleva.setValue(vbUnchecked);
    EXPECT_EQ(f->flg.TextMatrix(3, ColSleva), QStringLiteral("0,00"));
    EXPECT_EQ(f->flg.TextMatrix(2, ColSleva), QString()) << "a text line keeps its cells";
    EXPECT_EQ(f->flg.ColWidth(ColSleva), 0);
    EXPECT_FALSE(f->txtSleva.Visible());
    // Ticked again: the header discount is empty and shown.
    f->chkSleva.setValue(vbChecked);
    EXPECT_TRUE(f->txtSleva.Text().isEmpty());
    EXPECT_TRUE(f->txtSleva.Visible());
    EXPECT_EQ(f->flg.ColWidth(ColCenaSleva), 1400);
    // Expanded rows leave removed lines removed.
    f->chkRozbalTexty.setValue(vbUnchecked);
    EXPECT_EQ(f->flg.RowHeight(3), 0);
}

TEST_F(OrderItemsTest, CellEditorRefusesByColumnSideAndMode)
{
    auto f = stored(0);
    // Without VAT the rate column refuses with the side's word, for a key and a double click.
    f->bIgnoreClicks = true;
    f->cmbDPH.setListIndex(WithoutVat);
    f->bIgnoreClicks = false;
    services().msgBoxAnswers.enqueue(platform::vbOK);
    type(*f, 1, ColDph, '5');
    services().msgBoxAnswers.enqueue(platform::vbOK);
    f->flg_DblClick();
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("DPH nelze zapsat pokud je nastaveno 'Zakázka bez DPH'"),
                                       QStringLiteral("DPH nelze zapsat pokud je nastaveno 'Zakázka bez DPH'")}));
    EXPECT_EQ(beeps, 2);
    EXPECT_FALSE(f->cmbList.Visible());

    // Gross entry refuses the net price with the tone alone; a removed line and Esc do nothing.
    f->bIgnoreClicks = true;
    f->cmbDPH.setListIndex(WithVat);
    f->optVD.setValue(true);
    f->bIgnoreClicks = false;
    f->SetupGridColumns();
    f->flg.setColWidth(ColCena, 1200);
    type(*f, 1, ColCena, '5');
    EXPECT_EQ(beeps, 3);
    EXPECT_FALSE(f->txtEdit.Visible());
    type(*f, 1, ColMnozstvi, vbKeyEscape);
    EXPECT_FALSE(f->txtEdit.Visible());
    f->flg.setRowHeight(1, 0);
    type(*f, 1, ColMnozstvi, '5');
    EXPECT_FALSE(f->txtEdit.Visible());
    EXPECT_EQ(beeps, 3);
    f->flg.setRowHeight(1, 260);

    // The code column of a price-list document whose prices lack VAT, under gross entry.
    f->txtTypObj.AddItem(QStringLiteral("Zboží z ceníku"));
    f->bIgnoreClicks = true;
    f->txtTypObj.setListIndex(f->txtTypObj.ListCount() - 1);
    f->bIgnoreClicks = false;
    f->SetupGridColumns();
    services().msgBoxes.clear();
    services().msgBoxAnswers.enqueue(platform::vbOK);
    type(*f, 1, ColKod, 'A');
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Ceník obsahuje ceny bez DPH. Nelze zapsat cenu včetně daně.")});
    EXPECT_FALSE(f->txtEdit.Visible());
}

TEST_F(OrderItemsTest, CellEditorOpensCommitsAndMovesOn)
{
    exec(QStringLiteral("insert into S_CisB (Ciselnik, Tridit, Hodnota, Ext2) values ('dan', 1, '21', '0')"));
    exec(QStringLiteral("insert into S_CisB (Ciselnik, Tridit, Hodnota, Ext2) values ('dan', 2, '12', '0')"));
    auto f = stored(1);
    f->cmdAdd_Click(0);
    f->flg.setRowHeight(2, 0);
    f->cmdAdd_Click(0);
    f->bChanged = false;

    type(*f, 1, ColMnozstvi, vbKeySpace);
    f->txtEdit.setText(QStringLiteral("3"));
    key(*f, f->txtEdit, vbKeyReturn);
    EXPECT_EQ(f->flg.TextMatrix(1, ColMnozstvi), QStringLiteral("3,00"));
    EXPECT_EQ(f->flg.TextMatrix(1, ColKc), QStringLiteral("30,00"));
    EXPECT_EQ(f->flg.Col(), ColMJ) << "Enter moves to the next shown column";
    EXPECT_TRUE(f->bChanged);

    // The unit list without rows offers "ks"; the rates are the year's, lowest first.
    type(*f, 1, ColMJ, vbKeySpace);
    ASSERT_TRUE(f->cmbList.Visible());
    EXPECT_EQ(f->cmbList.ListCount(), 1);
    EXPECT_EQ(f->cmbList.List(0), QStringLiteral("ks"));
    f->CommitCellEdit();
    type(*f, 1, ColDph, vbKeySpace);
    ASSERT_EQ(f->cmbList.ListCount(), 2);
    EXPECT_EQ(f->cmbList.List(0), QStringLiteral("12"));
    f->cmbList.setListIndex(0);
    f->CommitCellEdit();
    EXPECT_EQ(f->flg.TextMatrix(1, ColDph), QStringLiteral("12"));
    EXPECT_EQ(f->flg.TextMatrix(1, ColKcDan), QStringLiteral("3,60"));

    // Enter in the last shown column goes to the next row not removed, at the description.
    type(*f, 1, ColDph, vbKeySpace);
    key(*f, f->cmbList, vbKeyReturn);
    EXPECT_EQ(f->flg.Row(), 3);
    EXPECT_EQ(f->flg.Col(), ColPopis);
    // On the last line it commits and stays.
    type(*f, 3, ColDph, vbKeySpace);
    key(*f, f->cmbList, vbKeyReturn);
    EXPECT_EQ(f->flg.Row(), 3);
    EXPECT_EQ(f->flg.Col(), ColDph);

    // Discount and quantity are normalised.
    f->bIgnoreClicks = true;
    f->chkSleva.setValue(vbChecked);
    f->bIgnoreClicks = false;
    f->SetupGridColumns();
    for (const auto &[typed, stored] : {std::pair{"150", "100,00"}, {"-5", "0,00"}, {"12.5", "12,50"}, {"12,5", "12,50"}}) {
        type(*f, 1, ColSleva, vbKeySpace);
        f->txtEdit.setText(QString::fromLatin1(typed));
        f->CommitCellEdit();
        EXPECT_EQ(f->flg.TextMatrix(1, ColSleva), QString::fromUtf8(stored)) << typed;
    }
    type(*f, 1, ColMnozstvi, vbKeySpace);
    f->txtEdit.setText(QStringLiteral("abc"));
    f->CommitCellEdit();
    EXPECT_EQ(f->flg.TextMatrix(1, ColMnozstvi), QStringLiteral("0,00"));

    // A scroll with an open editor commits as any commit does.
    type(*f, 1, ColMnozstvi, vbKeySpace);
    f->txtEdit.setText(QStringLiteral("12,5"));
    f->bChanged = false;
    f->flg_Scroll();
    EXPECT_FALSE(f->txtEdit.Visible());
    EXPECT_EQ(f->flg.TextMatrix(1, ColMnozstvi), QStringLiteral("12,50"));
    EXPECT_EQ(f->flg.TextMatrix(1, ColKc), QStringLiteral("109,38"));
    EXPECT_TRUE(f->bChanged);
}

TEST_F(OrderItemsTest, CommittedCodesComeFromThePriceList)
{
    modMain::gStockKeeping = true;
    auto f = stored(0, "K");
    // A code typed with a leading blank fills the line at the sale price.
    type(*f, 1, ColKod, vbKeySpace);
    ASSERT_TRUE(f->cmdCis.Visible());
    EXPECT_EQ(f->txtEdit.MaxLength(), 20);
    f->txtEdit.setText(QStringLiteral(" A1"));
    f->CommitCellEdit();
    EXPECT_EQ(f->flg.TextMatrix(1, ColKod), QStringLiteral(" A1"));
    EXPECT_EQ(f->flg.TextMatrix(1, ColPopis), QStringLiteral("Šroub"));
    EXPECT_EQ(f->flg.TextMatrix(1, ColMJ), QStringLiteral("bal"));
    EXPECT_EQ(f->flg.TextMatrix(1, ColCena), QStringLiteral("12,40"));
    EXPECT_EQ(f->flg.TextMatrix(1, ColCenaDan), QStringLiteral("15,00"));
    EXPECT_FALSE(f->cmdCis.Visible());

    // A code the list lacks: message, the cell unchanged, and Enter stays on the code.
    f->bChanged = false;
    type(*f, 1, ColKod, vbKeySpace);
    f->txtEdit.setText(QStringLiteral("ZZ"));
    services().msgBoxAnswers.enqueue(platform::vbOK);
    key(*f, f->txtEdit, vbKeyReturn);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Zboží neexistuje. Naveďte zboží do ceníku a akci opakujte.")});
    EXPECT_EQ(f->flg.TextMatrix(1, ColKod), QStringLiteral(" A1"));
    EXPECT_EQ(f->flg.Col(), ColKod);
    EXPECT_TRUE(f->bChanged);
    EXPECT_TRUE(f->bAdvanceColumn);
    EXPECT_TRUE(f->bCommitOnLostFocus);

    // An emptied code opens the price-list picker; a job's item takes the sale price.
    ModalScript script;
    pick(script, {"A1", "Šroub", "bal", "8,00"});
    type(*f, 1, ColKod, vbKeySpace);
    f->txtEdit.setText(QString());
    f->CommitCellEdit();
    EXPECT_EQ(f->flg.TextMatrix(1, ColKod), QStringLiteral("A1"));
    EXPECT_EQ(f->flg.TextMatrix(1, ColCena), QStringLiteral("12,40"));
    // No choice: the cell is emptied, the rest stays.
    script.once(QStringLiteral("frmZobrazCis"), [](Form &w) { w.Hide(); });
    type(*f, 1, ColPopis, vbKeySpace);
    f->txtEdit.setText(QString());
    f->CommitCellEdit();
    EXPECT_EQ(f->flg.TextMatrix(1, ColPopis), QString());
    EXPECT_EQ(f->flg.TextMatrix(1, ColKod), QStringLiteral("A1"));
    // A price list with VAT refuses a picked item under net entry, as a typed code.
    f->bPriceListWithVat = true;
    services().msgBoxes.clear();
    pick(script, {"A1", "Šroub", "bal", "8,00"});
    services().msgBoxAnswers.enqueue(platform::vbOK);
    f->flg.setRow(1);
    f->flg.setCol(ColPopis);
    f->Edit(f->flg, f->txtEdit, vbKeySpace);
    f->txtEdit.setText(QString());
    f->CommitCellEdit();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Ceník obsahuje ceny včetně DPH. Nelze zapsat cenu bez daně.")});
}

TEST_F(OrderItemsTest, AnOrderIsBoughtAtThePurchasePriceTypedOrPicked)
{
    modMain::gStockKeeping = true;
    struct Case {
        const char *what;
        quint8 side;
        bool typed;
        const char *price, *priceWithVat;
    };
    const Case cases[] = {
        {"job, code typed", Job, true, "12,40", "15,00"},
        {"job, item picked", Job, false, "12,40", "15,00"},
        {"order, code typed", Order, true, "8,00", "9,68"},
        {"order, item picked", Order, false, "8,00", "9,68"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("delete from F_ObjA"));
        exec(QStringLiteral("delete from F_ObjB"));
        auto f = stored(c.side, "K");
        ModalScript script;
        // The picker lists the purchase price.
        pick(script, {"A1", "Šroub", "bal", "8,00"});
        type(*f, 1, ColKod, vbKeySpace);
        f->txtEdit.setText(c.typed ? QStringLiteral("A1") : QString());
        key(*f, f->txtEdit, vbKeyReturn);
        EXPECT_EQ(f->flg.TextMatrix(1, ColKod), QStringLiteral("A1"));
        EXPECT_EQ(f->flg.TextMatrix(1, ColCena), QString::fromUtf8(c.price));
        EXPECT_EQ(f->flg.TextMatrix(1, ColCenaDan), QString::fromUtf8(c.priceWithVat));
        f->bChanged = false;
        f->Unload();
    }
}

TEST_F(OrderItemsTest, NewLinesTakeTheHeadersDefaults)
{
    struct Case {
        const char *name, *typObj;
        int vatMode;
        bool discount;
        float defaultRate;
        const char *qty, *disc, *rate;
    };
    const Case cases[] = {
        {"goods", "Z", 0, false, 21, "0,00", "0", "21"},
        {"services with discount", "S", 0, true, 15, "1,00", "5,00", "15"},
        {"without VAT", "Z", 1, false, 21, "0,00", "0", "0"},
        {"reverse charge", "Z", 2, false, 21, "0,00", "0", "21"},
        {"goods, no default rate", "Z", 0, false, -1, "0,00", "0", "21"},
        {"services, no default rate", "S", 0, false, -1, "1,00", "0", "12"},
    };
    int inter = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ++inter;
        head(inter, QStringLiteral("Strana, Dph, PDP, TypObj"),
             QStringLiteral("0, %1, %2, '%3'").arg(c.vatMode == 1 ? "False" : "True", c.vatMode == 2 ? "True" : "False",
                                                  c.typObj));
        auto f = editor(Mode::Update, 0, inter);
        f->bIsLoaded = true;
        f->nVatRateDefault = c.defaultRate;
        f->nVatRateBasic = 21;
        f->nVatRateReduced = 12;
        if (c.discount) {
            f->chkSleva.setValue(vbChecked);
            f->txtSleva.setText(QStringLiteral("5"));
        }
        f->cmdAdd_Click(0);
        const int r = f->flg.Rows() - 1;
        EXPECT_EQ(f->flg.TextMatrix(r, ColMnozstvi), QString::fromUtf8(c.qty));
        EXPECT_EQ(f->flg.TextMatrix(r, ColMJ), QString());
        EXPECT_EQ(f->flg.TextMatrix(r, ColSleva), QString::fromUtf8(c.disc));
        EXPECT_EQ(f->flg.TextMatrix(r, ColDph), QString::fromUtf8(c.rate));
        for (int col : {ColCena, ColCenaDan, ColCenaSleva, ColKcDan, ColKc})
            EXPECT_EQ(f->flg.TextMatrix(r, col), QStringLiteral("0,00")) << col;
        EXPECT_EQ(f->flg.TextMatrix(r, ColTyp), QString());
        EXPECT_EQ(f->flg.Row(), r);
        EXPECT_TRUE(f->bChanged);
    }
}

TEST_F(OrderItemsTest, InsertAndRemoveLines)
{
    auto f = stored(1);
    f->cmdAdd_Click(0);
    f->cmdAdd_Click(0);
    f->cmdAdd_Click(0);
    // Inserting a text line before row 3 moves the old row 3 down.
    f->flg.setTextMatrix(3, ColPopis, QStringLiteral("třetí"));
    f->flg.setRow(3);
    f->cmdIns_Click(1);
    EXPECT_EQ(f->flg.TextMatrix(3, ColTyp), QStringLiteral("T"));
    EXPECT_EQ(f->flg.TextMatrix(4, ColPopis), QStringLiteral("třetí"));
    for (int c = ColKod; c <= ColKc; ++c)
        EXPECT_EQ(f->flg.TextMatrix(3, c), QString()) << c;
    EXPECT_EQ(f->flg.Row(), 3);
    EXPECT_EQ(f->flg.Col(), ColPopis) << "the first column a goods order can select";
    f->flg.setCol(ColKod);
    EXPECT_EQ(f->flg.CellBackColor(), RGB(240, 240, 240));

    // Removal between two removed rows takes the nearest shown row above.
    f->flg.setRowHeight(2, 0);
    f->flg.setRowHeight(4, 0);
    f->flg.setRow(3);
    services().msgBoxAnswers.enqueue(platform::vbYes);
    f->cmdDel_Click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Zrušit řádek ?")});
    EXPECT_EQ(f->flg.RowHeight(3), 0);
    EXPECT_EQ(f->flg.Row(), 1);
    // A removed row only beeps; No keeps the line; Shift asks nothing.
    f->flg.setRow(2);
    f->cmdDel_Click();
    EXPECT_EQ(beeps, 1);
    f->flg.setRow(1);
    const int height = f->flg.RowHeight(1);
    ASSERT_GT(height, 0);
    services().msgBoxAnswers.enqueue(platform::vbNo);
    f->cmdDel_Click();
    EXPECT_EQ(f->flg.RowHeight(1), height);
    shift = true;
    f->cmdDel_Click();
    EXPECT_EQ(f->flg.RowHeight(1), 0);
    EXPECT_EQ(f->flg.Row(), 5) << "the next shown row below";
    f->flg.setRow(5);
    f->cmdDel_Click();
    EXPECT_EQ(f->flg.Row(), 0);
    EXPECT_EQ(f->txtCelkem.Text(), QStringLiteral("0,00"));
    // Inserting on the header row only beeps.
    f->bChanged = false;
    const int rows = f->flg.Rows();
    f->cmdIns_Click(0);
    EXPECT_EQ(f->flg.Rows(), rows);
    EXPECT_EQ(beeps, 2);
    EXPECT_FALSE(f->bChanged);
}

TEST_F(OrderItemsTest, PickerButtonFillsTheRowBySide)
{
    modMain::gStockKeeping = true;
    ModalScript script;
    int kind = -1;
    // A job picks the price level chosen: "Cena 2".
    auto f = stored(0, "K");
    f->flg.setRow(1);
    f->flg.setCol(ColKod);
    pick(script, {"A1", "Šroub", "", "bal", "10", "20", "30"}, 2, &kind);
    f->cmdCis_MouseDown(1, 0, 0, 0);
    EXPECT_EQ(kind, 6);
    EXPECT_EQ(f->flg.TextMatrix(1, ColMnozstvi), QStringLiteral("0,00"));
    EXPECT_EQ(f->flg.TextMatrix(1, ColCena), QStringLiteral("20,00"));
    EXPECT_EQ(f->flg.TextMatrix(1, ColCenaDan), QStringLiteral("24,20"));
    EXPECT_TRUE(f->bChanged);

    // An order of services takes a template with one of it.
    exec(QStringLiteral("delete from F_ObjA"));
    exec(QStringLiteral("delete from F_ObjB"));
    auto o = stored(1, "S");
    o->flg.setRow(1);
    o->flg.setCol(ColPopis);
    pick(script, {"", "Práce", "8", "hod", "350"}, 1, &kind);
    o->cmdCis_MouseDown(1, 0, 0, 0);
    EXPECT_EQ(kind, 11);
    EXPECT_EQ(o->flg.TextMatrix(1, ColPopis), QStringLiteral("Práce"));
    EXPECT_EQ(o->flg.TextMatrix(1, ColMnozstvi), QStringLiteral("1,00"));
    EXPECT_EQ(o->flg.TextMatrix(1, ColCena), QStringLiteral("350,00"));
    EXPECT_EQ(o->flg.TextMatrix(1, ColKc), QStringLiteral("350,00"));
    // Closed without a choice, or on another column: only the changed mark.
    o->bChanged = false;
    script.once(QStringLiteral("frmZobrazCis"), [](Form &w) { w.Hide(); });
    o->cmdCis_MouseDown(1, 0, 0, 0);
    EXPECT_EQ(o->flg.TextMatrix(1, ColPopis), QStringLiteral("Práce"));
    EXPECT_TRUE(o->bChanged);
    EXPECT_FALSE(o->cmdCis.Visible());
}
