// The common controls, the picture box and MDI child windows.
#include "platform/forms/forms.h"
#include "platform/forms/overview.h"
#include "platform/forms/placement.h"
#include "shown_windows.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QAbstractItemView>
#include <QScreen>
#include <QTabBar>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform::forms;

namespace {

class frmControls : public Form {
public:
    QStringList log;
    bool refuseTab = false;
    TabStrip tabs{*this, QStringLiteral("tabs")};
    TimerControl tmr{*this, QStringLiteral("tmr")};
    PictureBox pic{*this, QStringLiteral("pic")};
    Label lblTip{pic, QStringLiteral("lblTip")};
    StatusBar sta{*this, QStringLiteral("sta")};
    ProgressBar prg{*this, QStringLiteral("prg")};
    HScrollBar hsb{*this, QStringLiteral("hsb")};

    frmControls() : Form(QStringLiteral("frmControls"))
    {
        setClientSize(6000, 4500);
        tabs.Move(120, 120, 4000, 375);
        tabs.AddTab(QString::fromUtf8("Vydané"), QStringLiteral("V"));
        tabs.AddTab(QString::fromUtf8("Přijaté"), QStringLiteral("P"));
        tabs.AddTab(QStringLiteral("Zálohy"), QStringLiteral("Z"));
        tabs.BeforeClick = [this](bool &Cancel) {
            log << QStringLiteral("BeforeClick(%1)").arg(tabs.SelectedIndex());
            Cancel = refuseTab;
        };
        tabs.Click = [this] { log << QStringLiteral("Click(%1)").arg(tabs.SelectedIndex()); };
        tmr.Timer = [this] { log << QStringLiteral("Timer"); };
        pic.Move(120, 600, 3000, 1500);
        pic.setBackColor(Qt::white);
        lblTip.Move(30, 30, 1500, 255);
        lblTip.setCaption(QStringLiteral("Tip"));
        sta.AddPanel(QString(), 1500);
        sta.AddPanel(QStringLiteral("Připraven"));
        prg.Move(120, 2300, 3000, 255);
        hsb.Move(120, 2700, 3000, 255);
        hsb.setMax(100);
        hsb.Change = [this] { log << QStringLiteral("hsb.Change(%1)").arg(hsb.Value()); };
    }
};

} // namespace

TEST(TabStrip, AChangeOfTabCanBeCancelled)
{
    auto *f = new frmControls;
    f->Show();
    EXPECT_EQ(f->tabs.SelectedIndex(), 1);
    f->tabs.setSelectedIndex(2);
    EXPECT_EQ(f->log, (QStringList{QStringLiteral("BeforeClick(1)"), QStringLiteral("Click(2)")}));
    EXPECT_EQ(f->tabs.SelectedKey(), QStringLiteral("P"));

    f->log.clear();
    f->refuseTab = true;
    auto *bar = static_cast<QTabBar *>(f->tabs.widget());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    EXPECT_EQ(f->log, QStringList{QStringLiteral("BeforeClick(2)")});
    EXPECT_EQ(f->tabs.SelectedIndex(), 2);
    EXPECT_EQ(bar->currentIndex(), 1);  // the strip shows the kept tab

    f->refuseTab = false;
    f->log.clear();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    EXPECT_EQ(f->log, (QStringList{QStringLiteral("BeforeClick(2)"), QStringLiteral("Click(3)")}));
    f->Unload();
    DoEvents();
}

// A strip designed taller than its row of tabs (its pages lie over it) with more tabs
// than fit: the scroll buttons stand in the row, with their arrows, where a user sees them.
TEST(TabStrip, ScrollButtonsOfATallStripStandInItsRowOfTabs)
{
    auto *f = new frmControls;
    f->tabs.Move(120, 120, 3000, 4000);
    for (int i = 0; i < 10; ++i)
        f->tabs.AddTab(QString::fromUtf8("Stránka %1").arg(i));
    f->Show();
    DoEvents();
    auto *bar = qobject_cast<QTabBar *>(f->tabs.widget());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(f->tabs.Height(), 4000);  // the design's size reads back
    EXPECT_LE(bar->height(), bar->tabRect(0).height() + 4);
    int buttons = 0;
    for (QToolButton *b : bar->findChildren<QToolButton *>()) {
        if (!b->isVisible())
            continue;
        ++buttons;
        EXPECT_TRUE(b->arrowType() != Qt::NoArrow || !b->icon().isNull());
        EXPECT_TRUE(bar->rect().contains(b->geometry()));
        EXPECT_LE(b->height(), bar->tabRect(0).height() + 4);
    }
    EXPECT_EQ(buttons, 2);
    f->Unload();
    DoEvents();
}

TEST(Timer, RunsWhileEnabledWithAnIntervalAndFiresOnRequest)
{
    auto *f = new frmControls;
    EXPECT_FALSE(f->tmr.isRunning());  // no interval yet
    f->tmr.setInterval(1000);
    EXPECT_TRUE(f->tmr.isRunning());
    f->tmr.setEnabled(false);
    EXPECT_FALSE(f->tmr.isRunning());
    f->tmr.fire();
    EXPECT_EQ(f->log, QStringList{QStringLiteral("Timer")});
    f->Unload();
    DoEvents();
}

TEST(PictureBox, ANewBackColourIsShownAndErasesTheDrawing)
{
    auto *f = new frmControls;
    f->Show();
    PictureBox &pic = f->pic;
    pic.Line(150, 150, 1500, 150, QColor(Qt::black));
    const QImage drawn = pic.Image();
    // The same colour again, or another fore colour, keeps what is drawn.
    pic.setBackColor(Qt::white);
    pic.setForeColor(Qt::red);
    EXPECT_EQ(pic.Image(), drawn);
    pic.setBackColor(QColor(224, 224, 224));
    const QImage grey = pic.Image();
    for (const QPoint p : {QPoint(0, 0), QPoint(10, 10), QPoint(grey.width() - 1, grey.height() - 1)})
        EXPECT_EQ(grey.pixelColor(p), QColor(224, 224, 224)) << p.x() << "," << p.y();
    // A box given its colour before it takes its size shows that colour all over.
    pic.setBackColor(Qt::white);
    pic.Move(pic.Left(), pic.Top(), pic.Width() * 2, pic.Height() * 2);
    DoEvents();
    const QImage grown = pic.Image();
    EXPECT_EQ(grown.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(grown.pixelColor(grown.width() - 1, grown.height() - 1), QColor(Qt::white));
    f->Unload();
    DoEvents();
}

TEST(PictureBox, NotXorDrawingTwiceRestoresAndDrawingPersists)
{
    auto *f = new frmControls;
    f->Show();
    PictureBox &pic = f->pic;
    pic.Line(150, 150, 1500, 150, QColor(Qt::black));  // a lasting line
    const QImage before = pic.Image();
    pic.setDrawMode(vbNotXorPen);
    pic.Line(300, 0, 300, 1400, QColor(Qt::black));
    EXPECT_NE(pic.Image(), before);
    pic.Line(300, 0, 300, 1400, QColor(Qt::black));
    EXPECT_EQ(pic.Image(), before);
    // Covered and shown again, the drawing is still there.
    pic.setVisible(false);
    pic.setVisible(true);
    EXPECT_EQ(pic.Image(), before);
    EXPECT_EQ(pic.Image().pixelColor(50, 10), QColor(Qt::black));

    pic.setDrawMode(vbCopyPen);
    EXPECT_GT(pic.TextWidth(QStringLiteral("Žluťoučký kůň")), pic.TextWidth(QStringLiteral("kůň")));
    EXPECT_GT(pic.TextHeight(QStringLiteral("X")), 0);
    pic.setCurrentX(0);
    pic.setCurrentY(600);
    pic.Print(QStringLiteral("Řádek"));
    EXPECT_EQ(pic.CurrentY(), 600 + pic.TextHeight(QStringLiteral("X")));
    const double twips = pic.ScaleWidth();
    pic.setScaleMode(vbPixels);
    EXPECT_EQ(pic.ScaleWidth() * kTwipsPerPixel, twips);
    pic.setScaleMode(vbTwips);
    pic.Cls();
    EXPECT_EQ(pic.Image().pixelColor(50, 10), QColor(Qt::white));
    // A picture box holds controls too.
    EXPECT_EQ(f->lblTip.widget()->parentWidget(), pic.clientWidget());
    f->Unload();
    DoEvents();
}

TEST(StatusBarProgressScroll, PanelsValuesAndChange)
{
    auto *f = new frmControls;
    f->Show();
    EXPECT_EQ(f->sta.PanelCount(), 2);
    f->sta.setPanelText(1, QStringLiteral("abc"));
    EXPECT_EQ(f->sta.PanelText(1), QStringLiteral("abc"));
    EXPECT_EQ(f->sta.PanelText(3), QString());
    // At the bottom of the window, across its width.
    EXPECT_EQ(f->sta.widget()->geometry().bottom(), f->clientWidget()->height() - 1);
    EXPECT_EQ(f->sta.widget()->width(), f->clientWidget()->width());

    f->prg.setMax(10);
    f->prg.setValue(15);
    EXPECT_EQ(f->prg.Value(), 10);

    f->hsb.setValue(40);
    f->hsb.setValue(40);
    EXPECT_EQ(f->log, QStringList{QStringLiteral("hsb.Change(40)")});
    f->Unload();
    DoEvents();
}

// ---- MDI children -----------------------------------------------------------------------

namespace {
class frmChild : public Form {
public:
    QStringList log;
    TextBox txt{*this, QStringLiteral("txt")};
    explicit frmChild(const QString &n) : Form(QStringLiteral("frmChild")), tag_(n)
    {
        txt.Move(120, 120, 1500, 300);
        txt.Validate = [this](bool &) { log << tag_ + QStringLiteral(".Validate"); };
        txt.LostFocus = [this] { log << tag_ + QStringLiteral(".LostFocus"); };
        txt.GotFocus = [this] { log << tag_ + QStringLiteral(".GotFocus"); };
    }

protected:
    void Form_Activate() override { log << tag_ + QStringLiteral(".Activate"); }
    void Form_Deactivate() override { log << tag_ + QStringLiteral(".Deactivate"); }
    void Form_QueryUnload(int &, int UnloadMode) override { log << QStringLiteral("QueryUnload(%1)").arg(UnloadMode); }

private:
    QString tag_;
};

// A shown main window of 1000 x 700 whose area takes the frame children.
struct ShownFrame {
    QMainWindow main;
    QMdiArea *area = new QMdiArea;
    ShownFrame()
    {
        main.setCentralWidget(area);
        main.resize(1000, 700);
        main.show();
        Form::setMdiArea(area);
    }
    ~ShownFrame() { Form::setMdiArea(nullptr); }
};
} // namespace

TEST(MdiChildren, ShowPutsTheWindowIntoTheAreaAndActivationFollows)
{
    QMainWindow main;
    auto *area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(1000, 700);
    main.show();
    QApplication::setActiveWindow(&main);
    Form::setMdiArea(area);

    QPointer<frmChild> a = new frmChild(QStringLiteral("a"));
    QPointer<frmChild> b = new frmChild(QStringLiteral("b"));
    a->Move(0, 0, 4000, 3000);
    a->Show();
    ASSERT_NE(a->subWindow(), nullptr);
    EXPECT_EQ(Form::activeMdiChild(), a.data());
    EXPECT_EQ(a->clientWidget()->width(), twipsToPixels(a->ScaleWidth()));
    b->Show();
    EXPECT_EQ(Form::activeMdiChild(), b.data());
    area->setActiveSubWindow(a->subWindow());
    EXPECT_EQ(Form::activeMdiChild(), a.data());
    EXPECT_TRUE(b->log.contains(QStringLiteral("b.Deactivate")));
    EXPECT_EQ(a->log.count(QStringLiteral("a.Activate")), 2);
    // Each window keeps its control with the focus: going over to the other window
    // and back gives only Deactivate and Activate.
    a->txt.SetFocus();
    a->log.clear();
    b->log.clear();
    area->setActiveSubWindow(b->subWindow());
    b->txt.SetFocus();
    area->setActiveSubWindow(a->subWindow());
    a->txt.SetFocus();
    EXPECT_EQ(a->log, (QStringList{QStringLiteral("a.Deactivate"), QStringLiteral("a.Activate")}));
    EXPECT_EQ(b->log, (QStringList{QStringLiteral("b.Activate"), QStringLiteral("b.Deactivate")}));
    EXPECT_EQ(a->ActiveControl(), &a->txt);

    // The close box of the child window.
    b->log.clear();
    b->subWindow()->close();
    EXPECT_EQ(b->log.value(0), QStringLiteral("QueryUnload(0)"));
    EXPECT_TRUE(b->isUnloaded());
    a->Unload();
    DoEvents();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    Form::setMdiArea(nullptr);
}

// A child window larger than the main window's area: the frame grows until the child
// fits at its designed size, and never beyond the screen; beyond, the area scrolls,
// but an overview that may be resized takes the area's room.
TEST(MdiChildren, AChildLargerThanTheAreaGrowsTheFrameAsFarAsTheScreenAllows)
{
    QMainWindow main;
    auto *area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(300, 200);
    main.move(0, 0);
    main.show();
    Form::setMdiArea(area);
    const QRect screen = main.screen()->availableGeometry();
    ASSERT_GT(screen.width(), 500);

    QPointer<frmChild> a = new frmChild(QStringLiteral("a"));
    a->setClientSize(6000, 3000);  // 400 x 200 pixels
    a->Show();
    DoEvents();
    EXPECT_TRUE(area->contentsRect().contains(a->subWindow()->geometry()));
    EXPECT_EQ(a->clientWidget()->width(), 400);
    const QSize grown = main.size();
    EXPECT_GT(grown.width(), 400);

    // A child that fits changes nothing; one larger than the screen stops at the screen.
    QPointer<frmChild> b = new frmChild(QStringLiteral("b"));
    b->setClientSize(1500, 1500);
    b->Show();
    DoEvents();
    EXPECT_EQ(main.size(), grown);
    QPointer<frmChild> c = new frmChild(QStringLiteral("c"));
    c->setClientSize(screen.width() * 30.0, 1500);
    c->Show();
    DoEvents();
    EXPECT_LE(main.frameGeometry().width(), screen.width());
    EXPECT_GE(main.frameGeometry().left(), screen.left());
    EXPECT_EQ(c->clientWidget()->width(), screen.width() * 2);
    struct frmList : frmChild, OverviewWindow {
        explicit frmList(bool fixed) : frmChild(QStringLiteral("list")) { setFixedBorder(fixed); }
    };
    for (bool fixed : {false, true}) {
        QPointer<frmList> d = new frmList(fixed);
        d->setClientSize(screen.width() * 30.0, 1500);
        d->Show();
        DoEvents();
        EXPECT_EQ(area->contentsRect().contains(d->subWindow()->geometry()), !fixed);
        EXPECT_EQ(d->ScaleWidth(), pixelsToTwips(d->clientWidget()->width()));
        EXPECT_EQ(d->clientWidget()->width() == screen.width() * 2, fixed);
        d->Unload();
    }
    for (frmChild *f : {a.data(), b.data(), c.data()})
        f->Unload();
    DoEvents();
    Form::setMdiArea(nullptr);
}

// Width and Height are always the window's own: a size asked below the window's minimum
// is not kept as asked, before the window shows and after, on its own or in the frame,
// and its Resize lays out the size it has. A size it can take keeps its twips as written.
TEST(FormGeometry, WidthAndHeightAreTheWindowsOwnWhereItCannotTakeTheSizeAsked)
{
    const ShownFrame frame;
    struct frmSized : frmChild {
        std::vector<double> resized;  // Width and ScaleHeight as each Resize sees them
        explicit frmSized(bool child) : frmChild(QStringLiteral("sized"))
        {
            setMdiChild(child);
            setMinimumClientSize(6000, 3000);  // 400 x 200 pixels
        }
        void Form_Resize() override
        {
            resized.push_back(Width());
            resized.push_back(ScaleHeight());
        }
    };
    struct Case {
        const char *what;
        bool child, shown;
    };
    const Case cases[] = {
        {"a window of its own, not shown", false, false},
        {"a window of its own, shown", false, true},
        {"a frame child, shown", true, true},
    };
    struct Size {
        const char *what;
        double width, height;
        bool taken;
    };
    const Size sizes[] = {
        {"below both minimums", 4000, 2000, false},
        {"only narrower", 3000, 6000, false},
        {"above both", 9007, 6007, true},
        {"below again", 1000, 1000, false},
        {"still below, at its minimum already", 2000, 1500, false},
    };
    for (const Case &c : cases) {
        QPointer<frmSized> f = new frmSized(c.child);
        if (c.shown)
            f->Show();
        DoEvents();
        ASSERT_EQ(c.child, f->subWindow() != nullptr) << c.what;
        for (const Size &s : sizes) {
            SCOPED_TRACE(std::string(c.what) + ", " + s.what);
            f->resized.clear();
            f->Move(0, 0, s.width, s.height);
            DoEvents();
            const QSize client = f->clientWidget()->size();
            EXPECT_EQ(twipsToPixels(f->ScaleWidth()), client.width());
            EXPECT_EQ(twipsToPixels(f->ScaleHeight()), client.height());
            EXPECT_GE(client.width(), 400);
            EXPECT_GE(client.height(), 200);
            if (s.taken) {
                EXPECT_EQ(f->Width(), s.width);
                EXPECT_EQ(f->Height(), s.height);
            }
            if (c.shown && !f->resized.empty()) {
                EXPECT_EQ(f->resized[f->resized.size() - 2], f->Width());
                EXPECT_EQ(f->resized.back(), f->ScaleHeight());
            }
        }
        f->Unload();
        DoEvents();
    }
}

// A frame child's border dragged inwards past its minimum, by the mouse: the window stops
// at its minimum in its frame, and a left border leaves the right edge where it was (the
// window does not slide along past the area's edge).
TEST(MdiChildren, ABorderDraggedPastTheMinimumStopsThereWithoutSliding)
{
    const ShownFrame frame;
    for (bool left : {false, true}) {
        SCOPED_TRACE(left ? "the left border" : "the right border");
        QPointer<frmChild> f = new frmChild(QStringLiteral("a"));
        f->Move(0, 0, 9000, 6000);  // 592 pixels inside
        f->setMinimumClientSize(6000, 0);
        f->Show();
        DoEvents();
        QMdiSubWindow *sub = f->subWindow();
        ASSERT_NE(sub, nullptr);
        const QRect was = sub->geometry();
        const int frame = was.width() - f->clientWidget()->width();
        testsupport::DragRightBorder(sub, left ? 500 : -500, left);
        EXPECT_EQ(f->clientWidget()->width(), 400);
        EXPECT_EQ(sub->width(), 400 + frame);
        EXPECT_EQ(left ? sub->geometry().right() : sub->x(), left ? was.right() : was.x());
        EXPECT_EQ(twipsToPixels(f->ScaleWidth()), 400);
        f->Unload();
        DoEvents();
    }
}

TEST(ShapesAndPictures, LinesSpanTheirPointsAndImageListsFindByNumberAndKey)
{
    frmControls f;
    Line lin{f, QStringLiteral("lin")};
    lin.setPoints(1500, 300, 150, 300);
    EXPECT_EQ(lin.Left(), 150);
    EXPECT_EQ(lin.X1(), 1500);
    EXPECT_EQ(lin.widget()->width(), twipsToPixels(1350 + kTwipsPerPixel));
    Shape sha{f, QStringLiteral("sha")};
    sha.Move(60, 2820, 9105, 435);
    sha.setBackStyle(1);
    sha.setBackColor(systemColor(vbButtonFace));
    EXPECT_FALSE(sha.canFocus());

    ImageList iml{f, QStringLiteral("iml")};
    QPixmap cz(16, 11);
    cz.fill(Qt::red);
    iml.Add(cz, QStringLiteral("CZ"));
    iml.Add(QPixmap(16, 11), QStringLiteral("SK"));
    EXPECT_EQ(iml.Count(), 2);
    EXPECT_EQ(iml.Picture(1).toImage(), cz.toImage());
    EXPECT_EQ(iml.Picture(QStringLiteral("CZ")).toImage(), cz.toImage());
    EXPECT_TRUE(iml.Picture(3).isNull());
    EXPECT_FALSE(iml.Visible());
}

TEST(ListBoxCheckStyle, TicksAreTheSelectionAndTheCurrentEntryStaysApart)
{
    frmControls f;
    ListBox lst{f, QStringLiteral("lst")};
    lst.setStyle(vbListBoxCheckbox);
    lst.Move(120, 2200, 2000, 1200);
    for (const char *s : {"Faktura", "Zálohová", "Proforma"})
        lst.AddItem(QString::fromUtf8(s));
    f.Show();
    lst.setSelected(0, true);
    lst.setSelected(2, true);
    lst.setSelected(2, false);
    EXPECT_TRUE(lst.Selected(0));
    EXPECT_FALSE(lst.Selected(2));
    EXPECT_EQ(lst.SelCount(), 1);
    // Moving onto an entry does not tick it; the space bar ticks the current one.
    lst.setListIndex(1);
    EXPECT_FALSE(lst.Selected(1));
    auto *view = qobject_cast<QAbstractItemView *>(lst.widget());
    ASSERT_NE(view, nullptr);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_TRUE(lst.Selected(1));
    EXPECT_TRUE(lst.Selected(0));
    EXPECT_EQ(lst.SelCount(), 2);
}

TEST(PlacementTable, EachRowPlacesItsControlAndCaptionsTheOnesThatShowOne)
{
    Form f(QStringLiteral("frmPlaced"));
    Frame fra(f, QStringLiteral("fra"));
    Label lbl(fra, QStringLiteral("lbl"));
    CommandButton cmd(f, QStringLiteral("cmd"));
    CheckBox chk(f, QStringLiteral("chk"));
    OptionButton opt(f, QStringLiteral("opt"));
    TextBox txt(f, QStringLiteral("txt"));
    txt.setText(QStringLiteral("kept"));
    lbl.setCaption(QStringLiteral("before"));
    Place({{fra, 60, 90, 3000, 1200, "Výdej"},
           {lbl, 30, 240, 900, 255},
           {cmd, 3120, 90, 1200, 375, "&Uložit"},
           {chk, 60, 1400, 2400, 255, "Povolit"},
           {opt, 60, 1700, 2400, 255, "Ruční"},
           {txt, 2500, 1700, 700, 315}});
    EXPECT_EQ(fra.Caption(), QStringLiteral("Výdej"));
    EXPECT_EQ(lbl.Caption(), QStringLiteral("before")) << "a row without a caption leaves it";
    EXPECT_EQ(cmd.Caption(), QStringLiteral("&Uložit"));
    EXPECT_EQ(chk.Caption(), QStringLiteral("Povolit"));
    EXPECT_EQ(opt.Caption(), QStringLiteral("Ruční"));
    EXPECT_EQ(txt.Text(), QStringLiteral("kept"));
    const auto place = [](const Control &c) {
        return QStringLiteral("%1 %2 %3 %4").arg(c.Left()).arg(c.Top()).arg(c.Width()).arg(c.Height());
    };
    EXPECT_EQ(place(fra), QStringLiteral("60 90 3000 1200"));
    EXPECT_EQ(place(lbl), QStringLiteral("30 240 900 255")) << "in its container";
    EXPECT_EQ(place(cmd), QStringLiteral("3120 90 1200 375"));
    EXPECT_EQ(place(txt), QStringLiteral("2500 1700 700 315"));
}
