#include "invoice_fixture.h"

#include "platform/forms/forms.h"
#include "tab_walk.h"

using namespace platform::forms;
using namespace invoiceRecord;

namespace {

class EditorLayoutTest : public invoicetest::InvoiceTest {
protected:
    QPointer<frmFakturyAktVyf> stored(const QString &smer = QStringLiteral("V"))
    {
        head(++inter_, QStringLiteral("Smer"), QStringLiteral("'%1'").arg(smer));
        return editor(Mode::Update, smer, inter_);
    }
    int inter_ = 0;
};

// Content of an issued invoice with every group expanded: the party blocks and the
// eight groups, 30 below the last.
constexpr double kFullContent = 2580 + 2355 + 1185 + 1500 * 3 + 4215 + 1500 + 2205 + 30;

} // namespace

TEST_F(EditorLayoutTest, ResizeFollowsTheWindow)
{
    auto f = stored();
    struct Case {
        double w, h;
        double mainLeft, mainHeight;
    };
    for (const Case &c : {Case{9000, 6000, -60, 7940}, Case{11940, 8295, -60, 7940}, Case{14000, 10000, 970, 9640}}) {
        SCOPED_TRACE(c.w);
        f->Move(0, 0, c.w, c.h);
        f->lblPM_Click(99);
        EXPECT_EQ(f->fraMain.Left(), c.mainLeft);
        EXPECT_EQ(f->fraMain.Top(), -150);
        EXPECT_EQ(f->fraMain.Height(), c.mainHeight);
        EXPECT_EQ(f->fraPosuvnik.Top(), -150 + 1900);
        EXPECT_EQ(f->fraPosuvnik.Height(), c.mainHeight - 2900);
        EXPECT_EQ(f->fraPosuvnik.Left(), c.mainLeft + 90);
        EXPECT_EQ(f->vsc.Top(), f->fraPosuvnik.Top());
        EXPECT_EQ(f->vsc.Height(), f->fraPosuvnik.Height());
        EXPECT_EQ(f->vsc.Left(), c.mainLeft + 11895 - 300);
        EXPECT_EQ(f->fraLBtn.Top(), c.mainHeight - 150 - 600);
        EXPECT_EQ(f->fraRBtn.Top(), f->fraLBtn.Top());
        EXPECT_EQ(f->fraHlava.Height(), kFullContent);
        const double max = kFullContent - f->fraPosuvnik.Height();
        EXPECT_EQ(f->vsc.Max(), max);
        EXPECT_EQ(f->vsc.LargeChange(), std::nearbyint(max / 2));
    }
}

TEST_F(EditorLayoutTest, ScrollBarRangeAndContent)
{
    modMain::gAppTitle = QStringLiteral("Tarvolin");
    auto f = stored();
    f->Move(0, 0, 11940, 8295);  // a viewport of 5040
    f->lblPM_Click(99);
    const double content = 2580 + 2355 + 1185 + 4215 + 1500 + 2205 + 30;
    EXPECT_EQ(f->fraHlava.Height(), content);
    f->vsc.setValue(f->vsc.Max());
    EXPECT_EQ(f->fraHlava.Top(), -f->vsc.Max());

    // Collapsing near the end while scrolled down: the value drops to the new maximum.
    f->lblPM_Click(5);
    f->lblPM_Click(7);
    EXPECT_EQ(f->fraHlava.Height(), content - 4215 - 2205 + 300);
    f->lblPM_Click(0);
    const int max = int(content - 4215 - 2205 - 2355 + 450 - 5040);  // 705
    EXPECT_EQ(f->vsc.Max(), max);
    EXPECT_EQ(f->vsc.Value(), max);
    EXPECT_EQ(f->fraHlava.Top(), -max);
    EXPECT_EQ(f->vsc.LargeChange(), max);  // below the viewport, at least 3

    f->lblPM_Click(1);  // now everything fits
    EXPECT_EQ(f->vsc.Max(), 0);
    EXPECT_EQ(f->vsc.LargeChange(), max);  // a maximum below 3 leaves it
    EXPECT_EQ(f->fraHlava.Top(), 0);
}

TEST_F(EditorLayoutTest, GroupStatesPerDirection)
{
    modMain::SaveSettingValue(QStringLiteral("VFSkupina3"), QStringLiteral("+"));
    modMain::SaveSettingValue(QStringLiteral("PFSkupina0"), QStringLiteral("+"));
    auto v = stored();
    EXPECT_EQ(v->lblPM(3).Caption(), QStringLiteral("+"));
    EXPECT_EQ(v->fraSkupina(3).Height(), 150);
    EXPECT_FALSE(v->fraSkupina(3).Enabled());
    EXPECT_EQ(v->fraSkupina(4).Top(), v->fraSkupina(3).Top() + 150);
    EXPECT_EQ(v->fraPM(4).Top(), v->fraSkupina(4).Top() - 90);
    EXPECT_EQ(v->fraSkupina(0).Height(), 2355);
    EXPECT_EQ(v->lblPM(0).ToolTipText(), QStringLiteral("Doprava, balení, příjemce, ..."));
    v->lblPM_Click(3);
    EXPECT_EQ(v->fraSkupina(3).Height(), 1500);
    EXPECT_EQ(v->txtSkupina(3).Height(), 900);
    EXPECT_TRUE(v->fraSkupina(3).Enabled());
    v->lblPM_Click(2);
    v->bChanged = false;
    EXPECT_TRUE(v->Unload());
    DoEvents();
    EXPECT_EQ(modMain::GetSettingValue(QStringLiteral("VFSkupina3"), QString()), QStringLiteral("-"));
    EXPECT_EQ(modMain::GetSettingValue(QStringLiteral("VFSkupina2"), QString()), QStringLiteral("+"));
    EXPECT_EQ(modMain::GetSettingValue(QStringLiteral("PFSkupina0"), QString()), QStringLiteral("+"));

    auto p = stored(QStringLiteral("P"));
    EXPECT_EQ(p->fraSkupina(0).Height(), 150);
    EXPECT_EQ(p->fraSkupina(3).Height(), 1500);
    EXPECT_EQ(p->fraSkupina(1).Top(), 2580 + 150);

    // Expanding in a view mode leaves the group disabled.
    head(50, QStringLiteral("Smer"), QStringLiteral("'P'"));
    auto view = editor(Mode::View, QStringLiteral("P"), 50);
    view->lblPM_Click(0);
    EXPECT_EQ(view->fraSkupina(0).Height(), 2355);
    EXPECT_FALSE(view->fraSkupina(0).Enabled());
}

TEST_F(EditorLayoutTest, InvoicingVariantWithoutHaulageTexts)
{
    modMain::gAppTitle = QStringLiteral("Tarvolin");  // the settings live under the title
    modMain::SaveSettingValue(QStringLiteral("VFSkupina3"), QStringLiteral("+"));
    auto f = stored();
    for (int i : {2, 3, 4}) {
        EXPECT_FALSE(f->fraSkupina(i).Visible());
        EXPECT_FALSE(f->fraPM(i).Visible());
        EXPECT_EQ(f->fraSkupina(i).Height(), 0);
    }
    EXPECT_EQ(f->fraSkupina(5).Top(), 2580 + 2355 + 1185);
    f->bChanged = false;
    EXPECT_TRUE(f->Unload());
    DoEvents();
    EXPECT_EQ(modMain::GetSettingValue(QStringLiteral("VFSkupina3"), QString()), QStringLiteral("+"));

    modMain::gAppTitle = QStringLiteral("Skelomar");
    auto haulage = stored();
    for (int i : {2, 3, 4})
        EXPECT_TRUE(haulage->fraSkupina(i).Visible());
}

TEST_F(EditorLayoutTest, VatIdRows)
{
    auto f = stored();
    f->ShowRecipientVatId(true);
    EXPECT_EQ(f->txtIcoPri.Width(), 1250);
    EXPECT_EQ(f->lblDicPri.Left(), f->txtIcoPri.Left() + 1250 + 90);
    EXPECT_TRUE(f->txtIcDphPri.Visible());
    EXPECT_EQ(f->txtIcDphPri.Top(), f->txtIcoPri.Top());
    f->ShowRecipientVatId(false);
    EXPECT_EQ(f->lblDicPri.Left(), 8940);
    EXPECT_EQ(f->txtDicPri.Left(), 9360);
    EXPECT_EQ(f->txtDicPri.Width(), 1905);
    EXPECT_FALSE(f->txtIcDphPri.Visible());

    f->ShowOwnVatId(true);
    EXPECT_EQ(f->lblICO.Width(), 1250);
    EXPECT_EQ(f->lbllblDic.Left(), f->lblICO.Left() + 1250 + 90);
    EXPECT_TRUE(f->lblIcDph.Visible());
    f->ShowOwnVatId(false);
    EXPECT_EQ(f->lbllblDic.Left(), 3330);
    EXPECT_EQ(f->lblDIC.Left(), 3750);
    EXPECT_FALSE(f->lblIcDph.Visible());

    f->LayoutPartnerTaxIds(false);
    EXPECT_EQ(f->lblDicOdb.Left(), 8970);
    EXPECT_EQ(f->txtDicOdb.Left(), 9390);
    EXPECT_EQ(f->cmdIco.Left(), 6630 + 1905 - 285 - 30);
}

// The order Tab walks the header in, as the window is built (a locked series list too):
// a change of it shows here.
TEST_F(EditorLayoutTest, TabWalksTheHeaderInItsOrder)
{
    auto f = editor(Mode::New, QStringLiteral("V"));
    const QStringList walk = testsupport::TabWalk(*f, f->txtFa, f->fraTop);
    EXPECT_EQ(walk.join(QLatin1Char(' ')).toStdString(),
              "cmbFaRada txtTypFa txtDruhFa cmbDPH txtMenaFa txtCelkemZD txtCelkemDan txtCelkem txtPozn");
}
