#pragma once

// The FlexGrid's own model: cell texts, sparse cell formats, row heights and column
// widths. Kept apart from the widget so that hiding rows costs one tree update each (no
// per-row view sections). A long list's rows come from a row source: a row's texts are
// made when one of its cells is first read (painted, read, sorted, summed, searched,
// exported) and kept; a text written to a cell replaces the one made. Sizes are kept in
// twips exactly as written; pixel sums for drawing and hit tests live in prefix-sum
// trees. The user-interface thread's alone.

#include <QColor>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform::forms {

// Sums of a sequence of non-negative sizes with O(log n) update, prefix and search
// (a Fenwick tree). Insertions and removals in the middle mark it for a rebuild on
// the next query.
class PrefixSums {
public:
    void assign(std::vector<int> values);
    int size() const { return int(values_.size()); }
    int value(int i) const { return values_[size_t(i)]; }
    void set(int i, int v);
    void push_back(int v);
    void insert(int i, int v);
    void erase(int i);
    void resize(int n, int v);
    void fill(int v);
    // Sum of the first i values.
    long long prefix(int i) const;
    long long total() const { return prefix(size()); }
    // The index whose span holds the offset y (prefix(i) <= y < prefix(i+1)), or
    // size() when y lies beyond the end; zero-sized entries are never returned.
    int find(long long y) const;

private:
    void rebuild() const;
    std::vector<int> values_;
    mutable std::vector<long long> tree_;  // 1-based
    mutable bool dirty_ = true;
};

// A cell's format; the default (all unset) format has index 0.
struct CellFormat {
    QRgb back = 0;
    QRgb fore = 0;
    int picture = -1;       // index into the store's pictures
    std::int8_t align = -1; // -1: the column's alignment
    std::int8_t pictureAlign = 1; // left, centred vertically
    bool hasBack = false;
    bool hasFore = false;
    bool bold = false;
    bool italic = false;
    bool operator==(const CellFormat &o) const = default;
};
size_t qHash(const CellFormat &f, size_t seed = 0) noexcept;

class FlexGridStore {
public:
    static constexpr int kDefaultRowHeight = 240;  // twips: 16 pixels
    static constexpr int kDefaultColWidth = 960;   // twips: 64 pixels

    FlexGridStore();

    // The texts of a row of the source (from 0), as many as the grid has columns; more
    // are dropped. It may throw: the row's cells then stay empty.
    using RowSource = std::function<QStringList(int sourceRow)>;
    // The text of one cell of the source (its row from 0, the grid's column), by the same
    // rule as the row's texts; it may throw: the cell then stays empty.
    using CellSource = std::function<QString(int sourceRow, int col)>;
    // Rows first .. first + count - 1 become the source's rows 0 .. count - 1, their
    // texts made when first read; what they held goes. With a cell source a column read
    // row after row (readColumn) makes only its own cells.
    void setRowSource(int first, int count, RowSource source, CellSource cell = {});
    // Rows whose texts are still to be made.
    int rowsToMake() const { return toMake_; }
    // Column c is about to be read row after row (sorted, summed, searched): in the rows
    // still to be made its cells are made alone, each when first read, not with their
    // whole rows. Nothing without a cell source.
    void readColumn(int c) const;
    // A cell's text as text() gives it, a cell still to be made made for the look alone
    // and not kept: a look at one column of every row (the type-ahead) costs the cells'
    // texts and not their keeping as well.
    QString peekText(int r, int c) const
    {
        if (toMake_ > 0 && source_[size_t(r)] >= 0 && cellSource_) {
            if (size_t(c) < columns_.size() && !columns_[size_t(c)].made.empty() && columns_[size_t(c)].made[slot(r)])
                return columns_[size_t(c)].text[slot(r)];
            return cellFromSource(r, c);
        }
        return text(r, c);
    }

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    void setRows(int n);
    void setCols(int n);

    const QString &text(int r, int c) const
    {
        if (toMake_ > 0 && source_[size_t(r)] >= 0) {
            if (size_t(c) < columns_.size() && !columns_[size_t(c)].made.empty())
                return columnText(r, c);
            makeRow(r);
        }
        const QList<QString> &row = text_[slot(r)];
        return row.isEmpty() ? noText() : row.constData()[c];
    }
    void setText(int r, int c, const QString &s)
    {
        made(r);
        textsOf(r)[c] = s;
    }
    // Cells of one row from column c on; texts beyond the last column are dropped.
    void setRowTexts(int r, int c, const QString *texts, int count);
    void moveRowTexts(int r, int c, QString *texts, int count);
    // Inserts a row at r (rows() appends) with the tab-separated texts.
    void insertRow(int r, const QString &tabbedText);
    void removeRow(int r);
    // Puts the rows from `first` on into a new order: the row at first + i becomes the
    // one that was at from[i]. Texts, formats, heights and merge flags go with their rows.
    void reorderRows(int first, const std::vector<int> &from);
    // Empties every text and format; sizes stay.
    void clearContents();

    // ---- formats
    const CellFormat &format(int r, int c) const;
    template <typename F> void editFormat(int r, int c, F &&edit)
    {
        CellFormat f = format(r, c);
        edit(f);
        setFormat(r, c, f);
    }
    // The same edit over the block of cells: the cells of a block mostly share their
    // format, so each run of one format is edited and looked up once.
    template <typename F> void editFormats(int r1, int c1, int r2, int c2, F &&edit)
    {
        std::uint32_t from = 0, to = 0;
        auto editedOf = [&](std::uint32_t i) {
            CellFormat f = formats_[i];
            edit(f);
            to = intern(f);
            from = i;
        };
        editedOf(fmt_.empty() ? 0 : fmt_[idx(r1, c1)]);
        // Every cell still has the default format, which the edit leaves as it is.
        if (fmt_.empty() && to == 0)
            return;
        // A row's cells lie side by side: each row's run is gone through straight.
        for (int r = r1; r <= r2; ++r) {
            std::uint32_t *cell = formatsOfRow(r) + c1;
            for (std::uint32_t *end = cell + (c2 - c1 + 1); cell != end; ++cell) {
                if (*cell != from)
                    editedOf(*cell);
                *cell = to;
            }
        }
    }
    int addPicture(const QPixmap &p);
    const QPixmap &picture(int i) const { return pictures_[size_t(i)]; }

    // ---- rows (twips as written; -1 = the default height)
    int rowHeight(int r) const;
    void setRowHeight(int r, int twips);
    int rowHeightMin() const { return rowHeightMin_; }
    void setRowHeightMin(int twips);
    int rowPixels(int r) const { return rowPx_.value(r); }
    const PrefixSums &rowSums() const { return rowPx_; }
    bool mergeRow(int r) const { return mergeRow_[size_t(r)] != 0; }
    void setMergeRow(int r, bool on) { mergeRow_[size_t(r)] = on; }

    // ---- columns
    int colWidth(int c) const { return colTwips_[size_t(c)] < 0 ? kDefaultColWidth : colTwips_[size_t(c)]; }
    void setColWidth(int c, int twips);
    int colPixels(int c) const { return colPx_.value(c); }
    const PrefixSums &colSums() const { return colPx_; }
    int colAlignment(int c) const { return colAlign_[size_t(c)]; }
    void setColAlignment(int c, int a) { colAlign_[size_t(c)] = std::int8_t(a); }
    bool mergeCol(int c) const { return mergeCol_[size_t(c)] != 0; }
    void setMergeCol(int c, bool on) { mergeCol_[size_t(c)] = on; }

private:
    size_t slot(int r) const { return size_t(place_.empty() ? r : place_[size_t(r)]); }
    size_t idx(int r, int c) const { return slot(r) * size_t(cols_) + size_t(c); }
    // The row's texts, made room for when it has none yet.
    QString *textsOf(int r) const;
    static const QString &noText();
    // The kept rows put back in the rows' order: before a change of the grid's shape.
    void settle();
    // The row's texts made now where they are still to be made.
    void made(int r) const
    {
        if (toMake_ > 0 && source_[size_t(r)] >= 0)
            makeRow(r);
    }
    void makeRow(int r) const;
    // The cell of a row still to be made, from a column read row after row.
    const QString &columnText(int r, int c) const;
    // Row r's cell c from the cell source; empty where it cannot be read.
    QString cellFromSource(int r, int c) const;
    // The cells made alone go: each can be made again from the source. By slot, so a
    // change of the rows' slots drops them.
    void dropColumns() const { columns_.clear(); }
    void makeAll() const;
    // The source and its values go once every row of it is made or gone.
    void dropSourceWhenMade() const;
    void setFormat(int r, int c, const CellFormat &f);
    int rowPixelsFor(int twips) const;

    int rows_ = 0;
    int cols_ = 0;
    // By slot: the row's texts, as many as the grid has columns; none (null) until a cell
    // of the row is written or made, so a long list whose texts are still to be made
    // costs a pointer a row, not a string a cell.
    mutable std::vector<QList<QString>> text_;
    // By row: the slot of text_ and the row of fmt_ that hold its cells; empty while each
    // row holds its own. A sort moves these numbers, not every cell of a long list.
    std::vector<std::int32_t> place_;
    // By row: its row of the source while its texts are still to be made, else -1; empty
    // while no row has a source.
    mutable std::vector<std::int32_t> source_;
    mutable int toMake_ = 0;
    mutable RowSource rowSource_;
    mutable CellSource cellSource_;
    // By column: the cells made alone of a column read row after row, by slot, for rows
    // still to be made (a made row's own texts come first); empty for other columns.
    struct ColumnTexts {
        std::vector<QString> text;
        std::vector<char> made;
        // The short texts made, one after another: a long column costs an allocation a
        // block, not one a cell.
        QString block;
    };
    // The text as a string over characters of the block, which it shares as a copy
    // would; a long, empty or shared one as it is.
    static QString keptInBlock(QString &block, QString text);
    mutable std::vector<ColumnTexts> columns_;
    std::vector<std::uint32_t> fmt_;   // empty until a cell gets a format
    // The number of the format, added when new; the cell given that number.
    std::uint32_t intern(const CellFormat &f);
    void setFormatIndex(int r, int c, std::uint32_t i);
    // The formats of the row's cells, made room for when no cell has a format yet.
    std::uint32_t *formatsOfRow(int r);
    std::vector<CellFormat> formats_;  // [0] is the default
    QHash<CellFormat, std::uint32_t> formatIndex_;
    std::vector<QPixmap> pictures_;

    std::vector<int> rowTwips_;        // -1 = default
    std::vector<char> mergeRow_;
    PrefixSums rowPx_;
    int rowHeightMin_ = 0;

    std::vector<int> colTwips_;        // -1 = default
    std::vector<std::int8_t> colAlign_;
    std::vector<char> mergeCol_;
    PrefixSums colPx_;
};

} // namespace platform::forms
