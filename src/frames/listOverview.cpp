#include "frames/listOverview.h"

#include "common/mainWindowHooks.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/modMouse.h"

#include "platform/core/services.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"
#include "platform/forms/overview.h"
#include "platform/forms/picturebox.h"
#include "printing/frmTisk.h"

using namespace platform::forms;

namespace {
struct WaitCursor {
    WaitCursor() { setMousePointer(vbHourglass); }
    ~WaitCursor() { setMousePointer(vbDefault); }
};
} // namespace

ListOverview::ListOverview(Form &window, OverviewWindow &overview, modFilter::FilterTarget &target, FlexGrid &grid,
                           Label &count, Label &caption, int keyColumn, bool lastMatchWins)
    : window_(window), overview_(overview), target_(target), grid_(grid), count_(count), caption_(caption),
      keyColumn_(keyColumn), fill_(window, grid, lastMatchWins)
{
    // The caption quotes the user's selection values: an "&" there is a character, not a key.
    caption_.setUseMnemonic(false);
    fill_.finished = [this] { finishFill(); };
    fill_.failed = [this](const platform::VbError &e) { failedRead(e); };
}

ListOverview::~ListOverview() = default;

// ---- the list ------------------------------------------------------------------------------

void ListOverview::useFindRequest(qint32 &request, std::function<bool()> loaded)
{
    activated = [&request, loaded = std::move(loaded)] { return loaded() || request > 0; };
    placed = [this, &request](int found) {
        if (request <= 0)
            return;
        request = 0;
        if (found > 0) {
            grid_.setCol(0);
            grid_.setColSel(grid_.Cols() - 1);
        }
    };
}

bool ListOverview::open()
{
    // Taken first: a builder may write the caption itself.
    const QString shown = caption_.Caption();
    QString caption;
    const QString sql = statement(&caption);
    std::unique_ptr<platform::db::Recordset> rs;
    try {
        rs = modMain::gDatabase->OpenListRecordset(sql, overviewgrid::kFirstPage, pageStatement ? pageStatement() : QString());
    } catch (const platform::VbError &e) {
        caption_.setCaption(shown);
        platform::messages().msgBox(e.description(), platform::vbExclamation, window_.Caption());
        return false;
    }
    // A list still being read is no list to come back to: the last whole one stays so.
    if (!fill_.pending()) {
        earlier_ = std::move(rec);
        earlierCaption_ = shown;
        earlierKey_ = currentKey();
    }
    rec = std::move(rs);
    caption_.setCaption(caption);
    fill();
    return true;
}

QString ListOverview::currentKey() const
{
    const int row = grid_.Row();
    return row >= grid_.FixedRows() && row < grid_.Rows() ? grid_.TextMatrix(row, keyColumn_) : QString();
}

std::vector<bool> ListOverview::rowsWhere(const QString &field, const std::function<bool(const platform::Variant &)> &test) const
{
    std::vector<bool> passes(size_t(std::max(grid_.Rows(), 0)), false);
    if (!rec)
        return passes;
    try {
        const std::unique_ptr<platform::db::Recordset> rows = rec->Clone();
        const platform::db::Field value = rows->Fields(field);
        const long origin = fill_.origin();
        for (int r = grid_.FixedRows(); r < grid_.Rows(); ++r) {
            rows->setAbsolutePosition(origin + (r - grid_.FixedRows()));
            passes[size_t(r)] = test(value.Value());
        }
    } catch (const platform::VbError &) {
    }
    return passes;
}

void ListOverview::fill() { fillFinding(QString()); }

void ListOverview::fillFinding(const QString &key)
{
    WaitCursor wait;
    QString find = beforeFill ? beforeFill() : QString();
    if (find.isEmpty())
        find = key.isEmpty() ? currentKey() : key;
    fillCol_ = grid_.Col();
    fillTop_ = grid_.TopRow();
    fill_.keyOf = keyOf;
    fill_.cellOf = cellOf;
    // A fill still running is dropped by the new start.
    if (!fill_.start(rowCells ? rec.get() : nullptr, overviewgrid::StagedFill::CellsOf(rowCells), find))
        return;
    if (!(activated && activated()) && fill_.filled() > 0) {
        grid_.setRow(1);
        grid_.setRowSel(1);
        grid_.setTopRow(1);
    }
    // A list still arriving is counted once it is whole.
    if (!rec->arriving())
        showCount();
}

bool ListOverview::requery()
{
    complete();
    try {
        if (rec)
            rec->Requery();
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation, window_.Caption());
        return false;
    }
    fill();
    return true;
}

void ListOverview::complete() { fill_.complete(); }

bool ListOverview::pending() const { return fill_.pending(); }

int ListOverview::found() const { return fill_.found(); }

void ListOverview::finishFill()
{
    earlier_.reset();
    if (colourRows)
        overviewinput::ColourRows(grid_);
    if (filled)
        filled();
    // The cursor the user put while the rows arrived stays where it is.
    if (!fill_.keyForgotten()) {
        const int row = fill_.found();
        overviewinput::RestoreCurrentRow(grid_, row, fillCol_, fillTop_, activated && activated());
        if (placed)
            placed(row);
    }
    showCount();
}

void ListOverview::failedRead(const platform::VbError &e)
{
    platform::messages().msgBox(e.description(), platform::vbExclamation, window_.Caption());
    if (!earlier_) {
        finishFill();
        return;
    }
    rec = std::move(earlier_);
    caption_.setCaption(earlierCaption_);
    try {
        if (rec->RecordCount() > 0)
            rec->MoveFirst();
    } catch (const platform::VbError &) {
    }
    // The row that was current in it, not one of the rows the failed read showed.
    fillFinding(earlierKey_);
}

void ListOverview::showCount() { overviewgrid::ShowCount(count_, caption_, grid_.Rows() - 1); }

void ListOverview::close()
{
    if (storesWidths)
        saveWidths();
    // A list still being read stops here.
    fill_.stop();
    if (rec && rec->arriving())
        rec.reset();
    earlier_.reset();
}

// ---- selections ------------------------------------------------------------------------------

bool ListOverview::headerMenu(int column, bool keepsEarlierSelections)
{
    complete();
    if (grid_.Rows() <= 1 || column < 0)
        return false;
    overview_.nSloupecV = column;
    if (MainWindowHooks *m = mainWindowHooks()) {
        // The sum is offered for the number columns only.
        m->menu(QStringLiteral("mnuVyhledat")).setEnabled(textSearch);
        m->menu(QStringLiteral("mnuSumaFlg")).setEnabled(target_.columnKind(column) == QLatin1String("N"));
    }
    inHeaderMenu_ = true;
    modFilter::HeaderMenu(overview_, grid_, column, selection, target_, keepsEarlierSelections);
    inHeaderMenu_ = false;
    return true;
}

QString ListOverview::headerSort() const { return inHeaderMenu_ ? filterSortState().gSortColumns : QString(); }

void ListOverview::cellFilter()
{
    complete();
    if (grid_.Rows() <= 1)
        return;
    fromCell_ = true;
    overview_.nSloupecV = grid_.Col();
    filterSortState().gFilterForm = &overview_;
    filterSortState().gSortColumns.clear();
    // An empty cell filters nothing.
    if (!grid_.TextMatrix(grid_.Row(), grid_.Col()).isEmpty())
        modFilter::CellFilter(overview_, grid_, selection, target_);
    fromCell_ = false;
}

void ListOverview::previousSelection() { modFilter::PreviousSelection(selection, nullptr, target_); }

void ListOverview::cancelSelection()
{
    selection.cancel();
    target_.refill();
    caption_.setCaption(QString());
}

bool ListOverview::sortBy(int column, const QString &source, int &sortColumn, bool &ascending, QString &order)
{
    complete();
    if (grid_.Rows() <= grid_.FixedRows() || column < 0)
        return false;
    const int keptColumn = sortColumn;
    const bool keptAscending = ascending;
    const QString keptOrder = order;
    if (column == sortColumn)
        ascending = !ascending;
    sortColumn = column;
    order = source;
    if (open())
        return true;
    sortColumn = keptColumn;
    ascending = keptAscending;
    order = keptOrder;
    return false;
}

bool ListOverview::refillInto(QString &condition, QString &caption, QString &order, bool &ascending)
{
    const QString keptCondition = condition, keptCaption = caption, keptOrder = order;
    const bool keptAscending = ascending;
    condition = selection.condition();
    caption = selection.description();
    const QString sort = headerSort();
    if (!sort.isEmpty()) {
        ascending = true;
        order = sort;
    }
    if (open())
        return true;
    condition = keptCondition;
    caption = keptCaption;
    order = keptOrder;
    ascending = keptAscending;
    return false;
}

// ---- the grid's input --------------------------------------------------------------------------

void ListOverview::typeAhead(int keyAscii, int column)
{
    complete();
    if (overviewinput::TypeAheadKey(window_, grid_, keyAscii, typed, column))
        if (MainWindowHooks *m = mainWindowHooks())
            m->setStatusText(typed);
}

void ListOverview::mouseDown(int button)
{
    complete();
    overviewinput::GridMouseDown(grid_, button, !menusAllowed || menusAllowed(), mouseCommands);
}

bool ListOverview::mouseUp(int button) { return overviewinput::GridMouseUp(grid_, button, &fill_); }

void ListOverview::mouseMove(double x, double y)
{
    if (tipBox && tipLabel)
        overviewinput::HeaderTooltip(grid_, *tipBox, *tipLabel, tips, tipColumn_, x, y);
}

void ListOverview::sum()
{
    complete();
    overviewgrid::ShowColumnSum(grid_, overview_.nSloupecV, filterSortState().gFilterColumn,
                                 sumInDouble ? overviewgrid::SumMode::Double : overviewgrid::SumMode::Single);
    if (MainWindowHooks *m = mainWindowHooks())
        m->menu(QStringLiteral("mnuSumaFlg")).setEnabled(false);
}

void ListOverview::restoreWidths() { modMain::RestoreGridColumnWidths(grid_, widthsKey); }

void ListOverview::saveWidths() { modMain::SaveGridColumnWidths(grid_, widthsKey); }

void ListOverview::resetColumns(const std::function<void()> &setup, bool save)
{
    complete();
    grid_.setRedraw(false);
    setup();
    modMain::TranslateForm(grid_, 0);
    if (save)
        saveWidths();
    grid_.setRedraw(true);
}

// ---- the frame of the invoice and order overviews ----------------------------------------------

ListOverviewWindow::ListOverviewWindow(const QString &name, int columns, int fixedColumns, int keyColumn,
                                       double selectionWidth, bool lastMatchWins)
    : Form(name), flgGrid(*this, QStringLiteral("flg")), lblPZ(*this, QStringLiteral("lblPZ")),
      lblVyberLabel(*this, QStringLiteral("lblVyber")), picFlgToolTip(*this, QStringLiteral("picFlgToolTip")),
      lblFlgToolTip(picFlgToolTip, QStringLiteral("lblFlgToolTip")),
      list_(*this, *this, *this, flgGrid, lblPZ, lblVyberLabel, keyColumn, lastMatchWins), oList(list_.rec)
{
    list_.mouseCommands = {[this](int c) { sortByColumn(c); }, [this](int c) { headerMenu(c); },
                           [this] {
                               filterSortState().gFilterForm = this;
                               rowMenu();
                           }};
    list_.tipBox = &picFlgToolTip;
    list_.tipLabel = &lblFlgToolTip;
    list_.sumInDouble = true;
    setClientSize(11940, 6900);
    // Never narrower than its grid, nor, with its border, wider than the frame's area at
    // 800 x 600 (800 pixels).
    setMinimumClientSize(11880, 3000);
    flgGrid.setCols(columns);
    flgGrid.setRows(1);
    flgGrid.setFixedRows(1);
    flgGrid.setFixedCols(fixedColumns);
    flgGrid.setSelectionMode(flexSelectionByRow);
    flgGrid.Move(0, 0, 11835, 5000);
    lblPZ.setCaption(QStringLiteral("Počet záznamů:"));
    lblPZ.Move(60, 0, 2200, 255);
    lblVyberLabel.Move(2460, 0, selectionWidth, 255);
    lblVyberLabel.setForeColor(RGB(0, 0, 128));
    picFlgToolTip.setVisible(false);
    picFlgToolTip.setBackColor(RGB(255, 255, 225));
    lblFlgToolTip.Move(45, 45, 2000, 255);
    flgGrid.KeyPress = [this](int &k) { flg_KeyPress(k); };
    flgGrid.MouseDown = [this](int b, int s, double x, double y) { flg_MouseDown(b, s, x, y); };
    flgGrid.MouseUp = [this](int b, int s, double x, double y) { flg_MouseUp(b, s, x, y); };
    flgGrid.MouseMove = [this](int b, int s, double x, double y) { flg_MouseMove(b, s, x, y); };
    flgGrid.DblClick = [this] { flg_DblClick(); };
}

ListOverviewWindow::~ListOverviewWindow() = default;

void ListOverviewWindow::MinulyVyber() { list_.previousSelection(); }

void ListOverviewWindow::Suma() { list_.sum(); }

void ListOverviewWindow::cmdRef_Click() { list_.requery(); }

void ListOverviewWindow::cmdTiskP_Click()
{
    completeFill();
    frmTisk &t = frmTisk::instance();
    t.setCaption(Caption() + QLatin1Char(' ') + modMain::TranslateText(QStringLiteral("- náhled")));
    t.Tisk(flgGrid, Caption());
}

void ListOverviewWindow::flg_KeyPress(int &KeyAscii) { list_.typeAhead(KeyAscii, typeAheadColumn()); }

void ListOverviewWindow::flg_MouseDown(int Button, int, double, double)
{
    completeFill();
    picFlgToolTip.setVisible(false);
    if (flgGrid.Rows() <= 1 || !pressableColumn(flgGrid.MouseCol()))
        return;
    list_.mouseDown(Button);
}

void ListOverviewWindow::flg_MouseUp(int Button, int, double, double) { list_.mouseUp(Button); }

void ListOverviewWindow::flg_MouseMove(int, int, double X, double Y) { list_.mouseMove(X, Y); }

void ListOverviewWindow::Form_Activate()
{
    flgGrid.SetFocus();
    if (bIsLoaded_ && !list_.requery())
        return;
    modMouse::OverviewActivated(*this);
    bIsLoaded_ = true;
}

void ListOverviewWindow::Form_Deactivate() { modMouse::OverviewDeactivated(); }

void ListOverviewWindow::Form_Unload(int &Cancel)
{
    (void)Cancel;
    list_.close();
    bIsLoaded_ = false;
}

bool ListOverviewWindow::hasDataRow()
{
    completeFill();
    return overviewgrid::HasDataRow(flgGrid, Caption());
}

void ListOverviewWindow::colourGrid() { overviewgrid::UseOverviewBackground(flgGrid); }
