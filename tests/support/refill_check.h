#pragma once

// A refill of a long overview with a current row past its first page: the row of the
// same key is current again, and no more than a page of row texts was made for it.

#include "common/modMain_state.h"
#include "common/overviewGrid.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/flexgrid_store.h"

#include <functional>
#include <gtest/gtest.h>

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

} // namespace testsupport
