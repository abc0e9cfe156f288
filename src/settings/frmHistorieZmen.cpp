#include "settings/frmHistorieZmen.h"

#include "common/mainWindowHooks.h"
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


QPointer<frmHistorieZmen> gInstance;

} // namespace

frmHistorieZmen::frmHistorieZmen()
    : Form(QStringLiteral("frmHistorieZmen")), flgGrid(*this, QStringLiteral("flg")), lblPZ(*this, QStringLiteral("lblPZ")),
      lblVyberLabel(*this, QStringLiteral("lblVyber")), cmdSmazat(*this, QStringLiteral("cmdSmazat")),
      fraRBtn(*this, QStringLiteral("fraRBtn")), cmdHledat(fraRBtn, QStringLiteral("cmdHledat")),
      cmdTiskP(fraRBtn, QStringLiteral("cmdTiskP")), cmdEnd(fraRBtn, QStringLiteral("cmdEnd")),
      list_(*this, *this, *this, flgGrid, lblPZ, lblVyberLabel, kInterColumn, true), oList(list_.rec)
{
    list_.statement = [this](QString *caption) { return BuildSelect(sel_, caption); };
    list_.rowCells = [](platform::db::Recordset &rs) {
        auto reader = std::make_shared<RowReader>(rs);
        return std::function<QStringList()>([reader] { return reader->cells(); });
    };
    list_.cellOf = [](platform::db::Recordset &rs) {
        auto reader = std::make_shared<RowReader>(rs);
        return std::function<QString(int)>([reader](int column) { return reader->cell(column); });
    };
    list_.keyOf = [](platform::db::Recordset &rs) {
        auto reader = std::make_shared<RowReader>(rs);
        return std::function<QString()>([reader] { return reader->key(); });
    };
    // Rows of one document share Inter and are merged; the last of them is the one found again.
    list_.colourRows = false;
    // A right click on a data row only makes its cell current: this list has no row menu.
    list_.mouseCommands = {[this](int c) { sortByColumn(c); }, [this](int c) { headerMenu(c); }, [] {}};
    list_.filled = [this] {
        flgGrid.setMergeCells(flexMergeRestrictRows);
        for (int c = 0; c < kColumns; ++c)
            flgGrid.setMergeCol(c, c < kInterColumn);
    };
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
    lblVyberLabel.setUseMnemonic(false);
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
    list_.selection = modFilter::Selection();
    newSelection();
    SetupGrid(true);
    modMain::TranslateForm(*this, 0);
}

void frmHistorieZmen::Form_Activate()
{
    bIsLoaded = true;
    modMouse::OverviewActivated(*this);
    overviewgrid::UseOverviewBackground(flgGrid);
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
    list_.close();
    bIsLoaded = false;
}

// ---- the list ------------------------------------------------------------------------------

bool frmHistorieZmen::newSelection() { return list_.open(); }

void frmHistorieZmen::ReadFlg() { list_.fill(); }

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
        list_.restoreWidths();
}

void frmHistorieZmen::ObnovSirkySloupcu()
{
    list_.resetColumns([this] { SetupGrid(false); }, false);
}

void frmHistorieZmen::cmdRef_Click() { list_.requery(); }

// ---- sort, filters and search ----------------------------------------------------------------

void frmHistorieZmen::sortByColumn(int column)
{
    if (column < kInterColumn)
        list_.sortBy(column, ColumnAt(std::max(column, 0)).source, sel_.nOrderColumn, sel_.bOrderAscending, sel_.cOrder);
}

void frmHistorieZmen::headerMenu(int column)
{
    // No earlier selections here; no column of this list is numeric, so no sum.
    if (column < kColumns)
        list_.headerMenu(column, false);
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
    list_.refillInto(sel_.cFilter, sel_.cFilterCaption, sel_.cOrder, sel_.bOrderAscending);
}

void frmHistorieZmen::ZrusVyber()
{
    completeFill();
    sel_.cSearch.clear();
    sel_.cSearchCaption.clear();
    list_.cancelSelection();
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
    if (MainWindowHooks *m = mainWindowHooks())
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

void frmHistorieZmen::flg_MouseDown(int Button, int, double, double) { list_.mouseDown(Button); }

void frmHistorieZmen::flg_MouseUp(int Button, int, double, double) { list_.mouseUp(Button); }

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

void frmHistorieZmen::Suma() { list_.sum(); }
