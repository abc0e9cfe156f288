#include "settings/frmHistorieZmen.h"

#include "app/frmMain.h"
#include "common/gridCellEditor.h"
#include "common/overviewGrid.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/modMouse.h"
#include "printing/frmTisk.h"

#include "platform/core/services.h"
#include "platform/db/dao.h"

#include <QPointer>

using namespace platform::forms;
using namespace modHistorieZmen;

namespace {

QString tx(const char *s) { return modMain::TranslateText(QString::fromUtf8(s)); }

QColor fromBgr(quint32 c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

struct WaitCursor {
    WaitCursor() { setMousePointer(vbHourglass); }
    ~WaitCursor() { setMousePointer(vbDefault); }
};

QPointer<frmHistorieZmen> gInstance;

} // namespace

frmHistorieZmen::frmHistorieZmen()
    : Form(QStringLiteral("frmHistorieZmen")), flgGrid(*this, QStringLiteral("flg")), lblPZ(*this, QStringLiteral("lblPZ")),
      lblVyberLabel(*this, QStringLiteral("lblVyber")), cmdSmazat(*this, QStringLiteral("cmdSmazat")),
      fraRBtn(*this, QStringLiteral("fraRBtn")), cmdHledat(fraRBtn, QStringLiteral("cmdHledat")),
      cmdTiskP(fraRBtn, QStringLiteral("cmdTiskP")), cmdEnd(fraRBtn, QStringLiteral("cmdEnd")),
      fill_(*this, flgGrid, kInterColumn, true)
{
    fill_.finished = [this] { finishFill(); };
    setClientSize(11940, 6600);
    flgGrid.setCols(kColumns);
    flgGrid.setRows(1);
    flgGrid.setFixedRows(1);
    flgGrid.setFixedCols(0);
    flgGrid.setSelectionMode(flexSelectionByRow);
    fraRBtn.setBorderStyle(0);
    fraRBtn.Move(8220, 0, 3660, 600);
    cmdHledat.setCaption(QStringLiteral("&Vyhledat"));
    cmdHledat.setToolTipText(QStringLiteral("Vyhledat údaje v přehledu"));
    cmdHledat.Move(60, 150, 1170, 375);
    cmdTiskP.setCaption(QStringLiteral("&Tisk přehledu"));
    cmdTiskP.Move(1260, 150, 1170, 375);
    cmdEnd.setCaption(QStringLiteral("&Konec"));
    cmdEnd.Move(2460, 150, 1170, 375);
    cmdSmazat.setCaption(QStringLiteral("&Smazat"));
    cmdSmazat.setToolTipText(QStringLiteral("Smazat všechny záznamy"));
    cmdSmazat.Move(60, 0, 1170, 375);
    lblPZ.setCaption(QStringLiteral("Počet záznamů:"));
    lblPZ.setTag(QStringLiteral("J"));
    lblPZ.Move(60, 0, 2200, 255);
    lblVyberLabel.Move(2460, 0, 9000, 255);
    lblVyberLabel.setForeColor(RGB(0, 0, 128));

    FORMS_ON(cmdSmazat, Click);
    FORMS_ON(cmdHledat, Click);
    FORMS_ON(cmdTiskP, Click);
    FORMS_ON(cmdEnd, Click);
    flgGrid.KeyPress = [this](int &k) { flg_KeyPress(k); };
    flgGrid.MouseDown = [this](int b, int s, double x, double y) { flg_MouseDown(b, s, x, y); };
    flgGrid.MouseUp = [this](int b, int s, double x, double y) { flg_MouseUp(b, s, x, y); };
}

frmHistorieZmen::~frmHistorieZmen() = default;

frmHistorieZmen &frmHistorieZmen::instance()
{
    if (!gInstance || gInstance->isUnloaded())
        gInstance = new frmHistorieZmen;
    return *gInstance;
}

frmHistorieZmen *frmHistorieZmen::existing()
{
    return gInstance && !gInstance->isUnloaded() ? gInstance.data() : nullptr;
}

void frmHistorieZmen::ShowFromMenu()
{
    frmHistorieZmen &f = instance();
    const bool first = !f.isLoaded();
    f.Show();
    if (first)
        f.setWindowState(vbMaximized);
}

// ---- load, activation, layout, closing -------------------------------------------------

void frmHistorieZmen::Form_Load()
{
    bIsLoaded = false;
    setCaption(QStringLiteral("Historie změn dokladů"));
    sel_ = Selection();
    filter_ = modFilter::Selection();
    newSelection();
    SetupGrid(true);
    modMain::TranslateForm(*this, 0);
}

void frmHistorieZmen::Form_Activate()
{
    bIsLoaded = true;
    modMouse::OverviewActivated(*this);
    if (modMain::gColouredOverviews && flgGrid.BackColor() != fromBgr(modMain::gOverviewBackColor))
        flgGrid.setBackColor(fromBgr(modMain::gOverviewBackColor));
    flgGrid.SetFocus();
}

void frmHistorieZmen::Form_Deactivate() { modMouse::OverviewDeactivated(); }

void frmHistorieZmen::Form_Resize()
{
    overviewgrid::LayoutOverview(*this, flgGrid, fraRBtn, lblPZ, lblVyberLabel);
    cmdSmazat.setTop(lblPZ.Top() + 330);
}

void frmHistorieZmen::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel);
    completeFill();
    modMain::SaveGridColumnWidths(flgGrid, QString());
    bIsLoaded = false;
}

// ---- the list ------------------------------------------------------------------------------

bool frmHistorieZmen::newSelection()
{
    QString caption;
    const QString sql = BuildSelect(sel_, &caption);
    std::unique_ptr<platform::db::Recordset> rs;
    try {
        rs = modMain::gDatabase->OpenListRecordset(sql, overviewgrid::kFirstPage);
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation, Caption());
        return false;
    }
    oList = std::move(rs);
    lblVyberLabel.setCaption(caption);
    ReadFlg();
    return true;
}

void frmHistorieZmen::ReadFlg()
{
    WaitCursor wait;
    const QString inter = flgGrid.Row() >= flgGrid.FixedRows() && flgGrid.Row() < flgGrid.Rows()
                              ? flgGrid.TextMatrix(flgGrid.Row(), kInterColumn)
                              : QString();
    fillTop_ = flgGrid.TopRow();
    reader_.reset();
    std::function<QStringList()> cells;
    if (oList) {
        try {
            reader_ = std::make_unique<RowReader>(*oList);
            cells = [this] { return reader_->cells(); };
        } catch (const platform::VbError &) {
        }
    }
    // Rows of one document share Inter: the last of them is the one found again.
    if (fill_.start(cells ? oList.get() : nullptr, cells, inter, overviewgrid::kFirstPage))
        showCount();
}

void frmHistorieZmen::completeFill() { fill_.complete(); }

void frmHistorieZmen::finishFill()
{
    reader_.reset();
    flgGrid.setMergeCells(flexMergeRestrictRows);
    for (int c = 0; c < kColumns; ++c)
        flgGrid.setMergeCol(c, c < kInterColumn);
    const int found = fill_.found();
    if (found > 0) {
        flgGrid.setRow(found);
        flgGrid.setRowSel(found);
        flgGrid.setTopRow(fillTop_ < flgGrid.Rows() ? std::max(1, fillTop_) : 1);
        if (!flgGrid.RowIsVisible(found))
            flgGrid.setTopRow(found);
    } else if (flgGrid.Rows() > 1) {
        flgGrid.setRow(1);
        flgGrid.setRowSel(1);
        flgGrid.setTopRow(1);
    }
    showCount();
}

void frmHistorieZmen::showCount() { overviewgrid::ShowCount(lblPZ, lblVyberLabel, flgGrid.Rows() - 1); }

void frmHistorieZmen::SetupGrid(bool storedWidths)
{
    flgGrid.setRowHeightMin(300);
    for (int c = 0; c < kColumns; ++c) {
        const Column &col = ColumnAt(c);
        flgGrid.setTextMatrix(0, c, col.header);
        flgGrid.setColWidth(c, col.width);
        if (c < kInterColumn)
            flgGrid.setColAlignment(c, flexAlignLeftCenter);
    }
    if (storedWidths)
        modMain::RestoreGridColumnWidths(flgGrid, QString());
}

void frmHistorieZmen::ObnovSirkySloupcu()
{
    completeFill();
    flgGrid.setRedraw(false);
    SetupGrid(false);
    modMain::TranslateForm(flgGrid, 0);
    flgGrid.setRedraw(true);
}

void frmHistorieZmen::cmdRef_Click()
{
    completeFill();
    try {
        if (oList)
            oList->Requery();
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation, Caption());
        return;
    }
    ReadFlg();
}

// ---- sort, filters and search ----------------------------------------------------------------

void frmHistorieZmen::sortByColumn(int column)
{
    completeFill();
    if (flgGrid.Rows() <= 1 || column < 0 || column >= kInterColumn)
        return;
    if (column == sel_.nOrderColumn)
        sel_.bOrderAscending = !sel_.bOrderAscending;
    sel_.nOrderColumn = column;
    sel_.cOrder = ColumnAt(column).source;
    newSelection();
}

void frmHistorieZmen::headerMenu(int column)
{
    completeFill();
    if (flgGrid.Rows() <= 1 || column < 0 || column >= kColumns)
        return;
    nSloupecV = column;
    if (frmMain *m = frmMain::instance()) {
        // No column of this list is numeric: no sum.
        m->menu(QStringLiteral("mnuVyhledat")).setEnabled(true);
        m->menu(QStringLiteral("mnuSumaFlg")).setEnabled(false);
    }
    inHeaderMenu_ = true;
    modFilter::HeaderMenu(*this, flgGrid, column, filter_, *this, false);
    inHeaderMenu_ = false;
}

QString frmHistorieZmen::columnKind(int column)
{
    Q_UNUSED(column);
    return QString();
}

bool frmHistorieZmen::hasRows(const QString &condition)
{
    bool rows = false;
    try {
        rows = !modMain::gDatabase->OpenRecordset(ProbeSql(sel_, condition), platform::db::dbOpenSnapshot)->EOF();
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation, Caption());
    }
    return rows;
}

void frmHistorieZmen::refill()
{
    sel_.cSelect.clear();
    sel_.cFrom.clear();
    sel_.cFilter = filter_.condition();
    sel_.cFilterCaption = filter_.description();
    const QString sortBy = filterSortState().gSortColumns;
    if (inHeaderMenu_ && !sortBy.isEmpty()) {
        sel_.bOrderAscending = true;
        sel_.cOrder = sortBy;
    }
    newSelection();
}

void frmHistorieZmen::ZrusVyber()
{
    completeFill();
    filter_.cancel();
    sel_.cSelect.clear();
    sel_.cFrom.clear();
    sel_.cFilter.clear();
    sel_.cSearch.clear();
    sel_.cFilterCaption.clear();
    sel_.cSearchCaption.clear();
    newSelection();
    lblVyberLabel.setCaption(QString());
}

void frmHistorieZmen::cmdHledat_Click()
{
    completeFill();
    const QString text = platform::input().inputBox(tx("Zadejte hledaný text"), tx("Vyhledat v popisu"), QString());
    if (text.isEmpty())
        return;
    bool found = false;
    try {
        found = !modMain::gDatabase->OpenRecordset(SearchTestSql(text), platform::db::dbOpenSnapshot)->EOF();
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation, Caption());
        return;
    }
    if (!found) {
        platform::messages().msgBox(tx("Nebyly nalezeny žádné záznamy"), platform::vbOKOnly, tx("Vyhledání záznamů"));
        // The search in force is given up; the list and its caption follow at once, so
        // that what is shown is always what the caption says.
        if (!sel_.cSearch.isEmpty()) {
            sel_.cSearch.clear();
            sel_.cSearchCaption.clear();
            newSelection();
        }
        return;
    }
    sel_.cSearchCaption = SearchCaption(text);
    sel_.cSearch = SearchCondition(text);
    newSelection();
    SetupGrid(true);
    modMain::TranslateForm(flgGrid, 0);
}

// ---- the grid ---------------------------------------------------------------------------------

void frmHistorieZmen::setStatus()
{
    if (frmMain *m = frmMain::instance())
        m->setStatusText(typed_);
}

void frmHistorieZmen::flg_KeyPress(int &KeyAscii)
{
    completeFill();
    if (flgGrid.Rows() <= 1)
        return;
    if (KeyAscii == vbKeyEscape) {
        Unload();
        return;
    }
    if (KeyAscii == vbKeyReturn) {
        FindTypedText();
        return;
    }
    if (KeyAscii == vbKeyBack) {
        if (!typed_.trimmed().isEmpty())
            typed_.chop(1);
    } else {
        typed_ += QChar(KeyAscii);
    }
    setStatus();
}

void frmHistorieZmen::FindTypedText()
{
    completeFill();
    overviewgrid::JumpToTypedText(flgGrid, std::clamp(sel_.nOrderColumn, 0, kColumns - 1), typed_);
    typed_.clear();
    setStatus();
}

void frmHistorieZmen::flg_MouseDown(int Button, int Shift, double X, double Y)
{
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    completeFill();
    const int row = flgGrid.MouseRow();
    const int col = flgGrid.MouseCol();
    if (Button == vbLeftButton && row == 0) {
        sortByColumn(col);
        return;
    }
    if (Button != vbRightButton)
        return;
    if (row == 0) {
        headerMenu(col);
        return;
    }
    if (row >= flgGrid.FixedRows() && row < flgGrid.Rows()) {
        flgGrid.setRow(row);
        flgGrid.setRowSel(row);
        if (col >= 0 && col < kColumns)
            flgGrid.setCol(col);
    }
}

void frmHistorieZmen::flg_MouseUp(int Button, int Shift, double X, double Y)
{
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    if (Button == vbLeftButton && flgGrid.MouseRow() == 0 && flgGrid.Rows() > 1) {
        flgGrid.setRow(1);
        flgGrid.setRowSel(1);
    }
}

// ---- commands -----------------------------------------------------------------------------------

void frmHistorieZmen::cmdSmazat_Click()
{
    if (platform::messages().msgBox(tx("Smazat všechny záznamy?"), platform::vbYesNo | platform::vbQuestion, Caption()) !=
        platform::vbYes)
        return;
    try {
        modMain::gDatabase->Execute(QStringLiteral("Delete * From s_aktualizace"), platform::db::dbFailOnError);
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation, Caption());
        return;
    }
    ZrusVyber();
}

void frmHistorieZmen::cmdTiskP_Click()
{
    completeFill();
    frmTisk &t = frmTisk::instance();
    t.setCaption(Caption() + QLatin1Char(' ') + tx("- náhled"));
    t.Tisk(flgGrid, Caption());
}

void frmHistorieZmen::Suma()
{
    completeFill();
    overviewgrid::ShowColumnSum(flgGrid, nSloupecV, filterSortState().gFilterColumn);
    if (frmMain *m = frmMain::instance())
        m->menu(QStringLiteral("mnuSumaFlg")).setEnabled(false);
}
