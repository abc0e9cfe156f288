#include "common/gridCellEditor.h"
#include "form_render.h"
#include "platform/forms/controls.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/form.h"

#include <QTemporaryDir>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform::forms;
using gridcell::CellChoice;
using gridcell::GridCellEditor;

namespace {

// A window like the code-list editor: a fixed column 0, text columns 1 and 3, a
// hidden column 2, a list column 4, the row state in hidden column 5.
class EditorWindow : public Form {
public:
    explicit EditorWindow(const std::function<void(gridcell::CellEditorRules &)> &settings = {})
        : Form(QStringLiteral("frmCellTest")), flg(*this, QStringLiteral("flg")), txt(*this, QStringLiteral("txt")),
          cmb(*this, QStringLiteral("cmb"), -1, vbComboDropdownList), cmd(*this, QStringLiteral("cmd")),
          multi(*this, QStringLiteral("multi"), -1, true), pick(*this, QStringLiteral("pick")), editor(flg, txt, cmb, rules(settings))
    {
        setMdiChild(false);
        setClientSize(7000, 2600);
        flg.Move(300, 200, 6400, 2000);
        flg.setCols(6);
        flg.setRows(1);
        flg.setFixedRows(1);
        flg.setFixedCols(1);
        const int widths[6] = {300, 1500, 0, 1500, 1500, 0};
        const char *captions[6] = {"", "Hodnota", "Skryto", "Popis", "Zarovnání", ""};
        for (int c = 0; c < 6; ++c) {
            flg.setColWidth(c, widths[c]);
            flg.setTextMatrix(0, c, QString::fromUtf8(captions[c]));
        }
        flg.AddItem(QStringLiteral("0\tks\tx\tKusy\tL\tX"));
        flg.AddItem(QStringLiteral("1\tkg\ty\tKilogramy\tC\tN"));
        flg.AddItem(QStringLiteral("2\tm\tz\tMetry\tR\tX"));
        txt.setVisible(false);
        cmb.setVisible(false);
        cmd.Move(300, 2250, 1000, 300);
        multi.setVisible(false);
        pick.setVisible(false);
        editor.setMultiLine(multi);
        editor.setButton(pick);
        editor.bind();
    }

    gridcell::CellEditorRules rules(const std::function<void(gridcell::CellEditorRules &)> &settings)
    {
        gridcell::CellEditorRules r;
        r.refuse = [this](int row, int col) {
            if (col == 3 && row == 3) {
                ++beeps;
                return true;
            }
            return false;
        };
        r.choices = [](int, int col) {
            std::vector<CellChoice> items;
            if (col == 4)
                items = {{QString::fromUtf8("L\u00a0- vlevo"), QStringLiteral("L")},
                         {QString::fromUtf8("C\u00a0- na střed"), QStringLiteral("C")},
                         {QString::fromUtf8("R\u00a0- vpravo"), QStringLiteral("R")}};
            return items;
        };
        r.maxLength = [](int col) { return col == 1 ? 5 : 0; };
        r.stateCol = 5;
        r.changed = [this]() { changed = true; };
        r.escapeOnGrid = [this]() { ++escapes; };
        if (settings)
            settings(r);
        return r;
    }

    void at(int row, int col)
    {
        flg.setRow(row);
        flg.setCol(col);
    }

    FlexGrid flg;
    TextBox txt;
    ComboBox cmb;
    CommandButton cmd;
    TextBox multi;
    CommandButton pick;
    GridCellEditor editor;
    bool changed = false;
    int beeps = 0;
    int escapes = 0;
};

class CellEditorTest : public ::testing::Test {
protected:
    void SetUp() override { open(); }
    void open(const std::function<void(gridcell::CellEditorRules &)> &settings = {})
    {
        w = new EditorWindow(settings);
        w->Show();
        DoEvents();
    }
    void TearDown() override
    {
        if (w)
            w->Unload();
        DoEvents();
    }
    QPointer<EditorWindow> w;
};

} // namespace

TEST_F(CellEditorTest, OpeningKeysChooseTheTextAndTheEditorSitsOverTheCell)
{
    struct Case {
        int key;
        QString text;
    } cases[] = {{'q', QStringLiteral("q")}, {32, QStringLiteral("kg")}, {13, QStringLiteral("kg")}, {8, QStringLiteral("kg")}};
    for (const Case &c : cases) {
        w->at(2, 1);
        w->editor.StartEdit(c.key);
        ASSERT_TRUE(w->txt.Visible()) << c.key;
        EXPECT_EQ(w->txt.Text(), c.text) << c.key;
        EXPECT_EQ(w->txt.SelStart(), c.text.size()) << c.key;
        EXPECT_EQ(w->txt.SelLength(), 0);
        EXPECT_EQ(w->flg.TextMatrix(2, 1), QStringLiteral("kg")) << "the cell keeps its text until the commit";
        EXPECT_EQ(w->txt.Left(), w->flg.Left() + w->flg.CellLeft() + 40);
        EXPECT_EQ(w->txt.Top(), w->flg.Top() + w->flg.CellTop() + 40);
        EXPECT_EQ(w->txt.Width(), w->flg.CellWidth() - 40);
        EXPECT_EQ(w->txt.MaxLength(), 5);
        w->editor.EditKeyCode(w->txt, vbKeyEscape, 0);
        EXPECT_FALSE(w->txt.Visible());
    }
    EXPECT_FALSE(w->changed);
    EXPECT_EQ(w->escapes, 0);
}

TEST_F(CellEditorTest, KeysOfTheOpenEditor)
{
    struct Case {
        const char *what;
        int row, col, key;
        QString typed;
        int rowAfter, colAfter;
        QString cellAfter, stateAfter;
        bool changed;
    } cases[] = {
        // Enter with a hidden right neighbour goes to the next row's first column.
        {"enter, hidden neighbour", 1, 1, vbKeyReturn, QStringLiteral("kus"), 2, 1, QStringLiteral("kus"), QStringLiteral("U"), true},
        {"enter, visible neighbour", 1, 3, vbKeyReturn, QStringLiteral("K"), 1, 4, QStringLiteral("K"), QStringLiteral("U"), true},
        {"enter on the last cell", 3, 4, vbKeyReturn, QString(), 3, 4, QStringLiteral("R"), QStringLiteral("U"), true},
        {"escape discards", 1, 1, vbKeyEscape, QStringLiteral("zz"), 1, 1, QStringLiteral("ks"), QStringLiteral("X"), false},
        {"up on the first row", 1, 1, vbKeyUp, QStringLiteral("a"), 1, 1, QStringLiteral("a"), QStringLiteral("U"), true},
        {"down on the last row", 3, 1, vbKeyDown, QStringLiteral("b"), 3, 1, QStringLiteral("b"), QStringLiteral("U"), true},
        {"down in the middle", 1, 1, vbKeyDown, QStringLiteral("c"), 2, 1, QStringLiteral("c"), QStringLiteral("U"), true},
        {"a new row stays new", 2, 1, vbKeyUp, QStringLiteral("d"), 1, 1, QStringLiteral("d"), QStringLiteral("N"), true},
    };
    for (const Case &c : cases) {
        TearDown();
        SetUp();
        w->at(c.row, c.col);
        w->editor.StartEdit(32);
        Control &open = w->cmb.Visible() ? static_cast<Control &>(w->cmb) : w->txt;
        if (!c.typed.isEmpty())
            w->txt.setText(c.typed);
        w->editor.EditKeyCode(open, c.key, 0);
        DoEvents();
        EXPECT_FALSE(w->editor.isEditing()) << c.what;
        EXPECT_EQ(w->flg.Row(), c.rowAfter) << c.what;
        EXPECT_EQ(w->flg.Col(), c.colAfter) << c.what;
        EXPECT_EQ(w->flg.TextMatrix(c.row, c.col), c.cellAfter) << c.what;
        EXPECT_EQ(w->flg.TextMatrix(c.row, 5), c.stateAfter) << c.what;
        EXPECT_EQ(w->changed, c.changed) << c.what;
    }
}

TEST_F(CellEditorTest, ListCellsStoreTheCodeAndKeepTheValueWithoutAChoice)
{
    w->at(1, 4);
    w->editor.StartEdit('x');
    ASSERT_TRUE(w->cmb.Visible());
    EXPECT_EQ(w->cmb.ListIndex(), 0) << "the item of the cell's code is chosen";
    EXPECT_EQ(w->cmb.Left(), w->flg.Left() + w->flg.CellLeft() - 20);
    EXPECT_EQ(w->cmb.Width(), w->flg.CellWidth() + 20);
    w->cmb.setListIndex(1);
    w->editor.CommitCellEdit();
    EXPECT_EQ(w->flg.TextMatrix(1, 4), QStringLiteral("C"));

    // A value that is no item leaves the list without a choice; leaving keeps it.
    w->flg.setTextMatrix(2, 4, QStringLiteral("?"));
    w->at(2, 4);
    w->editor.StartEdit(32);
    EXPECT_EQ(w->cmb.ListIndex(), -1);
    w->editor.CommitCellEdit();
    EXPECT_EQ(w->flg.TextMatrix(2, 4), QStringLiteral("?"));
}

TEST_F(CellEditorTest, RefusedHiddenAndHeaderCellsOpenNothing)
{
    w->at(3, 3);
    w->editor.StartEdit('a');
    EXPECT_EQ(w->beeps, 1);
    w->editor.StartEdit(27);
    EXPECT_EQ(w->escapes, 0) << "escape on a refused cell does no more than the refusal";
    w->at(1, 2);
    w->editor.StartEdit('a');
    EXPECT_FALSE(w->editor.isEditing()) << "hidden column";
    w->flg.setRowHeight(2, 0);
    w->at(2, 1);
    w->editor.StartEdit('a');
    EXPECT_FALSE(w->editor.isEditing()) << "deleted row";
    w->at(1, 1);
    w->editor.StartEdit(27);
    EXPECT_EQ(w->escapes, 1) << "escape on an editable cell closes the window";
    EXPECT_FALSE(w->changed);
}

TEST_F(CellEditorTest, MouseUpCollapsesTheSelection)
{
    w->at(3, 3);
    w->flg.setRowSel(1);
    w->editor.GridMouseUp(vbLeftButton, 0, 0, 0);
    EXPECT_EQ(w->flg.RowSel(), w->flg.Row());
    EXPECT_EQ(w->flg.ColSel(), w->flg.Col());
}

TEST_F(CellEditorTest, RenderedOffscreen)
{
    w->at(2, 3);
    w->editor.StartEdit('M');
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_TRUE(testsupport::renderFormToPng(*w, dir.filePath(QStringLiteral("celleditor_open.png"))));
}

TEST_F(CellEditorTest, RealKeysOnTheGridAndInTheEditor)
{
    w->at(1, 1);
    w->flg.SetFocus();
    DoEvents();
    QTest::keyClick(w->flg.focusWidget(), Qt::Key_Q, Qt::NoModifier);
    DoEvents();
    ASSERT_TRUE(w->txt.Visible());
    EXPECT_EQ(w->txt.Text(), QStringLiteral("q")) << "the key opens the box once, not typed again";
    QTest::keyClicks(w->txt.focusWidget(), QStringLiteral("ty"));
    QTest::keyClick(w->txt.focusWidget(), Qt::Key_Return);
    DoEvents();
    EXPECT_FALSE(w->txt.Visible());
    EXPECT_EQ(w->flg.TextMatrix(1, 1), QStringLiteral("qty"));
    EXPECT_EQ(w->flg.Row(), 2) << "the hidden neighbour sends Enter to the next row";
    EXPECT_EQ(w->flg.Col(), 1);
    QTest::keyClick(w->flg.focusWidget(), Qt::Key_Escape);
    DoEvents();
    EXPECT_EQ(w->escapes, 1);
}

// The settings a window may give the editor beyond the defaults.
TEST_F(CellEditorTest, WindowSettingsForEnterFocusLossAndTheStartingText)
{
    using Rules = gridcell::CellEditorRules;
    struct Step {
        int key;       // an editor key, or 0: the focus goes to the button
        int rowAfter, colAfter;
        bool editing;  // the editor still open afterwards
    };
    struct Case {
        const char *what;
        std::function<void(Rules &)> settings;
        int row, col;
        std::vector<Step> steps;
        QString cellAfter;
    } cases[] = {
        {"enter on the last visible column of a middle row", [](Rules &r) { r.nextRowCol = 3; }, 2, 4,
         {{vbKeyReturn, 3, 3, false}}, QStringLiteral("C")},
        {"enter on the last visible column of the last row", [](Rules &r) { r.nextRowCol = 3; }, 3, 4,
         {{vbKeyReturn, 3, 4, false}}, QStringLiteral("R")},
        {"the first enter holds, the next moves", [](Rules &r) { r.firstEnterHolds = true; }, 1, 3,
         {{vbKeyReturn, 1, 3, false}, {vbKeyReturn, 1, 4, false}}, QStringLiteral("typed")},
        {"focus loss in a named column commits", [](Rules &r) { r.commitOnFocusLoss = [](int col) { return col == 1; }; },
         1, 1, {{0, 1, 1, false}}, QStringLiteral("typed")},
        {"focus loss elsewhere keeps the editor", [](Rules &r) { r.commitOnFocusLoss = [](int col) { return col == 1; }; },
         1, 3, {{0, 1, 3, true}}, QStringLiteral("Kusy")},
    };
    for (const Case &c : cases) {
        TearDown();
        open(c.settings);
        w->at(c.row, c.col);
        w->flg.SetFocus();
        DoEvents();
        for (const Step &s : c.steps) {
            w->editor.StartEdit(32);
            ASSERT_TRUE(w->editor.isEditing()) << c.what;
            if (w->txt.Visible())
                w->txt.setText(QStringLiteral("typed"));
            if (s.key) {
                w->editor.EditKeyCode(w->txt.Visible() ? static_cast<Control &>(w->txt) : w->cmb, s.key, 0);
            } else {
                w->cmd.SetFocus();
            }
            DoEvents();
            EXPECT_EQ(w->editor.isEditing(), s.editing) << c.what;
            EXPECT_EQ(w->flg.Row(), s.rowAfter) << c.what;
            EXPECT_EQ(w->flg.Col(), s.colAfter) << c.what;
        }
        EXPECT_EQ(w->flg.TextMatrix(c.row, c.col), c.cellAfter) << c.what;
    }
    // The open editor of an unnamed column commits when the grid has the focus again.
    w->flg.SetFocus();
    DoEvents();
    EXPECT_FALSE(w->editor.isEditing());
    EXPECT_EQ(w->flg.TextMatrix(1, 3), QStringLiteral("typed"));

    TearDown();
    open([](Rules &r) {
        r.startText = [](int, int col, int key) { return col == 3 ? QString() : QString(QChar(key)); };
    });
    w->at(1, 3);
    w->editor.StartEdit(32);
    EXPECT_EQ(w->txt.Text(), QString()) << "the column's own starting text";
    w->editor.EditKeyCode(w->txt, vbKeyEscape, 0);
    w->at(1, 1);
    w->editor.StartEdit('x');
    EXPECT_EQ(w->txt.Text(), QStringLiteral("x"));
}

// The invoice grid's additions: the multi-line box, the picker button, a refusing
// commit and Enter past removed rows.
TEST_F(CellEditorTest, MultiLineBoxPickerButtonAndRemovedRows)
{
    int committedRow = -1;
    TearDown();
    open([&committedRow](gridcell::CellEditorRules &r) {
        r.multiLine = [](int, int col) { return col == 3; };
        r.button = [](int, int col) { return col == 3; };
        r.skipHidden = true;
        r.nextRowColumn = [] { return 3; };
        r.commit = [](int, int, const QString &text) -> std::optional<QString> {
            if (text == QLatin1String("no"))
                return std::nullopt;
            return text.toUpper();
        };
        r.committed = [&committedRow](int row, int) { committedRow = row; };
    });
    w->at(1, 3);
    w->editor.StartEdit('a');
    ASSERT_TRUE(w->multi.Visible());
    EXPECT_FALSE(w->txt.Visible());
    ASSERT_TRUE(w->pick.Visible());
    EXPECT_EQ(w->pick.Left() + w->pick.Width(), w->flg.Left() + w->flg.CellLeft() + w->flg.CellWidth());
    // Up and Down move inside the box.
    w->editor.EditKeyCode(w->multi, vbKeyDown, 0);
    EXPECT_TRUE(w->multi.Visible());
    EXPECT_EQ(w->flg.Row(), 1);
    // A refused value keeps the cell and reports nothing written.
    w->multi.setText(QStringLiteral("no"));
    w->editor.CommitCellEdit();
    EXPECT_FALSE(w->editor.isEditing());
    EXPECT_FALSE(w->pick.Visible());
    EXPECT_EQ(w->flg.TextMatrix(1, 3), QStringLiteral("Kusy"));
    EXPECT_EQ(committedRow, -1);
    EXPECT_TRUE(w->changed);
    w->editor.StartEdit('b');
    w->editor.EditKeyCode(w->multi, vbKeyEscape, 0);
    EXPECT_FALSE(w->pick.Visible());
    w->editor.StartEdit('c');
    w->editor.CommitCellEdit();
    EXPECT_EQ(w->flg.TextMatrix(1, 3), QStringLiteral("C"));
    EXPECT_EQ(committedRow, 1);

    // Enter from the last shown column passes the removed row 2.
    w->flg.setRowHeight(2, 0);
    w->at(1, 4);
    w->editor.StartEdit(32);
    w->editor.EditKeyCode(w->cmb, vbKeyReturn, 0);
    EXPECT_EQ(w->flg.Row(), 3);
    EXPECT_EQ(w->flg.Col(), 3);
}
