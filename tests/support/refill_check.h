#pragma once

// A refill of a long overview with a current row past its first page: the row of the
// same key is current again, and no more than a page of row texts was made for it. A
// column of a long overview read alone: none of its rows made, each cell its row's.

#include "common/modMain_state.h"
#include "common/overviewGrid.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/flexgrid_store.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace testsupport {

// The rows of a long list written in one transaction of the program's workspace: each
// statement committed on its own takes long.
class OneTransaction {
public:
    OneTransaction() { modMain::gWorkspace->BeginTrans(); }
    ~OneTransaction() { modMain::gWorkspace->CommitTrans(); }
    OneTransaction(const OneTransaction &) = delete;
    OneTransaction &operator=(const OneTransaction &) = delete;
};

// Makes `row` current, refills (refill() returns once the whole list is in) and checks
// the row found again: the last of the rows sharing its key where `lastOfKey`, else the
// first.
inline void ExpectRefillFindsTheRowFromItsValues(platform::forms::FlexGrid &grid, int keyColumn, int row,
                                                 const std::function<void()> &refill, bool lastOfKey = false)
{
    const int rows = grid.Rows() - 1;
    ASSERT_GT(row, overviewgrid::kFirstPage + 50) << "a row past the first page";
    ASSERT_LT(row, rows);
    const QString key = grid.TextMatrix(row, keyColumn);
    ASSERT_FALSE(key.isEmpty());
    int expected = row;
    if (lastOfKey) {
        while (expected < rows && grid.TextMatrix(expected + 1, keyColumn) == key)
            ++expected;
    } else {
        while (expected > 1 && grid.TextMatrix(expected - 1, keyColumn) == key)
            --expected;
    }
    grid.setRow(row);
    refill();
    ASSERT_EQ(grid.Rows() - 1, rows);
    EXPECT_GE(grid.store().rowsToMake(), rows - overviewgrid::kFirstPage) << "at most a page of texts made";
    EXPECT_EQ(grid.Row(), expected);
    EXPECT_EQ(grid.TextMatrix(grid.Row(), keyColumn), key);
}

// Each of the first `columns` columns read alone, as "Suma" and the type-ahead read one,
// from a fresh fill (refill() returns once the whole list is in, its rows' texts still
// to make): reading it makes none of the rows, and each cell it gives is the one its
// row makes whole.
inline void ExpectEachColumnAloneIsItsRowsCell(platform::forms::FlexGrid &grid, int columns, const std::function<void()> &refill)
{
    for (int c = 0; c < columns; ++c) {
        refill();
        const int toMake = grid.store().rowsToMake();
        ASSERT_GT(toMake, 0) << "rows left to make";
        grid.readColumn(c);
        std::vector<QString> alone;
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
            alone.push_back(grid.TextMatrix(r, c));
        EXPECT_EQ(grid.store().rowsToMake(), toMake) << "column " << c << " read alone made whole rows";
        const int other = c == 0 ? 1 : 0;
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
            (void)grid.TextMatrix(r, other);  // the row made whole
            ASSERT_EQ(grid.TextMatrix(r, c), alone[size_t(r - grid.FixedRows())]) << "row " << r << ", column " << c;
        }
    }
}

} // namespace testsupport
