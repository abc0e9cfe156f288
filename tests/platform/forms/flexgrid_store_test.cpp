// The grid's store: prefix sums over row heights (with hidden rows), tab splitting,
// column changes and format sharing.
#include "platform/forms/flexgrid_store.h"

#include <QThreadPool>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <stdexcept>

using namespace platform::forms;

namespace {

long long bruteSum(const std::vector<int> &v, int n)
{
    long long s = 0;
    for (int i = 0; i < n; ++i)
        s += v[size_t(i)];
    return s;
}

int bruteFind(const std::vector<int> &v, long long y)
{
    long long s = 0;
    for (int i = 0; i < int(v.size()); ++i) {
        if (y < s + v[size_t(i)])
            return i;
        s += v[size_t(i)];
    }
    return int(v.size());
}

} // namespace

// Random edits (sets to 0, appends, inserts, erases) against a plain sum.
TEST(FlexGridStore, PrefixSumsMatchPlainSums)
{
    std::mt19937 rng(7);
    PrefixSums p;
    std::vector<int> v;
    for (int i = 0; i < 300; ++i) {
        v.push_back(int(rng() % 3) * 8);
        p.push_back(v.back());
    }
    for (int step = 0; step < 2000; ++step) {
        const int op = int(rng() % 10);
        const int i = v.empty() ? 0 : int(rng() % v.size());
        if (op < 5 && !v.empty()) {
            const int val = int(rng() % 3) * 8;
            v[size_t(i)] = val;
            p.set(i, val);
        } else if (op < 7) {
            v.push_back(16);
            p.push_back(16);
        } else if (op < 8) {
            v.insert(v.begin() + i, 5);
            p.insert(i, 5);
        } else if (!v.empty()) {
            v.erase(v.begin() + i);
            p.erase(i);
        }
        const int n = int(v.size());
        const int k = n ? int(rng() % (n + 1)) : 0;
        ASSERT_EQ(p.prefix(k), bruteSum(v, k)) << "step " << step;
        const long long y = static_cast<long long>(rng() % static_cast<unsigned long long>(bruteSum(v, n) + 10));
        ASSERT_EQ(p.find(y), bruteFind(v, y)) << "step " << step << " y " << y;
    }
}

TEST(FlexGridStore, FindPassesOverZeroSizedEntries)
{
    PrefixSums p;
    p.assign({10, 0, 0, 10, 0});
    EXPECT_EQ(p.find(0), 0);
    EXPECT_EQ(p.find(9), 0);
    EXPECT_EQ(p.find(10), 3);
    EXPECT_EQ(p.find(19), 3);
    EXPECT_EQ(p.find(20), 5);
}

TEST(FlexGridStore, InsertRowSplitsAtTabs)
{
    struct Case { const char16_t *text; std::vector<QString> cells; };
    const Case cases[] = {
        {u"a\tb\tc", {"a", "b", "c"}},
        {u"a", {"a", "", ""}},
        {u"a\t\tc", {"a", "", "c"}},
        {u"\t", {"", "", ""}},
        {u"a\tb\tc\td\te", {"a", "b", "c"}},
        {u"", {"", "", ""}},
        {u"Čeština\tžluťoučký", {"Čeština", "žluťoučký", ""}},
    };
    for (const Case &c : cases) {
        FlexGridStore s;
        s.setCols(3);
        s.insertRow(0, QString::fromUtf16(c.text));
        ASSERT_EQ(s.rows(), 1);
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(s.text(0, col), c.cells[size_t(col)]) << QString::fromUtf16(c.text).toStdString() << " col " << col;
    }
}

TEST(FlexGridStore, ColsChangeKeepsTextsAndFormats)
{
    FlexGridStore s;
    s.setCols(3);
    s.setRows(2);
    s.setText(1, 2, "x");
    s.setText(1, 0, "y");
    s.editFormat(1, 0, [](CellFormat &f) { f.bold = true; });
    s.setCols(5);
    EXPECT_EQ(s.text(1, 2), "x");
    EXPECT_EQ(s.text(1, 0), "y");
    EXPECT_TRUE(s.format(1, 0).bold);
    EXPECT_FALSE(s.format(1, 1).bold);
    s.setCols(1);
    EXPECT_EQ(s.text(1, 0), "y");
    EXPECT_TRUE(s.format(1, 0).bold);
}

// Setting Rows to the fixed rows drops the formats of the rows that went: new rows
// come back plain.
TEST(FlexGridStore, ShrinkingRowsDropsTheirFormats)
{
    FlexGridStore s;
    s.setCols(2);
    s.setRows(5);
    s.editFormat(3, 1, [](CellFormat &f) { f.hasBack = true; f.back = 0xff0000; });
    s.setRowHeight(3, 0);
    s.setRows(1);
    s.setRows(5);
    EXPECT_FALSE(s.format(3, 1).hasBack);
    EXPECT_EQ(s.rowHeight(3), FlexGridStore::kDefaultRowHeight);
}

TEST(FlexGridStore, RowHeightMinRaisesButDoesNotUnhide)
{
    FlexGridStore s;
    s.setCols(1);
    s.setRows(3);
    s.setRowHeight(1, 0);
    s.setRowHeight(2, 150);
    s.setRowHeightMin(300);
    EXPECT_EQ(s.rowHeight(0), 300);
    EXPECT_EQ(s.rowHeight(1), 0);
    EXPECT_EQ(s.rowHeight(2), 300);
    EXPECT_EQ(s.rowSums().total(), 40);
}

// A long grid after others: none of their texts may show through, its own rows move
// along, and a copy keeps its texts.
TEST(FlexGridStore, ALongGridAfterAnotherShowsNoneOfItsTexts)
{
    constexpr int kRows = 5000, kCols = 28;
    FlexGridStore copy;
    {
        FlexGridStore old;
        old.setCols(kCols);
        old.setRows(kRows);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                old.setText(r, c, QStringLiteral("old"));
        copy = old;
    }
    {
        FlexGridStore old;
        old.setCols(kCols);
        old.setRows(kRows * 2);
        old.setText(kRows * 2 - 1, kCols - 1, QStringLiteral("old"));
    }
    FlexGridStore s;
    s.setCols(kCols);
    s.setRows(3);
    s.setText(2, 5, QStringLiteral("mine"));
    s.setRows(kRows * 2);
    int stale = 0;
    for (int r = 0; r < kRows * 2; ++r)
        for (int c = 0; c < kCols; ++c)
            stale += !s.text(r, c).isEmpty() && !(r == 2 && c == 5);
    EXPECT_EQ(stale, 0);
    EXPECT_EQ(s.text(2, 5), QStringLiteral("mine"));
    ASSERT_EQ(copy.rows(), kRows);
    EXPECT_EQ(copy.text(kRows - 1, kCols - 1), QStringLiteral("old"));
}

// A long grid cut to its header row and written again: the header stays, the new rows
// show only their own texts, rows not yet written are empty, the old texts go, and a
// copy is a grid of its own.
TEST(FlexGridStore, ALongGridCutAndWrittenAgainShowsOnlyItsNewRows)
{
    constexpr int kRows = 3000, kCols = 12;
    FlexGridStore s;
    s.setCols(kCols);
    s.setRows(kRows);
    for (int c = 0; c < kCols; ++c)
        s.setText(0, c, QStringLiteral("head %1").arg(c));
    for (int r = 1; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            s.setText(r, c, QStringLiteral("old %1 %2").arg(r).arg(c));
    const QString firstOld = s.text(1, 0), lastOld = s.text(kRows - 1, kCols - 1);
    s.setRows(1);
    s.setRows(kRows);
    for (int r = 1; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            ASSERT_TRUE(s.text(r, c).isEmpty()) << r << " " << c;
    EXPECT_EQ(s.text(0, kCols - 1), QStringLiteral("head 11"));
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_TRUE(firstOld.isDetached());
    EXPECT_TRUE(lastOld.isDetached());
    auto row = [&](int r) {
        QStringList t;
        for (int c = 0; c < kCols; ++c)
            t << QStringLiteral("new %1 %2").arg(r).arg(c);
        return t;
    };
    const int written = kRows / 2;
    for (int r = 1; r <= written; ++r) {
        QStringList t = row(r);
        if (r % 2)
            s.moveRowTexts(r, 0, t.data(), int(t.size()));
        else
            s.setRowTexts(r, 0, t.constData(), int(t.size()));
    }
    for (int r = 1; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            ASSERT_EQ(s.text(r, c), r <= written ? row(r)[c] : QString()) << r << " " << c;
    // A copy keeps its texts when the grid is cut.
    const FlexGridStore copy = s;
    s.setRows(1);
    EXPECT_EQ(copy.text(written, kCols - 1), row(written)[kCols - 1]);
    EXPECT_EQ(s.text(0, 0), QStringLiteral("head 0"));
    s.setRows(3);
    EXPECT_TRUE(s.text(1, 0).isEmpty());
}

// Rows from a source: each made once, when one of its cells is first read, with the
// texts its source row gives; a written cell replaces what was made, and a row written
// whole is never made; rows moved, inserted and removed keep their source rows; a row
// whose source fails stays empty; the source goes once every row is made or gone.
TEST(FlexGridStore, RowsFromASourceAreMadeWhenFirstRead)
{
    FlexGridStore s;
    s.setCols(3);
    s.setRows(8);
    s.setText(1, 0, QStringLiteral("page"));
    std::vector<int> made;
    auto alive = std::make_shared<int>(0);
    s.setRowSource(1, 6, [&made, alive](int row) {
        made.push_back(row);
        if (row == 4)
            throw std::runtime_error("unreadable");
        return QStringList{QStringLiteral("r%1").arg(row), QStringLiteral("c%1").arg(row), QStringLiteral("x"), QStringLiteral("beyond")};
    });
    EXPECT_EQ(s.rowsToMake(), 6);
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(s.text(0, 0), QString());
    EXPECT_EQ(s.text(3, 1), QStringLiteral("c2"));
    EXPECT_EQ(s.text(3, 0), QStringLiteral("r2"));
    EXPECT_EQ(made, std::vector<int>{2});
    s.setText(2, 2, QStringLiteral("written"));  // made first, then this cell replaced
    EXPECT_EQ(s.text(2, 0), QStringLiteral("r1"));
    EXPECT_EQ(s.text(2, 2), QStringLiteral("written"));
    QStringList whole{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    s.setRowTexts(6, 0, whole.constData(), 3);  // row 5 of the source: made, then written over
    EXPECT_EQ(s.text(6, 1), QStringLiteral("b"));
    // Row 1 (source 0) goes to the end, row 7 (no source) to the front of the rows moved.
    s.reorderRows(1, {7, 2, 3, 4, 5, 6, 1});
    s.insertRow(2, QStringLiteral("new\trow"));
    EXPECT_EQ(s.text(1, 0), QString());
    EXPECT_EQ(s.text(2, 0), QStringLiteral("new"));
    EXPECT_EQ(s.text(8, 0), QStringLiteral("r0"));
    EXPECT_EQ(s.text(8, 1), QStringLiteral("c0"));
    s.removeRow(4);  // source 2, made before
    EXPECT_EQ(s.text(5, 0), QString()) << "the source row that failed is empty";
    EXPECT_EQ(alive.use_count(), 2) << "source 3 is still to make";
    EXPECT_EQ(s.text(4, 2), QStringLiteral("x"));
    EXPECT_EQ(s.rowsToMake(), 0);
    EXPECT_EQ(made, (std::vector<int>{2, 1, 5, 0, 4, 3}));
    EXPECT_EQ(alive.use_count(), 1);
    // Every row made before the columns change.
    s.setRowSource(1, 2, [](int row) { return QStringList{QStringLiteral("again%1").arg(row)}; });
    s.setCols(2);
    EXPECT_EQ(s.rowsToMake(), 0);
    EXPECT_EQ(s.text(2, 0), QStringLiteral("again1"));
    EXPECT_EQ(s.text(2, 1), QString());
}

// A column read row after row makes, in the rows still to be made, only its own cells,
// each once, with the texts the rows would have; the rows' own texts come first once
// made or written; the cells follow sorted rows; a failing cell stays empty; a change of
// the rows' slots drops the cells made alone, which are then made again; without a cell
// source the rows are made whole.
TEST(FlexGridStore, AColumnReadRowAfterRowMakesOnlyItsCells)
{
    FlexGridStore s;
    s.setCols(3);
    s.setRows(7);
    auto texts = [](int row) {
        return QStringList{QStringLiteral("a%1").arg(row), QStringLiteral("b%1").arg(row), QStringLiteral("c%1").arg(row)};
    };
    std::vector<int> rows, cells;
    auto alive = std::make_shared<int>(0);
    s.setRowSource(
        1, 6,
        [&](int row) {
            rows.push_back(row);
            return texts(row);
        },
        [&, alive](int row, int col) {
            cells.push_back(row * 10 + col);
            if (row == 3)
                throw std::runtime_error("unreadable");
            return texts(row)[col];
        });
    s.readColumn(1);
    EXPECT_EQ(s.text(1, 1), QStringLiteral("b0"));
    EXPECT_EQ(s.text(1, 1), QStringLiteral("b0"));
    EXPECT_EQ(s.text(4, 1), QString()) << "its cell failed";
    EXPECT_EQ(cells, (std::vector<int>{1, 31}));
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(s.rowsToMake(), 6);
    // Another column of the row makes the row whole; its own texts then come first.
    EXPECT_EQ(s.text(2, 0), QStringLiteral("a1"));
    EXPECT_EQ(s.text(2, 1), QStringLiteral("b1"));
    s.setText(3, 1, QStringLiteral("written"));
    EXPECT_EQ(s.text(3, 1), QStringLiteral("written"));
    EXPECT_EQ(rows, (std::vector<int>{1, 2}));
    // The cells made alone go with their rows.
    s.reorderRows(1, {6, 5, 4, 3, 2, 1});
    EXPECT_EQ(s.text(6, 1), QStringLiteral("b0"));
    EXPECT_EQ(s.text(1, 1), QStringLiteral("b5"));
    EXPECT_EQ(cells, (std::vector<int>{1, 31, 51}));
    // Rows inserted: the cells made alone are dropped, the rows are then made whole.
    s.insertRow(1, QStringLiteral("new"));
    EXPECT_EQ(s.text(7, 1), QStringLiteral("b0"));
    EXPECT_EQ(s.text(4, 1), QStringLiteral("b3")) << "the row of the failed cell, made whole";
    EXPECT_EQ(s.text(5, 1), QStringLiteral("written"));
    EXPECT_EQ(cells.size(), 3u);
    for (int r = 1; r < s.rows(); ++r)
        s.text(r, 0);
    EXPECT_EQ(s.rowsToMake(), 0);
    EXPECT_EQ(alive.use_count(), 1) << "both sources go once every row is made";
    // No cell source: the column's rows are made whole.
    rows.clear();
    s.setRowSource(1, 2, [&](int row) {
        rows.push_back(row);
        return texts(row);
    });
    s.readColumn(1);
    EXPECT_EQ(s.text(2, 1), QStringLiteral("b1"));
    EXPECT_EQ(s.text(2, 2), QStringLiteral("c1"));
    EXPECT_EQ(rows, std::vector<int>{1});
}

// The cells made alone share blocks of characters: each reads as made, ends in a zero,
// outlives the column's cells, and a change to one changes no other.
TEST(FlexGridStore, CellsMadeAloneStayTheirOwnTexts)
{
    const int n = 5000;
    auto made = [](int row) {
        if (row % 1000 == 7)
            return row % 2 ? QString() : QStringLiteral("");
        return row % 1000 == 9 ? QString(300, QLatin1Char('m')) : QStringLiteral("Č%1").arg(row);
    };
    FlexGridStore s;
    s.setCols(1);
    s.setRows(1 + n);
    auto source = [&] { s.setRowSource(1, n, [&](int row) { return QStringList{made(row)}; }, [&](int row, int) { return made(row); }); };
    source();
    s.readColumn(0);
    std::vector<QString> kept;
    for (int r = 1; r <= n; ++r) {
        const QString &t = s.text(r, 0);
        ASSERT_EQ(t, made(r - 1)) << r;
        ASSERT_EQ(t.isNull(), made(r - 1).isNull()) << r;
        ASSERT_EQ(t.utf16()[t.size()], 0) << r;
        kept.push_back(t);
    }
    source();  // the cells made alone go
    EXPECT_EQ(s.text(2, 0), made(1));
    kept[0] += QStringLiteral("++");
    kept[1].prepend(QLatin1Char('<'));
    kept[2][0] = QLatin1Char('X');
    EXPECT_EQ(kept[0], QStringLiteral("Č0++"));
    EXPECT_EQ(kept[1], QStringLiteral("<Č1"));
    EXPECT_EQ(kept[2], QStringLiteral("X2"));
    for (int i = 3; i < n; ++i)
        ASSERT_EQ(kept[size_t(i)], made(i)) << i;
    // The last holder of a block changes it in place.
    QString last = kept.back();
    kept.clear();
    last.append(QString(20000, QLatin1Char('z')));
    EXPECT_EQ(last.left(5), QStringLiteral("Č4999"));
    EXPECT_EQ(last.size(), 5 + 20000);
}

// Sorts move rows by their numbers only: whatever follows (rows added, inserted,
// removed or cut, columns changed, cells and formats written) finds each row's texts
// and formats where a plain table of rows has them.
TEST(FlexGridStore, SortedRowsKeepTheirCellsThroughEveryLaterChange)
{
    struct Cell {
        QString text;
        bool bold = false;
    };
    std::vector<std::vector<Cell>> model;
    FlexGridStore s;
    int cols = 3;
    s.setCols(cols);
    auto addRows = [&](int n) {
        const int from = s.rows();
        s.setRows(from + n);
        for (int r = from; r < from + n; ++r) {
            model.push_back(std::vector<Cell>(size_t(cols)));
            for (int c = 0; c < cols; ++c) {
                const QString t = QStringLiteral("%1:%2").arg(r + 100 * int(model.size())).arg(c);
                s.setText(r, c, t);
                model.back()[size_t(c)].text = t;
            }
        }
    };
    std::mt19937 rnd(7);
    auto check = [&](int step) {
        ASSERT_EQ(s.rows(), int(model.size())) << step;
        for (int r = 0; r < s.rows(); ++r)
            for (int c = 0; c < cols; ++c) {
                ASSERT_EQ(s.text(r, c), model[size_t(r)][size_t(c)].text) << "step " << step << " cell " << r << "," << c;
                ASSERT_EQ(s.format(r, c).bold, model[size_t(r)][size_t(c)].bold) << "step " << step << " cell " << r << "," << c;
            }
    };
    addRows(12);
    for (int step = 0; step < 300; ++step) {
        const int n = s.rows();
        switch (rnd() % 8) {
        case 0: case 1: { // a sort of the rows from 1 on
            if (n < 3)
                break;
            std::vector<int> from(size_t(n - 1));
            std::iota(from.begin(), from.end(), 1);
            std::shuffle(from.begin(), from.end(), rnd);
            s.reorderRows(1, from);
            std::vector<std::vector<Cell>> moved(model.begin(), model.begin() + 1);
            for (int f : from)
                moved.push_back(model[size_t(f)]);
            model = std::move(moved);
            break;
        }
        case 2: addRows(1 + int(rnd() % 3)); break;
        case 3: { // a row inserted
            const int r = int(rnd() % unsigned(n + 1));
            s.insertRow(r, QStringLiteral("i%1\tj").arg(step));
            std::vector<Cell> row(static_cast<size_t>(cols));
            row[0].text = QStringLiteral("i%1").arg(step);
            if (cols > 1)
                row[1].text = QStringLiteral("j");
            model.insert(model.begin() + r, row);
            break;
        }
        case 4: if (n > 1) { // a row removed
            const int r = int(rnd() % unsigned(n));
            s.removeRow(r);
            model.erase(model.begin() + r);
            }
            break;
        case 5: if (n > 4) { // rows cut
            const int keep = n - 1 - int(rnd() % 3);
            s.setRows(keep);
            model.resize(size_t(keep));
            }
            break;
        case 6: if (n > 0) { // a cell written and made bold
            const int r = int(rnd() % unsigned(n)), c = int(rnd() % unsigned(cols));
            s.setText(r, c, QStringLiteral("w%1").arg(step));
            s.editFormat(r, c, [](CellFormat &f) { f.bold = true; });
            model[size_t(r)][size_t(c)] = {QStringLiteral("w%1").arg(step), true};
            }
            break;
        case 7: { // the columns changed
            cols = 2 + int(rnd() % 3);
            s.setCols(cols);
            for (auto &row : model)
                row.resize(size_t(cols));
            break;
        }
        }
        check(step);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}
