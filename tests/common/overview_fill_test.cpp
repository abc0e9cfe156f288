// The overviews' fill: the first page at once, the rest in slices through the event loop.

#include "common/overviewGrid.h"
#include "event_loop.h"
#include "platform/db/dao.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/form.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <thread>

using namespace platform::db;
using namespace platform::forms;

namespace {

class StagedFillTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ws = Workspace::create();
        db = ws->CreateDatabase(dir.filePath(QStringLiteral("Fill.mdb")));
        db->Execute(QStringLiteral("CREATE TABLE T (Id Long, CONSTRAINT T_PK PRIMARY KEY (Id))"), dbFailOnError);
        ws->BeginTrans();
        for (int i = 1; i <= kRows; ++i)
            db->Execute(QStringLiteral("INSERT INTO T (Id) VALUES (%1)").arg(i), dbFailOnError);
        ws->CommitTrans();
        grid.setCols(1);
        grid.setRows(1);
        grid.setFixedRows(1);
    }
    std::unique_ptr<Recordset> rows() { return db->OpenRecordset(QStringLiteral("SELECT Id FROM T ORDER BY Id"), dbOpenSnapshot); }
    // A recordset without a clone: its rows are written, not handed on, and go in slices.
    std::unique_ptr<Recordset> unclonable(const QString &sql) { return db->OpenRecordset(sql, dbOpenDynaset); }
    static QString idOf(Recordset &rs) { return rs.Fields(0).Value().toString(); }
    static std::function<QStringList()> plainCells(Recordset &rs)
    {
        return [&rs] { return QStringList{idOf(rs)}; };
    }
    // Each row takes a millisecond to make: the rest of the list takes many slices.
    static std::function<QStringList()> slowCells(Recordset &rs)
    {
        return [&rs] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return QStringList{idOf(rs)};
        };
    }
    // The fill finds its row by the Id read from the values.
    static void findById(overviewgrid::StagedFill &fill)
    {
        fill.keyOf = [](Recordset &rs) { return std::function<QString()>([&rs] { return idOf(rs); }); };
    }

    static constexpr int kRows = 300;
    QTemporaryDir dir;
    std::shared_ptr<Workspace> ws;
    std::shared_ptr<Database> db;
    Form owner{QStringLiteral("frmFill")};
    FlexGrid grid{owner, QStringLiteral("flg")};
};

TEST_F(StagedFillTest, TheRestFillsInSlicesWhileTheEventLoopTurns)
{
    overviewgrid::StagedFill fill(owner, grid, false);
    findById(fill);
    int finished = 0;
    fill.finished = [&] { ++finished; };
    auto rs = unclonable(QStringLiteral("SELECT Id FROM T ORDER BY Id"));
    ASSERT_TRUE(fill.start(rs.get(), slowCells, QStringLiteral("290"), 50));
    EXPECT_EQ(fill.filled(), 50);
    int turns = 0;
    while (fill.pending() && turns < 10000) {
        QCoreApplication::processEvents();
        ++turns;
        if (turns == 1) {
            EXPECT_GT(fill.filled(), 50);
            EXPECT_LT(fill.filled(), kRows);
        }
    }
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(fill.filled(), kRows);
    EXPECT_EQ(grid.TextMatrix(kRows, 0), QStringLiteral("300"));
    EXPECT_EQ(fill.found(), 290);
}

// A new fill (another selection) while one is under way: the old slices stop, the grid
// holds the new rows only; complete() writes the rest at once.
TEST_F(StagedFillTest, ANewStartDropsTheWaitingSlices)
{
    overviewgrid::StagedFill fill(owner, grid, false);
    findById(fill);
    int finished = 0;
    fill.finished = [&] { ++finished; };
    auto first = unclonable(QStringLiteral("SELECT Id FROM T ORDER BY Id"));
    ASSERT_TRUE(fill.start(first.get(), slowCells, QString(), 50));
    QCoreApplication::processEvents();
    auto second = unclonable(QStringLiteral("SELECT Id FROM T WHERE Id > 200 ORDER BY Id DESC"));
    ASSERT_TRUE(fill.start(second.get(), slowCells, QStringLiteral("250"), 20));
    first.reset();
    QCoreApplication::processEvents();
    fill.complete();
    EXPECT_FALSE(fill.pending());
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(fill.filled(), 100);
    EXPECT_EQ(grid.Rows(), 101);
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("300"));
    EXPECT_EQ(fill.found(), 51);
}

// A list read in the background: its page at once, then exactly the whole result
// (ties in the sort key as the whole statement orders them), however it arrives.
TEST_F(StagedFillTest, AListReadInTheBackgroundEndsAsTheWholeResult)
{
    // Three sort keys only: the page's ties may come in another order than the whole result's.
    const QString sql = QStringLiteral("SELECT Id FROM T ORDER BY Id Mod 3");
    auto snap = db->OpenRecordset(sql, dbOpenSnapshot);
    QStringList expected;
    for (; !snap->EOF(); snap->MoveNext())
        expected << snap->Fields(0).Value().toString();
    for (const bool atOnce : {false, true}) {
        SCOPED_TRACE(atOnce);
        overviewgrid::StagedFill fill(owner, grid, false);
        findById(fill);
        int finished = 0;
        fill.finished = [&] { ++finished; };
        auto rs = db->OpenListRecordset(sql, 40);
        ASSERT_TRUE(fill.start(rs.get(), plainCells, expected.last(), 40));
        EXPECT_EQ(fill.filled(), 40);
        EXPECT_EQ(finished, 0);
        if (atOnce)
            fill.complete();
        EXPECT_TRUE(testsupport::TurnEventLoopWhile([&] { return fill.pending(); }));
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(rs->arriving());
        QStringList shown;
        for (int r = 1; r < grid.Rows(); ++r)
            shown << grid.TextMatrix(r, 0);
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(fill.found(), kRows);
    }
}

// Given the cell function of a recordset: a snapshot's rows, and a list read's once its
// whole result is in, go to the grid at once, each row's cells made when first read, by
// a recordset of their own; the key is found from the values, no row's cells made for
// it; the recordset filled from is at its end, as after a fill that wrote every row.
TEST_F(StagedFillTest, RowsHandedToTheGridAreMadeWhenRead)
{
    int made = 0;
    const overviewgrid::StagedFill::CellsOf cellsOf = [&made](Recordset &rs) {
        return std::function<QStringList()>([&made, &rs] {
            ++made;
            return QStringList{idOf(rs)};
        });
    };
    overviewgrid::StagedFill fill(owner, grid, false);
    findById(fill);
    int finished = 0;
    fill.finished = [&] { ++finished; };
    auto rs = rows();
    rs->Move(100);
    EXPECT_FALSE(fill.start(rs.get(), cellsOf, QStringLiteral("110"), 40));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(grid.Rows(), kRows - 100 + 1);
    EXPECT_EQ(fill.found(), 10);
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(rs->EOF());
    EXPECT_EQ(grid.TextMatrix(kRows - 100, 0), QStringLiteral("300"));
    EXPECT_EQ(grid.TextMatrix(150, 0), QStringLiteral("250"));
    EXPECT_EQ(made, 2);
    rs.reset();
    EXPECT_EQ(grid.TextMatrix(50, 0), QStringLiteral("150")) << "the grid's rows outlive the recordset";

    // A list read with the row to find past its page: the page written, the whole
    // result handed on, the row found in it without making any more cells.
    made = 0;
    auto list = db->OpenListRecordset(QStringLiteral("SELECT Id FROM T ORDER BY Id DESC"), 40);
    ASSERT_TRUE(fill.start(list.get(), cellsOf, QStringLiteral("200"), 40));
    EXPECT_EQ(made, 40);
    fill.complete();
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(grid.Rows(), kRows + 1);
    EXPECT_EQ(fill.found(), 101);
    EXPECT_EQ(made, 40);
    QStringList shown;
    for (int r = 1; r < grid.Rows(); ++r)
        shown << grid.TextMatrix(r, 0);
    EXPECT_EQ(made, 40 + kRows);
    EXPECT_EQ(shown.first(), QStringLiteral("300"));
    EXPECT_EQ(shown.last(), QStringLiteral("1"));
}

// Rows sharing a key: the first of them found, or the last where the last match wins,
// in the rows handed on as in the rows written; unset keyOf finds none.
TEST_F(StagedFillTest, ASharedKeyFindsItsFirstOrLastRow)
{
    for (const bool unclonableRows : {false, true}) {
        for (const bool lastMatchWins : {false, true}) {
            SCOPED_TRACE(testing::Message() << unclonableRows << lastMatchWins);
            overviewgrid::StagedFill fill(owner, grid, lastMatchWins);
            // The tens of the Id: rows 110 to 119 share "11".
            fill.keyOf = [](Recordset &rs) {
                return std::function<QString()>([&rs] { return QString::number(rs.Fields(0).Value().toInt64() / 10); });
            };
            const QString sql = QStringLiteral("SELECT Id FROM T ORDER BY Id");
            auto rs = unclonableRows ? unclonable(sql) : rows();
            fill.start(rs.get(), plainCells, QStringLiteral("11"), 40);
            fill.complete();
            EXPECT_EQ(fill.found(), lastMatchWins ? 119 : 110);
            EXPECT_EQ(grid.TextMatrix(fill.found(), 0), lastMatchWins ? QStringLiteral("119") : QStringLiteral("110"));
        }
    }
    overviewgrid::StagedFill fill(owner, grid, false);
    auto rs = rows();
    fill.start(rs.get(), plainCells, QStringLiteral("11"), 40);
    EXPECT_EQ(fill.found(), -1);
}

// A read failing past the page: `failed` has the error, `finished` does not run, and
// a new fill started from it (the earlier list back) is what the grid ends with.
TEST_F(StagedFillTest, AFailingReadInTheBackgroundGoesToFailed)
{
    db->Execute(QStringLiteral("ALTER TABLE T ADD COLUMN D VarChar(10)"), dbFailOnError);
    db->Execute(QStringLiteral("UPDATE T SET D = 'x' WHERE Id = 250"), dbFailOnError);
    auto earlier = db->OpenRecordset(QStringLiteral("SELECT Id FROM T WHERE Id <= 3"), dbOpenSnapshot);
    overviewgrid::StagedFill fill(owner, grid, false);
    int finished = 0;
    QStringList errors;
    fill.finished = [&] { ++finished; };
    fill.failed = [&](const platform::VbError &e) {
        errors << e.description();
        fill.start(earlier.get(), plainCells, QString(), 40);
    };
    auto rs = db->OpenListRecordset(QStringLiteral("SELECT Id, Year(IIf(D = 'x', D, Now())) AS Y FROM T"), 40);
    ASSERT_TRUE(fill.start(rs.get(), plainCells, QString(), 40));
    fill.complete();
    EXPECT_FALSE(fill.pending());
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(finished, 1);  // of the earlier list's fill
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(3, 0), QStringLiteral("3"));
}

} // namespace
