// The list-overview frame alone, over a small table: selections and their history,
// the count and caption, the current row kept, the earlier list back when a read
// fails after its first page, and a new fill while one runs.

#include "filter_overview.h"

#include "frames/listOverview.h"
#include "common/modMain.h"
#include "event_loop.h"
#include "program_folder.h"
#include "scripted_services.h"

#include "platform/db/dao.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace platform::forms;

namespace {

// Columns: 0 Id (number, the key), 1 Nazev (text), 2 Castka (number).
class FrameWindow : public Form, public OverviewWindow, public modFilter::FilterTarget {
public:
    FrameWindow()
        : Form(QStringLiteral("frmFrameTest")), grid(*this, QStringLiteral("flg")), count(*this, QStringLiteral("lblPZ")),
          caption(*this, QStringLiteral("lblVyber")), list(*this, *this, *this, grid, count, caption, 0, false)
    {
        setMdiChild(false);
        setCaption(QStringLiteral("Přehled zkoušek"));
        grid.setCols(3);
        grid.setRows(1);
        grid.setFixedRows(1);
        grid.setFixedCols(0);
        for (int c = 0; c < 3; ++c)
            grid.setTextMatrix(0, c, QStringList{"Číslo", "Název", "Částka"}[c]);
        list.statement = [this](QString *text) {
            *text = list.selection.labelCaption();
            return QStringLiteral("SELECT Id, Nazev, Castka, Year(IIf(D = 'x', D, Now())) AS Y FROM T") + where(list.selection.condition()) +
                   QStringLiteral(" ORDER BY ") + order;
        };
        list.rowCells = [](platform::db::Recordset &rs) {
            return [&rs] {
                return QStringList{rs.Fields(0).Value().toString(), rs.Fields(1).Value().toString(),
                                   rs.Fields(2).Value().toString()};
            };
        };
        list.keyOf = [](platform::db::Recordset &rs) { return [&rs] { return rs.Fields(0).Value().toString(); }; };
        list.activated = [] { return true; };
    }

    FlexGrid *flg() override { return &grid; }
    Label *lblVyber() override { return &caption; }
    QString SrcPol(int column) override { return QStringList{"Id", "Nazev", "Castka"}.value(column); }
    void MinulyVyber() override { list.previousSelection(); }
    void ZrusVyber() override { list.cancelSelection(); }
    QString columnKind(int column) override { return column == 1 ? QString() : QStringLiteral("N"); }
    bool hasRows(const QString &condition) override
    {
        return !modMain::gDatabase->OpenRecordset(QStringLiteral("SELECT Id FROM T") + where(condition), platform::db::dbOpenSnapshot)
                    ->EOF();
    }
    void refill() override
    {
        if (!list.headerSort().isEmpty())
            order = list.headerSort();
        list.open();
    }

    // Column 0 of the rows shown.
    QStringList ids() const
    {
        QStringList out;
        for (int r = 1; r < grid.Rows(); ++r)
            out << grid.TextMatrix(r, 0);
        return out;
    }
    QString current() const { return grid.TextMatrix(grid.Row(), 0); }
    void settle() { EXPECT_TRUE(testsupport::TurnEventLoopWhile([this] { return list.pending(); })); }

    FlexGrid grid;
    Label count, caption;
    ListOverview list;
    QString order = QStringLiteral("Id");

private:
    static QString where(const QString &condition) { return condition.isEmpty() ? QString() : " WHERE " + condition; }
};

class ListOverviewTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ws = platform::db::Workspace::create();
        modMain::gDatabase = ws->CreateDatabase(folder().file(QStringLiteral("ZuqData.mdb")));
        auto &db = *modMain::gDatabase;
        db.Execute(QStringLiteral("CREATE TABLE T (Id Long, Nazev VarChar(20), Castka Currency, D VarChar(10), "
                                  "CONSTRAINT T_PK PRIMARY KEY (Id))"),
                   platform::db::dbFailOnError);
        ws->BeginTrans();
        for (int i = 1; i <= kRows; ++i)
            db.Execute(QStringLiteral("INSERT INTO T (Id, Nazev, Castka) VALUES (%1, 'Firma %2', %3)")
                           .arg(i)
                           .arg(i, 3, 10, QLatin1Char('0'))
                           .arg(i * 10),
                       platform::db::dbFailOnError);
        ws->CommitTrans();
        filterSortState() = FilterSortState();
        w = std::make_unique<FrameWindow>();
    }
    void TearDown() override
    {
        w.reset();
        filterSortState() = FilterSortState();
        modMain::gDatabase.reset();
        ws.reset();
        ProgramFolderTest::TearDown();
    }

    // The column menu on the header of `column`, answered with the operator and value
    // (refining the selection by the join word when one is given).
    void choose(int column, const QString &op, const QString &value, const QString &join = QString())
    {
        menu.command = [&] {
            FilterSortState &s = filterSortState();
            s.gFilterOperator = op;
            s.gFilterValue = value;
            s.gFilterRefine = !join.isEmpty();
            s.gFilterJoin = join;
        };
        w->list.headerMenu(column);
    }

    static constexpr int kRows = 450;
    testsupport::ScriptedServices services;
    filtertest::ScriptedColumnMenu menu;
    std::shared_ptr<platform::db::Workspace> ws;
    std::unique_ptr<FrameWindow> w;
};

TEST_F(ListOverviewTest, SelectionsRefineGoBackAndCancelWithCountCaptionAndCurrentRow)
{
    ASSERT_TRUE(w->list.open());
    // The first page at once, counted once the whole list is in.
    EXPECT_TRUE(w->list.pending());
    EXPECT_EQ(w->grid.TextMatrix(200, 0), "200");
    EXPECT_FALSE(w->count.Caption().contains(QStringLiteral("200")));
    w->settle();
    EXPECT_EQ(w->count.Caption(), "Počet záznamů: 450");
    EXPECT_EQ(w->caption.Caption(), "");

    w->grid.setRow(160);
    choose(1, QStringLiteral("*"), QStringLiteral("Firma 1"));
    w->settle();
    EXPECT_EQ(w->ids().size(), 100);  // Firma 100 to 199
    EXPECT_EQ(w->count.Caption(), "Počet záznamů: 100");
    EXPECT_EQ(w->caption.Caption(), "Výběr pro: Název * Firma 1");
    EXPECT_EQ(w->current(), "160");

    choose(2, QStringLiteral(">"), QStringLiteral("1500"), QStringLiteral("AND"));
    w->settle();
    EXPECT_EQ(w->ids().first(), "151");
    EXPECT_EQ(w->ids().size(), 49);
    EXPECT_EQ(w->caption.Caption(), "Výběr pro: Název * Firma 1 a zároveň Částka > 1500");
    EXPECT_EQ(w->current(), "160");
    // A value with "&" shows as typed in the caption.
    w->caption.setCaption(QStringLiteral("Výběr pro: Název * Šťastný & syn"));
    EXPECT_EQ(w->caption.widget()->property("text").toString(), QStringLiteral("Výběr pro: Název * Šťastný & syn"));
    w->caption.setCaption(QStringLiteral("Výběr pro: Název * Firma 1 a zároveň Částka > 1500"));
    EXPECT_TRUE(w->list.selection.canGoBack());

    // Nothing matches: list, caption and history stay.
    services.msgBoxAnswers.enqueue(platform::vbOK);
    choose(0, QStringLiteral("="), QStringLiteral("5"), QStringLiteral("AND"));
    EXPECT_EQ(w->ids().size(), 49);
    EXPECT_EQ(w->list.selection.history().size(), 2u);
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_EQ(services.msgBoxes[0].text, "Zadané podmínce neodpovídá žádný záznam.");

    w->MinulyVyber();
    w->settle();
    EXPECT_EQ(w->ids().size(), 100);
    EXPECT_EQ(w->count.Caption(), "Počet záznamů: 100");

    w->ZrusVyber();
    w->settle();
    EXPECT_EQ(w->ids().size(), kRows);
    EXPECT_EQ(w->caption.Caption(), "");
    EXPECT_EQ(w->current(), "160");
}

TEST_F(ListOverviewTest, AReadFailingAfterItsFirstPageBringsTheEarlierListBack)
{
    ASSERT_TRUE(w->list.open());
    choose(0, QStringLiteral("<="), QStringLiteral("100"));
    w->settle();
    ASSERT_EQ(w->ids().size(), 100);
    const QString caption = w->caption.Caption();
    ASSERT_FALSE(caption.isEmpty());
    w->grid.setRow(42);
    // A row far past the first page that the statement cannot read (in the key's order
    // the page is read long before it), so that the page shows before the read fails.
    for (int n = kRows; n < 14000; n *= 2)
        modMain::gDatabase->Execute(QStringLiteral("INSERT INTO T (Id, Nazev, Castka) SELECT Id + %1, Nazev, Castka FROM T").arg(n),
                                    platform::db::dbFailOnError);
    modMain::gDatabase->Execute(QStringLiteral("UPDATE T SET D = 'x' WHERE Id = 14000"), platform::db::dbFailOnError);

    services.msgBoxAnswers.enqueue(platform::vbOK);
    w->ZrusVyber();
    EXPECT_EQ(w->grid.TextMatrix(200, 0), "200");  // its first page was shown
    w->list.complete();
    EXPECT_FALSE(w->list.pending());
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_EQ(services.msgBoxes[0].title, "Přehled zkoušek");
    EXPECT_EQ(w->ids().size(), 100);
    EXPECT_EQ(w->ids().last(), "100");
    EXPECT_EQ(w->caption.Caption(), caption);
    EXPECT_EQ(w->count.Caption(), "Počet záznamů: 100");
    EXPECT_EQ(w->current(), "42");

    // Through the event loop alike; and a statement refused at once leaves list and order.
    services.msgBoxAnswers.enqueue(platform::vbOK);
    w->list.open();
    w->settle();
    EXPECT_EQ(services.msgBoxes.size(), 2u);
    EXPECT_EQ(w->ids().size(), 100);
    int sortColumn = 0;
    bool ascending = true;
    w->order = QStringLiteral("Id");
    services.msgBoxAnswers.enqueue(platform::vbOK);
    EXPECT_FALSE(w->list.sortBy(1, QStringLiteral("NoSuchColumn"), sortColumn, ascending, w->order));
    EXPECT_EQ(services.msgBoxes.size(), 3u);
    EXPECT_EQ(w->order, "Id");
    EXPECT_EQ(sortColumn, 0);
    EXPECT_EQ(w->ids().size(), 100);
}

TEST_F(ListOverviewTest, ANewFillWhileOneRunsLeavesOnlyTheNewList)
{
    ASSERT_TRUE(w->list.open());
    ASSERT_TRUE(w->list.pending());
    w->order = QStringLiteral("Id Desc");
    ASSERT_TRUE(w->list.open());
    w->settle();
    const QStringList ids = w->ids();
    ASSERT_EQ(ids.size(), kRows);
    EXPECT_EQ(ids.first(), "450");
    EXPECT_EQ(ids.last(), "1");
    EXPECT_EQ(w->count.Caption(), "Počet záznamů: 450");
    EXPECT_TRUE(services.msgBoxes.empty());

    // The header twice: the order turns; the count stays.
    int sortColumn = -1;
    bool ascending = true;
    w->order = QStringLiteral("Id");
    ASSERT_TRUE(w->list.sortBy(2, QStringLiteral("Castka"), sortColumn, ascending, w->order));
    ASSERT_TRUE(w->list.sortBy(2, QStringLiteral("Castka Desc"), sortColumn, ascending, w->order));
    EXPECT_FALSE(ascending);
    w->settle();
    EXPECT_EQ(w->ids().first(), "450");
    EXPECT_EQ(w->count.Caption(), "Počet záznamů: 450");
}

} // namespace
