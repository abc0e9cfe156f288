#include "invoice_fixture.h"

#include "platform/forms/forms.h"

using namespace platform::forms;
using namespace invoiceRecord;
using namespace invoiceCalc;

namespace {

class EditorItemsTest : public invoicetest::InvoiceTest {
protected:
    void line(int inter, int radek, const QString &columns, const QString &values)
    {
        exec(QStringLiteral("insert into F_VyfB (Inter, Radek, %1) values (%2, %3, %4)")
                 .arg(columns)
                 .arg(inter)
                 .arg(radek)
                 .arg(values));
    }
    QStringList cells(frmFakturyAktVyf &f, int row)
    {
        QStringList c;
        for (int i = 0; i < kCols; ++i)
            c << f.flg.TextMatrix(row, i);
        return c;
    }
    static void choose(ComboBox &cmb, const QString &text)
    {
        for (int i = 0; i < cmb.ListCount(); ++i)
            if (cmb.List(i) == text)
                cmb.setListIndex(i);
    }
};

} // namespace

TEST_F(EditorItemsTest, GridIsLaidOutForTypeKindAndVatMode)
{
    stock = true;
    struct Case {
        const char *name, *typFa, *druhFa, *dph;
        int fixed, w0, w2, w3, w8;
        const char *c4, *c5, *c7;
    };
    const Case cases[] = {
        {"price list", "K", "F", "True", 0, 1500, 900, 700, 600, "Cena/MJ bez DPH", "Cena/MJ vč.DPH", "Cena/MJ po slevě bez DPH"},
        {"goods", "Z", "F", "True", 1, 0, 900, 700, 600, "Cena/MJ bez DPH", "Cena/MJ vč.DPH", "Cena/MJ po slevě bez DPH"},
        {"services", "S", "F", "True", 1, 0, 0, 0, 600, "Cena bez DPH", "Cena vč.DPH", "Cena po slevě bez DPH"},
        {"advance", "Z", "Z", "True", 1, 0, 900, 700, 0, "Cena/MJ", "Cena/MJ", "Cena/MJ po slevě"},
        {"without VAT", "S", "F", "False", 1, 0, 0, 0, 0, "Cena", "Cena", "Cena po slevě"},
    };
    int inter = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ++inter;
        head(inter, QStringLiteral("Smer, TypFa, DruhFa, Dph, Jazyk"),
             QStringLiteral("'V', '%1', '%2', %3, '1'").arg(QString::fromLatin1(c.typFa), QString::fromLatin1(c.druhFa),
                                                           QString::fromLatin1(c.dph)));
        line(inter, 1, QStringLiteral("Mnozstvi, KcMJ, KcMJDan, ProcDane, KcDan, Kc"), QStringLiteral("2, 10, 12.1, 21, 4.2, 20"));
        auto f = editor(Mode::Update, QStringLiteral("V"), inter);
        EXPECT_EQ(f->flg.FixedCols(), c.fixed);
        EXPECT_EQ(f->flg.ColWidth(0), c.w0);
        EXPECT_EQ(f->flg.ColWidth(2), c.w2);
        EXPECT_EQ(f->flg.ColWidth(3), c.w3);
        EXPECT_EQ(f->flg.ColWidth(4), 1200);
        EXPECT_EQ(f->flg.ColWidth(5), 0);
        EXPECT_EQ(f->flg.ColWidth(8), c.w8);
        EXPECT_EQ(f->flg.TextMatrix(0, 4), QString::fromUtf8(c.c4));
        EXPECT_EQ(f->flg.TextMatrix(0, 5), QString::fromUtf8(c.c5));
        EXPECT_EQ(f->flg.TextMatrix(0, 7), QString::fromUtf8(c.c7));
        int sum = 0;
        for (int col = 0; col < kCols; ++col)
            sum += f->flg.ColWidth(col);
        EXPECT_EQ(sum, 10900);
        EXPECT_EQ(f->txtCelkem.Text(), QStringLiteral("24,20"));
    }

    // A kind without VAT zeroes the lines' VAT; a change to services gives every item line quantity 1.
    auto f = editor(Mode::Update, QStringLiteral("V"), 2);
    f->bIsLoaded = true;
    choose(f->txtDruhFa, QStringLiteral("Zálohová"));
    EXPECT_EQ(f->flg.TextMatrix(1, ColDph), QStringLiteral("0"));
    EXPECT_EQ(f->flg.TextMatrix(1, ColKcDan), QStringLiteral("0"));
    EXPECT_EQ(f->flg.TextMatrix(1, ColCenaDan), f->flg.TextMatrix(1, ColCena));
    services().msgBoxAnswers.enqueue(platform::vbYes);
    choose(f->txtTypFa, QStringLiteral("Faktura za služby"));
    EXPECT_EQ(f->flg.TextMatrix(1, ColMnozstvi), QStringLiteral("1,00"));
    EXPECT_EQ(f->flg.TextMatrix(1, ColKc), QStringLiteral("10,00"));
    EXPECT_EQ(f->cPriceFormat, QStringLiteral("#0.00"));
}

TEST_F(EditorItemsTest, StoredLinesFillCellByCellAndRemovedLinesCountForNothing)
{
    head(1, QStringLiteral("Smer, TypFa, DruhFa, Dph, Mena"), QStringLiteral("'V', 'Z', 'F', True, 'Kč'"));
    line(1, 1, QStringLiteral("Ident, Pozn, Mnozstvi, MJ, KcMJ, KcMJDan, ProcSleva, KcSleva, ProcDane, KcDan, Kc, Typ"),
         QStringLiteral("'A1', 'a' & Chr(9) & 'b', 3, 'ks', 10, 12.1, 0, 10, 21, 6.3, 30, ''"));
    line(1, 2, QStringLiteral("Pozn, Mnozstvi, KcMJ, Kc, Typ"), QStringLiteral("'Text', 5, 7, 35, 'T'"));
    line(1, 3, QStringLiteral("Mnozstvi, KcMJ, KcMJDan, KcSleva, ProcDane, KcDan, Kc"), QStringLiteral("1, 100, 121, 100, 21, 21, 100"));
    line(1, 4, QStringLiteral("Mnozstvi, KcMJ, ProcDane"), QStringLiteral("Null, Null, Null"));
    auto f = editor(Mode::Update, QStringLiteral("V"), 1);
    ASSERT_EQ(f->flg.Rows(), 5);
    EXPECT_EQ(cells(*f, 1), (QStringList{"A1", "a\tb", "3,00", "ks", "10,00", "12,10", "0,00", "10,00", "21", "6,30", "30,00",
                                         "1", "1", ""}));
    EXPECT_EQ(cells(*f, 2).mid(1, 10), (QStringList{"Text", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(f->flg.TextMatrix(2, ColTyp), QStringLiteral("T"));
    EXPECT_EQ(f->flg.TextMatrix(4, ColDph), QString());
    EXPECT_EQ(f->flg.TextMatrix(4, ColKc), QStringLiteral("0,00"));
    EXPECT_EQ(f->txtCelkem.Text(), QStringLiteral("157,30"));
    EXPECT_EQ(f->lblCelkemZaDoklad.Caption(), QStringLiteral("Celkem za fakturu: 157,30 Kč"));
    EXPECT_FALSE(f->bChanged);

    // Removing the third line: asked, hidden, the totals without it, the line above current.
    f->bIsLoaded = true;
    f->flg.setRow(3);
    services().msgBoxAnswers.enqueue(platform::vbYes);
    f->cmdDel_Click();
    EXPECT_EQ(messages().value(0), QStringLiteral("Zrušit řádek ?"));
    EXPECT_EQ(f->flg.RowHeight(3), 0);
    EXPECT_EQ(f->flg.Row(), 2);
    EXPECT_EQ(f->txtCelkem.Text(), QStringLiteral("36,30"));
    EXPECT_TRUE(f->bChanged);
    // A removed line is no line: neither recomputed nor removed again.
    f->flg.setTextMatrix(3, ColMnozstvi, QStringLiteral("9"));
    f->RecalcLine(3);
    f->RecalcLine(0);
    EXPECT_EQ(f->flg.TextMatrix(3, ColKc), QStringLiteral("100,00"));
    f->flg.setRow(3);
    f->cmdDel_Click();
    EXPECT_EQ(beeps, 1);
    // Shift held: removed without the question.
    shift = true;
    f->flg.setRow(1);
    f->cmdDel_Click();
    EXPECT_EQ(f->flg.RowHeight(1), 0);
    EXPECT_EQ(services().msgBoxes.size(), 1u);
}

TEST_F(EditorItemsTest, NewLinesTakeTheHeadersDefaults)
{
    struct Case {
        const char *name;
        std::function<void(frmFakturyAktVyf &)> set;
        QStringList expected;  // columns 2 to 8
    };
    const Case cases[] = {
        {"goods", [](frmFakturyAktVyf &) {}, {"0,00", "ks", "0,00", "0,00", "0", "0,00", "21"}},
        {"discount 12,5", [](frmFakturyAktVyf &f) {
             f.chkSleva.setValue(vbChecked);
             f.txtSleva.setText(QStringLiteral("12,5"));
         }, {"0,00", "ks", "0,00", "0,00", "12,50", "0,00", "21"}},
        {"without VAT", [](frmFakturyAktVyf &f) { f.cmbDPH.setListIndex(WithoutVat); }, {"0,00", "ks", "0,00", "0,00", "0", "0,00", "0"}},
        {"no default rate", [](frmFakturyAktVyf &f) {
             f.nVatRateDefault = -1;
             f.nVatRateBasic = 21;
             f.nVatRateReduced = 10.5f;
         }, {"0,00", "ks", "0,00", "0,00", "0", "0,00", "21"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto f = editor(Mode::New, QStringLiteral("V"));
        EXPECT_EQ(f->flg.Rows(), 2);  // a new invoice opens with one empty line
        EXPECT_FALSE(f->bChanged);
        c.set(*f);
        f->bIsLoaded = true;
        f->cmdAdd_Click(0);
        EXPECT_EQ(cells(*f, 2).mid(2, 7), c.expected);
        EXPECT_EQ(f->flg.TextMatrix(2, ColInter), QString::number(f->nInter));
        EXPECT_TRUE(f->bChanged);
        f->bChanged = false;
    }

    auto f = editor(Mode::New, QStringLiteral("V"));
    f->bIsLoaded = true;
    f->flg.setRow(0);
    f->cmdIns_Click(0);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(f->flg.Rows(), 2);
    f->flg.setTextMatrix(1, ColPopis, QStringLiteral("první"));
    f->flg.setRow(1);
    f->cmdIns_Click(1);
    EXPECT_EQ(f->flg.Rows(), 3);
    EXPECT_EQ(f->flg.TextMatrix(1, ColTyp), QStringLiteral("T"));
    EXPECT_EQ(f->flg.TextMatrix(1, ColMnozstvi), QString());
    EXPECT_EQ(f->flg.TextMatrix(1, ColRadek), QStringLiteral("1"));
    EXPECT_EQ(f->flg.TextMatrix(2, ColPopis), QStringLiteral("první"));

    // Services: quantity 1, no unit; with no default rate the second rate.
    services().msgBoxAnswers.enqueue(platform::vbYes);
    choose(f->txtTypFa, QStringLiteral("Faktura za služby"));
    f->nVatRateDefault = -1;
    f->nVatRateReduced = 10.5f;
    f->cmdAdd_Click(2);
    f->cmdAdd_Click(0);
    EXPECT_EQ(f->flg.TextMatrix(3, ColTyp), QStringLiteral("P"));
    EXPECT_EQ(cells(*f, 4).mid(2, 7), (QStringList{"1,00", "", "0,00", "0,00", "0", "0,00", "10,5"}));
}

TEST_F(EditorItemsTest, OptionsAskBeforeTheyChangeLines)
{
    head(1, QStringLiteral("Smer, TypFa, DruhFa, Dph, Sleva"), QStringLiteral("'V', 'S', 'F', True, 10"));
    line(1, 1, QStringLiteral("Mnozstvi, KcMJ, KcMJDan, ProcSleva, KcSleva, ProcDane, KcDan, Kc"),
         QStringLiteral("1, 100, 121, 10, 90, 21, 18.9, 90"));
    line(1, 2, QStringLiteral("Pozn, Typ"), QStringLiteral("'Text', 'T'"));
    line(1, 3, QStringLiteral("Mnozstvi, KcMJ, ProcDane"), QStringLiteral("1, 0, 21"));
    auto f = editor(Mode::Update, QStringLiteral("V"), 1);
    f->bIsLoaded = true;
    EXPECT_EQ(f->flg.ColWidth(6), 700);

    // Type: No puts the type shown before back; S to Z gives lines without a price quantity "0,00".
    services().msgBoxAnswers.enqueue(platform::vbYes);
    choose(f->txtTypFa, QStringLiteral("Faktura za zboží"));
    EXPECT_TRUE(services().msgBoxes.empty());
    EXPECT_EQ(f->flg.TextMatrix(3, ColMnozstvi), QStringLiteral("0,00"));
    EXPECT_EQ(f->flg.TextMatrix(1, ColMnozstvi), QStringLiteral("1,00"));
    services().msgBoxAnswers.clear();
    services().msgBoxAnswers.enqueue(platform::vbNo);
    choose(f->txtTypFa, QStringLiteral("Faktura za služby"));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Některé údaje v řádcích faktury budou smazány. Pokračovat?")});
    EXPECT_EQ(f->txtTypFa.Text(), QStringLiteral("Faktura za zboží"));
    EXPECT_EQ(f->flg.ColWidth(2), 900);

    // Price mode: No keeps "bez daně".
    services().msgBoxAnswers.enqueue(platform::vbNo);
    f->optVD.setValue(true);
    EXPECT_TRUE(f->optBD.Value());
    EXPECT_EQ(f->flg.ColWidth(4), 1200);

    // Discounts off: the item lines lose their discount and are recomputed; No keeps them.
    services().msgBoxAnswers.enqueue(platform::vbNo);
    f->chkSleva.setValue(vbUnchecked);
    EXPECT_EQ(f->chkSleva.Value(), vbChecked);
    EXPECT_EQ(f->flg.TextMatrix(1, ColSleva), QStringLiteral("10,00"));
    services().msgBoxAnswers.enqueue(platform::vbYes);
    f->chkSleva.setValue(vbUnchecked);
    EXPECT_EQ(f->flg.TextMatrix(1, ColSleva), QStringLiteral("0,00"));
    EXPECT_EQ(f->flg.TextMatrix(1, ColKc), QStringLiteral("100,00"));
    EXPECT_EQ(f->flg.TextMatrix(2, ColSleva), QString());
    EXPECT_EQ(f->txtSleva.Text(), QStringLiteral("0,00"));
    EXPECT_FALSE(f->txtSleva.Visible());
    EXPECT_EQ(f->flg.ColWidth(6), 0);
    EXPECT_EQ(f->txtCelkem.Text(), QStringLiteral("121,00"));
}
