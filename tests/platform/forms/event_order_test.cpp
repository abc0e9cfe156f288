// The order of events for user actions and code writes, as form.h documents it.
#include "platform/forms/forms.h"
#include "scripted_services.h"

#include <QApplication>
#include <QLineEdit>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform::forms;

QT_BEGIN_NAMESPACE
// Readable failures for texts and lists of texts.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os) { *os << '{' << l.join(QStringLiteral(", ")).toStdString() << '}'; }
QT_END_NAMESPACE

namespace {

class frmEvents : public Form {
public:
    QStringList log;
    bool cancelValidate = false;
    bool cancelQuery = false;
    bool cancelUnload = false;
    int dropKey = 0;      // KeyAscii turned into 0 in txtA
    int replaceKey = 0;   // ... or replaced by this one
    QPair<int, int> replaceWith{0, 0};

    TextBox txtA{*this, QStringLiteral("txtA")};
    TextBox txtB{*this, QStringLiteral("txtB")};
    CheckBox chk{*this, QStringLiteral("chk")};
    Frame fra{*this, QStringLiteral("fra")};
    OptionButton opt1{fra, QStringLiteral("opt1")};
    OptionButton opt2{fra, QStringLiteral("opt2")};
    ComboBox cmb{*this, QStringLiteral("cmb"), -1, vbComboDropdownList};
    ComboBox cmbEdit{*this, QStringLiteral("cmbEdit")};
    ListBox lst{*this, QStringLiteral("lst")};
    CommandButton cmdOK{*this, QStringLiteral("cmdOK")};
    CommandButton cmdEnd{*this, QStringLiteral("cmdEnd")};

    frmEvents() : Form(QStringLiteral("frmEvents"))
    {
        setClientSize(6000, 4500);
        txtA.Move(120, 120, 1500, 300);
        txtB.Move(120, 540, 1500, 300);
        chk.Move(120, 960, 1500, 300);
        fra.Move(1800, 120, 2000, 1200);
        opt1.Move(120, 300, 1500, 300);
        opt2.Move(120, 660, 1500, 300);
        cmb.Move(120, 1380, 1500, 315);
        cmbEdit.Move(120, 1800, 1500, 315);
        lst.Move(1800, 1500, 2000, 1200);
        cmdOK.Move(4000, 120, 1200, 375);
        cmdEnd.Move(4000, 600, 1200, 375);
        cmdOK.setCaption(QStringLiteral("&OK"));
        cmdEnd.setCaption(QStringLiteral("&Konec"));
        for (const char *s : {"Odběratel", "Dodavatel", "Odběratel/dodavatel"}) {
            cmb.AddItem(QString::fromUtf8(s));
            cmbEdit.AddItem(QString::fromUtf8(s));
            lst.AddItem(QString::fromUtf8(s));
        }
        record(txtA);
        record(txtB);
        record(chk);
        record(opt1);
        record(opt2);
        record(cmb);
        record(cmbEdit);
        record(lst);
        record(cmdOK);
        record(cmdEnd);
        txtA.Change = [this] { log << QStringLiteral("txtA.Change"); };
        txtB.Change = [this] { log << QStringLiteral("txtB.Change"); };
        cmbEdit.Change = [this] { log << QStringLiteral("cmbEdit.Change"); };
        txtA.Validate = [this](bool &Cancel) {
            log << QStringLiteral("txtA.Validate");
            Cancel = cancelValidate;
        };
        txtA.KeyPress = [this](int &KeyAscii) {
            log << QStringLiteral("txtA.KeyPress(%1)").arg(KeyAscii);
            if (KeyAscii == dropKey)
                KeyAscii = 0;
            if (KeyAscii == replaceWith.first)
                KeyAscii = replaceWith.second;
        };
    }

    template <class C>
    void record(C &c)
    {
        const QString n = c.Name();
        c.GotFocus = [this, n] { log << n + QStringLiteral(".GotFocus"); };
        c.LostFocus = [this, n] { log << n + QStringLiteral(".LostFocus"); };
        c.Validate = [this, n](bool &) { log << n + QStringLiteral(".Validate"); };
        c.KeyDown = [this, n](int &, int) { log << n + QStringLiteral(".KeyDown"); };
        c.KeyPress = [this, n](int &a) { log << n + QStringLiteral(".KeyPress(%1)").arg(a); };
        c.KeyUp = [this, n](int &, int) { log << n + QStringLiteral(".KeyUp"); };
        c.MouseDown = [this, n](int, int, double, double) { log << n + QStringLiteral(".MouseDown"); };
        c.MouseUp = [this, n](int, int, double, double) { log << n + QStringLiteral(".MouseUp"); };
        c.Click = [this, n] { log << n + QStringLiteral(".Click"); };
        c.DblClick = [this, n] { log << n + QStringLiteral(".DblClick"); };
    }

protected:
    void Form_Load() override { log << QStringLiteral("Form_Load"); }
    void Form_Resize() override { log << QStringLiteral("Form_Resize"); }
    void Form_Activate() override { log << QStringLiteral("Form_Activate"); }
    void Form_Deactivate() override { log << QStringLiteral("Form_Deactivate"); }
    void Form_QueryUnload(int &Cancel, int UnloadMode) override
    {
        log << QStringLiteral("Form_QueryUnload(%1)").arg(UnloadMode);
        Cancel = cancelQuery;
    }
    void Form_Unload(int &Cancel) override
    {
        log << QStringLiteral("Form_Unload");
        Cancel = cancelUnload;
    }
    void Form_KeyDown(int &, int) override { log << QStringLiteral("Form_KeyDown"); }
    void Form_KeyPress(int &KeyAscii) override { log << QStringLiteral("Form_KeyPress(%1)").arg(KeyAscii); }
    void Form_KeyUp(int &, int) override { log << QStringLiteral("Form_KeyUp"); }
};

struct Case {
    const char *what;
    std::function<void(frmEvents &)> act;
    QStringList expected;
};

QStringList L(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *s : items)
        out << QString::fromUtf8(s);
    return out;
}

class EventOrder : public ::testing::Test {
protected:
    void SetUp() override
    {
        f = new frmEvents;
        f->Show();
        f->txtA.SetFocus();
        ASSERT_TRUE(f->txtA.hasFocus());
        f->log.clear();
    }
    void TearDown() override
    {
        if (f) {
            f->cancelQuery = f->cancelUnload = false;
            f->Unload();
        }
        DoEvents();
    }
    QPointer<frmEvents> f;
};

} // namespace

TEST_F(EventOrder, UserActionsAndCodeWritesGiveTheOldOrder)
{
    const std::vector<Case> cases = {
        {"type a character", [](frmEvents &w) { QTest::keyClick(w.txtA.widget(), Qt::Key_X); },
         L({"txtA.KeyDown", "txtA.KeyPress(120)", "txtA.Change", "txtA.KeyUp"})},
        {"type an arrow key", [](frmEvents &w) { QTest::keyClick(w.txtA.widget(), Qt::Key_Left); },
         L({"txtA.KeyDown", "txtA.KeyUp"})},
        {"set Text from code", [](frmEvents &w) { w.txtA.setText(QStringLiteral("abc")); }, L({"txtA.Change"})},
        {"set the same Text again", [](frmEvents &w) { w.txtA.setText(QString()); }, L({})},
        {"set a Text longer than MaxLength",
         [](frmEvents &w) {
             w.txtA.setMaxLength(5);
             w.txtA.setText(QStringLiteral("1234567"));
             EXPECT_EQ(w.txtA.Text(), QStringLiteral("12345"));
         },
         L({"txtA.Change"})},
        {"tab out", [](frmEvents &w) { QTest::keyClick(w.txtA.widget(), Qt::Key_Tab); },
         L({"txtA.Validate", "txtA.LostFocus", "txtB.GotFocus"})},
        {"tab out, Validate cancels",
         [](frmEvents &w) {
             w.cancelValidate = true;
             QTest::keyClick(w.txtA.widget(), Qt::Key_Tab);
             EXPECT_TRUE(w.txtA.hasFocus());
         },
         L({"txtA.Validate"})},
        {"SetFocus from code", [](frmEvents &w) { w.txtB.SetFocus(); },
         L({"txtA.Validate", "txtA.LostFocus", "txtB.GotFocus"})},
        {"click a check box", [](frmEvents &w) { QTest::mouseClick(w.chk.widget(), Qt::LeftButton); },
         L({"txtA.Validate", "txtA.LostFocus", "chk.GotFocus", "chk.MouseDown", "chk.MouseUp", "chk.Click"})},
        {"space on a check box",
         [](frmEvents &w) {
             w.chk.SetFocus();
             w.log.clear();
             QTest::keyClick(w.chk.widget(), Qt::Key_Space);
             EXPECT_EQ(w.chk.Value(), vbChecked);
         },
         L({"chk.KeyDown", "chk.KeyPress(32)", "chk.KeyUp", "chk.Click"})},
        {"set a check box's Value from code", [](frmEvents &w) { w.chk.setValue(vbChecked); }, L({"chk.Click"})},
        {"set the same Value again",
         [](frmEvents &w) {
             w.chk.setValue(vbChecked);
             w.log.clear();
             w.chk.setValue(vbChecked);
         },
         L({})},
        {"set an option button's Value from code",
         [](frmEvents &w) {
             w.opt1.setValue(true);
             w.opt2.setValue(true);
             EXPECT_FALSE(w.opt1.Value());
         },
         L({"opt1.Click", "opt2.Click"})},
        {"click an option button", [](frmEvents &w) { QTest::mouseClick(w.opt2.widget(), Qt::LeftButton); },
         L({"txtA.Validate", "txtA.LostFocus", "opt2.GotFocus", "opt2.MouseDown", "opt2.MouseUp", "opt2.Click"})},
        {"set ListIndex", [](frmEvents &w) { w.cmb.setListIndex(1); }, L({"cmb.Click"})},
        {"set the same ListIndex again",
         [](frmEvents &w) {
             w.cmb.setListIndex(1);
             w.log.clear();
             w.cmb.setListIndex(1);
         },
         L({})},
        {"set ListIndex of a list box", [](frmEvents &w) { w.lst.setListIndex(2); }, L({"lst.Click"})},
        {"write a list-only combo's Text", [](frmEvents &w) {
             w.cmb.setText(QString::fromUtf8("dodavatel"));
             EXPECT_EQ(w.cmb.ListIndex(), 1);
             w.cmb.setText(QStringLiteral("nic takového"));
             EXPECT_EQ(w.cmb.ListIndex(), -1);
         },
         L({"cmb.Click", "cmb.Click"})},
        {"write an editable combo's Text", [](frmEvents &w) { w.cmbEdit.setText(QStringLiteral("x")); },
         L({"cmbEdit.Change"})},
        {"press a button from code", [](frmEvents &w) { w.cmdOK.setValue(true); }, L({"cmdOK.Click"})},
        {"click a button", [](frmEvents &w) { QTest::mouseClick(w.cmdOK.widget(), Qt::LeftButton); },
         L({"txtA.Validate", "txtA.LostFocus", "cmdOK.GotFocus", "cmdOK.MouseDown", "cmdOK.MouseUp", "cmdOK.Click"})},
        {"click a button while Validate cancels",
         [](frmEvents &w) {
             w.cancelValidate = true;
             QTest::mouseClick(w.cmdOK.widget(), Qt::LeftButton);
         },
         L({"txtA.Validate", "cmdOK.MouseDown", "cmdOK.MouseUp"})},
        {"double click a text box",
         [](frmEvents &w) {
             // The toolkit's own sequence for a double click.
             QWidget *t = w.txtA.widget();
             QTest::mousePress(t, Qt::LeftButton);
             QTest::mouseRelease(t, Qt::LeftButton);
             QTest::mousePress(t, Qt::LeftButton);
             QTest::mouseDClick(t, Qt::LeftButton);
             QTest::mouseRelease(t, Qt::LeftButton);
         },
         L({"txtA.MouseDown", "txtA.MouseUp", "txtA.Click", "txtA.DblClick", "txtA.MouseUp"})},
        {"click a button that causes no validation",
         [](frmEvents &w) {
             w.cmdEnd.setCausesValidation(false);
             w.cancelValidate = true;
             QTest::mouseClick(w.cmdEnd.widget(), Qt::LeftButton);
         },
         L({"txtA.LostFocus", "cmdEnd.GotFocus", "cmdEnd.MouseDown", "cmdEnd.MouseUp", "cmdEnd.Click"})},
        {"KeyCode 0 keeps Delete from the text box",
         [](frmEvents &w) {
             w.txtA.setText(QStringLiteral("ab"));
             w.txtA.setSelStart(0);
             w.log.clear();
             w.txtA.KeyDown = [&w](int &KeyCode, int) {
                 w.log << QStringLiteral("txtA.KeyDown");
                 if (KeyCode == vbKeyDelete)
                     KeyCode = 0;
             };
             QTest::keyClick(w.txtA.widget(), Qt::Key_Delete);
             EXPECT_EQ(w.txtA.Text(), QStringLiteral("ab"));
         },
         L({"txtA.KeyDown", "txtA.KeyUp"})},
        {"Shift+Tab after TabIndex moved txtB first",
         [](frmEvents &w) {
             w.txtB.setTabIndex(0);
             EXPECT_EQ(w.txtA.TabIndex(), 1);
             QKeyEvent back(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
             QApplication::sendEvent(w.txtA.widget(), &back);
         },
         L({"txtA.Validate", "txtA.LostFocus", "txtB.GotFocus"})},
        {"close with QueryUnload cancelling",
         [](frmEvents &w) {
             w.cancelQuery = true;
             EXPECT_FALSE(w.Unload());
             EXPECT_FALSE(w.isUnloaded());
         },
         L({"Form_QueryUnload(1)"})},
        {"close box with Unload cancelling",
         [](frmEvents &w) {
             w.cancelUnload = true;
             w.windowWidget()->close();
             EXPECT_FALSE(w.isUnloaded());
             EXPECT_TRUE(w.Visible());
         },
         L({"Form_QueryUnload(0)", "Form_Unload"})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        c.act(*f);
        EXPECT_EQ(f->log.join(QStringLiteral(", ")).toStdString(), c.expected.join(QStringLiteral(", ")).toStdString());
    }
}

// A click into a box whose GotFocus selects its text, with and without a question
// standing before it: the question's window takes the focus and gives it back before
// the click's press arrives, and what is typed still replaces the text, as after Tab.
TEST_F(EventOrder, AClickKeepsWhatGotFocusSelectedAlsoAfterAQuestion)
{
    for (bool question : {false, true}) {
        SCOPED_TRACE(question ? "with a question" : "without");
        f->txtA.SetFocus();
        f->txtB.setText(QStringLiteral("1000"));
        f->txtB.GotFocus = [this, question] {
            if (question)
                testsupport::standModalWindow();
            f->txtB.setSelStart(0);
            f->txtB.setSelLength(int(f->txtB.Text().size()));
        };
        QWidget *box = f->txtB.widget();
        QTest::mouseClick(box->window()->windowHandle(), Qt::LeftButton, {}, box->mapTo(box->window(), QPoint(4, 6)));
        ASSERT_TRUE(f->txtB.hasFocus());
        for (QChar ch : QStringLiteral("12000"))
            QTest::keyClick(box->window()->windowHandle(), ch.toLatin1());
        EXPECT_EQ(f->txtB.Text(), QStringLiteral("12000"));
    }
}

TEST_F(EventOrder, KeyAsciiCanBeDroppedOrReplaced)
{
    f->dropKey = 'a';
    f->replaceWith = {'b', 'B'};
    QTest::keyClicks(f->txtA.widget(), QStringLiteral("abc"));
    EXPECT_EQ(f->txtA.Text(), QStringLiteral("Bc"));
    // A dropped key gives no Change.
    EXPECT_EQ(f->log.mid(0, 3), L({"txtA.KeyDown", "txtA.KeyPress(97)", "txtA.KeyUp"}));
}

TEST_F(EventOrder, KeyPreviewLetsTheWindowSeeKeysFirst)
{
    f->setKeyPreview(true);
    QTest::keyClick(f->txtA.widget(), Qt::Key_Z);
    EXPECT_EQ(f->log, L({"Form_KeyDown", "txtA.KeyDown", "Form_KeyPress(122)", "txtA.KeyPress(122)", "txtA.Change",
                         "Form_KeyUp", "txtA.KeyUp"}));
    EXPECT_EQ(f->txtA.Text(), QStringLiteral("z"));
}

TEST_F(EventOrder, EnterAndEscPressTheDefaultAndCancelButtons)
{
    f->cmdOK.setDefault(true);
    f->cmdEnd.setCancel(true);
    QTest::keyClick(f->txtA.widget(), Qt::Key_Return);
    QTest::keyClick(f->txtA.widget(), Qt::Key_Escape);
    EXPECT_EQ(f->log, L({"cmdOK.Click", "txtA.KeyUp", "cmdEnd.Click", "txtA.KeyUp"}));
    // A disabled default button leaves Enter to the control.
    f->log.clear();
    f->cmdOK.setEnabled(false);
    QTest::keyClick(f->txtA.widget(), Qt::Key_Return);
    EXPECT_EQ(f->log, L({"txtA.KeyDown", "txtA.KeyPress(13)", "txtA.KeyUp"}));
}

TEST(FormLifeCycle, ShowGivesLoadResizeActivateAndUnloadDeletesTheWindow)
{
    QPointer<frmEvents> f = new frmEvents;
    f->Show();
    // The first control in tab order has the focus once the window is active.
    EXPECT_EQ(f->log, L({"Form_Load", "Form_Resize", "Form_Activate", "txtA.GotFocus"}));
    EXPECT_TRUE(f->isLoaded());
    f->log.clear();
    f->Show();  // already shown and active: nothing
    EXPECT_TRUE(f->log.isEmpty());
    f->setWidth(f->Width() + 600);
    EXPECT_EQ(f->log, L({"Form_Resize"}));
    EXPECT_TRUE(f->Unload());
    EXPECT_TRUE(f);  // still readable until the event loop runs
    DoEvents();
    EXPECT_FALSE(f);
}

TEST(FormLifeCycle, LoadRunsFormLoadOnceWithoutShowing)
{
    auto *f = new frmEvents;
    f->Load();
    f->Load();
    EXPECT_EQ(f->log, L({"Form_Load"}));
    EXPECT_FALSE(f->Visible());
    f->Unload();
    DoEvents();
}

TEST(FormGeometry, TwipsAreKeptAndTheClientAreaFollowsTheFrame)
{
    auto *f = new frmEvents;
    f->Move(300, 450, 9000, 6000);
    EXPECT_EQ(f->Width(), 9000);
    EXPECT_EQ(f->ScaleWidth(), 9000 - 2 * kFormBorderTwips);
    EXPECT_EQ(f->ScaleHeight(), 6000 - 2 * kFormBorderTwips - kFormCaptionTwips);
    EXPECT_EQ(f->clientWidget()->width(), twipsToPixels(f->ScaleWidth()));
    f->txtA.Move(100, 200, 1007, 300);
    EXPECT_EQ(f->txtA.Width(), 1007);  // as written
    EXPECT_EQ(f->txtA.widget()->width(), 67);
    EXPECT_EQ(f->txtA.widget()->x(), 7);
    f->Unload();
    DoEvents();
}

namespace {
// Enter moves on to the next field, as the editors do with a synthetic Tab.
class frmEnterMovesOn : public frmEvents {
protected:
    void Form_KeyDown(int &KeyCode, int Shift) override
    {
        frmEvents::Form_KeyDown(KeyCode, Shift);
        if (KeyCode == vbKeyReturn && ActiveControl() == &txtA) {
            txtA.setLocked(true);
            SendKey(vbKeyTab);
        }
    }
};
} // namespace

TEST(SendKey, ASyntheticTabFromKeyPreviewMovesTheFocusAfterTheKey)
{
    auto *f = new frmEnterMovesOn;
    f->setKeyPreview(true);
    f->Show();
    f->txtA.SetFocus();
    f->log.clear();
    QTest::keyClick(f->txtA.widget(), Qt::Key_Return);
    EXPECT_TRUE(f->txtA.hasFocus());  // the key is done first
    DoEvents();
    EXPECT_TRUE(f->txtB.hasFocus());
    EXPECT_TRUE(f->txtA.Locked());
    EXPECT_EQ(f->log.join(QStringLiteral(", ")).toStdString(),
              "Form_KeyDown, txtA.KeyDown, Form_KeyPress(13), txtA.KeyPress(13), Form_KeyUp, txtA.KeyUp, "
              "txtA.Validate, txtA.LostFocus, txtB.GotFocus");
    f->Unload();
    DoEvents();
}

TEST_F(EventOrder, TypingInAnEditableComboAndChoosingInAList)
{
    f->cmbEdit.SetFocus();
    f->log.clear();
    QTest::keyClick(f->cmbEdit.widget(), Qt::Key_Q);
    EXPECT_EQ(f->log, L({"cmbEdit.KeyDown", "cmbEdit.KeyPress(113)", "cmbEdit.Change", "cmbEdit.KeyUp"}));
    EXPECT_EQ(f->cmbEdit.Text(), QStringLiteral("q"));
    EXPECT_EQ(f->cmbEdit.ListIndex(), -1);

    // The arrow keys choose in a list-only combo: Click, as a choice with the mouse.
    f->cmb.SetFocus();
    f->cmb.setListIndex(0);
    f->log.clear();
    QTest::keyClick(f->cmb.widget(), Qt::Key_Down);
    EXPECT_EQ(f->cmb.ListIndex(), 1);
    EXPECT_EQ(f->log, L({"cmb.KeyDown", "cmb.Click", "cmb.KeyUp"}));
}

namespace {
class frmAccessKey : public frmEvents {
public:
    Label lblB{*this, QStringLiteral("lblB")};
    TextBox txtC{*this, QStringLiteral("txtC")};
    frmAccessKey()
    {
        lblB.setCaption(QString::fromUtf8("&Název"));
        txtC.Move(120, 3000, 1500, 300);
    }
};
} // namespace

TEST(AccessKeys, ALabelsKeyMovesTheFocusToTheControlAfterIt)
{
    auto *f = new frmAccessKey;
    f->Show();
    f->txtA.SetFocus();
    EXPECT_EQ(f->lblB.widget()->property("text").toString(), QString::fromUtf8("Název"));
    QTest::keyClick(f->txtA.widget(), Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(f->txtC.hasFocus());
    f->Unload();
    DoEvents();
}

// A caption written in the program keeps its access key; a label that shows data
// (UseMnemonic off) shows every character as typed and takes no key.
TEST(AccessKeys, DataLabelsShowTheirTextAsTyped)
{
    struct Case { const char *caption; bool mnemonic; const char *shown; bool takesAltN; };
    for (const Case &c : {Case{"&Název", true, "Název", true},
                          Case{"Šťastný && syn s.r.o.", true, "Šťastný & syn s.r.o.", false},
                          Case{"Šťastný & syn s.r.o.", false, "Šťastný & syn s.r.o.", false},
                          Case{"Šťastný && syn s.r.o.", false, "Šťastný && syn s.r.o.", false},
                          Case{"&Nová & lepší", false, "&Nová & lepší", false}}) {
        SCOPED_TRACE(c.caption);
        auto *f = new frmAccessKey;
        f->lblB.setUseMnemonic(c.mnemonic);
        f->lblB.setCaption(QString::fromUtf8(c.caption));
        f->Show();
        f->txtA.SetFocus();
        EXPECT_EQ(f->lblB.Caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(f->lblB.widget()->property("text").toString(), QString::fromUtf8(c.shown));
        QTest::keyClick(f->txtA.widget(), Qt::Key_N, Qt::AltModifier);
        EXPECT_EQ(f->txtC.hasFocus(), c.takesAltN);
        f->Unload();
        DoEvents();
    }
}

// A text the program writes into a box too narrow for it shows from its first
// character, single- and multi-line.
namespace {
class frmLongText : public Form {
public:
    TextBox txt{*this, QStringLiteral("txt")};
    TextBox memo{*this, QStringLiteral("memo"), -1, true};
    frmLongText() : Form(QStringLiteral("frmLongText"))
    {
        txt.Move(120, 120, 900, 300);
        memo.Move(120, 600, 900, 450);
    }
};
} // namespace

TEST(TextBoxes, ALongTextSetByTheProgramShowsItsStart)
{
    auto *f = new frmLongText;
    f->Show();
    const QString bank = QString::fromUtf8("Československá obchodní banka, a.s.");
    f->txt.setText(bank);
    f->memo.setText(bank + QStringLiteral("\r\n2\r\n3\r\n4\r\n5\r\n6"));
    DoEvents();
    auto *line = qobject_cast<QLineEdit *>(f->txt.widget());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->cursorPosition(), 0);
    EXPECT_EQ(f->txt.SelStart(), 0);
    EXPECT_EQ(f->memo.SelStart(), 0);
    // What the user types after a click at the end still goes to the end.
    f->txt.SetFocus();
    f->txt.setSelStart(int(bank.size()));
    QTest::keyClick(f->txt.widget(), Qt::Key_X);
    EXPECT_EQ(f->txt.Text(), bank + QStringLiteral("x"));
    f->Unload();
    DoEvents();
}
