#include "common/overviewGrid.h"

#include "common/gridCellEditor.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/waitwindows.h"

#include "platform/core/currency.h"
#include "platform/core/services.h"

#include "platform/core/vberror.h"
#include "platform/db/dao.h"
#include "platform/forms/colour.h"
#include "platform/forms/controls.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/form.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <algorithm>
#include <memory>

using namespace platform::forms;

namespace overviewgrid {

namespace {
// How much wider (twips) the grid must be than gridWidth for every column it shows whole
// without its vertical scroll bar to show whole beside the bar.
int widthBesideScrollBar(const FlexGrid &grid, double gridWidth)
{
    const auto *frame = qobject_cast<const QFrame *>(grid.widget());
    const int designed = twipsToPixels(gridWidth) - (frame ? 2 * frame->frameWidth() : 0);
    const int bar = twipsToPixels(FlexGrid::VerticalScrollBarWidth());
    const auto &cs = grid.store().colSums();
    // Each column made whole beside the bar may bring the next into the room without it.
    int room = designed;
    for (;;) {
        long long whole = 0;
        for (int c = 0; c < grid.Cols(); ++c)
            if (grid.store().colPixels(c) > 0 && cs.prefix(c + 1) <= room)
                whole = cs.prefix(c + 1);
        if (whole <= room - bar)
            break;
        room = int(whole) + bar;
    }
    return int(pixelsToTwips(room - designed));
}

struct WaitCursor {
    WaitCursor() { setMousePointer(vbHourglass); }
    ~WaitCursor() { setMousePointer(vbDefault); }
};
} // namespace

StagedFill::StagedFill(QObject &owner, FlexGrid &grid, bool lastMatchWins)
    : owner_(owner), grid_(grid), lastMatchWins_(lastMatchWins)
{
}

bool StagedFill::start(platform::db::Recordset *rs, const CellsOf &cellsOf, const QString &key, int firstPage)
{
    pending_ = false;
    keyForgotten_ = false;
    ++generation_;
    cells_ = nullptr;
    rowKey_ = nullptr;
    if (rs && cellsOf) {
        try {
            cells_ = cellsOf(*rs);
            if (!key.isEmpty() && keyOf)
                rowKey_ = keyOf(*rs);
        } catch (const platform::VbError &) {
            cells_ = nullptr;
        }
    }
    rs_ = cells_ ? rs : nullptr;
    cellsOf_ = rs_ ? cellsOf : CellsOf();
    key_ = key;
    found_ = -1;
    filled_ = 0;
    origin_ = 0;
    grid_.setRows(1);
    grid_.setRedraw(false);
    bool more = false;
    if (rs_) {
        try {
            origin_ = std::max(0L, rs_->AbsolutePosition());
            // A snapshot knows its rows: the grid is sized once (a list arriving, per arrival).
            const long remaining = rs_->RecordCount() - std::max(0L, rs_->AbsolutePosition());
            grid_.setRows(1 + static_cast<int>(std::max(0L, remaining)));
            if (!rs_->arriving() && handRows())
                more = false;
            else
                more = fillRows(firstPage) || rs_->arriving();
        } catch (const platform::VbError &) {
            more = false;
        }
    }
    if (!more) {
        finish();
        return false;
    }
    pending_ = true;
    grid_.setRedraw(true);
    scheduleSlice();
    return true;
}

void StagedFill::stop()
{
    pending_ = false;
    ++generation_;
    cells_ = nullptr;
    rowKey_ = nullptr;
    cellsOf_ = nullptr;
    rs_ = nullptr;
}

void StagedFill::forgetKey()
{
    if (!pending_)
        return;
    key_.clear();
    rowKey_ = nullptr;
    found_ = -1;
    keyForgotten_ = true;
}

bool StagedFill::handRows()
{
    long first = 0, count = 0;
    std::shared_ptr<platform::db::Recordset> clone;
    auto cells = std::make_shared<std::function<QStringList()>>();
    auto cell = std::make_shared<std::function<QString(int)>>();
    try {
        first = std::max(0L, rs_->AbsolutePosition());
        count = std::max(0L, rs_->RecordCount() - first);
        clone = rs_->Clone();
        *cells = cellsOf_(*clone);
        if (cellOf)
            *cell = cellOf(*clone);
    } catch (const platform::VbError &) {
        return false;
    }
    grid_.setRows(1 + static_cast<int>(count));
    FlexGridStore::CellSource cellSource;
    if (*cell)
        cellSource = [clone, cell, first](int row, int column) {
            clone->setAbsolutePosition(first + row);
            return (*cell)(column);
        };
    grid_.setRowSource(
        1, static_cast<int>(count),
        [clone, cells, first](int row) {
            clone->setAbsolutePosition(first + row);
            return (*cells)();
        },
        std::move(cellSource));
    filled_ = static_cast<int>(count);
    origin_ = first;
    found_ = -1;
    if (!key_.isEmpty() && keyOf) {
        try {
            const std::function<QString()> key = keyOf(*clone);
            for (int r = 1; r <= filled_ && (lastMatchWins_ || found_ < 0); ++r) {
                clone->setAbsolutePosition(first + r - 1);
                if (key() == key_)
                    found_ = r;
            }
        } catch (const platform::VbError &) {
        }
    }
    // Where the fill leaves it when it writes every row.
    try {
        if (count > 0) {
            rs_->MoveLast();
            rs_->MoveNext();
        }
    } catch (const platform::VbError &) {
    }
    return true;
}

// The rest goes in slices short enough that the window keeps answering and painting
// between them; complete() still writes everything at once where a caller needs it.
void StagedFill::scheduleSlice(int delayMs)
{
    QPointer<QObject> self(&owner_);
    const unsigned generation = generation_;
    QTimer::singleShot(delayMs, &owner_, [this, self, generation] {
        if (self && generation == generation_)
            fillSlice();
    });
}

// The rows a read in the background has delivered since; false when it failed (the
// fill is then over).
bool StagedFill::takeArrived(bool wait)
{
    using Arrival = platform::db::Recordset::Arrival;
    if (!rs_->arriving())
        return true;
    try {
        const Arrival a = rs_->takeArrived(wait);
        if (a == Arrival::None)
            return true;
        if (a == Arrival::Restart) {
            filled_ = 0;
            found_ = -1;
            origin_ = std::max(0L, rs_->AbsolutePosition());
        }
        const int needed = 1 + filled_ + static_cast<int>(rs_->RecordCount() - std::max(0L, rs_->AbsolutePosition()));
        if (grid_.Rows() < needed)
            grid_.setRows(needed);
        return true;
    } catch (const platform::VbError &e) {
        if (!failed) {
            // Told as a refused statement is; the rows read so far stay.
            const auto *window = qobject_cast<const Form *>(&owner_);
            platform::messages().msgBox(e.description(), platform::vbExclamation, window ? window->Caption() : QString());
            return true;
        }
        stop();
        if (grid_.Rows() > filled_ + 1)
            grid_.setRows(filled_ + 1);
        grid_.setRedraw(true);
        failed(e);
        return false;
    }
}

void StagedFill::fillSlice()
{
    if (!pending_)
        return;
    QElapsedTimer clock;
    clock.start();
    bool more = true;
    while (clock.elapsed() < kSliceMs) {
        if (!takeArrived(false))
            return;
        if (!rs_->arriving() && handRows()) {
            more = false;
            break;
        }
        more = fillRows(kSliceCheckRows);
        if (!more && !rs_->arriving())
            break;
        if (!more) {
            // Every row delivered so far is in: look again in a moment.
            scheduleSlice(kPollMs);
            return;
        }
    }
    if (more || rs_->arriving()) {
        scheduleSlice();
        return;
    }
    pending_ = false;
    grid_.setRedraw(false);
    finish();
}

bool StagedFill::keyMatches() const
{
    try {
        return rowKey_ && rowKey_() == key_;
    } catch (const platform::VbError &) {
        return false;
    }
}

bool StagedFill::fillRows(int limit)
{
    try {
        for (int n = 0; !rs_->EOF() && (limit < 0 || n < limit); rs_->MoveNext(), ++n) {
            QStringList row = cells_();
            QString *texts = row.data();
            const int count = int(row.size());
            ++filled_;
            if (filled_ >= grid_.Rows())
                grid_.setRows(filled_ + 1);
            const bool match = keyMatches();
            grid_.moveRowTexts(filled_, texts, count);
            if (rowWritten)
                rowWritten(filled_);
            if (match && (lastMatchWins_ || found_ < 0))
                found_ = filled_;
        }
        return !rs_->EOF();
    } catch (const platform::VbError &) {
        // The rows read so far stay; a partly filled grid rather than an error.
        return false;
    }
}

void StagedFill::complete()
{
    if (!pending_)
        return;
    WaitCursor wait;
    grid_.setRedraw(false);
    for (bool block = false;; block = true) {
        if (!takeArrived(block)) {
            complete();  // the list that came back in its place
            return;
        }
        if (!rs_->arriving() && handRows())
            break;
        fillRows(-1);
        if (!rs_->arriving())
            break;
    }
    pending_ = false;
    finish();
}

void StagedFill::finish()
{
    cells_ = nullptr;
    rowKey_ = nullptr;
    cellsOf_ = nullptr;
    rs_ = nullptr;
    if (grid_.Rows() > filled_ + 1)
        grid_.setRows(filled_ + 1);
    if (finished)
        finished();
    grid_.setRedraw(true);
}

void SkipHiddenColumns(FlexGrid &grid)
{
    while (grid.Col() < grid.Cols() - 1 && (grid.Col() < grid.FixedCols() || grid.ColWidth(grid.Col()) == 0))
        grid.setCol(grid.Col() + 1);
}

void UseOverviewBackground(FlexGrid &grid)
{
    const QColor back = platform::forms::FromBgr(modMain::gOverviewBackColor);
    if (modMain::gColouredOverviews && grid.BackColor() != back)
        grid.setBackColor(back);
}

void JumpToTypedText(FlexGrid &grid, int column, const QString &typed)
{
    grid.setRedraw(false);
    // Every row is looked at once: the cells still to be made are made for the look
    // alone, the others read in place.
    const platform::forms::FlexGridStore &cells = grid.store();
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
        if (cells.peekText(r, column).startsWith(typed, Qt::CaseInsensitive)) {
            grid.setRow(r);
            grid.setRowSel(r);
            if (!grid.RowIsVisible(r))
                grid.setTopRow(r);
            break;
        }
    }
    gridcell::GridCellEditor::beep();
    grid.setRedraw(true);
}

double LayoutOverview(Form &window, FlexGrid &grid, Control &rightButtons, Label &count, Label &selection)
{
    const double w = window.Width();
    if (w > 11940)
        grid.setWidth(w - 125);
    else
        grid.setWidth(11815);
    // The button frame keeps its right edge inside the client area, with the left frame's margin.
    rightButtons.setLeft(std::max(8220.0, window.ScaleWidth() - 60 - rightButtons.Width()));
    const double h = std::max(window.Height(), 3000.0);
    // The title bar, at least as tall as this window's own frame.
    const double c = std::max<double>(modMain::gCaptionHeight, window.Height() - window.ScaleHeight());
    grid.Move(0, 0, grid.Width(), std::max(0.0, h - c - 1110));
    rightButtons.setTop(h - c - 735);
    count.setTop(h - c - 1065);
    selection.setTop(h - c - 1065);
    return h - c;
}

void FitWidthToColumns(Form &window, const FlexGrid &grid, double designed, double gridWidth, double &fitted)
{
    if (fitted > 0 && window.Width() != fitted)
        return;
    double width = designed + widthBesideScrollBar(grid, gridWidth);
    // A window shown in the frame goes no further than the frame's area reaches: the
    // frame may have made it narrower than its last fit, or been made smaller since.
    const auto *sub = qobject_cast<const QMdiSubWindow *>(window.windowWidget());
    if (const QMdiArea *area = sub ? sub->mdiArea() : nullptr; area && sub->isVisible()) {
        const int frame = sub->width() - window.clientWidget()->width();
        width = std::min(width, pixelsToTwips(area->contentsRect().width() - sub->x() - frame));
    }
    window.setClientSize(width, window.ScaleHeight());
    fitted = window.Width();
}

QString ColumnSum(const QStringList &cells, SumMode mode)
{
    float single = 0;
    double twice = 0;
    platform::Currency exact;
    for (const QString &c : cells) {
        QString s = c;
        const double value = modMain::ParseDecimal(s);
        switch (mode) {
        case SumMode::Single: single += static_cast<float>(value); break;
        case SumMode::Double: twice += value; break;
        case SumMode::Exact: exact += platform::Currency::fromDouble(value); break;
        }
    }
    const double total = mode == SumMode::Exact    ? exact.toDouble()
                         : mode == SumMode::Double ? twice
                                                   : static_cast<double>(single);
    QString s = QString::number(total, 'f', 2);
    s.replace(QLatin1Char('.'), platform::regional().decimalSeparator());
    return s;
}

void ShowColumnSum(FlexGrid &grid, int column, const QString &caption, SumMode mode)
{
    QStringList cells;
    grid.readColumn(column);
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
        cells << grid.TextMatrix(r, column);
    QPointer<frmSuma> sum = new frmSuma;
    sum->Load();
    sum->lbl.setCaption(caption);
    sum->txt.setText(ColumnSum(cells, mode));
    sum->Show(vbModal);
    if (sum && !sum->isUnloaded())
        sum->Unload();
}

void ShowCount(Label &count, Label &selection, int rows)
{
    count.setCaption(modMain::TranslateText(QStringLiteral("Počet záznamů:")) + QLatin1Char(' ') + QString::number(rows));
    selection.setLeft(count.Left() + count.Width() + 200);
}

bool HasDataRow(const FlexGrid &grid, const QString &title)
{
    if (grid.Rows() > 1)
        return true;
    platform::messages().msgBox(modMain::TranslateText(QStringLiteral("Žádný záznam")), platform::vbExclamation, title);
    return false;
}

} // namespace overviewgrid
