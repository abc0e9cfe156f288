// The job overview's grid: its columns, the fill from the overview database, the
// selections, the sums, and what the mouse and the keys do on it.

#include "joboverview/frmCPrehled.h"

#include "common/mainWindowHooks.h"
#include "frames/popups_holder.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/overviewGrid.h"
#include "common/overviewInput.h"
#include "rules/userRights.h"

#include "platform/core/services.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"

#include <array>
#include <functional>

using namespace platform::forms;

namespace {

QString tx(const char *s) { return modMain::TranslateText(QString::fromUtf8(s)); }

// The leading whole number of a cell, 0 when it has none.
qint32 leadingNumber(const QString &text)
{
    QString s = text;
    return static_cast<qint32>(modMain::ParseDecimal(s));
}

} // namespace


// ---- columns -----------------------------------------------------------------------------

QString frmCPrehled::widthsKey() const { return QLatin1Char(' ') + QString::number(nTyp); }

void frmCPrehled::SetupColumns(bool bApplySavedWidths)
{
    using namespace joboverview;
    const QString &home = modMain::gHomeCurrency;
    flgGrid.setRowHeightMin(300);
    for (int c = 0; c < kShownColumns; ++c)
        flgGrid.setTextMatrix(0, c, ColumnCaption(c, home));
    // Copied before any translation: the tips stay Czech.
    aColumnTips.clear();
    for (int c = 0; c < flgGrid.Cols(); ++c)
        aColumnTips << (c < kShownColumns ? ColumnTip(c, home) : flgGrid.TextMatrix(0, c));
    for (int c = 0; c < flgGrid.Cols(); ++c) {
        if (c < kShownColumns)
            flgGrid.setColAlignment(c, ColumnAlignment(c));
        flgGrid.setColWidth(c, ColumnWidth(c, nTyp));
    }
    flgSoucty.setRowHeightMin(150);
    for (int c = 0; c < flgSoucty.Cols(); ++c) {
        flgSoucty.setTextMatrix(0, c, SumsCaptions().value(c));
        flgSoucty.setColAlignment(c, SumsAlignment(c));
        flgSoucty.setColWidth(c, SumsWidth(c));
    }
    if (bApplySavedWidths)
        modMain::RestoreGridColumnWidths(flgGrid, widthsKey());
    overviewgrid::SkipHiddenColumns(flgGrid);
}

void frmCPrehled::ObnovSirkySloupcu()
{
    fill_.complete();
    flgGrid.setRedraw(false);
    SetupColumns(false);
    modMain::TranslateForm(flgGrid, 0);
    modMain::SaveGridColumnWidths(flgGrid, widthsKey());
    flgGrid.setRedraw(true);
}

// ---- the fill ------------------------------------------------------------------------------

bool frmCPrehled::openRows(QString *error)
{
    if (!oOverviewDb)
        return false;
    joboverview::Query q = query;
    const QString sql = joboverview::ComposeSelect(q, selection.condition(), selection.search());
    std::unique_ptr<platform::db::Recordset> rs;
    try {
        rs = oOverviewDb->OpenListRecordset(sql, overviewgrid::kFirstPage);
    } catch (const platform::VbError &e) {
        if (error)
            *error = e.description();
        return false;
    }
    showRows(q, std::move(rs));
    return true;
}

void frmCPrehled::showRows(const joboverview::Query &q, std::unique_ptr<platform::db::Recordset> rs)
{
    query = q;
    lblVyberLabel.setCaption(selection.labelCaption());
    // The fill still running reads the rows that go now.
    fill_.stop();
    oRows = std::move(rs);
    ReadFlg();
}

bool frmCPrehled::openRowsOrTell()
{
    QString error;
    if (openRows(&error))
        return true;
    if (!error.isEmpty())
        platform::messages().msgBox(tx("Při načítání dat došlo k chybě") + QStringLiteral("\r\n") + error,
                                    platform::vbCritical, Caption());
    return false;
}

void frmCPrehled::refill()
{
    const joboverview::Query kept = query;
    // The order chosen in the sort dialog of the column menu now running.
    const QString &sort = filterSortState().gSortColumns;
    if (inHeaderMenu_ && !sort.isEmpty()) {
        query.bSortAscending = true;
        query.cOrderBy = sort;
    }
    if (!openRowsOrTell())
        query = kept;
}

void frmCPrehled::ReadFlg()
{
    setMousePointer(vbHourglass);
    const qint32 find =
        nFindJobInter > 0
            ? nFindJobInter
            : (flgGrid.Row() >= flgGrid.FixedRows() && flgGrid.Row() < flgGrid.Rows()
                   ? leadingNumber(flgGrid.TextMatrix(flgGrid.Row(), flgGrid.Cols() - 4))
                   : 0);
    fillFinds_ = nFindJobInter > 0;
    nFindJobInter = 0;
    fillActivated_ = bIsLoaded;
    fillCol_ = flgGrid.Col();
    fillTop_ = flgGrid.TopRow();
    for (int c = 0; c < joboverview::kShownColumns; ++c)
        aColumnMap[size_t(c)] = {joboverview::ColumnSource(c), joboverview::ColumnKind(c)};
    // The rows of the list before go with their formats.
    pageRows_ = 0;
    current_ = std::make_shared<joboverview::GridRow>();
    const quint8 type = nTyp;
    const QString paidYes = tx("A"), paidNo = tx("N");
    // The rows written while the list arrives are marked from the values kept in current_.
    auto cellsOf = [this, type, paidYes, paidNo](platform::db::Recordset &rs) {
        return joboverview::CellsOf(rs, type, paidYes, paidNo, &rs == oRows.get() ? current_ : nullptr);
    };
    if (fill_.start(oRows.get(), cellsOf, find > 0 ? QString::number(find) : QString()))
        setMousePointer(vbDefault);
}

// The text colour of the chain of documents and the italic invoice numbers of a row of
// the first page, while the rest is read.
void frmCPrehled::rowWritten(int row)
{
    const joboverview::RowMarks marks = joboverview::MarksOf(*current_);
    if (joboverview::AnyMark(marks))
        keepingCursor([&] { formatRow(row, marks); });
    pageRows_ = std::max(pageRows_, row);
}

// The formats are written through the current cell and the selection, which come back:
// the user may be working on the rows written so far.
template <typename F> void frmCPrehled::keepingCursor(F &&write)
{
    const int r = flgGrid.Row(), c = flgGrid.Col(), rs = flgGrid.RowSel(), cs = flgGrid.ColSel();
    const int style = flgGrid.FillStyle();
    flgGrid.setFillStyle(flexFillRepeat);
    write();
    flgGrid.setFillStyle(style);
    flgGrid.setRow(r);
    flgGrid.setCol(c);
    flgGrid.setRowSel(rs);
    flgGrid.setColSel(cs);
}

void frmCPrehled::clearPageMarks()
{
    const int last = std::min(pageRows_, flgGrid.Rows() - 1);
    pageRows_ = 0;
    if (last < 1)
        return;
    // A new current cell collapses the selection to it: the cell first, then the selection.
    keepingCursor([&] {
        colourRows(1, last, QColor());
        flgGrid.setRow(1);
        flgGrid.setCol(2);
        flgGrid.setRowSel(last);
        flgGrid.setColSel(3);
        flgGrid.setCellFontItalic(false);
    });
}

void frmCPrehled::formatRow(int row, const joboverview::RowMarks &marks)
{
    if (marks.fore.isValid())
        colourRows(row, row, marks.fore);
    for (const auto &[italic, column] : {std::pair{marks.dofItalic, 2}, std::pair{marks.vyfItalic, 3}})
        if (italic)
            italicRows(row, row, column);
}

void frmCPrehled::colourRows(int first, int last, const QColor &fore)
{
    flgGrid.setRow(first);
    flgGrid.setCol(0);
    flgGrid.setRowSel(last);
    flgGrid.setColSel(joboverview::kLastColouredColumn);
    flgGrid.setCellForeColor(fore);
}

void frmCPrehled::italicRows(int first, int last, int column)
{
    flgGrid.setRow(first);
    flgGrid.setCol(column);
    flgGrid.setRowSel(last);
    flgGrid.setCellFontItalic(true);
}

namespace {

// The marks of a whole list written a block of neighbouring rows of one mark at a time:
// a block's format is found once, not once a row.
class MarkBlocks {
public:
    MarkBlocks(std::function<void(int, int, const QColor &)> colour, std::function<void(int, int, int)> italic)
        : colour_(std::move(colour)), italic_(std::move(italic))
    {
    }
    void add(int row, const joboverview::RowMarks &m)
    {
        if (fore_.last >= 0 && (fore_.last + 1 != row || m.fore != foreColour_))
            flushColour();
        if (m.fore.isValid()) {
            if (fore_.last < 0)
                fore_.first = row;
            fore_.last = row;
            foreColour_ = m.fore;
        }
        for (const auto &[on, b] : {std::pair{m.dofItalic, 0}, std::pair{m.vyfItalic, 1}}) {
            Block &block = italics_[size_t(b)];
            if (block.last >= 0 && (block.last + 1 != row || !on))
                flushItalic(b);
            if (on) {
                if (block.last < 0)
                    block.first = row;
                block.last = row;
            }
        }
    }
    void flush()
    {
        flushColour();
        flushItalic(0);
        flushItalic(1);
    }

private:
    struct Block {
        int first = 0, last = -1;
    };
    void flushColour()
    {
        if (fore_.last >= 0)
            colour_(fore_.first, fore_.last, foreColour_);
        fore_ = {};
    }
    void flushItalic(int b)
    {
        Block &block = italics_[size_t(b)];
        if (block.last >= 0)
            italic_(block.first, block.last, b == 0 ? 2 : 3);
        block = {};
    }
    std::function<void(int, int, const QColor &)> colour_;
    std::function<void(int, int, int)> italic_;
    Block fore_;
    QColor foreColour_;
    std::array<Block, 2> italics_;
};

} // namespace

void frmCPrehled::finishFill()
{
    // The whole list marked and summed from its values, the rows' cells left unmade.
    clearPageMarks();
    std::vector<QStringList> lines = joboverview::FillSums({}, {}, modMain::gHomeCurrency);
    if (oRows && fill_.filled() > 0) {
        // The grid's rows read from a clone of their own; a list without one is read on itself.
        std::unique_ptr<platform::db::Recordset> clone;
        try {
            clone = oRows->Clone();
        } catch (const platform::VbError &) {
        }
        keepingCursor([&] {
            MarkBlocks blocks([this](int first, int last, const QColor &c) { colourRows(first, last, c); },
                              [this](int first, int last, int column) { italicRows(first, last, column); });
            try {
                lines = joboverview::SumsAndMarks(clone ? *clone : *oRows, fill_.origin(), fill_.filled(), issuedTotals, builtDocuments,
                                                  modMain::gHomeCurrency,
                                                  [&blocks](long i, const joboverview::RowMarks &m) { blocks.add(int(i) + 1, m); });
            } catch (const platform::VbError &) {
            }
            blocks.flush();
        });
    }
    flgGrid.setFillStyle(flexFillSingle);
    for (int c = 0; c < joboverview::kGridColumns; ++c)
        aDocColumns[size_t(c)] = joboverview::ColumnSortExpression(c);
    overviewinput::ColourRows(flgGrid);
    const int found = fill_.found();
    overviewinput::RestoreCurrentRow(flgGrid, found, fillCol_, fillTop_, fillActivated_ || fillFinds_);
    // The job of a document: its whole row selected.
    if (fillFinds_ && found > 0) {
        flgGrid.setCol(0);
        flgGrid.setColSel(flgGrid.Cols() - 1);
    }
    flgGrid.setMergeCells(flexMergeFree);
    for (int c : joboverview::MergedColumns())
        flgGrid.setMergeCol(c, true);
    flgSoucty.setRows(1 + int(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i)
        flgSoucty.setRowTexts(int(i) + 1, lines[i]);
    setMousePointer(vbDefault);
}

void frmCPrehled::fillFailed(const platform::VbError &e)
{
    platform::messages().msgBox(tx("Při načítání dat došlo k chybě") + QStringLiteral("\r\n") + e.description(),
                                platform::vbCritical, Caption());
    finishFill();
}

// ---- selections --------------------------------------------------------------------------

QString frmCPrehled::columnKind(int column)
{
    return column >= 0 && column < joboverview::kShownColumns ? aColumnMap[size_t(column)][1] : QString();
}

QString frmCPrehled::columnExpression(int column)
{
    return column >= 0 && column < joboverview::kShownColumns ? aColumnMap[size_t(column)][0] : QString();
}

bool frmCPrehled::hasRows(const QString &condition) { return hasRowsWith(condition, selection.search()); }

bool frmCPrehled::hasRowsWith(const QString &condition, const QString &search)
{
    if (!oOverviewDb)
        return false;
    const QString sql = modFilter::ListStatement(QStringLiteral("Select Top 1 * "), QStringLiteral(" From Prehled"),
                                                 condition, search, QString(), true);
    try {
        return !oOverviewDb->OpenRecordset(sql, platform::db::dbOpenSnapshot)->EOF();
    } catch (const platform::VbError &) {
        return false;
    }
}

void frmCPrehled::headerMenu(int column)
{
    fill_.complete();
    if (flgGrid.Rows() <= flgGrid.FixedRows() || column < 0 || column >= joboverview::kShownColumns)
        return;
    nSloupecV = column;
    if (MainWindowHooks *m = mainWindowHooks()) {
        m->menu(QStringLiteral("mnuVyhledat")).setEnabled(joboverview::IsSearchTextColumn(column));
        m->menu(QStringLiteral("mnuSumaFlg")).setEnabled(columnKind(column) == QLatin1String("N"));
    }
    inHeaderMenu_ = true;
    modFilter::HeaderMenu(*this, flgGrid, column, selection, *this);
    inHeaderMenu_ = false;
}

void frmCPrehled::Vyfiltruj()
{
    fill_.complete();
    if (flgGrid.Rows() <= flgGrid.FixedRows())
        return;
    nSloupecV = flgGrid.Col();
    filterSortState().gFilterForm = this;
    filterSortState().gSortColumns.clear();
    // An empty cell filters nothing.
    if (!flgGrid.TextMatrix(flgGrid.Row(), flgGrid.Col()).isEmpty())
        modFilter::CellFilter(*this, flgGrid, selection, *this);
}

void frmCPrehled::MinulyVyber()
{
    fill_.complete();
    modFilter::PreviousSelection(selection, &lblVyberLabel, *this);
}

void frmCPrehled::ZrusVyber()
{
    fill_.complete();
    query.cSelectPart.clear();
    query.cFromPart.clear();
    modFilter::CancelSelection(selection, &lblVyberLabel, *this);
}

void frmCPrehled::Suma()
{
    fill_.complete();
    overviewgrid::ShowColumnSum(flgGrid, nSloupecV, filterSortState().gFilterColumn, overviewgrid::SumMode::Exact);
    if (MainWindowHooks *m = mainWindowHooks())
        m->menu(QStringLiteral("mnuSumaFlg")).setEnabled(false);
}

void frmCPrehled::sortByColumn(int column)
{
    fill_.complete();
    if (flgGrid.Rows() <= flgGrid.FixedRows() || column < 0 || column >= joboverview::kShownColumns)
        return;
    const joboverview::Query kept = query;
    // The direction belongs to the order: only the same column again turns it.
    if (column == query.nSortColumn)
        query.bSortAscending = !query.bSortAscending;
    query.nSortColumn = column;
    query.cOrderBy = aColumnMap[size_t(column)][0];
    if (!openRowsOrTell())
        query = kept;
}

// ---- mouse and keys ------------------------------------------------------------------------

void frmCPrehled::flg_MouseDown(int Button, int, double, double)
{
    fill_.complete();
    if (flgGrid.Rows() <= flgGrid.FixedRows())
        return;
    overviewinput::GridMouseDown(flgGrid, Button, true,
                                 {[this](int c) { sortByColumn(c); }, [this](int c) { headerMenu(c); },
                                  [this] { rowMenu(); }});
}

void frmCPrehled::flg_MouseUp(int Button, int, double, double) { overviewinput::GridMouseUp(flgGrid, Button, &fill_); }

void frmCPrehled::flg_MouseMove(int, int, double X, double Y)
{
    overviewinput::HeaderTooltip(flgGrid, picFlgToolTip, lblFlgToolTip, aColumnTips, tipColumn_, X, Y);
}

void frmCPrehled::flg_KeyPress(int &KeyAscii)
{
    fill_.complete();
    if (overviewinput::TypeAheadKey(*this, flgGrid, KeyAscii, typed_, query.nSortColumn))
        if (MainWindowHooks *m = mainWindowHooks())
            m->setStatusText(typed_);
}

// ---- the document popup ----------------------------------------------------------------------

void frmCPrehled::preparePopup()
{
    popups::PopupHolder *h = popups::holderOf(QStringLiteral("frmMenu1"));
    if (!h)
        return;
    auto showArray = [h](const QString &name, bool visible) {
        if (MenuArray *a = h->array(name))
            for (int i = a->LBound(); i <= a->UBound(); ++i)
                if (a->exists(i))
                    (*a)(i).setVisible(visible);
    };
    static const char *const kListed[] = {"AV", "PV", "KV", "ZV", "TV", "NPV", "ZVV_", "ZVV"};
    auto showListed = [h](const QString &prefix, bool visible) {
        for (const char *s : kListed)
            if (MenuItem *m = h->item(prefix + QLatin1String(s)))
                m->setVisible(visible);
    };
    for (const char *p : {"Popup_CP_Obj", "Popup_CP_Dof"}) {
        showArray(QLatin1String(p) + QLatin1Char('1'), true);
        showListed(QLatin1String(p), false);
    }
    // Changing, copying and deleting a document ask the right of entering its kind, as
    // the kind's own overview does; viewing, printing and finding ask nothing.
    const std::pair<const char *, const char *> kinds[] = {
        {"Popup_CP_Zak", "navzak"}, {"Popup_CP_Obj", "navobj"}, {"Popup_CP_Dof", "aktdof"}, {"Popup_CP_Vyf", "navfak"}};
    for (const auto &[prefix, code] : kinds) {
        const bool allowed = modMain::FunctionAllowed(QString::fromLatin1(code));
        if (MenuArray *a = h->array(QLatin1String(prefix) + QLatin1Char('1')))
            for (int i : {0, 2, 3})
                if (a->exists(i))
                    (*a)(i).setEnabled(allowed);
        for (const char *listed : {"AV", "KV", "ZV"})
            if (MenuItem *m = h->item(QLatin1String(prefix) + QLatin1String(listed)))
                m->setEnabled(allowed);
    }
    const QString vyf = QStringLiteral("Popup_CP_Vyf");
    const bool several = flgGrid.TextMatrix(flgGrid.Row(), 3).endsWith(QChar(joboverview::kSeveralInvoicesMarker));
    showArray(vyf + QLatin1Char('1'), !several);
    showListed(vyf, several);
    if (!several)
        return;
    static const char *const kLists[] = {"AVD", "PVD", "KVD", "ZVD", "TVD", "NPVD", "ZVVD"};
    std::vector<MenuArray *> lists;
    for (const char *l : kLists)
        if (MenuArray *a = h->array(vyf + QLatin1String(l)))
            lists.push_back(a);
    // Item 0 starts afresh each time: no earlier row's invoice stays behind it.
    for (MenuArray *a : lists) {
        for (int i = a->UBound(); i >= 1; --i)
            if (a->exists(i))
                a->unload(i);
        MenuItem &first = (*a)(0);
        first.setCaption(QStringLiteral("doklad číslo..."));
        first.setTag(QString());
        first.setVisible(false);
    }
    const qint32 job = leadingNumber(flgGrid.TextMatrix(flgGrid.Row(), flgGrid.Cols() - 4));
    try {
        auto rs = modMain::gDatabase->OpenRecordset(
            QStringLiteral("Select s_vazby.vyf as vyfinter, f_vyfa.faktura from s_vazby, f_vyfa where "
                           "s_vazby.vyf=f_vyfa.inter and s_vazby.vyf>0 and s_vazby.zak=") +
                QString::number(job),
            platform::db::dbOpenSnapshot);
        for (int i = 0; !rs->EOF(); rs->MoveNext(), ++i) {
            const QString number = rs->Fields(QStringLiteral("faktura")).Value().toString();
            const QString inter = QString::number(rs->Fields(QStringLiteral("vyfinter")).Value().clng());
            for (MenuArray *a : lists) {
                MenuItem &m = i == 0 ? (*a)(0) : a->load(i);
                m.setCaption(number);
                m.setTag(inter);
                m.setVisible(true);
            }
        }
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation, Caption());
    }
}

void frmCPrehled::rowMenu()
{
    preparePopup();
    if (popups::PopupHolder *h = popups::holderOf(QStringLiteral("frmMenu1")))
        h->show(*this, QStringLiteral("Popup_CP"));
}
