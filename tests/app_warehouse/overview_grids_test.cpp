// What the stock overviews' grids do alike: the layout on resizing, the keys and the
// type-ahead search, the header tooltips, the row colours, the wheel and the reload on
// activation, and the exports of the grid whose header opened the column menu.

#include "column_menu.h"
#include "mainwin_fixture.h"
#include "preview_pdf.h"

#include "common/frmStatus.h"
#include "common/waitwindows.h"
#include "common/gridCellEditor.h"
#include "common/modMain.h"
#include "common/modFilter.h"
#include "common/modMouse.h"
#include "platform/forms/modaldriver.h"
#include "printing/frmTisk.h"
#include "warehouse/frmSkladPohyby.h"
#include "warehouse/frmSkladStav.h"
#include "warehouse/frmSkladStavHistorie.h"
#include "rules/modStockLedger.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <functional>
#include <gtest/gtest.h>

using namespace platform::forms;

namespace {

class OverviewGridsTest : public mainwintest::MainWindowTest {
public:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        exec(QStringLiteral("INSERT INTO M_Cenik (Ident, Nazev, MJ) VALUES ('A', 'Alfa', 'ks')"));
        exec(QStringLiteral("INSERT INTO M_Cenik (Ident, Nazev, MJ) VALUES ('B', 'Beta', 'm')"));
        for (int i = 0; i < 25; ++i)
            receive(QStringLiteral("A"), 1, 10 + i);
        receive(QStringLiteral("B"), 2, 7);
        gridcell::GridCellEditor::beepHook() = [this] { ++beeps; };
    }
    void TearDown() override
    {
        for (Form *f : std::vector<Form *>{frmSkladPohyby::existing(), frmSkladStav::existing()})
            if (f)
                f->Unload();
        DoEvents();
        gridcell::GridCellEditor::beepHook() = nullptr;
        modMain::gColouredOverviews = false;
        modMain::gMouseWheelForced = false;
        modMain::gWheelScrollsForm = false;
        MainWindowTest::TearDown();
    }
    static void receive(const QString &code, double q, double p)
    {
        const auto r = modStockLedger::postReceipt({QDate(2026, 12, 10), {}, {}, {}}, {{code, q, p, std::nullopt, QStringLiteral("ks")}});
        EXPECT_TRUE(r.ok()) << r.error.toStdString();
    }
    frmSkladStav &openState()
    {
        open().menu(QStringLiteral("mnuSkladStav")).Click();
        EXPECT_TRUE(frmSkladStav::existing());
        return *frmSkladStav::existing();
    }
    // A mouse event over a cell of a grid's first page.
    static void mouse(FlexGrid &g, QEvent::Type type, int row, int col, Qt::MouseButton button = Qt::NoButton)
    {
        auto *view = static_cast<QAbstractScrollArea *>(g.widget())->viewport();
        const QPoint p(int(g.store().colSums().prefix(col)) + 3, row == 0 ? 3 : g.store().rowPixels(0) + 3);
        QMouseEvent e(type, p, view->mapToGlobal(p), button, type == QEvent::MouseMove ? Qt::NoButton : button, Qt::NoModifier);
        QApplication::sendEvent(view, &e);
    }
    static void key(FlexGrid &g, int k) { g.KeyPress(k); }
    // The typed text is one for every overview: Enter empties what another test left.
    void clearTyped(FlexGrid &g)
    {
        key(g, vbKeyReturn);
        beeps = 0;
    }
    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    int beeps = 0;
};

} // namespace

TEST_F(OverviewGridsTest, LayoutKeepsTheMinimumAndSplitsTheHeightBetweenTheGrids)
{
    struct Case {
        double w, h, c;
        double gridWidth, frameLeft, hA, headingTop, gridBTop, gridBHeight, framesTop;
    };
    const Case cases[] = {
        // Smaller than the design: laid out as 11940 by 4000.
        {9000, 3000, 345, 11815, 8220, 1272.5, 1672.5, 2072.5, 472.5, 2920},
        {11940, 8325, 345, 11815, 8220, 3435, 3835, 4235, 2635, 7245},
        // An odd height leaves half a twip.
        {13000, 8326, 345, 12875, 9280, 3435.5, 3835.5, 4235.5, 2635.5, 7246},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.h);
        const stockOverview::TwoGridLayout l = stockOverview::twoGridLayout(k.w, k.h, k.c);
        EXPECT_EQ(l.gridWidth, k.gridWidth);
        EXPECT_EQ(l.rightFrameLeft, k.frameLeft);
        EXPECT_EQ(l.gridAHeight, k.hA);
        EXPECT_EQ(l.headingTop, k.headingTop);
        EXPECT_EQ(l.gridBTop, k.gridBTop);
        EXPECT_EQ(l.gridBHeight, k.gridBHeight);
        EXPECT_EQ(l.framesTop, k.framesTop);
        EXPECT_EQ(l.labelsATop, k.hA + 30);
        EXPECT_EQ(l.labelsBTop, k.gridBTop + k.gridBHeight + 30);
    }

    // The window applies it when it is resized.
    frmSkladStav &w = openState();
    window->show();
    window->resize(1200, 900);
    DoEvents();
    w.Move(0, 0, 14000, 9000);
    DoEvents();
    DoEvents();
    EXPECT_EQ(w.flgA.Width(), 13875);
    EXPECT_EQ(w.flgB.Width(), 13875);
    EXPECT_EQ(w.fraRBtn.Left(), 10280);
    EXPECT_EQ(w.flgA.Top(), 0);
    EXPECT_EQ(w.picNadpis.Top(), w.flgA.Height() + 400);
    EXPECT_EQ(w.flgB.Top(), w.flgA.Height() + 800);
    EXPECT_EQ(w.flgB.Height(), w.flgA.Height() - 800);
    EXPECT_EQ(w.lblVyberB.Top(), w.flgB.Top() + w.flgB.Height() + 30);
    EXPECT_EQ(w.fraLBtn.Top(), w.fraRBtn.Top());
}

TEST_F(OverviewGridsTest, KeysEditTheTypedTextAndEnterJumpsToIt)
{
    frmSkladStav &w = openState();
    clearTyped(w.flgA);
    // The stock state orders by name: the typed text is looked for in that column.
    for (int k : {int('b'), int('X'), int(vbKeyBack)})
        key(w.flgA, k);
    EXPECT_EQ(stockOverview::typedText(), QStringLiteral("b"));
    key(w.flgB, 'q');  // grid B types nothing
    EXPECT_EQ(stockOverview::typedText(), QStringLiteral("b"));
    key(w.flgA, vbKeyReturn);
    EXPECT_EQ(w.flgA.TextMatrix(w.flgA.Row(), 0), QStringLiteral("B"));
    EXPECT_EQ(w.lblNadpis.Caption(), QStringLiteral("Detail skladové položky B - Beta"));  // grid B follows
    EXPECT_EQ(stockOverview::typedText(), QString());
    EXPECT_EQ(beeps, 1);

    // Nothing begins with it: only the tone, and the text is gone.
    key(w.flgA, 'z');
    key(w.flgA, vbKeyReturn);
    EXPECT_EQ(w.flgA.TextMatrix(w.flgA.Row(), 0), QStringLiteral("B"));
    EXPECT_EQ(beeps, 2);
    // Enter alone: the first row. Backspace leaves blanks alone.
    key(w.flgA, vbKeyReturn);
    EXPECT_EQ(w.flgA.Row(), 1);
    key(w.flgA, ' ');
    key(w.flgA, vbKeyBack);
    EXPECT_EQ(stockOverview::typedText(), QStringLiteral(" "));

    // Escape closes the window and leaves the typed text.
    key(w.flgA, vbKeyEscape);
    EXPECT_FALSE(frmSkladStav::existing());
    EXPECT_EQ(stockOverview::typedText(), QStringLiteral(" "));
}

TEST_F(OverviewGridsTest, HeaderTooltipFollowsThePointerOverTheHeader)
{
    frmSkladStav &w = openState();
    PictureBox &box = w.tip.picFlgToolTip;
    EXPECT_EQ(w.flgA.LeftCol(), 0);  // the first column in view
    mouse(w.flgA, QEvent::MouseMove, 0, 7);
    EXPECT_TRUE(box.Visible());
    EXPECT_EQ(w.tip.lblFlgToolTip.Caption(), QStringLiteral("Zbývá vydat"));
    EXPECT_EQ(box.Tag(), QStringLiteral("7"));
    EXPECT_NEAR(box.Top(), w.flgA.Top() + 3 * 15 + 225, 30);  // the pointer's place, below it
    EXPECT_EQ(box.Width(), w.tip.lblFlgToolTip.Width() + 90);
    mouse(w.flgA, QEvent::MouseMove, 0, 3);
    EXPECT_EQ(w.tip.lblFlgToolTip.Caption(), QStringLiteral("Stav [MJ]"));
    // Off the header: hidden; straight onto column 0 it stays hidden (no tag reads as 0).
    mouse(w.flgA, QEvent::MouseMove, 1, 3);
    EXPECT_FALSE(box.Visible());
    EXPECT_EQ(box.Tag(), QString());
    mouse(w.flgA, QEvent::MouseMove, 0, 0);
    EXPECT_FALSE(box.Visible());
    mouse(w.flgA, QEvent::MouseMove, 0, 1);
    mouse(w.flgA, QEvent::MouseMove, 0, 0);
    EXPECT_TRUE(box.Visible());
    EXPECT_EQ(w.tip.lblFlgToolTip.Caption(), QStringLiteral("Kód"));
    // Grid B's tips are its captions.
    mouse(w.flgB, QEvent::MouseMove, 0, 9);
    EXPECT_EQ(w.tip.lblFlgToolTip.Caption(), QStringLiteral("Cena/MJ [Kč]"));
    EXPECT_NEAR(box.Top(), w.flgB.Top() + 3 * 15 + 225, 30);
}

// "Tisk přehledu" puts every column on the paper, the money and the note columns too,
// without asking: the stock state's sixteen columns on a landscape page, narrowed, each
// into a file of its own name.
TEST_F(OverviewGridsTest, TheListingsPrintEveryColumnIntoTheirOwnFile)
{
    exec(QStringLiteral("UPDATE M_PohybA SET Pozn='Dodávka Beta' WHERE Inter=(SELECT max(Inter) FROM M_PohybA)"));
    struct Listing {
        const char *title;
        std::function<void()> print;
        QStringList shown;
    };
    frmSkladStav &state = openState();
    const Listing listings[] = {
        {"Stav položek skladu", [&] { state.cmdTiskP_Click(); },
         {"Kód Název MJ Stav [MJ] Příjem [MJ] Výdej [MJ] Zásoba [MJ] Zb.vydat [MJ] Stav [Kč] Příjem [Kč] Výdej [Kč] "
          "Zásoba [Kč] Prům.cena [Kč] Dat.příjmu Dat.výdeje Dat.inventury",
          "B Beta m 0,00 2,00 0,00 2,00 0,00 0,00 14,00 0,00 14,00 7,00 16.12.2026"}},
        {"Pohyby položek skladu",
         [&] {
             open().menu(QStringLiteral("mnuSkladPohyby")).Click();
             frmSkladPohyby::existing()->cmdTiskP_Click();
         },
         {"Dodávka Beta", "14,00"}},
    };
    for (const Listing &l : listings) {
        SCOPED_TRACE(l.title);
        l.print();
        frmTisk *t = frmTisk::existing();
        ASSERT_TRUE(t);
        EXPECT_TRUE(services.msgBoxes.empty());
        const QString pdf = modMain::gProgramFolder + QStringLiteral("pdf/") + QString::fromUtf8(l.title) +
                            QStringLiteral(" 2026-12-16.pdf");
        platform::DialogService::PrinterChoice intoFile;
        intoFile.accepted = true;
        intoFile.outputFile = pdf;
        services.printerChoices << intoFile;
        t->cmdTisk_Click();
        EXPECT_EQ(services.printerProposedFiles.value(0), pdf);
        services.printerProposedFiles.clear();
        EXPECT_TRUE(services.msgBoxes.empty()) << "no column is outside the paper";
        const QString words = testsupport::pdfWordsOf(pdf);
        for (const QString &shown : l.shown)
            EXPECT_TRUE(words.contains(shown)) << shown.toStdString() << "\n" << words.toStdString();
        const QStringList size = testsupport::pdfPageSizeOf(pdf).split(QStringLiteral(" x "));
        ASSERT_EQ(size.size(), 2);
        EXPECT_GT(size[0].toDouble(), size[1].toDouble()) << "landscape";
        t->Unload();
        DoEvents();
    }
}

TEST_F(OverviewGridsTest, ColouredOverviewsColourEveryEvenRowAndEveryTenth)
{
    const QColor back(0x10, 0x20, 0x30), even(0xFF, 0, 0), tenth(0, 0xFF, 0);
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        modMain::gColouredOverviews = on;
        modMain::gOverviewBackColor = 0x302010;  // red in the low byte, as the settings keep it
        modMain::gEvenRowColor = 0x0000FF;
        modMain::gTenthRowColor = 0x00FF00;
        frmSkladStav &w = openState();
        EXPECT_EQ(w.flgA.BackColor() == back, on);
        EXPECT_EQ(w.flgB.BackColor() == back, on);
        ASSERT_EQ(w.flgB.Rows(), 26);
        for (int r = 1; r < w.flgB.Rows(); ++r) {
            w.flgB.setRow(r);
            for (int c : {0, 10}) {
                w.flgB.setCol(c);
                const QColor expected = !on || r % 2 ? QColor() : r % 10 == 0 ? tenth : even;
                EXPECT_EQ(w.flgB.CellBackColor(), expected) << r << " " << c;
            }
        }
        // The fill leaves the cursor on one cell.
        EXPECT_EQ(w.flgA.RowSel(), w.flgA.Row());
        EXPECT_EQ(w.flgA.ColSel(), w.flgA.Col());
        w.Unload();
        DoEvents();
    }
}

TEST_F(OverviewGridsTest, ActivationReloadsHooksTheWheelAndFocusesGridA)
{
    modMain::gMouseWheelForced = true;
    frmSkladStav &w = openState();
    EXPECT_EQ(modMouse::hookedWindow(), &w);
    EXPECT_TRUE(modMain::gWheelScrollsForm);
    EXPECT_EQ(w.flg, &w.flgA);
    // The wheel scrolls the current grid, grid B too.
    w.flg = &w.flgB;
    modMouse::GridByWheel(-120);
    EXPECT_EQ(w.flgB.TopRow(), 3);

    // Away to another overview and back: the items read anew.
    receive(QStringLiteral("C"), 1, 1);
    frmSkladPohyby::instance().Show();
    DoEvents();
    EXPECT_EQ(modMouse::hookedWindow(), frmSkladPohyby::existing());
    EXPECT_EQ(w.flgA.Rows(), 3);
    frmSkladStav::instance().Show();
    DoEvents();
    EXPECT_EQ(modMouse::hookedWindow(), &w);
    EXPECT_EQ(w.flgA.Rows(), 4);
    EXPECT_EQ(w.flg, &w.flgA);
    w.Unload();
    DoEvents();
    EXPECT_EQ(modMouse::hookedWindow(), frmSkladPohyby::existing());  // the overview left in front
}

TEST_F(OverviewGridsTest, ExportsTakeTheGridWhoseHeaderOpenedTheMenu)
{
    frmSkladStav &w = openState();
    const QString lots = folder().file(QStringLiteral("lots.csv"));
    const QString moves = folder().file(QStringLiteral("moves.csv"));
    services.saveFileAnswers << lots << moves;
    ModalScript script;
    script.onPopup(QStringLiteral("Popup_Fce"), QStringLiteral("mnuExportFlgCSV"));
    script.on<frmStatus>([](frmStatus &f) { f.tmr.fire(); });
    QString history;
    script.on<frmSkladStavHistorie>([&](frmSkladStavHistorie &h) {
        history = h.aToolTips.value(2);
        mouse(h.flg, QEvent::MouseButtonPress, 0, 4, Qt::RightButton);
        mouse(h.flg, QEvent::MouseButtonRelease, 0, 4, Qt::RightButton);
        h.cmdEnd.Click();
    });

    // Grid B of the stock state: the lots of the current item.
    mouse(w.flgB, QEvent::MouseButtonPress, 0, 3, Qt::RightButton);
    mouse(w.flgB, QEvent::MouseButtonRelease, 0, 3, Qt::RightButton);
    DoEvents();
    const QStringList lotLines = modMain::FromWindows1250(readFile(lots)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lotLines.size(), 26);
    EXPECT_TRUE(lotLines[0].startsWith(QStringLiteral("Pořadí;Stav [MJ];"))) << lotLines[0].toStdString();

    // The history, modal over the stock state, exports its own grid.
    w.flgA_DblClick();
    DoEvents();
    EXPECT_EQ(history, QStringLiteral("Příjem/výdej"));
    const QStringList moveLines = modMain::FromWindows1250(readFile(moves)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(moveLines.size(), 26);
    EXPECT_TRUE(moveLines[0].startsWith(QStringLiteral("Doklad;Datum;P/V;"))) << moveLines[0].toStdString();
}

TEST_F(OverviewGridsTest, LongListShowsItsFirstPageAndTheRestAfterIt)
{
    for (int i = 1; i <= 450; ++i)
        exec(QStringLiteral("INSERT INTO M_SkladA (Ident, ZasobaMJ) VALUES ('X%1', %2)").arg(i, 3, 10, QLatin1Char('0')).arg(i));
    frmSkladStav &w = openState();
    w.completeFill();
    ASSERT_EQ(w.flgA.Rows(), 453);
    w.flgA.setRow(400);
    const QString item = w.flgA.TextMatrix(400, 0);

    // The refill shows its first page at once while the rest is read in the background;
    // once the rest is in, the item is current again and grid B follows it.
    w.cmdRef_Click();
    EXPECT_FALSE(w.bGridAFilled);
    EXPECT_EQ(w.flgA.TextMatrix(1, 0), QStringLiteral("A"));
    EXPECT_EQ(w.flgA.Rows(), 1 + overviewgrid::kFirstPage);
    w.completeFill();
    EXPECT_TRUE(w.bGridAFilled);
    EXPECT_EQ(w.flgA.TextMatrix(400, 0), item);
    EXPECT_EQ(w.flgA.TextMatrix(w.flgA.Row(), 0), item);
    EXPECT_EQ(w.lblNadpis.Caption(), QStringLiteral("Detail skladové položky ") + item + QStringLiteral(" - "));
    EXPECT_EQ(w.lblPZ.Caption(), QStringLiteral("Počet záznamů: 452"));

    // What reads the rows waits for them: the type-ahead finds a row past the first page.
    clearTyped(w.flgA);
    w.cmdRef_Click();
    w.nSortColA = 0;
    for (int k : {int('x'), int('4'), int('4'), int('9'), int(vbKeyReturn)})
        key(w.flgA, k);
    EXPECT_EQ(w.flgA.TextMatrix(w.flgA.Row(), 0), QStringLiteral("X449"));
}

TEST_F(OverviewGridsTest, FiltersStepBackAndGridBKeepsItsFilter)
{
    exec(QStringLiteral("INSERT INTO M_SkladA (Ident, ZasobaMJ) VALUES ('C', 5)"));
    exec(QStringLiteral("INSERT INTO M_SkladA (Ident, ZasobaMJ) VALUES ('D', 0)"));
    frmSkladStav &w = openState();
    testsupport::ScriptedColumnMenu menu;
    const auto filter = [&](FlexGrid &g, int col, const char *op, const QString &value) {
        menu.answer(QString::fromLatin1(op), value);
        mouse(g, QEvent::MouseButtonPress, 0, col, Qt::RightButton);
        mouse(g, QEvent::MouseButtonRelease, 0, col, Qt::RightButton);
    };
    const auto codes = [&] {
        QStringList out;
        for (int r = 1; r < w.flgA.Rows(); ++r)
            out << w.flgA.TextMatrix(r, 0);
        return out.join(QLatin1Char(','));
    };

    // Three new filters, then back through them and out.
    filter(w.flgA, 6, ">", QStringLiteral("1"));
    EXPECT_EQ(codes(), QStringLiteral("A,B,C"));
    filter(w.flgA, 0, "<>", QStringLiteral("B"));
    EXPECT_EQ(codes(), QStringLiteral("A,C,D"));
    filter(w.flgA, 1, "*", QStringLiteral("lf"));
    EXPECT_EQ(codes(), QStringLiteral("A"));
    EXPECT_EQ(w.lblVyberA.Caption(), QStringLiteral("Výběr pro: Název * lf"));
    EXPECT_TRUE(window->menu(QStringLiteral("mnuVyhledat")).Enabled());
    EXPECT_FALSE(window->menu(QStringLiteral("mnuSumaFlg")).Enabled());
    w.MinulyVyber();
    EXPECT_EQ(codes(), QStringLiteral("A,C,D"));
    w.MinulyVyber();
    EXPECT_EQ(codes(), QStringLiteral("A,B,C"));
    EXPECT_FALSE(w.selectionA.canGoBack());
    // A pattern the engine refuses is said, and the selection stays.
    const size_t boxes = services.msgBoxes.size();
    services.msgBoxAnswers << platform::vbOK;
    filter(w.flgA, 1, "*", QStringLiteral("[x"));
    EXPECT_EQ(codes(), QStringLiteral("A,B,C"));
    EXPECT_EQ(services.msgBoxes.size(), boxes + 1);
    w.ZrusVyber();
    EXPECT_EQ(codes(), QStringLiteral("A,B,C,D"));

    // Grid B's filter stays while grid A moves, through an item none of whose lots match.
    w.flgA.setRow(1);
    filter(w.flgB, 9, ">", QStringLiteral("31"));
    EXPECT_EQ(w.flgB.Rows(), 4);
    // Grid B's menu has no search, and "Suma" on a number column.
    EXPECT_FALSE(window->menu(QStringLiteral("mnuVyhledat")).Enabled());
    EXPECT_TRUE(window->menu(QStringLiteral("mnuSumaFlg")).Enabled());
    services.msgBoxAnswers << platform::vbNo;
    w.flgA.setRow(2);
    EXPECT_EQ(services.msgBoxes.back().text, QStringLiteral("Aktuálnímu výběru neodpovídá žádný záznam. Zrušit výběr?"));
    EXPECT_EQ(w.flgB.Rows(), 1);
    w.flgA.setRow(1);
    EXPECT_EQ(w.flgB.Rows(), 4);
    EXPECT_EQ(w.lblVyberB.Caption(), QStringLiteral("Výběr pro: Cena/MJ [Kč] > 31"));
    // The sum of the filtered lots; "Suma" waits for the next number column then.
    ModalScript script;
    QString sum;
    script.on<frmSuma>([&](frmSuma &f) { sum = f.txt.Text(); });
    w.Suma();
    EXPECT_EQ(sum, QStringLiteral("99,00"));
    EXPECT_FALSE(window->menu(QStringLiteral("mnuSumaFlg")).Enabled());
}
