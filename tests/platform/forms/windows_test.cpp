// Modal windows driven by the test hook, control arrays, menus with item arrays,
// popup menus and the translation walk.
#include "platform/forms/forms.h"
#include "platform/forms/menubar.h"
#include "platform/forms/programstyle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyleOption>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace platform::forms;

namespace {

// A small filter dialog in the manner of the program's windows.
class frmVyber : public Form {
public:
    QString Hodnota;     // the result, read after the window hid
    bool Vybrano = false;
    QStringList log;

    Label lblSloupec{*this, QStringLiteral("lblSloupec")};
    TextBox txtHodnota{*this, QStringLiteral("txtHodnota")};
    ComboBox cmbOperator{*this, QStringLiteral("cmbOperator"), -1, vbComboDropdownList};
    CommandButton cmdVybrat{*this, QStringLiteral("cmdVybrat")};
    CommandButton cmdKonec{*this, QStringLiteral("cmdKonec")};

    frmVyber() : Form(QStringLiteral("frmVyber"))
    {
        setClientSize(4200, 1500);
        lblSloupec.Move(120, 120, 2000, 255);
        txtHodnota.Move(120, 420, 2400, 300);
        cmbOperator.Move(2640, 420, 1400, 315);
        cmdVybrat.Move(120, 960, 1200, 375);
        cmdKonec.Move(1440, 960, 1200, 375);
        cmdVybrat.setCaption(QStringLiteral("&Vybrat"));
        cmdKonec.setCaption(QStringLiteral("&Konec"));
        cmdVybrat.setDefault(true);
        cmdKonec.setCancel(true);
        for (const char *op : {"*", "=", "<", ">"})
            cmbOperator.AddItem(QString::fromLatin1(op));
        FORMS_ON(cmdVybrat, Click);
        FORMS_ON(cmdKonec, Click);
    }

    void cmdVybrat_Click()
    {
        Hodnota = txtHodnota.Text();
        Vybrano = true;
        Hide();
    }
    void cmdKonec_Click() { Unload(); }

protected:
    void Form_Load() override
    {
        log << QStringLiteral("Load");
        setCaption(QString::fromUtf8("Výběr"));
        cmbOperator.setListIndex(0);
    }
    void Form_Activate() override { log << QStringLiteral("Activate"); }
    void Form_Deactivate() override { log << QStringLiteral("Deactivate"); }
};

// A window that opens the dialog, as an overview does.
class frmPrehled : public Form {
public:
    QStringList log;
    QString filtr;
    TextBox txtEdit{*this, QStringLiteral("txtEdit")};
    CommandButton cmdHledat{*this, QStringLiteral("cmdHledat")};

    frmPrehled() : Form(QStringLiteral("frmPrehled"))
    {
        FORMS_ON(cmdHledat, Click);
        txtEdit.LostFocus = [this] { log << QStringLiteral("txtEdit.LostFocus"); };
        txtEdit.GotFocus = [this] { log << QStringLiteral("txtEdit.GotFocus"); };
    }

    void cmdHledat_Click()
    {
        auto *dlg = new frmVyber;
        dlg->lblSloupec.setCaption(QString::fromUtf8("Název"));
        dlg->Show(vbModal);
        if (dlg->Vybrano)
            filtr = dlg->Hodnota;
        dlg->Unload();
    }

protected:
    void Form_Activate() override { log << QStringLiteral("Activate"); }
    void Form_Deactivate() override { log << QStringLiteral("Deactivate"); }
};

} // namespace

TEST(ModalHook, ADrivenDialogReturnsItsResultWithoutWaiting)
{
    ModalScript script;
    script.on<frmVyber>([](frmVyber &f) {
        EXPECT_TRUE(f.isLoaded());
        EXPECT_TRUE(f.isModal());
        EXPECT_EQ(f.lblSloupec.Caption(), QString::fromUtf8("Název"));
        f.txtHodnota.setText(QString::fromUtf8("Žluťoučký kůň"));
        f.cmdVybrat.setValue(true);
    });
    QElapsedTimer clock;
    clock.start();
    QPointer<frmPrehled> owner = new frmPrehled;
    owner->Show();
    owner->log.clear();
    owner->cmdHledat_Click();
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(owner->filtr, QString::fromUtf8("Žluťoučký kůň"));
    EXPECT_EQ(script.opened(), QStringList{QStringLiteral("frmVyber")});
    EXPECT_TRUE(script.unhandled().isEmpty());
    // The window under the dialog is active again afterwards; its control with the
    // focus (a cell editor, say) saw no focus events meanwhile.
    EXPECT_EQ(owner->log, (QStringList{QStringLiteral("Deactivate"), QStringLiteral("Activate")}));
    EXPECT_EQ(owner->ActiveControl(), &owner->txtEdit);
    owner->Unload();
    DoEvents();
}

TEST(ModalHook, EnterAndEscInTheDialogAndItsMembersAfterItHid)
{
    {
        ModalScript script;
        script.on(QStringLiteral("frmVyber"), [](Form &f) {
            auto &v = static_cast<frmVyber &>(f);
            v.txtHodnota.SetFocus();
            QTest::keyClicks(v.txtHodnota.widget(), QStringLiteral("abc"));
            QTest::keyClick(v.txtHodnota.widget(), Qt::Key_Return);  // the default button
        });
        auto *dlg = new frmVyber;
        dlg->Show(vbModal);
        EXPECT_FALSE(dlg->Visible());
        EXPECT_TRUE(dlg->Vybrano);
        EXPECT_EQ(dlg->Hodnota, QStringLiteral("abc"));
        EXPECT_EQ(dlg->log.first(), QStringLiteral("Load"));
        dlg->Unload();
        DoEvents();
    }
    {
        ModalScript script;
        script.on<frmVyber>([](frmVyber &v) { QTest::keyClick(v.txtHodnota.widget(), Qt::Key_Escape); });
        QPointer<frmVyber> dlg = new frmVyber;
        dlg->Show(vbModal);  // Esc unloads it
        ASSERT_TRUE(dlg);
        EXPECT_TRUE(dlg->isUnloaded());
        EXPECT_FALSE(dlg->Vybrano);
        DoEvents();
        EXPECT_FALSE(dlg);
    }
}

TEST(ModalHook, AWindowWithoutAnActionIsClosedAndReported)
{
    ModalScript script;
    auto *dlg = new frmVyber;
    dlg->Show(vbModal);
    EXPECT_FALSE(dlg->Visible());
    EXPECT_EQ(script.unhandled(), QStringList{QStringLiteral("frmVyber")});
    dlg->Unload();
    DoEvents();
}

TEST(ModalHook, OnceActionsComeFirstAndNest)
{
    ModalScript script;
    QStringList seen;
    script.on<frmVyber>([&](frmVyber &v) {
        seen << QStringLiteral("always");
        v.cmdKonec.setValue(true);
    });
    script.once(QStringLiteral("frmVyber"), [&](Form &f) {
        seen << QStringLiteral("once");
        static_cast<frmVyber &>(f).cmdVybrat.setValue(true);
    });
    for (int i = 0; i < 2; ++i) {
        auto *dlg = new frmVyber;
        dlg->Show(vbModal);
        if (!dlg->isUnloaded())
            dlg->Unload();
    }
    DoEvents();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("once"), QStringLiteral("always")}));
}

// ---- control arrays ----------------------------------------------------------------------

namespace {
class frmArray : public Form {
public:
    QStringList clicks;
    ControlArray<CommandButton> cmd{*this, QStringLiteral("cmd")};
    ControlArray<TextBox> txt{*this, QStringLiteral("txt")};

    frmArray() : Form(QStringLiteral("frmArray"))
    {
        cmd(0).Move(120, 120, 1200, 375);
        cmd(0).setCaption(QStringLiteral("&Tisk"));
        cmd(0).setTag(QStringLiteral("T"));
        cmd(0).setFontBold(true);
        FORMS_ON_ARRAY(cmd, CommandButton, Click);
        txt(0).setMaxLength(5);
        txt.on(&TextBox::KeyPress, [this](int Index, int &KeyAscii) {
            if (Index == 1 && KeyAscii == 'x')
                KeyAscii = 0;
        });
    }
    void cmd_Click(int Index) { clicks << QString::number(Index); }
};
} // namespace

TEST(ControlArrays, LoadedElementsCopyTheLowestAndShareTheHandlers)
{
    auto *f = new frmArray;
    f->Show();
    CommandButton &b = f->cmd.load(1);
    EXPECT_EQ(b.Index(), 1);
    EXPECT_EQ(b.Name(), QStringLiteral("cmd"));
    EXPECT_EQ(b.Caption(), QStringLiteral("&Tisk"));
    EXPECT_EQ(b.Tag(), QStringLiteral("T"));
    EXPECT_EQ(b.Width(), 1200);
    EXPECT_TRUE(b.FontBold());
    EXPECT_FALSE(b.Visible());  // loaded elements start hidden
    EXPECT_GT(b.TabIndex(), f->cmd(0).TabIndex());
    EXPECT_EQ(f->findControl(QStringLiteral("cmd"), 1), &b);
    b.setValue(true);
    f->cmd(0).setValue(true);
    EXPECT_EQ(f->clicks, (QStringList{QStringLiteral("1"), QStringLiteral("0")}));
    EXPECT_EQ(f->cmd.UBound(), 1);
    EXPECT_EQ(&f->cmd.load(1), &b);  // loading an existing element changes nothing

    TextBox &t = f->txt.load(1);
    t.setVisible(true);
    EXPECT_EQ(t.MaxLength(), 5);
    t.SetFocus();
    QTest::keyClicks(t.widget(), QStringLiteral("axbxcdefg"));
    EXPECT_EQ(t.Text(), QStringLiteral("abcde"));

    f->cmd.unload(1);
    EXPECT_EQ(f->cmd.count(), 1);
    EXPECT_EQ(f->findControl(QStringLiteral("cmd"), 1), nullptr);
    f->Unload();
    DoEvents();
}

// ---- menus ----------------------------------------------------------------------------------

namespace {
// A hidden popup holder: its menus are only shown over other windows.
class frmMenu : public Form {
public:
    QStringList calls;
    MenuItem Popup_EO{*this, QStringLiteral("Popup_EO"), QStringLiteral("Organizace")};
    MenuItem PopEO_akt{Popup_EO, QStringLiteral("PopEO_akt"), QStringLiteral("Aktualizace organizace")};
    MenuItem PopEO_pro{Popup_EO, QStringLiteral("PopEO_pro"), QString::fromUtf8("Prohlížení organizace")};
    MenuItem m14{Popup_EO, QStringLiteral("m14"), QStringLiteral("-")};
    MenuItem popEO_Email{Popup_EO, QStringLiteral("popEO_Email"), QString::fromUtf8("Hromadná upomínka")};
    MenuItem popEO_EmailFaktura{popEO_Email, QStringLiteral("popEO_EmailFaktura"), QStringLiteral("Zaslat e-mail")};
    MenuArray popEO_EmailFakturaDefinice{popEO_EmailFaktura, QStringLiteral("popEO_EmailFakturaDefinice"), QString()};
    MenuItem mnuRazitko{Popup_EO, QStringLiteral("mnuRazitko"), QString::fromUtf8("Tisk s &razítkem")};

    frmMenu() : Form(QStringLiteral("frmMenu"))
    {
        setCaption(QStringLiteral("Menu"));
        PopEO_akt.Click = [this] { calls << QStringLiteral("cmdAkt_Click"); };
        PopEO_pro.Click = [this] { calls << QStringLiteral("cmdPro_Click"); };
        popEO_EmailFakturaDefinice.Click = [this](int Index) {
            calls << QStringLiteral("ZobrazHromadneFaktury(0, %1)").arg(popEO_EmailFakturaDefinice(Index).Caption());
        };
        mnuRazitko.Click = [this] { mnuRazitko.setChecked(!mnuRazitko.Checked()); };
        mnuRazitko.setTag(QStringLiteral("J"));
    }
};

class frmOwner : public Form {
public:
    frmOwner() : Form(QStringLiteral("frmOwner")) {}
};
} // namespace

TEST(Menus, ItemArraysGrowInPlaceAndKeepTheirOrder)
{
    frmMenu m;
    m.Load();
    for (int i = 0; i < 3; ++i) {
        MenuItem &it = i == 0 ? m.popEO_EmailFakturaDefinice(0) : m.popEO_EmailFakturaDefinice.load(i);
        it.setVisible(true);
        it.setCaption(QString::fromUtf8("Upomínka %1").arg(i + 1));
    }
    QMenu *sub = m.popEO_EmailFaktura.menu();
    ASSERT_EQ(sub->actions().size(), 3);
    EXPECT_EQ(sub->actions().at(2)->text(), QString::fromUtf8("Upomínka 3"));
    m.popEO_EmailFakturaDefinice(2).trigger();
    EXPECT_EQ(m.calls.last(), QString::fromUtf8("ZobrazHromadneFaktury(0, Upomínka 3)"));

    // Removing the last ones first, as the overview does at each activation.
    for (int i = m.popEO_EmailFakturaDefinice.UBound(); i > 0; --i)
        m.popEO_EmailFakturaDefinice.unload(i);
    EXPECT_EQ(sub->actions().size(), 1);
    // Reloaded elements go back after element 0.
    m.popEO_EmailFakturaDefinice.load(1).setCaption(QStringLiteral("Druhá"));
    EXPECT_EQ(sub->actions().at(1)->text(), QString::fromUtf8("Druhá"));

    EXPECT_TRUE(m.m14.isSeparator());
    EXPECT_TRUE(m.m14.action()->isSeparator());
    EXPECT_EQ(m.mnuRazitko.action()->text(), QString::fromUtf8("Tisk s &razítkem"));
}

// A popup's menu is made when it is first shown or asked for, with the caption and
// states its items were given before.
TEST(Menus, APopupMadeLateCarriesWhatWasSetBefore)
{
    frmMenu m;
    m.Load();
    m.Popup_EO.setCaption(QStringLiteral("Firma"));
    m.PopEO_akt.setEnabled(false);
    m.mnuRazitko.setVisible(false);
    m.mnuRazitko.setChecked(true);
    MenuItem Popup_Prazdny{m, QStringLiteral("Popup_Prazdny"), QStringLiteral("Nic")};
    MenuItem PopP_jedina{Popup_Prazdny, QStringLiteral("PopP_jedina"), QString::fromUtf8("Jediná")};
    PopP_jedina.setEnabled(false);

    QMenu *pop = m.Popup_EO.menu();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->title(), QStringLiteral("Firma"));
    ASSERT_EQ(pop->actions().size(), 5);
    EXPECT_FALSE(pop->actions().at(0)->isEnabled());
    EXPECT_TRUE(pop->actions().at(1)->isEnabled());
    EXPECT_FALSE(pop->actions().at(4)->isVisible());
    EXPECT_TRUE(pop->actions().at(4)->isChecked());
    // A popup whose one item is grey is grey itself, also when made late.
    EXPECT_FALSE(Popup_Prazdny.action()->isEnabled());
}

TEST(Menus, TopLevelMenusGoIntoAMenuBar)
{
    frmMenu m;
    MenuItem mnuOdb{m, QStringLiteral("mnuOdb"), QStringLiteral("&Organizace")};
    MenuItem mnuNavOrg{mnuOdb, QStringLiteral("mnuNavOrg"), QString::fromUtf8("Navedení")};
    QMenuBar bar;
    m.attachMenuBar(&bar);
    ASSERT_EQ(bar.actions().size(), 2);
    EXPECT_EQ(bar.actions().at(1)->text(), QStringLiteral("&Organizace"));
    mnuOdb.setVisible(false);
    EXPECT_FALSE(bar.actions().at(1)->isVisible());
}

// The frame's bar wraps: menus that do not fit go on in further rows, each whole and
// clickable, and a menu shown later takes its place in the order.
TEST(Menus, TheWrappingBarShowsEveryMenuInRowsAtAnyWidth)
{
    QMainWindow main;
    auto *bar = new WrappingMenuBar;
    main.setMenuBar(bar);
    main.setCentralWidget(new QWidget);
    std::vector<std::unique_ptr<QMenu>> menus;
    for (int i = 0; i < 12; ++i) {
        menus.push_back(std::make_unique<QMenu>(QStringLiteral("&Nabídka %1").arg(i)));
        bar->addAction(menus.back()->menuAction());
    }
    menus[3]->menuAction()->setVisible(false);
    main.show();
    // The width one row of the visible menus needs, as Qt's own bar measures it in the
    // font this machine gives.
    QMenuBar plain;
    plain.setNativeMenuBar(false);
    for (const auto &m : menus)
        if (m->menuAction()->isVisible())
            plain.addAction(m->menuAction());
    const int oneRow = plain.sizeHint().width();
    ASSERT_GT(oneRow, 600) << "eleven menus are wider than the narrowest case";
    struct Case { int width; bool wraps; };
    for (const Case &c : {Case{oneRow + 40, false}, Case{oneRow - 40, true}, Case{oneRow * 2 / 3, true},
                          Case{300, true}, Case{std::max(2000, oneRow + 40), false}}) {
        SCOPED_TRACE(c.width);
        main.resize(c.width, 400);
        QApplication::processEvents();
        EXPECT_EQ(bar->rowCount() > 1, c.wraps);
        EXPECT_EQ(bar->allMenus().size(), 12);
        int lastRowTop = -1;
        for (QAction *a : bar->allMenus()) {
            QMenuBar *row = bar->barOf(a);
            ASSERT_NE(row, nullptr);
            if (!a->isVisible())
                continue;
            const QRect r = row->actionGeometry(a);
            EXPECT_TRUE(row->rect().contains(r)) << a->text().toStdString();
            EXPECT_TRUE(bar->rect().contains(QRect(row->mapTo(bar, r.topLeft()), r.size()))) << a->text().toStdString();
            // In order: never back to a row above.
            EXPECT_GE(row->mapTo(&main, QPoint()).y(), lastRowTop);
            lastRowTop = row->mapTo(&main, QPoint()).y();
        }
        // The window's own area starts below the last row.
        EXPECT_GE(main.centralWidget()->geometry().top(), bar->height());
    }
    main.resize(300, 400);
    QApplication::processEvents();
    menus[3]->menuAction()->setVisible(true);
    QApplication::processEvents();
    QMenuBar *row3 = bar->barOf(menus[3]->menuAction());
    ASSERT_NE(row3, nullptr);
    EXPECT_TRUE(row3->rect().contains(row3->actionGeometry(menus[3]->menuAction())));

    // A larger font measures the titles afresh: the width that held them all in one row
    // (not the bar's own, so the rows are worked out anew) no longer does.
    const int width = bar->singleRowWidth() + 10;
    EXPECT_EQ(bar->heightForWidth(width), bar->heightForWidth(100000));
    QFont big = bar->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    bar->setFont(big);
    EXPECT_GT(bar->heightForWidth(width), bar->heightForWidth(100000));
}

// The program's style gives the extension button Qt's own pictures, every size and both
// directions, read as PNG without asking the picture plugins; every other standard
// picture is Qt's.
TEST(Menus, TheExtensionButtonHasQtsOwnPictures)
{
    const std::unique_ptr<QStyle> program(newProgramStyle());
    QStyle *qt = QApplication::style();
    for (const QStyle::StandardPixmap which : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            SCOPED_TRACE(int(which) * 10 + int(direction));
            ASSERT_FALSE(extensionButtonIcon(which, direction == Qt::RightToLeft).isNull()) << "Qt keeps the pictures elsewhere now";
            QStyleOption option;
            option.direction = direction;
            const QIcon ours = program->standardIcon(which, &option), theirs = qt->standardIcon(which, &option);
            ASSERT_FALSE(theirs.availableSizes().isEmpty());
            EXPECT_EQ(ours.availableSizes(), theirs.availableSizes());
            for (const QSize size : theirs.availableSizes())
                EXPECT_EQ(ours.pixmap(size).toImage(), theirs.pixmap(size).toImage()) << size.width();
        }
    }
    EXPECT_TRUE(extensionButtonIcon(QStyle::SP_MessageBoxWarning, false).isNull());
    EXPECT_EQ(program->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32).toImage(),
              qt->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32).toImage());
}

TEST(Menus, PopupMenusRunTheChosenItemBeforeTheyReturn)
{
    frmMenu m;
    m.Load();
    auto *owner = new frmOwner;
    owner->Show();
    ModalScript script;
    script.onPopup(QStringLiteral("Popup_EO"), QStringLiteral("PopEO_akt"));
    owner->PopupMenu(m.Popup_EO);
    EXPECT_EQ(m.calls, QStringList{QStringLiteral("cmdAkt_Click")});
    // A disabled item cannot be chosen; a hidden one neither.
    m.PopEO_akt.setEnabled(false);
    owner->PopupMenu(m.Popup_EO);
    EXPECT_EQ(m.calls.size(), 1);
    EXPECT_FALSE(m.PopEO_akt.action()->isEnabled());
    // The check mark is the program's: a choice flips it only through the handler.
    script.onPopup(QStringLiteral("Popup_EO"), QStringLiteral("mnuRazitko"));
    owner->PopupMenu(m.Popup_EO);
    EXPECT_TRUE(m.mnuRazitko.Checked());
    EXPECT_TRUE(m.mnuRazitko.action()->isChecked());
    m.mnuRazitko.action()->trigger();  // a choice in a live menu
    EXPECT_FALSE(m.mnuRazitko.Checked());
    EXPECT_FALSE(m.mnuRazitko.action()->isChecked());
    EXPECT_EQ(script.popups().size(), 3);
    owner->Unload();
    DoEvents();
}

TEST(Translation, TheWalkVisitsCaptionsTipsAndListItemsInCreationOrder)
{
    frmMenu m;
    frmVyber v;
    v.Load();
    v.txtHodnota.setToolTipText(QStringLiteral("Hodnota"));
    QStringList seen;
    auto rewrite = [&seen](TextItem &t) {
        seen << t.owner + QLatin1Char(':') + t.text;
        if (t.tag.contains(QLatin1Char('J')))
            return;  // the caller's rule: "J" keeps a text as it is
        t.text = QStringLiteral("[") + t.text + QStringLiteral("]");
    };
    v.rewriteTexts(rewrite);
    EXPECT_EQ(seen.first(), QString::fromUtf8("frmVyber:Výběr"));
    EXPECT_EQ(seen.at(1), QStringLiteral("txtHodnota:Hodnota"));
    EXPECT_EQ(seen.at(2), QStringLiteral("cmbOperator:*"));
    EXPECT_EQ(v.Caption(), QString::fromUtf8("[Výběr]"));
    EXPECT_EQ(v.cmdKonec.Caption(), QStringLiteral("[&Konec]"));
    EXPECT_EQ(v.cmbOperator.List(1), QStringLiteral("[=]"));
    EXPECT_EQ(v.txtHodnota.ToolTipText(), QStringLiteral("[Hodnota]"));
    EXPECT_EQ(v.txtHodnota.Text(), QString());

    seen.clear();
    m.rewriteTexts(rewrite);
    EXPECT_EQ(seen.at(1), QStringLiteral("Popup_EO:Organizace"));
    EXPECT_EQ(m.PopEO_akt.Caption(), QStringLiteral("[Aktualizace organizace]"));
    EXPECT_EQ(m.mnuRazitko.Caption(), QString::fromUtf8("Tisk s &razítkem"));  // Tag "J"
    EXPECT_FALSE(seen.contains(QStringLiteral("m14:-")));                        // separators have no text
}

TEST(ModalLoop, WithoutTheHookShowRunsItsOwnLoopUntilTheWindowHides)
{
    // The program's own path: a nested event loop, ended by the window's button.
    auto *dlg = new frmVyber;
    QTimer::singleShot(0, dlg, [dlg] {
        EXPECT_TRUE(dlg->isModal());
        EXPECT_EQ(dlg->windowWidget()->windowModality(), Qt::ApplicationModal);
        dlg->txtHodnota.setText(QStringLiteral("123"));
        dlg->cmdVybrat.setValue(true);
    });
    dlg->Show(vbModal);
    EXPECT_FALSE(dlg->isModal());
    EXPECT_TRUE(dlg->Vybrano);
    EXPECT_EQ(dlg->Hodnota, QStringLiteral("123"));
    // Closed by its close box instead: the loop ends as well, and the window goes.
    QPointer<frmVyber> again = new frmVyber;
    QTimer::singleShot(0, again, [again] { again->windowWidget()->close(); });
    again->Show(vbModal);
    EXPECT_TRUE(!again || again->isUnloaded());
    dlg->Unload();
    DoEvents();
    EXPECT_FALSE(again);
}

TEST(Menus, ASubmenuWithNothingToChooseIsGrey)
{
    frmMenu m;
    MenuItem mnuBanka{m, QStringLiteral("mnuBanka"), QStringLiteral("Banka")};
    MenuItem mnuPrikazy{mnuBanka, QStringLiteral("mnuPrikazy"), QString::fromUtf8("Příkazy k úhradě")};
    MenuItem mnuNavPri{mnuPrikazy, QStringLiteral("mnuNavPri"), QString::fromUtf8("Navedení")};
    MenuItem sep{mnuPrikazy, QStringLiteral("m1"), QStringLiteral("-")};
    MenuItem mnuPrePri{mnuPrikazy, QStringLiteral("mnuPrePri"), QString::fromUtf8("Přehled")};
    MenuItem mnuKonec{m, QStringLiteral("mnuKonec"), QStringLiteral("Konec")};  // a top menu without items acts itself
    EXPECT_TRUE(mnuKonec.action()->isEnabled());

    mnuNavPri.setEnabled(false);
    EXPECT_TRUE(mnuPrikazy.action()->isEnabled());
    mnuPrePri.setVisible(false);
    // Only a grey item and a separator are left: the branch and the menu above it go grey.
    EXPECT_FALSE(mnuPrikazy.action()->isEnabled());
    EXPECT_FALSE(mnuBanka.action()->isEnabled());
    // The program's own state of the branch stays as it set it.
    EXPECT_TRUE(mnuPrikazy.Enabled());
    mnuNavPri.setEnabled(true);
    EXPECT_TRUE(mnuPrikazy.action()->isEnabled());
    EXPECT_TRUE(mnuBanka.action()->isEnabled());
    mnuPrikazy.setEnabled(false);
    EXPECT_FALSE(mnuBanka.action()->isEnabled());
}

TEST(Placement, AWindowPlacedNowhereOpensCentredOnItsOwner)
{
    QMainWindow main;
    auto *area = new QMdiArea;
    main.setCentralWidget(area);
    main.setGeometry(250, 150, 500, 400);  // off the screen's corner, within the screen
    main.show();
    Form::setMdiArea(area);
    const QPoint ownerCentre = main.frameGeometry().center();

    ModalScript script;
    QRect shown, placedShown;
    script.on<frmVyber>([&](frmVyber &d) { shown = d.windowWidget()->frameGeometry(); });
    auto *dlg = new frmVyber;
    dlg->Show(vbModal);
    EXPECT_LE((shown.center() - ownerCentre).manhattanLength(), 2);
    EXPECT_EQ(dlg->Left(), shown.left() * 15.0);
    dlg->Unload();

    // A window that placed itself stays where it said.
    script.on<frmVyber>([&](frmVyber &d) { placedShown = d.windowWidget()->frameGeometry(); });
    auto *placed = new frmVyber;
    placed->Move(1500, 1200);
    placed->Show(vbModal);
    EXPECT_EQ(placedShown.topLeft(), QPoint(100, 80));
    placed->Unload();
    Form::setMdiArea(nullptr);
    DoEvents();
}

// A menu's items get their actions when it first opens, in their order and with the
// states set meanwhile; an item with a key has its action at once, and items that come
// after the first opening take their places at once.
TEST(Menus, ItemsGetTheirActionsWhenTheirMenuFirstOpens)
{
    frmMenu m;
    MenuItem mnuOdb{m, QStringLiteral("mnuOdb"), QStringLiteral("&Organizace")};
    MenuItem mnuNav{mnuOdb, QStringLiteral("mnuNav"), QString::fromUtf8("Navedení")};
    MenuItem mnuPre{mnuOdb, QStringLiteral("mnuPre"), QString::fromUtf8("Přehled")};
    MenuItem mnuTisk{mnuOdb, QStringLiteral("mnuTisk"), QStringLiteral("Tisk")};
    MenuItem mnuSeznam{mnuTisk, QStringLiteral("mnuSeznam"), QStringLiteral("Seznam")};
    MenuArray mnuRada{mnuOdb, QStringLiteral("mnuRada"), QString::fromUtf8("Řada 1")};
    MenuItem mnuKlavesa{mnuOdb, QStringLiteral("mnuKlavesa"), QString::fromUtf8("Klávesa")};
    mnuKlavesa.setShortcut(QStringLiteral("F5"));
    mnuRada.load(1).setCaption(QString::fromUtf8("Řada 2"));
    MenuItem mnuMezi{mnuOdb, QStringLiteral("mnuMezi"), QStringLiteral("Mezi"), -1, &mnuNav};
    mnuPre.setEnabled(false);
    mnuSeznam.setVisible(false);
    QMenuBar bar;
    m.attachMenuBar(&bar);
    QMenu *odb = bar.actions().last()->menu();
    ASSERT_NE(odb, nullptr);
    auto texts = [](const QMenu *menu) {
        QStringList out;
        for (const QAction *a : menu->actions())
            out << a->text();
        return out;
    };
    EXPECT_EQ(texts(odb), QStringList{QString::fromUtf8("Klávesa")});
    EXPECT_EQ(odb->actions().at(0)->shortcut(), QKeySequence(Qt::Key_F5));
    // The submenu has nothing to choose (its one item hidden): grey before it is made.
    EXPECT_FALSE(mnuTisk.action()->isEnabled());

    odb->popup(QPoint(0, 0));
    const QStringList all{QString::fromUtf8("Navedení"), QStringLiteral("Mezi"), QString::fromUtf8("Přehled"), QStringLiteral("Tisk"),
                          QString::fromUtf8("Řada 1"),   QString::fromUtf8("Řada 2"), QString::fromUtf8("Klávesa")};
    EXPECT_EQ(texts(odb), all);
    EXPECT_FALSE(odb->actions().at(2)->isEnabled());
    QMenu *tisk = odb->actions().at(3)->menu();
    ASSERT_NE(tisk, nullptr);
    EXPECT_TRUE(tisk->actions().isEmpty());
    odb->close();

    MenuItem mnuNova{mnuOdb, QStringLiteral("mnuNova"), QString::fromUtf8("Nová"), -1, &mnuPre};
    mnuRada.load(2).setCaption(QString::fromUtf8("Řada 3"));
    EXPECT_EQ(texts(odb).at(3), QString::fromUtf8("Nová"));
    EXPECT_EQ(texts(odb).at(7), QString::fromUtf8("Řada 3"));
    EXPECT_EQ(texts(odb).size(), all.size() + 2);
    // Asked for by code, a submenu comes with its items.
    EXPECT_EQ(texts(mnuTisk.menu()), QStringList{QStringLiteral("Seznam")});
    EXPECT_FALSE(mnuSeznam.action()->isVisible());
}
