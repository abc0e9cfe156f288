// The FlexGrid: contents, navigation over hidden rows and columns, selection
// ranges with FillStyle, merging, and the order of the cell events.
#include "platform/core/vberror.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/form.h"

#include "grid_mouse.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform;
using namespace platform::forms;

namespace {

class GridForm : public Form {
public:
    GridForm() : Form(QStringLiteral("frmGridTest")), flg(*this, QStringLiteral("flg"))
    {
        setMdiChild(false);
        setClientSize(6000, 3000);
        flg.Move(0, 0, 6000, 3000);
    }
    FlexGrid flg;
};

class FlexGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = new GridForm;
        form->Show();
        DoEvents();
    }
    void TearDown() override
    {
        form->Unload();
        DoEvents();
    }
    FlexGrid &grid() { return form->flg; }
    QWidget *viewport() { return static_cast<QAbstractScrollArea *>(grid().widget())->viewport(); }

    // rows x cols with the text "r,c" in every cell.
    void fill(int rows, int cols, int fixedRows = 1, int fixedCols = 0)
    {
        grid().setRows(rows);
        grid().setCols(cols);
        grid().setFixedRows(fixedRows);
        grid().setFixedCols(fixedCols);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                grid().setTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
        DoEvents();
    }
    void key(int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        grid().widget()->setFocus();
        QKeyEvent press(QEvent::KeyPress, qtKey, mods);
        QApplication::sendEvent(grid().widget(), &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, mods);
        QApplication::sendEvent(grid().widget(), &release);
    }
    // A left click in the middle of a cell, as the mouse gives it (the grid not scrolled).
    void click(int row, int col)
    {
        clickAt(QPoint(int(grid().store().colSums().prefix(col)) + 3, int(grid().store().rowSums().prefix(row)) + 3));
    }
    void clickAt(QPoint p)
    {
        QMouseEvent press(QEvent::MouseButtonPress, p, viewport()->mapToGlobal(p), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, p, viewport()->mapToGlobal(p), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &release);
    }
    void record(std::vector<std::string> &log)
    {
        FlexGrid &g = grid();
        auto at = [&g](const char *name) {
            return QStringLiteral("%1 %2,%3").arg(QLatin1String(name)).arg(g.Row()).arg(g.Col()).toStdString();
        };
        g.LeaveCell = [&log, at] { log.push_back(at("LeaveCell")); };
        g.RowColChange = [&log, at] { log.push_back(at("RowColChange")); };
        g.EnterCell = [&log, at] { log.push_back(at("EnterCell")); };
        g.SelChange = [&log] { log.push_back("SelChange"); };
        g.MouseDown = [&log](int, int, double, double) { log.push_back("MouseDown"); };
        g.MouseUp = [&log](int, int, double, double) { log.push_back("MouseUp"); };
        g.Click = [&log] { log.push_back("Click"); };
    }

    GridForm *form = nullptr;
};

} // namespace

TEST_F(FlexGridTest, StartsAsTheOldGrid)
{
    EXPECT_EQ(grid().Rows(), 2);
    EXPECT_EQ(grid().Cols(), 2);
    EXPECT_EQ(grid().FixedRows(), 1);
    EXPECT_EQ(grid().FixedCols(), 1);
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(grid().Col(), 1);
}

TEST_F(FlexGridTest, TextMatrixRoundTrip)
{
    fill(4, 3);
    struct Case { int row, col; QString text; };
    const Case cases[] = {
        {0, 0, "Faktura"}, {3, 2, "1 234,50"}, {1, 1, ""}, {2, 0, "žluťoučký kůň\tÿ"},
        {2, 1, QString(300, u'x')},
    };
    for (const Case &c : cases) {
        grid().setTextMatrix(c.row, c.col, c.text);
        EXPECT_EQ(grid().TextMatrix(c.row, c.col), c.text);
    }
    EXPECT_EQ(grid().TextMatrix(3, 1), "3,1");  // neighbours untouched
    for (auto [r, c] : {std::pair{4, 0}, {-1, 0}, {0, 3}, {0, -1}}) {
        try {
            grid().TextMatrix(r, c);
            ADD_FAILURE() << "no error for " << r << "," << c;
        } catch (const VbError &e) {
            EXPECT_EQ(e.number(), 381);
        }
    }
}

TEST_F(FlexGridTest, AddItemWithTabsAppendsOrInserts)
{
    grid().setCols(3);
    grid().setRows(1);
    grid().AddItem("a\tb\tc");
    grid().AddItem("d\t\tf");
    grid().AddItem("x\ty", 1);
    grid().AddItem("only");
    ASSERT_EQ(grid().Rows(), 5);
    const std::vector<std::vector<QString>> want = {
        {"", "", ""}, {"x", "y", ""}, {"a", "b", "c"}, {"d", "", "f"}, {"only", "", ""}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(grid().TextMatrix(r, c), want[size_t(r)][size_t(c)]) << r << "," << c;
    grid().RemoveItem(1);
    EXPECT_EQ(grid().TextMatrix(1, 0), "a");
    EXPECT_EQ(grid().Rows(), 4);
}

TEST_F(FlexGridTest, RowsOneDropsDataRowsAndTheirFormats)
{
    fill(6, 3);
    grid().setRow(3);
    grid().setCol(1);
    grid().setCellBackColor(Qt::red);
    grid().setRows(1);
    grid().AddItem("a\tb\tc");
    grid().AddItem("d\te\tf");
    grid().AddItem("g\th\ti");
    grid().setRow(3);
    grid().setCol(1);
    EXPECT_FALSE(grid().CellBackColor().isValid());
    EXPECT_EQ(grid().TextMatrix(3, 1), "h");
}

// Keys move the current cell over the visible rows and columns only.
TEST_F(FlexGridTest, KeysSkipHiddenRowsAndColumns)
{
    fill(30, 6, 1, 1);
    grid().setRowHeight(2, 0);
    grid().setRowHeight(3, 0);
    grid().setRowHeight(1, 0);     // the first data row hidden too
    grid().setRowHeight(29, 0);    // and the last
    grid().setColWidth(2, 0);
    grid().setColWidth(5, 0);
    DoEvents();
    struct Case { int row, col; int key; Qt::KeyboardModifiers mods; int wantRow, wantCol; };
    const Case cases[] = {
        {4, 1, Qt::Key_Up, Qt::NoModifier, 4, 1},       // nothing visible above
        {4, 1, Qt::Key_Down, Qt::NoModifier, 5, 1},
        {5, 1, Qt::Key_Up, Qt::NoModifier, 4, 1},
        {4, 1, Qt::Key_Right, Qt::NoModifier, 4, 3},    // over the hidden column 2
        {4, 3, Qt::Key_Left, Qt::NoModifier, 4, 1},
        {4, 4, Qt::Key_Right, Qt::NoModifier, 4, 4},    // column 5 hidden: stays
        {10, 3, Qt::Key_Home, Qt::NoModifier, 10, 1},
        {10, 1, Qt::Key_End, Qt::NoModifier, 10, 4},
        {10, 3, Qt::Key_Home, Qt::ControlModifier, 4, 1},
        {10, 1, Qt::Key_End, Qt::ControlModifier, 28, 4},
        {28, 1, Qt::Key_Down, Qt::NoModifier, 28, 1},   // row 29 hidden
        {4, 1, Qt::Key_PageUp, Qt::NoModifier, 4, 1},
        {28, 1, Qt::Key_PageDown, Qt::NoModifier, 28, 1},
    };
    for (const Case &c : cases) {
        grid().setRow(c.row);
        grid().setCol(c.col);
        key(c.key, c.mods);
        EXPECT_EQ(grid().Row(), c.wantRow) << "from " << c.row << "," << c.col << " key " << c.key;
        EXPECT_EQ(grid().Col(), c.wantCol) << "from " << c.row << "," << c.col << " key " << c.key;
    }
}

TEST_F(FlexGridTest, PageKeysMoveAPageAndScroll)
{
    fill(500, 3);
    grid().setRow(1);
    key(Qt::Key_PageDown);
    const int afterOne = grid().Row();
    EXPECT_GT(afterOne, 5);
    EXPECT_LT(afterOne, 30);
    key(Qt::Key_PageDown);
    key(Qt::Key_PageDown);
    EXPECT_GT(grid().TopRow(), 1);
    EXPECT_TRUE(grid().RowIsVisible(grid().Row()));
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid().Row(), 499);
    EXPECT_TRUE(grid().RowIsVisible(499));
    EXPECT_FALSE(grid().RowIsVisible(1));
    key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(grid().TopRow(), 1);
}

TEST_F(FlexGridTest, ShiftExtendsTheSelection)
{
    fill(10, 4);
    grid().setRow(2);
    grid().setCol(1);
    key(Qt::Key_Down, Qt::ShiftModifier);
    key(Qt::Key_Down, Qt::ShiftModifier);
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(grid().Row(), 2);
    EXPECT_EQ(grid().Col(), 1);
    EXPECT_EQ(grid().RowSel(), 4);
    EXPECT_EQ(grid().ColSel(), 2);
}

// Cell formats reach the selection with FillStyle repeat, the current cell otherwise.
TEST_F(FlexGridTest, FillStyleRepeatFormatsTheSelectedRange)
{
    struct Case { int row, col, rowSel, colSel; int fillStyle; int r0, r1, c0, c1; };
    const Case cases[] = {
        {2, 1, 4, 2, flexFillRepeat, 2, 4, 1, 2},
        {4, 2, 2, 0, flexFillRepeat, 2, 4, 0, 2},  // the range reaches backwards too
        {2, 1, 4, 2, flexFillSingle, 2, 2, 1, 1},
        {3, 3, 3, 3, flexFillRepeat, 3, 3, 3, 3},
    };
    for (const Case &c : cases) {
        fill(6, 4);
        grid().setFillStyle(flexFillSingle);
        grid().setRow(c.row);
        grid().setCol(c.col);
        grid().setRowSel(c.rowSel);
        grid().setColSel(c.colSel);
        grid().setFillStyle(c.fillStyle);
        grid().setCellBackColor(Qt::yellow);
        grid().setCellFontItalic(true);
        grid().setText("x");
        grid().setFillStyle(flexFillSingle);
        for (int r = 1; r < 6; ++r)
            for (int col = 0; col < 4; ++col) {
                const bool in = r >= c.r0 && r <= c.r1 && col >= c.c0 && col <= c.c1;
                grid().setRow(r);
                grid().setCol(col);
                EXPECT_EQ(grid().CellBackColor() == QColor(Qt::yellow), in) << r << "," << col;
                EXPECT_EQ(grid().CellFontItalic(), in) << r << "," << col;
                EXPECT_EQ(grid().TextMatrix(r, col) == "x", in) << r << "," << col;
            }
        grid().setRows(1);
    }
}

// A range over cells of several formats: each cell keeps its own beside the new one.
TEST_F(FlexGridTest, FormattingARangeKeepsEachCellsOtherFormats)
{
    fill(4, 4);
    grid().setFillStyle(flexFillSingle);
    for (const auto &[r, c] : {std::pair{1, 1}, std::pair{2, 0}, std::pair{2, 2}, std::pair{3, 3}}) {
        grid().setRow(r);
        grid().setCol(c);
        grid().setCellFontBold(true);
    }
    grid().setRow(1);
    grid().setCol(0);
    grid().setCellFontItalic(true);
    grid().setRowSel(3);
    grid().setColSel(3);
    grid().setFillStyle(flexFillRepeat);
    grid().setCellForeColor(Qt::red);
    grid().setFillStyle(flexFillSingle);
    for (int r = 1; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            grid().setRow(r);
            grid().setCol(c);
            const bool bold = (r == 1 && c == 1) || (r == 2 && (c == 0 || c == 2)) || (r == 3 && c == 3);
            EXPECT_EQ(grid().CellForeColor(), QColor(Qt::red)) << r << "," << c;
            EXPECT_EQ(grid().CellFontBold(), bold) << r << "," << c;
            EXPECT_EQ(grid().CellFontItalic(), r == 1 && c == 0) << r << "," << c;
        }
}

TEST_F(FlexGridTest, SettingRowOrColCollapsesTheSelection)
{
    fill(6, 4);
    grid().setRow(1);
    grid().setCol(0);
    grid().setRowSel(5);
    grid().setColSel(3);
    grid().setCol(2);
    EXPECT_EQ(grid().RowSel(), 1);
    EXPECT_EQ(grid().ColSel(), 2);
}

TEST_F(FlexGridTest, MergesEqualNeighboursWhereAllowed)
{
    grid().setCols(3);
    grid().setRows(1);
    for (const char *row : {"A\tx\t1", "A\tx\t2", "B\ty\t2", "B\ty\t2", "C\ty\t3"})
        grid().AddItem(QString::fromLatin1(row));
    grid().setMergeCol(0, true);
    grid().setMergeCol(1, true);
    using R = FlexGrid::CellRange;
    auto same = [](R a, R b) { return a.row1 == b.row1 && a.col1 == b.col1 && a.row2 == b.row2 && a.col2 == b.col2; };
    // Merging off: every cell alone.
    EXPECT_TRUE(same(grid().MergedRange(2, 0), R{2, 0, 2, 0}));
    grid().setMergeCells(flexMergeFree);
    EXPECT_TRUE(same(grid().MergedRange(2, 0), R{1, 0, 2, 0}));
    EXPECT_TRUE(same(grid().MergedRange(4, 1), R{3, 1, 5, 1}));   // whatever column 0 holds
    EXPECT_TRUE(same(grid().MergedRange(4, 2), R{4, 2, 4, 2}));   // column 2 does not merge
    EXPECT_TRUE(same(grid().MergedRange(0, 0), R{0, 0, 0, 0}));   // never into the fixed row
    // Restricted: column 1 merges only where column 0 merges too.
    grid().setMergeCells(flexMergeRestrictColumns);
    EXPECT_TRUE(same(grid().MergedRange(4, 1), R{3, 1, 4, 1}));
    EXPECT_TRUE(same(grid().MergedRange(5, 1), R{5, 1, 5, 1}));
    // A hidden row between equal cells does not split them.
    grid().setMergeCells(flexMergeFree);
    grid().setTextMatrix(5, 0, "B");
    grid().setTextMatrix(4, 0, "hidden");
    grid().setRowHeight(4, 0);
    EXPECT_TRUE(same(grid().MergedRange(3, 0), R{3, 0, 5, 0}));
    // Side by side along a merging row.
    grid().setTextMatrix(0, 1, "Kč");
    grid().setTextMatrix(0, 2, "Kč");
    grid().setMergeRow(0, true);
    EXPECT_TRUE(same(grid().MergedRange(0, 2), R{0, 1, 0, 2}));
    // Drawing a merged grid works.
    grid().setTopRow(3);
    viewport()->repaint();
}

// Every move of the current cell, by key, mouse or code: LeaveCell with the old cell,
// RowColChange and EnterCell with the new one, then SelChange.
TEST_F(FlexGridTest, CellEventsComeInTheOldOrder)
{
    fill(10, 4);
    grid().setRow(2);
    grid().setCol(1);
    std::vector<std::string> log;
    record(log);
    const std::vector<std::string> move = {"LeaveCell 2,1", "RowColChange 3,1", "EnterCell 3,1", "SelChange"};

    key(Qt::Key_Down);
    EXPECT_EQ(log, move) << "by key";

    grid().setRow(2);
    log.clear();
    click(3, 1);
    std::vector<std::string> byMouse = {"MouseDown"};
    byMouse.insert(byMouse.end(), move.begin(), move.end());
    byMouse.push_back("MouseUp");
    byMouse.push_back("Click");
    EXPECT_EQ(log, byMouse) << "by click";

    grid().setRow(2);
    log.clear();
    grid().setRow(3);
    EXPECT_EQ(log, move) << "from code";

    log.clear();
    grid().setRow(3);   // no move, no events
    key(Qt::Key_Up, Qt::NoModifier);
    key(Qt::Key_Up, Qt::NoModifier);
    grid().setRow(1);
    key(Qt::Key_Up);    // on the first data row: nowhere to go
    EXPECT_EQ(std::count(log.begin(), log.end(), "SelChange"), 2);

    log.clear();
    grid().setRowSel(5);
    EXPECT_EQ(log, std::vector<std::string>{"SelChange"});
}

TEST_F(FlexGridTest, KeyDownDroppingTheKeyKeepsTheCell)
{
    fill(10, 4);
    grid().setRow(2);
    grid().KeyDown = [](int &keyCode, int) { if (keyCode == vbKeyDown) keyCode = 0; };
    key(Qt::Key_Down);
    EXPECT_EQ(grid().Row(), 2);
    key(Qt::Key_Right);   // other keys still move
    EXPECT_EQ(grid().Col(), 2);
}

TEST_F(FlexGridTest, MouseRowAndColAreSetBeforeMouseDown)
{
    fill(10, 4);
    int seenRow = -1, seenCol = -1;
    grid().MouseDown = [&](int, int, double, double) { seenRow = grid().MouseRow(); seenCol = grid().MouseCol(); };
    click(4, 2);
    EXPECT_EQ(seenRow, 4);
    EXPECT_EQ(seenCol, 2);
    click(0, 3);    // a header click selects the column
    EXPECT_EQ(seenRow, 0);
    EXPECT_EQ(grid().Col(), 3);
    EXPECT_EQ(grid().RowSel(), 9);
}

TEST_F(FlexGridTest, TopRowScrollsAndRaisesScroll)
{
    fill(200, 3);
    int scrolls = 0;
    grid().Scroll = [&] { ++scrolls; };
    grid().setTopRow(50);
    EXPECT_EQ(grid().TopRow(), 50);
    EXPECT_EQ(scrolls, 1);
    EXPECT_TRUE(grid().RowIsVisible(50));
    EXPECT_FALSE(grid().RowIsVisible(49));
    EXPECT_TRUE(grid().RowIsVisible(0));   // the fixed row stays
    grid().setTopRow(199);                 // as far as the last page allows
    EXPECT_LT(grid().TopRow(), 199);
    EXPECT_TRUE(grid().RowIsVisible(199));
}

TEST_F(FlexGridTest, SizesReadBackAsWritten)
{
    fill(5, 3);
    grid().setColWidth(1, 1234);
    grid().setColWidth(2, 0);
    grid().setRowHeight(2, 0);
    grid().setRowHeight(3, 400);
    EXPECT_EQ(grid().ColWidth(1), 1234);
    EXPECT_EQ(grid().ColWidth(2), 0);
    EXPECT_EQ(grid().RowHeight(2), 0);
    EXPECT_EQ(grid().RowHeight(3), 400);
    grid().setRowHeightMin(300);
    EXPECT_EQ(grid().RowHeight(1), 300);
    EXPECT_EQ(grid().RowHeight(2), 0);
    grid().setRow(3);
    grid().setCol(1);
    EXPECT_EQ(grid().CellWidth(), 1230);   // whole pixels
    EXPECT_EQ(grid().CellTop() - viewport()->y() * 15, 300 + 300);  // below the frame
    EXPECT_EQ(grid().CellLeft() - viewport()->x() * 15, 64 * 15);
    EXPECT_FALSE(grid().ColIsVisible(2));
}

// A fill with drawing off (the overviews' way) may still place TopRow.
TEST_F(FlexGridTest, TopRowWorksWhileRedrawIsOff)
{
    grid().setRedraw(false);
    grid().setCols(3);
    grid().setRows(1);
    for (int r = 1; r <= 300; ++r)
        grid().AddItem(QStringLiteral("%1\tx\ty").arg(r));
    grid().setTopRow(120);
    grid().setRow(120);
    grid().setRedraw(true);
    DoEvents();
    EXPECT_EQ(grid().TopRow(), 120);
    EXPECT_TRUE(grid().RowIsVisible(120));
}

TEST_F(FlexGridTest, TranslationWalkOffersTheHeaderRow)
{
    fill(3, 3);
    grid().setTextMatrix(0, 1, "Název");
    std::vector<std::string> seen;
    form->rewriteTexts([&](TextItem &t) {
        if (t.owner != "flg")
            return;
        EXPECT_EQ(t.role, TextRole::Header);
        seen.push_back(std::to_string(t.item) + ":" + t.text.toStdString());
        if (t.text == "Název")
            t.text = "Name";
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"0:0,0", "1:Název", "2:0,2"}));
    EXPECT_EQ(grid().TextMatrix(0, 1), "Name");
    EXPECT_EQ(grid().TextMatrix(1, 1), "1,1");
}

TEST_F(FlexGridTest, CellPictureAlignmentAndClear)
{
    fill(4, 3);
    QPixmap pic(8, 8);
    pic.fill(Qt::green);
    grid().setRow(2);
    grid().setCol(1);
    EXPECT_TRUE(grid().CellPicture().isNull());
    EXPECT_EQ(grid().CellAlignment(), -1);
    grid().setCellPicture(pic);
    grid().setCellAlignment(flexAlignCenterCenter);
    grid().setCellFontBold(true);
    EXPECT_EQ(grid().CellPicture().size(), QSize(8, 8));
    EXPECT_EQ(grid().CellAlignment(), flexAlignCenterCenter);
    EXPECT_EQ(grid().CellPictureAlignment(), flexPicAlignLeftCenter);
    grid().setCellPictureAlignment(flexPicAlignLeftTop);
    EXPECT_EQ(grid().CellPictureAlignment(), flexPicAlignLeftTop);
    grid().setWordWrap(true);
    grid().setRowHeight(2, 500);
    grid().setTextMatrix(2, 1, "a long text that wraps within its cell");
    viewport()->repaint();
    grid().Clear();
    EXPECT_TRUE(grid().CellPicture().isNull());
    EXPECT_FALSE(grid().CellFontBold());
    EXPECT_EQ(grid().TextMatrix(2, 1), "");
    EXPECT_EQ(grid().Rows(), 4);
}

// The header sort of the edited grids: whole rows move, a hidden row stays hidden.
TEST_F(FlexGridTest, SortRowsByTextMovesWholeRowsIgnoringCase)
{
    grid().setCols(3);
    grid().setRows(1);
    grid().setFixedCols(0);
    for (const char *r : {"b\t1\tX", "A\t2\tD", "c\t3\tX", "a\t4\tX", "B\t5\tX"})
        grid().AddItem(QString::fromLatin1(r));
    grid().setRowHeight(2, 0);  // "A", deleted
    grid().setRowHeight(3, 600);
    grid().setRow(3);
    grid().setCol(1);
    grid().setCellFontBold(true);  // "c"
    auto order = [this] {
        QString s;
        for (int r = 1; r < grid().Rows(); ++r)
            s += grid().TextMatrix(r, 1);
        return s;
    };
    grid().SortRowsByText(0, true);
    EXPECT_EQ(order(), QStringLiteral("24153")) << "equal texts keep their order";
    grid().SortRowsByText(0, false);
    EXPECT_EQ(order(), QStringLiteral("31524"));
    for (int r = 1; r < grid().Rows(); ++r) {
        const QString key = grid().TextMatrix(r, 1);
        EXPECT_EQ(grid().RowHeight(r) == 0, key == QLatin1String("2")) << "row " << key.toStdString();
        EXPECT_EQ(grid().RowHeight(r) == 600, key == QLatin1String("3"));
        grid().setRow(r);
        EXPECT_EQ(grid().CellFontBold(), key == QLatin1String("3"));
        EXPECT_EQ(grid().TextMatrix(r, 2), key == QLatin1String("2") ? "D" : "X") << "the state goes with its row";
    }
    EXPECT_EQ(grid().TextMatrix(0, 1), "") << "the header row stays";
    grid().setRows(2);
    grid().SortRowsByText(0, true);  // one data row: nothing to do
    EXPECT_EQ(grid().TextMatrix(1, 0), "c");
}

TEST_F(FlexGridTest, SortRowsByKeysIsStableBothWaysAndMovesWholeRows)
{
    grid().setCols(2);
    grid().setRows(1);
    for (const char *r : {"a\t1", "b\t2", "c\t3", "d\t4", "e\t5"})
        grid().AddItem(QString::fromLatin1(r));
    grid().setRowHeight(4, 0);  // "d"
    const auto order = [this] {
        QString s;
        for (int r = 1; r < grid().Rows(); ++r)
            s += grid().TextMatrix(r, 0);
        return s;
    };
    EXPECT_EQ(grid().SortRowsByKeys({0, 2.5, -1, 2.5, 0, -1}, true), (std::vector<int>{2, 5, 4, 1, 3}));
    EXPECT_EQ(order(), QStringLiteral("bedac")) << "equal keys keep their order";
    // The keys are the rows' as they now stand.
    grid().SortRowsByKeys({0, 1, 3, 3, 2, 1}, false);
    EXPECT_EQ(order(), QStringLiteral("edabc"));
    for (int r = 1; r < grid().Rows(); ++r)
        EXPECT_EQ(grid().RowHeight(r) == 0, grid().TextMatrix(r, 0) == QLatin1String("d"));
    EXPECT_EQ(grid().TextMatrix(4, 1), "2");
    EXPECT_THROW(grid().SortRowsByKeys({0, 1}, true), platform::VbError);
}

// Changing FixedCols / FixedRows keeps an unscrolled grid at its first scrollable
// column and row; a scrolled one stays where it is, never before the fixed part.
TEST_F(FlexGridTest, FixedColsAndRowsKeepTheFirstScrollableCellInView)
{
    struct Case { int fixed; int scrollTo; int expectLeft; };
    // scrollTo -1: not scrolled before the change.
    for (const Case &c : {Case{0, -1, 0}, Case{1, -1, 1}, Case{2, -1, 2}, Case{0, 6, 6}, Case{2, 6, 6},
                          Case{3, 2, 3}}) {
        SCOPED_TRACE(testing::Message() << "FixedCols " << c.fixed << " scrolled to " << c.scrollTo);
        form->Unload();
        form = new GridForm;
        form->Show();
        DoEvents();
        // The old grid's start: one fixed row and column, LeftCol and TopRow 1.
        grid().setCols(30);
        grid().setRows(100);
        DoEvents();
        if (c.scrollTo >= 0) {
            grid().setLeftCol(c.scrollTo);
            grid().setTopRow(c.scrollTo);
        }
        grid().setFixedCols(c.fixed);
        grid().setFixedRows(c.fixed);
        DoEvents();
        EXPECT_EQ(grid().LeftCol(), c.expectLeft);
        EXPECT_EQ(grid().TopRow(), c.expectLeft);
        EXPECT_TRUE(grid().ColIsVisible(c.expectLeft));
        if (c.scrollTo < 0) {
            EXPECT_TRUE(grid().ColIsVisible(0));
            EXPECT_TRUE(grid().RowIsVisible(0));
        }
        // Scrolling on still moves over the columns, and back to the first scrollable one.
        grid().setLeftCol(c.expectLeft + 3);
        EXPECT_EQ(grid().LeftCol(), c.expectLeft + 3);
        grid().setLeftCol(0);
        EXPECT_EQ(grid().LeftCol(), c.fixed);
        EXPECT_TRUE(grid().ColIsVisible(0));
    }
}

TEST_F(FlexGridTest, AClickOnAHeaderSelectsItsColumnOrRowWithoutScrolling)
{
    // The old grid keeps its view: the far end of the selected column or row is not brought in.
    fill(200, 30, 1, 2);
    grid().setTopRow(40);
    grid().setLeftCol(5);
    const PrefixSums &rows = grid().store().rowSums();
    const PrefixSums &cols = grid().store().colSums();
    clickAt(QPoint(int(cols.prefix(2) + cols.prefix(6) - cols.prefix(5)) + 3, 3));
    EXPECT_EQ(grid().Col(), 6);
    EXPECT_EQ(grid().RowSel(), 199);
    EXPECT_EQ(grid().TopRow(), 40);
    EXPECT_EQ(grid().LeftCol(), 5);
    clickAt(QPoint(3, int(rows.prefix(1) + rows.prefix(45) - rows.prefix(40)) + 3));
    EXPECT_EQ(grid().Row(), 45);
    EXPECT_EQ(grid().ColSel(), 29);
    EXPECT_EQ(grid().TopRow(), 40);
    EXPECT_EQ(grid().LeftCol(), 5);
}

// Real clicks beside the thumb of the horizontal bar, to the far right and back: each
// page moves the grid one shown column at least, also while the left column is wider
// than the grid's view, and the thumb stands at the left column. The thumb's end is the
// last place the grid can stand: a last column wider than the view at the left.
TEST_F(FlexGridTest, APageOfTheHorizontalBarMovesAShownColumnAtLeast)
{
    struct Case {
        const char *what;
        int fixed;
        std::vector<int> widths;  // twips; the grid's view is some 6000 wide
    };
    const Case cases[] = {
        {"the left column wider than the view", 0, {9000, 9000, 1500, 1500, 9000, 1500}},
        {"a wide column beside a hidden one and a fixed column", 1, {900, 9000, 0, 12000, 0, 1500, 1500}},
        {"columns narrower than the view", 0, {1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500}},
        {"the last column wider than the view", 0, {1500, 1500, 1500, 9000}},
        {"the last shown column wider than the view, a hidden one after it", 1, {900, 1500, 9000, 1500, 12000, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fill(3, int(c.widths.size()), 1, c.fixed);
        for (size_t i = 0; i < c.widths.size(); ++i)
            grid().setColWidth(int(i), c.widths[i]);
        grid().setLeftCol(0);
        DoEvents();
        QScrollBar &bar = *static_cast<QAbstractScrollArea *>(grid().widget())->horizontalScrollBar();
        ASSERT_TRUE(bar.isVisible());
        const auto &cs = grid().store().colSums();
        auto thumbAtLeftColumn = [&] {
            EXPECT_EQ(bar.value(), std::min<long long>(bar.maximum(), cs.prefix(grid().LeftCol()) - cs.prefix(c.fixed)))
                << "left column " << grid().LeftCol();
        };
        int pages = 0;
        while (bar.value() < bar.maximum() && pages < int(c.widths.size())) {
            const int was = grid().LeftCol();
            QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, testsupport::ScrollBarPart(bar, QStyle::SC_ScrollBarAddPage));
            DoEvents();
            ++pages;
            EXPECT_GT(grid().LeftCol(), was) << "page " << pages << " to the right";
            EXPECT_GT(grid().ColWidth(grid().LeftCol()), 0);
            thumbAtLeftColumn();
        }
        EXPECT_EQ(bar.value(), bar.maximum());
        int last = int(c.widths.size()) - 1;
        while (c.widths[size_t(last)] == 0)
            --last;
        if (grid().store().colPixels(last) >= static_cast<QAbstractScrollArea *>(grid().widget())->viewport()->width() - cs.prefix(c.fixed)) {
            EXPECT_EQ(grid().LeftCol(), last) << "the last column at the left at the thumb's end";
        }
        while (bar.value() > 0 && pages > 0) {
            const int was = grid().LeftCol();
            QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, testsupport::ScrollBarPart(bar, QStyle::SC_ScrollBarSubPage));
            DoEvents();
            --pages;
            EXPECT_LT(grid().LeftCol(), was) << "back to the left, " << pages << " to go";
            thumbAtLeftColumn();
        }
        EXPECT_EQ(bar.value(), 0);
        EXPECT_EQ(grid().LeftCol(), c.fixed);
    }
}

// The same for the vertical bar and a last row higher than the view: real page clicks
// below the thumb each move the grid down, until the thumb's end stands the last row at
// the top, and back.
TEST_F(FlexGridTest, APageOfTheVerticalBarReachesALastRowHigherThanTheView)
{
    struct Case {
        const char *what;
        int fixed;
        std::vector<int> heights;  // twips; the grid's view is some 3000 high
    };
    const Case cases[] = {
        {"the last row higher than the view", 1, {240, 1200, 1200, 1200, 1200, 6000}},
        {"the last shown row higher than the view, a hidden one after it", 1, {240, 1200, 0, 1200, 9000, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fill(int(c.heights.size()), 3, c.fixed, 0);
        for (size_t i = 0; i < c.heights.size(); ++i)
            grid().setRowHeight(int(i), c.heights[i]);
        grid().setTopRow(0);
        DoEvents();
        QScrollBar &bar = *static_cast<QAbstractScrollArea *>(grid().widget())->verticalScrollBar();
        ASSERT_TRUE(bar.isVisible());
        int last = int(c.heights.size()) - 1;
        while (c.heights[size_t(last)] == 0)
            --last;
        int pages = 0;
        while (bar.value() < bar.maximum() && pages < int(c.heights.size())) {
            const int was = grid().TopRow();
            QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, testsupport::ScrollBarPart(bar, QStyle::SC_ScrollBarAddPage));
            DoEvents();
            ++pages;
            EXPECT_GT(grid().TopRow(), was) << "page " << pages << " down";
        }
        EXPECT_EQ(bar.value(), bar.maximum());
        EXPECT_EQ(grid().TopRow(), last) << "the last row at the top at the thumb's end";
        const auto &rs = grid().store().rowSums();
        EXPECT_EQ(bar.maximum(), rs.prefix(last) - rs.prefix(c.fixed));
        while (bar.value() > 0 && pages > 0) {
            const int was = grid().TopRow();
            QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, testsupport::ScrollBarPart(bar, QStyle::SC_ScrollBarSubPage));
            DoEvents();
            --pages;
            EXPECT_LT(grid().TopRow(), was) << "back up, " << pages << " to go";
        }
        EXPECT_EQ(bar.value(), 0);
        EXPECT_EQ(grid().TopRow(), c.fixed);
    }
}
