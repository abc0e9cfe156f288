#include "common/frmMess.h"
#include "common/modMain.h"
#include "platform/forms/flexgrid.h"
#include "program_folder.h"
#include "scripted_services.h"

#include <gtest/gtest.h>

using namespace platform::forms;
using namespace modMain;

namespace {

// Runs frmMess through ShowMessage with the real window behind the message seam.
class MessageWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = platform::setService(std::unique_ptr<platform::MessageService>());
        installMessageWindow();
    }
    void TearDown() override { platform::setService(std::move(saved_)); }
    ModalScript script;

private:
    std::unique_ptr<platform::MessageService> saved_;
};

} // namespace

TEST_F(MessageWindowTest, TwoButtonsSideBySideCentred)
{
    double width = 0, left0 = 0, left1 = 0, w0 = 0, w1 = 0, fraLeft = 0, fraWidth = 0;
    script.on<frmMess>([&](frmMess &f) {
        width = f.ScaleWidth();
        left0 = f.cmd(0).Left();
        left1 = f.cmd(1).Left();
        w0 = f.cmd(0).Width();
        w1 = f.cmd(1).Width();
        fraLeft = f.fra.Left();
        fraWidth = f.fra.Width();
        EXPECT_EQ(f.Caption(), "Otázka");
        EXPECT_FALSE(f.cmd(2).Visible());
        f.cmd(1).setValue(true);
    });
    EXPECT_EQ(ShowMessage(QStringLiteral("Uložit změny?"), {QStringLiteral("Ano"), QStringLiteral("Ne")},
                          QStringLiteral("Otázka")),
              1);
    EXPECT_EQ(width, 5505);  // a short text keeps the least width
    EXPECT_EQ(w0, 1005);
    EXPECT_EQ(w1, 1005);
    EXPECT_EQ(left0, 0);
    EXPECT_EQ(left1, 1005 + 120);
    EXPECT_EQ(fraWidth, 2130);
    EXPECT_EQ(fraLeft, std::floor((5505 - 2130) / 2.0));
}

TEST_F(MessageWindowTest, AGapInTheCaptionsKeepsTheIndexes)
{
    std::vector<double> lefts;
    script.on<frmMess>([&](frmMess &f) {
        EXPECT_FALSE(f.cmd(1).Visible());
        lefts = {f.cmd(0).Left(), f.cmd(2).Left()};
        f.cmd(2).setValue(true);
    });
    EXPECT_EQ(ShowMessage(QStringLiteral("Vyberte"), {QStringLiteral("První"), QString(), QStringLiteral("Třetí")},
                          QStringLiteral("T")),
              2);
    ASSERT_EQ(lefts.size(), 2u);
    EXPECT_EQ(lefts[0], 0);
    EXPECT_EQ(lefts[1], 1005 + 120);
}

TEST_F(MessageWindowTest, OneCaptionShowsNoWindow)
{
    EXPECT_EQ(ShowMessage(QStringLiteral("x"), {QString(), QStringLiteral("OK")}, QStringLiteral("T")), 1);
    EXPECT_TRUE(script.opened().isEmpty());
}

TEST_F(MessageWindowTest, CheckBoxAddsAThousandAndTheTimerGivesMinusOne)
{
    double height = 0;
    script.once(QStringLiteral("frmMess"), [&](Form &form) {
        auto &f = static_cast<frmMess &>(form);
        height = f.ScaleHeight();
        EXPECT_EQ(f.chk.Caption(), "Použít pro všechny");
        EXPECT_TRUE(f.chk.Visible());
        EXPECT_LE(f.chk.Top() + f.chk.Height(), f.ScaleHeight());
        f.chk.setValue(1);
        f.cmd(0).setValue(true);
    });
    const QStringList yesNo = {QStringLiteral("Ano"), QStringLiteral("Ne")};
    EXPECT_EQ(ShowMessage(QStringLiteral("Přepsat?"), yesNo, QStringLiteral("T"), 0, QStringLiteral("Použít pro všechny")),
              1000);
    EXPECT_EQ(height, 2040);

    script.once(QStringLiteral("frmMess"), [](Form &form) {
        auto &f = static_cast<frmMess &>(form);
        EXPECT_TRUE(f.tmr.isActive());
        f.chk.setValue(1);
        f.tmr_Timer();
    });
    EXPECT_EQ(ShowMessage(QStringLiteral("Přepsat?"), yesNo, QStringLiteral("T"), 0, QStringLiteral("Vše"), true), 999);

    script.once(QStringLiteral("frmMess"), [](Form &form) { static_cast<frmMess &>(form).tmr_Timer(); });
    EXPECT_EQ(ShowMessage(QStringLiteral("Přepsat?"), yesNo, QStringLiteral("T"), 0, QString(), true), -1);

    // Without a check-box caption a ticked box (impossible to see) adds nothing.
    script.once(QStringLiteral("frmMess"), [](Form &form) {
        auto &f = static_cast<frmMess &>(form);
        EXPECT_FALSE(f.tmr.isActive());
        EXPECT_FALSE(f.chk.Visible());
        f.cmd(0).setValue(true);
    });
    EXPECT_EQ(ShowMessage(QStringLiteral("Přepsat?"), yesNo, QStringLiteral("T")), 0);
}

TEST_F(MessageWindowTest, LongAndManyLineTextsNeverHideTheButtons)
{
    const QString longText(300, QLatin1Char('m'));
    double width = 0, labelWidth = 0;
    script.once(QStringLiteral("frmMess"), [&](Form &form) {
        auto &f = static_cast<frmMess &>(form);
        width = f.ScaleWidth();
        labelWidth = f.lbl.Width();
        EXPECT_GE(f.fra.Top(), f.lbl.Top() + f.lbl.Height());
        f.cmd(0).setValue(true);
    });
    ShowMessage(QStringLiteral("mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm"),
                {QStringLiteral("Ano"), QStringLiteral("Ne")}, QStringLiteral("T"));
    EXPECT_GT(width, 5505);
    EXPECT_EQ(width, labelWidth + 500);

    double frameTop = 0, labelBottom = 0, windowHeight = 0, frameBottom = 0;
    script.once(QStringLiteral("frmMess"), [&](Form &form) {
        auto &f = static_cast<frmMess &>(form);
        frameTop = f.fra.Top();
        frameBottom = f.fra.Top() + f.fra.Height();
        labelBottom = f.lbl.Top() + f.lbl.Height();
        windowHeight = f.ScaleHeight();
        f.cmd(0).setValue(true);
    });
    ShowMessage(QStringLiteral("Řádek 1\r\nŘádek 2\r\nŘádek 3\r\nŘádek 4\r\nŘádek 5\r\n") + longText,
                {QStringLiteral("Ano"), QStringLiteral("Ne")}, QStringLiteral("T"));
    EXPECT_GT(frameTop, 720);
    EXPECT_GT(frameTop, labelBottom);
    EXPECT_LE(frameBottom, windowHeight);
}

TEST(ShowMessage, GoesThroughTheMessageSeam)
{
    testsupport::ScriptedServices seams;
    seams.customAnswers.enqueue(1002);
    EXPECT_EQ(ShowMessage(QStringLiteral("Text"), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
                          QStringLiteral("Titul"), 48, QStringLiteral("Vše"), true),
              1002);
    ASSERT_EQ(seams.customMessages.size(), 1u);
    const platform::CustomMessage &m = seams.customMessages[0];
    EXPECT_EQ(m.buttons, QStringList({"A", "B", "C"}));
    EXPECT_EQ(m.applyToAllText, "Vše");
    EXPECT_EQ(m.timeoutSeconds, 5);
    EXPECT_EQ(m.title, "Titul");
    EXPECT_THROW(ShowMessage(QStringLiteral("x"), {"1", "2", "3", "4", "5", "6"}, QString()), platform::VbError);
}

namespace {

class frmTest : public Form {
public:
    frmTest()
        : Form(QStringLiteral("frmTest")), lblA(*this, QStringLiteral("lblA")), lblJ(*this, QStringLiteral("lblJ")),
          lblj(*this, QStringLiteral("lblj")), cmdOk(*this, QStringLiteral("cmdOk")), txt(*this, QStringLiteral("txt")),
          fraX(*this, QStringLiteral("fraX")), inner(fraX, QStringLiteral("inner")), cbo(*this, QStringLiteral("cbo")),
          flg(*this, QStringLiteral("flg"))
    {
        setCaption(QStringLiteral("Okno"));
        lblA.setCaption(QStringLiteral("Název"));
        lblA.setToolTipText(QStringLiteral("Název"));
        lblJ.setCaption(QStringLiteral("Název"));
        lblJ.setTag(QStringLiteral("xJx"));
        lblj.setCaption(QStringLiteral("Název"));
        lblj.setTag(QStringLiteral("j"));
        cmdOk.setCaption(QStringLiteral("Název"));
        cmdOk.setToolTipText(QStringLiteral("Tip"));
        txt.setText(QStringLiteral("Název"));
        txt.setToolTipText(QStringLiteral("Tip"));
        fraX.setCaption(QStringLiteral("Rám"));
        inner.setCaption(QStringLiteral("Název"));
        cbo.AddItem(QStringLiteral("Název"));
        flg.setCols(2);
        flg.setRows(2);
        flg.setTextMatrix(0, 0, QStringLiteral("Název"));
        flg.setTextMatrix(0, 1, QStringLiteral("Tip"));
        flg.setTextMatrix(1, 0, QStringLiteral("Název"));
    }
    Label lblA, lblJ, lblj;
    CommandButton cmdOk;
    TextBox txt;
    Frame fraX;
    Label inner;
    ComboBox cbo;
    FlexGrid flg;
};

class TranslationFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        gUiTexts = std::make_unique<TextDictionary>();
        gUiTexts->add(QStringLiteral("Název"), QStringLiteral("Name"));
        gUiTexts->add(QStringLiteral("Tip"), QStringLiteral("Hint"));
        gUiTexts->add(QStringLiteral("Okno"), QStringLiteral("Window"));
        gUiTexts->add(QStringLiteral("Rám"), QStringLiteral("Frame"));
    }
    void TearDown() override { gUiTexts.reset(); }
};

} // namespace

TEST_F(TranslationFixture, TranslateFormByControlKind)
{
    frmTest f;
    TranslateForm(f, 0);
    EXPECT_EQ(f.Caption(), "Window");
    EXPECT_EQ(f.lblA.Caption(), "Name");
    EXPECT_EQ(f.lblA.ToolTipText(), "Název");  // a label's tool tip is not the program's text
    EXPECT_EQ(f.lblJ.Caption(), "Název");      // a capital J keeps the design
    EXPECT_EQ(f.lblj.Caption(), "Name");
    EXPECT_EQ(f.cmdOk.Caption(), "Name");
    EXPECT_EQ(f.cmdOk.ToolTipText(), "Hint");
    EXPECT_EQ(f.txt.Text(), "Název");
    EXPECT_EQ(f.txt.ToolTipText(), "Hint");
    EXPECT_EQ(f.fraX.Caption(), "Frame");
    EXPECT_EQ(f.inner.Caption(), "Name");
    EXPECT_EQ(f.cbo.List(0), "Název");
    EXPECT_EQ(f.flg.TextMatrix(0, 0), "Name");
    EXPECT_EQ(f.flg.TextMatrix(0, 1), "Hint");
    EXPECT_EQ(f.flg.TextMatrix(1, 0), "Název");
}

TEST_F(TranslationFixture, SkipCaptionAndAGridAlone)
{
    frmTest f;
    TranslateForm(f, 1);
    EXPECT_EQ(f.Caption(), "Okno");
    frmTest g;
    TranslateForm(g.flg, 0);
    EXPECT_EQ(g.flg.TextMatrix(0, 0), "Name");
    EXPECT_EQ(g.lblA.Caption(), "Název");

    testsupport::ScriptedServices seams;
    seams.msgBoxAnswers.enqueue(platform::vbOK);
    TranslateForm(g.lblA, 0);
    ASSERT_EQ(seams.msgBoxes.size(), 1u);
    EXPECT_EQ(seams.msgBoxes[0].text, "Typ objektu není definován");
    EXPECT_EQ(seams.msgBoxes[0].title, "Nastaveni jazykove verze programu");
    EXPECT_EQ(seams.msgBoxes[0].style, platform::vbCritical);
}

using GridWidthTest = testsupport::ProgramFolderTest;

TEST_F(GridWidthTest, FlexGridWidthsUnderTheWindowAndGridNames)
{
    {
        frmTest f;
        f.flg.setColWidth(0, 1500);
        f.flg.setColWidth(1, 0);
        SaveGridColumnWidths(f.flg, QStringLiteral("Z"));
    }
    EXPECT_EQ(GetSettingValue(QStringLiteral("frmTest.flgZ0"), QString()), "1500");
    frmTest g;
    g.flg.setColWidth(0, 900);
    g.flg.setColWidth(1, 700);
    RestoreGridColumnWidths(g.flg, QStringLiteral("Z"));
    EXPECT_EQ(g.flg.ColWidth(0), 1500);
    EXPECT_EQ(g.flg.ColWidth(1), 0);
}

TEST(ReplaceControlsBackColor, AllButTheGrids)
{
    frmTest f;
    const QColor old(0xE0, 0xE0, 0xE0), fresh(0xFF, 0xEE, 0xCC);
    f.lblA.setBackColor(old);
    f.txt.setBackColor(old);
    f.flg.setBackColor(old);
    f.cmdOk.setBackColor(Qt::red);
    ReplaceControlsBackColor(f, old, fresh);
    EXPECT_EQ(f.lblA.BackColor(), fresh);
    EXPECT_EQ(f.txt.BackColor(), fresh);
    EXPECT_EQ(f.flg.BackColor(), old);
    EXPECT_EQ(f.cmdOk.BackColor(), QColor(Qt::red));
}
