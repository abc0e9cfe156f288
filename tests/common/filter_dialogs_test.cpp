#include "filter_overview.h"

#include "common/frmSort.h"
#include "common/frmVyber.h"
#include "common/frmVyberDalsi.h"
#include "program_folder.h"
#include "scripted_services.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace platform::forms;
using filtertest::TestOverview;

namespace {

class FilterDialogTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ws = platform::db::Workspace::create();
        db = ws->CreateDatabase(folder().file(QStringLiteral("ZuqData.mdb")));
        filtertest::makeFixtureTable(*db);
        filterSortState() = FilterSortState();
    }
    void TearDown() override
    {
        filterSortState() = FilterSortState();
        db.reset();
        ws.reset();
        ProgramFolderTest::TearDown();
    }

    // A dialog answer: operator index and value, then a button.
    static std::function<void(frmVyber &)> answer(int op, const QString &value)
    {
        return [op, value](frmVyber &f) {
            f.cmb.setListIndex(op);
            f.txt.setText(value);
            f.cmd.setValue(true);
        };
    }

    testsupport::ScriptedServices services;
    ModalScript script;
    filtertest::ScriptedColumnMenu menu;
    std::shared_ptr<platform::db::Workspace> ws;
    std::shared_ptr<platform::db::Database> db;
};

} // namespace

TEST_F(FilterDialogTest, NewConditionThroughTheColumnMenuAndBackAgain)
{
    TestOverview w(db, "Typ='A'");
    QString label, op;
    script.once("frmVyber", [&](Form &form) {
        auto &f = static_cast<frmVyber &>(form);
        label = f.lbl.Caption();
        op = f.cmb.Text();
        EXPECT_TRUE(f.txt.Text().isEmpty());
        answer(0, "abc")(f);
    });
    menu.command = modFilter::mnuVyber;
    w.headerClick(1);
    EXPECT_EQ(label, "Název");
    EXPECT_EQ(op, "*");
    EXPECT_EQ(menu.headers, QStringList({"Název"}));
    EXPECT_FALSE(menu.previousStates.back());
    EXPECT_EQ(filterSortState().gFilterForm, &w);
    EXPECT_EQ(w.numbers(), QStringList({"001", "002"}));
    EXPECT_EQ(w.label.Caption(), "Výběr pro: Název * abc");

    // "Upravit výběr" with a selection: the refinement dialog, OR.
    QString old;
    script.once("frmVyberDalsi", [&](Form &form) {
        auto &f = static_cast<frmVyberDalsi &>(form);
        old = f.lblOld.Caption();
        EXPECT_EQ(f.cmbZmena.ListCount(), 2);
        EXPECT_EQ(f.cmbZmena.List(0), "A zároveň");
        EXPECT_EQ(f.cmbZmena.ListIndex(), 0);
        f.cmbZmena.setListIndex(1);
        f.cmb.setListIndex(1);
        f.txt.setText("zeta");
        f.cmd.setValue(true);
    });
    menu.command = modFilter::mnuUpravVyber;
    w.headerClick(1);
    EXPECT_EQ(old, "Výběr pro: Název * abc");
    EXPECT_EQ(filterSortState().gFilterJoin, "OR");
    EXPECT_EQ(w.numbers(), QStringList({"001", "002", "005"}));
    EXPECT_EQ(w.label.Caption(), "Výběr pro: Název * abc nebo Název = zeta");

    // "Minulý výběr" is offered now, and goes back.
    menu.command = modFilter::mnuMinulyVyber;
    w.headerClick(2);
    EXPECT_TRUE(menu.previousStates.back());
    EXPECT_EQ(w.numbers(), QStringList({"001", "002"}));
    EXPECT_EQ(w.label.Caption(), "Výběr pro: Název * abc");
    EXPECT_FALSE(w.selection.canGoBack());

    // "Zrušit výběr": all rows, empty label.
    menu.command = modFilter::mnuZrusVyber;
    w.headerClick(2);
    EXPECT_EQ(w.numbers().size(), 5);
    EXPECT_TRUE(w.label.Caption().isEmpty());
    EXPECT_EQ(script.unhandled(), QStringList());
}

TEST_F(FilterDialogTest, KonecEscAndAnEmptyValueApplyNothing)
{
    TestOverview w(db, QString());
    const QStringList all = w.numbers();
    menu.command = modFilter::mnuVyber;

    script.once("frmVyber", [](Form &form) {
        auto &f = static_cast<frmVyber &>(form);
        f.txt.setText("abc");
        f.cmdEnd.setValue(true);
    });
    w.headerClick(1);
    script.once("frmVyber", [](Form &form) {
        auto &f = static_cast<frmVyber &>(form);
        f.txt.setText("abc");
        f.txt.SetFocus();
        QTest::keyClick(f.txt.focusWidget(), Qt::Key_Escape);
    });
    w.headerClick(1);
    script.once("frmVyber", [](Form &form) { static_cast<frmVyber &>(form).cmd.setValue(true); });
    w.headerClick(1);
    EXPECT_TRUE(filterSortState().gFilterValue.isEmpty());
    EXPECT_EQ(w.numbers(), all);
    EXPECT_TRUE(services.msgBoxes.empty());

    // Enter in the value box chooses; nothing begins with " abc".
    services.msgBoxAnswers << platform::vbOK;
    script.once("frmVyber", [](Form &form) {
        auto &f = static_cast<frmVyber &>(form);
        f.txt.setText(" abc");
        f.txt.SetFocus();
        QTest::keyClick(f.txt.focusWidget(), Qt::Key_Return);
    });
    w.headerClick(1);
    EXPECT_EQ(filterSortState().gFilterValue, " abc");  // as typed, not trimmed
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_EQ(w.numbers(), all);
}

TEST_F(FilterDialogTest, UpravitWithoutASelectionOpensTheNewConditionDialog)
{
    TestOverview w(db, "Typ='A'");
    script.once("frmVyber", [](Form &form) { answer(1, "abc")(static_cast<frmVyber &>(form)); });
    menu.command = modFilter::mnuUpravVyber;
    w.headerClick(1);
    EXPECT_EQ(script.opened(), QStringList({"frmVyber"}));
    EXPECT_FALSE(filterSortState().gFilterRefine);
    EXPECT_EQ(w.numbers(), QStringList({"001"}));
}

TEST_F(FilterDialogTest, CellFilterUsesTheCurrentCell)
{
    TestOverview w(db, "Typ='A'");
    w.grid.setRow(2);
    w.grid.setCol(4);  // Zaplaceno of 002: False
    const QString cell = w.grid.TextMatrix(2, 4);
    activeMembers<OverviewWindow>();  // the interface is reachable by name
    w.Vyfiltruj();
    EXPECT_EQ(filterSortState().gFilterOperator, "=");
    EXPECT_EQ(filterSortState().gFilterValue, cell);
    EXPECT_EQ(w.numbers(), QStringList({"002", "003", "004"}));
}

TEST_F(FilterDialogTest, SortDialogNumbersTheTicksAndBuildsTheOrder)
{
    TestOverview w(db, "Typ='A'");
    QStringList captions;
    int rows = 0;
    script.once("frmSort", [&](Form &form) {
        auto &f = static_cast<frmSort &>(form);
        rows = f.rowCount();
        for (int i = 0; i < rows; ++i)
            captions << f.chk(i).Caption();
        EXPECT_EQ(f.chk(1).Top() - f.chk(0).Top(), 300);
        EXPECT_EQ(f.lbl(1).Top() - f.chk(1).Top(), 30);
        EXPECT_EQ(f.fra.Height(), f.chk(rows - 1).Top() + 360);
        EXPECT_EQ(f.Height(), f.fra.Height() + 1125);
        EXPECT_EQ(f.cmdOK.Top(), f.Height() - 840);
        // A, B, C ticked, then A unticked: B 1, C 2.
        f.chk(0).setValue(vbChecked);
        f.chk(5).setValue(vbChecked);
        f.chk(1).setValue(vbChecked);
        EXPECT_EQ(f.lbl(1).Caption(), "3");
        f.chk(0).setValue(vbUnchecked);
        EXPECT_EQ(f.lbl(0).Caption(), "");
        EXPECT_EQ(f.lbl(5).Caption(), "1");
        EXPECT_EQ(f.lbl(1).Caption(), "2");
        EXPECT_EQ(f.counter(), 2);
        f.cmdOK.setValue(true);
    });
    menu.command = modFilter::mnuTridit;
    w.headerClick(0);
    // Hidden columns and those without a source expression are not offered.
    EXPECT_EQ(captions, QStringList({"Číslo", "Název", "Částka", "Datum", "Zaplaceno", "Ident"}));
    EXPECT_EQ(filterSortState().gSortList, "Ident,Nazev");
    EXPECT_EQ(filterSortState().gSortColumns, modFilter::SortExpression("Ident") + ", Nazev");
    // Numeric texts sort by their number: 9, 12abc, 100; blanks lead them, so "abc" comes after.
    EXPECT_EQ(w.numbers(), QStringList({"005", "001", "002", "003", "004"}));

    // Another overview pre-ticks the same columns in the same order; Vymazat clears all;
    // OK with nothing ticked leaves the order alone.
    TestOverview other(db, QString(), "frmJinyPrehled");
    script.once("frmSort", [&](Form &form) {
        auto &f = static_cast<frmSort &>(form);
        EXPECT_EQ(f.lbl(5).Caption(), "1");
        EXPECT_EQ(f.lbl(1).Caption(), "2");
        EXPECT_EQ(f.counter(), 2);
        f.cmdClear.setValue(true);
        for (int i = 0; i < f.rowCount(); ++i) {
            EXPECT_EQ(f.chk(i).Value(), vbUnchecked);
            EXPECT_TRUE(f.lbl(i).Caption().isEmpty());
        }
        EXPECT_EQ(f.counter(), 0);
        f.cmdOK.setValue(true);
    });
    other.headerClick(0);
    EXPECT_TRUE(filterSortState().gSortColumns.isEmpty());
    EXPECT_EQ(other.order, "Cislo");

    // Konec keeps the order and the last choice.
    filterSortState().gSortList = "Nazev";
    script.once("frmSort", [](Form &form) { static_cast<frmSort &>(form).cmdKonec.setValue(true); });
    other.headerClick(0);
    EXPECT_EQ(filterSortState().gSortList, "Nazev");
    EXPECT_EQ(other.order, "Cislo");
}
