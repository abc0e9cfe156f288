#include "platform/forms/flexgrid.h"

#include "platform/core/vberror.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QStyle>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <numeric>

namespace platform::forms {

namespace {

void raiseEvent(const std::function<void()> &f)
{
    if (f)
        f();
}

// General alignment: numbers right, anything else left.
bool looksNumeric(const QString &s)
{
    bool digit = false;
    int i = 0;
    const int n = int(s.size());
    while (i < n && s[i].isSpace())
        ++i;
    if (i < n && (s[i] == u'-' || s[i] == u'+'))
        ++i;
    bool sep = false;
    for (; i < n; ++i) {
        const QChar ch = s[i];
        if (ch.isDigit()) {
            digit = true;
        } else if ((ch == u',' || ch == u'.') && !sep) {
            sep = true;
        } else if (ch == u' ' || ch == QChar(0xA0)) {
            if (!digit)
                return false;
        } else {
            return false;
        }
    }
    return digit;
}

Qt::Alignment qtAlignment(int a, const QString &text)
{
    if (a == flexAlignGeneral || a < 0 || a > 9)
        return (looksNumeric(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    static const Qt::Alignment h[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment v[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return h[a / 3] | v[a % 3];
}

QColor orDefault(const QColor &c, const QColor &fallback) { return c.isValid() ? c : fallback; }

} // namespace

// ---- the painting widget ------------------------------------------------------------------

class FlexGridView : public QAbstractScrollArea {
public:
    explicit FlexGridView(FlexGrid &grid) : grid_(&grid)
    {
        setFocusPolicy(Qt::StrongFocus);
        viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
        viewport()->setMouseTracking(true);
        setFrameShape(QFrame::StyledPanel);
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { if (grid_) grid_->scrolled(); });
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { if (grid_) grid_->scrolled(); });
        connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this,
                [this](int action) { if (grid_) grid_->horizontalAction(action); });
        connect(horizontalScrollBar(), &QScrollBar::sliderReleased, this,
                [this] { if (grid_) grid_->horizontalReleased(); });
    }

    // The grid went before its widget: nothing more reaches it.
    void detach() { grid_ = nullptr; }

    bool updatePending = false;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    // A row or column in view: its index, where it starts and its size in pixels.
    struct Line { int index, pos, size; };
    struct InView {
        std::vector<Line> rows, cols;
        int fixedRows = 0, fixedCols = 0;  // how many of them are fixed
    };
    // The fixed rows and columns, then the scrolled ones that reach into the area.
    static InView linesInView(const FlexGrid &g, const QRect &area);
    // The last row and column (in view) that the merged cell at (i, j) covers.
    static std::pair<int, int> mergedExtent(const FlexGrid &g, const InView &v, int i, int j);
    static void drawGridLines(const FlexGrid &g, QPainter &p, const QRect &cell, bool isFixed);
    // The cell's picture; answers the text's rectangle, narrowed by a picture on the left.
    static QRect drawPicture(QPainter &p, const QRect &cell, QRect inner, const CellFormat &f, const QPixmap &pic);
    // Background and text colour: the fixed ones, the cell's own, then the selection's.
    static std::pair<QColor, QColor> cellColours(const FlexGrid &g, const CellFormat &f, bool isFixed, bool isSel,
                                                 const QColor &back, const QColor &fore);
    static void drawFocus(const FlexGrid &g, QPainter &p, const QRect &cell, const QColor &fg, bool isSel);

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        QAbstractScrollArea::resizeEvent(e);
        if (grid_)
            grid_->updateScrollRanges();
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        const int key = grid_ ? vbKeyCode(*e) : 0;
        switch (key) {
        case vbKeyLeft: case vbKeyRight: case vbKeyUp: case vbKeyDown:
        case vbKeyHome: case vbKeyEnd: case vbKeyPageUp: case vbKeyPageDown:
            grid_->navigate(key, vbShift(int(e->modifiers())));
            e->accept();
            return;
        default:
            QAbstractScrollArea::keyPressEvent(e);
        }
    }
    bool focusNextPrevChild(bool next) override
    {
        if (grid_ && grid_->TabBehavior() == flexTabCells && grid_->TabToCell(!next))
            return true;
        return QAbstractScrollArea::focusNextPrevChild(next);
    }
    void focusInEvent(QFocusEvent *e) override { QAbstractScrollArea::focusInEvent(e); viewport()->update(); }
    void focusOutEvent(QFocusEvent *e) override { QAbstractScrollArea::focusOutEvent(e); viewport()->update(); }
    bool viewportEvent(QEvent *e) override
    {
        if (!grid_)
            return QAbstractScrollArea::viewportEvent(e);
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto *m = static_cast<QMouseEvent *>(e);
            if (m->button() == Qt::LeftButton) {
                const QPoint p = m->position().toPoint();
                grid_->pressAt(p.x(), p.y(), vbShift(int(m->modifiers())), false);
                dragging_ = true;
            }
            return true;
        }
        case QEvent::MouseMove: {
            auto *m = static_cast<QMouseEvent *>(e);
            if (dragging_ && (m->buttons() & Qt::LeftButton)) {
                const QPoint p = m->position().toPoint();
                grid_->pressAt(p.x(), p.y(), vbShiftMask, true);
            }
            return true;
        }
        case QEvent::MouseButtonRelease:
            dragging_ = false;
            return true;
        default:
            return QAbstractScrollArea::viewportEvent(e);
        }
    }

private:
    FlexGrid *grid_;
    bool dragging_ = false;
};

// ---- FlexGrid -------------------------------------------------------------------------------

FlexGrid::FlexGrid(Container &parent, const QString &name, int index)
    : Control(parent, name, index)
{
    // The old grid's defaults: 2 x 2 with one fixed row and column.
    store_.setRows(2);
    store_.setCols(2);
    fixedRows_ = fixedCols_ = 1;
    row_ = col_ = rowSel_ = colSel_ = 1;
    topRow_ = leftCol_ = 1;
    mouseRow_ = mouseCol_ = 0;
    backColorFixed_ = QColor(0xd4, 0xd0, 0xc8);
    foreColorFixed_ = QColor(Qt::black);
    backColorSel_ = QColor(0x0a, 0x24, 0x6a);
    foreColorSel_ = QColor(Qt::white);
    backColorBkg_ = QColor(0x80, 0x80, 0x80);
    gridColor_ = QColor(0xc0, 0xc0, 0xc0);

    view_ = new FlexGridView(*this);
    attach(view_);
    bridge(view_->viewport());
}

FlexGrid::~FlexGrid()
{
    if (widget())
        view_->detach();
}

void FlexGrid::checkRow(int row, int error) const
{
    if (row < 0 || row >= Rows())
        throw VbError(error, error == 30009 ? QStringLiteral("Invalid Row value")
                                            : QStringLiteral("Subscript out of range"));
}

void FlexGrid::checkCol(int col, int error) const
{
    if (col < 0 || col >= Cols())
        throw VbError(error, error == 30010 ? QStringLiteral("Invalid Col value")
                                            : QStringLiteral("Subscript out of range"));
}

// ---- size and contents

void FlexGrid::setRows(int n)
{
    if (n < 0)
        throw VbError(30009, QStringLiteral("Invalid Row value"));
    if (n < fixedRows_)
        fixedRows_ = n;
    store_.setRows(n);
    clampCurrent();
    layoutChanged();
}

void FlexGrid::setCols(int n)
{
    if (n < 0)
        throw VbError(30010, QStringLiteral("Invalid Col value"));
    if (n < fixedCols_)
        fixedCols_ = n;
    store_.setCols(n);
    clampCurrent();
    layoutChanged();
}

void FlexGrid::setFixedRows(int n)
{
    if (n < 0 || n > Rows())
        throw VbError(30009, QStringLiteral("Invalid Row value"));
    // A grid not scrolled down keeps showing its first scrollable row.
    if (topRow_ <= fixedRows_)
        topRow_ = n;
    fixedRows_ = n;
    clampCurrent();
    layoutChanged();
}

void FlexGrid::setFixedCols(int n)
{
    if (n < 0 || n > Cols())
        throw VbError(30010, QStringLiteral("Invalid Col value"));
    // A grid not scrolled right keeps showing its first scrollable column: without
    // this, FixedCols 0 would leave column 0 scrolled out of view.
    if (leftCol_ <= fixedCols_)
        leftCol_ = n;
    fixedCols_ = n;
    clampCurrent();
    layoutChanged();
}

// Keeps the current cell, the selection and the scroll position inside the grid
// after a change of its size; this raises no events, as with the old grid.
void FlexGrid::clampCurrent()
{
    auto clampTo = [](int v, int lo, int hi) { return hi < lo ? std::max(hi, 0) : std::clamp(v, lo, hi); };
    row_ = clampTo(row_, fixedRows_, Rows() - 1);
    rowSel_ = clampTo(rowSel_, fixedRows_, Rows() - 1);
    col_ = clampTo(col_, fixedCols_, Cols() - 1);
    colSel_ = clampTo(colSel_, fixedCols_, Cols() - 1);
    topRow_ = clampTo(topRow_, fixedRows_, Rows() - 1);
    leftCol_ = clampTo(leftCol_, fixedCols_, Cols() - 1);
    mouseRow_ = clampTo(mouseRow_, 0, Rows() - 1);
    mouseCol_ = clampTo(mouseCol_, 0, Cols() - 1);
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    return store_.text(row, col);
}

void FlexGrid::setTextMatrix(int row, int col, const QString &text)
{
    checkRow(row);
    checkCol(col);
    store_.setText(row, col, text);
    contentChanged();
}

void FlexGrid::setRowTexts(int row, const QStringList &texts, int firstCol)
{
    checkRow(row);
    checkCol(firstCol);
    store_.setRowTexts(row, firstCol, texts.constData(), int(texts.size()));
    contentChanged();
}

void FlexGrid::setRowTexts(int row, QStringList &&texts, int firstCol)
{
    checkRow(row);
    checkCol(firstCol);
    store_.moveRowTexts(row, firstCol, texts.data(), int(texts.size()));
    contentChanged();
}

void FlexGrid::moveRowTexts(int row, QString *texts, int count)
{
    checkRow(row);
    checkCol(0);
    store_.moveRowTexts(row, 0, texts, count);
    contentChanged();
}

void FlexGrid::setRowSource(int firstRow, int count, FlexGridStore::RowSource cells, FlexGridStore::CellSource cell)
{
    if (count <= 0)
        return;
    checkRow(firstRow);
    checkRow(firstRow + count - 1);
    store_.setRowSource(firstRow, count, std::move(cells), std::move(cell));
    contentChanged();
}

void FlexGrid::AddItem(const QString &item, int index)
{
    if (index < 0)
        index = Rows();
    if (index > Rows())
        throw VbError(381, QStringLiteral("Subscript out of range"));
    store_.insertRow(index, item);
    layoutChanged();
}

void FlexGrid::RemoveItem(int index)
{
    checkRow(index);
    store_.removeRow(index);
    clampCurrent();
    layoutChanged();
}

void FlexGrid::SortRowsByText(int col, bool ascending)
{
    checkCol(col);
    const int first = fixedRows_;
    if (Rows() - first < 2)
        return;
    // Each row's text beside its number: the sort reads one array, not the texts through the rows.
    store_.readColumn(col);
    std::vector<std::pair<const QString *, int>> keyed(size_t(Rows() - first));
    for (int r = first; r < Rows(); ++r)
        keyed[size_t(r - first)] = {&store_.text(r, col), r};
    std::stable_sort(keyed.begin(), keyed.end(), [ascending](const auto &a, const auto &b) {
        const int c = QString::compare(*a.first, *b.first, Qt::CaseInsensitive);
        return ascending ? c < 0 : c > 0;
    });
    std::vector<int> order(keyed.size());
    for (size_t i = 0; i < keyed.size(); ++i)
        order[i] = keyed[i].second;
    store_.reorderRows(first, order);
    layoutChanged();
}

void FlexGrid::SortRowsBy(const std::function<bool(int, int)> &before)
{
    const int first = fixedRows_;
    if (Rows() - first < 2)
        return;
    std::vector<int> order(size_t(Rows() - first));
    std::iota(order.begin(), order.end(), first);
    std::stable_sort(order.begin(), order.end(), before);
    store_.reorderRows(first, order);
    layoutChanged();
}

std::vector<int> FlexGrid::SortRowsByKeys(const std::vector<double> &keys, bool ascending)
{
    const int first = fixedRows_;
    if (Rows() - first < 2)
        return Rows() > first ? std::vector<int>{first} : std::vector<int>{};
    if (int(keys.size()) < Rows())
        throw VbError(381, QStringLiteral("Subscript out of range"));
    // Key and row side by side: the sort reads one array, not the keys through the rows.
    std::vector<std::pair<double, int>> keyed(size_t(Rows() - first));
    for (int r = first; r < Rows(); ++r)
        keyed[size_t(r - first)] = {keys[size_t(r)], r};
    if (ascending)
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    else
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    std::vector<int> order(keyed.size());
    for (size_t i = 0; i < keyed.size(); ++i)
        order[i] = keyed[i].second;
    store_.reorderRows(first, order);
    layoutChanged();
    return order;
}

void FlexGrid::Clear()
{
    store_.clearContents();
    contentChanged();
}

// ---- rows and columns

int FlexGrid::ColWidth(int col) const
{
    checkCol(col);
    return store_.colWidth(col);
}

void FlexGrid::setColWidth(int col, int twips)
{
    checkCol(col);
    store_.setColWidth(col, twips);
    layoutChanged();
}

int FlexGrid::RowHeight(int row) const
{
    checkRow(row);
    return store_.rowHeight(row);
}

void FlexGrid::setRowHeight(int row, int twips)
{
    checkRow(row);
    store_.setRowHeight(row, twips);
    layoutChanged();
}

void FlexGrid::setRowHeightMin(int twips)
{
    store_.setRowHeightMin(twips);
    layoutChanged();
}

int FlexGrid::ColAlignment(int col) const
{
    checkCol(col);
    return store_.colAlignment(col);
}

void FlexGrid::setColAlignment(int col, int alignment)
{
    checkCol(col);
    store_.setColAlignment(col, alignment);
    contentChanged();
}

bool FlexGrid::RowIsVisible(int row) const
{
    checkRow(row);
    if (store_.rowPixels(row) == 0)
        return false;
    const int y = rowY(row);
    return y < view_->viewport()->height() && y + store_.rowPixels(row) > 0
           && (row < fixedRows_ || row >= topRow_);
}

bool FlexGrid::ColIsVisible(int col) const
{
    checkCol(col);
    if (store_.colPixels(col) == 0)
        return false;
    const int x = colX(col);
    return x < view_->viewport()->width() && x + store_.colPixels(col) > 0
           && (col < fixedCols_ || col >= leftCol_);
}

// ---- current cell and selection

void FlexGrid::changeSelection(int row, int col, int rowSel, int colSel, Via how)
{
    const bool cellMoves = row != row_ || col != col_;
    const bool selChanges = cellMoves || rowSel != rowSel_ || colSel != colSel_;
    if (cellMoves)
        raiseEvent(LeaveCell);
    row_ = row;
    col_ = col;
    rowSel_ = rowSel;
    colSel_ = colSel;
    if (how != Via::Code)
        ensureVisible(rowSel_, colSel_);
    if (cellMoves) {
        raiseEvent(RowColChange);
        raiseEvent(EnterCell);
    }
    if (selChanges) {
        raiseEvent(SelChange);
        repaint();
    }
}

void FlexGrid::setRow(int row)
{
    checkRow(row, 30009);
    changeSelection(row, col_, row, col_, Via::Code);
}

void FlexGrid::setCol(int col)
{
    checkCol(col, 30010);
    changeSelection(row_, col, row_, col, Via::Code);
}

void FlexGrid::setRowSel(int row)
{
    checkRow(row, 30009);
    changeSelection(row_, col_, row, colSel_, Via::Code);
}

void FlexGrid::setColSel(int col)
{
    checkCol(col, 30010);
    changeSelection(row_, col_, rowSel_, col, Via::Code);
}

FlexGrid::CellRange FlexGrid::selection() const
{
    CellRange r{std::min(row_, rowSel_), std::min(col_, colSel_), std::max(row_, rowSel_), std::max(col_, colSel_)};
    if (selectionMode_ == flexSelectionByRow) {
        r.col1 = std::min(fixedCols_, Cols() - 1);
        r.col2 = Cols() - 1;
    } else if (selectionMode_ == flexSelectionByColumn) {
        r.row1 = std::min(fixedRows_, Rows() - 1);
        r.row2 = Rows() - 1;
    }
    return r;
}

template <typename F> void FlexGrid::forTargetCells(F &&f)
{
    if (Rows() == 0 || Cols() == 0)
        throw VbError(381, QStringLiteral("Subscript out of range"));
    if (fillStyle_ != flexFillRepeat) {
        f(row_, col_);
        return;
    }
    const CellRange s = selection();
    for (int r = s.row1; r <= s.row2; ++r)
        for (int c = s.col1; c <= s.col2; ++c)
            f(r, c);
}

template <typename E> void FlexGrid::editTargetFormats(E &&edit)
{
    if (Rows() == 0 || Cols() == 0)
        throw VbError(381, QStringLiteral("Subscript out of range"));
    if (fillStyle_ != flexFillRepeat) {
        store_.editFormat(row_, col_, edit);
        return;
    }
    const CellRange s = selection();
    store_.editFormats(s.row1, s.col1, s.row2, s.col2, edit);
}

int FlexGrid::rowY(int row) const
{
    const PrefixSums &rs = store_.rowSums();
    if (row < fixedRows_)
        return int(rs.prefix(row));
    return int(rs.prefix(fixedRows_) + rs.prefix(row) - rs.prefix(topRow_));
}

int FlexGrid::colX(int col) const
{
    const PrefixSums &cs = store_.colSums();
    if (col < fixedCols_)
        return int(cs.prefix(col));
    return int(cs.prefix(fixedCols_) + cs.prefix(col) - cs.prefix(leftCol_));
}

// Relative to the grid's own left top corner, frame included, so that the grid's
// Left plus CellLeft is the cell's place in the grid's container.
int FlexGrid::CellLeft() const { return (view_->viewport()->x() + colX(col_)) * kTwipsPerPixel; }
int FlexGrid::VerticalScrollBarWidth()
{
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) * kTwipsPerPixel;
}

void FlexGrid::setScrollBars(int bars)
{
    view_->setHorizontalScrollBarPolicy(bars & flexScrollBarHorizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(bars & flexScrollBarVertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void FlexGrid::setBorderStyle(int style)
{
    view_->setFrameShape(style == flexBorderNone ? QFrame::NoFrame : QFrame::StyledPanel);
}

int FlexGrid::CellTop() const { return (view_->viewport()->y() + rowY(row_)) * kTwipsPerPixel; }
int FlexGrid::CellWidth() const { return Cols() ? store_.colPixels(col_) * kTwipsPerPixel : 0; }
int FlexGrid::CellHeight() const { return Rows() ? store_.rowPixels(row_) * kTwipsPerPixel : 0; }

// ---- cells

QString FlexGrid::Text() const
{
    checkRow(row_);
    checkCol(col_);
    return store_.text(row_, col_);
}

void FlexGrid::setText(const QString &text)
{
    forTargetCells([&](int r, int c) { store_.setText(r, c, text); });
    contentChanged();
}

QColor FlexGrid::CellBackColor() const
{
    checkRow(row_);
    checkCol(col_);
    const CellFormat &f = store_.format(row_, col_);
    return f.hasBack ? QColor::fromRgb(f.back) : QColor();
}

void FlexGrid::setCellBackColor(const QColor &c)
{
    editTargetFormats([&](CellFormat &f) {
        f.hasBack = c.isValid();
        f.back = c.isValid() ? c.rgb() : 0;
    });
    contentChanged();
}

QColor FlexGrid::CellForeColor() const
{
    checkRow(row_);
    checkCol(col_);
    const CellFormat &f = store_.format(row_, col_);
    return f.hasFore ? QColor::fromRgb(f.fore) : QColor();
}

void FlexGrid::setCellForeColor(const QColor &c)
{
    editTargetFormats([&](CellFormat &f) {
        f.hasFore = c.isValid();
        f.fore = c.isValid() ? c.rgb() : 0;
    });
    contentChanged();
}

bool FlexGrid::CellFontBold() const
{
    checkRow(row_);
    checkCol(col_);
    return store_.format(row_, col_).bold;
}

void FlexGrid::setCellFontBold(bool on)
{
    editTargetFormats([&](CellFormat &f) { f.bold = on; });
    contentChanged();
}

bool FlexGrid::CellFontItalic() const
{
    checkRow(row_);
    checkCol(col_);
    return store_.format(row_, col_).italic;
}

void FlexGrid::setCellFontItalic(bool on)
{
    editTargetFormats([&](CellFormat &f) { f.italic = on; });
    contentChanged();
}

int FlexGrid::CellAlignment() const
{
    checkRow(row_);
    checkCol(col_);
    return store_.format(row_, col_).align;
}

void FlexGrid::setCellAlignment(int alignment)
{
    const auto a = std::int8_t(alignment < 0 || alignment > 9 ? -1 : alignment);
    editTargetFormats([&](CellFormat &f) { f.align = a; });
    contentChanged();
}

QPixmap FlexGrid::CellPicture() const
{
    checkRow(row_);
    checkCol(col_);
    const CellFormat &f = store_.format(row_, col_);
    return f.picture < 0 ? QPixmap() : store_.picture(f.picture);
}

void FlexGrid::setCellPicture(const QPixmap &picture)
{
    const int i = picture.isNull() ? -1 : store_.addPicture(picture);
    editTargetFormats([&](CellFormat &f) { f.picture = i; });
    contentChanged();
}

int FlexGrid::CellPictureAlignment() const
{
    checkRow(row_);
    checkCol(col_);
    return store_.format(row_, col_).pictureAlign;
}

void FlexGrid::setCellPictureAlignment(int alignment)
{
    const auto a = std::int8_t(std::clamp(alignment, 0, int(flexPicAlignTile)));
    editTargetFormats([&](CellFormat &f) { f.pictureAlign = a; });
    contentChanged();
}

// ---- merging

// Neighbouring cells merge when their texts are equal and their column (for cells
// one above the other) or row (side by side) allows it; the restricting modes also
// ask that the cells to the left (above) merge. Hidden rows and columns are passed
// over, and a merge never crosses from the fixed cells into the others.
bool FlexGrid::mergesDown(int upper, int lower, int col) const
{
    if (!store_.mergeCol(col) || store_.text(upper, col) != store_.text(lower, col))
        return false;
    const bool restrict = mergeCells_ == flexMergeRestrictColumns || mergeCells_ == flexMergeRestrictAll;
    return !restrict || col == 0 || mergesDown(upper, lower, col - 1);
}

bool FlexGrid::mergesRight(int row, int left, int right) const
{
    if (!store_.mergeRow(row) || store_.text(row, left) != store_.text(row, right))
        return false;
    const bool restrict = mergeCells_ == flexMergeRestrictRows || mergeCells_ == flexMergeRestrictAll;
    return !restrict || row == 0 || mergesRight(row - 1, left, right);
}

FlexGrid::CellRange FlexGrid::MergedRange(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    CellRange m{row, col, row, col};
    if (mergeCells_ == flexMergeNever)
        return m;
    const int c0 = col < fixedCols_ ? 0 : fixedCols_, c1 = col < fixedCols_ ? fixedCols_ - 1 : Cols() - 1;
    auto nextCol = [&](int c, int step) {
        for (c += step; c >= c0 && c <= c1; c += step)
            if (store_.colPixels(c) > 0)
                return c;
        return -1;
    };
    for (int c; (c = nextCol(m.col1, -1)) >= 0 && mergesRight(row, c, m.col1);)
        m.col1 = c;
    for (int c; (c = nextCol(m.col2, 1)) >= 0 && mergesRight(row, m.col2, c);)
        m.col2 = c;
    if (m.col1 != m.col2)
        return m;
    const int r0 = row < fixedRows_ ? 0 : fixedRows_, r1 = row < fixedRows_ ? fixedRows_ - 1 : Rows() - 1;
    auto nextRow = [&](int r, int step) {
        for (r += step; r >= r0 && r <= r1; r += step)
            if (store_.rowPixels(r) > 0)
                return r;
        return -1;
    };
    for (int r; (r = nextRow(m.row1, -1)) >= 0 && mergesDown(r, m.row1, col);)
        m.row1 = r;
    for (int r; (r = nextRow(m.row2, 1)) >= 0 && mergesDown(m.row2, r, col);)
        m.row2 = r;
    return m;
}

// The translation walk offers the header row, cell by cell.
void FlexGrid::rewriteTexts(const TextRewriter &fn)
{
    Control::rewriteTexts(fn);
    if (Rows() == 0)
        return;
    for (int c = 0; c < Cols(); ++c) {
        TextItem t{Name(), Index(), Tag(), TextRole::Header, c, store_.text(0, c)};
        fn(t);
        if (t.text != store_.text(0, c))
            setTextMatrix(0, c, t.text);
    }
}

// ---- behaviour and look

void FlexGrid::setWordWrap(bool on) { wordWrap_ = on; repaint(); }
void FlexGrid::setFocusRect(int v) { focusRect_ = v; repaint(); }
void FlexGrid::setSelectionMode(int v) { selectionMode_ = v; repaint(); }
void FlexGrid::setMergeCells(int v) { mergeCells_ = v; repaint(); }

bool FlexGrid::MergeCol(int col) const
{
    checkCol(col);
    return store_.mergeCol(col);
}

void FlexGrid::setMergeCol(int col, bool on)
{
    checkCol(col);
    store_.setMergeCol(col, on);
    repaint();
}

void FlexGrid::setMergeRow(int row, bool on)
{
    checkRow(row);
    store_.setMergeRow(row, on);
    repaint();
}

void FlexGrid::setRedraw(bool on)
{
    if (on == redraw_)
        return;
    redraw_ = on;
    if (on) {
        syncLayout();
        repaint();
    }
}

void FlexGrid::setBackColorSel(const QColor &c) { backColorSel_ = c; repaint(); }

// ---- drawing and scrolling

void FlexGrid::repaint()
{
    if (!redraw_ || !view_ || view_->updatePending)
        return;
    view_->updatePending = true;
    view_->viewport()->update();
}

void FlexGrid::contentChanged() { repaint(); }

// Sizes changed: the scroll ranges follow once, when the event loop comes back, or
// sooner when code scrolls.
void FlexGrid::layoutChanged()
{
    layoutDirty_ = true;
    if (redraw_ && view_ && !layoutQueued_) {
        layoutQueued_ = true;
        QMetaObject::invokeMethod(view_, [this] {
            layoutQueued_ = false;
            syncLayout();
        }, Qt::QueuedConnection);
    }
    repaint();
}

void FlexGrid::syncLayout()
{
    if (layoutDirty_)
        updateScrollRanges();
}

// The largest scroll offset (pixels past the fixed part) that still fills the
// window: the top of the first row of the last page, and never past the top of the
// last shown row, the last place the grid can stand when that row is higher than the view.
long long FlexGrid::maxTopOffset(const PrefixSums &sums, int fixed, int available) const
{
    const long long base = sums.prefix(fixed);
    const long long total = sums.total();
    const long long y0 = total - std::max(available, 0);
    if (y0 <= base)
        return 0;
    const int i = sums.find(y0);
    const long long top = sums.prefix(i) == y0 ? y0 : sums.prefix(i + 1);
    const long long last = sums.prefix(sums.find(total - 1));
    return std::max(0LL, std::min(top, last) - base);
}

void FlexGrid::updateScrollRanges()
{
    layoutDirty_ = false;
    if (!view_)
        return;
    inScrollUpdate_ = true;
    const PrefixSums &rs = store_.rowSums();
    const PrefixSums &cs = store_.colSums();
    const int fixedH = int(rs.prefix(fixedRows_));
    const int fixedW = int(cs.prefix(fixedCols_));
    // Twice: a scroll bar that appears narrows the room for the other.
    for (int pass = 0; pass < 2; ++pass) {
        const QSize vp = view_->viewport()->size();
        const long long maxV = maxTopOffset(rs, fixedRows_, vp.height() - fixedH);
        const long long maxH = maxTopOffset(cs, fixedCols_, vp.width() - fixedW);
        QScrollBar *v = view_->verticalScrollBar();
        QScrollBar *h = view_->horizontalScrollBar();
        v->setRange(0, int(std::min<long long>(maxV, INT_MAX)));
        v->setPageStep(std::max(1, vp.height() - fixedH));
        // One line of the wheel or the arrows: a default row.
        v->setSingleStep(std::max(1, twipsToPixels(std::max(FlexGridStore::kDefaultRowHeight, RowHeightMin()))));
        h->setRange(0, int(std::min<long long>(maxH, INT_MAX)));
        h->setPageStep(std::max(1, vp.width() - fixedW));
        h->setSingleStep(std::max(1, twipsToPixels(FlexGridStore::kDefaultColWidth) / 4));
    }
    // Keep the top row where it was when it still fits.
    const long long wantV = rs.prefix(topRow_) - rs.prefix(fixedRows_);
    const long long wantH = cs.prefix(leftCol_) - cs.prefix(fixedCols_);
    view_->verticalScrollBar()->setValue(int(std::clamp<long long>(wantV, 0, view_->verticalScrollBar()->maximum())));
    view_->horizontalScrollBar()->setValue(int(std::clamp<long long>(wantH, 0, view_->horizontalScrollBar()->maximum())));
    inScrollUpdate_ = false;
    scrolled();
}

// The scroll bars moved (user, code or range change): the first scrollable row and
// column follow, snapped to whole cells.
void FlexGrid::scrolled()
{
    if (inScrollUpdate_ || !view_)
        return;
    const PrefixSums &rs = store_.rowSums();
    const PrefixSums &cs = store_.colSums();
    int top = fixedRows_;
    if (Rows() > fixedRows_) {
        top = rs.find(rs.prefix(fixedRows_) + view_->verticalScrollBar()->value());
        top = std::clamp(top, fixedRows_, Rows() - 1);
    }
    int left = fixedCols_;
    if (Cols() > fixedCols_) {
        left = cs.find(cs.prefix(fixedCols_) + view_->horizontalScrollBar()->value());
        left = std::clamp(left, fixedCols_, Cols() - 1);
    }
    if (top == topRow_ && left == leftCol_)
        return;
    topRow_ = top;
    leftCol_ = left;
    repaint();
    raiseEvent(Scroll);
}

// The grid moves by whole columns, so an arrow of the horizontal bar moves it one column
// whatever its width (a step of pixels inside a wide column moved nothing), and the thumb
// is put where the view is after an arrow, a page or a drag. The wheel keeps its step.
void FlexGrid::horizontalAction(int action)
{
    if (!view_ || Cols() <= fixedCols_)
        return;
    QScrollBar *h = view_->horizontalScrollBar();
    int col = leftCol_;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
    case QAbstractSlider::SliderSingleStepSub:
        col = nextVisibleCol(leftCol_, action == QAbstractSlider::SliderSingleStepAdd ? 1 : -1);
        if (col < 0)
            col = leftCol_;
        break;
    case QAbstractSlider::SliderPageStepAdd:
    case QAbstractSlider::SliderPageStepSub: {
        const PrefixSums &cs = store_.colSums();
        col = std::clamp(cs.find(cs.prefix(fixedCols_) + h->sliderPosition()), fixedCols_, Cols() - 1);
        // A page inside a left column wider than the view lands in it again: it moves one
        // shown column at least.
        const int step = action == QAbstractSlider::SliderPageStepAdd ? 1 : -1;
        if ((col - leftCol_) * step <= 0) {
            const int next = nextVisibleCol(leftCol_, step);
            col = next < 0 ? leftCol_ : next;
        }
        break;
    }
    default:
        return;
    }
    h->setSliderPosition(horizontalOffset(col));
}

void FlexGrid::horizontalReleased()
{
    if (view_ && Cols() > fixedCols_)
        view_->horizontalScrollBar()->setValue(horizontalOffset(leftCol_));
}

// Where the horizontal thumb stands with the column first after the fixed ones.
int FlexGrid::horizontalOffset(int col) const
{
    const PrefixSums &cs = store_.colSums();
    return int(std::clamp<long long>(cs.prefix(col) - cs.prefix(fixedCols_), 0,
                                     view_->horizontalScrollBar()->maximum()));
}

void FlexGrid::setTopRow(int row)
{
    checkRow(row, 30009);
    syncLayout();
    row = std::max(row, fixedRows_);
    const PrefixSums &rs = store_.rowSums();
    QScrollBar *v = view_->verticalScrollBar();
    v->setValue(int(std::clamp<long long>(rs.prefix(row) - rs.prefix(fixedRows_), 0, v->maximum())));
}

void FlexGrid::setLeftCol(int col)
{
    checkCol(col, 30010);
    syncLayout();
    view_->horizontalScrollBar()->setValue(horizontalOffset(std::max(col, fixedCols_)));
}

void FlexGrid::ensureVisible(int row, int col)
{
    syncLayout();
    const QSize vp = view_->viewport()->size();
    const PrefixSums &rs = store_.rowSums();
    const PrefixSums &cs = store_.colSums();
    if (row >= fixedRows_ && row < Rows()) {
        const long long room = vp.height() - rs.prefix(fixedRows_);
        const long long top = rs.prefix(row) - rs.prefix(fixedRows_);
        const long long bottom = top + rs.value(row);
        QScrollBar *v = view_->verticalScrollBar();
        const long long cur = rs.prefix(topRow_) - rs.prefix(fixedRows_);
        if (top < cur) {
            v->setValue(int(top));
        } else if (bottom > cur + room) {
            // The first row whose top makes this row's bottom fit.
            const int first = rs.find(rs.prefix(fixedRows_) + std::max(0LL, bottom - room));
            long long t = rs.prefix(first) - rs.prefix(fixedRows_);
            if (t < bottom - room)
                t = rs.prefix(first + 1) - rs.prefix(fixedRows_);
            v->setValue(int(std::min(t, top)));
        }
    }
    if (col >= fixedCols_ && col < Cols()) {
        const long long room = vp.width() - cs.prefix(fixedCols_);
        const long long left = cs.prefix(col) - cs.prefix(fixedCols_);
        const long long right = left + cs.value(col);
        QScrollBar *h = view_->horizontalScrollBar();
        const long long cur = cs.prefix(leftCol_) - cs.prefix(fixedCols_);
        if (left < cur) {
            h->setValue(int(left));
        } else if (right > cur + room) {
            const int first = cs.find(cs.prefix(fixedCols_) + std::max(0LL, right - room));
            long long t = cs.prefix(first) - cs.prefix(fixedCols_);
            if (t < right - room)
                t = cs.prefix(first + 1) - cs.prefix(fixedCols_);
            h->setValue(int(std::min(t, left)));
        }
    }
}

// ---- keyboard and mouse

int FlexGrid::nextVisibleRow(int from, int step) const
{
    for (int r = from + step; r >= fixedRows_ && r < Rows(); r += step)
        if (store_.rowPixels(r) > 0)
            return r;
    return -1;
}

int FlexGrid::nextVisibleCol(int from, int step) const
{
    for (int c = from + step; c >= fixedCols_ && c < Cols(); c += step)
        if (store_.colPixels(c) > 0)
            return c;
    return -1;
}

bool FlexGrid::TabToCell(bool back)
{
    if (Rows() <= fixedRows_ || Cols() <= fixedCols_)
        return false;
    const int step = back ? -1 : 1;
    int r = row_;
    int c = nextVisibleCol(col_, step);
    if (c < 0) {
        r = nextVisibleRow(row_, step);
        c = back ? lastVisibleCol() : firstVisibleCol();
        if (r < 0 || c < 0)
            return false;
    }
    changeSelection(r, c, r, c, Via::Key);
    return true;
}

void FlexGrid::navigate(int keyCode, int shift)
{
    if (Rows() <= fixedRows_ || Cols() <= fixedCols_)
        return;
    const bool extend = shift & vbShiftMask;
    const bool ctrl = shift & vbCtrlMask;
    // Moving with Shift moves the selection's far corner; otherwise the current cell.
    int r = extend ? rowSel_ : row_;
    int c = extend ? colSel_ : col_;
    auto orKeep = [](int v, int keep) { return v < 0 ? keep : v; };
    const PrefixSums &rs = store_.rowSums();
    const int page = std::max(1, int(view_->viewport()->height() - rs.prefix(fixedRows_)));
    switch (keyCode) {
    case vbKeyUp: r = orKeep(nextVisibleRow(r, -1), r); break;
    case vbKeyDown: r = orKeep(nextVisibleRow(r, 1), r); break;
    case vbKeyLeft: c = orKeep(nextVisibleCol(c, -1), c); break;
    case vbKeyRight: c = orKeep(nextVisibleCol(c, 1), c); break;
    case vbKeyHome:
        c = orKeep(firstVisibleCol(), c);
        if (ctrl)
            r = orKeep(firstVisibleRow(), r);
        break;
    case vbKeyEnd:
        c = orKeep(lastVisibleCol(), c);
        if (ctrl)
            r = orKeep(lastVisibleRow(), r);
        break;
    case vbKeyPageDown: {
        const int t = rs.find(rs.prefix(r) + page);
        r = t >= Rows() ? orKeep(lastVisibleRow(), r) : std::max(t, r);
        break;
    }
    case vbKeyPageUp: {
        const int t = rs.find(std::max(rs.prefix(fixedRows_), rs.prefix(r) - page));
        r = std::min(orKeep(nextVisibleRow(t - 1, 1), r), r);
        break;
    }
    default:
        return;
    }
    if (extend)
        changeSelection(row_, col_, r, c, Via::Key);
    else
        changeSelection(r, c, r, c, Via::Key);
}

std::pair<int, int> FlexGrid::cellAt(int x, int y) const
{
    const PrefixSums &rs = store_.rowSums();
    const PrefixSums &cs = store_.colSums();
    int r, c;
    if (y < rs.prefix(fixedRows_))
        r = rs.find(y);
    else
        r = rs.find(y - rs.prefix(fixedRows_) + rs.prefix(topRow_));
    if (x < cs.prefix(fixedCols_))
        c = cs.find(x);
    else
        c = cs.find(x - cs.prefix(fixedCols_) + cs.prefix(leftCol_));
    return {std::clamp(r, 0, std::max(Rows() - 1, 0)), std::clamp(c, 0, std::max(Cols() - 1, 0))};
}

void FlexGrid::pressAt(int x, int y, int shift, bool drag)
{
    if (Rows() == 0 || Cols() == 0)
        return;
    const auto [r, c] = cellAt(x, y);
    const bool fixedRow = r < fixedRows_;
    const bool fixedCol = c < fixedCols_;
    if (Rows() <= fixedRows_ || Cols() <= fixedCols_)
        return;
    if (fixedRow && fixedCol)
        return;
    // A header cell selects its whole column, a fixed column's cell its whole row. The
    // clicked cell is in view already and the view stays: the old grid does not scroll
    // to the far end of the selection (the last row or column).
    if (fixedRow) {
        if (!drag && allowBigSelection_)
            changeSelection(fixedRows_, c, Rows() - 1, c, Via::Code);
        return;
    }
    if (fixedCol) {
        if (!drag && allowBigSelection_)
            changeSelection(r, fixedCols_, r, Cols() - 1, Via::Code);
        return;
    }
    if ((shift & vbShiftMask) || drag)
        changeSelection(row_, col_, r, c, Via::Mouse);
    else
        changeSelection(r, c, r, c, Via::Mouse);
}

bool FlexGrid::handleEvent(QWidget *watched, QEvent *e)
{
    // MouseRow and MouseCol are current when the mouse events run.
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto *m = static_cast<QMouseEvent *>(e);
        if (view_ && Rows() > 0 && Cols() > 0) {
            const QPoint p = view_->viewport()->mapFrom(watched, m->position().toPoint());
            std::tie(mouseRow_, mouseCol_) = cellAt(p.x(), p.y());
        }
        break;
    }
    default:
        break;
    }
    return Control::handleEvent(watched, e);
}

// ---- painting

FlexGridView::InView FlexGridView::linesInView(const FlexGrid &g, const QRect &area)
{
    const FlexGridStore &s = g.store_;
    InView v;
    for (int r = 0; r < g.fixedRows_; ++r)
        if (s.rowPixels(r) > 0)
            v.rows.push_back({r, g.rowY(r), s.rowPixels(r)});
    v.fixedRows = int(v.rows.size());
    for (int r = g.topRow_, y = g.rowY(g.topRow_); r < s.rows() && y < area.height(); ++r) {
        if (r < g.fixedRows_)
            continue;
        const int h = s.rowPixels(r);
        if (h > 0)
            v.rows.push_back({r, y, h});
        y += h;
    }
    for (int c = 0; c < g.fixedCols_; ++c)
        if (s.colPixels(c) > 0)
            v.cols.push_back({c, g.colX(c), s.colPixels(c)});
    v.fixedCols = int(v.cols.size());
    // A column the area cannot show whole is drawn cut at its edge.
    for (int c = g.leftCol_, x = g.colX(g.leftCol_); c < s.cols() && x < area.width(); ++c) {
        if (c < g.fixedCols_)
            continue;
        const int w = s.colPixels(c);
        if (w > 0)
            v.cols.push_back({c, x, w});
        x += w;
    }
    return v;
}

std::pair<int, int> FlexGridView::mergedExtent(const FlexGrid &g, const InView &v, int i, int j)
{
    int i1 = i, j1 = j;
    if (g.mergeCells_ == flexMergeNever)
        return {i1, j1};
    const int r = v.rows[size_t(i)].index, c = v.cols[size_t(j)].index;
    const FlexGrid::CellRange m = g.MergedRange(r, c);
    const int nr = int(v.rows.size()), nc = int(v.cols.size());
    while (i1 + 1 < nr && v.rows[size_t(i1 + 1)].index <= m.row2 && v.rows[size_t(i1 + 1)].index >= r)
        ++i1;
    while (j1 + 1 < nc && v.cols[size_t(j1 + 1)].index <= m.col2 && v.cols[size_t(j1 + 1)].index >= c)
        ++j1;
    return {i1, j1};
}

void FlexGridView::drawGridLines(const FlexGrid &g, QPainter &p, const QRect &cell, bool isFixed)
{
    p.setPen(isFixed ? QColor(Qt::black) : g.gridColor_);
    p.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
    p.drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
    if (isFixed) {
        p.setPen(QColor(Qt::white));
        p.drawLine(cell.left(), cell.top(), cell.right() - 1, cell.top());
        p.drawLine(cell.left(), cell.top(), cell.left(), cell.bottom() - 1);
    }
}

QRect FlexGridView::drawPicture(QPainter &p, const QRect &cell, QRect inner, const CellFormat &f, const QPixmap &pic)
{
    const QRect box = cell.adjusted(1, 1, -2, -2);
    p.save();
    p.setClipRect(cell.adjusted(0, 0, -1, -1));
    if (f.pictureAlign == flexPicAlignStretch) {
        p.drawPixmap(box, pic);
    } else if (f.pictureAlign == flexPicAlignTile) {
        p.drawTiledPixmap(box, pic);
    } else {
        const int h = f.pictureAlign / 3, v = f.pictureAlign % 3;
        const int px = h == 0 ? box.left() : h == 1 ? box.left() + (box.width() - pic.width()) / 2
                                                   : box.right() + 1 - pic.width();
        const int py = v == 0 ? box.top() : v == 1 ? box.top() + (box.height() - pic.height()) / 2
                                                  : box.bottom() + 1 - pic.height();
        p.drawPixmap(px, py, pic);
        // A picture on the left pushes the text beside it.
        if (h == 0)
            inner.setLeft(std::max(inner.left(), px + pic.width() + 1));
    }
    p.restore();
    return inner;
}

std::pair<QColor, QColor> FlexGridView::cellColours(const FlexGrid &g, const CellFormat &f, bool isFixed, bool isSel,
                                                   const QColor &back, const QColor &fore)
{
    if (isSel)
        return {g.backColorSel_, g.foreColorSel_};
    QColor bg = isFixed ? g.backColorFixed_ : (f.hasBack ? QColor::fromRgb(f.back) : back);
    QColor fg = isFixed ? g.foreColorFixed_ : (f.hasFore ? QColor::fromRgb(f.fore) : fore);
    if (isFixed && f.hasBack)
        bg = QColor::fromRgb(f.back);
    if (isFixed && f.hasFore)
        fg = QColor::fromRgb(f.fore);
    return {bg, fg};
}

void FlexGridView::drawFocus(const FlexGrid &g, QPainter &p, const QRect &cell, const QColor &fg, bool isSel)
{
    QPen pen(fg == g.foreColorSel_ && isSel ? g.foreColorSel_ : QColor(Qt::black));
    pen.setWidth(g.focusRect_ == flexFocusHeavy ? 2 : 1);
    pen.setStyle(g.focusRect_ == flexFocusHeavy ? Qt::SolidLine : Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(cell.adjusted(1, 1, -2, -2));
}

void FlexGridView::paintEvent(QPaintEvent *)
{
    updatePending = false;
    if (!grid_)
        return;
    FlexGrid &g = *grid_;
    g.syncLayout();
    QPainter p(viewport());
    const QRect area = viewport()->rect();
    const QColor back = orDefault(g.BackColor(), QColor(Qt::white));
    const QColor fore = orDefault(g.ForeColor(), QColor(Qt::black));
    p.fillRect(area, g.backColorBkg_);
    const FlexGridStore &s = g.store_;
    if (s.rows() == 0 || s.cols() == 0)
        return;
    const InView v = linesInView(g, area);
    if (v.rows.empty() || v.cols.empty())
        return;

    const QFont base = g.Font();
    QFont fonts[4] = {base, base, base, base};
    fonts[1].setBold(true);
    fonts[2].setItalic(true);
    fonts[3].setBold(true);
    fonts[3].setItalic(true);
    int currentFont = -1;

    const bool focused = hasFocus();
    const bool highlight = g.highLight_ == flexHighlightAlways
                           || (g.highLight_ == flexHighlightWithFocus && focused);
    const FlexGrid::CellRange sel = g.selection();
    auto selected = [&](int r, int c) {
        if (!highlight || r < g.fixedRows_ || c < g.fixedCols_)
            return false;
        if (r < sel.row1 || r > sel.row2 || c < sel.col1 || c > sel.col2)
            return false;
        if (r == g.row_ && c == g.col_)
            return g.focusRect_ == flexFocusNone;
        return true;
    };

    const int nr = int(v.rows.size()), nc = int(v.cols.size());
    std::vector<char> covered(size_t(nr) * size_t(nc), 0);
    const bool lines = g.gridLines_ != flexGridNone;
    for (int i = 0; i < nr; ++i) {
        for (int j = 0; j < nc; ++j) {
            if (covered[size_t(i) * size_t(nc) + size_t(j)])
                continue;
            const int r = v.rows[size_t(i)].index, c = v.cols[size_t(j)].index;
            // A merged cell is drawn once, over the part of it that is in view.
            const auto [i1, j1] = mergedExtent(g, v, i, j);
            for (int a = i; a <= i1; ++a)
                for (int b = j; b <= j1; ++b)
                    covered[size_t(a) * size_t(nc) + size_t(b)] = 1;
            const Line &row = v.rows[size_t(i)], &col = v.cols[size_t(j)];
            const Line &lastRow = v.rows[size_t(i1)], &lastCol = v.cols[size_t(j1)];
            const QRect cell(col.pos, row.pos, lastCol.pos + lastCol.size - col.pos,
                             lastRow.pos + lastRow.size - row.pos);
            const CellFormat &f = s.format(r, c);
            const bool isFixed = i < v.fixedRows || j < v.fixedCols;
            // A merged cell counts as current when the current cell lies in it.
            const bool current = g.row_ >= r && g.row_ <= lastRow.index && g.col_ >= c && g.col_ <= lastCol.index;
            const bool isSel = !isFixed && (current ? selected(g.row_, g.col_) : selected(r, c));

            const auto [bg, fg] = cellColours(g, f, isFixed, isSel, back, fore);
            p.fillRect(cell, bg);
            if (lines)
                drawGridLines(g, p, cell, isFixed);

            QRect inner = cell.adjusted(2, 0, -3, -1);
            if (f.picture >= 0)
                inner = drawPicture(p, cell, inner, f, s.picture(f.picture));
            const QString &text = s.text(r, c);
            if (!text.isEmpty() && inner.width() > 0) {
                const int fi = (f.bold ? 1 : 0) + (f.italic ? 2 : 0);
                if (fi != currentFont) {
                    p.setFont(fonts[fi]);
                    currentFont = fi;
                }
                p.setPen(fg);
                const int a = f.align >= 0 ? f.align : s.colAlignment(c);
                p.drawText(inner, int(qtAlignment(a, text)) | (g.wordWrap_ ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine)),
                           text);
            }
            if (current && focused && g.focusRect_ != flexFocusNone && !isFixed)
                drawFocus(g, p, cell, fg, isSel);
        }
    }
}

} // namespace platform::forms
