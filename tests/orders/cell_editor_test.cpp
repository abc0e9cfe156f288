// The item grid's cell editor opens alike in the invoice editor and in the order and job editor.
#include "both_editors_fixture.h"

#include "platform/forms/forms.h"

using namespace platform::forms;
using namespace invoiceCalc;

namespace {

using bothtest::Kind;

class CellEditorTest : public bothtest::BothEditorsTest {
protected:
    // A stored goods document with one item line of quantity 2: a stock invoice, or an order.
    void storeOneLine()
    {
        const QString cells = QStringLiteral("Ident, Pozn, Mnozstvi, MJ, KcMJ, KcMJDan, KcSleva, ProcDane, KcDan, Kc");
        const QString values = QStringLiteral("'X', 'Popis', 2, 'ks', 10, 12.1, 10, 21, 4.2, 20");
        if (GetParam() == Kind::Invoice) {
            modMain::gStockKeeping = true;
            head(1, QStringLiteral("Rok, Smer, TypFa, DruhFa, Dph, Mena"), QStringLiteral("2026, 'V', 'K', 'F', True, 'Kč'"),
                 QStringLiteral("F_VyfA"));
            line(1, 1, cells, values, QStringLiteral("F_VyfB"));
        } else {
            head(1, QStringLiteral("Strana, Dph, TypObj"), QStringLiteral("1, True, 'Z'"));
            line(1, 1, cells, values);
        }
    }
    template <class E>
    static void type(E &f, int row, int col, int key)
    {
        f.flg.setRow(row);
        f.flg.setCol(col);
        f.flg_KeyPress(key);
    }
};

} // namespace

TEST_P(CellEditorTest, ALetterOpensWithItselfASpaceWithTheCell)
{
    storeOneLine();
    onEditor(
        orderRecord::Order,
        [](auto &f) {
            using E = std::remove_reference_t<decltype(f)>;
            f.bIsLoaded = true;
            if constexpr (bothtest::isInvoice<E>)
                f.chkRozbalTexty.setValue(vbUnchecked);
            else
                f.bAdvanceColumn = f.bCommitOnLostFocus = true;
            for (const int letter : {'5', 'x'}) {
                SCOPED_TRACE(QString(QChar(letter)).toStdString());
                type(f, 1, ColMnozstvi, letter);
                ASSERT_TRUE(f.txtEdit.Visible());
                EXPECT_EQ(f.txtEdit.Text(), QString(QChar(letter)));
                EXPECT_EQ(f.txtEdit.MaxLength(), 12);
                f.EditKeyCode(f.flg, f.txtEdit, vbKeyEscape, 0, false);
                EXPECT_FALSE(f.txtEdit.Visible());
                EXPECT_EQ(f.flg.TextMatrix(1, ColMnozstvi), QStringLiteral("2,00"));
            }
            type(f, 1, ColMnozstvi, vbKeySpace);
            ASSERT_TRUE(f.txtEdit.Visible());
            EXPECT_EQ(f.txtEdit.Text(), QStringLiteral("2,00"));
        },
        Mode::Update, 1);
}

INSTANTIATE_TEST_SUITE_P(BothEditors, CellEditorTest, ::testing::Values(Kind::Invoice, Kind::Order),
                         bothtest::kindName);
