#include "order_fixture.h"

#include "platform/forms/forms.h"
#include "tab_walk.h"

#include <QLabel>

using namespace platform::forms;
using namespace orderRecord;

namespace {

class OrderLayoutTest : public ordertest::OrderTest {};

// Where a label draws its text, in pixels of its container: left and right edges.
struct TextSpan {
    int left, right;
    bool whole;  // the text fits its label
};
TextSpan textSpan(const Label &l)
{
    auto *w = qobject_cast<QLabel *>(l.widget());
    const QRect box = w->contentsRect().translated(w->pos());
    const int width = w->fontMetrics().horizontalAdvance(w->text());
    const Qt::Alignment a = w->alignment();
    const int left = a & Qt::AlignRight     ? box.right() + 1 - width
                     : a & Qt::AlignHCenter ? box.left() + (box.width() - width) / 2
                                            : box.left();
    return {left, left + width, width <= box.width()};
}

} // namespace

TEST_F(OrderLayoutTest, SideCaptionsAndColours)
{
    struct Case {
        quint8 side;
        const char *obj, *own, *partner, *date, *tip;
        bool confirmation;
        QColor colour;
    };
    const Case cases[] = {
        {Job, "Zakázka", "Dodavatel:", "Odběratel:", "Přijetí", "Datum přijetí", false, RGB(213, 230, 240)},
        {Order, "Objednávka", "Odběratel:", "Dodavatel:", "Vystav.", "Datum vystavení", true, RGB(0, 192, 192)},
    };
    auto f = editor(Mode::New, Job);
    f->txtPozn.setBackColor(RGB(1, 2, 3));
    // Each side and back: the swap is repeatable both ways.
    for (int round = 0; round < 2; ++round)
        for (const Case &c : cases) {
            SCOPED_TRACE(c.obj);
            f->ApplySideCaptions(c.side);
            EXPECT_EQ(f->Strana(), c.side);
            EXPECT_EQ(f->lblObj.Caption(), QString::fromUtf8(c.obj));
            EXPECT_EQ(f->lblDodavatel.Caption(), QString::fromUtf8(c.own));
            EXPECT_EQ(f->lblObjednatel.Caption(), QString::fromUtf8(c.partner));
            EXPECT_EQ(f->lblDVystaveni.Caption(), QString::fromUtf8(c.date));
            EXPECT_EQ(f->txtPrijeti.ToolTipText(), QString::fromUtf8(c.tip));
            EXPECT_EQ(f->chkPotvrzeni.Visible(), c.confirmation);
            EXPECT_EQ(f->fraTop.BackColor(), c.colour);
            EXPECT_EQ(f->lblObj.BackColor(), c.colour);
            EXPECT_EQ(f->txtPozn.BackColor(), RGB(1, 2, 3)) << "another colour stays";
        }
}

TEST_F(OrderLayoutTest, GroupFramesStackAsFoldedAndAreRemembered)
{
    struct Case {
        const char *title;
        int tops[5];
        int content;
    };
    const Case cases[] = {{"Skelomar", {2580, 4080, 5580, 7080, 11295}, 12825},
                          {"Tarvolin", {2580, 2580, 2580, 2580, 6795}, 8325}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        modMain::gAppTitle = QString::fromLatin1(c.title);
        auto f = editor(Mode::New, Job);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(f->fraSkupina(i).Top(), c.tops[i]) << i;
        EXPECT_EQ(f->fraHlava.Height(), c.content);
        EXPECT_EQ(f->fraSkupina(0).Visible(), c.content == 12825);
        EXPECT_EQ(f->cmdPrevzit.Visible(), c.content == 12825) << "the invoicing variant takes nothing over";
    }
    head(1, QStringLiteral("Strana"), QStringLiteral("0"));
    auto view = editor(Mode::View, Job, 1);
    EXPECT_TRUE(view->cmdPrevzit.Visible()) << "shown in the view mode";

    modMain::gAppTitle = QStringLiteral("Skelomar");
    modMain::SaveSettingValue(QStringLiteral("OSkupina3"), QStringLiteral("+"));
    auto f = editor(Mode::New, Job);
    EXPECT_EQ(f->fraSkupina(3).Height(), 150);
    EXPECT_FALSE(f->fraSkupina(3).Enabled());
    EXPECT_EQ(f->fraSkupina(4).Top(), 7080 + 150);
    f->lblPM_Click(3);
    EXPECT_EQ(f->fraSkupina(3).Height(), 4215);
    EXPECT_TRUE(f->fraSkupina(3).Enabled());
    f->lblPM_Click(0);
    auto v = editor(Mode::View, Job, 1);
    v->lblPM_Click(3);
    v->lblPM_Click(3);
    EXPECT_FALSE(v->fraSkupina(3).Enabled()) << "a view unfolds but stays closed to input";
    v->Unload();

    // Unload answered No keeps the window and writes nothing; Yes writes every sign.
    f->bChanged = true;
    services().msgBoxAnswers.enqueue(platform::vbNo);
    EXPECT_FALSE(f->Unload());
    EXPECT_EQ(messages().back(), QStringLiteral("Provedené změny nebudou zapsány. Pokračovat?"));
    EXPECT_EQ(modMain::GetSettingValue(QStringLiteral("OSkupina0"), QStringLiteral("?"), true), QStringLiteral("-"));
    // The loaded overview of the side is told the new document; the other side's is not.
    QPointer<platform::forms::Form> jobs = new platform::forms::Form(QStringLiteral("frmObjednavkyPre"));
    QPointer<platform::forms::Form> orders = new platform::forms::Form(QStringLiteral("frmObjednavkyPre"));
    jobs->Load();
    orders->Load();
    popups::entryPoints().jobList = [jobs] { return jobs.data(); };
    popups::entryPoints().orderList = [orders] { return orders.data(); };
    services().msgBoxAnswers.enqueue(platform::vbYes);
    const qint32 inter = f->nInter;
    EXPECT_TRUE(f->Unload());
    EXPECT_EQ(modMain::GetSettingValue(QStringLiteral("OSkupina0"), QStringLiteral("?"), true), QStringLiteral("+"));
    EXPECT_EQ(modMain::GetSettingValue(QStringLiteral("OSkupina3"), QStringLiteral("?"), true), QStringLiteral("-"));
    EXPECT_EQ(jobs->property("nNajdiId").toInt(), inter) << "the overview of the side selects the new document";
    EXPECT_FALSE(orders->property("nNajdiId").isValid());
    popups::entryPoints().jobList = popups::entryPoints().orderList = nullptr;
    jobs->Unload();
    orders->Unload();
}

TEST_F(OrderLayoutTest, ResizeKeepsTheColumnAndThePageStep)
{
    auto f = editor(Mode::New, Job);
    struct Case {
        double w, h;
        double left, columnHeight, viewport;
    };
    const Case cases[] = {{11940, 8295, -60, 7940, 5040}, {14000, 10000, 970, 9640, 6740}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.w);
        f->Move(0, 0, c.w, c.h);
        f->Form_Resize();
        EXPECT_EQ(f->fraMain.Left(), c.left);
        EXPECT_EQ(f->fraMain.Height(), c.columnHeight);
        EXPECT_EQ(f->fraPosuvnik.Height(), c.viewport);
        EXPECT_EQ(f->vsc.Max(), 12825 - c.viewport);
        EXPECT_EQ(f->vsc.LargeChange(), c.viewport < 6000 ? 3892 : int(12825 - c.viewport));
    }
    // Folded to 8775 the maximum 2035 is the page step; lower than the viewport, the step stays.
    for (int i : {0, 1, 2})
        f->lblPM_Click(i);
    EXPECT_EQ(f->vsc.Max(), 2035);
    EXPECT_EQ(f->vsc.LargeChange(), 2035);
    f->lblPM_Click(3);
    EXPECT_EQ(f->vsc.Max(), 0);
    EXPECT_EQ(f->vsc.LargeChange(), 2035);
}

TEST_F(OrderLayoutTest, PartnerTaxIdLayouts)
{
    auto f = editor(Mode::New, Job);
    f->LayoutPartnerTaxIds(true);
    EXPECT_EQ(f->txtIcoOdb.Width(), 1250);
    EXPECT_EQ(f->cmdIco.Left(), 6630 + 1250 - 285 - 30);
    EXPECT_EQ(f->lblDicOdb.Left(), 6630 + 1250 + 90);
    EXPECT_EQ(f->txtDicOdb.Width(), 1070);
    EXPECT_TRUE(f->txtIcDphOdb.Visible());
    f->LayoutPartnerTaxIds(false);
    EXPECT_EQ(f->txtIcoOdb.Width(), 1905);
    EXPECT_EQ(f->lblDicOdb.Left(), 8970);
    EXPECT_EQ(f->txtDicOdb.Left(), 9390);
    EXPECT_FALSE(f->txtIcDphOdb.Visible());
    // A key without company ID narrows the fields but keeps DIČ and IČ DPH hidden.
    f->txtIcoOdb.setText(QStringLiteral("[[12]]"));
    f->LayoutPartnerTaxIds(true);
    EXPECT_EQ(f->txtIcoOdbBezIc.Width(), 1250);
    EXPECT_FALSE(f->txtIcDphOdb.Visible());
    EXPECT_FALSE(f->txtDicOdb.Visible());

    // The Slovak interface shows both parties' IČ DPH from the load on.
    speak(QStringLiteral("sk"));
    auto sk = editor(Mode::New, Job);
    EXPECT_TRUE(sk->txtIcDphOdb.Visible());
    EXPECT_TRUE(sk->lblIcDph.Visible());
    EXPECT_EQ(sk->lblICO.Width(), 1250);
}

TEST_F(OrderLayoutTest, KeysMoveOnAndUnlockOnlyWhatTheyLocked)
{
    auto f = editor(Mode::New, Job);
    f->Show();
    DoEvents();
    f->txtNazevOdb.SetFocus();
    int enter = vbKeyReturn;
    f->Form_KeyDown(enter, 0);
    EXPECT_TRUE(f->txtNazevOdb.Locked()) << "left with Enter";
    f->txtNazevOdb.SetFocus();
    int key = 'A';
    f->Form_KeyDown(key, 0);
    EXPECT_FALSE(f->txtNazevOdb.Locked()) << "the next key makes it editable again";
    // A box the window locked stays locked whatever is typed.
    f->txtPU.setLocked(true);
    f->txtPU.SetFocus();
    f->Form_KeyDown(enter, 0);
    f->txtPU.SetFocus();
    f->Form_KeyDown(key, 0);
    EXPECT_TRUE(f->txtPU.Locked());
    f->txtCelkem.SetFocus();
    f->Form_KeyDown(key, 0);
    EXPECT_TRUE(f->txtCelkem.Locked());
}

// The order Tab walks the header in, as the window is built: a change of it shows here.
TEST_F(OrderLayoutTest, TabWalksTheHeaderInItsOrder)
{
    auto f = editor(Mode::New, Job);
    const QStringList walk = testsupport::TabWalk(*f, f->txtObj, f->fraTop);
    EXPECT_EQ(walk.join(QLatin1Char(' ')).toStdString(),
              "txtTypObj txtPrijeti txtTermin txtRok cmbStav txtObjZak cmbDPH cmbMena txtCelkemZD txtCelkemDan txtCelkem txtPozn");
}

// The current line's summary under the grid, caption, value, caption, value from the
// left: each text stands apart from the one before by a blank at least and is whole,
// with the discount's caption and without, in a frame of both sizes.
TEST_F(OrderLayoutTest, TheLineSummaryKeepsItsCaptionsAndValuesApart)
{
    head(1, QStringLiteral("Strana, Dph, TypObj"), QStringLiteral("0, True, 'Z'"));
    line(1, 1, QStringLiteral("Ident, Pozn, Mnozstvi, MJ, KcMJ, KcMJDan, KcSleva, ProcDane, KcDan, Kc"),
         QStringLiteral("'X', 'Popis', 100, 'ks', 9876.54, 11950.61, 9876.54, 21, 207407.34, 987654"));
    auto f = editor(Mode::Update, Job, 1);
    f->bIsLoaded = true;
    f->RecalcLine(1);
    ASSERT_EQ(f->lblC.Caption(), QStringLiteral("1195061,34"));
    for (const QSize frame : {QSize(1366, 768), QSize(800, 600)})
        for (const bool discount : {false, true}) {
            SCOPED_TRACE(testing::Message() << frame.width() << "x" << frame.height() << (discount ? " discount" : ""));
            f->Move(0, 0, frame.width() * 15, frame.height() * 15);
            f->Form_Resize();
            if (!discount && f->chkSleva.Value() == vbChecked)
                services().msgBoxAnswers.enqueue(platform::vbYes);  // "Budou zrušeny všechny slevy ..."
            f->chkSleva.setValue(discount ? vbChecked : vbUnchecked);
            std::vector<std::pair<TextSpan, const Label *>> row;
            for (const Label *l : {&f->lblZDp, &f->lblZD, &f->lblDp, &f->lblD, &f->lblCp, &f->lblC, &f->lblMenaSleva, &f->lblS}) {
                ASSERT_TRUE(l->Visible()) << l->Name().toStdString();
                row.push_back({textSpan(*l), l});
                EXPECT_TRUE(row.back().first.whole) << l->Caption().toStdString();
            }
            const int blank = qobject_cast<QLabel *>(f->lblZDp.widget())->fontMetrics().horizontalAdvance(QLatin1Char(' '));
            for (size_t i = 1; i < row.size(); ++i)
                EXPECT_GE(row[i].first.left - row[i - 1].first.right, blank)
                    << row[i - 1].second->Caption().toStdString() << " | " << row[i].second->Caption().toStdString();
        }
}
