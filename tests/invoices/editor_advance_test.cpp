#include "invoice_fixture.h"

#include "invoices/frmVypocetDph.h"
#include "platform/forms/forms.h"
#include "platform/forms/modaldriver.h"

using namespace platform::forms;

namespace {

class EditorAdvanceTest : public invoicetest::InvoiceTest {};

} // namespace

TEST_F(EditorAdvanceTest, PartsMakeTheTotalAndTheCalculatorFillsAllThree)
{
    exec(QStringLiteral("insert into S_CisB (Ciselnik, Tridit, Hodnota, Ext1, Ext2) values ('dan', 1, '21', 'A', '2019')"));
    exec(QStringLiteral("insert into S_CisB (Ciselnik, Tridit, Hodnota, Ext1, Ext2) values ('dan', 2, '12', '', '2019')"));
    auto f = editor(Mode::New, QStringLiteral("V"));
    f->bIsLoaded = true;
    f->txtZalZD.GotFocus();
    f->txtZalZD.setText(QStringLiteral("-250"));
    f->txtZalZD_LostFocus();
    EXPECT_EQ(f->txtZalZD.Text(), QStringLiteral("250,00"));
    EXPECT_EQ(f->txtZalKc.Text(), QStringLiteral("250,00"));
    EXPECT_EQ(f->txtZaloha.Text(), QStringLiteral("Zálohově uhrazeno"));
    // Entered and left unchanged: nothing recomputed.
    f->txtZalKc.setText(QStringLiteral("999,00"));
    f->txtZalD.GotFocus();
    f->txtZalD_LostFocus();
    EXPECT_EQ(f->txtZalKc.Text(), QStringLiteral("999,00"));

    ModalScript script;
    QStringList rates;
    script.once(QStringLiteral("frmVypocetDph"), [&rates](Form &w) {
        auto &c = dynamic_cast<frmVypocetDph &>(w);
        for (int i = 0; i < c.cmb.ListCount(); ++i)
            rates << c.cmb.List(i);
        c.txtZD.setText(QStringLiteral("100,00"));
        c.cmb.setListIndex(1);
        c.cmdOK_Click();
    });
    f->picCalc_Click();
    EXPECT_EQ(rates, (QStringList{QStringLiteral("12"), QStringLiteral("21")}));
    EXPECT_EQ(f->txtZalZD.Text(), QStringLiteral("100,00"));
    EXPECT_EQ(f->txtZalD.Text(), QStringLiteral("21,00"));
    EXPECT_EQ(f->txtZalKc.Text(), QStringLiteral("121,00"));

    // "Konec" changes nothing.
    script.once(QStringLiteral("frmVypocetDph"), [](Form &w) {
        auto &c = dynamic_cast<frmVypocetDph &>(w);
        c.txtZD.setText(QStringLiteral("5,00"));
        c.cmdEnd_Click();
    });
    f->picCalc_Click();
    EXPECT_EQ(f->txtZalZD.Text(), QStringLiteral("100,00"));
}
