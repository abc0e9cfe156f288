#include "invoice_fixture.h"

#include "lookup/frmZobrazCis.h"
#include "platform/forms/forms.h"
#include "platform/forms/modaldriver.h"

#include <QTest>

using namespace platform::forms;
using namespace invoiceRecord;
using namespace invoiceCalc;

namespace {

class EditorCellEditTest : public invoicetest::InvoiceTest {
protected:
    void SetUp() override
    {
        InvoiceTest::SetUp();
        modMain::SaveSettingValue(QStringLiteral("QuickHelp10"), QStringLiteral("1"));
        exec(QStringLiteral("insert into M_Cenik (Ident, Nazev, mj, CenaS, CenaN) values ('A1', 'Šroub', 'bal', 12.5, 8)"));
    }
    // A stored goods invoice with one line, loaded and shown.
    QPointer<frmFakturyAktVyf> invoice(const QString &typFa = QStringLiteral("Z"))
    {
        head(1, QStringLiteral("Smer, TypFa, DruhFa, Dph, Mena"), QStringLiteral("'V', '%1', 'F', True, 'Kč'").arg(typFa));
        exec(QStringLiteral("insert into F_VyfB (Inter, Radek, Ident, Pozn, Mnozstvi, MJ, KcMJ, KcMJDan, KcSleva, ProcDane, KcDan, Kc) "
                            "values (1, 1, 'X', 'Popis', 2, 'ks', 10, 12.1, 10, 21, 4.2, 20)"));
        auto f = editor(Mode::Update, QStringLiteral("V"), 1);
        f->bIsLoaded = true;
        f->chkRozbalTexty.setValue(vbUnchecked);
        return f;
    }
    static void type(frmFakturyAktVyf &f, int row, int col, int key)
    {
        f.flg.setRow(row);
        f.flg.setCol(col);
        f.flg_KeyPress(key);
    }
    static void key(frmFakturyAktVyf &f, Control &editor, int code)
    {
        f.EditKeyCode(f.flg, editor, code, 0, &editor == &f.txtEditMulti);
    }
};

} // namespace

TEST_F(EditorCellEditTest, KeyOrDoubleClickOpensTheEditorOfTheColumn)
{
    stock = true;
    auto f = invoice(QStringLiteral("K"));
    // Unit and rate lists, read anew; a letter opens them on the cell's value.
    type(*f, 1, ColMJ, 'x');
    ASSERT_TRUE(f->cmbList.Visible());
    EXPECT_EQ(f->cmbList.Text(), QStringLiteral("ks"));
    EXPECT_EQ(f->cmbList.ListCount(), 1);
    f->CommitCellEdit();
    type(*f, 1, ColDph, 'x');
    EXPECT_EQ(f->cmbList.ListCount(), 1);
    EXPECT_EQ(f->cmbList.List(0), QStringLiteral("0"));
    f->CommitCellEdit();
    // No entry chosen: the rate stays.
    EXPECT_EQ(f->flg.TextMatrix(1, ColDph), QStringLiteral("21"));

    // The code cell brings the picker button; a price list with VAT refuses prices without it.
    type(*f, 1, ColKod, vbKeySpace);
    EXPECT_TRUE(f->cmdCis.Visible());
    EXPECT_EQ(f->txtEdit.MaxLength(), 20);
    key(*f, f->txtEdit, vbKeyEscape);
    f->bPriceListWithVat = true;
    services().msgBoxAnswers.enqueue(platform::vbOK);
    type(*f, 1, ColKod, 'a');
    EXPECT_FALSE(f->txtEdit.Visible());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Ceník obsahuje ceny včetně DPH. Nelze zapsat cenu bez daně.")});

    // Expanded rows: the code and the text in the multi-line editor.
    f->chkRozbalTexty.setValue(vbChecked);
    type(*f, 1, ColPopis, 'Z');
    EXPECT_TRUE(f->txtEditMulti.Visible());
    EXPECT_EQ(f->txtEditMulti.Text(), QStringLiteral("Z"));
    key(*f, f->txtEditMulti, vbKeyEscape);
}

TEST_F(EditorCellEditTest, RefusedCellsOnlySoundTheTone)
{
    auto f = invoice();
    f->cmdAdd_Click(1);  // a text line in row 2
    struct Case {
        const char *name;
        int row, col;
        std::function<void(frmFakturyAktVyf &)> set;
    };
    const Case cases[] = {
        {"price while prices are typed with VAT", 1, ColCena, [](frmFakturyAktVyf &g) {
             g.bIgnoreClicks = true;
             g.optVD.setValue(true);
             g.bIgnoreClicks = false;
         }},
        {"discounted price while discounts are on", 1, ColCenaSleva, [](frmFakturyAktVyf &g) {
             g.bIgnoreClicks = true;
             g.optBD.setValue(true);
             g.chkSleva.setValue(vbChecked);
             g.bIgnoreClicks = false;
         }},
        {"text line, quantity", 2, ColMnozstvi, [](frmFakturyAktVyf &) {}},
    };
    int expected = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.set(*f);
        type(*f, c.row, c.col, '1');
        EXPECT_EQ(beeps, ++expected);
        EXPECT_FALSE(f->txtEdit.Visible());
    }
    // The caption row opens nothing.
    type(*f, 0, ColMnozstvi, '1');
    EXPECT_EQ(beeps, expected);

    // A firm that is no VAT payer: tone and the message, on the rate of any line.
    modMain::gVatPayer = false;
    services().msgBoxAnswers.enqueue(platform::vbOK);
    type(*f, 2, ColDph, '1');
    EXPECT_EQ(beeps, expected + 1);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("DPH nelze zapsat pokud je nastaveno 'Neplátce DPH'")});
}

TEST_F(EditorCellEditTest, CommitNormalisesLooksUpAndRecomputes)
{
    stock = true;
    auto f = invoice(QStringLiteral("K"));
    f->bIgnoreClicks = true;
    f->chkSleva.setValue(vbChecked);
    f->bIgnoreClicks = false;
    f->SetupGridColumns();
    struct Case {
        int col;
        const char *typed, *stored;
    };
    for (const Case &c : {Case{ColSleva, "150", "100,00"}, Case{ColSleva, "-5", "0,00"}, Case{ColMnozstvi, "abc", "0,00"},
                          Case{ColMnozstvi, "3", "3,00"}, Case{ColCena, "12,345", "12,35"}}) {
        SCOPED_TRACE(c.typed);
        f->flg.setRow(1);
        f->flg.setCol(c.col);
        f->Edit(f->flg, f->txtEdit, vbKeySpace);
        f->txtEdit.setText(QString::fromLatin1(c.typed));
        f->CommitCellEdit();
        EXPECT_EQ(f->flg.TextMatrix(1, c.col), QString::fromLatin1(c.stored));
        EXPECT_FALSE(f->txtEdit.Visible());
    }
    EXPECT_EQ(f->flg.TextMatrix(1, ColKc), QStringLiteral("37,05"));
    EXPECT_EQ(f->txtCelkem.Text(), QStringLiteral("44,83"));

    // A code of the price list brings its name, unit and sale price.
    type(*f, 1, ColKod, 'a');
    f->txtEdit.setText(QStringLiteral("a1"));
    f->CommitCellEdit();
    EXPECT_EQ(f->flg.TextMatrix(1, ColKod), QStringLiteral("a1"));
    EXPECT_EQ(f->flg.TextMatrix(1, ColPopis), QStringLiteral("Šroub"));
    EXPECT_EQ(f->flg.TextMatrix(1, ColMJ), QStringLiteral("bal"));
    EXPECT_EQ(f->flg.TextMatrix(1, ColCena), QStringLiteral("12,50"));

    // A code not in it: said, the cell kept, and the first Enter after it stays.
    services().msgBoxAnswers.enqueue(platform::vbOK);
    type(*f, 1, ColKod, 'Q');
    key(*f, f->txtEdit, vbKeyReturn);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Zboží neexistuje. Naveďte zboží do ceníku a akci opakujte.")});
    EXPECT_EQ(f->flg.TextMatrix(1, ColKod), QStringLiteral("a1"));
    EXPECT_EQ(f->flg.Col(), ColKod);
    EXPECT_TRUE(f->bAdvanceColumn);

    // Enter moves on to the next shown column, from the last one to the next line.
    f->cmdAdd_Click(0);
    type(*f, 1, ColMnozstvi, '4');
    key(*f, f->txtEdit, vbKeyReturn);
    EXPECT_EQ(f->flg.TextMatrix(1, ColMnozstvi), QStringLiteral("4,00"));
    EXPECT_EQ(f->flg.Col(), ColMJ);
    type(*f, 1, ColDph, 'x');
    key(*f, f->cmbList, vbKeyReturn);
    EXPECT_EQ(f->flg.Row(), 2);
    EXPECT_EQ(f->flg.Col(), ColKod);  // the code, on a price-list invoice
    // Up commits and moves up; on the first line it stays.
    type(*f, 2, ColMnozstvi, '7');
    key(*f, f->txtEdit, vbKeyUp);
    EXPECT_EQ(f->flg.TextMatrix(2, ColMnozstvi), QStringLiteral("7,00"));
    EXPECT_EQ(f->flg.Row(), 1);
    type(*f, 1, ColMnozstvi, '1');
    key(*f, f->txtEdit, vbKeyUp);
    EXPECT_EQ(f->flg.Row(), 1);

    // Scrolling with an open editor commits as any commit does.
    type(*f, 1, ColMnozstvi, '9');
    f->flg_Scroll();
    EXPECT_EQ(f->flg.TextMatrix(1, ColMnozstvi), QStringLiteral("9,00"));
    EXPECT_EQ(f->flg.TextMatrix(1, ColKc), QStringLiteral("112,50"));
}

TEST_F(EditorCellEditTest, EmptyCodeOrTextCellOpensThePriceListPicker)
{
    auto f = invoice();
    ModalScript script;
    script.on(QStringLiteral("frmZobrazCis"), [](Form &w) {
        auto &p = dynamic_cast<frmZobrazCis &>(w);
        p.flg.setRows(2);
        const QStringList cells = {QStringLiteral("A1"), QStringLiteral("Šroub"), QStringLiteral("bal"), QStringLiteral("8,00")};
        for (int c = 0; c < cells.size(); ++c)
            p.flg.setTextMatrix(1, c, cells[c]);
        p.flg.setRow(1);
        p.Selected = true;
        p.Hide();
    });
    // From the text cell: the code too, and on an issued invoice the sale price, not the purchase one.
    type(*f, 1, ColPopis, vbKeySpace);
    f->txtEdit.setText(QStringLiteral("  "));
    f->CommitCellEdit();
    EXPECT_EQ(f->flg.TextMatrix(1, ColKod), QStringLiteral("A1"));
    EXPECT_EQ(f->flg.TextMatrix(1, ColPopis), QStringLiteral("Šroub"));
    EXPECT_EQ(f->flg.TextMatrix(1, ColCena), QStringLiteral("12,50"));
    EXPECT_EQ(script.opened(), QStringList{QStringLiteral("frmZobrazCis")});
    // A price list with VAT refuses the pick for prices without VAT, as a typed code is refused.
    f->bPriceListWithVat = true;
    f->flg.setTextMatrix(1, ColCena, QStringLiteral("1,00"));
    services().msgBoxAnswers.enqueue(platform::vbOK);
    f->flg.setCol(ColPopis);
    f->Edit(f->flg, f->txtEdit, vbKeySpace);
    f->txtEdit.setText(QString());
    f->CommitCellEdit();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Ceník obsahuje ceny včetně DPH. Nelze zapsat cenu bez daně.")});
    EXPECT_EQ(f->flg.TextMatrix(1, ColCena), QStringLiteral("1,00"));
}

TEST_F(EditorCellEditTest, PickerButtonTakesAnItemAtThePriceLevelOrATemplate)
{
    stock = true;
    auto f = invoice(QStringLiteral("K"));
    ModalScript script;
    QString kindAndFilter;
    auto answer = [&kindAndFilter](const QStringList &row, int level) {
        return [&kindAndFilter, row, level](Form &w) {
            auto &p = dynamic_cast<frmZobrazCis &>(w);
            p.flg.setRows(2);
            for (int c = 0; c < row.size(); ++c)
                p.flg.setTextMatrix(1, c, row[c]);
            p.flg.setRow(1);
            if (level == 3)
                p.optCenaS3.setValue(true);
            else
                p.optCenaS.setValue(true);
            p.Selected = true;
            p.Hide();
        };
    };
    // A price-list item at its third sale price, quantity 0; the rate and discount stay.
    script.once(QStringLiteral("frmZobrazCis"), answer({"A1", "Šroub", "50", "bal", "10", "11", "12"}, 3));
    type(*f, 1, ColKod, vbKeySpace);
    f->cmdCis_MouseDown(1, 0, 0, 0);
    EXPECT_EQ(f->flg.TextMatrix(1, ColKod), QStringLiteral("A1"));
    EXPECT_EQ(f->flg.TextMatrix(1, ColMnozstvi), QStringLiteral("0,00"));
    EXPECT_EQ(f->flg.TextMatrix(1, ColCena), QStringLiteral("12,00"));
    EXPECT_EQ(f->flg.TextMatrix(1, ColDph), QStringLiteral("21"));
    EXPECT_FALSE(f->txtEdit.Visible());
    EXPECT_FALSE(f->cmdCis.Visible());

    // A template (no code) with its quantity, also where the price list refuses items.
    f->bPriceListWithVat = true;
    script.once(QStringLiteral("frmZobrazCis"), answer({"", "Montáž", "3", "hod", "450", "0", "0"}, 1));
    f->flg.setCol(ColPopis);
    f->cmdCis_MouseDown(1, 0, 0, 0);
    EXPECT_EQ(f->flg.TextMatrix(1, ColKod), QString());
    EXPECT_EQ(f->flg.TextMatrix(1, ColPopis), QStringLiteral("Montáž"));
    EXPECT_EQ(f->flg.TextMatrix(1, ColMnozstvi), QStringLiteral("3,00"));
    EXPECT_EQ(f->flg.TextMatrix(1, ColKc), QStringLiteral("1350,00"));
    // A price-list item is refused there, and the row stays.
    services().msgBoxAnswers.enqueue(platform::vbOK);
    script.once(QStringLiteral("frmZobrazCis"), answer({"A1", "Šroub", "50", "bal", "10", "11", "12"}, 1));
    f->cmdCis_MouseDown(1, 0, 0, 0);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Ceník obsahuje ceny včetně DPH. Nelze zapsat cenu bez daně.")});
    EXPECT_EQ(f->flg.TextMatrix(1, ColPopis), QStringLiteral("Montáž"));
    // Outside the code and text columns nothing but the change mark.
    f->bChanged = false;
    f->flg.setCol(ColMnozstvi);
    f->cmdCis_MouseDown(1, 0, 0, 0);
    EXPECT_TRUE(f->bChanged);
    EXPECT_EQ(script.opened().size(), 3);
}

TEST_F(EditorCellEditTest, OneClickOnThePickerButtonOpensOnePicker)
{
    stock = true;
    auto f = invoice(QStringLiteral("K"));
    f->Show();
    f->flg.setTextMatrix(1, ColKod, QString());
    ModalScript script;
    script.on(QStringLiteral("frmZobrazCis"), [](Form &w) {
        auto &p = dynamic_cast<frmZobrazCis &>(w);
        p.flg.setRows(2);
        const QStringList cells = {QStringLiteral("A1"), QStringLiteral("Šroub"), QStringLiteral("50"), QStringLiteral("bal"),
                                   QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")};
        for (int c = 0; c < cells.size(); ++c)
            p.flg.setTextMatrix(1, c, cells[c]);
        p.flg.setRow(1);
        p.optCenaS.setValue(true);
        p.Selected = true;
        p.Hide();
    });
    // The empty code cell's editor has the focus; the click moves it to the button first.
    type(*f, 1, ColKod, vbKeySpace);
    ASSERT_TRUE(f->txtEdit.Visible());
    ASSERT_TRUE(f->cmdCis.Visible());
    f->txtEdit.SetFocus();
    DoEvents();
    QTest::mouseClick(f->cmdCis.widget(), Qt::LeftButton);
    DoEvents();
    EXPECT_EQ(script.opened().size(), 1);
    EXPECT_EQ(f->flg.TextMatrix(1, ColKod), QStringLiteral("A1"));
    EXPECT_EQ(f->flg.TextMatrix(1, ColCena), QStringLiteral("10,00"));
    f->bChanged = false;
}
