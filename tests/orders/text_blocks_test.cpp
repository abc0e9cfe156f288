// The text blocks of the invoice editor and of the order and job editor, case by case on both.
#include "both_editors_fixture.h"

#include "lookup/frmPopis.h"
#include "platform/forms/forms.h"

using namespace platform::forms;

namespace {

using bothtest::isInvoice;
using bothtest::Kind;

class TextBlocksTest : public bothtest::BothEditorsTest {};

} // namespace

TEST_P(TextBlocksTest, LargerWindowEditsOnlyInNewAndUpdate)
{
    if (GetParam() == Kind::Invoice) {
        exec(QStringLiteral("insert into F_VyfAVzor (Inter, Rok, Smer, DruhFa, Vzor, Text3) values "
                            "(60, 2026, 'V', 'F', 'Měsíční', 'vzorový')"));
    } else {
        int order = 0;
        for (const char *rate : {"0", "21"})
            exec(QStringLiteral("insert into S_CisB (Ciselnik, Tridit, Hodnota, Ext2) values ('dan', %1, '%2', '2020')")
                     .arg(++order)
                     .arg(QString::fromLatin1(rate)));
        head(60, QStringLiteral("Strana, Vzor, Text3"), QStringLiteral("1, 'Měsíční', 'vzorový'"),
             QStringLiteral("F_ObjAVzor"));
    }
    struct Case {
        const char *name;
        quint8 mode;
        int inter;
        bool editable;
    };
    const Case cases[] = {{"new", Mode::New, 0, true}, {"template update", Mode::TemplateUpdate, 60, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        onEditor(
            orderRecord::Order,
            [&c](auto &f) {
                using E = std::remove_reference_t<decltype(f)>;
                // The block the template's third text lands in.
                const int block = isInvoice<E> ? 4 : 2;
                f.bChanged = false;
                const QString before = f.txtSkupina(block).Text();
                bool editable = false;
                QString offered;
                ModalScript script;
                script.on<frmPopis>([&](frmPopis &p) {
                    editable = !p.txt.Locked();
                    offered = p.txt.Text();
                    p.txt.setText(QStringLiteral("upraveno"));
                    p.cmdOK.Click();
                });
                f.cmdSkupinaOkno(block).Click();
                EXPECT_EQ(offered, before);
                EXPECT_EQ(editable, c.editable);
                EXPECT_EQ(f.txtSkupina(block).Text(), c.editable ? QStringLiteral("upraveno") : before);
                EXPECT_EQ(f.bChanged, c.editable);
                EXPECT_FALSE(f.txtSkupina(block).Locked()) << "the block itself stays editable";
            },
            c.mode, c.inter, QStringLiteral("Měsíční"));
    }
}

INSTANTIATE_TEST_SUITE_P(BothEditors, TextBlocksTest, ::testing::Values(Kind::Invoice, Kind::Order),
                         bothtest::kindName);
