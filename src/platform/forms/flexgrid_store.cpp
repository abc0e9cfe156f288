#include "platform/forms/flexgrid_store.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace platform::forms {

namespace {
int pixelsOf(int twips) { return twips <= 0 ? 0 : std::max(1, int(std::lround(twips / 15.0))); }
constexpr std::int8_t kAlignGeneral = 9;

} // namespace

// ---- PrefixSums -------------------------------------------------------------------------

void PrefixSums::assign(std::vector<int> values)
{
    values_ = std::move(values);
    dirty_ = true;
}

void PrefixSums::rebuild() const
{
    const size_t n = values_.size();
    tree_.assign(n + 1, 0);
    for (size_t i = 1; i <= n; ++i) {
        tree_[i] += values_[i - 1];
        size_t j = i + (i & (~i + 1));
        if (j <= n)
            tree_[j] += tree_[i];
    }
    dirty_ = false;
}

void PrefixSums::set(int i, int v)
{
    const int delta = v - values_[size_t(i)];
    values_[size_t(i)] = v;
    if (dirty_ || delta == 0)
        return;
    for (size_t j = size_t(i) + 1; j < tree_.size(); j += j & (~j + 1))
        tree_[j] += delta;
}

void PrefixSums::push_back(int v)
{
    values_.push_back(v);
    if (dirty_)
        return;
    // The new node covers (n - lowbit(n), n]: its own value plus the sums below it.
    const int n = int(values_.size());
    const int low = n & -n;
    tree_.push_back(0);
    tree_[size_t(n)] = v + (prefix(n - 1) - prefix(n - low));
}

void PrefixSums::insert(int i, int v)
{
    values_.insert(values_.begin() + i, v);
    dirty_ = true;
}

void PrefixSums::erase(int i)
{
    values_.erase(values_.begin() + i);
    dirty_ = true;
}

void PrefixSums::resize(int n, int v)
{
    if (n == size())
        return;
    if (n > size() && !dirty_ && n - size() < 64) {
        while (size() < n)
            push_back(v);
        return;
    }
    values_.resize(size_t(n), v);
    dirty_ = true;
}

void PrefixSums::fill(int v)
{
    std::fill(values_.begin(), values_.end(), v);
    dirty_ = true;
}

long long PrefixSums::prefix(int i) const
{
    if (dirty_)
        rebuild();
    long long s = 0;
    for (size_t j = size_t(std::clamp(i, 0, size())); j > 0; j -= j & (~j + 1))
        s += tree_[j];
    return s;
}

int PrefixSums::find(long long y) const
{
    if (dirty_)
        rebuild();
    if (y < 0)
        return 0;
    // Descend the tree to the largest position whose prefix is <= y.
    size_t pos = 0;
    size_t step = 1;
    while (step * 2 <= values_.size())
        step *= 2;
    long long rest = y;
    for (; step > 0; step /= 2) {
        const size_t next = pos + step;
        if (next <= values_.size() && tree_[next] <= rest) {
            pos = next;
            rest -= tree_[next];
        }
    }
    // pos entries sum to <= y; the entry at pos holds y (zero-sized ones were passed over).
    return int(pos);
}

// ---- CellFormat ---------------------------------------------------------------------------

size_t qHash(const CellFormat &f, size_t seed) noexcept
{
    return qHashMulti(seed, f.back, f.fore, f.picture, int(f.align), int(f.pictureAlign), f.hasBack, f.hasFore, f.bold,
                      f.italic);
}

// ---- FlexGridStore ------------------------------------------------------------------------

FlexGridStore::FlexGridStore()
{
    formats_.push_back(CellFormat{});
    formatIndex_.insert(CellFormat{}, 0);
}

void FlexGridStore::setRowSource(int first, int count, RowSource source, CellSource cell)
{
    if (source_.size() != size_t(rows_))
        source_.assign(size_t(rows_), -1);
    dropColumns();
    rowSource_ = std::move(source);
    cellSource_ = std::move(cell);
    for (int i = 0; i < count; ++i) {
        const int r = first + i;
        if (source_[size_t(r)] < 0)
            ++toMake_;
        source_[size_t(r)] = i;
        text_[slot(r)] = QList<QString>();
    }
}

QString *FlexGridStore::textsOf(int r) const
{
    QList<QString> &row = text_[slot(r)];
    if (row.isEmpty())
        row.resize(cols_);
    return row.data();
}

const QString &FlexGridStore::noText()
{
    static const QString none;
    return none;
}

void FlexGridStore::makeRow(int r) const
{
    const int from = source_[size_t(r)];
    source_[size_t(r)] = -1;
    --toMake_;
    QStringList cells;
    try {
        cells = rowSource_(from);
    } catch (...) {
        // The row stays empty, as a row whose cells could not be read.
    }
    const int n = std::min(int(cells.size()), cols_);
    if (n > 0) {
        QString *row = textsOf(r);
        for (int c = 0; c < n; ++c)
            row[c].swap(cells[c]);
    }
    dropSourceWhenMade();
}

void FlexGridStore::readColumn(int c) const
{
    if (toMake_ == 0 || !cellSource_ || c < 0 || c >= cols_)
        return;
    if (columns_.size() < size_t(cols_))
        columns_.resize(size_t(cols_));
    ColumnTexts &col = columns_[size_t(c)];
    if (col.made.empty()) {
        col.text.resize(text_.size());
        col.made.assign(text_.size(), 0);
    }
}

const QString &FlexGridStore::columnText(int r, int c) const
{
    ColumnTexts &col = columns_[size_t(c)];
    const size_t s = slot(r);
    if (!col.made[s]) {
        col.made[s] = 1;
        col.text[s] = keptInBlock(col.block, cellFromSource(r, c));
    }
    return col.text[s];
}

QString FlexGridStore::cellFromSource(int r, int c) const
{
    try {
        return cellSource_(source_[size_t(r)], c);
    } catch (...) {
        return {};  // as a row whose cells could not be read
    }
}

// Each text in the block ends in a zero, as every string's characters do. The block's
// characters are written only past every text given out; a text given out is changed
// in place only once it alone holds the block, and is otherwise copied first.
QString FlexGridStore::keptInBlock(QString &block, QString text)
{
    constexpr qsizetype kBlockChars = 16384, kLongest = 255;
    const qsizetype n = text.size();
    // A text shared already (a column's repeated text as the recordset gives it) costs
    // no allocation of its own.
    if (n == 0 || n > kLongest || text.data_ptr().isShared())
        return text;
    if (block.data_ptr().freeSpaceAtEnd() < n + 1) {
        block = QString(kBlockChars, Qt::Uninitialized);
        block.data_ptr().size = 0;
    }
    QString::DataPointer &b = block.data_ptr();
    char16_t *at = b.data() + b.size;
    std::memcpy(at, text.constData(), size_t(n) * sizeof(char16_t));
    at[n] = u'\0';
    b.size += n + 1;
    b.d_ptr()->ref();
    return QString(QString::DataPointer(b.d_ptr(), at, n));
}

void FlexGridStore::dropSourceWhenMade() const
{
    if (toMake_ > 0 || source_.empty())
        return;
    source_.clear();
    source_.shrink_to_fit();
    rowSource_ = nullptr;
    cellSource_ = nullptr;
    dropColumns();
}

void FlexGridStore::makeAll() const
{
    for (int r = 0; toMake_ > 0 && r < rows_; ++r)
        made(r);
}

int FlexGridStore::rowPixelsFor(int twips) const
{
    if (twips == 0)
        return 0;
    const int h = twips < 0 ? kDefaultRowHeight : twips;
    return pixelsOf(std::max(h, rowHeightMin_));
}

void FlexGridStore::setRows(int n)
{
    n = std::max(n, 0);
    if (n == rows_)
        return;
    dropColumns();
    if (!source_.empty()) {
        for (int r = n; r < rows_; ++r)
            toMake_ -= source_[size_t(r)] >= 0;
        source_.resize(size_t(n), -1);
    }
    dropSourceWhenMade();
    if (!place_.empty()) {
        if (n < rows_)
            settle();
        else
            for (int r = rows_; r < n; ++r)
                place_.push_back(r);
    }
    text_.resize(size_t(n));
    if (!fmt_.empty())
        fmt_.resize(size_t(n) * size_t(cols_), 0);
    rowTwips_.resize(size_t(n), -1);
    mergeRow_.resize(size_t(n), 0);
    rowPx_.resize(n, rowPixelsFor(-1));
    rows_ = n;
}

void FlexGridStore::setCols(int n)
{
    n = std::max(n, 0);
    if (n == cols_)
        return;
    makeAll();
    settle();
    const int keep = std::min(n, cols_);
    for (QList<QString> &row : text_)
        if (!row.isEmpty())
            row.resize(n);
    if (!fmt_.empty()) {
        std::vector<std::uint32_t> f(size_t(rows_) * size_t(n), 0);
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < keep; ++c)
                f[size_t(r) * size_t(n) + size_t(c)] = fmt_[idx(r, c)];
        fmt_ = std::move(f);
    }
    colTwips_.resize(size_t(n), -1);
    colAlign_.resize(size_t(n), kAlignGeneral);
    mergeCol_.resize(size_t(n), 0);
    colPx_.resize(n, pixelsOf(kDefaultColWidth));
    cols_ = n;
}

void FlexGridStore::setRowTexts(int r, int c, const QString *texts, int count)
{
    made(r);
    const int n = std::min(count, cols_ - c);
    if (n <= 0)
        return;
    QString *row = textsOf(r) + c;
    for (int i = 0; i < n; ++i)
        row[i] = texts[i];
}

void FlexGridStore::moveRowTexts(int r, int c, QString *texts, int count)
{
    made(r);
    const int n = std::min(count, cols_ - c);
    if (n <= 0)
        return;
    QString *row = textsOf(r) + c;
    for (int i = 0; i < n; ++i)
        row[i].swap(texts[i]);
}

void FlexGridStore::insertRow(int r, const QString &tabbedText)
{
    dropColumns();
    if (r < rows_)
        settle();
    if (!place_.empty())
        place_.push_back(rows_);
    const size_t slotAt = size_t(place_.empty() ? r : rows_);
    const size_t at = slotAt * size_t(cols_);
    if (!source_.empty())
        source_.insert(source_.begin() + r, -1);
    text_.insert(text_.begin() + std::ptrdiff_t(slotAt), QList<QString>(cols_));
    if (r == rows_) {
        if (!fmt_.empty())
            fmt_.resize(fmt_.size() + size_t(cols_), 0);
        rowTwips_.push_back(-1);
        mergeRow_.push_back(0);
        rowPx_.push_back(rowPixelsFor(-1));
    } else {
        if (!fmt_.empty())
            fmt_.insert(fmt_.begin() + std::ptrdiff_t(at), size_t(cols_), 0);
        rowTwips_.insert(rowTwips_.begin() + r, -1);
        mergeRow_.insert(mergeRow_.begin() + r, 0);
        rowPx_.insert(r, rowPixelsFor(-1));
    }
    ++rows_;
    // Split at tabs straight into the cells: no intermediate list.
    QString *row = text_[slotAt].data();
    const QChar *s = tabbedText.constData();
    const qsizetype len = tabbedText.size();
    qsizetype start = 0;
    for (int c = 0; c < cols_ && start <= len; ++c) {
        qsizetype end = start;
        while (end < len && s[end] != u'\t')
            ++end;
        if (start == 0 && end == len)
            row[c] = tabbedText;  // one cell: shares the text
        else
            row[c] = QString(s + start, end - start);
        start = end + 1;
    }
}

void FlexGridStore::removeRow(int r)
{
    dropColumns();
    settle();
    if (!source_.empty()) {
        toMake_ -= source_[size_t(r)] >= 0;
        source_.erase(source_.begin() + r);
        dropSourceWhenMade();
    }
    const size_t at = size_t(r) * size_t(cols_);
    text_.erase(text_.begin() + r);
    if (!fmt_.empty())
        fmt_.erase(fmt_.begin() + std::ptrdiff_t(at), fmt_.begin() + std::ptrdiff_t(at + size_t(cols_)));
    rowTwips_.erase(rowTwips_.begin() + r);
    mergeRow_.erase(mergeRow_.begin() + r);
    rowPx_.erase(r);
    --rows_;
}

namespace {
// Applies the new order to rows of `width` elements in place: row first + i becomes the
// row that was at from[i], each row moved once, along the cycles of the order. The
// elements are trivially copyable, so a row moves as its bytes.
template <typename T>
void permuteRows(T *data, size_t width, int first, const std::vector<int> &from, std::vector<char> &done)
{
    const size_t bytes = width * sizeof(T);
    std::vector<unsigned char> held(bytes);
    auto row = [&](size_t i) { return reinterpret_cast<unsigned char *>(data + (size_t(first) + i) * width); };
    done.assign(from.size(), 0);
    for (size_t i = 0; i < from.size(); ++i) {
        if (done[i])
            continue;
        done[i] = 1;
        size_t src = size_t(from[i] - first);
        if (src == i)
            continue;
        std::memcpy(held.data(), row(i), bytes);
        size_t j = i;
        while (src != i) {
            std::memcpy(row(j), row(src), bytes);
            done[src] = 1;
            j = src;
            src = size_t(from[j] - first);
        }
        std::memcpy(row(j), held.data(), bytes);
    }
}
} // namespace

void FlexGridStore::reorderRows(int first, const std::vector<int> &from)
{
    std::vector<char> done;
    if (place_.empty()) {
        place_.resize(size_t(rows_));
        std::iota(place_.begin(), place_.end(), 0);
    }
    permuteRows(place_.data(), 1, first, from, done);
    if (!source_.empty())
        permuteRows(source_.data(), 1, first, from, done);
    permuteRows(rowTwips_.data(), 1, first, from, done);
    permuteRows(mergeRow_.data(), 1, first, from, done);
    std::vector<int> px(static_cast<size_t>(rows_));
    for (int r = 0; r < rows_; ++r)
        px[size_t(r)] = rowPixelsFor(rowTwips_[size_t(r)]);
    rowPx_.assign(std::move(px));
}

void FlexGridStore::settle()
{
    if (place_.empty())
        return;
    dropColumns();
    std::vector<int> from(place_.begin(), place_.end());
    place_.clear();
    std::vector<QList<QString>> texts(text_.size());
    for (size_t r = 0; r < texts.size(); ++r)
        texts[r] = std::move(text_[size_t(from[r])]);
    text_ = std::move(texts);
    std::vector<char> done;
    if (cols_ == 0)
        return;
    if (!fmt_.empty())
        permuteRows(fmt_.data(), size_t(cols_), 0, from, done);
}

void FlexGridStore::clearContents()
{
    place_.clear();
    source_.clear();
    toMake_ = 0;
    rowSource_ = nullptr;
    cellSource_ = nullptr;
    dropColumns();
    for (QList<QString> &row : text_)
        row = QList<QString>();
    fmt_.clear();
    formats_.resize(1);
    formatIndex_.clear();
    formatIndex_.insert(CellFormat{}, 0);
    pictures_.clear();
}

const CellFormat &FlexGridStore::format(int r, int c) const
{
    if (fmt_.empty())
        return formats_[0];
    return formats_[fmt_[idx(r, c)]];
}

void FlexGridStore::setFormat(int r, int c, const CellFormat &f) { setFormatIndex(r, c, intern(f)); }

std::uint32_t FlexGridStore::intern(const CellFormat &f)
{
    if (auto it = formatIndex_.constFind(f); it != formatIndex_.constEnd())
        return *it;
    const auto i = std::uint32_t(formats_.size());
    formats_.push_back(f);
    formatIndex_.insert(f, i);
    return i;
}

void FlexGridStore::setFormatIndex(int r, int c, std::uint32_t i)
{
    if (fmt_.empty() && i == 0)
        return;
    formatsOfRow(r)[c] = i;
}

std::uint32_t *FlexGridStore::formatsOfRow(int r)
{
    if (fmt_.empty())
        fmt_.assign(size_t(rows_) * size_t(cols_), 0);
    return fmt_.data() + idx(r, 0);
}

int FlexGridStore::addPicture(const QPixmap &p)
{
    pictures_.push_back(p);
    return int(pictures_.size()) - 1;
}

int FlexGridStore::rowHeight(int r) const
{
    const int t = rowTwips_[size_t(r)];
    if (t == 0)
        return 0;
    return std::max(t < 0 ? kDefaultRowHeight : t, rowHeightMin_);
}

void FlexGridStore::setRowHeight(int r, int twips)
{
    twips = std::max(twips, -1);
    rowTwips_[size_t(r)] = twips;
    rowPx_.set(r, rowPixelsFor(twips));
}

void FlexGridStore::setRowHeightMin(int twips)
{
    twips = std::max(twips, 0);
    if (twips == rowHeightMin_)
        return;
    rowHeightMin_ = twips;
    std::vector<int> px(static_cast<size_t>(rows_));
    for (int r = 0; r < rows_; ++r)
        px[size_t(r)] = rowPixelsFor(rowTwips_[size_t(r)]);
    rowPx_.assign(std::move(px));
}

void FlexGridStore::setColWidth(int c, int twips)
{
    twips = std::max(twips, -1);
    colTwips_[size_t(c)] = twips;
    colPx_.set(c, pixelsOf(twips < 0 ? kDefaultColWidth : twips));
}

} // namespace platform::forms
