#include "printing/labels/labelWalk.h"
#include "printing/labels/labelSheet.h"

#include <gtest/gtest.h>

using namespace labels;

namespace {

SheetGeometry standard()
{
    SheetGeometry g;
    g.SH = 5;
    g.SL = 5;
    g.Width = 38;
    g.Height = 20;
    return g;
}

int onPage(const std::vector<LabelPlace> &p, int page)
{
    return int(std::count_if(p.begin(), p.end(), [page](const LabelPlace &l) { return l.page == page; }));
}

} // namespace

TEST(LabelWalk, TheWorkedSheet)
{
    // 38 × 20 mm from 5 mm: five a row (a sixth would end at 233), 14 rows (a fifteenth at 305).
    const SheetGeometry g = standard();
    EXPECT_EQ(SheetColumns(g), 5);
    EXPECT_EQ(SheetRows(g), 14);
    const auto p = WalkLabels(g, 2, 0, 100, 1);
    ASSERT_EQ(p.size(), 100u);
    EXPECT_EQ(onPage(p, 0), 68);
    EXPECT_EQ(onPage(p, 1), 32);
    EXPECT_FLOAT_EQ(p[0].x0, 5 + 2 * 38);
    EXPECT_FLOAT_EQ(p[0].y0, 5);
    EXPECT_FLOAT_EQ(p[3].x0, 5);  // the second row starts at the first column
    EXPECT_FLOAT_EQ(p[3].y0, 25);
    EXPECT_EQ(p[68].page, 1);
    EXPECT_FLOAT_EQ(p[68].x0, 5);
    EXPECT_FLOAT_EQ(p[68].y0, 5);
    EXPECT_EQ(p[99].index, 99);
    EXPECT_EQ(p[99].record, 0) << "one record serves every label";
}

TEST(LabelWalk, LimitsAreReachedWhenTheSumEqualsThem)
{
    struct Case { const char *what; float sl, width, sh, height, bott; bool okraje; int columns, rows; };
    for (const Case &c : {
             Case{"an edge on 205 is out", 5, 40, 5, 20, 0, false, 4, 14},   // 5 + 4*40 + 40 = 205
             Case{"just inside 205", 4.9f, 40, 5, 20, 0, false, 5, 14},
             Case{"a row on 292 is out", 5, 38, 2, 29, 0, false, 5, 9},     // 2 + 9*29 + 29 = 292
             Case{"the bottom margin counts", 5, 38, 5, 20, 8, false, 5, 13},
             Case{"the whole sheet: 211 and 298", 5, 40, 2, 29, 0, true, 5, 10},
         }) {
        SheetGeometry g;
        g.SL = c.sl;
        g.Width = c.width;
        g.SH = c.sh;
        g.Height = c.height;
        g.Bott = c.bott;
        g.Okraje = c.okraje;
        EXPECT_EQ(SheetColumns(g), c.columns) << c.what;
        EXPECT_EQ(SheetRows(g), c.rows) << c.what;
        // The walk breaks its rows and pages where the counts say.
        const auto p = WalkLabels(g, 0, 0, c.columns * c.rows + 1, 1);
        EXPECT_EQ(onPage(p, 0), c.columns * c.rows) << c.what;
        EXPECT_EQ(p.back().page, 1) << c.what;
    }
}

TEST(LabelWalk, StartsBeyondTheSheetAndRecordsRunningOut)
{
    const SheetGeometry g = standard();
    // A start beyond the sheet is drawn there; the walk goes on from the next row.
    auto p = WalkLabels(g, 7, 0, 3, 1);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_FLOAT_EQ(p[0].x0, 5 + 7 * 38);
    EXPECT_FLOAT_EQ(p[1].x0, 5);
    EXPECT_FLOAT_EQ(p[1].y0, 25);
    // A start row below the sheet fills its row, then a new page begins.
    p = WalkLabels(g, 3, 20, 4, 1);
    EXPECT_EQ(p[1].page, 0);
    EXPECT_FLOAT_EQ(p[1].y0, 5 + 20 * 20);
    EXPECT_EQ(p[2].page, 1);
    // Records running out at a page wrap leave no empty page.
    p = WalkLabels(g, 0, 0, 1000, 70);
    EXPECT_EQ(p.size(), 70u);
    EXPECT_EQ(p.back().page, 0);
    EXPECT_EQ(p.back().record, 69);
    // Several records: one label each, up to the count.
    p = WalkLabels(g, 0, 0, 3, 5);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[2].record, 2);
}

TEST(LabelCount, Answers)
{
    for (const auto &[answer, count] : {std::pair{"3 ks", 3}, {"6.5", 6}, {"7.5", 8}, {"", 0}, {"-2", -2}, {"x", 0}})
        EXPECT_EQ(LabelCountOf(QString::fromUtf8(answer)), count) << answer;
}
